// The signal tap of a routed output: the point in the source strip's chain
// where the signal is taken. Values 0 to 8; each even value is a tap point,
// the odd value above it the same point "+ Mute", 8 is post fader. Every
// routing display names, colours and marks a tap through these.
#pragma once

#include <juce_graphics/juce_graphics.h>

constexpr int signalTapCount = 9;

extern const char* const taps_txt[signalTapCount];   // long names
extern const char* const sigtap_txt[signalTapCount]; // short names
extern const char* const tappos_txt[signalTapCount]; // names of the speaker setup table

// The tap pair: the tap point without its mute variant, 0 to 4.
inline int signaltap_pair(int tap) { return tap / 2; }
// Odd taps (those "+ Mute") show a filled dot, even taps a ring.
inline bool signaltap_isDot(int tap) { return (tap & 1) != 0; }
// The colour of the tap's pair; a value outside 0-8 takes the nearest pair.
juce::Colour signaltap_colour(int tap);
// The tap mark in the tap colour, filling the square box.
void signaltap_drawMark(juce::Graphics& g, juce::Rectangle<float> box, int tap);
