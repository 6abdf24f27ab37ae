/*
 * Checks the text formatter myspf and the number reader myatoi by comparing their results with
 * fixed expected texts and values. Small helpers format one value into a local buffer and hand it
 * back as a std::string, so a table row needs just a format, a value and a text. The rows matter
 * as a specification, because the formatter departs from printf in several places: widths can cut,
 * decimals can give way, and some conversion letters have their own meaning.
 */
#include "model/logging.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
// Also compares the returned count with the length of the text, so each row of the decimal table
// covers the return value too.
std::string fmtF(const char* format, double v)
{
    char out[128];
    const int n = myspf(out, format, v);
    EXPECT_EQ(n, static_cast<int>(std::string(out).size()));
    return out;
}

std::string fmtI(const char* format, int v)
{
    char out[128];
    myspf(out, format, v);
    return out;
}

std::string fmtS(const char* format, const char* v)
{
    char out[128];
    myspf(out, format, v);
    return out;
}

struct FloatCase
{
    const char* format;
    double value;
    const char* text;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// FloatCase; without it a failing parameter is printed as raw bytes.
void PrintTo(const FloatCase& c, std::ostream* os) { *os << c.format << " of " << c.value; }

class DecimalFormat : public ::testing::TestWithParam<FloatCase>
{
};

TEST_P(DecimalFormat, MatchesTheFieldRules)
{
    const FloatCase& c = GetParam();
    EXPECT_EQ(fmtF(c.format, c.value), c.text) << c.format << " of " << c.value;
}

// Decimals give way to the width: "%4.2f" shows 12.346 as "12.3" and 150 as " 150", with a space
// instead of a bare point. With k in the format, thousands put the k where the point would be,
// 1500 as "1k50"; 999.96 gives "1k00", so rounding up to a thousand switches form as well. A small
// negative value keeps its sign, -0.04 as "-0.0", but negative zero counts as positive.
INSTANTIATE_TEST_SUITE_P(Formats, DecimalFormat,
                         ::testing::Values(FloatCase{ "%+5.1f", -10, "-10.0" }, FloatCase{ "%+5.1f", 5.5, " +5.5" },
                                           FloatCase{ "%5.1f", 0.3, "  0.3" }, FloatCase{ "%5.1f", 500, "500.0" },
                                           FloatCase{ "%.1f", -80, "-80.0" }, FloatCase{ "%.0f", 120, "120" },
                                           FloatCase{ "%4.2f", 0.02, "0.02" }, FloatCase{ "%4.2f", 12.5, "12.5" },
                                           FloatCase{ "%4.2f", 150, " 150" }, FloatCase{ "%4.0f", 5, "  5" },
                                           FloatCase{ "%4.0f", 150, " 150" }, FloatCase{ "%3f", 20, " 20" },
                                           FloatCase{ "%3.1f", 2, "2.0" }, FloatCase{ "%3.1f", 10, " 10" },
                                           FloatCase{ "%+5.2f", 0, "+0.00" }, FloatCase{ "%+f", -100, "-100" },
                                           FloatCase{ "%+.1f", 0, "+0.0" }, FloatCase{ "%k1f", 20, "20.0" },
                                           FloatCase{ "%k1f", 1500, "1k50" }, FloatCase{ "%k1f", 12000, "12k00" },
                                           FloatCase{ "%k1f", 999.96, "1k00" }, FloatCase{ "%4.2f", 12.346, "12.3" },
                                           FloatCase{ "%.1f", -0.04, "-0.0" }, FloatCase{ "%+.1f", -0.0, "+0.0" },
                                           FloatCase{ "%.1kf", 5740, "5k74" }, FloatCase{ "%.0kf", 200, "200" }));

// A sign takes up part of the width, so "%03d" of -5 is "-05". Hexadecimal comes out in capitals
// for both x and X, and -1 shows its 32-bit pattern rather than a minus sign. The lowest int is
// written as -2147483647 - 1 because 2147483648 does not fit an int literal.
TEST(IntegerFormat, SignsPaddingAndBases)
{
    const struct
    {
        const char* format;
        int value;
        const char* text;
    } cases[] = {
        { "%d", -5, "-5" },          { "%02d", 7, "07" },      { "%%%08b", 5, "%00000101" },
        { "%+d", 3, "+3" },          { "%3d", -5, " -5" },     { "%03d", -5, "-05" },
        { "%x", 255, "FF" },         { "%X", 255, "FF" },      { "%x", -1, "FFFFFFFF" },
        { "%+x", 15, "+F" },         { "%d", 0, "0" },         { "%b", 0, "0" },
        { "%d", -2147483647 - 1, "-2147483648" },             { "%%%016b", 65535, "%1111111111111111" },
        { "%c", 'A', "A" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(fmtI(c.format, c.value), c.text) << c.format << " of " << c.value;
}

// For strings the width is an exact size, not a minimum: longer text is cut to it and shorter text
// is filled with spaces on the right. A null pointer prints as empty text.
TEST(TextFormat, WidthCutsOrPads)
{
    EXPECT_EQ(fmtS("%5s", "abcdefg"), "abcde");
    EXPECT_EQ(fmtS("%5s", "ab"), "ab   ");
    EXPECT_EQ(fmtS("[%s]", ""), "[]");
    EXPECT_EQ(fmtS("%s", nullptr), "");
}

// The n conversion repeats the character after it, so "%3n=x" gives "===x"; with nothing left to
// repeat it adds nothing. An unknown letter turns into a question mark, and a lone percent sign at
// the end is dropped and not counted.
TEST(TextFormat, RepeatUnknownAndTrailingPercent)
{
    char out[64];
    myspf(out, "%3n=x");
    EXPECT_STREQ(out, "===x");
    myspf(out, "%nab");
    EXPECT_STREQ(out, "ab");
    myspf(out, "a%3n");
    EXPECT_STREQ(out, "a");
    myspf(out, "%qz");
    EXPECT_STREQ(out, "?z");
    EXPECT_EQ(myspf(out, "ab%"), 2);
    EXPECT_STREQ(out, "ab");
    myspf(out, "%20n-");
    EXPECT_EQ(std::string(out), std::string(20, '-'));
}

// The return value is the number of characters used and the number goes out through the pointer.
// "%1012" reads binary digits until the 2, giving 5 from 4 characters. The length limits reading
// even inside a number: "12" with length 1 gives 1. A lone sign or percent sign is used up and
// yields 0.
TEST(Myatoi, ReadsDecimalAndBinary)
{
    const struct
    {
        const char* text;
        int length;
        int value;
        int used;
    } cases[] = {
        { "%1012", 5, 5, 4 }, { "12", 1, 1, 1 }, { "x1", 2, 0, 0 },  { "-", 1, 0, 1 },   { "-42z", 4, -42, 3 },
        { "+7", 2, 7, 2 },    { "99", 0, 0, 0 }, { "123", 3, 123, 3 }, { "%", 1, 0, 1 },
    };
    for (const auto& c : cases)
    {
        // Starts at a value no row expects, so a row expecting 0 shows that 0 was really stored.
        int v = -99;
        EXPECT_EQ(myatoi(&v, c.text, c.length), c.used) << c.text;
        EXPECT_EQ(v, c.value) << c.text;
    }
}
} // namespace
