// A window that closes over others, in this process on the virtual display
// without a window manager: the framework's removal of its X window reads
// the server's events ahead, the Expose events of the windows under it
// among them, and no more events come. The windows under it are to be
// repainted where it was all the same.
#include "app/StrandedEvents.h"
#include "common/gui_environment.h"
#include "display_fixture.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
// A window on the desktop that notes where it was painted.
class NotedWindow : public juce::Component
{
public:
    explicit NotedWindow(juce::Rectangle<int> place, int styleFlags = 0)
    {
        setOpaque(true);
        setBounds(place);
        addToDesktop(styleFlags);
        setVisible(true);
    }
    ~NotedWindow() override { removeFromDesktop(); }

    void paint(juce::Graphics& g) override
    {
        painted.add(g.getClipBounds());
        g.fillAll(juce::Colours::darkgrey);
    }

    // Whether it was painted over all of area, given on the screen.
    bool paintedOver(juce::Rectangle<int> area) const
    {
        juce::RectangleList<int> missing(area - getPosition());
        missing.subtract(painted);
        return missing.isEmpty();
    }

    juce::RectangleList<int> painted;
};

using StrandedEventsTest = DisplayFixture;

// A box (a temporary window, as alerts, pop-ups and call-outs are) closes
// over the window that watches for stranded events and over another one
// beside it: both are repainted where it was, with nothing else happening
// on the display.
TEST_F(StrandedEventsTest, WindowsUnderAClosedBoxAreRepaintedWhereItWas)
{
    NotedWindow watching({ 100, 100, 300, 200 });
    NotedWindow beside({ 400, 100, 300, 200 });
    const StrandedEvents stranded(watching);
    ASSERT_TRUE(pumpUntil([&] { return !watching.painted.isEmpty() && !beside.painted.isEmpty(); }));

    const juce::Rectangle<int> overWatching(150, 150, 100, 80);
    const juce::Rectangle<int> overBeside(500, 150, 100, 80);
    for (const auto& place : { overWatching, overBeside, overWatching.getUnion(overBeside) })
    {
        SCOPED_TRACE(place.toString());
        auto box = std::make_unique<NotedWindow>(place, juce::ComponentPeer::windowIsTemporary);
        ASSERT_TRUE(pumpUntil([&] { return !box->painted.isEmpty(); }));
        // The box's own paint done, the windows under it are left alone.
        pumpMessages(200);
        watching.painted.clear();
        beside.painted.clear();

        box.reset();
        const auto repainted = [&] {
            return watching.paintedOver(place.getIntersection(watching.getBounds()))
                   && beside.paintedOver(place.getIntersection(beside.getBounds()));
        };
        EXPECT_TRUE(pumpUntil(repainted, 3000))
            << "painted " << watching.painted.getBounds().toString() << " and "
            << beside.painted.getBounds().toString();
    }
}
} // namespace
