// The vintage reverb's and vintage room's pictures: the reverb's panel and
// its 9 x 9 lamps, the room's red seven-segment cells, units and the parts
// its panel is painted from.
#pragma once

#include <juce_graphics/juce_graphics.h>

// Dark panel with the lamp panel, four fader slots between LED scales and a red bar.
void drawVintageReverbPanel(juce::Graphics& g, juce::Rectangle<float> cell, int frame, int frames);
// Round lamps: dark then lit; the exchanged green one lit then dark.
void drawVintageLedRed(juce::Graphics& g, juce::Rectangle<float> cell, int frame, int frames);
void drawVintageLedGreen(juce::Graphics& g, juce::Rectangle<float> cell, int frame, int frames);
void drawVintageLedGreenExchanged(juce::Graphics& g, juce::Rectangle<float> cell, int frame, int frames);
// Digit cells 0-9, then a blank and a minus: bright red over unlit dark red segments.
void drawRoomDigit(juce::Graphics& g, juce::Rectangle<float> cell, int frame, int frames);
// A decimal point: unlit, then lit.
void drawRoomPoint(juce::Graphics& g, juce::Rectangle<float> cell, int frame, int frames);
// Unit legends by unit code: blank, ms, s, Hz, dB, %, blank, m, kHz, blank.
void drawRoomUnit(juce::Graphics& g, juce::Rectangle<float> cell, int frame, int frames);
void drawRoomScrew(juce::Graphics& g, juce::Rectangle<float> cell, int frame, int frames);
// Two pairs of black meter slots under INPUTS and OUTPUTS.
void drawRoomMeterBay(juce::Graphics& g, juce::Rectangle<float> cell, int frame, int frames);
// Four black readout windows, one above the other.
void drawRoomReadoutColumn(juce::Graphics& g, juce::Rectangle<float> cell, int frame, int frames);
// A large knob between - and + marks; drawn only.
void drawRoomKnob(juce::Graphics& g, juce::Rectangle<float> cell, int frame, int frames);
// The captions of readouts 0-11, white capitals.
void drawRoomCaption(juce::Graphics& g, juce::Rectangle<float> cell, int frame, int frames);
