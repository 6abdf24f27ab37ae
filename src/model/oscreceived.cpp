/*
 * Decodes one OSC datagram in a single pass: address, type tag string, then one argument per tag.
 * The read offset stays on a four-byte boundary, and lengths are checked against the bytes left
 * before the pass moves on. Texts and blobs are pointers into the caller's buffer, not copies.
 */
#include "oscreceived.h"

#include <cstring>

namespace
{
// Rounds up to a multiple of four, the OSC alignment: 5 gives 8, and 8 stays 8.
int padded(int length) { return (length + 3) & ~3; }

uint32_t bigEndianWord(const char* at)
{
    // Read as signed char, a byte of 0xFF would widen to 0xFFFFFFFF and swamp the higher bytes.
    const auto* b = reinterpret_cast<const uint8_t*>(at);
    return static_cast<uint32_t>(b[0]) << 24 | static_cast<uint32_t>(b[1]) << 16 | static_cast<uint32_t>(b[2]) << 8 |
           static_cast<uint32_t>(b[3]);
}

// Length of the text at offset when it ends inside the datagram, else -1.
int terminatedLength(const char* data, int size, int offset)
{
    const void* end = std::memchr(data + offset, 0, static_cast<size_t>(size - offset));
    return end == nullptr ? -1 : static_cast<int>(static_cast<const char*>(end) - (data + offset));
}

// Bytes an argument of a fixed-size type takes; -1 for the variable and
// unknown ones.
int fixedSize(char tag)
{
    switch (tag)
    {
    case 'i':
    case 'f':
    case 'c':
    case 'r':
    case 'm':
        return 4;
    case 'h':
    case 't':
    case 'd':
        return 8;
    case 'T':
    case 'F':
    case 'N':
    case 'I':
        return 0;
    default:
        return -1;
    }
}
} // namespace

CreceivedMessage::CreceivedMessage(const char* data, int size)
{
    ok = decode(data, size);
    // Without this, a failure at the third argument would leave the first two readable through
    // count().
    if (!ok)
        arguments.clear();
}

bool CreceivedMessage::decode(const char* data, int size)
{
    if (data == nullptr || size < 4 || size % 4 != 0 || data[0] == '#')
        return false;
    addressSize = terminatedLength(data, size, 0);
    if (addressSize < 0)
        return false;
    addressText = data;
    // The terminator counts too, so a four-character address takes eight bytes. As size is a
    // multiple of four, offset cannot pass it, and data[offset] below is readable.
    int offset = padded(addressSize + 1);
    if (offset == size)
        return true; // no type tags: no arguments
    if (data[offset] != ',')
        return false;
    // Taking off the comma makes a lone comma 0 tags and a missing terminator -2.
    const int tagCount = terminatedLength(data, size, offset) - 1;
    if (tagCount < 0)
        return false;
    const char* tags = data + offset + 1;
    offset += padded(tagCount + 2);
    arguments.reserve(static_cast<size_t>(tagCount));
    for (int t = 0; t < tagCount; ++t)
    {
        CoscArgument arg;
        arg.tag = tags[t];
        const int left = size - offset;
        if (const int fixed = fixedSize(arg.tag); fixed >= 0)
        {
            if (fixed > left)
                return false;
            if (fixed == 4)
            {
                const uint32_t word = bigEndianWord(data + offset);
                arg.i = static_cast<int32_t>(word);
                std::memcpy(&arg.f, &word, sizeof arg.f);
            }
            offset += fixed;
        }
        else if (arg.tag == 's' || arg.tag == 'S')
        {
            if (left <= 0 || (arg.textLength = terminatedLength(data, size, offset)) < 0)
                return false;
            arg.text = data + offset;
            offset += padded(arg.textLength + 1);
        }
        else if (arg.tag == 'b')
        {
            if (left < 4)
                return false;
            // Compared unsigned, so a size word with its top bit set is too large rather than
            // negative.
            const uint32_t claimed = bigEndianWord(data + offset);
            if (claimed > static_cast<uint32_t>(left - 4))
                return false;
            arg.blob = reinterpret_cast<const uint8_t*>(data + offset + 4);
            arg.blobSize = static_cast<int>(claimed);
            offset += 4 + padded(arg.blobSize);
        }
        else
            return false;
        if (offset > size)
            return false;
        arguments.push_back(arg);
    }
    return true;
}

bool CreceivedMessage::holds(int n, char tag) const
{
    // With n 0, a valid message without arguments passes for whatever tag is asked.
    if (!ok || count() != n)
        return false;
    for (const CoscArgument& arg : arguments)
        if (arg.tag != tag)
            return false;
    return true;
}
