// The guard that keeps Return and space from a button holding the focus,
// and Return and the cursor keys from a combo box the user did not click or
// tab to: a window of three buttons and a combo box on the display, the
// focus handed to one of them without a click (as a page change or a window
// coming back does), keys and clicks delivered as the window's peer
// delivers them.
#include "app/StrayKeyGuard.h"
#include "common/gui_environment.h"
#include "display_fixture.h"
#include "common/peer_mouse.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace
{
constexpr juce::CommandID shiftReturnCommand = 1;
constexpr juce::CommandID downCommand = 2;

// One command on shift + Return, one on the cursor down key (as the next
// channel is).
class Commands : public juce::ApplicationCommandTarget
{
public:
    juce::ApplicationCommandTarget* getNextCommandTarget() override { return nullptr; }
    void getAllCommands(juce::Array<juce::CommandID>& ids) override { ids.addArray({ shiftReturnCommand, downCommand }); }
    void getCommandInfo(juce::CommandID id, juce::ApplicationCommandInfo& info) override
    {
        info.setInfo("command", "", "test", 0);
        if (id == shiftReturnCommand)
            info.addDefaultKeypress(juce::KeyPress::returnKey, juce::ModifierKeys::shiftModifier);
        if (id == downCommand)
            info.addDefaultKeypress(juce::KeyPress::downKey, juce::ModifierKeys::noModifiers);
    }
    bool perform(const InvocationInfo& info) override
    {
        ++(info.commandID == downCommand ? downs : performed);
        return true;
    }
    int performed = 0;
    int downs = 0;
};

struct Window : juce::Component
{
    Window()
    {
        for (juce::TextButton* b : { &first, &second, &third })
        {
            addAndMakeVisible(*b);
            b->onClick = [this] { ++clicks; };
        }
        first.setBounds(10, 10, 80, 24);
        second.setBounds(10, 40, 80, 24);
        third.setBounds(10, 70, 80, 24);
        choice.addItemList({ "one", "two", "three" }, 1);
        choice.setSelectedId(1);
        addAndMakeVisible(choice);
        choice.setBounds(10, 100, 80, 24);
        setSize(200, 130);
        addToDesktop(juce::ComponentPeer::windowHasTitleBar);
        setVisible(true);
    }
    ~Window() override { removeFromDesktop(); }
    bool press(const juce::KeyPress& key) { return getPeer()->handleKeyPress(key); }

    juce::TextButton first{ "first" };
    juce::TextButton second{ "second" };
    juce::TextButton third{ "third" };
    juce::ComboBox choice;
    int clicks = 0;
};

// The guard over the window, with the commands reachable from its keys.
class StrayKeyGuardTest : public DisplayFixture
{
protected:
    void SetUp() override
    {
        DisplayFixture::SetUp();
        if (IsSkipped())
            return;
        manager = std::make_unique<juce::ApplicationCommandManager>();
        manager->registerAllCommandsForTarget(&commands);
        manager->setFirstCommandTarget(&commands);
        keyGuard = std::make_unique<StrayKeyGuard>([this] { return manager->getKeyMappings(); });
        shown = std::make_unique<Window>();
        pumpMessages(100);
    }

    void TearDown() override
    {
        shown.reset();
        keyGuard.reset();
        if (manager != nullptr)
            manager->setFirstCommandTarget(nullptr);
        manager.reset();
    }

    Commands commands;
    std::unique_ptr<juce::ApplicationCommandManager> manager;
    std::unique_ptr<StrayKeyGuard> keyGuard;
    std::unique_ptr<Window> shown;
};

TEST_F(StrayKeyGuardTest, AButtonGivenTheFocusIgnoresReturnAndSpaceWhileKeyCommandsSeeThem)
{
    StrayKeyGuard& guard = *keyGuard;
    Window& window = *shown;
    // Before the focus callback has run, as the framework has it:
    // Return presses the button.
    window.first.grabKeyboardFocus();
    EXPECT_TRUE(window.press(juce::KeyPress(juce::KeyPress::returnKey)));
    pumpMessages(50);
    EXPECT_EQ(window.clicks, 1);

    window.clicks = 0;
    window.second.grabKeyboardFocus();
    ASSERT_TRUE(pumpUntil([&window] { return window.second.hasKeyboardFocus(false); }));
    pumpMessages(50);
    for (const juce::KeyPress& key : { juce::KeyPress(juce::KeyPress::returnKey),
                                       juce::KeyPress(juce::KeyPress::spaceKey),
                                       juce::KeyPress(juce::KeyPress::returnKey, juce::ModifierKeys::shiftModifier, 0) })
        EXPECT_TRUE(window.press(key)) << key.getTextDescription();
    pumpMessages(50);
    EXPECT_EQ(window.clicks, 0);
    EXPECT_EQ(commands.performed, 1) << "shift + Return still reaches its command";
    // Other keys pass on as before.
    EXPECT_FALSE(window.press(juce::KeyPress('x')));

    // A button guarded at once is guarded before the message loop runs.
    guard.guard(window.third);
    window.third.grabKeyboardFocus();
    EXPECT_TRUE(window.press(juce::KeyPress(juce::KeyPress::returnKey)));
    pumpMessages(50);
    EXPECT_EQ(window.clicks, 0);

    // In a modal box (a message box's buttons) Return answers as before.
    window.enterModalState(false);
    window.second.grabKeyboardFocus();
    pumpMessages(50);
    EXPECT_TRUE(window.press(juce::KeyPress(juce::KeyPress::returnKey)));
    pumpMessages(50);
    EXPECT_EQ(window.clicks, 1);
    window.exitModalState(0);
    pumpMessages(50);
}

// A combo box that got the focus without the user (a page came up) leaves
// Return and the cursor keys to the key commands; clicked or tabbed to, it
// opens and steps on them as before.
TEST_F(StrayKeyGuardTest, AComboBoxTakesItsKeysOnlyWhenTheUserGaveItTheFocus)
{
    Window& window = *shown;
    const auto press = [&window](int code) {
        const bool used = window.press(juce::KeyPress(code));
        pumpMessages(50);
        return used;
    };
    const auto focusOn = [](juce::Component& c) {
        c.grabKeyboardFocus();
        ASSERT_TRUE(pumpUntil([&c] { return c.hasKeyboardFocus(false); }));
        pumpMessages(50);
    };

    focusOn(window.choice);
    for (const int code : { juce::KeyPress::downKey, juce::KeyPress::rightKey, juce::KeyPress::upKey,
                            juce::KeyPress::returnKey })
        EXPECT_TRUE(press(code)) << code;
    EXPECT_EQ(window.choice.getSelectedId(), 1) << "the value stays";
    EXPECT_FALSE(window.choice.isPopupActive()) << "the list stays shut";
    EXPECT_EQ(commands.downs, 1) << "the down key reached its command";

    // Tabbed to from the third button.
    focusOn(window.third);
    EXPECT_TRUE(press(juce::KeyPress::tabKey));
    ASSERT_TRUE(pumpUntil([&window] { return window.choice.hasKeyboardFocus(false); }));
    pumpMessages(50);
    EXPECT_TRUE(press(juce::KeyPress::downKey));
    EXPECT_EQ(window.choice.getSelectedId(), 2);

    // A page change hands the focus elsewhere and back: stray again.
    focusOn(window.first);
    focusOn(window.choice);
    EXPECT_TRUE(press(juce::KeyPress::downKey));
    EXPECT_EQ(window.choice.getSelectedId(), 2);

    // Clicked: the list opens; shut, the box steps on the cursor keys.
    PeerMouse mouse;
    mouse.click(*window.getPeer(), window.choice.getBounds().getCentre().toFloat(), {});
    ASSERT_TRUE(pumpUntil([] { return juce::PopupMenu::dismissAllActiveMenus(); })) << "the list opened";
    ASSERT_TRUE(pumpUntil([&window] { return !window.choice.isPopupActive(); }));
    pumpMessages(100);
    EXPECT_TRUE(press(juce::KeyPress::upKey));
    EXPECT_EQ(window.choice.getSelectedId(), 1);
    EXPECT_EQ(commands.downs, 2);

    // Another window had the focus for a while: back in its window, the
    // box is still the one the user chose.
    {
        Window other;
        pumpMessages(100);
        focusOn(other.first);
        focusOn(window.choice);
    }
    EXPECT_TRUE(press(juce::KeyPress::downKey));
    EXPECT_EQ(window.choice.getSelectedId(), 2);
    EXPECT_EQ(commands.downs, 2);
}

// The first click on a box that never had the focus chooses it: in the
// window that has the focus, and in a window that had none until the
// click. A click elsewhere followed by a focus landing on a box does not.
TEST_F(StrayKeyGuardTest, AFirstClickOnABoxThatNeverHadTheFocusChoosesIt)
{
    const auto pressIn = [](Window& w, int code) {
        const bool used = w.press(juce::KeyPress(code));
        pumpMessages(50);
        return used;
    };
    const auto clickOn = [](Window& w, juce::Component& c) {
        PeerMouse mouse;
        mouse.click(*w.getPeer(), w.getLocalArea(&c, c.getLocalBounds()).getCentre().toFloat(), {});
    };
    const auto clickBox = [&clickOn](Window& w) {
        clickOn(w, w.choice);
        ASSERT_TRUE(pumpUntil([] { return juce::PopupMenu::dismissAllActiveMenus(); })) << "the list opened";
        ASSERT_TRUE(pumpUntil([&w] { return !w.choice.isPopupActive() && w.choice.hasKeyboardFocus(false); }));
        pumpMessages(100);
    };

    const auto firstClickChooses = [&](Window& w, const char* where) {
        clickBox(w);
        EXPECT_TRUE(pressIn(w, juce::KeyPress::downKey)) << where;
        EXPECT_EQ(w.choice.getSelectedId(), 2) << where;
        EXPECT_EQ(commands.downs, 0) << where;
    };

    Window& window = *shown;
    window.first.grabKeyboardFocus();
    ASSERT_TRUE(pumpUntil([&window] { return window.first.hasKeyboardFocus(false); }));
    firstClickChooses(window, "in the focused window");

    Window other;
    pumpMessages(100);
    firstClickChooses(other, "in a window without the focus");

    // A click on a button, then the focus handed to a box without a click.
    Window third;
    pumpMessages(100);
    clickOn(third, third.first);
    pumpMessages(100);
    third.choice.grabKeyboardFocus();
    ASSERT_TRUE(pumpUntil([&third] { return third.choice.hasKeyboardFocus(false); }));
    pumpMessages(100);
    EXPECT_TRUE(pressIn(third, juce::KeyPress::downKey));
    EXPECT_EQ(third.choice.getSelectedId(), 1) << "a stray focus";
    EXPECT_EQ(commands.downs, 1);
}
} // namespace
