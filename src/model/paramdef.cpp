/*
 * Turns Tparamdef rows into parameters. makeParam chooses the Cparam factory by kind, while
 * configureParam loads the same row into an object that already exists; both then write nolink and
 * the start index directly. applyStartValue is a separate, later step for rows whose start value
 * has to pass through the setter.
 */
#include "paramdef.h"

#include "os_msg.h"

#include <cmath>

namespace
{
// The natural logarithm's growth per index: lo * exp(step * max) gives hi. For 0.25 to 16 over 18
// steps this is ln(64) / 18, about 0.231. The test avoids a division by zero and the logarithm of
// a ratio with a non-positive end.
float logStep(const Tparamdef& d)
{
    if (d.max <= 0 || d.lo <= 0.0f || d.hi <= 0.0f)
        return 0.0f;
    return static_cast<float>(std::log(static_cast<double>(d.hi) / static_cast<double>(d.lo)) / d.max);
}

const char* format(const Tparamdef& d) { return static_cast<const char*>(d.data); }

const char* const* texts(const Tparamdef& d) { return static_cast<const char* const*>(d.data); }
} // namespace

Cparam* makeParam(const Tparamdef& d, int blockIndex)
{
    // 0 is a usable own index, hence the test against -1 and not against 0.
    const int index = d.ownIndex >= 0 ? d.ownIndex : blockIndex;
    Cparam* p = nullptr;
    switch (d.kind)
    {
    case PARAM_INT:
        p = Cparam::makeInt(d.name, index, d.min, d.max, format(d), d.unit);
        break;
    case PARAM_ENUM:
        p = Cparam::makeEnum(d.name, index, texts(d), d.count);
        // makeEnum is given just the number of texts; a row with a narrower range than its text
        // table gets its limit here.
        p->max = d.max;
        break;
    case PARAM_LIN:
        p = Cparam::makeLin(d.name, index, d.max, d.lo, d.hi, format(d), d.unit);
        break;
    case PARAM_LOG:
        p = Cparam::makeLog(d.name, index, d.max, d.lo, logStep(d), format(d), d.unit);
        break;
    case PARAM_STRING:
        p = Cparam::makeString(d.name, index, d.max);
        break;
    case PARAM_FADER:
        p = Cparam::makeFader(d.name, index, d.max);
        break;
    default:
        p = Cparam::makeLevel(d.name, index, d.max);
        break;
    }
    p->nolink = d.nolink;
    p->value = d.initial;
    return p;
}

void configureParam(Cparam* p, const Tparamdef& d)
{
    // reconfigure takes one float with two meanings: the step for the logarithmic kind, the end
    // value for the others.
    const float second = d.kind == PARAM_LOG ? logStep(d) : d.hi;
    p->reconfigure(d.kind, d.min, d.max, d.lo, second, d.data, d.count, d.unit);
    p->nolink = d.nolink;
    p->value = d.initial;
}

void applyStartValue(Cparam* p, const Tparamdef& d)
{
    if (d.setValid)
        p->setInt(d.initial);
}

void setNotifyHead(Cnode* node, uint8_t type, uint16_t index)
{
    node->head = Cnode::makeHead(MSG_NOTIFY, type, index);
    node->headPayload = node;
}
