// The EQ tab: the parametric equaliser of the selected strip (four bands on
// input channels, auxiliary inputs and effects returns, six on buses,
// matrices and mains) with the low cut of input channels 1-32, the combined
// response as a graph with one handle per band, and the console's analyser
// laid over it on request, tapped before or after the equaliser. Every
// control is bound to its parameter; the page only sends the analyser
// source itself, since the queue keeps "/-" paths to itself.
#pragma once

#include "channel/ChannelInputfield.h"
#include "channel/ChannelPage.h"

#include "pageapi/MainView.h"
#include "widgets/buttoncontrol.h"
#include "widgets/combobox.h"
#include "widgets/eq_curve.h"
#include "widgets/fadercontrol.h"
#include "widgets/rta_curve.h"
#include "widgets/textbox.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <cstdint>
#include <memory>

class Cparam;

class ChannelEq : public juce::Component, public juce::Button::Listener, public ChannelPage
{
public:
    static constexpr int maxBands = 6;
    static constexpr int rows = 3; // gain, frequency, Q
    static constexpr int analyserBatch = 15;

    explicit ChannelEq(MainView* owner);
    ChannelEq(const ChannelEq&) = delete;
    ChannelEq& operator=(const ChannelEq&) = delete;

    // ChannelPage
    void processMessage(sMSG* record) override;
    void setParams(int strip) override;
    juce::Component* headerNameField() override { return &inputfield.nameField; }

    // Refreshes everything that depends on the bound strip.
    void initeq();
    // Band band of the graph from the tree, repainted.
    void calc_eqgraph(int band);
    // Computes the analyser source, stores it and tells the console.
    void setrtasource();
    // The page's copy of the newest analyser frame: 100 levels, 1/256 dB.
    static const int16_t* getrtacurve();

    void buttonClicked(juce::Button* b) override;
    void paint(juce::Graphics& g) override;
    void resized() override;

    // The value box of row (0 gain, 1 frequency, 2 Q) and band.
    kTextbox& valueBox(int row, int band) { return valueBoxes[static_cast<size_t>(row * maxBands + band)]; }

    MainView* const owner;
    std::array<kCombobox, maxBands> typeBoxes;
    std::array<kTextbox, rows * maxBands> valueBoxes;
    std::array<std::unique_ptr<kButton>, maxBands> bandButtons;
    std::array<iButton, maxBands> flatButtons;
    kTextbox lowCutBox;
    iButton lowCutButton;
    kButton rtaButton;
    tButton preButton{ "Pre", 0 };
    tButton specButton{ "Spec", 0 };
    kButton eqButton;
    kButton resetButton;
    CeqCurve graph{ this };
    CrtaCurve rta{ this };
    std::array<std::unique_ptr<kFader>, rows> bandFaders;
    ChannelInputfield inputfield;

    int bandCount = 4;
    int strip = 0;
    int selectedBand = 0;
    bool firstCrossover = false;
    bool lastCrossover = false;

private:
    bool hasEq() const;
    bool hasLowCut() const { return strip >= 0 && strip < 32 && bandCount < maxBands; }
    // Column k holds a band whose boxes show: a crossover of the first or
    // last band takes its neighbour's column.
    bool columnShown(int k) const;
    // Shown as the current tab (the tab frame holds only that page).
    bool shownAsTab() const { return isVisible() && getParentComponent() != nullptr; }
    Cparam* bandParam(int row, int band) const;
    Cparam* bandType(int band) const;
    void bindColumns();
    void refreshBoxes();
    void refillTypeBox(int k);
    void refreshBandButtons();
    void refreshGraph();
    void graphMode();
    void showFlatButton(int k);
    void selectBand(int band);
    void bandChanged(int k);
    // The records of the strip's on switches, low cut and selected band, and
    // those of the analyser settings; the first says whether it was one.
    bool stripRecord(const Cparam* p);
    void analyserRecord(const Cparam* p);
    void flatClicked(int k);
    void overlayChanged(bool on);
    void meters(const sMSG& record);
    void layoutAnalyser();
};
