// The compressor editors' pictures: the fair, leisure and ultimo panels,
// their knob and switch strips, needle meters, page buttons and badges.
#pragma once

#include <juce_graphics/juce_graphics.h>

void drawFairPanel(juce::Graphics& g, juce::Rectangle<float> cell, int frame, int frames);
// The six-position time switch: a pointer knob, one frame per position.
void drawFairTime(juce::Graphics& g, juce::Rectangle<float> cell, int frame, int frames);
// A chrome knob with a dark pointer (fair and leisure knobs).
void drawChromeKnob(juce::Graphics& g, juce::Rectangle<float> cell, int frame, int frames);
// A bat-handle toggle: down (off), then up (on).
void drawToggleSwitch(juce::Graphics& g, juce::Rectangle<float> cell, int frame, int frames);
// A needle meter, the needle at rest in frame 0 and fully over in the last.
void drawCompNeedle(juce::Graphics& g, juce::Rectangle<float> cell, int frame, int frames);
// The page buttons: A/B keys and the M/S slide (off shows the first half).
void drawFairAB(juce::Graphics& g, juce::Rectangle<float> cell, int frame, int frames);
void drawFairMS(juce::Graphics& g, juce::Rectangle<float> cell, int frame, int frames);
void drawLeisureAB(juce::Graphics& g, juce::Rectangle<float> cell, int frame, int frames);
void drawUltimoAB(juce::Graphics& g, juce::Rectangle<float> cell, int frame, int frames);
// Variant badges: the stereo fair plate; M/S and dual; the leisure and ultimo stereo plates.
void drawFairBadge(juce::Graphics& g, juce::Rectangle<float> cell, int frame, int frames);
void drawFairBadges(juce::Graphics& g, juce::Rectangle<float> cell, int frame, int frames);
void drawLeisureBadge(juce::Graphics& g, juce::Rectangle<float> cell, int frame, int frames);
void drawUltimoBadge(juce::Graphics& g, juce::Rectangle<float> cell, int frame, int frames);
void drawLeisurePanel(juce::Graphics& g, juce::Rectangle<float> cell, int frame, int frames);
void drawUltimoPanel(juce::Graphics& g, juce::Rectangle<float> cell, int frame, int frames);
// The ultimo's square push button: dark, then lit.
void drawUltimoButton(juce::Graphics& g, juce::Rectangle<float> cell, int frame, int frames);
