// Magnitude response of a gate's or compressor's key filter, with a mark at
// its frequency. The owner gives the filter type and frequency.
#pragma once

#include "filtermath.h"

#include <juce_gui_basics/juce_gui_basics.h>

class CenvCurve : public juce::Component
{
public:
    CenvCurve();

    // Key filter type 0-8 ("LC6" ... "10.0") at f Hz; repaints.
    void setCoeffs(int type, float f);
    void paint(juce::Graphics& g) override;

    // Row of a level in dB: 0 dB at (1 - centre) of the height.
    float levelY(double level) const;

    double coeffs[sectionSize];
    float frequency = 0.0f;
    float centre = 0.7f;
    int span = 40;
    juce::Colour background{ 0xff000000 };
    juce::Colour stroke{ 0xff808080 };
    juce::Colour fill{ 0x80808080 };
    int fillMode = 2;
    float strokeWidth = 1.8f;
};
