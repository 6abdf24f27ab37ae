// The main and solo meter, the content of the "Main" window: the main bus's
// mono/centre, left and right levels on three meters, scale labels on the
// middle one only. It is fed by the dispatch whether its window is open or
// not.
#pragma once

#include "pageapi/ModuleTargets.h"
#include "widgets/gradmetercontrol.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>

class MainSoloMeter : public juce::Component, public MainSoloMeterTarget
{
public:
    MainSoloMeter();

    // Its window is about to show it: laid out again, meters at their floor.
    void prepareShow();

    void resized() override;
    void paint(juce::Graphics& g) override;

    // MainSoloMeterTarget
    void setMainMeter(int meter, float value) override;
    void repaintMeters() override;

    // Mono/centre, left, right.
    std::array<gMeter, 3> meters{ { gMeter(0), gMeter(0), gMeter(0) } };
};
