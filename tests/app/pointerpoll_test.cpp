// A text box anywhere makes the framework poll the pointer; the stopper
// attached to a window keeps that poll off from the window's next frame on,
// also after a listener comes or goes and after a mouse event.
#include "app/PointerPoll.h"
#include "common/gui_environment.h"
#include "display_fixture.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
class PointerPollTest : public DisplayFixture
{
protected:
    void SetUp() override
    {
        DisplayFixture::SetUp();
        if (IsSkipped())
            return;
        window.setBounds(100, 100, 300, 200);
        window.addToDesktop(0);
        window.setVisible(true);
    }

    void TearDown() override
    {
        if (window.isOnDesktop())
            window.removeFromDesktop();
    }

    static bool stopped() { return !PointerPoll::running(); }

    juce::Component window;
};

TEST_F(PointerPollTest, StaysOffWhileTextBoxesComeAndGo)
{
    auto box = std::make_unique<juce::TextEditor>();
    ASSERT_TRUE(PointerPoll::running()) << "a text box no longer starts the poll";

    const PointerPoll poll(window);
    EXPECT_TRUE(pumpUntil(stopped, 2000));

    auto second = std::make_unique<juce::TextEditor>();
    EXPECT_TRUE(pumpUntil(stopped, 2000)) << "after a listener came";
    second.reset();
    EXPECT_TRUE(pumpUntil(stopped, 2000)) << "after a listener went";

    // Each mouse event starts the poll again.
    window.getPeer()->handleMouseEvent(juce::MouseInputSource::InputSourceType::mouse, { 20.0f, 20.0f }, {},
                                       juce::MouseInputSource::defaultPressure,
                                       juce::MouseInputSource::defaultOrientation, juce::Time::currentTimeMillis());
    ASSERT_TRUE(PointerPoll::running());
    EXPECT_TRUE(pumpUntil(stopped, 2000)) << "after a mouse event";
}
} // namespace
