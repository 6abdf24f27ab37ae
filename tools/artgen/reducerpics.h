// The de-esser and limiter editors' pictures: backgrounds, their small
// buttons, the de-esser's badges, plates and unit labels.
#pragma once

#include <juce_graphics/juce_graphics.h>

// Two units side by side, each titled Dual-Band De-Esser, with knob captions.
void drawDeEsser(juce::Graphics& g, juce::Rectangle<float> cell, int frame, int frames);
// Small round buttons, dim above lit: band (orange), voice (yellow), M/S (blue).
void drawDeEsserBand(juce::Graphics& g, juce::Rectangle<float> cell, int frame, int frames);
void drawDeEsserVoice(juce::Graphics& g, juce::Rectangle<float> cell, int frame, int frames);
void drawDeEsserMs(juce::Graphics& g, juce::Rectangle<float> cell, int frame, int frames);
// The model badge: stereo above, dual below.
void drawDeEsserBadge(juce::Graphics& g, juce::Rectangle<float> cell, int frame, int frames);
// The mode plate: DUAL MONO above, STEREO below.
void drawDeEsserPlate(juce::Graphics& g, juce::Rectangle<float> cell, int frame, int frames);
// Unit labels A, B, LEFT, RIGHT, MIDDLE, SIDES.
void drawDeEsserUnits(juce::Graphics& g, juce::Rectangle<float> cell, int frame, int frames);
void drawDeEsserMsLabel(juce::Graphics& g, juce::Rectangle<float> cell, int frame, int frames);
// The limiter: two switches, six fader slots and the GR meter's scale.
void drawLimiter(juce::Graphics& g, juce::Rectangle<float> cell, int frame, int frames);
// A square switch: grey above, lit green below.
void drawLimiterButton(juce::Graphics& g, juce::Rectangle<float> cell, int frame, int frames);
