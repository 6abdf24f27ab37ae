// The page shape the Gate and Dyn tabs share: a block's switches and
// selectors, a row of faders with value boxes and scales, the threshold
// fader with its gain-reduction meter, the key-source box, Key Solo, and
// the transfer, envelope and key-filter graphs beside the header column.
// A DynamicsPageSpec says which block, which controls and where; the page
// builds, binds, refreshes and paints from it.
#pragma once

#include "channel/ChannelInputfield.h"
#include "channel/ChannelPage.h"

#include "pageapi/MainView.h"
#include "widgets/buttoncontrol.h"
#include "widgets/combobox.h"
#include "widgets/dyngraph.h"
#include "widgets/env_curve.h"
#include "widgets/fadercontrol.h"
#include "widgets/faderscale.h"
#include "widgets/gradmetercontrol.h"
#include "widgets/meterfadercontrol.h"
#include "widgets/textbox.h"
#include "widgets/time_curve.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <memory>
#include <vector>

class Cchannel;
class Cparam;

// The key sources of a gate or dynamics block, by value: "Self", the input
// channels, auxiliary inputs, effects returns and buses.
constexpr int keySourceCount = 65;
extern const std::array<juce::String, keySourceCount> keysrc_txt;

// One parameter of a strip's block; null where the strip has none.
using ParamOf = Cparam* (*)(const Cchannel&);

struct DynamicsPageSpec
{
    struct Selector
    {
        ParamOf param;
        const char** labels;
        int count;
        bool vertical;
        int pitch;
        juce::Rectangle<int> bounds;
        bool manualTimeOnly; // hidden while automatic time is on
    };

    struct Fader
    {
        ParamOf param;
        juce::Rectangle<int> fader;
        juce::Rectangle<int> box;
        int scaleType;
        juce::Rectangle<int> scale;
        bool time; // attack, hold or release: the envelope graph shows it
    };

    struct Label
    {
        const char* text;
        juce::Rectangle<int> bounds;
        bool bold;
        juce::Justification justification;
    };

    const char* name;
    int chanPage; // the console's channel-screen page of key solo
    bool (*hasBlock)(const Cchannel&);
    void (Cdyngraph::*drawTransfer)(int strip);
    int timeKind; // CtimeCurve::Tkind

    ParamOf on;
    ParamOf threshold;
    ParamOf keySource;
    ParamOf filterOn;
    ParamOf filterType;
    ParamOf filterFrequency;
    ParamOf autoTime; // null: the block has no automatic time
    // What the transfer curve is drawn from.
    std::vector<ParamOf> transferInputs;

    MeterFaderType thresholdType;
    juce::Rectangle<int> thresholdFader;
    juce::Rectangle<int> thresholdBox;
    GradMeterType meterType;
    juce::Rectangle<int> meter;
    int meterValue; // of meter batch 6

    std::vector<Selector> selectors;
    std::vector<Fader> faders;
    std::vector<Label> labels;

    // The page's own faders followed by the attack, hold, release, filter
    // type and filter frequency faders, which both pages place alike.
    static std::vector<Fader> withTimeAndFilter(std::vector<Fader> own, ParamOf attack, ParamOf hold,
                                                ParamOf release, ParamOf filterType, ParamOf filterFrequency);
};

class DynamicsPage : public juce::Component, public juce::Button::Listener, public ChannelPage
{
public:
    DynamicsPage(MainView* owner, const DynamicsPageSpec& spec);
    ~DynamicsPage() override;
    DynamicsPage(const DynamicsPage&) = delete;
    DynamicsPage& operator=(const DynamicsPage&) = delete;

    // ChannelPage
    void processMessage(sMSG* record) override;
    void setParams(int strip) override;
    juce::Component* headerNameField() override { return &header.nameField; }

    // Solo only: key solo with the console following to this page.
    void buttonClicked(juce::Button* b) override;
    void paint(juce::Graphics& g) override;
    void resized() override;

    // The bound strip, or null while unbound or when it lacks the block.
    const Cchannel* boundStrip() const;
    bool automaticTime() const { return autoTime; }

    struct FaderRow
    {
        explicit FaderRow(const DynamicsPageSpec::Fader& s) : spec(s), scale(s.scaleType) {}

        const DynamicsPageSpec::Fader& spec;
        FaderScale scale;
        kFader fader{ kFaderVertical };
        kTextbox box;
    };

    const DynamicsPageSpec& spec;
    MainView* const owner;
    kButton active;
    kButton autoTimeButton;
    kButton filter;
    kButton solo{ "Solo", juce::Colour(0xfffed641) };
    juce::OwnedArray<rButton> selectors;
    juce::OwnedArray<FaderRow> faders;
    mFader thresholdFader;
    kTextbox thresholdBox;
    kCombobox keySource;
    Cdyngraph transferGraph;
    CtimeCurve envelopeGraph;
    CenvCurve filterGraph;
    ChannelInputfield header;
    gMeter gainMeter;
    int strip = -1; // none yet

private:
    Cparam* param(ParamOf of) const;
    void bindFaders();
    void bindSelectors();
    void showTransfer();
    void showFilter();
    bool refreshControl(Cparam* p);
    void refreshGraphs(Cparam* p);
    void meters(const sMSG& record);

    bool autoTime = false;
};
