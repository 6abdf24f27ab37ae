// The pictures of the program equalisers and the tone-shaping rack units
// (enhancers, exciters, guitar amps, tube stages): panels, knob strips,
// switches and side buttons.
#pragma once

#include <juce_graphics/juce_graphics.h>

// The two passive equaliser panels, stacked: the one-knob-per-band unit,
// then the three-band unit.
void drawKtecPanels(juce::Graphics& g, juce::Rectangle<float> cell, int frame, int frames);
// The equalisers' side label: A, B, Stereo.
void drawKtecSide(juce::Graphics& g, juce::Rectangle<float> cell, int frame, int frames);
// A black knob with a long white pointer line.
void drawPointerKnob(juce::Graphics& g, juce::Rectangle<float> cell, int frame, int frames);
// A chicken-head selector pointing left, up, right.
void drawAttenSelector(juce::Graphics& g, juce::Rectangle<float> cell, int frame, int frames);
// A bat-handle toggle: lever down (off), then up (on).
void drawKtecToggle(juce::Graphics& g, juce::Rectangle<float> cell, int frame, int frames);
// The transformer switch: pointing to OFF, then to ON.
void drawKtecTransformer(juce::Graphics& g, juce::Rectangle<float> cell, int frame, int frames);
// Stereo then dual panel of each unit, stacked.
void drawEnhancerPanels(juce::Graphics& g, juce::Rectangle<float> cell, int frame, int frames);
void drawExciterPanels(juce::Graphics& g, juce::Rectangle<float> cell, int frame, int frames);
void drawAmpPanels(juce::Graphics& g, juce::Rectangle<float> cell, int frame, int frames);
void drawTubePanels(juce::Graphics& g, juce::Rectangle<float> cell, int frame, int frames);
// A silver knob with a dark dot.
void drawSilverKnob(juce::Graphics& g, juce::Rectangle<float> cell, int frame, int frames);
// The enhancer's Solo switch: grey square, then red.
void drawEnhancerSolo(juce::Graphics& g, juce::Rectangle<float> cell, int frame, int frames);
// Ring lamps: a dark ring, then lit green (exciter Solo, amp Cabinet).
void drawExciterSolo(juce::Graphics& g, juce::Rectangle<float> cell, int frame, int frames);
void drawAmpCabinet(juce::Graphics& g, juce::Rectangle<float> cell, int frame, int frames);
// Side buttons, the letter A then B, in each unit's colours.
void drawEnhancerSide(juce::Graphics& g, juce::Rectangle<float> cell, int frame, int frames);
void drawExciterSide(juce::Graphics& g, juce::Rectangle<float> cell, int frame, int frames);
void drawAmpSide(juce::Graphics& g, juce::Rectangle<float> cell, int frame, int frames);
void drawTubeSide(juce::Graphics& g, juce::Rectangle<float> cell, int frame, int frames);
