// The scribble field in text mode: what a press selects, when the name
// and colour editor opens (held, right-click, command-click) and what
// cancels it, the DCA spill jump, and how colours and default names paint.
#include "popup_env.h"
#include "slider_mouse.h"

#include "widgets/namefield.h"
#include "widgets/striptext.h"

namespace
{
// Strip numbers count from 0, and the DCAs start at 72: 75 is dcas[3], shown to the user as DCA 4.
constexpr int channel7 = 6;
constexpr int dca4 = 75;

class NameFieldTest : public PopupTest
{
protected:
    void SetUp() override
    {
        PopupTest::SetUp();
        // Stands in for the real editor and notes which config each opening was for.
        namefield_hooks.openNameEditor = [this](Cchconfig& config, juce::Component&) {
            opened.push_back(&config);
        };
    }
    void TearDown() override
    {
        // The hook holds this fixture's pointer, so it must be gone before the fixture is.
        namefield_hooks.openNameEditor = nullptr;
        PopupTest::TearDown();
    }

    // Tests set names and colours before calling this, so that the field takes them up when it is
    // bound.
    std::unique_ptr<NameField> field(int strip)
    {
        auto f = std::make_unique<NameField>(strip, false, false, false);
        f->setParams(strip);
        f->setBounds(0, 0, 45, 30);
        return f;
    }

    static void press(NameField& f, juce::ModifierKeys mods = juce::ModifierKeys::leftButtonModifier)
    {
        f.mouseDown(mouseEventOn(f, at, mods, at, false));
    }
    // The distance counts from the press point, so dx is the whole drag and not a further step.
    static void dragBy(NameField& f, float dx)
    {
        f.mouseDrag(mouseEventOn(f, at.translated(dx, 0.0f), juce::ModifierKeys::leftButtonModifier, at, true));
    }
    static void release(NameField& f) { f.mouseUp(mouseEventOn(f, at, {}, at, false)); }

