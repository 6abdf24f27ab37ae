// The Channel tab: the selected strip's whole processing chain on one page,
// in panels from left to right: input (gain or trim, phantom, polarity,
// delay, low cut, insert), noise gate, equaliser and dynamics (in the order
// the strip runs them, the insert before or after them), main outputs (main
// and mono assignment, pan or balance, automix, DCA and mute groups) and the
// bus or matrix sends. Each block switches and adjusts in place.
#pragma once

#include "channel/ChannelInputfield.h"
#include "channel/ChannelPage.h"
#include "channel/InsertList.h"

#include "pageapi/MainView.h"
#include "widgets/buttoncontrol.h"
#include "widgets/dyngraph.h"
#include "widgets/eq_curve.h"
#include "widgets/fadercontrol.h"
#include "widgets/faderscale.h"
#include "widgets/gradmetercontrol.h"
#include "widgets/meterfadercontrol.h"
#include "widgets/textbox.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <memory>
#include <vector>

class Cchannel;

class ChannelDetail : public juce::Component, public ChannelPage, public juce::Button::Listener
{
public:
    static constexpr int sendRows = 16;
    static constexpr int sendPairs = 8;
    static constexpr int dcaCount = 8;
    static constexpr int muteGroupCount = 6;

    explicit ChannelDetail(MainView* owner);

    void setParams(int strip) override;
    void processMessage(sMSG* record) override;
    juce::Component* headerNameField() override { return &header.nameField; }
    // The bands of the shown strip into the graph, which repaints.
    void calc_eqgraph();

    void paint(juce::Graphics& g) override;
    void resized() override;
    // The link, DCA, mute-group and automix buttons.
    void buttonClicked(juce::Button* b) override;

    // What paint draws, as data: the dark panels' left edges, the insert
    // column's left edge (-1 without one), and every title and label.
    struct Caption
    {
        juce::String text;
        juce::Rectangle<int> box;
        juce::Justification justification;
        bool title;
    };
    std::vector<int> panelLefts() const;
    int insertColumn() const;
    std::vector<Caption> captions() const;

    MainView* const owner;
    int strip = 0;
    int insertPos = -1; // "insert" "pos"; -1 without an insert
    int dynPos = -1;    // "dyn" "pos"; -1 without dynamics, 1 for aux inputs and effects returns

    iButton linkButton;
    iButton phantomButton;
    iButton phaseButton;
    iButton delayButton;
    iButton insertButton;
    iButton lowcutButton;
    iButton lrButton;
    iButton mcButton;
    kButton gateButton;
    kButton eqButton;
    kButton dynButton;
    mFader gateThreshold{ 1 };
    mFader dynThreshold{ 2 };
    gMeter gateMeter{ 2 };
    gMeter dynMeter{ 3 };
    FaderScale gainScale{ 0 };
    FaderScale trimScale{ 2 };
    FaderScale lowcutScale{ 3 };
    kFader gainFader{ kFaderVertical };
    kFader trimFader{ kFaderVertical };
    kFader lowcutFader{ kFaderVertical };
    iButton insertPosButton;
    iButton dynPosButton;
    InsertList insertList;
    std::array<std::unique_ptr<kFader>, sendRows> sendFaders;
    gButton automixX;
    gButton automixY;
    std::array<gButton, dcaCount> dcaButtons;
    std::array<std::unique_ptr<kButton>, muteGroupCount> muteButtons;
    Cdyngraph gateGraph;
    Cdyngraph dynGraph;
    CeqCurve eqGraph;
    kTextbox panBox;
    kFader panFader{ kFaderVertical };
    std::array<std::unique_ptr<iButton>, sendRows> sendOnButtons;
    std::array<std::unique_ptr<kFader>, sendPairs> sendPans;
    ChannelInputfield header;

private:
    Cchannel* channel() const;
    bool feedsInsert() const;
    void bindLevels(const Cchannel& ch);
    void bindButtons(const Cchannel& ch);
    void bindSends(const Cchannel& ch);
    void bindSendPans(const Cchannel& ch);
    void bindGraphs(const Cchannel& ch);
    void bindGroups(const Cchannel& ch);
    void colourDca(int j);
    void showBlockOn(kButton& button, Cdyngraph& graph, const Cparam* on);
    bool refreshButtons(const Cparam* p);
    bool refreshFaders(const Cparam* p);
    bool refreshDynamics(sMSG* record, const Cparam* p);
    bool refreshGroups(sMSG* record, const Cparam* p);
    void refreshSends(const Cparam* p);
};
