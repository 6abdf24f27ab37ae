// The "Monitor" page of the monitor window: the solo node's options, its
// monitor source, the delay, dim, trim and level faders, and the monitor
// meter. The delay is also shown in metres and feet through two editor-side
// mirrors that hold the delay's own step index.
#pragma once

#include "MonitorPanels.h"

#include "widgets/buttoncontrol.h"
#include "widgets/combobox.h"
#include "widgets/gradmetercontrol.h"
#include "widgets/textbox.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <memory>

class Cparam;

class MonitorControl : public juce::Component
{
public:
    static constexpr int optionCount = 8;
    static constexpr int switchCount = 4;
    static constexpr int sourceCount = 7;
    enum Fader
    {
        delayFader,
        dimFader,
        trimFader,
        levelFader,
        faderCount
    };

    MonitorControl();

    void paint(juce::Graphics& g) override;
    void resized() override;

    // Bar 0 or 1 of the monitor meter, from a linear level.
    void setMeter(int bar, float value);
    // The controls bound to p show its value, nothing notified.
    void showParam(const Cparam* p);
    // The feet or the metres box reads its mirror again.
    void rereadDelayBox(bool feet);

    // Solo options, then Delay, Dim, Mono and Mute, in the order of the
    // page's tables.
    std::array<std::unique_ptr<tButton>, optionCount> options;
    std::array<std::unique_ptr<kButton>, switchCount> switches;
    kCombobox source;

    std::array<std::unique_ptr<monitorpanel::FaderGroup>, faderCount> faders;
    kTextbox feetBox;
    kTextbox metresBox;
    gMeter meter{ 0 };

private:
    void buildButtons();
    void buildFaders();
};
