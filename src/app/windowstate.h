// The main window's stored state (the framework's window-state text: "fs"
// when full screen, then x y width height, on Linux also "frame" and the
// four frame sizes) checked before the window is restored from it. The text
// comes from the preferences file, so it is outside input: the framework
// adds its numbers unchecked, and values near the integer limits overflow.
#pragma once

#include <juce_graphics/juce_graphics.h>

#include <optional>

struct WindowLimits
{
    int minimumSize;
    int maximumSize;
};

// The state text to restore the window from, written afresh from the
// values read, or nothing when the text cannot describe a window on the
// screens (their union given): other words or extra values, a size outside
// the limits, a frame of more than 200 pixels, or no overlap with any
// screen.
std::optional<juce::String> windowstate_usable(const juce::String& stored, const juce::RectangleList<int>& screens,
                                               WindowLimits limits);

// Where a window of these outer bounds (its frame and title bar included)
// goes on a display with this usable area: no larger than the area, and
// moved as little as needed to lie wholly inside it, so that its title bar
// is on the screen.
juce::Rectangle<int> windowstate_onScreen(juce::Rectangle<int> window, juce::Rectangle<int> usable);

// The usable area of the display these bounds are most on; the bounds
// themselves when no display is known, so that nothing moves.
juce::Rectangle<int> windowstate_usableArea(juce::Rectangle<int> bounds);
