#include "slider_mouse.h"

namespace
{
juce::MouseEvent event(juce::Component& c, juce::Point<float> at, juce::ModifierKeys mods, juce::Point<float> downAt,
                       juce::Time time, bool dragged)
{
    return juce::MouseEvent(juce::Desktop::getInstance().getMainMouseSource(), at, mods, 0.0f, 0.0f, 0.0f, 0.0f,
                            0.0f, &c, &c, time, downAt, time, 1, dragged);
}

juce::Time nextTime()
{
    // Wheel events with the same time stamp count as duplicates.
    static juce::int64 ms = juce::Time::currentTimeMillis();
    return juce::Time(++ms);
}
} // namespace

void mouseDragAlong(juce::Component& c, juce::Point<float> from, std::initializer_list<juce::Point<float>> path,
                    juce::ModifierKeys held)
{
    const juce::ModifierKeys down = held.withFlags(juce::ModifierKeys::leftButtonModifier);
    c.mouseDown(event(c, from, down, from, nextTime(), false));
    juce::Point<float> last = from;
    for (const auto& p : path)
    {
        c.mouseDrag(event(c, p, down, from, nextTime(), true));
        last = p;
    }
    c.mouseUp(event(c, last, held, from, nextTime(), true));
}

void mouseWheel(juce::Component& c, float deltaY)
{
    juce::MouseWheelDetails wheel{};
    wheel.deltaY = deltaY;
    const auto at = centreOf(c);
    c.mouseWheelMove(event(c, at, {}, at, nextTime(), false), wheel);
}

void hoverIn(juce::Component& c)
{
    const auto at = centreOf(c);
    c.mouseEnter(event(c, at, {}, at, nextTime(), false));
}

void hoverOut(juce::Component& c)
{
    const auto at = centreOf(c);
    c.mouseExit(event(c, at, {}, at, nextTime(), false));
}

juce::Point<float> centreOf(const juce::Component& c) { return c.getLocalBounds().getCentre().toFloat(); }
