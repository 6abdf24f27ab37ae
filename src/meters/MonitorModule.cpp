/*
 * Frames the monitor tabs and passes each target call on to the page it concerns. A tab request
 * enters at selectTab, goes to the PageTurn member and reaches the tab bar through its callback,
 * showTab. The tab bar then reports the change back as a change message, which updates the picture
 * toggles.
 */
#include "MonitorModule.h"
#include "widgets/toolmodule.h"
#include "MonitorControl.h"
#include "OscControl.h"
#include "TalkbackControl.h"

MonitorModule::MonitorModule()
{
    setName("MonitorModule");
    setOpaque(true);
    setWantsKeyboardFocus(true);
    addAndMakeVisible(tabs);
    // The first tab became current as it went in: no change to show.
    tabs.getTabbedButtonBar().dispatchPendingMessages();
    tabs.getTabbedButtonBar().addChangeListener(this);
}

// The tabs member outlives this body, so the bar still exists when the listener is taken off it.
MonitorModule::~MonitorModule() { tabs.getTabbedButtonBar().removeChangeListener(this); }

void MonitorModule::paint(juce::Graphics& g) { toolmodule_paintFrame(g, *this); }

void MonitorModule::resized() { tabs.setBounds(toolmodule_inner(*this)); }

bool MonitorModule::keyPressed(const juce::KeyPress& key)
{
    return toolmodule_stepTab(key, tabs, MonitorModuleTabbedComponent::tabCount);
}

void MonitorModule::changeListenerCallback(juce::ChangeBroadcaster*) { tabs.showPressed(tabs.getCurrentTabIndex()); }

void MonitorModule::selectTab(int tab) { turns.ask(tab); }

void MonitorModule::showTab(int tab)
{
    // The tab bar takes an index out of range for "no tab at all".
    if (tab >= 0 && tab < MonitorModuleTabbedComponent::tabCount)
        tabs.getTabbedButtonBar().setCurrentTabIndex(tab, true);
}

void MonitorModule::setMonitorMeter(int channel, float value) { tabs.monitor->setMeter(channel, value); }

void MonitorModule::showMonitorControls(const Cparam* p) { tabs.monitor->showParam(p); }

void MonitorModule::rereadMonitorDelayBox(bool feet) { tabs.monitor->rereadDelayBox(feet); }

void MonitorModule::offerTalkback(int page, sMSG* record)
{
    // The page number comes from the caller and indexes a two-entry array, so another value is
    // dropped before the cast.
    if (page == 0 || page == 1)
        tabs.talkback[static_cast<size_t>(page)]->processMessage(record);
}

void MonitorModule::setOscillatorMeter(float value) { tabs.oscillator->setMeter(value); }

void MonitorModule::showOscillatorControls(const Cparam* p) { tabs.oscillator->showParam(p); }
