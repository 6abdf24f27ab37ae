// Which font files may hold a family, from small files made here: the
// naming of OpenType and TrueType fonts and collections, of Type 1 fonts,
// and what is not made out.
#include "widgets/fontnaming.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// One entry of a font's name table. By the cases below, ids 1 and 16 hold a family name, while 2,
// 4 and 13 do not count as one.
struct NameRecord
{
    int platform; // 1: Macintosh, its text as bytes; 3: Windows, 16-bit units
    int id;
    std::string text;
};

// Font files store numbers with the high byte first: 0x409 becomes the bytes 04 09.
std::string word(size_t n) { return { static_cast<char>(n >> 8), static_cast<char>(n & 0xff) }; }
std::string longWord(size_t n) { return word(n >> 16) + word(n & 0xffff); }

// Lays out the header, then the records, then the texts they point into.
std::string nameTable(const std::vector<NameRecord>& records)
{
    // The last word is where the texts begin: 6 bytes of header and 12 per record, so 18 for one
    // record.
    std::string table = word(0) + word(records.size()) + word(6 + 12 * records.size()), strings;
    for (const NameRecord& r : records)
    {
        std::string text;
        // In 16-bit units a plain ASCII letter is a zero byte followed by the letter, so a Windows
        // name is twice as long in bytes.
        for (const char c : r.text)
            text += r.platform == 1 ? std::string(1, c) : std::string(1, '\0') + c;
        // Each record ends with the length of its text in bytes and its offset among the texts.
        // The offset is the size of strings so far, so it must be read before this text is
        // appended.
        table += word(r.platform) + word(r.platform == 1 ? 0 : 1) + word(r.platform == 1 ? 0 : 0x409) + word(r.id)
                 + word(text.size()) + word(strings.size());
        strings += text;
    }
    return table + strings;
}

// A TrueType font at offset at of its file, with only a name table (none
// without records).
std::string sfnt(const std::vector<NameRecord>& records, size_t at = 0)
{
    const std::string name = records.empty() ? std::string() : nameTable(records);
    const size_t tables = records.empty() ? 0 : 1;
    std::string font = longWord(0x00010000) + word(tables) + word(0) + word(0) + word(0);
    // Table offsets count from the start of the file, not of the font, which is why at is added.
    // The table follows 12 bytes of header and one 16-byte entry, at 28 in a file of a single
    // font.
    if (tables == 1)
        font += "name" + longWord(0) + longWord(at + 12 + 16) + longWord(name.size());
    return font + name;
}

std::string collection(const std::vector<NameRecord>& first, const std::vector<NameRecord>& second)
{
    // Tag, version and font count take 12 bytes and the two font offsets 8, so the first font
    // starts at 20.
    const size_t header = 12 + 8;
    const std::string one = sfnt(first, header);
    const std::string two = sfnt(second, header + one.size());
    return "ttcf" + longWord(0x00010000) + longWord(2) + longWord(header) + longWord(header + one.size()) + one + two;
}

// Puts the clear text in a segment of its own, marked 80 01 and preceded by its length in four
// bytes, low byte first: 300 is 2c 01 00 00.
std::string type1Segmented(const std::string& clear, const std::string& rest)
{
    const size_t n = clear.size();
    return std::string("\x80\x01", 2) + static_cast<char>(n & 0xff) + static_cast<char>((n >> 8) & 0xff)
           + static_cast<char>((n >> 16) & 0xff) + static_cast<char>(n >> 24) + clear + std::string("\x80\x02", 2)
           + rest;
}

const std::string familyClear = "%!PS-AdobeFont-1.0: LiberationSans 2.0\n/FontInfo 8 dict dup begin\n"
                                "/FamilyName (Liberation Sans) readonly def\nend readonly def\ncurrentfile eexec\n";
// Same form as familyClear but with another family, so the wanted name can be placed after the
// clear text, where it must not count.
const std::string otherClear = "%!PS-AdobeFont-1.0: NimbusSans 2.0\n/FontInfo 8 dict dup begin\n"
                               "/FamilyName (Nimbus Sans) readonly def\nend readonly def\ncurrentfile eexec\n";
} // namespace

TEST(FontNaming, OnlyFilesThatMayNameAFamilyAreToBeOpened)
{
    const std::vector<NameRecord> liberation{ { 3, 1, "Liberation Sans" }, { 1, 2, "Regular" } };
    // The wanted name appears in record 13, so a plain search of the bytes would wrongly accept
    // this font.
    const std::vector<NameRecord> dejaVu{ { 3, 1, "DejaVu Sans" }, { 3, 13, "Like Liberation Sans" } };
    // The answer is true unless the file shows that it holds other families, so most damaged or
    // incomplete files below expect true. The cut at 40 bytes falls inside the first name record,
    // which starts at 28 + 6 = 34.
    const struct
    {
        const char* what;
        std::string bytes;
        bool mayName;
    } cases[] = {
        { "a Windows family record", sfnt(liberation), true },
        { "a Macintosh family record in other case", sfnt({ { 1, 1, "LIBERATION SANS" } }), true },
        { "a typographic family record", sfnt({ { 3, 1, "Liberation" }, { 3, 16, "Liberation Sans" } }), true },
        { "another family, the name in another record", sfnt(dejaVu), false },
        { "no family records", sfnt({ { 3, 4, "Liberation Sans Regular" } }), true },
        { "no name table", sfnt({}), true },
        { "a name table past the end", sfnt(liberation).substr(0, 40), true },
        { "the second font of a collection", collection(dejaVu, liberation), true },
        { "neither font of a collection", collection(dejaVu, dejaVu), false },
        { "a segmented Type 1 family name", type1Segmented(familyClear, "x"), true },
        { "another Type 1 family, the name after the clear text",
          type1Segmented(otherClear, "Liberation Sans"), false },
        { "a Type 1 font without a family name", type1Segmented("%!PS-AdobeFont-1.0\ncurrentfile eexec\n", ""), true },
        { "an unsegmented Type 1 family name", familyClear + "Nimbus Sans", true },
        { "another unsegmented Type 1 family", otherClear, false },
        { "a PCF bitmap font", std::string("\x01" "fcp", 4) + "Liberation Sans", false },
        { "a compressed font", "wOFF" + std::string(40, '\0'), true },
        { "a file too short", "ab", true },
    };
    // One temporary file serves all cases, its content replaced for each.
    const juce::File file = juce::File::createTempFile(".ttf");
    for (const auto& c : cases)
    {
        ASSERT_TRUE(file.replaceWithData(c.bytes.data(), c.bytes.size()));
        // Two families are asked for and none of the files names the first, so a match has to come
        // from looking beyond it.
        EXPECT_EQ(look::mayNameFamily(file, { "Arial", "Liberation Sans" }), c.mayName) << c.what;
    }
    file.deleteFile();
    // The file is gone by now, and a file that cannot be read counts as one that may hold the
    // family.
    EXPECT_TRUE(look::mayNameFamily(file, { "Liberation Sans" })) << "a file that cannot be read";
}
