// The name and colour selector of a scribble strip: what may be typed, when
// a name or colour reaches the tree, when the call-out closes, the colour
// rows, and opening it from the channel section for the selection.
#include "channel_env.h"

#include "channel/ChannelSection.h"
#include "channel/NameColourSelector.h"
#include "model/chblocks.h"
#include "widgets/namefield.h"

#include <algorithm>
#include <cstring>

namespace
{
constexpr int strip = 6; // "Ch 07"

// Every test starts with strip 6 named "Kick" in colour 3 and with the box open. Whether the
// selector has closed is read from the box's modal state alone.
class NameColourSelectorTest : public ChannelTest
{
protected:
    void SetUp() override
    {
        ChannelTest::SetUp();
        config()->nameText->setString("Kick", 4);
        // Name and colour are stored before the selector is built, because it fills its editor and
        // its chosen colour from the block at that moment.
        quietly(config()->color, 3);
        selector = std::make_unique<NameColourSelector>(config());
        // The call-out box stands in as a modal parent: the selector closes
        // it by ending its modal state.
        box.setSize(NameColourSelector::width, NameColourSelector::height);
        box.addAndMakeVisible(*selector);
        box.enterModalState(false);
    }

    void TearDown() override
    {
        // Many tests have closed the box already, and only one still open has to leave its modal
        // state. That happens before the selector inside it is deleted.
        if (box.isCurrentlyModal(false))
            box.exitModalState(0);
        selector.reset();
        ChannelTest::TearDown();
    }

    static Cchconfig* config() { return root->strips[strip]->config; }
    static juce::String storedName() { return config()->nameText->getStringRef(); }
    bool open() const { return box.isCurrentlyModal(false); }

    // The user replaces the editor's text by typing.
    void type(const juce::String& text)
    {
        // With everything highlighted the insertion replaces the old text. insertTextAtCaret()
        // passes through the editor's input filter as typing does, which setText() would skip.
        selector->nameEditor.setHighlightedRegion({ 0, selector->nameEditor.getTotalNumChars() });
        selector->nameEditor.insertTextAtCaret(text);
    }

    void press(int key)
    {
        // The key goes straight to the editor, so no keyboard focus is needed. The editor reports
        // Return and Escape by a posted message, hence the pumping.
        selector->nameEditor.keyPressed(juce::KeyPress(key));
        pumpMessages();
    }

    static int snippetIndex(const char* text)
    {
        const auto* end = setnaming_snippets_txt + setnaming_snippetCount;
        const auto* found =
            std::find_if(setnaming_snippets_txt, end, [text](const char* s) { return std::strcmp(s, text) == 0; });
        // -1 for an unknown text and 0 for the placeholder, so a caller that asks for more than 0
        // rules out both.
        return found == end ? -1 : static_cast<int>(found - setnaming_snippets_txt);
    }

