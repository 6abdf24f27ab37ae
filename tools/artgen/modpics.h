// The modulation editors' pictures: lamps, green seven-segment cells and the
// backgrounds of the modulation delay, chorus, flanger, phaser and the
// combined delay-and-modulation units.
#pragma once

#include <juce_graphics/juce_graphics.h>

// A lamp window over a transparent button face: dark, then lit red.
void drawModLamp(juce::Graphics& g, juce::Rectangle<float> cell, int frame, int frames);
// Digit cells 0-9, then an empty cell and a minus sign, dark on green.
void drawSevenSegDigit(juce::Graphics& g, juce::Rectangle<float> cell, int frame, int frames);
// A decimal point cell: empty, then lit.
void drawSevenSegPoint(juce::Graphics& g, juce::Rectangle<float> cell, int frame, int frames);
void drawModDelay(juce::Graphics& g, juce::Rectangle<float> cell, int frame, int frames);
// Rows Ambience, Club and Hall on the display's green.
void drawModDelayType(juce::Graphics& g, juce::Rectangle<float> cell, int frame, int frames);
void drawChorus(juce::Graphics& g, juce::Rectangle<float> cell, int frame, int frames);
void drawFlanger(juce::Graphics& g, juce::Rectangle<float> cell, int frame, int frames);
void drawPhaser(juce::Graphics& g, juce::Rectangle<float> cell, int frame, int frames);
void drawDualChorus(juce::Graphics& g, juce::Rectangle<float> cell, int frame, int frames);
void drawDualFlanger(juce::Graphics& g, juce::Rectangle<float> cell, int frame, int frames);
