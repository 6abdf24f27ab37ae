// The call-out box the pop-ups open in: what closes it and what leaves it
// open.
#include "widget_env.h"

#include "common/callout_boxes.h"

#include "widgets/popup.h"

#include <functional>

namespace
{
// A box pointing at an area of the screen away from the pointer, so that a
// press counts as one outside the box.
juce::CallOutBox* launchAwayFromThePointer()
{
    const auto screen = juce::Desktop::getInstance().getDisplays().getPrimaryDisplay()->userArea;
    const auto pointer = juce::Desktop::getMousePosition();
    const int x = pointer.x > screen.getCentreX() ? screen.getX() + 50 : screen.getRight() - 350;
    const int y = pointer.y > screen.getCentreY() ? screen.getY() + 50 : screen.getBottom() - 250;
    auto content = std::make_unique<juce::Component>();
    content->setSize(200, 100);
    popup_launchAt(std::move(content), { x, y, 40, 20 });
    pumpMessages();
    const auto boxes = callout_boxes();
    return boxes.size() == 1 ? boxes[0] : nullptr;
}

struct Attempt
{
    const char* what;
    std::function<void(juce::CallOutBox&)> make;
    bool closes;
};

// A window manager's notice about a blocked window reaches the box as an
// input attempt with no button held: the box stays. A press outside it and
// Escape close it.
TEST(PopupBox, ClosesOnAPressOutsideItAndOnEscapeButNotOnANotice)
{
    if (!haveDisplay())
        GTEST_SKIP() << "needs a display (run under xvfb-run)";
    const Attempt attempts[] = {
        { "a window manager's notice", [](juce::CallOutBox& box) { box.inputAttemptWhenModal(); }, false },
        { "a press outside",
          [](juce::CallOutBox& box) {
              const auto held = juce::ModifierKeys::currentModifiers;
              juce::ModifierKeys::currentModifiers = held.withFlags(juce::ModifierKeys::leftButtonModifier);
              box.inputAttemptWhenModal();
              juce::ModifierKeys::currentModifiers = held;
          },
          true },
        { "Escape", [](juce::CallOutBox& box) { box.keyPressed(juce::KeyPress(juce::KeyPress::escapeKey)); }, true },
    };
    for (const Attempt& attempt : attempts)
    {
        juce::CallOutBox* box = launchAwayFromThePointer();
        ASSERT_NE(box, nullptr) << attempt.what;
        attempt.make(*box);
        pumpMessages();
        EXPECT_EQ(callout_boxes().empty(), attempt.closes) << attempt.what;
        callout_closeAll();
        pumpUntil([] { return callout_boxes().empty(); });
    }
}
} // namespace
