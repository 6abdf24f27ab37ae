// Magnitude response of one strip's equaliser: up to six bands and, on input
// channels, the preamp's high-pass filter, with one draggable handle per band
// on the channel editor's equaliser page. Owners push the values in with
// setCoeffs and setHpfCoeffs and repaint; a handle gesture goes through the
// parameter setters, so every page follows by the ordinary change records.
#pragma once

#include "filtermath.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <memory>

class CeqCurve;

// The six band colours and the high-pass handle colour, shared by every
// page that colours equaliser bands.
extern const juce::uint32 eqcol6[6];
extern const juce::uint32 eqcol_lc;

// Band type index to filter recipe: eqHelper shapes for "LCut" to "HCut",
// crossover recipes 0 to 7 for "BU6" to "LR24".
constexpr int eqTypeCount = 14;
extern const unsigned char scftypes[eqTypeCount];

// Fractional frequency steps of earlier horizontal drags, one per band,
// shared by every graph so a slow drag is never lost.
extern float ddelta[6];

class FilterDrag : public juce::Component
{
public:
    static constexpr int size = 40;

    FilterDrag(CeqCurve* owner, int band);

    void mouseDown(const juce::MouseEvent& e) override;
    void mouseDrag(const juce::MouseEvent& e) override;
    void mouseUp(const juce::MouseEvent& e) override;
    void mouseWheelMove(const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel) override;
    void paint(juce::Graphics& g) override;
    void resized() override;

    // Screen position of the press or of the last applied drag step.
    int lastX = 0;
    int lastY = 0;
    CeqCurve* owner;
    int band;
};

class CeqCurve : public juce::Component
{
public:
    static constexpr int sections = 6;
    static constexpr int handleCount = 6;

    // Changes a handle can make.
    enum Tdragkind : int
    {
        DRAG_FREQ = 1,
        DRAG_GAIN = 2,
        DRAG_Q = 3,
    };

    explicit CeqCurve(void* owner = nullptr);

    // One band's section(s) from its type index, f Hz, g dB and Q. Does not
    // repaint. On strips with six bands a crossover in band 1 or 6 owns its
    // neighbour's section, so a change of that neighbour is ignored.
    void setCoeffs(int strip, int band, int type, float f, float g, float q);
    // The input channel's high-pass, drawn as 4th-order Butterworth.
    void setHpfCoeffs(int, int, float f);
    // Shows handles 0 to n - 1; callable from any thread.
    void setFreqlines(int n);
    // One handle gesture on the selected channel (/-stat/selidx).
    void changeMouseValue(unsigned band, int kind, int delta);

    void paint(juce::Graphics& g) override;
    void resized() override;

    // Where marker i sits (column, row) for the current size.
    juce::Point<int> markerPosition(int i) const;
    // The level in dB the graph draws at f for a run of sections.
    double levelAt(int firstSection, int count, float f) const;

    double coeffs[sections][sectionSize];
    int selectedBand = 0;
    int labelWidth = 32;
    int labelHeight = 32;
    int span = 40;
    int mode = 0; // bit 0 equaliser on, bit 1 high-pass on
    int strip = 0;
    float centre = 0.5f;
    float pixelStep = 0.0f;
    int bandCount = 4;
    int shownHandles = 0;
    int handleOffset = FilterDrag::size / 2;
    float bandFreq[8] = {};
    float bandGain[8] = {};
    juce::Colour background{ 0x00000000 };
    juce::Colour grid{ 0xff555555 };
    juce::Colour curveStroke[2] = { juce::Colour(0xff2e79ff), juce::Colour(0x00000000) };
    juce::Colour curveFill[2] = { juce::Colour(0x802e79ff), juce::Colour(0x00000000) };
    juce::Colour bandColour[handleCount];
    std::array<std::unique_ptr<FilterDrag>, handleCount> handles;
    int fillMode = 2; // 0 stroke only, 1 fill only, 2 fill then stroke
    float strokeWidth = 1.8f;
    juce::Image hpfLabel;
    juce::Image bandLabel[handleCount];

private:
    bool isHpfHandle(int i) const { return i == 4 && bandCount != 6; }
    void drawGrid(juce::Graphics& g, int w, int h) const;
    void drawCurve(juce::Graphics& g, int firstSection, int count, juce::Colour stroke, juce::Colour fill) const;
    void drawMarkers(juce::Graphics& g);
    float levelY(double level) const;
};
