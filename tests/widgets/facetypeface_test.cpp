#include "widget_env.h"

#include "widgets/facetypeface.h"
#include "widgets/lookandfeel.h"

#include <unistd.h>

#include <cstdlib>
#include <cstring>

namespace
{
using juce::Font;
using juce::Image;
using juce::String;
using juce::Typeface;

// A font the program asks for, the typeface the look gives it, and the
// typeface the framework made for it before the look had faces of its own.
struct FontCase
{
    const char* what;
    Font font;
};

std::vector<FontCase> programFonts()
{
    std::vector<FontCase> cases;
    for (const int style : { int{ Font::plain }, int{ Font::bold }, int{ Font::italic }, Font::bold | Font::italic })
    {
        cases.push_back({ "Arial", look::arial(14.0f, style) });
        cases.push_back({ "default sans-serif", Font(14.0f, style) });
    }
    // The other default faces where the machine has them.
    for (const FontCase& other : { FontCase{ "default serif", Font(Font::getDefaultSerifFontName(), 14.0f, Font::plain) },
                                   FontCase{ "default monospaced",
                                             Font(Font::getDefaultMonospacedFontName(), 14.0f, Font::bold) } })
        if (look::defaultFace(other.font) != nullptr)
            cases.push_back(other);
    return cases;
}

// What the framework's FreeType typeface made of the same request.
Typeface::Ptr frameworksTypeface(const Font& font)
{
    if (font.getTypefaceName() != "Arial" || Font::findAllTypefaceNames().contains("Arial"))
        return Font::getDefaultTypefaceForFont(font);
    Font standIn(font);
    standIn.setTypefaceName("Liberation Sans");
    return Typeface::createSystemTypefaceFor(standIn);
}

// Kerning pairs, digits, punctuation, accents, a sign and a character no
// installed Latin face has (U+4E2D) beside characters it kerns with.
const char* const texts[] = {
    "AV", "To", "Wa", "AVAWAY To. Wo Yo LT P, F. r, y.", "0123456789 -00 +10.5 dB",
    "Ch 01 Mute Solo MIX13 Bus 16 LR", "!\"#$%&'()*+,-./:;<=>?@[\\]^_`{|}~", "\xc3\xa9\xc3\xbc\xc3\x84 \xe2\x82\xac 1/2",
    "A\xe4\xb8\xad" "V\xe4\xb8\xad" "A", "Kick In", "",
};

// Printable ASCII and Latin-1, the euro sign and the missing character.
String everyCharacter()
{
    String all;
    for (juce::juce_wchar c = 0x20; c < 0x7F; ++c)
        all += String::charToString(c);
    for (juce::juce_wchar c = 0xA0; c <= 0xFF; ++c)
        all += String::charToString(c);
    return all + String::charToString(0x20AC) + String::charToString(0x4E2D);
}

void expectSameLayout(Typeface& ours, Typeface& theirs, const String& text, const char* what)
{
    juce::Array<int> ourGlyphs, theirGlyphs;
    juce::Array<float> ourOffsets, theirOffsets;
    ours.getGlyphPositions(text, ourGlyphs, ourOffsets);
    theirs.getGlyphPositions(text, theirGlyphs, theirOffsets);
    EXPECT_EQ(ourGlyphs, theirGlyphs) << what << " \"" << text << "\"";
    EXPECT_EQ(ourOffsets, theirOffsets) << what << " \"" << text << "\"";
    EXPECT_EQ(ours.getStringWidth(text), theirs.getStringWidth(text)) << what << " \"" << text << "\"";
}

TEST(InstalledFaces, TheLooksTypefacesAreItsOwn)
{
    for (const FontCase& c : programFonts())
    {
        const auto ours = c.font.getTypefacePtr();
        ASSERT_NE(ours, nullptr) << c.what;
        EXPECT_EQ(dynamic_cast<juce::CustomTypeface*>(ours.get()), nullptr) << c.what;
    }
}

void expectMeasuredAndOutlinedAsTheFrameworksTypeface(const FontCase& c)
{
    const auto ours = c.font.getTypefacePtr();
    const auto theirs = frameworksTypeface(c.font);
    ASSERT_NE(ours, nullptr) << c.what;
    ASSERT_NE(theirs, nullptr) << c.what;
    EXPECT_EQ(ours->getName(), theirs->getName()) << c.what;
    EXPECT_EQ(ours->getStyle(), theirs->getStyle()) << c.what;
    EXPECT_EQ(ours->getAscent(), theirs->getAscent()) << c.what;
    EXPECT_EQ(ours->getDescent(), theirs->getDescent()) << c.what;
    EXPECT_EQ(ours->getHeightToPointsFactor(), theirs->getHeightToPointsFactor()) << c.what;
    for (const char* text : texts)
        expectSameLayout(*ours, *theirs, String::fromUTF8(text), c.what);

    const String all = everyCharacter();
    for (auto t = all.getCharPointer(); !t.isEmpty();)
    {
        const int glyph = static_cast<int>(t.getAndAdvance());
        juce::Path ourOutline, theirOutline;
        EXPECT_EQ(ours->getOutlineForGlyph(glyph, ourOutline), theirs->getOutlineForGlyph(glyph, theirOutline));
        EXPECT_TRUE(ourOutline == theirOutline) << c.what << " glyph " << glyph;
    }
}

TEST(InstalledFaces, MeasureAndOutlineAsTheFrameworksTypeface)
{
    for (const FontCase& c : programFonts())
        expectMeasuredAndOutlinedAsTheFrameworksTypeface(c);
}

// Every pair of characters, kerned or not, advances as before; the regular
// and bold faces kern differently.
TEST(InstalledFaces, EveryPairAdvancesAsWithTheFrameworksTypeface)
{
    int kernedPairs = 0;
    for (const int style : { Font::plain, Font::bold })
    {
        const Font font = look::arial(14.0f, style);
        const auto ours = font.getTypefacePtr();
        const auto theirs = frameworksTypeface(font);
        const String all = everyCharacter();
        for (auto first = all.getCharPointer(); !first.isEmpty();)
        {
            const String left = String::charToString(first.getAndAdvance());
            for (auto second = all.getCharPointer(); !second.isEmpty();)
            {
                const String pair = left + String::charToString(second.getAndAdvance());
                juce::Array<int> glyphs;
                juce::Array<float> ourOffsets, theirOffsets;
                ours->getGlyphPositions(pair, glyphs, ourOffsets);
                theirs->getGlyphPositions(pair, glyphs, theirOffsets);
                ASSERT_EQ(ourOffsets[1], theirOffsets[1]) << "\"" << pair << "\" style " << style;
                kernedPairs += ourOffsets[1] != ours->getStringWidth(left) ? 1 : 0;
            }
        }
    }
    // The table covers kerning wherever the installed face has any.
    juce::Array<int> glyphs;
    juce::Array<float> offsets;
    frameworksTypeface(look::arial(14.0f))->getGlyphPositions("AV", glyphs, offsets);
    if (offsets[1] != frameworksTypeface(look::arial(14.0f))->getStringWidth("A"))
    {
        EXPECT_GT(kernedPairs, 0);
    }
}

// Text drawn as the program draws it: lines cut to a width at the
// program's sizes, squeezed fitted text and a size between whole pixels.
// The arrangements are made here, as drawText and drawFittedText make them:
// those keep arrangements by font name, style and size, not by typeface.
Image drawTable(const Typeface::Ptr& typeface)
{
    // The glyph cache, too, knows glyphs by font name, style and size.
    juce::RenderingHelpers::SoftwareRendererSavedState::clearGlyphCache();
    Image im(Image::ARGB, 700, 900, true);
    juce::Graphics g(im);
    g.fillAll(juce::Colours::black);
    g.setColour(juce::Colours::white);
    float y = 0.0f;
    for (const float height : { 9.0f, 10.0f, 12.0f, 13.0f, 14.0f, 15.0f, 16.0f, 11.3f })
    {
        Font font(typeface);
        font.setHeight(height);
        for (const char* text : texts)
        {
            juce::GlyphArrangement line;
            line.addCurtailedLineOfText(font, String::fromUTF8(text), 0.0f, 0.0f, 696.0f, true);
            line.justifyGlyphs(0, line.getNumGlyphs(), 2.0f, y, 696.0f, 14.0f, juce::Justification::centredLeft);
            line.draw(g);
            juce::GlyphArrangement fitted;
            fitted.addFittedText(font, String::fromUTF8(text), 500.0f, y, 60.0f, 14.0f, juce::Justification::centred,
                                 1, 0.5f);
            fitted.draw(g);
            y += 10.0f;
        }
    }
    return im;
}

TEST(InstalledFaces, DrawTheSamePixelsAsTheFrameworksTypeface)
{
    for (const FontCase& c : programFonts())
    {
        const Image ours = drawTable(c.font.getTypefacePtr());
        const Image theirs = drawTable(frameworksTypeface(c.font));
        int differing = 0, lit = 0;
        for (int y = 0; y < ours.getHeight(); ++y)
            for (int x = 0; x < ours.getWidth(); ++x)
            {
                differing += ours.getPixelAt(x, y) != theirs.getPixelAt(x, y) ? 1 : 0;
                lit += ours.getPixelAt(x, y) != juce::Colours::black ? 1 : 0;
            }
        EXPECT_EQ(differing, 0) << c.what;
        EXPECT_GT(lit, 10000) << c.what;
    }
}

TEST(InstalledFaces, FamiliesAreTheFrameworksList)
{
    EXPECT_EQ(look::installedFamilies(), Font::findAllTypefaceNames());
}

// Each test runs in a process of its own, so the folders are still unread
// here: the face is asked for while the reading ahead runs.
TEST(InstalledFaces, AFaceAskedForWhileTheFoldersAreReadAheadIsTheFaceFoundInPlace)
{
    Typeface::Ptr during;
    juce::StringArray familiesDuring;
    {
        const look::FacesAhead ahead;
        during = look::defaultFace(Font(14.0f));
        familiesDuring = look::installedFamilies();
    }
    ASSERT_NE(during, nullptr);
    EXPECT_EQ(during->getName(), look::defaultFace(Font(14.0f))->getName());
    EXPECT_EQ(familiesDuring, Font::findAllTypefaceNames());
}

// A copy of a TrueType font whose family records (ids 1 and 16) name
// family instead: written over the start of each record's text, as bytes or
// as 16-bit units as the record holds it, and the record shortened to it.
juce::MemoryBlock renamedFamily(const juce::File& font, const char* family)
{
    juce::MemoryBlock data;
    font.loadFileAsData(data);
    auto* b = static_cast<juce::uint8*>(data.getData());
    const auto word = [b](size_t i) { return static_cast<size_t>((b[i] << 8) | b[i + 1]); };
    const size_t length = std::strlen(family);
    for (size_t t = 0; t < word(4); ++t)
    {
        const size_t entry = 12 + 16 * t;
        if (std::memcmp(b + entry, "name", 4) != 0)
            continue;
        const size_t table = (word(entry + 8) << 16) | word(entry + 10);
        for (size_t r = 0; r < word(table + 2); ++r)
        {
            const size_t record = table + 6 + 12 * r;
            if (word(record + 6) != 1 && word(record + 6) != 16)
                continue;
            const bool bytes = word(record) == 1; // the Macintosh platform's records
            const size_t text = table + word(table + 4) + word(record + 10);
            for (size_t i = 0; i < length; ++i)
            {
                if (bytes)
                    b[text + i] = static_cast<juce::uint8>(family[i]);
                else
                {
                    b[text + 2 * i] = 0;
                    b[text + 2 * i + 1] = static_cast<juce::uint8>(family[i]);
                }
            }
            const size_t size = bytes ? length : 2 * length;
            b[record + 8] = static_cast<juce::uint8>(size >> 8);
            b[record + 9] = static_cast<juce::uint8>(size);
        }
    }
    return data;
}

// A font folder of the test's own, which the framework and the look read
// in place of the installed fonts (JUCE_FONT_PATH) as long as neither has
// read any font before: each test runs in a process of its own.
class FontFolder : public ::testing::Test
{
protected:
    void SetUp() override
    {
        for (const char* name : { "LiberationSans-Regular.ttf", "LiberationSans-Bold.ttf" })
            if (!installed.getChildFile(name).existsAsFile())
                GTEST_SKIP() << "needs Liberation Sans in " << installed.getFullPathName();
        folder.deleteRecursively();
        ASSERT_TRUE(folder.createDirectory());
        setenv("JUCE_FONT_PATH", folder.getFullPathName().toRawUTF8(), 1);
    }
    void TearDown() override { folder.deleteRecursively(); }

