// Constants the channel pages share: the colours of the six equaliser bands
// and of the low cut, and the section captions of the Channel tab.
#pragma once

#include "widgets/eq_curve.h"

#include <juce_core/juce_core.h>

// The colours of equaliser bands 1-6 (band buttons, graph handles, the band
// faders of the selected band), eqcol6, and of the graph's fifth handle while
// it stands for an input channel's low cut, eqcol_lc, are the graph's own
// (widgets/eq_curve.h): one definition for every page that draws a band.

// Section captions of the Channel tab, left to right; the second and third
// follow the order of the equaliser and dynamics blocks.
constexpr int fieldCaptionCount = 7;
extern const juce::String field_txt[fieldCaptionCount];
