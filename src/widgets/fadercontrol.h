// The linear faders: kFader, the bound fader of every page, and FxFader, the
// fader of the effect pages, which paints its own scale and cap from images
// and lays an invisible kFader over them to take the mouse.
#pragma once

#include "widgets/boundslider.h"

// 0 vertical, 1 horizontal, 2 vertical inside an FxFader (its user edits
// mark the change for the linked effect unit).
enum kFaderType : int
{
    kFaderVertical = 0,
    kFaderHorizontal = 1,
    kFaderEffect = 2,
};

class kFader : public BoundSlider
{
public:
    explicit kFader(kFaderType type);

    // Binds p and shows its value without notifying; null only unbinds.
    void setParam(Cparam* p);
    void sliderValueChanged(juce::Slider* s) override;

    const kFaderType type;
};

// Layout type of an FxFader, 0 to 11: inner fader bounds, cap travel and the
// pictures painted (see fadercontrol.cpp).
using FadType = int;

class FxFader : public juce::Component
{
public:
    // steps: the value index at the top until the fader is bound.
    FxFader(FadType type, int steps, int);

    void setParam(Cparam* p);
    void paint(juce::Graphics& g) override;
    // Top of the cap for the shown value: 0 at the top value, the travel
    // lower at the bottom value.
    int capOffset() const;

    int innerWidth = 0;
    int innerHeight = 0;
    int innerTop = 0;
    const FadType type;
    int topValue;
    const int bottomValue = 0;
    float pixelsPerStep;
    int shownValue = 0;
    kFader fader{ kFaderEffect };
};
