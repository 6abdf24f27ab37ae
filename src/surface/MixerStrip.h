// The upper strip of a strip column: a compact overview of one strip's
// processing, from the input gain or trim with phantom power, the insert and
// polarity switches, the bus or matrix sends, the gate, equaliser and
// dynamics graphs down to the pan. Each strip index has one, built with the
// widgets its kind has; DCA strips have none.
//
// Its switches keep their parameters without being bound: a plain click
// opens the matching page of the channel editor and selects the strip, and
// only a command-click or right-click toggles the value.
#pragma once

#include "pageapi/MainView.h"
#include "pageapi/StripAreaTarget.h"
#include "surface/blockviews.h"
#include "widgets/textbox.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include <optional>
#include <vector>

class Cchannel;
class Cparam;

class MixerStrip : public juce::Component,
                   public MixerStripTarget,
                   private juce::Button::Listener,
                   private juce::AsyncUpdater
{
public:
    static constexpr int width = 47;
    static constexpr int height = 306;

    // The gate or dynamics block's transfer curve with its gain-reduction
    // meter and the transparent switch over both.
    using DynamicsView = DynamicsBlockView;

    MixerStrip(MainView* owner, int strip);
    ~MixerStrip() override;

    // Binds every widget to its strip again (gain or trim, phantom, send
    // taps, pair pans) and redraws the graphs.
    void setParams();
    // The same, once the records waiting on the message thread are through:
    // a transfer or a routing change brings hundreds of records that each
    // ask for it, and one binding after the last serves them all.
    void rebindSoon() { triggerAsyncUpdate(); }
    // A rebinding asked for and not done yet is done now.
    void rebindIfPending() { handleUpdateNowIfNeeded(); }
    void calc_eqgraph();
    void processMessage(sMSG* record) override;
    // Meter 0 is the gate's gain reduction, meter 1 the dynamics'.
    void setStripMeter(int meter, short value) override;
    void rebind() override { rebindSoon(); }

    void paint(juce::Graphics& g) override;
    void resized() override;
    // The caption painted above matrix send row 0-5 of a bus or main.
    juce::String matrixSendLabel(int row) const;

    MainView* const owner;
    const int strip;
    bool selected = false;

    // Null or empty where the strip's kind lacks the widget.
    std::unique_ptr<iButton> insertSwitch;
    std::unique_ptr<iButton> phantomSwitch;
    std::unique_ptr<iButton> polaritySwitch;
    std::unique_ptr<kTextbox> gainBox;
    std::unique_ptr<kFader> gainBar;
    std::unique_ptr<DynamicsView> gate;
    std::unique_ptr<DynamicsView> dyn;
    std::unique_ptr<CeqCurve> eqGraph;
    std::unique_ptr<kButton> eqSwitch;
    // 16 bus sends on inputs, auxiliary inputs and effects returns; 6 matrix
    // sends on buses and mains.
    std::vector<std::unique_ptr<kFader>> sendBars;
    std::vector<std::unique_ptr<kButton>> sendSwitches; // bus sends only
    // The bus colour each switch was last lit in: a strip is bound again on
    // every bank change, and most of its buses keep their colour.
    std::vector<std::optional<juce::Colour>> sendSwitchColours;
    std::vector<std::unique_ptr<kFader>> pairPans;      // one per send pair
    std::unique_ptr<kFader> pan;

private:
    void buildWidgets(const Cchannel& channel);
    void buildSends(int count);
    void bindGain(const Cchannel& channel);
    void bindBusSends(const Cchannel& channel);
    void bindMatrixSends(const Cchannel& channel);
    void bindPairPan(const Cchannel& channel, int pair, bool linked);
    void showGraphs(const Cchannel& channel);

    void handleAsyncUpdate() override { setParams(); }
    void buttonClicked(juce::Button* b) override;
    Cparam* switchParam(const juce::Button* b) const;
    int pageOf(const juce::Button* b) const;

    void stripRecord(int kind, Cparam* p);
    void sendRecord(const Cchannel& channel, Cparam* p);
    bool rereadSliders(const Cparam* p);
    bool rebindsOnColour(const Cparam* p) const;
    bool rebindsOnLink(const Cparam* p) const;
    bool hasBusSends() const;
    bool hasMatrixSends() const;
    bool pairLinked(int pair) const;
    std::vector<juce::Button*> switches() const;
    std::vector<kFader*> sliders() const;
};
