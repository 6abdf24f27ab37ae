// Mouse gestures on sliders as the framework delivers them, for faders and
// knobs tested without a real pointer.
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// One mouse event on c as the framework builds it, each with a time stamp
// of its own.
juce::MouseEvent mouseEventOn(juce::Component& c, juce::Point<float> at, juce::ModifierKeys mods,
                              juce::Point<float> downAt, bool dragged);
// A press at from, a drag to each point of path, and the release.
void mouseDragAlong(juce::Component& c, juce::Point<float> from, std::initializer_list<juce::Point<float>> path,
                    juce::ModifierKeys held = {});
// One wheel step; each call carries its own time stamp.
void mouseWheel(juce::Component& c, float deltaY);
// The pointer moves into and out of c.
void hoverIn(juce::Component& c);
void hoverOut(juce::Component& c);

// The centre of a component in its own coordinates.
juce::Point<float> centreOf(const juce::Component& c);
