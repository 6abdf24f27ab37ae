#include "utf8.h"

namespace
{
// The length of the character that starts at text[i] (of size bytes): UTF-8
// in its shortest form, below U+110000 and no surrogate; 0 when none starts
// there.
size_t utf8_charLength(const char* text, size_t size, size_t i)
{
    constexpr unsigned smallest[] = { 0, 0x80, 0x800, 0x10000 };
    if (i >= size)
        return 0;
    const unsigned lead = static_cast<unsigned char>(text[i]);
    const int extra = lead < 0x80 ? 0 : lead < 0xC0 ? -1 : lead < 0xE0 ? 1 : lead < 0xF0 ? 2 : lead < 0xF8 ? 3 : -1;
    if (extra < 0 || size - i <= static_cast<size_t>(extra))
        return 0;
    // The bit after the lead's length marker is zero, so this keeps only the
    // value bits.
    unsigned code = lead & (0x7Fu >> extra);
    for (size_t k = 1; k <= static_cast<size_t>(extra); ++k)
    {
        const unsigned next = static_cast<unsigned char>(text[i + k]);
        if ((next & 0xC0) != 0x80)
            return 0;
        code = code << 6 | (next & 0x3F);
    }
    if (code < smallest[extra] || code > 0x10FFFF || (code >= 0xD800 && code < 0xE000))
        return 0;
    return static_cast<size_t>(extra) + 1;
}
} // namespace

bool utf8_isValid(const char* text, size_t size)
{
    for (size_t i = 0; i < size;)
    {
        const size_t length = utf8_charLength(text, size, i);
        if (length == 0)
            return false;
        i += length;
    }
    return true;
}

std::string utf8_repaired(const char* text, size_t size)
{
    std::string repaired;
    for (size_t i = 0; i < size;)
    {
        const size_t length = utf8_charLength(text, size, i);
        if (length > 0)
        {
            repaired.append(text + i, length);
            i += length;
            continue;
        }
        const auto byte = static_cast<unsigned char>(text[i++]);
        repaired += static_cast<char>(0xC0 | byte >> 6);
        repaired += static_cast<char>(0x80 | (byte & 0x3F));
    }
    return repaired;
}

juce::String utf8_toString(const char* text, size_t size)
{
    const std::string repaired = utf8_repaired(text, size);
    return juce::String::fromUTF8(repaired.data(), static_cast<int>(repaired.size()));
}
