// The delay editors' pictures: the three rack-unit backgrounds, the stereo
// delay's feed-mode screens and the tap delays' lamp.
#pragma once

#include <juce_graphics/juce_graphics.h>

// Stereo delay: dark unit, knob captions where the editor places its knobs,
// a framed green screen in the middle.
void drawStereoDelay(juce::Graphics& g, juce::Rectangle<float> cell, int frame, int frames);
// One feed-mode screen per frame: stereo, cross, mono.
void drawFeedModes(juce::Graphics& g, juce::Rectangle<float> cell, int frame, int frames);
// Three-tap delay: grey unit, four framed groups of three knobs.
void drawThreeTapDelay(juce::Graphics& g, juce::Rectangle<float> cell, int frame, int frames);
// Four-tap (rhythm) delay: grey unit, six columns of two knobs.
void drawFourTapDelay(juce::Graphics& g, juce::Rectangle<float> cell, int frame, int frames);
// A square lamp: grey, then lit green.
void drawDelayLamp(juce::Graphics& g, juce::Rectangle<float> cell, int frame, int frames);
