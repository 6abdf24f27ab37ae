/*
 * Keeps the console's meter stream in step with the chosen tab. A change of tab arrives as the tab
 * bar's change message; the handler swaps the batches, then resets the new page's meters and
 * presses its toggle. The destructor gives up the batch of the tab still shown.
 */
#include "meters/MeterModule.h"

#include "link/OscSubscription.h"
#include "widgets/toolmodule.h"

namespace
{
void unsubscribe(int batch)
{
    if (batch >= 0 && osc_subs != nullptr)
        osc_subs->send_unsubscribe(batch);
}
} // namespace

MeterModule::MeterModule()
{
    setName("MeterModule");
    setOpaque(true);
    setWantsKeyboardFocus(true);
    addAndMakeVisible(tabs);
    tabs.getTabbedButtonBar().addChangeListener(this);
}

MeterModule::~MeterModule()
{
    tabs.getTabbedButtonBar().removeChangeListener(this);
    unsubscribe(requestedBatch(tabs.shownTab()));
}

int MeterModule::requestedBatch(int tab)
{
    if (tab < MeterTarget::channelTab || tab > MeterTarget::inOutTab || tab == MeterTarget::mixBusTab)
        return -1;
    // Level tabs count from 0 and batches from 1, so In/Out, tab 3, gives batch 4.
    return tab + 1;
}

void MeterModule::addShownBatches(MeterBatches& batches) const
{
    if (const int batch = requestedBatch(tabs.shownTab()); batch >= 0 && meterrequester_onScreen(*this))
        batches.set(static_cast<size_t>(batch));
}

void MeterModule::changeListenerCallback(juce::ChangeBroadcaster*)
{
    // lastTab still names the page being left; overwriting it first would give up the new page's
    // batch and keep the old one streaming.
    unsubscribe(requestedBatch(lastTab));
    lastTab = tabs.shownTab();
    if (const int batch = requestedBatch(lastTab); batch >= 0 && osc_subs != nullptr)
        osc_subs->send_metersrequest(batch);
    tabs.initMeters();
    tabs.pressToggle(lastTab);
}

bool MeterModule::keyPressed(const juce::KeyPress& key)
{
    return toolmodule_stepTab(key, tabs, MeterModuleTabbedComponent::tabCount);
}

void MeterModule::resized() { tabs.setBounds(toolmodule_inner(*this)); }

void MeterModule::paint(juce::Graphics& g) { toolmodule_paintFrame(g, *this); }
