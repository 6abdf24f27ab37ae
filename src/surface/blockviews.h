// The miniature views of a strip's processing blocks that the mixer strips
// and the bus and matrix sections share: the equaliser response and the
// dynamics curve, each under a transparent switch that keeps the block's
// "on" parameter without being bound, and the pan bar.
//
// A plain click on such a switch opens the block's page in the channel
// editor and selects the strip; a command-click or right-click only flips
// the block's "on".
#pragma once

#include "pageapi/MainView.h"
#include "widgets/buttoncontrol.h"
#include "widgets/dyngraph.h"
#include "widgets/eq_curve.h"
#include "widgets/fadercontrol.h"
#include "widgets/gradmetercontrol.h"

#include "model/logic.h"

#include <memory>

// The see-through switch over a block. It draws its frame and a faint light
// over its upper half only, so a paint that reaches nothing but the rows
// below that light inside the frame (its meter's rows there, at meter rate)
// is left out. Over its meter's bar it hands what it draws there to the
// bar, which draws it over its levels; a paint of the bar's rows alone then
// leaves the switch out too.
class BlockSwitch : public kButton
{
public:
    // The bar the switch lies over.
    void liesOver(kMeter& meterBar) { bar = &meterBar; }
    void paintButton(juce::Graphics& g, bool isMouseOverButton, bool isButtonDown) override;
    // Hidden, the switch takes its part back from the bar.
    void visibilityChanged() override;
    // The part of the switch where it draws nothing.
    juce::Rectangle<int> blankArea() const;
    // The bar's area in the switch (empty without a bar).
    juce::Rectangle<int> barArea() const;

private:
    // The bar's area in the switch, also where it reaches outside.
    juce::Rectangle<int> barAreaWhole() const;
    // Gives the bar what the switch draws over it.
    void coverBar(bool isMouseOverButton, bool isButtonDown);

    juce::Component::SafePointer<kMeter> bar;
};

// A gate or dynamics block: its transfer curve, its gain-reduction meter and
// the transparent switch over both.
struct DynamicsBlockView
{
    explicit DynamicsBlockView(int meterType) : meter(meterType) { onSwitch.liesOver(*meter.bars[0]); }
    Cdyngraph graph;
    gMeter meter;
    BlockSwitch onSwitch;
};

// A switch that shows its parameter but leaves clicks to its owner.
template <class B> void blockview_hold(B& b, Cparam* p)
{
    b.param = p;
    b.setToggleState(p != nullptr && p->value == 1, juce::dontSendNotification);
}

// Transparent, no text: only the lit state's outline would show, and it has
// none either.
void blockview_styleSwitch(kButton& b);
// Stroke only, in the accent colour, on and off alike; clicks pass through
// to the switch above.
void blockview_styleEqGraph(CeqCurve& graph);
// Takes the switch's parameter; the graph and the switch stay unbound to it.
void blockview_styleDynamics(DynamicsBlockView& view);
// The accent colour and a 2.2-pixel line while the block is on, grey and
// 1 pixel while off.
void blockview_showCurveState(Cdyngraph& graph, bool on);
// Holds the block's "on" in the switch and shows it on the curve.
void blockview_showBlockState(DynamicsBlockView& view, Cparam* on);
// A bar-style fader with a transparent background and the accent fill.
std::unique_ptr<kFader> blockview_makePanBar();
// Binds a bar and shows it, or hides it when there is nothing to bind.
void blockview_bindBar(kFader& bar, Cparam* p);
// Binds a pan bar as any bar; a double click returns it to the middle.
void blockview_bindPan(kFader& bar, Cparam* pan);
// The equaliser response of a strip (with an input channel's high-pass),
// enabled while its "eq" is on, repainted.
void blockview_calcEq(CeqCurve& graph, int strip);

// The click on a block switch: with the command key or the right button
// held, flips the switch's parameter and shows it; otherwise opens the tab
// of the channel editor (none for -1), then selects the strip.
void blockview_clicked(juce::Button& b, Cparam* p, MainView* owner, int tab, int strip);
