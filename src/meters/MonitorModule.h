// The content of the monitor window, built once by the main view and kept
// to the end: the monitor tabs in a framed border. It is the monitor
// stage's target, so its pages follow every record whether the window is
// open or not; batch 11 feeds the meters of all four pages.
#pragma once

#include "MonitorModuleTabbedComponent.h"

#include "pageapi/ModuleTargets.h"
#include "widgets/pageturn.h"

#include <juce_gui_basics/juce_gui_basics.h>

class MonitorModule : public juce::Component, public juce::ChangeListener, public MonitorTarget
{
public:
    MonitorModule();
    ~MonitorModule() override;

    void paint(juce::Graphics& g) override;
    void resized() override;
    // Shift + Left and Shift + Right step through the tabs; both are taken
    // even at the ends.
    bool keyPressed(const juce::KeyPress& key) override;
    // However the tab changed, its picture toggle is the pressed one.
    void changeListenerCallback(juce::ChangeBroadcaster*) override;

    // MonitorTarget
    void selectTab(int tab) override;
    void setMonitorMeter(int channel, float value) override;
    void showMonitorControls(const Cparam* p) override;
    void rereadMonitorDelayBox(bool feet) override;
    void offerTalkback(int page, sMSG* record) override;
    void setOscillatorMeter(float value) override;
    void showOscillatorControls(const Cparam* p) override;

    MonitorModuleTabbedComponent tabs;

private:
    void showTab(int tab);

    PageTurn turns{ tabs, [this](int tab) { showTab(tab); } };
};
