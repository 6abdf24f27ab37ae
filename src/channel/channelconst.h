// Constants the channel pages share: the colours of the six equaliser bands
// and of the low cut, and the section captions of the Channel tab.
#pragma once

#include <juce_core/juce_core.h>

// Bands 1-6 of the equaliser: band buttons, graph handles, and the band
// faders of the selected band.
inline constexpr juce::uint32 eqcol6[6] = { 0xff00ccc9, 0xff23727f, 0xffec008c, 0xffffa800, 0xff39b54a, 0xffed1c24 };
// The graph's fifth handle while it stands for an input channel's low cut.
inline constexpr juce::uint32 eqcol_lc = 0xffa6f3f7;

// Section captions of the Channel tab, left to right; the second and third
// follow the order of the equaliser and dynamics blocks.
constexpr int fieldCaptionCount = 7;
extern const juce::String field_txt[fieldCaptionCount];
