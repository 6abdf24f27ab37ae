// The content of the routing window, built once by the main view and kept
// until the connection changes: the routing tabs in a framed border. It is
// the routing stage's target, so its pages follow every record whether the
// window is open or not.
#pragma once

#include "RoutingModuleTabbedComponent.h"

#include "pageapi/ModuleTargets.h"

#include <juce_gui_basics/juce_gui_basics.h>

class RoutingModule : public juce::Component, public juce::ChangeListener, public RecordTarget
{
public:
    RoutingModule();
    ~RoutingModule() override;

    void paint(juce::Graphics& g) override;
    void resized() override;
    // Shift + Left and Shift + Right step through the tabs; both are taken
    // even at the ends.
    bool keyPressed(const juce::KeyPress& key) override;
    // However the tab changed, the default signal tap goes off and the
    // tab's picture toggle is the pressed one.
    void changeListenerCallback(juce::ChangeBroadcaster*) override;

    void processMessage(sMSG* record) override { tabs.processMessage(record); }

    RoutingModuleTabbedComponent tabs;
};
