#include "MonitorModule.h"
#include "MonitorControl.h"
#include "OscControl.h"
#include "TalkbackControl.h"

#include <algorithm>

namespace
{
constexpr int border = 2;
const juce::Colour moduleFill(0xff111111);
const juce::Colour frame(0xffbdbbba);
} // namespace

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

MonitorModule::~MonitorModule() { tabs.getTabbedButtonBar().removeChangeListener(this); }

void MonitorModule::paint(juce::Graphics& g)
{
    g.fillAll(moduleFill);
    g.setColour(frame);
    g.drawRect(getLocalBounds(), border);
}

void MonitorModule::resized()
{
    tabs.setBounds(border, border, std::max(0, getWidth() - 2 * border), std::max(0, getHeight() - 2 * border));
}

bool MonitorModule::keyPressed(const juce::KeyPress& key)
{
    if (key.getModifiers() != juce::ModifierKeys(juce::ModifierKeys::shiftModifier))
        return false;
    const int code = key.getKeyCode();
    if (code != juce::KeyPress::leftKey && code != juce::KeyPress::rightKey)
        return false;
    const int next = tabs.getCurrentTabIndex() + (code == juce::KeyPress::rightKey ? 1 : -1);
    selectTab(next);
    return true;
}

void MonitorModule::changeListenerCallback(juce::ChangeBroadcaster*) { tabs.showPressed(tabs.getCurrentTabIndex()); }

void MonitorModule::selectTab(int tab)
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
    if (page == 0 || page == 1)
        tabs.talkback[static_cast<size_t>(page)]->processMessage(record);
}

void MonitorModule::setOscillatorMeter(float value) { tabs.oscillator->setMeter(value); }

void MonitorModule::showOscillatorControls(const Cparam* p) { tabs.oscillator->showParam(p); }
