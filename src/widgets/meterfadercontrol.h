// The fader of the channel strips and of several channel-editor and meter
// pages: a bound fader slider with its printed dB scale, one or two level
// bars beside it and, on the strip fader, an automix slider with its gain
// bar.
#pragma once

#include "widgets/metercontrol.h"

#include <memory>

class Cparam;

// 0 strip fader, 1 and 2 plain dB scales of 80 and 60 dB, 3 fader-law scale
// with labels, 4 the thin left/centre/right faders of the main page.
using MeterFaderType = int;

class mFader : public juce::Component, public juce::Slider::Listener
{
public:
    explicit mFader(MeterFaderType type);

    // Binding: range 0 .. step count and the stored index, without
    // notifying; null only unbinds.
    void setParam(Cparam* p);
    void setAmixParam(Cparam* p);
    // Show the bound values again without notifying.
    void resetValue();
    void resetAmixValue();

    // A linear level (1.0 = full scale) on bar 0 (A) or 1 (B).
    void setMeter(int bar, float lin);
    // An automix gain in 1/256 dB below unity on bar C.
    void setAmixMeter(short g);

    void sliderValueChanged(juce::Slider* s) override;
    void resized() override;
    void paint(juce::Graphics& g) override;

    // Level at which a falling bar stops.
    float holdFloor() const { return type == 1 ? -80.0f : -70.0f; }

    const MeterFaderType type;
    Cparam* faderParam = nullptr;
    Cparam* amixParam = nullptr;
    int barCount = 1;
    float level[2];
    float amixLevel = -80.0f;
    bool selected;
    bool amixShown = false;
    juce::Slider fader{ juce::Slider::LinearVertical, juce::Slider::NoTextBox };
    juce::Slider amix{ juce::Slider::ThreeValueVertical, juce::Slider::NoTextBox };
    kMeter barA{ 0 };
    kMeter barB{ 0 };
    kMeter barC{ 1 };

private:
    void refreshWheel();
    void parkBars();
    void selectStripOf(const Cparam* p);
    void paintScale(juce::Graphics& g);
    // The black the strip fader's bars stand in.
    juce::Rectangle<int> meterWell() const;
    // True when the strip fader's black holds the whole bar and no slider
    // reaches over it: the bar can then draw what lies under it itself.
    bool onOwnBlack(const kMeter& bar) const;
    void paintStripScale(juce::Graphics& g);
    void paintDecadeScale(juce::Graphics& g, int n);
    void paintQuarterScale(juce::Graphics& g, bool labelled);
};
