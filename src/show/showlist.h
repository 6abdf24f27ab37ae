// The look the show window's lists share: the current row filled blue, the
// selected row framed, cell texts in Arial 14 with a grey grid.
#pragma once

#include "widgets/listpage.h"

#include <juce_graphics/juce_graphics.h>

namespace showlist
{
void paintRowBackground(juce::Graphics& g, int width, int height, bool current, bool selected);
using listpage::paintCellText;
} // namespace showlist
