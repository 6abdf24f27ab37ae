// The analyser page, the content of the RTA window: the analyser graph with
// the controls of the analyser preferences beside and below it, and a
// compact toggle that leaves the graph alone. The main view builds it once;
// its controls are bound here, at construction. It hears every record, open
// or not, and keeps the console's analyser source point in step with the
// preferences.
#pragma once

#include "pageapi/ModuleTargets.h"

#include "widgets/buttoncontrol.h"
#include "widgets/combobox.h"
#include "widgets/fadercontrol.h"
#include "widgets/faderscale.h"
#include "widgets/rta_curve.h"
#include "widgets/textbox.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <cstdint>

class MainView;

class RtaModule : public juce::Component,
                  public juce::Slider::Listener,
                  public juce::Button::Listener,
                  public RecordTarget
{
public:
    static constexpr int faderGroups = 4;
    static constexpr int gainGroup = 2;
    static constexpr int optionCount = 6;
    static constexpr int sourceCount = 74;
    static constexpr int analyserBatch = 15;
    static constexpr int compactBelow = 440; // page width under which the compact toggle is small

    explicit RtaModule(MainView* owner);

    void paint(juce::Graphics& g) override;
    void resized() override;
    void processMessage(sMSG* record) override;

    // Works out the console's analyser source point from the preferences
    // and, when it differs, stores it and tells the console.
    static void setrtasource();
    // The newest analyser frame, 100 bands in 1/256 dB.
    static const int16_t* getrtacurve();
    // Readies the page for its window being shown: empty bands, the graph
    // set up and scaled, and, when not compact, the preferences taken from
    // the point the console analyses.
    void prepareShow();
    // Band edges, vertical scale and gain offset of the graph for its
    // present size and the gain preferences.
    void displayScaling();
    bool isCompact() const { return compact.getToggleState(); }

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
    void bindGainGroup();
    void takeConsolePoint();
    void showControls();
    void handlePreference(Cparam* p, bool fromConsole);
    void followSolo();
    void paintTexts(juce::Graphics& g) const;
    void paintFrequencies(juce::Graphics& g) const;

    static int16_t bufRta[CrtaCurve::bands];
    // A solo took the analyser from the chosen fixed strip, which comes
    // back when the solo ends.
    bool soloTookChosenStrip = false;
    // The link's state at the last analyser frame: the first frame after
    // going offline clears the held peaks.
    bool linkWasUp = true;
};
