#include "widget_env.h"

#include "widgets/combobox.h"
#include "widgets/latin1.h"
#include "widgets/lookandfeel.h"
#include "widgets/textbox.h"
#include "common/same_picture.h"

#include <cmath>

namespace
{
using juce::String;

class TextboxTest : public BoundControlTest
{
protected:
    void SetUp() override
    {
        BoundControlTest::SetUp();
        box.setSize(120, 20);
    }

    // The user replaces the text and presses a key the editor reacts to.
    void type(const String& text, int key = juce::KeyPress::returnKey)
    {
        box.setHighlightedRegion({ 0, box.getTotalNumChars() });
        box.insertTextAtCaret(text);
        box.keyPressed(juce::KeyPress(key));
        pumpMessages();
    }

    kTextbox box;
};

TEST_F(TextboxTest, ShowsTheUnitSuffixOnlyWhenAskedAndWhenThereIsOne)
{
    struct Case
    {
        int unitCode;
        bool unitShown;
        const char* shown;
    };
    const Case cases[] = {
        { UNIT_MS, true, "12 ms" }, { UNIT_MS, false, "12" }, { UNIT_NONE, true, "12" },
        { UNIT_HZ, true, "12 Hz" }, { UNIT_KHZ, true, "12 kHz" },
    };
    for (const auto& c : cases)
    {
        Cparam* p = add(Cparam::makeInt("t", 0, 0, 500, "%d", c.unitCode));
        preset(p, 12);
        box.unitShown = c.unitShown;
        box.setParam(p);
        EXPECT_EQ(box.getText(), c.shown) << "unit " << c.unitCode;
    }
    EXPECT_TRUE(records().empty()) << "showing never posts";
}

TEST_F(TextboxTest, ThousandsEntryGoesThroughTheParameterParser)
{
    // 20 Hz to 20 kHz in 200 logarithmic steps.
    Cparam* p = add(Cparam::makeLog("f", 0, 200, 20.0f, std::log(1000.0f) / 200.0f, "%k1f", UNIT_HZ));
    preset(p, 0);
    box.setParam(p);
    type("1k5");
    EXPECT_EQ(p->value, p->indexFromFloat(1500.0f));
    char text[64];
    p->getString(text);
    EXPECT_EQ(box.getText(), String(text) + " Hz");
    EXPECT_EQ(records().size(), 1u);
}

TEST_F(TextboxTest, RefusedEntrySpringsBackAndPostsNothing)
{
    Cparam* p = add(Cparam::makeInt("n", 0, 0, 99));
    preset(p, 42);
    box.setParam(p);
    type("abc");
    EXPECT_EQ(p->value, 42);
    EXPECT_EQ(box.getText(), "42");
    EXPECT_TRUE(records().empty());
}

TEST_F(TextboxTest, EscapeRestoresTheStoredTextAndStoresNothing)
{
    Cparam* p = add(Cparam::makeInt("n", 0, 0, 99));
    preset(p, 42);
    box.setParam(p);
    type("17", juce::KeyPress::escapeKey);
    EXPECT_EQ(p->value, 42);
    EXPECT_EQ(box.getText(), "42");
    EXPECT_TRUE(records().empty());
}

// The user types a value key by key; between two keys the console changes
// the stored value and the page refreshes the box, by reading the value
// again or by binding the box again to the parameter it edits, as most
// pages do. The keys typed so far stay and Return stores all of them;
// Escape shows the console's value; once the entry ends, a refresh shows
// the stored value again.
TEST_F(TextboxTest, ARefreshLeavesWhatTheUserIsTyping)
{
    struct Refresh
    {
        const char* name;
        void (*refresh)(kTextbox&);
    };
    const Refresh refreshes[] = {
        { "read again", [](kTextbox& b) { b.resetValue(); } },
        { "bound again", [](kTextbox& b) { b.setParam(b.param); } },
    };
    struct Case
    {
        int finishingKey;
        int stored;
        const char* shown;
    };
    const Case cases[] = { { juce::KeyPress::returnKey, 17, "17" }, { juce::KeyPress::escapeKey, 30, "30" } };
    for (const Refresh& r : refreshes)
        for (const auto& c : cases)
        {
            SCOPED_TRACE(String(r.name) + ", key " + String(c.finishingKey));
            Cparam* p = add(Cparam::makeInt("n", 0, 0, 99));
            preset(p, 42);
            box.setParam(p);
            box.selectAll();
            box.keyPressed(juce::KeyPress('1', 0, '1'));
            preset(p, 30);
            r.refresh(box);
            EXPECT_EQ(box.getText(), "1");
            box.keyPressed(juce::KeyPress('7', 0, '7'));
            box.keyPressed(juce::KeyPress(c.finishingKey));
            pumpMessages();
            EXPECT_EQ(p->value, c.stored);
            EXPECT_EQ(box.getText(), c.shown);
            preset(p, 55);
            r.refresh(box);
            EXPECT_EQ(box.getText(), "55") << "the entry ended";
        }
}

// A box bound to another parameter while the user types in it edits that
// one from then on: it shows its value, and Return stores nothing typed for
// the one before.
TEST_F(TextboxTest, BindingAnotherParameterEndsTheEntry)
{
    Cparam* first = add(Cparam::makeInt("a", 0, 0, 99));
    Cparam* second = add(Cparam::makeInt("b", 0, 0, 99));
    preset(first, 42);
    preset(second, 30);
    box.setParam(first);
    box.selectAll();
    box.keyPressed(juce::KeyPress('1', 0, '1'));
    box.setParam(second);
    EXPECT_EQ(box.getText(), "30");
    box.keyPressed(juce::KeyPress(juce::KeyPress::returnKey));
    pumpMessages();
    EXPECT_EQ(first->value, 42);
    EXPECT_EQ(second->value, 30);
    EXPECT_TRUE(records().empty());
}

TEST_F(TextboxTest, BoundToNullKeepsItsTextAndStoresNothing)
{
    Cparam* p = add(Cparam::makeInt("n", 0, 0, 99));
    preset(p, 42);
    box.setParam(p);
    box.setParam(nullptr);
    EXPECT_EQ(box.getText(), "42");
    type("17");
    EXPECT_EQ(p->value, 42);
    EXPECT_TRUE(records().empty());
}

TEST_F(TextboxTest, DisplayOnlyBoxNeverStores)
{
    Cparam* p = add(Cparam::makeInt("n", 0, 0, 99));
    preset(p, 42);
    EXPECT_TRUE(box.commitsDisabled);
    box.setParam(p);
    EXPECT_FALSE(box.commitsDisabled);
    box.commitsDisabled = true;
    type("17");
    EXPECT_EQ(p->value, 42);
    EXPECT_TRUE(records().empty());
}

TEST_F(TextboxTest, TypedTextIsStoredAsLatin1OnOneLineWithoutQuotes)
{
    struct Case
    {
        const char* typedUtf8;
        const char* storedLatin1;
    };
    const Case cases[] = {
        { "Caf\xC3\xA9", "Caf\xE9" },                 // e-acute: one byte, not two
        { "Kick \"A\"", "Kick A" },                   // quotes would end the text value
        { "Snare\nTop", "Snare Top" },                // a line break would split the line
        { "Tab\there", "Tab here" },
        { "Arrow \xE2\x86\x92", "Arrow ?" },          // beyond Latin-1
        { "Bell\x07", "Bell" },
    };
    Cparam* p = add(Cparam::makeString("name", 0, 12));
    box.setParam(p);
    for (const auto& c : cases)
    {
        box.setText(String::fromUTF8(c.typedUtf8), false);
        box.textChanged();
        EXPECT_STREQ(p->getStringRef(), c.storedLatin1) << c.typedUtf8;
        EXPECT_EQ(box.getText(), latin1_toString(c.storedLatin1));
    }
    box.setText(String::fromUTF8("Caf\xC3\xA9"), false);
    box.textChanged();
    EXPECT_EQ(box.getText(), String::fromUTF8("Caf\xC3\xA9")) << "stored bytes read back as Latin-1";
}

TEST_F(TextboxTest, HideAfterEditHidesOnReturnAndEscape)
{
    Cparam* p = add(Cparam::makeInt("n", 0, 0, 99));
    preset(p, 1);
    box.hideAfterEdit = true;
    for (const int key : { int(juce::KeyPress::returnKey), int(juce::KeyPress::escapeKey) })
    {
        box.setParam(p);
        EXPECT_TRUE(box.isVisible());
        type("5", key);
        EXPECT_FALSE(box.isVisible()) << "key " << key;
    }
}

// The box painted with the painted area starting at `top`, as the window
// paints an area that a closed window uncovered, cut to the box.
juce::Image paintedFrom(kTextbox& box, int top)
{
    juce::Image picture(juce::Image::RGB, box.getWidth(), box.getHeight() + 1, true);
    {
        juce::Graphics g(picture);
        g.setOrigin({ 0, top });
        box.paintEntireComponent(g, false);
    }
    return picture.getClippedImage(box.getLocalBounds() + juce::Point<int>(0, top)).createCopy();
}

// A line centred on a half pixel is put on one row or the next by where the
// painted area starts: a box repainted under a window that closed showed
// its text a row off from a whole repaint. Where the free height is odd,
// the box centres its line a pixel lower instead; an owner's own indent
// set before or after the bounds, and a new size, count from the owner's.
TEST_F(TextboxTest, ItsTextStandsOnTheSameRowsWhereverThePaintedAreaStarts)
{
    struct Case
    {
        const char* name;
        juce::Rectangle<int> bounds;
        float fontHeight;
        int topIndent; // set by the owner; -1 none
        bool indentAfterBounds;
    };
    const Case cases[] = {
        { "the strips' fader value box", { 0, 0, 43, 19 }, 14.0f, -1, false },
        { "the strips' gain box", { 0, 0, 43, 19 }, 12.0f, -1, false },
        { "an even free height", { 0, 0, 43, 20 }, 14.0f, -1, false },
        { "an owner's indent", { 0, 0, 120, 27 }, 16.0f, 4, false },
        { "an owner's indent after the bounds", { 0, 0, 120, 27 }, 16.0f, 4, true },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        kTextbox shown;
        shown.setJustification(juce::Justification::centred);
        shown.setFont(look::arial(c.fontHeight));
        shown.setText("-oo", false);
        if (c.topIndent >= 0 && !c.indentAfterBounds)
            shown.setIndents(4, c.topIndent);
        // Laid out at another height first, as a window's layout may.
        shown.setBounds(c.bounds.withHeight(c.bounds.getHeight() + 1));
        shown.setBounds(c.bounds);
        if (c.topIndent >= 0 && c.indentAfterBounds)
            shown.setIndents(4, c.topIndent);
        const juce::Image fromTop = paintedFrom(shown, 0);
        const juce::Image fromBelow = paintedFrom(shown, 1);
        EXPECT_TRUE(samePicture(fromTop, fromBelow));
        int lit = 0;
        for (int y = 0; y < fromTop.getHeight(); ++y)
            for (int x = 0; x < fromTop.getWidth(); ++x)
                lit += fromTop.getPixelAt(x, y).getBrightness() > 0.5f ? 1 : 0;
        EXPECT_GT(lit, 10) << "the text shows";
        EXPECT_LE(std::abs(shown.getTopIndent() - std::max(c.topIndent, 0)), 1) << "the owner's indent is kept";
    }
}

class ComboboxTest : public BoundControlTest
{
protected:
    void SetUp() override
    {
        BoundControlTest::SetUp();
        for (int i = 0; i < 4; ++i)
            combo.addItem(String("item ") + String(i), 10 + i);
    }

