// The buttons of the user and DCA spill windows, 72 x 72 each on a dark
// tile: 0 Edit (a pencil over the bank's strips), 1 Move (a strip between
// two arrows), 2 the upper-strip toggle (two strips, the upper halves drawn
// in the ink, the lower halves outlined).
#pragma once

#include <juce_graphics/juce_graphics.h>

void drawUserButton(juce::Graphics& g, juce::Rectangle<float> cell, int picture, juce::Colour ink);
