// The 73 scribble-strip pictograms, drawn in one ink on transparent.
#pragma once

#include <juce_graphics/juce_graphics.h>

constexpr int scribbleIconCount = 73;

// Draws pictogram icon (0-72) into a 72 x 72 cell.
void drawScribbleIcon(juce::Graphics& g, juce::Rectangle<float> cell, int icon, juce::Colour ink);
