// The Sends tab: the shown strip's sends to the 16 mix buses (input
// channels, auxiliary inputs, effects returns) or to the 6 matrices (buses
// and the two mains). Each column shows the destination's scribble, the tap
// point as a column of radio toggles, the send's on switch, its level fader
// with the destination's meter and a value box; a linked destination pair
// gets one pan bar and an "LR PAN" switch that makes it follow the strip's
// own pan. With the sends-link toggle on, a tap chosen on an input strip is
// given to all 48 input strips. Matrices and DCAs have no sends: the page
// hides itself for them.
#pragma once

#include "channel/ChannelInputfield.h"
#include "channel/ChannelPage.h"

#include "pageapi/MainView.h"
#include "widgets/buttoncontrol.h"
#include "widgets/fadercontrol.h"
#include "widgets/meterfadercontrol.h"
#include "widgets/namefield.h"
#include "widgets/textbox.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <memory>

class Cchsend;

class ChannelSends : public juce::Component, public juce::Button::Listener, public ChannelPage
{
public:
    static constexpr int busSends = 16;
    static constexpr int matrixSends = 6;
    static constexpr int tapCount = 6;
    static constexpr int subgroupTap = 5; // "GRP", input strips only
    static constexpr int pairs = busSends / 2;

    // One send's column.
    struct Column
    {
        std::array<std::unique_ptr<juce::ToggleButton>, tapCount> taps;
        iButton on;
        mFader level{ 3 };
        kTextbox box;
        NameField name{ 48, false, false, false };
    };

    explicit ChannelSends(MainView* owner);
    ~ChannelSends() override;

    void processMessage(sMSG* record) override;
    void setParams(int strip) override;
    juce::Component* headerNameField() override { return &inputfield.nameField; }

    void buttonClicked(juce::Button* b) override;
    void paint(juce::Graphics& g) override;
    void resized() override;

    // The shown strip's kind, by strip index.
    static bool hasBusSends(int strip) { return strip >= 0 && strip < 48; }
    static bool hasMatrixSends(int strip) { return (strip >= 48 && strip < 64) || strip == 70 || strip == 71; }

    MainView* const owner;
    std::array<Column, busSends> columns;
    std::array<std::unique_ptr<kFader>, pairs> pans;
    std::array<kButton, pairs> lrPans;
    ChannelInputfield inputfield;
    iButton linkToggle;
    int strip = 0;

private:
    int shownSends() const;
    // The destination strip of send j of the shown strip.
    int destination(int j) const;
    Cchsend* send(int j) const;
    bool pairLinked(int pair) const;
    void showTap(int j, int tap);
    void bindColumn(int j);
    void bindPair(int pair);
    void hideColumn(int j);
    void chooseTap(int j, int tap);
    bool destinationChanged(const sMSG& record, const Cparam* p) const;
    bool refreshSendsOf(const Cparam* p);
    void layoutColumns(int pitch, int first, int count);
    void paintTapLabels(juce::Graphics& g, int rows, int rightColumn);
};
