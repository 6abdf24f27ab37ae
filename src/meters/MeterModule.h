// The meter window's content. Besides showing the tabs, it decides which
// meter batch the console streams: the batch of the shown level page is
// requested when its tab is chosen and given up when another is; the
// Mix Bus and Automix pages read batches the link always streams.
#pragma once

#include "meters/MeterModuleTabbedComponent.h"
#include "pageapi/MeterRequester.h"

#include <juce_gui_basics/juce_gui_basics.h>

class MeterModule : public juce::Component, public juce::ChangeListener, public MeterRequester
{
public:
    MeterModule();
    // Gives up the shown page's batch.
    ~MeterModule() override;
    MeterModule(const MeterModule&) = delete;
    MeterModule& operator=(const MeterModule&) = delete;

    // After every change of tab, however it was made.
    void changeListenerCallback(juce::ChangeBroadcaster*) override;
    // Shift + Left and Shift + Right step through the tabs.
    bool keyPressed(const juce::KeyPress& key) override;
    void resized() override;
    void paint(juce::Graphics& g) override;

    // The batch a tab has the console stream while it is shown; -1 for the
    // tabs that read the link's standing batches.
    static int requestedBatch(int tab);
    // The shown tab's batch while the module is on screen.
    void addShownBatches(MeterBatches& batches) const override;

    MeterModuleTabbedComponent tabs;

private:
    int lastTab = MeterTarget::channelTab;
};
