// The analyser page, the content of the RTA window: the analyser graph with
// the controls of the analyser preferences beside and below it, and a
// compact toggle that leaves the graph alone. The main view builds it once;
// its controls are bound here, at construction.
#pragma once

#include "widgets/buttoncontrol.h"
#include "widgets/combobox.h"
#include "widgets/fadercontrol.h"
#include "widgets/faderscale.h"
#include "widgets/rta_curve.h"
#include "widgets/textbox.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>

class MainView;

class RtaModule : public juce::Component, public juce::Slider::Listener, public juce::Button::Listener
{
public:
    static constexpr int faderGroups = 4;
    static constexpr int gainGroup = 2;
    static constexpr int optionCount = 6;
    static constexpr int sourceCount = 74;

    explicit RtaModule(MainView* owner);

    // The option toggles write their bit of the analyser options.
    void buttonClicked(juce::Button* b) override;
    // The gain fader writes both gains, so that both ranges keep its step.
    void sliderValueChanged(juce::Slider* s) override;

    // The source box's texts: the selected channel, the monitor, then the
    // strips.
    static juce::StringArray sourceTexts();
    // The gain the gain fader edits: the 60 dB range has a gain of its own.
    static Cparam* gainParam();

    // One fader with its value box and its scale.
    struct FaderGroup
    {
        FaderScale scale{ 10 };
        kFader fader{ kFaderVertical };
        kTextbox box;
    };

    MainView* const owner;
    juce::Image compactOff;
    juce::Image compactOn;
    std::array<FaderGroup, faderGroups> groups;
    rButton position;
    rButton detector;
    rButton range;
    tButton autoGain;
    std::array<std::unique_ptr<tButton>, optionCount> options;
    kCombobox source;
    kButton mode;
    CrtaCurve graph;
    iButton compact;

private:
    void buildFaderGroups();
};
