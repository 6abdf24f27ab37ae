/*
 * Builds a fixed list of OSC datagrams that claim false blob sizes, step through parent paths or
 * carry overlong UTF-8. Complete messages go through the OSC packet stream, while blobs with a
 * false size are put together byte by byte, since the stream writes a size that matches its data.
 * The list pairs each datagram with a label and with the phase in which it is to be sent.
 */
#include "HostileShapes.h"

#include <osc/OscOutboundPacketStream.h>

namespace hostile
{
namespace
{
// OSC strings end with at least one zero and fill up to a multiple of four, so "node" takes 8
// bytes and ",bb" takes 4.
std::string padded(std::string s)
{
    s.push_back('\0');
    while (s.size() % 4 != 0)
        s.push_back('\0');
    return s;
}

template <class... Args> std::string message(const char* address, const Args&... args)
{
    // The stream writes into this buffer and throws when a message outgrows it, so the texts in
    // the list must fit in 1500 bytes together with address and tags.
    char buffer[1500];
    osc::OutboundPacketStream stream(buffer, sizeof buffer);
    stream << osc::BeginMessage(address);
    ((stream << args), ...);
    stream << osc::EndMessage;
    // The size is passed along because the message holds zero bytes, where a plain C string would
    // end.
    return std::string(stream.Data(), stream.Size());
}
} // namespace

std::string claimedBlob(const char* address, const char* tags, unsigned claimed)
{
    std::string s = padded(address) + padded(tags);
    // OSC sizes are big-endian: 0x7ffffff0 goes out as 7F FF FF F0. As a signed 32-bit number
    // 0x80000000 is negative, and 0x7ffffff0 overflows once 16 is added.
    for (int shift = 24; shift >= 0; shift -= 8)
        s.push_back(static_cast<char>((claimed >> shift) & 0xFF));
    return s;
}

// Each round adds four bytes and none of them is zero, so the result passes through c_str() whole.
std::string overlong(int count)
{
    std::string s;
    for (int i = 0; i < count; ++i)
        s += "\xF0\x80\x80\x81";
    return s;
}

std::vector<Shape> shapes()
{
    // 300 encodings make 1200 bytes, which leaves room for the other arguments in the 1500-byte
    // buffer.
    const std::string name = overlong(300);
    const std::string half = overlong(150); // two of them fill a datagram
    return {
        { "states blob of size 0x80000000", Phase::connected, claimedBlob("hidden/states", ",b", 0x80000000u) },
        { "meter blob of size 0x80000000", Phase::connected, claimedBlob("meters/5", ",b", 0x80000000u) },
        { "prefs blob of size 0x80000000", Phase::connected, claimedBlob("hidden/prefs", ",b", 0x80000000u) },
        { "solo blob of size 0x80000000", Phase::connected, claimedBlob("hidden/solo", ",b", 0x80000000u) },
        { "dirnames blob of size 0x80000000", Phase::connected, claimedBlob("usb/dirnames1", ",b", 0x80000000u) },
        { "echo whose first blob claims 0x7ffffff0", Phase::connected, claimedBlob("/ch/01/mix", ",bb", 0x7ffffff0u) },
        { "node reply whose first blob claims 0x7ffffff0", Phase::connected, claimedBlob("node", ",bb", 0x7ffffff0u) },
        { "echo through a parent step into the preferences", Phase::connected,
          message("/ch/./-guiprefs/mixername/ipname", "Planted") },
        { "echo through a two-dot step", Phase::connected, message("/-show/../-guiprefs/ipaddress/ipaddr", "1.2.3.4") },
        { "node reply for the editor's preferences", Phase::connected,
          message("node", "/-guiprefs/ipaddress \"10.9.9.9\"") },
        { "node reply whose second line names the preferences", Phase::connected,
          message("node", "/ch/01/config \"Hostile\"\n/-guiprefs/mixername \"Planted\"") },
        { "node reply through a parent step", Phase::connected,
          message("node", "/ch/01/../../-guiprefs/mixername \"Planted\"") },
        { "status reply with an overlong name", Phase::connected, message("/status", "active", "127.0.0.1", name.c_str()) },
        { "discovery reply whose first blob claims 0x7ffffff0", Phase::searching,
          claimedBlob("/kinfo", ",bb", 0x7ffffff0u) },
        { "status reply whose first blob claims 0x7ffffff0", Phase::searching,
          claimedBlob("/status", ",bb", 0x7ffffff0u) },
        { "discovery reply with an overlong name", Phase::searching,
          message("/kinfo", "10.0.0.66", name.c_str(), "R60", "4.10") },
        { "status reply with overlong texts", Phase::searching,
          message("/status", "active", half.c_str(), half.c_str()) },
    };
}
} // namespace hostile
