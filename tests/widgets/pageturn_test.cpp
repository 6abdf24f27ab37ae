// A tabbed window's turns to the pages the console asks for while the user
// types into a name box of the page shown: on a window of the display, its
// focus lost and regained through the framework's own window calls.
#include "widget_env.h"

#include "widgets/listpage.h"
#include "widgets/pageturn.h"
#include "widgets/textbox.h"

#include <optional>
#include <vector>

namespace
{
class PageTurnTest : public BoundControlTest
{
protected:
    void SetUp() override
    {
        if (!haveDisplay())
            GTEST_SKIP() << "needs a display (run under xvfb-run)";
        BoundControlTest::SetUp();
        name = add(Cparam::makeString("name", 0, 12));
        name->setString("Old", 3);
        records();
        for (int t = 0; t < pageCount; ++t)
            tabs.addTab("Page " + juce::String(t), juce::Colours::black, &pages[t], false);
        listpage::setupNameBox(box);
        pages[0].addChildComponent(box);
        box.setBounds(10, 10, 150, 24);
        other.setBounds(10, 50, 150, 24);
        pages[0].addAndMakeVisible(other);
        tabs.setBounds(0, 0, 400, 300);
        tabs.setCurrentTabIndex(0);
        window.addAndMakeVisible(tabs);
        window.setBounds(100, 100, 400, 300);
        window.addToDesktop(0);
        window.setVisible(true);
        window.toFront(true);
        ASSERT_TRUE(pumpUntil([&] { return window.getPeer() != nullptr && window.getPeer()->isFocused(); }));
    }

    void TearDown() override
    {
        tabs.clearTabs();
        BoundControlTest::TearDown();
    }

    // The user opens the box over its cell and types text.
    void openAndType(const juce::String& text)
    {
        box.setParam(name);
        box.setVisible(true);
        box.grabKeyboardFocus();
        ASSERT_TRUE(pumpUntil([&] { return box.hasKeyboardFocus(false); }));
        type(text);
    }

    void type(const juce::String& text)
    {
        for (const juce::juce_wchar c : text)
            box.keyPressed(juce::KeyPress(static_cast<int>(c), {}, c));
        pumpMessages();
    }

    void press(int key)
    {
        box.keyPressed(juce::KeyPress(key));
        pumpMessages();
    }

    // The window loses the display's focus for a moment, and the framework
    // hears of it before and after the console's ask.
    void focusGoesAndComesBack(int askedTab)
    {
        window.getPeer()->handleFocusLoss();
        turns.ask(askedTab);
        window.getPeer()->handleFocusGain();
        pumpMessages(100);
    }

    bool shows(int tab) { return pumpUntil([&] { return tabs.getCurrentTabIndex() == tab; }, 2000); }

    static constexpr int pageCount = 3;
    juce::Component window;
    juce::TabbedComponent tabs{ juce::TabbedButtonBar::TabsAtTop };
    juce::Component pages[pageCount];
    kTextbox box;
    juce::TextButton other{ "Other" };
    PageTurn turns{ tabs, [this](int tab) { tabs.setCurrentTabIndex(tab); } };
    Cparam* name = nullptr;
};

TEST_F(PageTurnTest, ATurnWithNoEntryOpenIsShownAtOnce)
{
    turns.ask(2);
    EXPECT_EQ(tabs.getCurrentTabIndex(), 2);
    EXPECT_FALSE(turns.waiting());
}

// However the entry ends, the page asked while it was open is shown after
// it, and what the entry stored is the same as with no page asked.
TEST_F(PageTurnTest, APageAskedWhileTheUserTypesIsShownOnceTheEntryEnds)
{
    struct Ending
    {
        const char* name;
        // The key that ends the entry, or 0 for a click on another control.
        int key;
        const char* stored;
    };
    const Ending endings[] = {
        { "Return", juce::KeyPress::returnKey, "Abc" },
        { "Escape", juce::KeyPress::escapeKey, "Old" },
        { "a click elsewhere", 0, "Abc" },
    };
    for (const Ending& ending : endings)
    {
        SCOPED_TRACE(ending.name);
        name->setString("Old", 3);
        tabs.setCurrentTabIndex(0);
        openAndType("Ab");
        turns.ask(2);
        type("c");
        EXPECT_EQ(tabs.getCurrentTabIndex(), 0) << "the box is still open";
        EXPECT_TRUE(box.isShowing());
        EXPECT_EQ(turns.waiting(), std::optional<int>(2));
        if (ending.key != 0)
            press(ending.key);
        else
            other.grabKeyboardFocus();
        EXPECT_TRUE(shows(2));
        EXPECT_STREQ(name->getStringRef(), ending.stored);
        EXPECT_FALSE(turns.waiting());
    }
}

// The window's focus gone for a moment as the console asks: the box stays
// open with the caret where the user typed, and the next key adds to the
// keys typed before.
TEST_F(PageTurnTest, AMomentWithoutTheWindowsFocusNeitherTurnsThePageNorEndsTheEntry)
{
    openAndType("Ab");
    focusGoesAndComesBack(2);
    EXPECT_EQ(tabs.getCurrentTabIndex(), 0);
    EXPECT_TRUE(box.isShowing());
    EXPECT_TRUE(box.hasKeyboardFocus(false));
    EXPECT_EQ(kTextbox::openEntry(), &box);
    type("c");
    EXPECT_EQ(box.getText(), "Abc");
    press(juce::KeyPress::returnKey);
    EXPECT_STREQ(name->getStringRef(), "Abc");
    EXPECT_TRUE(shows(2));
}

// The page stores an entry only while it is shown: where Return asks a
// question first, the page waits for its answer.
TEST_F(PageTurnTest, ThePageWaitsForTheQuestionTheEntryAsks)
{
    juce::Component question;
    box.onReturnKey = [&] { question.enterModalState(false); };
    openAndType("Ab");
    turns.ask(2);
    press(juce::KeyPress::returnKey);
    pumpMessages(300);
    EXPECT_TRUE(question.isCurrentlyModal(false));
    EXPECT_EQ(tabs.getCurrentTabIndex(), 0) << "the question is still open";
    question.exitModalState(0);
    EXPECT_TRUE(shows(2));
}

// The last page asked wins; asked for the page shown, nothing waits.
TEST_F(PageTurnTest, TheLastPageAskedIsTheOneShown)
{
    struct Asks
    {
        std::vector<int> tabs;
        int shown;
    };
    const Asks cases[] = { { { 1, 2 }, 2 }, { { 2, 1 }, 1 }, { { 2, 0 }, 0 } };
    for (const Asks& c : cases)
    {
        tabs.setCurrentTabIndex(0);
        openAndType("Ab");
        for (const int tab : c.tabs)
            turns.ask(tab);
        press(juce::KeyPress::returnKey);
        EXPECT_TRUE(shows(c.shown)) << c.tabs.back();
        pumpMessages(200);
        EXPECT_EQ(tabs.getCurrentTabIndex(), c.shown) << c.tabs.back();
    }
}

// The user picks a tab while the console's page waits: the user's pick
// stands.
TEST_F(PageTurnTest, ATabTheUserPicksMeanwhileStands)
{
    openAndType("Ab");
    turns.ask(2);
    tabs.setCurrentTabIndex(1);
    pumpMessages(300);
    EXPECT_EQ(tabs.getCurrentTabIndex(), 1);
    EXPECT_FALSE(turns.waiting());
    EXPECT_STREQ(name->getStringRef(), "Ab") << "the box hidden with its page stored the entry";
}
} // namespace
