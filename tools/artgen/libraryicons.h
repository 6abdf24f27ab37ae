// The channel library's section icons: one small plate per section a stored
// channel preset holds, dark with a grey symbol when the section is off and
// lit blue when it is on.
#pragma once

#include <juce_graphics/juce_graphics.h>

// Head amplifier, delay, low cut, gate and dynamics, each off then on.
void drawLibrarySections(juce::Graphics& g, juce::Rectangle<float> cell, int frame, int frames);
// The equaliser, off then on, on a plate twice as wide.
void drawLibrarySectionEq(juce::Graphics& g, juce::Rectangle<float> cell, int frame, int frames);
// The library window's tab icons: a fader set, a waveform and a grid with
// arrows, grey and then lit blue.
void drawLibraryTabs(juce::Graphics& g, juce::Rectangle<float> cell, int frame, int frames);
void drawLibraryTabsLit(juce::Graphics& g, juce::Rectangle<float> cell, int frame, int frames);