    kCombobox combo;
};

TEST_F(ComboboxTest, ShowsTheItemAtTheValuePositionWithoutPosting)
{
    Cparam* p = add(Cparam::makeInt("sel", 0, 0, 7));
    preset(p, 2);
    combo.setParam(p);
    EXPECT_EQ(combo.getSelectedId(), 12);
    preset(p, 3);
    combo.setValue();
    EXPECT_EQ(combo.getSelectedItemIndex(), 3);
    preset(p, 6);
    combo.setValue();
    EXPECT_EQ(combo.getSelectedId(), 0) << "no item at position 6";
    pumpMessages();
    EXPECT_TRUE(records().empty());
}

TEST_F(ComboboxTest, UserChoiceGoesThroughTheClampingSetter)
{
    Cparam* p = add(Cparam::makeInt("sel", 0, 0, 2));
    preset(p, 0);
    combo.setParam(p);
    combo.setSelectedItemIndex(1, juce::sendNotificationSync);
    EXPECT_EQ(p->value, 1);
    EXPECT_EQ(records().size(), 1u);
    combo.setSelectedItemIndex(3, juce::sendNotificationSync);
    EXPECT_EQ(p->value, 2) << "position 3 clamped to the maximum";
    EXPECT_EQ(records().size(), 1u);
}

TEST_F(ComboboxTest, UnboundBoxIgnoresChoices)
{
    Cparam* p = add(Cparam::makeInt("sel", 0, 0, 3));
    preset(p, 0);
    combo.setParam(p);
    combo.setParam(nullptr);
    combo.setSelectedItemIndex(2, juce::sendNotificationSync);
    EXPECT_EQ(p->value, 0);
    EXPECT_TRUE(records().empty());
}
} // namespace
