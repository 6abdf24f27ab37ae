#include "widgets/fontnaming.h"

#include <cctype>
#include <string>

namespace look
{
namespace
{
// Whether text of a font's naming holds one of the families, in any case,
// read as bytes or as big-endian 16-bit units: FreeType reads a name either
// way, a unit above 127 becoming '?', which no family name holds.
bool namesFamily(const char* data, size_t size, const juce::StringArray& families)
{
    std::string bytes, units;
    for (size_t i = 0; i < size; ++i)
    {
        const auto lower = static_cast<char>(std::tolower(static_cast<unsigned char>(data[i])));
        bytes += lower;
        if (i % 2 == 1)
            units += data[i - 1] == 0 ? lower : '?';
    }
    for (const juce::String& family : families)
    {
        const std::string name = family.toLowerCase().toStdString();
        if (bytes.find(name) != std::string::npos || units.find(name) != std::string::npos)
            return true;
    }
    return false;
}

// Big-endian numbers and byte runs from a font file; false once a read
// fails or runs past the end.
class FontBytes
{
public:
    explicit FontBytes(const juce::File& file) : in(file) {}

    bool read(juce::int64 at, size_t size, juce::MemoryBlock& out)
    {
        out.setSize(size);
        ok = ok && in.openedOk() && in.setPosition(at) && in.read(out.getData(), size) == static_cast<int>(size);
        return ok;
    }
    juce::uint32 number(juce::int64 at, size_t size)
    {
        juce::MemoryBlock b;
        if (!read(at, size, b))
            return 0;
        juce::uint32 n = 0;
        for (size_t i = 0; i < size; ++i)
            n = (n << 8) | static_cast<juce::uint8>(b[i]);
        return n;
    }
    bool good() const { return ok; }
    juce::int64 length() { return in.getTotalLength(); }

private:
    juce::FileInputStream in;
    bool ok = true;
};

// An OpenType or TrueType font at `at`: FreeType names its faces' family
// from the name table's family records (ids 1, 16 and 21), else (a CFF
// font without them) from the font itself.
bool sfntMayName(FontBytes& font, juce::int64 at, const juce::StringArray& families)
{
    const juce::uint32 tables = font.number(at + 4, 2);
    juce::int64 table = -1;
    juce::uint32 length = 0;
    for (juce::uint32 t = 0; t < tables && font.good() && table < 0; ++t)
        if (font.number(at + 12 + 16 * t, 4) == 0x6e616d65) // "name"
        {
            table = font.number(at + 12 + 16 * t + 8, 4);
            length = font.number(at + 12 + 16 * t + 12, 4);
        }
    constexpr juce::uint32 longestName = 1 << 20;
    juce::MemoryBlock names;
    if (table < 0 || length > longestName || !font.read(table, length, names) || length < 6)
        return true;
    const auto* n = static_cast<const juce::uint8*>(names.getData());
    const auto word = [&](size_t i) { return static_cast<size_t>((n[i] << 8) | n[i + 1]); };
    const size_t records = word(2), strings = word(4);
    bool familyRecords = false;
    for (size_t r = 0; r < records && 6 + 12 * r + 12 <= length; ++r)
    {
        const size_t record = 6 + 12 * r;
        const size_t id = word(record + 6);
        if (id != 1 && id != 16 && id != 21)
            continue;
        familyRecords = true;
        const size_t from = strings + word(record + 10), size = word(record + 8);
        if (from + size > length || namesFamily(reinterpret_cast<const char*>(n + from), size, families))
            return true;
    }
    return !familyRecords;
}

// A Type 1 font names its family in its clear text, by /FamilyName or
// else by /FontName.
bool type1MayName(FontBytes& font, bool segmented, const juce::StringArray& families)
{
    constexpr juce::int64 longestClearText = 1 << 20;
    juce::int64 size = juce::jmin(font.length(), longestClearText);
    juce::int64 from = 0;
    if (segmented)
    {
        juce::MemoryBlock length;
        if (!font.read(2, 4, length))
            return true;
        size = juce::ByteOrder::littleEndianInt(length.getData());
        from = 6;
    }
    juce::MemoryBlock text;
    if (size > longestClearText || !font.read(from, static_cast<size_t>(size), text))
        return true;
    const std::string clear(static_cast<const char*>(text.getData()), text.getSize());
    const size_t end = clear.find("eexec");
    const std::string part = clear.substr(0, end);
    return part.find("/FamilyName") == std::string::npos || namesFamily(part.data(), part.size(), families);
}
} // namespace

bool mayNameFamily(const juce::File& file, const juce::StringArray& families)
{
    FontBytes font(file);
    const juce::uint32 magic = font.number(0, 4);
    if (!font.good())
        return true;
    switch (magic)
    {
    case 0x00010000:
    case 0x4f54544f: // "OTTO"
    case 0x74727565: // "true"
        return sfntMayName(font, 0, families);
    case 0x74746366: // "ttcf", a collection
        for (juce::uint32 i = 0, count = font.number(8, 4); i < count && font.good(); ++i)
            if (sfntMayName(font, font.number(12 + 4 * i, 4), families))
                return true;
        return !font.good();
    case 0x01666370: // a PCF bitmap font: never scalable
        return false;
    default:
        if ((magic >> 16) == 0x8001)
            return type1MayName(font, true, families);
        if ((magic >> 16) == 0x2521) // "%!"
            return type1MayName(font, false, families);
        return true;
    }
}
} // namespace look