    static constexpr juce::Point<float> at{ 20.0f, 15.0f };
    std::vector<Cchconfig*> opened;
};

TEST_F(NameFieldTest, APressSelectsAndAHeldPressOpensTheEditor)
{
    auto f = field(channel7);
    preset(root->stat->selidx, 0);

    press(*f);
    EXPECT_EQ(root->stat->selidx->value, channel7) << "the press selects at once";
    pumpMessages(500);
    release(*f);
    // Brings the time since the press to 900 ms, so a timer that outlived the release would have
    // fired by now.
    pumpMessages(400);
    EXPECT_TRUE(opened.empty()) << "released after 500 ms: selection only";

    press(*f);
    pumpMessages(350);
    EXPECT_TRUE(opened.empty()) << "not before 750 ms";
    // The generous limit allows for a slow machine; the wait ends as soon as the editor opens.
    ASSERT_TRUE(pumpUntil([this] { return !opened.empty(); }, 2000)) << "held 750 ms";
    EXPECT_EQ(opened, std::vector<Cchconfig*>{ root->strips[channel7]->config });
    release(*f);
    pumpMessages(900);
    EXPECT_EQ(opened.size(), 1u) << "the timer fires once";
}

TEST_F(NameFieldTest, ADragOfMoreThanFivePixelsCancelsTheEditor)
{
    struct Case
    {
        float dx;
        size_t opens;
    };
    // The two sides of the limit: 5 pixels still count as a held press, 6 do not.
    for (const Case c : { Case{ 6.0f, 0u }, Case{ 5.0f, 1u } })
    {
        SCOPED_TRACE(c.dx);
        opened.clear();
        preset(root->stat->selidx, 0);
        auto f = field(channel7);
        press(*f);
        dragBy(*f, c.dx);
        pumpMessages(1000);
        EXPECT_EQ(opened.size(), c.opens);
        EXPECT_EQ(root->stat->selidx->value, channel7) << "the strip is selected either way";
        release(*f);
    }
}

TEST_F(NameFieldTest, RightClickAndCommandClickOpenAtOnceWithoutSelecting)
{
    // JUCE's commandModifier is the Ctrl key on platforms other than macOS.
    const juce::ModifierKeys gestures[] = {
        juce::ModifierKeys::rightButtonModifier,
        juce::ModifierKeys(juce::ModifierKeys::leftButtonModifier | juce::ModifierKeys::commandModifier),
    };
    for (const juce::ModifierKeys mods : gestures)
    {
        opened.clear();
        // Neither 0 nor the field's own strip, so a selection made by mistake would show.
        preset(root->stat->selidx, 2);
        auto f = field(channel7);
        press(*f, mods);
        // Checked before any messages are pumped: the editor has to open within mouseDown itself.
        EXPECT_EQ(opened.size(), 1u);
        EXPECT_EQ(root->stat->selidx->value, 2);
        release(*f);
        pumpMessages(900);
        EXPECT_EQ(opened.size(), 1u) << "no timer was started";
    }
}

TEST_F(NameFieldTest, ADcaFieldChoosesTheSpillBankDca)
{
    struct Case
    {
        const char* what;
        int jump;
        int bankBefore;
        int lastBank;
        int bankAfter;
    };
    // Jumping to spill bank 8 first stores the bank being left in lastbank. From bank 8 itself
    // nothing is stored, or lastbank would name the spill bank and the bank used before, 5, would
    // be lost.
    const Case cases[] = {
        { "jump on from bank 2", 1, 2, 2, 8 },
        { "jump off: only the DCA", 0, 2, 5, 2 },
        { "already on the spill bank: lastbank stays", 1, 8, 5, 8 },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        preset(prefs()->dcaspilljump, c.jump);
        preset(prefs()->activebank, c.bankBefore);
        preset(prefs()->lastbank, 5);
        preset(prefs()->activedca, 0);
        preset(root->stat->selidx, 1);
        auto f = field(dca4);
        press(*f);
        release(*f);
        EXPECT_EQ(prefs()->activedca->value, 3);
        EXPECT_EQ(prefs()->lastbank->value, c.lastBank);
        EXPECT_EQ(prefs()->activebank->value, c.bankAfter);
        EXPECT_EQ(root->stat->selidx->value, 1) << "a DCA is never selected";
    }
    // The DCA's own config is what its editor edits.
    auto f = field(dca4);
    press(*f, juce::ModifierKeys::rightButtonModifier);
    // Exactly one entry also shows that the short presses in the loop opened nothing.
    EXPECT_EQ(opened, std::vector<Cchconfig*>{ root->dcas[3]->config });
}

TEST_F(NameFieldTest, WithoutAnEditorInstalledNothingOpens)
{
    namefield_hooks.openNameEditor = nullptr;
    preset(root->stat->selidx, 2);
    auto f = field(channel7);
    // Tries both ways to the editor without a hook: at once by the right button, then by the timer
    // of a held press.
    press(*f, juce::ModifierKeys::rightButtonModifier);
    press(*f);
    pumpMessages(900);
    release(*f);
    EXPECT_EQ(root->stat->selidx->value, channel7);
}

TEST_F(NameFieldTest, ColoursAndDefaultNamesPaint)
{
    struct Case
    {
        int strip;
        int colour;
        const char* name;
        juce::uint32 fill;
        juce::uint32 text;
        const char* shown;
    };
    // Adding 8 to a colour inverts it: 12 is 4 + 8, with fill and text swapped. An empty name
    // gives the default one, numbered from 1, so strip 74 shows 74 - 72 + 1 = 3.
    const Case cases[] = {
        { channel7, 12, "", 0xff0060ff, 0xff000000, "Ch 07" }, // inverted blue: black on blue
        { channel7, 4, "Kick", 0xff000000, 0xff0060ff, "Kick" }, // blue on black, blue outline
        { channel7, 0, "", 0xff606060, 0xff000000, "Ch 07" },  // black on grey
        { 74, 8, "", 0xff000000, 0xff808080, "DCA 3" },       // inverted "off": grey text
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.shown);
        Cchconfig* config = c.strip < Croot::stripCount ? root->strips[c.strip]->config : root->dcas[c.strip - 72]->config;
        config->nameText->setString(c.name, static_cast<int>(std::strlen(c.name)));
        preset(config->color, c.colour);
        auto f = field(c.strip);
        EXPECT_EQ(f->name, juce::String(c.shown));
        const juce::Image image = snapshot(*f);
        EXPECT_EQ(image.getPixelAt(2, 2).getARGB(), c.fill);
        // Smoothed edges blend text and fill, so one pixel of the pure text colour is enough. The
        // scan keeps 3 pixels off the border, since colour 4 has an outline in the same blue as
        // its text.
        bool textDrawn = false;
        for (int y = 3; y < 27 && !textDrawn; ++y)
            for (int x = 3; x < 42 && !textDrawn; ++x)
                textDrawn = image.getPixelAt(x, y).getARGB() == c.text;
        EXPECT_TRUE(textDrawn) << "text colour " << std::hex << c.text;
        // Colours below 8 are the ones that are not inverted, and their outline is read at the
        // left edge.
        if (c.colour < 8)
        {
            EXPECT_EQ(image.getPixelAt(0, 10).getARGB(), namecolour(c.colour).getARGB()) << "outline";
        }
        // The colour is different in each case, so no picture overwrites another.
        writePng(image, juce::String("namefield-") + juce::String(c.colour) + ".png");
    }
}
} // namespace
