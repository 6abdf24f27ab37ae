// Parameters travel as OSC messages whose address is the parameter's path and
// whose single argument carries the stored index (integers and choices), the
// text (strings) or index / max (every float kind).
#include "logic.h"
#include "oscreceived.h"

#include <osc/OscOutboundPacketStream.h>

#include <cmath>
#include <cstring>
#include <limits>

namespace
{
constexpr int oscBufferSize = 1500;
}

int Cparam::getOscMessage(char* buffer) const
{
    if (kind < PARAM_INT || kind > PARAM_LEVEL)
        return 0;
    try
    {
        osc::OutboundPacketStream stream(buffer, oscBufferSize);
        stream << osc::BeginMessage(path);
        switch (kind)
        {
        case PARAM_INT:
        case PARAM_ENUM:
            stream << static_cast<osc::int32>(value);
            break;
        case PARAM_STRING:
            stream << getStringRef();
            break;
        default:
            // An inert parameter (max 0) sends 0.0 rather than NaN.
            stream << (max == 0 ? 0.0f : static_cast<float>(value) / static_cast<float>(max));
            break;
        }
        stream << osc::EndMessage;
        return static_cast<int>(stream.Size());
    }
    catch (const osc::Exception&)
    {
        return 0;
    }
}

// Applies OSC arguments to parameters with the receiving rules.
struct OscDecoder
{
    enum class Result
    {
        applied,  // argument taken (changed or not)
        skipped,  // argument consumed, parameter left alone
        stop,     // argument of a type no parameter takes: the rest is ignored
    };

    static void storeFromConsole(Cparam& p, int v)
    {
        if (v == p.value && p.valid)
            return;
        p.value = v;
        p.valid = true;
        p.update();
        p.oscNotify(&p);
    }

    static Result apply(Cparam& p, const CoscArgument& arg)
    {
        switch (arg.tag)
        {
        case 'f':
        {
            const float f = arg.f;
            if (!std::isfinite(f))
                return Result::skipped;
            const float scaled = static_cast<float>(p.max + 0.5) * f;
            const double limited = std::fmax(std::fmin(static_cast<double>(scaled), 2147483647.0), -2147483648.0);
            storeFromConsole(p, p.clamp(static_cast<int>(limited)));
            return Result::applied;
        }
        case 'i':
            storeFromConsole(p, p.clamp(arg.i));
            return Result::applied;
        case 's':
        {
            if (p.kind != PARAM_STRING)
                return Result::skipped;
            p.setText(arg.text, arg.textLength, true);
            return Result::applied;
        }
        default:
            return Result::stop;
        }
    }
};

bool osc_applyMessage(Cnode* root, const char* packet, int size)
{
    if (root == nullptr)
        return false;
    const CreceivedMessage message(packet, size);
    if (!message.valid() || message.address()[0] != '/' ||
        !path_isPlain(message.address(), message.addressLength()))
        return false;
    Cnode* target = root->locateChild(message.address() + 1, message.addressLength() - 1);
    if (target == nullptr)
        return false;
    if (target->isParam())
    {
        if (message.count() > 0)
            OscDecoder::apply(*static_cast<Cparam*>(target), message[0]);
        return true;
    }
    int arg = 0;
    for (Cnode* c = target->firstChild(); c != nullptr && c->isParam() && arg < message.count();
         c = c->nextSibling(), ++arg)
        if (OscDecoder::apply(*static_cast<Cparam*>(c), message[arg]) == OscDecoder::Result::stop)
            break;
    return true;
}
