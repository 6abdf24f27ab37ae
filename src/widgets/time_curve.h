// Attack, hold and release of a strip's gate or compressor as a trapezoid,
// read from the tree at every paint.
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The trapezoid of a graph w by h for attack (index 0-120), hold and release
// (indices 0-100): rising from (left - attackWidth, h) to (left, top), flat
// to (right, top), falling to (right + releaseWidth, h).
struct EnvelopeShape
{
    int left;
    int right;
    int top;
    int attackWidth;
    int releaseWidth;
};
EnvelopeShape envelope_shape(int w, int h, int attack, int hold, int release);

class CtimeCurve : public juce::Component
{
public:
    enum Tkind : int
    {
        KIND_GATE = 0,
        KIND_DYN = 1,
    };

    void paint(juce::Graphics& g) override;

    int kind = KIND_GATE;
    int strip = 0;
    juce::Colour background{ 0xff000000 };
    juce::Colour stroke{ 0xff63a9ff };
    juce::Colour fill{ 0x8063a9ff };
    int fillMode = 2; // 0 stroke only, 1 fill only, 2 fill then stroke
    float strokeWidth = 1.8f;

private:
    // The attack, hold and release parameters of the strip's block, or
    // false when the strip has no such block.
    bool readTimes(int& attack, int& hold, int& release) const;
};
