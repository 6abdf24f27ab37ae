// The tooltip window is kept only while the pointer is over the component
// with the tip, and the tip still shows there.
#include "widget_env.h"

#include "common/peer_mouse.h"

#include "widgets/hovertips.h"

namespace
{
// The tooltip window on the desktop, if any.
juce::TooltipWindow* tipWindow()
{
    auto& desktop = juce::Desktop::getInstance();
    for (int i = 0; i < desktop.getNumComponents(); ++i)
        if (auto* tips = dynamic_cast<juce::TooltipWindow*>(desktop.getComponent(i)))
            return tips;
    return nullptr;
}

class TippedBox : public juce::Component, public juce::SettableTooltipClient
{
};
} // namespace

TEST(HoverTips, AWindowOnlyWhileThePointerIsOverTheBoxAndTheTipShows)
{
    if (!haveDisplay())
        GTEST_SKIP() << "the pointer moves only on a display";
    juce::Component page;
    TippedBox box;
    juce::TextEditor inside; // a child: moving onto it stays over the box
    box.setTooltip("\"xxx.xxx.xxx.xxx\"");
    box.setBounds(20, 20, 200, 40);
    inside.setBounds(100, 5, 80, 30);
    box.addAndMakeVisible(inside);
    page.addAndMakeVisible(box);
    page.setBounds(200, 200, 300, 120);
    page.addToDesktop(0);
    page.setVisible(true);
    const HoverTips tips(box);
    ASSERT_TRUE(pumpUntil([&] { return page.isShowing() && page.getPeer() != nullptr; }));
    // Tips show only while the program has the focus.
    page.toFront(true);
    ASSERT_TRUE(pumpUntil([] { return juce::Process::isForegroundProcess(); }));
    PeerMouse mouse;
    // The window hears of the move; the tooltip window reads where the
    // pointer really is.
    const auto moveTo = [&](float x, float y) {
        juce::Desktop::getInstance().getMainMouseSource().setScreenPosition(page.localPointToGlobal(juce::Point<float>(x, y)));
        mouse.post(*page.getPeer(), { x, y }, {});
    };

    moveTo(280.0f, 100.0f);
    pumpMessages(300);
    EXPECT_FALSE(tips.watching());
    EXPECT_EQ(tipWindow(), nullptr);

    moveTo(40.0f, 40.0f);
    ASSERT_TRUE(pumpUntil([&] { return tips.watching(); }));
    moveTo(150.0f, 40.0f);
    pumpMessages(200);
    EXPECT_TRUE(tips.watching()) << "still over the box, on its child";
    moveTo(60.0f, 40.0f);
    EXPECT_TRUE(pumpUntil([] { return tipWindow() != nullptr && tipWindow()->isVisible(); }, 5000))
        << "the tip shows after the pointer rests";

    moveTo(280.0f, 100.0f);
    EXPECT_TRUE(pumpUntil([&] { return !tips.watching(); }));
    EXPECT_EQ(tipWindow(), nullptr);
    page.removeFromDesktop();
}
