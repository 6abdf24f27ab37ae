// A button picture shown at another size than its own is resampled at every
// paint, which made the picture buttons a large part of every repaint of the
// main window. A component keeps the pictures it shows, resampled once to the
// size and opacity they are shown at, so that a later paint only copies
// pixels.
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// picture resampled to width x height at opacity, kept with owner while
// owner shows it so; drawn at a whole-pixel position it gives the pixels of
// picture drawn stretched into that area at that opacity. An invalid image
// where a copy would not give those pixels on g, or would save nothing: a
// scaled or transformed context, a picture that is not ARGB, or a size
// ratio other than a power of two (the resampler's positions then depend on
// where the picture lands), or the picture's own size. The caller then
// draws picture itself.
juce::Image scaledPicture(juce::Graphics& g, juce::Component& owner, const juce::Image& picture, int width,
                          int height, float opacity);
