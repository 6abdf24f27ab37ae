// The pictures of the filter, panner, stereo and sound shaping editors:
// backgrounds, switches, lamps, the suboctaver's range switch and badges.
#pragma once

#include <juce_graphics/juce_graphics.h>

void drawMoodPanel(juce::Graphics& g, juce::Rectangle<float> cell, int frame, int frames);
void drawTremoloPanel(juce::Graphics& g, juce::Rectangle<float> cell, int frame, int frames);
void drawImagerPanel(juce::Graphics& g, juce::Rectangle<float> cell, int frame, int frames);
void drawEdisonPanel(juce::Graphics& g, juce::Rectangle<float> cell, int frame, int frames);
void drawWaveDesignerPanel(juce::Graphics& g, juce::Rectangle<float> cell, int frame, int frames);
void drawSoundMaxerPanel(juce::Graphics& g, juce::Rectangle<float> cell, int frame, int frames);
void drawSuboctaverPanel(juce::Graphics& g, juce::Rectangle<float> cell, int frame, int frames);
void drawDimensionalPanel(juce::Graphics& g, juce::Rectangle<float> cell, int frame, int frames);
// A dark rocker with a lamp bar: off, then lit.
void drawMoodSwitch(juce::Graphics& g, juce::Rectangle<float> cell, int frame, int frames);
// A small round lamp: dark, then lit red.
void drawMoodLamp(juce::Graphics& g, juce::Rectangle<float> cell, int frame, int frames);
// Square push switches with a lamp: off, then lit green or amber.
void drawGreenSwitch(juce::Graphics& g, juce::Rectangle<float> cell, int frame, int frames);
void drawAmberSwitch(juce::Graphics& g, juce::Rectangle<float> cell, int frame, int frames);
// The correlation lamps lit: green, amber, red.
void drawCorrelationLamp(juce::Graphics& g, juce::Rectangle<float> cell, int frame, int frames);
// A small round push switch: off, then lit red.
void drawMaxerSwitch(juce::Graphics& g, juce::Rectangle<float> cell, int frame, int frames);
// A slide switch with its lever low (LO), in the middle (MID) or high (HI).
void drawRangeSwitch(juce::Graphics& g, juce::Rectangle<float> cell, int frame, int frames);
// The half badges: a white A, then a white B on a dark tile.
void drawHalfBadge(juce::Graphics& g, juce::Rectangle<float> cell, int frame, int frames);
// Push buttons released (left) and pressed in (right).
void drawDimensionalPower(juce::Graphics& g, juce::Rectangle<float> cell, int frame, int frames);
void drawDimensionalGrey(juce::Graphics& g, juce::Rectangle<float> cell, int frame, int frames);
void drawDimensionalYellow(juce::Graphics& g, juce::Rectangle<float> cell, int frame, int frames);
void drawDimensionalRed(juce::Graphics& g, juce::Rectangle<float> cell, int frame, int frames);
