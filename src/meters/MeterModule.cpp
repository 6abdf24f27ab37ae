#include "meters/MeterModule.h"

#include "link/OscSubscription.h"

#include <algorithm>

namespace
{
constexpr int margin = 2;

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
    return tab + 1;
}

void MeterModule::changeListenerCallback(juce::ChangeBroadcaster*)
{
    unsubscribe(requestedBatch(lastTab));
    lastTab = tabs.shownTab();
    if (const int batch = requestedBatch(lastTab); batch >= 0 && osc_subs != nullptr)
        osc_subs->send_metersrequest(batch);
    tabs.initMeters();
    tabs.pressToggle(lastTab);
}

bool MeterModule::keyPressed(const juce::KeyPress& key)
{
    const int code = key.getKeyCode();
    if (key.getModifiers().withoutMouseButtons() != juce::ModifierKeys(juce::ModifierKeys::shiftModifier)
        || (code != juce::KeyPress::leftKey && code != juce::KeyPress::rightKey))
        return false;
    const int next = tabs.shownTab() + (code == juce::KeyPress::leftKey ? -1 : 1);
    tabs.selectTab(next);
    return true;
}

void MeterModule::resized()
{
    tabs.setBounds(margin, margin, std::max(0, getWidth() - 2 * margin), std::max(0, getHeight() - 2 * margin));
}

void MeterModule::paint(juce::Graphics& g)
{
    g.fillAll(juce::Colour(0xff111111));
    g.setColour(juce::Colour(0xffbdbbba));
    g.drawRect(getLocalBounds(), margin);
}