    void copy(const char* installedName, const char* name, const char* family = nullptr)
    {
        const juce::File from = installed.getChildFile(installedName);
        const juce::File to = folder.getChildFile(name);
        if (family == nullptr)
        {
            ASSERT_TRUE(from.copyFileTo(to));
            return;
        }
        const juce::MemoryBlock renamed = renamedFamily(from, family);
        ASSERT_TRUE(to.replaceWithData(renamed.getData(), renamed.getSize()));
    }

    // The look's fonts get the faces the framework chooses from every font
    // file, where the fonts' files are named anyhow.
    void expectTheFrameworksFaces(const juce::StringArray& families)
    {
        ASSERT_EQ(Font::findAllTypefaceNames(), families) << "the framework reads the test's folder";
        EXPECT_EQ(look::isInstalled("Arial"), families.contains("Arial"));
        for (const FontCase& c : programFonts())
            expectMeasuredAndOutlinedAsTheFrameworksTypeface(c);
        EXPECT_EQ(look::installedFamilies(), families);
    }

    const juce::File installed{ "/usr/share/fonts/truetype/liberation" };
    const juce::File folder = juce::File::getSpecialLocation(juce::File::tempDirectory)
                                  .getChildFile("r60-font-folder-" + juce::String(getpid()));
};

TEST_F(FontFolder, ArialInAFileOfAnotherNameIsTheLooksFace)
{
    copy("LiberationSans-Bold.ttf", "zz.ttf", "Arial");
    copy("LiberationSans-Regular.ttf", "a.ttf");
    copy("LiberationSans-Bold.ttf", "sub-LiberationSans-Bold.ttf", "Other Sans");
    expectTheFrameworksFaces({ "Arial", "Liberation Sans", "Other Sans" });
}

TEST_F(FontFolder, APreferredSansSerifFamilyBeforeLiberationSansIsTheDefault)
{
    copy("LiberationSans-Bold.ttf", "LiberationSans-Bold.ttf", "Verdana");
    copy("LiberationSans-Regular.ttf", "LiberationSans-Regular.ttf");
    expectTheFrameworksFaces({ "Liberation Sans", "Verdana" });
}

TEST(InstalledFaces, AFamilyNotInstalledHasNoFace)
{
    EXPECT_EQ(look::installedFace(Font("No Such Family R60", 14.0f, Font::plain)), nullptr);
    EXPECT_EQ(look::defaultFace(Font("No Such Family R60", 14.0f, Font::plain)), nullptr);
}
} // namespace
