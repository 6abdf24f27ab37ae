// Meters with a printed scale, fed from the meter batches: level meters
// with ballistics, gain-reduction meters and the automix gain meter; and the
// lamps of the LED ladders on the effect pages.
#pragma once

#include "widgets/metercontrol.h"

#include <memory>

// 0 and 1 level meters (scale left; meter windows), 2 and 3 gain reduction
// over 60 and 18 dB, 4 automix gain, 5 and 6 small gain-reduction strip
// bars. Any other type is built as type 1.
using GradMeterType = int;

class gMeter : public juce::Component
{
public:
    explicit gMeter(GradMeterType type);

    // A linear level (1.0 = full scale) on bar 0 or 1.
    void setMeter(int bar, float lin);
    // A signed 16-bit meter value, 32767 = full scale, on bar 0.
    void setS16Meter(int, short s);
    // An automix gain in 1/256 dB below unity on bar 0.
    void setAmixMeter(short g);
    // An automix gain already in dB (-12 to 0) on bar 0, redrawn only when
    // it changed.
    void showAmixGain(float dB);
    // Both bars empty.
    void initMeter();
    // The flat colour the owner paints under the meter. Once it is opaque
    // the bars draw the scale under them themselves and are opaque, so that
    // a level change repaints neither the scale nor the owner.
    void setBackdrop(juce::Colour c);

    void resized() override;
    void paint(juce::Graphics& g) override;

    bool isLevelMeter() const { return type == 0 || type == 1; }
    float floor() const;

    const GradMeterType type;
    bool lightColours;
    bool levelLabels;
    bool grLabels;
    float level[2];
    int barCount = 1;
    int topMargin;
    int divisions;
    float spacing = 0.0f;
    std::unique_ptr<kMeter> bars[2];

private:
    void show(int bar, float displayValue);
    void paintScale(juce::Graphics& g);
    void paintLevelScale(juce::Graphics& g);
    void paintReductionScale(juce::Graphics& g);

    juce::Colour under;
};

// One lamp of an LED ladder; the owning page sets lit and repaints it.
// Type 4 (and below) is a plain red block, 5-9 lamp segments, 10-23 round
// lamps, 24 a large lamp; above 24 nothing is drawn.
class gui_meter_led : public juce::Component
{
public:
    explicit gui_meter_led(int type) : type(type) {}
    void paint(juce::Graphics& g) override;

    int type;
    bool lit = false;
};
