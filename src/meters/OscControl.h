// The "Oscillator" page of the monitor window: the test oscillator's on
// switch, level, two preset frequencies and the choice between them, its
// waveform and the bus or output whose signal it replaces, and its meter.
// The monitor stage hands it what it shows; the stage also sends the on
// switch to the console, which the queue never does for "/-" paths.
#pragma once

#include "MonitorPanels.h"

#include "widgets/buttoncontrol.h"
#include "widgets/combobox.h"
#include "widgets/gradmetercontrol.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <memory>

class Cparam;

class OscControl : public juce::Component
{
public:
    static constexpr int destinationCount = 26;
    enum Fader
    {
        levelFader,
        f1Fader,
        f2Fader,
        faderCount
    };

    OscControl();

    void paint(juce::Graphics& g) override;
    void resized() override;

    // The meter from a linear level.
    void setMeter(float value);
    // The controls bound to p show its value, nothing notified.
    void showParam(const Cparam* p);

    gMeter meter{ 1 };
    kButton tone;
    rButton frequency;
    rButton waveform;
    kCombobox destination;

    std::array<std::unique_ptr<monitorpanel::FaderGroup>, faderCount> faders;
};
