// The combinator editor's pictures: knob strip, buttons, plates, the
// background with its black meter area, band LEDs, meter titles, scales and
// gain pointers.
#pragma once

#include <juce_graphics/juce_graphics.h>

void drawCombiKnob(juce::Graphics& g, juce::Rectangle<float> cell, int frame, int frames);
// Small dots and bars: dark, then lit in their colour; the bypass bar the
// other way round.
void drawCombiDotRed(juce::Graphics& g, juce::Rectangle<float> cell, int frame, int frames);
void drawCombiDotOrange(juce::Graphics& g, juce::Rectangle<float> cell, int frame, int frames);
void drawCombiBarCyan(juce::Graphics& g, juce::Rectangle<float> cell, int frame, int frames);
void drawCombiBarAmber(juce::Graphics& g, juce::Rectangle<float> cell, int frame, int frames);
void drawCombiBarRed(juce::Graphics& g, juce::Rectangle<float> cell, int frame, int frames);
void drawCombiBypass(juce::Graphics& g, juce::Rectangle<float> cell, int frame, int frames);
// Plates COMBINATOR A, then B; the STEREO COMBINATOR plate.
void drawCombiSide(juce::Graphics& g, juce::Rectangle<float> cell, int frame, int frames);
void drawCombiPlate(juce::Graphics& g, juce::Rectangle<float> cell, int frame, int frames);
void drawCombiPanel(juce::Graphics& g, juce::Rectangle<float> cell, int frame, int frames);
// Dark LED, the five band colours as round LEDs, then as bars.
void drawCombiBandLeds(juce::Graphics& g, juce::Rectangle<float> cell, int frame, int frames);
// GR, PEAK and SBC meter titles.
void drawCombiTitles(juce::Graphics& g, juce::Rectangle<float> cell, int frame, int frames);
void drawCombiPeakScale(juce::Graphics& g, juce::Rectangle<float> cell, int frame, int frames);
void drawCombiGainScale(juce::Graphics& g, juce::Rectangle<float> cell, int frame, int frames);
// A right-pointing triangle per band colour.
void drawCombiPointers(juce::Graphics& g, juce::Rectangle<float> cell, int frame, int frames);
