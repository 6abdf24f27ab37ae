// Names and scribble colours of the strips, by strip index: the short names
// are what a scribble field shows while a strip has no name of its own.
#pragma once

#include <juce_graphics/juce_graphics.h>

// Long names of the 80 strips, then "MuteGrp 1" to "MuteGrp 6" at 80-85.
extern const char* const channel_txt[86];
// Short default scribble names of the 80 strips.
extern const char* const channelname_txt[80];
// The eight scribble colours, indexed by a colour value AND 7.
extern const juce::uint32 namecolours[8];

// The scribble colour of colour value c.
inline juce::Colour namecolour(int c) { return juce::Colour(namecolours[c & 7]); }
