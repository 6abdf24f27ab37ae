// Static transfer curve of a strip's dynamics block (compressor or
// expander) or gate (expander, gate or ducker): output level against input
// level, one height per pixel column. The curves are computed from the tree
// when the owner calls a setter and kept until the next call.
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// Compressor ratio by the dynamics "ratio" index ("1.1" to "100").
constexpr int ratioCount = 12;
extern const float cfratio[ratioCount];

// Heights measured from the top, one per column 0 to columns - 1, of a graph
// h pixels high. Compressor: mode 0 "COMP", 1 "EXP"; thr dB, ratio as a
// factor, knee 0 to 5; 60 dB per height on both axes.
void dyn_compressorHeights(float* heights, int columns, int h, int mode, float thr, float ratio, float knee);
// Gate: mode 0-2 "EXP2" to "EXP4", 3 "GATE", 4 "DUCK"; thr and range dB;
// 80 dB per height on both axes.
void dyn_gateHeights(float* heights, int columns, int h, int mode, float thr, float range);

class Cdyngraph : public juce::Component
{
public:
    static constexpr int maxColumns = 120;

    Cdyngraph();

    void setDynDiag(int strip);
    void setGateDiag(int strip);
    void paint(juce::Graphics& g) override;

    // Columns the heights cover: the width, at most maxColumns.
    int columns() const;

    float strokeWidth = 1.8f;
    juce::Colour background{ 0xff000000 };
    juce::Colour line{ 0xff63a9ff };
    float heights[maxColumns] = {};
};
