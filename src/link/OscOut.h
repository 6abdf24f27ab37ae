// Builds one outgoing OSC message into a caller's buffer. Every sender has a
// buffer of its own (usually on its stack), so no two threads ever build in
// the same memory.
#pragma once

#include <osc/OscOutboundPacketStream.h>

#include <cstdint>

namespace oscout
{
constexpr int bufferSize = 1500;

// The message address + args in buffer; returns its length, or 0 when it
// does not fit.
template <class... Args> int build(char* buffer, int size, const char* address, const Args&... args)
{
    try
    {
        osc::OutboundPacketStream stream(buffer, static_cast<std::size_t>(size));
        stream << osc::BeginMessage(address);
        ((stream << args), ...);
        stream << osc::EndMessage;
        return static_cast<int>(stream.Size());
    }
    catch (const osc::Exception&)
    {
        return 0;
    }
}

// Words of a received blob are little-endian whatever the host.
inline int32_t littleEndianWord(const void* at)
{
    const auto* b = static_cast<const uint8_t*>(at);
    return static_cast<int32_t>(static_cast<uint32_t>(b[0]) | static_cast<uint32_t>(b[1]) << 8 |
                                static_cast<uint32_t>(b[2]) << 16 | static_cast<uint32_t>(b[3]) << 24);
}
} // namespace oscout
