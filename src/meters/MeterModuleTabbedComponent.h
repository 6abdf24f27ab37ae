// The meter window's tabs: the four level pages and the automix page, each
// with an image toggle on its tab. Choosing a tab with its toggle also moves
// the console's own meter screen to that page; clicking the tab's name or
// stepping by keys does not.
#pragma once

#include "meters/MeterPageSet.h"
#include "widgets/buttoncontrol.h"
#include "widgets/pageturn.h"
#include "widgets/toolmodule.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>

class MeterModuleTabbedComponent : public MeterPageSet, public juce::TabbedComponent, public juce::Button::Listener
{
public:
    static constexpr int tabCount = 5;
    static constexpr int tabBarDepth = 36;
    static constexpr int toggleSize = 36;
    // The console meter page that stands for the automix tab ("AMIX"); the
    // page before it ("RTA") belongs to the analyser window.
    static constexpr int consoleAutomixPage = 5;

    MeterModuleTabbedComponent();

    void buttonClicked(juce::Button* b) override;
    // Every meter of the shown page back to its floor.
    void initMeters() { MeterPageSet::initMeters(shownTab()); }
    // The toggle of tab pressed, the others released, without notification.
    void pressToggle(int tab) { toggles.showPressed(tab); }
    iButton* toggle(int tab) const { return toggles[static_cast<size_t>(tab)]; }

    // MeterTarget
    int shownTab() const override { return getCurrentTabIndex(); }
    void selectTab(int tab) override { turns.ask(tab); }

private:
    void showTab(int tab);

    TabToggles toggles;
    PageTurn turns{ *this, [this](int tab) { showTab(tab); } };
};
