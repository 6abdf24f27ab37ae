// The parts of the vintage reverb and vintage room editors that are
// components of their own: the reverb's LED columns, the room's red
// seven-segment readouts (which are also its controls) and its LED bar
// meters. The editors themselves are descriptions in fxvintage.cpp.
#pragma once

#include "effects/SevenSeg.h"
#include "widgets/gradmetercontrol.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <memory>

class Cparam;

// A column of LEDs of which at most one is lit. Kinds 0 and 2 are red, 1 and
// 3 green; kinds 0 and 1 stand 11.7 pixels apart, 2 and 3 29 pixels. LED 0
// is at the top.
class Cledrnd : public juce::Component
{
public:
    Cledrnd(int kind, int count);

    // Any led outside 0..count-1 lights none.
    void setLit(int led);
    void paint(juce::Graphics& g) override;

    const int kind;
    const int count;
    int lit = -1;
};

// The room's readout slider: a plain rotary slider the readout listens to.
class jRotary : public juce::Slider
{
public:
    jRotary() : juce::Slider(juce::Slider::LinearHorizontal, juce::Slider::NoTextBox) { setName("Rotary"); }
};

// A red seven-segment readout of one parameter, kind = the parameter's
// number, which fixes the number format. Dragging on it edits the bound
// parameter through its slider; it shows what the change record brings back.
class Cval7seg : public SevenSeg, private juce::Slider::Listener
{
public:
    static constexpr int width = 120;
    static constexpr int height = 22;

    explicit Cval7seg(int kind);

    // Binds p (null: none) and fits the slider to its range.
    void bind(Cparam* p);
    // Shows the display value x with the unit picture of unitCode.
    void set(float x, int unitCode);
    void paint(juce::Graphics& g) override;

    int unitPicture = 0;
    Cparam* param = nullptr;
    jRotary slider;

private:
    void sliderValueChanged(juce::Slider*) override;
};

// An LED bar meter of twenty red LEDs, LED 0 at the top; LEDs boundary to 19
// are lit.
class Cvntroommtr : public juce::Component
{
public:
    static constexpr int leds = 20;

    Cvntroommtr();

    // v: linear level, 1.0 at full scale.
    void setMeter(float v);
    void resized() override;
    bool isLit(int led) const { return led >= 0 && led < leds && lamps[static_cast<size_t>(led)]->lit; }

    int boundary = leds;

private:
    std::array<std::unique_ptr<gui_meter_led>, leds> lamps;
};
