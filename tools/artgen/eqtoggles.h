// The EQ tab's toggle pictures.
#pragma once

#include <juce_graphics/juce_graphics.h>

// A band's flat toggle: a power symbol, grey (frame 0) or light blue with a
// soft glow (frame 1).
void drawEqFlat(juce::Graphics& g, juce::Rectangle<float> cell, int frame, int frames);
// The low-cut toggle: a high-pass slope on a rounded square, grey on dark
// blue-grey in a dark teal frame (frame 0) or dark teal on bright cyan
// (frame 1).
void drawEqLowCut(juce::Graphics& g, juce::Rectangle<float> cell, int frame, int frames);
