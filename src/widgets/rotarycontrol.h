// The knobs of the effect pages: FxRotary shows one frame of a film strip
// (every position of the knob drawn side by side) and lays an invisible
// kRotary over it that takes the mouse.
#pragma once

#include "widgets/boundslider.h"

// Every knob is an effect-page knob: its user edits mark the change for the
// linked effect unit.
enum kRotaryType : int
{
    kRotaryEffect = 1,
};

class kRotary : public BoundSlider
{
public:
    explicit kRotary(kRotaryType type);

    void sliderValueChanged(juce::Slider* s) override;

    const kRotaryType type;
};

class FxRotary : public juce::Component
{
public:
    // A plain strip: value v shows frame v * frames / step count.
    FxRotary(juce::Image strip, int frames);
    // An offset strip of 51 frames: value v shows frame offset + 6 v.
    FxRotary(juce::Image strip, int offset, int, int);

    // Sizes the knob from the strip, binds the inner rotary (null unbinds)
    // and shows the value.
    void setParam(Cparam* p);
    // Shows the bound value again without notifying.
    void resetValue();
    void paint(juce::Graphics& g) override;

    int frameWidth = 0;
    int frameHeight = 0;
    const int frameCount;
    const int frameStep;
    const int frameOffset;
    int currentFrame = 0;
    const juce::Image strip;
    kRotary rotary{ kRotaryEffect };

private:
    int frameFor(int value) const;
};
