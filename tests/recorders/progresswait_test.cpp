// The progress window of a wait: its job runs until Cancel is clicked;
// Escape does not end it.
#include "recorders/progresswait.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <gtest/gtest.h>

#include <atomic>

namespace
{
// Takes the first alert window among the top level windows, so the test must have no other one
// open.
juce::AlertWindow* openProgressWindow()
{
    for (int i = 0; i < juce::TopLevelWindow::getNumTopLevelWindows(); ++i)
        if (auto* alert = dynamic_cast<juce::AlertWindow*>(juce::TopLevelWindow::getTopLevelWindow(i)))
            return alert;
    return nullptr;
}

juce::Button* cancelButton(juce::AlertWindow& window)
{
    for (juce::Component* child : window.getChildren())
        if (auto* button = dynamic_cast<juce::Button*>(child); button != nullptr && button->getButtonText() == "Cancel")
            return button;
    return nullptr;
}

// Dispatches messages in slices of 20 ms, because the click on Cancel is handled on this thread
// and would not arrive if the test merely slept.
bool runUntil(const std::atomic<bool>& done, int timeoutMs)
{
    for (int waited = 0; waited < timeoutMs && !done.load(); waited += 20)
        juce::MessageManager::getInstance()->runDispatchLoopUntil(20);
    return done.load();
}

TEST(ProgressWait, EscapeLeavesTheWaitRunningAndCancelEndsIt)
{
    // Without a launcher the launch below opens the real window.
    progress_setLauncher(nullptr);
    std::atomic<bool> stopped{ false };
    std::atomic<bool> ended{ false };
    progress_launch("Erasing SD-Card...", [&](ProgressWork& work) {
        // Ends by itself after about 10 s, so a Cancel that has no effect fails the test instead
        // of hanging it.
        for (int i = 0; i < 500 && !work.shouldStop(); ++i)
            work.pause(20);
        // Stored before ended, since the test reads stopped as soon as it sees ended.
        stopped = work.shouldStop();
        ended = true;
    });
    juce::MessageManager::getInstance()->runDispatchLoopUntil(300);
    juce::AlertWindow* window = openProgressWindow();
    ASSERT_NE(window, nullptr);
    // keyPressed is public in Component; the virtual call still reaches the window's own handling.
    juce::Component& keyTarget = *window;
    EXPECT_FALSE(keyTarget.keyPressed(juce::KeyPress(juce::KeyPress::escapeKey))) << "Escape is not taken";
    juce::MessageManager::getInstance()->runDispatchLoopUntil(300);
    EXPECT_FALSE(ended.load()) << "Escape ended the wait";

    juce::Button* cancel = cancelButton(*window);
    ASSERT_NE(cancel, nullptr);
    cancel->triggerClick();
    ASSERT_TRUE(runUntil(ended, 5000));
    EXPECT_TRUE(stopped.load());
    // The window deletes itself once the job has returned.
    juce::MessageManager::getInstance()->runDispatchLoopUntil(300);
}
} // namespace
