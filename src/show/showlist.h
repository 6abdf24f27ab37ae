// The look the show window's lists share: the current row filled blue, the
// selected row framed, cell texts in Arial 14 with a grey grid.
#pragma once

#include <juce_graphics/juce_graphics.h>

namespace showlist
{
void paintRowBackground(juce::Graphics& g, int width, int height, bool current, bool selected);
// Draws text inset by 2 pixels in the colour a row of that state uses, then
// the cell's right and bottom grid lines.
void paintCellText(juce::Graphics& g, const juce::String& text, int width, int height, juce::Justification where,
                   bool current, bool selected);
} // namespace showlist