    juce::Component box;
    std::unique_ptr<NameColourSelector> selector;
};

TEST_F(NameColourSelectorTest, StartsFromTheStoredNameAndColourWithThePlaceholderChosen)
{
    EXPECT_EQ(selector->getWidth(), 120);
    EXPECT_EQ(selector->getHeight(), 328);
    EXPECT_TRUE(selector->isAlwaysOnTop());
    EXPECT_EQ(selector->nameEditor.getText(), "Kick");
    EXPECT_EQ(selector->nameEditor.getName(), "kBox");
    EXPECT_EQ(selector->colourIndex, 3);
    EXPECT_EQ(selector->snippetBox.getNumItems(), 148);
    // Ids are positions plus one, so the placeholder at position 0 has id 1 and the last of the
    // 148 items is at position 147.
    EXPECT_EQ(selector->snippetBox.getSelectedId(), 1);
    EXPECT_EQ(selector->snippetBox.getText(), "- select -");
    EXPECT_EQ(selector->snippetBox.getItemText(147), juce::String(setnaming_snippets_txt[147]));
    EXPECT_TRUE(notified().empty());
}

TEST_F(NameColourSelectorTest, TypingKeepsTwelveAllowedCharactersOnOneLineAndStoresNothing)
{
    // The limit cuts 15 characters to 12 and leaves a text of exactly 12 alone. Line breaks, tabs,
    // quotes, semicolons, slashes and letters outside ASCII vanish without leaving a space. The
    // literal with the escapes is split before its last "e", which would otherwise be read as
    // another hex digit.
    const struct
    {
        const char* typed;
        const char* shown;
    } cases[] = {
        { "Kick Drum 12345", "Kick Drum 12" },
        { "Tom 1 (L) #2", "Tom 1 (L) #2" },
        { "Vox\nLead\r\n", "VoxLead" },
        { "A\"B;C/D\tE", "ABCDE" },
        { "Gr\xc3\xb6\xc3\x9f" "e", "Gre" },
        { ".:_-,!#$%&'()*+[]?", ".:_-,!#$%&'(" },
    };
    for (const auto& c : cases)
    {
        type(juce::String::fromUTF8(c.typed));
        EXPECT_EQ(selector->nameEditor.getText(), c.shown) << c.typed;
    }
    // Typing changes only the editor. The tree keeps the old name until a key or the loss of focus
    // stores it.
    EXPECT_EQ(storedName(), "Kick");
    EXPECT_TRUE(notified().empty());
    EXPECT_TRUE(open());
}

// Escape doesn't cancel here: it stores the text just as Return does.
TEST_F(NameColourSelectorTest, ReturnAndEscapeBothStoreTheTypedNameAndClose)
{
    for (int key : { juce::KeyPress::returnKey, juce::KeyPress::escapeKey })
    {
        SCOPED_TRACE(key);
        // The first pass closed the box, so the second has to open it again.
        if (!open())
            box.enterModalState(false);
        // The names differ so that the second key also makes a real change and leaves its one
        // record.
        const juce::String name = key == juce::KeyPress::returnKey ? "Snare Top" : "Snare Bottom";
        type(name);
        press(key);
        EXPECT_EQ(storedName(), name);
        EXPECT_EQ(notified(), (std::vector<Cparam*>{ config()->nameText }));
        EXPECT_FALSE(open());
    }
}

TEST_F(NameColourSelectorTest, LosingTheFocusStoresWithoutClosing)
{
    type("Overhead");
    // Called directly, since the editor never holds the real focus in this test.
    selector->nameEditor.focusLost(juce::Component::focusChangedByMouseClick);
    pumpMessages();
    EXPECT_EQ(storedName(), "Overhead");
    EXPECT_TRUE(open());
}

TEST_F(NameColourSelectorTest, ALineBreakSetFromOutsideTheKeyboardNeverReachesTheName)
{
    // setText() goes round the input filter, so the break does get into the editor. Storing turns
    // it into a space, while a typed break is dropped at once.
    selector->nameEditor.setText("Lead\nVox", false);
    press(juce::KeyPress::returnKey);
    EXPECT_EQ(storedName(), "Lead Vox");
}

// The list keeps the full wording, and only storing cuts it: the 13 characters of "Electric Bass"
// become "Electric Bas".
TEST_F(NameColourSelectorTest, SnippetsStoreTheirFirstTwelveCharactersAndClose)
{
    const struct
    {
        const char* snippet;
        const char* stored;
    } cases[] = {
        { "Electric Bass", "Electric Bas" },
        { "Upright Piano", "Upright Pian" },
        { "Electric Piano", "Electric Pia" },
        { "Record Matrix", "Record Matri" },
        { "HiHat", "HiHat" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.snippet);
        if (!open())
            box.enterModalState(false);
        const int n = snippetIndex(c.snippet);
        ASSERT_GT(n, 0);
        selector->snippetBox.setSelectedItemIndex(n, juce::sendNotificationSync);
        EXPECT_EQ(storedName(), c.stored);
        EXPECT_FALSE(open());
    }
}

TEST_F(NameColourSelectorTest, ThePlaceholderChangesNothingAndKeepsTheBoxOpen)
{
    // Moved away silently first, because choosing the item that is already selected would send no
    // notification and the test would prove nothing.
    selector->snippetBox.setSelectedItemIndex(5, juce::dontSendNotification);
    selector->snippetBox.setSelectedItemIndex(0, juce::sendNotificationSync);
    EXPECT_EQ(storedName(), "Kick");
    EXPECT_TRUE(notified().empty());
    EXPECT_TRUE(open());
}

// The order of the rows matters. Colour 3 changes to 11 and is recorded, 11 on 11 leaves no record
// but still closes the box, and 0 is a change again.
TEST_F(NameColourSelectorTest, AColourClickStoresAndClosesAlsoWhenUnchanged)
{
    const struct
    {
        int row;
        bool recorded;
    } cases[] = { { 11, true }, { 11, false }, { 0, true } };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.row);
        if (!open())
            box.enterModalState(false);
        selector->colourButtons[static_cast<size_t>(c.row)]->triggerClick();
        pumpMessages();
        EXPECT_EQ(config()->color->value, c.row);
        EXPECT_EQ(selector->colourIndex, c.row);
        EXPECT_EQ(notified().size(), c.recorded ? 1u : 0u);
        EXPECT_FALSE(open());
    }
}

