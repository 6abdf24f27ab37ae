/*
 * Puts the routing tabs in a frame, steps through them by key and reacts to change messages of the
 * tab bar.
 */
#include "RoutingModule.h"
#include "widgets/toolmodule.h"

#include "model/local.h"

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

// Runs while tabs still exists, since members are destroyed after the destructor body; the bar
// must not be left with a pointer to this object.
RoutingModule::~RoutingModule() { tabs.getTabbedButtonBar().removeChangeListener(this); }

void RoutingModule::paint(juce::Graphics& g) { toolmodule_paintFrame(g, *this); }

void RoutingModule::resized() { tabs.setBounds(toolmodule_inner(*this)); }

bool RoutingModule::keyPressed(const juce::KeyPress& key)
{
    return toolmodule_stepTab(key, tabs, RoutingModuleTabbedComponent::tabCount);
}

void RoutingModule::changeListenerCallback(juce::ChangeBroadcaster*)
{
    local->routing->routtapsel->setInt(0);
    tabs.showPressed(tabs.getCurrentTabIndex());
}
