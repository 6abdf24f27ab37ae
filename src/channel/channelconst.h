// Constants the channel pages share: the colours of the six equaliser bands
// and of the low cut, and the section captions of the Channel tab.
#pragma once

// The band colours eqcol6 and the low-cut colour eqcol_lc are the
// equaliser graph's, which every page that colours bands shares.
#include "widgets/eq_curve.h"

#include <juce_core/juce_core.h>

// Section captions of the Channel tab, left to right; the second and third
// follow the order of the equaliser and dynamics blocks.
constexpr int fieldCaptionCount = 7;
extern const juce::String field_txt[fieldCaptionCount];
