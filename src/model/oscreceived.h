// Every received datagram is decoded here, once and checked, before anything
// reads it: the address, the type tags and each argument must lie inside the
// datagram, or the message is not valid and nothing of it is used. The
// library's own parser does not check that a blob stays inside its message,
// so received bytes never reach it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

struct CoscArgument
{
    char tag = 0;
    int32_t i = 0;              // 'i'
    float f = 0.0f;             // 'f'
    const char* text = nullptr; // 's', 'S': terminated inside the datagram
    int textLength = 0;
    const uint8_t* blob = nullptr; // 'b': blobSize bytes inside the datagram
    int blobSize = 0;
};

class CreceivedMessage
{
public:
    // data stays owned by the caller and must outlive the message.
    CreceivedMessage(const char* data, int size);

    // False for a bundle, an address or type tag string not terminated
    // inside the datagram, an unknown type tag, or an argument that does not
    // fit; a valid message has everything below inside the datagram.
    bool valid() const { return ok; }
    const char* address() const { return addressText; }
    int addressLength() const { return addressSize; }
    int count() const { return static_cast<int>(arguments.size()); }
    const CoscArgument& operator[](int index) const { return arguments[static_cast<size_t>(index)]; }
    // Valid, with exactly n arguments, all of type tag.
    bool holds(int n, char tag) const;

private:
    bool decode(const char* data, int size);

    bool ok = false;
    const char* addressText = "";
    int addressSize = 0;
    std::vector<CoscArgument> arguments;
};
