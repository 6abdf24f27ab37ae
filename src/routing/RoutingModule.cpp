#include "RoutingModule.h"
#include "widgets/toolmodule.h"

#include "model/local.h"

#include <algorithm>

RoutingModule::RoutingModule()
{
    setName("RoutingModule");
    setOpaque(true);
    setWantsKeyboardFocus(true);
    addAndMakeVisible(tabs);
    // The first tab became current as it went in: no change to show.
    tabs.getTabbedButtonBar().dispatchPendingMessages();
    tabs.getTabbedButtonBar().addChangeListener(this);
}

RoutingModule::~RoutingModule() { tabs.getTabbedButtonBar().removeChangeListener(this); }

void RoutingModule::paint(juce::Graphics& g)
{
    toolmodule_paintFrame(g, *this);
}

void RoutingModule::resized()
{
    tabs.setBounds(toolmodule_inner(*this));
}

bool RoutingModule::keyPressed(const juce::KeyPress& key)
{
    const int step = toolmodule_tabStep(key);
    if (step == 0)
        return false;
    const int next = tabs.getCurrentTabIndex() + step;
    if (next >= 0 && next < RoutingModuleTabbedComponent::tabCount)
        tabs.getTabbedButtonBar().setCurrentTabIndex(next, true);
    return true;
}

void RoutingModule::changeListenerCallback(juce::ChangeBroadcaster*)
{
    local->routing->routtapsel->setInt(0);
    tabs.showPressed(tabs.getCurrentTabIndex());
}