TEST_F(NameColourSelectorTest, ColourRowsShowTheirLookAndTheChosenOneIsFramed)
{
    const juce::Image picture = snapshot(*selector);
    writePng(picture, "namecolourselector.png");
    const auto textPixels = [&picture](int row, auto&& test) {
        int hits = 0;
        // Each row is 16 pixels high. The band covers 14 of them, so row 8 is searched from y 189
        // to 202, in the middle columns where the text is.
        for (int y = 61 + 16 * row; y < 75 + 16 * row; ++y)
            for (int x = 40; x < 80; ++x)
                hits += test(picture.getPixelAt(x, y)) ? 1 : 0;
        return hits;
    };
    // Row 0: black text on a grey inner field.
    EXPECT_EQ(picture.getPixelAt(12, 62).getARGB(), 0xff606060u);
    // One matching pixel is enough, because the exact shapes of the letters depend on the font.
    EXPECT_GT(textPixels(0, [](juce::Colour p) { return p.getBrightness() < 0.1f; }), 0);
    // Row 8: grey text on a black bar.
    EXPECT_EQ(picture.getPixelAt(12, 60 + 16 * 8 + 2).getARGB(), 0xff000000u);
    EXPECT_GT(textPixels(8, [](juce::Colour p) { return p.getBrightness() > 0.4f && p.getSaturation() < 0.1f; }), 0);
    // The frame around the stored colour 3.
    EXPECT_EQ(picture.getPixelAt(8, 58 + 16 * 3).getARGB(), 0xff63a9ffu);
}

TEST(NameSnippets, PlaceholderFirstAndNamesOfOurOwnAtTheEnd)
{
    EXPECT_STREQ(setnaming_snippets_txt[0], "- select -");
    EXPECT_STREQ(setnaming_snippets_txt[138], "Delay Tower");
    // From 139 on the wording is free, and an entry only has to be non-empty.
    for (int n = 139; n < setnaming_snippetCount; ++n)
        EXPECT_GT(std::strlen(setnaming_snippets_txt[n]), 0u) << n;
}

// The channel section opens the selector for a strip at its name field, in
// a call-out box of its own that deletes it when it closes.
TEST_F(ChannelTest, TheSectionOpensTheSelectorForAStripAndItsBoxOwnsIt)
{
    FakeMainView view;
    ChannelSection section(&view);
    juce::Component window;
    window.setSize(400, 400);
    window.addAndMakeVisible(section);
    window.addToDesktop(0);
    // The section reaches the selector through this global hook, so the test installs the real
    // launcher and takes it out again at the end.
    namefield_hooks.openNameEditor = NameColourSelector::launch;
    const auto openSelector = [] {
        // Modal component 0 is the frontmost one. The selector is looked up afresh for each use,
        // because it is deleted together with its box and a kept pointer would dangle.
        auto* box = dynamic_cast<juce::CallOutBox*>(juce::ModalComponentManager::getInstance()->getModalComponent(0));
        return box == nullptr ? nullptr : dynamic_cast<NameColourSelector*>(box->getChildComponent(0));
    };
    // Number 75 leads to the block of DCA 3, so the section's strip numbers go on past the array
    // of strips.
    const struct
    {
        int strip;
        Cchconfig* config;
    } cases[] = { { 12, root->strips[12]->config }, { 75, root->dcas[3]->config } };
    for (const auto& c : cases)
    {
        section.openNameEditor(c.strip);
        ASSERT_TRUE(pumpUntil([&] { return openSelector() != nullptr; }));
        EXPECT_EQ(openSelector()->config, c.config);
        openSelector()->colourButtons[2]->triggerClick();
        // Waits until the box is gone, so the next pass can't find the old selector.
        EXPECT_TRUE(pumpUntil([&] { return juce::ModalComponentManager::getInstance()->getNumModalComponents() == 0; }));
        EXPECT_EQ(c.config->color->value, 2);
    }
    namefield_hooks.openNameEditor = nullptr;
    window.removeFromDesktop();
}

TEST_F(ChannelTest, WithoutAHeaderOnTheShownPageTheSelectorPointsAtTheMixerNameField)
{
    FakeMainView view;
    ChannelSection section(&view);
    std::vector<juce::Component*> fields;
    // Only records which field the call-out would point at and opens nothing.
    namefield_hooks.openNameEditor = [&fields](Cchconfig&, juce::Component& field) { fields.push_back(&field); };
    for (int tab : { TAB_MIXER, TAB_FXA, TAB_CHANNEL })
    {
        section.selectTab(tab);
        section.tabs.getTabbedButtonBar().dispatchPendingMessages();
        section.openNameEditor(4);
    }
    // Number 80 must not reach the hook: four calls are made and three fields are expected.
    section.openNameEditor(80);
    // The hook refers to the local list, so it has to be removed before the test returns.
    namefield_hooks.openNameEditor = nullptr;
    // The Channel tab has a header column of its own.
    EXPECT_EQ(fields, (std::vector<juce::Component*>{ &section.mixer->nameField, &section.mixer->nameField,
                                                      section.page(TAB_CHANNEL)->headerNameField() }));
}
} // namespace
