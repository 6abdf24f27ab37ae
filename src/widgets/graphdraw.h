// Drawing shared by the response graphs.
#pragma once

#include <juce_graphics/juce_graphics.h>

// Fills the area between curve and the horizontal line at baseline (fill
// modes 1 and 2), then strokes the curve (fill modes 0 and 2).
void graph_fillAndStroke(juce::Graphics& g, const juce::Path& curve, float width, float baseline, int fillMode,
                         juce::Colour fill, juce::Colour stroke, float strokeWidth);
