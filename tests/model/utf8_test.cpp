#include "model/utf8.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
// The edges of each sequence length, of the surrogates and of U+10FFFF, and
// sequences cut short.
TEST(Utf8, OnlyShortestFormsOfUnicodeCharactersPass)
{
    const struct
    {
        std::string bytes;
        bool valid;
    } cases[] = {
        { "", true },
        { "abc\x7f", true },
        { "\xc2\x80", true },
        { "\xdf\xbf", true },
        { "\xe0\xa0\x80", true },
        { "\xed\x9f\xbf", true },
        { "\xee\x80\x80", true },
        { "\xf0\x90\x80\x80", true },
        { "\xf4\x8f\xbf\xbf", true },
        { "\x80", false },
        { "\xc0\x80", false },
        { "\xc1\xbf", false },
        { "\xe0\x9f\xbf", false },
        { "\xed\xa0\x80", false },
        { "\xed\xbf\xbf", false },
        { "\xf0\x8f\xbf\xbf", false },
        { "\xf0\x80\x80\x81", false },
        { "\xf4\x90\x80\x80", false },
        { "\xf8\x88\x80\x80\x80", false },
        { "\xff", false },
        { "a\xc3", false },
        { "\xe2\x82", false },
        { "\xc3(", false },
    };
    for (const auto& c : cases)
        EXPECT_EQ(utf8_isValid(c.bytes.data(), c.bytes.size()), c.valid) << testing::PrintToString(c.bytes);
}

// Names from outside keep what is UTF-8 and show every other byte as its
// Latin-1 character; an overlong form (which overran the framework's
// buffers) becomes its bytes' characters.
TEST(Utf8, BytesFromOutsideBecomeTextCharacterByCharacter)
{
    const struct
    {
        std::string bytes;
        std::u32string text;
    } cases[] = {
        { "", U"" },
        { "B\xc3\xbchne", U"B\u00fchne" },
        { "B\xfchne", U"B\u00fchne" },
        { "AB\xf0\x80\x80\x81" "CD", U"AB\u00f0\u0080\u0080\u0081" "CD" },
        { "\xe2\x82\xac\xe2\x82", U"\u20ac\u00e2\u0082" },
    };
    for (const auto& c : cases)
    {
        const juce::String text = utf8_toString(c.bytes.data(), c.bytes.size());
        ASSERT_EQ(static_cast<size_t>(text.length()), c.text.size()) << testing::PrintToString(c.bytes);
        for (size_t i = 0; i < c.text.size(); ++i)
            EXPECT_EQ(static_cast<char32_t>(text[static_cast<int>(i)]), c.text[i]) << testing::PrintToString(c.bytes);
    }
}
} // namespace
