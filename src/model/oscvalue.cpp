// Parameters travel as OSC messages whose address is the parameter's path and
// whose single argument carries the stored index (integers and choices), the
// text (strings) or index / max (every float kind).
#include "logic.h"

#include <osc/OscOutboundPacketStream.h>
#include <osc/OscReceivedElements.h>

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

    static Result apply(Cparam& p, const osc::ReceivedMessageArgument& arg)
    {
        switch (arg.TypeTag())
        {
        case osc::FLOAT_TYPE_TAG:
        {
            const float f = arg.AsFloatUnchecked();
            if (!std::isfinite(f))
                return Result::skipped;
            const float scaled = static_cast<float>(p.max + 0.5) * f;
            const double limited = std::fmax(std::fmin(static_cast<double>(scaled), 2147483647.0), -2147483648.0);
            storeFromConsole(p, p.clamp(static_cast<int>(limited)));
            return Result::applied;
        }
        case osc::INT32_TYPE_TAG:
            storeFromConsole(p, p.clamp(arg.AsInt32Unchecked()));
            return Result::applied;
        case osc::STRING_TYPE_TAG:
        {
            if (p.kind != PARAM_STRING)
                return Result::skipped;
            const char* text = arg.AsStringUnchecked();
            p.setText(text, static_cast<int>(std::strlen(text)), true);
            return Result::applied;
        }
        default:
            return Result::stop;
        }
    }
};

bool osc_applyMessage(Cnode* root, const char* packet, int size)
{
    if (packet == nullptr || size <= 0 || root == nullptr)
        return false;
    int first = 0;
    while (first < size && packet[first] == ' ')
        ++first;
    if (first >= size || packet[first] == '#')
        return false;
    const void* end = std::memchr(packet, 0, static_cast<size_t>(size));
    if (end == nullptr)
        return false;
    const int addressLength = static_cast<int>(static_cast<const char*>(end) - packet);
    Cnode* target = root->locateChild(packet + 1, addressLength - 1);
    if (target == nullptr)
        return false;
    try
    {
        const osc::ReceivedPacket received(packet, size);
        if (received.IsBundle())
            return false;
        const osc::ReceivedMessage message(received);
        auto arg = message.ArgumentsBegin();
        const auto argsEnd = message.ArgumentsEnd();
        if (target->isParam())
        {
            if (arg != argsEnd)
                OscDecoder::apply(*static_cast<Cparam*>(target), *arg);
            return true;
        }
        for (Cnode* c = target->firstChild(); c != nullptr && c->isParam() && arg != argsEnd;
             c = c->nextSibling(), ++arg)
            if (OscDecoder::apply(*static_cast<Cparam*>(c), *arg) == OscDecoder::Result::stop)
                break;
        return true;
    }
    catch (const osc::Exception&)
    {
        return false;
    }
}
