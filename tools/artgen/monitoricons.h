// The monitor window's tab pictures, 72 x 72, in one ink on transparent:
// 0 a loudspeaker with a tick, 1 a headset, 2 a sine wave.
#pragma once

#include <juce_graphics/juce_graphics.h>

void drawMonitorTabIcon(juce::Graphics& g, juce::Rectangle<float> cell, int icon, juce::Colour ink);
