/*
 * Builds mouse events by hand and passes them straight to a component's mouse callbacks, so no
 * real pointer has to move. Each gesture goes through one event builder, which draws a fresh time
 * stamp from a shared counter. Wheel and hover gestures act at the component's centre.
 */
#include "slider_mouse.h"

namespace
{
juce::Time nextTime()
{
    // Wheel events with the same time stamp count as duplicates.
    static juce::int64 ms = juce::Time::currentTimeMillis();
    return juce::Time(++ms);
}
} // namespace

juce::MouseEvent mouseEventOn(juce::Component& c, juce::Point<float> at, juce::ModifierKeys mods,
                              juce::Point<float> downAt, bool dragged)
{
    const juce::Time time = nextTime();
    // Press time and event time are the same, so an event never looks like a long press.
    return juce::MouseEvent(juce::Desktop::getInstance().getMainMouseSource(), at, mods, 0.0f, 0.0f, 0.0f, 0.0f,
                            0.0f, &c, &c, time, downAt, time, 1, dragged);
}

void mouseDragAlong(juce::Component& c, juce::Point<float> from, std::initializer_list<juce::Point<float>> path,
                    juce::ModifierKeys held)
{
    const juce::ModifierKeys down = held.withFlags(juce::ModifierKeys::leftButtonModifier);
    c.mouseDown(mouseEventOn(c, from, down, from, false));
    juce::Point<float> last = from;
    for (const auto& p : path)
    {
        c.mouseDrag(mouseEventOn(c, p, down, from, true));
        last = p;
    }
    // The release lands on the last path point, or on the press point when path is empty, and
    // counts as dragged either way.
    c.mouseUp(mouseEventOn(c, last, held, from, true));
}

void mouseWheel(juce::Component& c, float deltaY)
{
    juce::MouseWheelDetails wheel{};
    wheel.deltaY = deltaY;
    const auto at = centreOf(c);
    c.mouseWheelMove(mouseEventOn(c, at, {}, at, false), wheel);
}

void hoverIn(juce::Component& c)
{
    const auto at = centreOf(c);
    c.mouseEnter(mouseEventOn(c, at, {}, at, false));
}

void hoverOut(juce::Component& c)
{
    const auto at = centreOf(c);
    c.mouseExit(mouseEventOn(c, at, {}, at, false));
}

juce::Point<float> centreOf(const juce::Component& c) { return c.getLocalBounds().getCentre().toFloat(); }
