// The upper strip of a strip column (processing overview, pan, sends and
// meters above the channel strip). For now it is an empty column of the
// strip's background that takes what the dispatch offers it and shows
// nothing.
#pragma once

#include "pageapi/MainView.h"
#include "pageapi/StripAreaTarget.h"

#include <juce_gui_basics/juce_gui_basics.h>

class MixerStrip : public juce::Component, public MixerStripTarget
{
public:
    static constexpr int width = 47;
    static constexpr int height = 306;

    MixerStrip(MainView* owner, int strip);

    void setParams() {}
    void processMessage(sMSG*) override {}
    void setStripMeter(int, short) override {}
    void rebind() override { setParams(); }
    void paint(juce::Graphics& g) override;

    MainView* const owner;
    const int strip;
};
