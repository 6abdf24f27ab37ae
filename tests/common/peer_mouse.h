// Mouse events as a window receives them from the display: the framework
// finds the component under the point itself and reads the modifiers the
// events carry. A window under another one takes no clicks.
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

class PeerMouse
{
public:
    ~PeerMouse() { juce::ModifierKeys::currentModifiers = juce::ModifierKeys(); }

    // One event at a point of the peer's window, a little later than the
    // last one.
    void post(juce::ComponentPeer& peer, juce::Point<float> at, juce::ModifierKeys mods)
    {
        juce::ModifierKeys::currentModifiers = mods;
        time += 10;
        peer.handleMouseEvent(juce::MouseInputSource::InputSourceType::mouse, at, mods,
                              juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation,
                              time);
    }

    // The pointer arrives with the keys held, then presses and releases the
    // left or right button, clicks times in a row.
    void click(juce::ComponentPeer& peer, juce::Point<float> at, juce::ModifierKeys keys, int clicks = 1,
               bool right = false)
    {
        const auto button = right ? juce::ModifierKeys::rightButtonModifier : juce::ModifierKeys::leftButtonModifier;
        post(peer, at, keys);
        for (int i = 0; i < clicks; ++i)
        {
            post(peer, at, keys.withFlags(button));
            post(peer, at, keys);
        }
    }

private:
    juce::int64 time = juce::Time::currentTimeMillis();
};
