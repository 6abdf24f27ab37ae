// The graphic and true equalisers' pictures: the panel, its screws, fader
// slots, dividers and captions, the four headings and the side button.
#pragma once

#include <juce_graphics/juce_graphics.h>

// Outline and dark field of the whole editor.
void drawGeqPanel(juce::Graphics& g, juce::Rectangle<float> cell, int frame, int frames);
void drawGeqScrew(juce::Graphics& g, juce::Rectangle<float> cell, int frame, int frames);
// A dark fader slot with scale ticks on both sides, 0 dB marked.
void drawGeqSlot(juce::Graphics& g, juce::Rectangle<float> cell, int frame, int frames);
void drawGeqDivider(juce::Graphics& g, juce::Rectangle<float> cell, int frame, int frames);
// The 31 band names written upwards, one under each band fader.
void drawGeqBands(juce::Graphics& g, juce::Rectangle<float> cell, int frame, int frames);
// "MASTER" written upwards under the level fader.
void drawGeqMaster(juce::Graphics& g, juce::Rectangle<float> cell, int frame, int frames);
void drawGeqHead(juce::Graphics& g, juce::Rectangle<float> cell, int frame, int frames);
void drawGeqDualHead(juce::Graphics& g, juce::Rectangle<float> cell, int frame, int frames);
void drawTeqHead(juce::Graphics& g, juce::Rectangle<float> cell, int frame, int frames);
void drawTeqDualHead(juce::Graphics& g, juce::Rectangle<float> cell, int frame, int frames);
// The side button: a grey A, then a grey B.
void drawGeqSide(juce::Graphics& g, juce::Rectangle<float> cell, int frame, int frames);
