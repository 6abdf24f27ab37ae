// The guard that keeps Return and space from a button holding the focus:
// a window of two buttons on the display, the focus handed to one of them
// without a click (as a page change or a window coming back does), keys
// delivered as the window's peer delivers them.
#include "app/ButtonKeyGuard.h"
#include "common/gui_environment.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

namespace
{
constexpr juce::CommandID shiftReturnCommand = 1;

// One command on shift + Return.
class Commands : public juce::ApplicationCommandTarget
{
public:
    juce::ApplicationCommandTarget* getNextCommandTarget() override { return nullptr; }
    void getAllCommands(juce::Array<juce::CommandID>& ids) override { ids.add(shiftReturnCommand); }
    void getCommandInfo(juce::CommandID id, juce::ApplicationCommandInfo& info) override
    {
        info.setInfo("shift return", "", "test", 0);
        if (id == shiftReturnCommand)
            info.addDefaultKeypress(juce::KeyPress::returnKey, juce::ModifierKeys::shiftModifier);
    }
    bool perform(const InvocationInfo&) override
    {
        ++performed;
        return true;
    }
    int performed = 0;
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
        setSize(200, 100);
        addToDesktop(juce::ComponentPeer::windowHasTitleBar);
        setVisible(true);
    }
    ~Window() override { removeFromDesktop(); }
    bool press(const juce::KeyPress& key) { return getPeer()->handleKeyPress(key); }

    juce::TextButton first{ "first" };
    juce::TextButton second{ "second" };
    juce::TextButton third{ "third" };
    int clicks = 0;
};

TEST(ButtonKeyGuard, AButtonGivenTheFocusIgnoresReturnAndSpaceWhileKeyCommandsSeeThem)
{
    const char* display = std::getenv("DISPLAY");
    if (display == nullptr || *display == 0)
        GTEST_SKIP() << "needs a display (run under xvfb-run)";
    const auto gui = gui_startSession();
    Commands commands;
    juce::ApplicationCommandManager manager;
    manager.registerAllCommandsForTarget(&commands);
    manager.setFirstCommandTarget(&commands);
    {
        ButtonKeyGuard guard([&manager] { return manager.getKeyMappings(); });
        Window window;
        pumpMessages(100);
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
    manager.setFirstCommandTarget(nullptr);
}
} // namespace
