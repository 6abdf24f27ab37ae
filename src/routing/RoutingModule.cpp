#include "RoutingModule.h"

#include "model/local.h"

#include <algorithm>

namespace
{
constexpr int border = 2;
const juce::Colour moduleFill(0xff111111);
const juce::Colour frame(0xffbdbbba);
} // namespace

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
    g.fillAll(moduleFill);
    g.setColour(frame);
    g.drawRect(getLocalBounds(), border);
}

void RoutingModule::resized()
{
    tabs.setBounds(border, border, std::max(0, getWidth() - 2 * border), std::max(0, getHeight() - 2 * border));
}

bool RoutingModule::keyPressed(const juce::KeyPress& key)
{
    if (key.getModifiers() != juce::ModifierKeys(juce::ModifierKeys::shiftModifier))
        return false;
    const int code = key.getKeyCode();
    if (code != juce::KeyPress::leftKey && code != juce::KeyPress::rightKey)
        return false;
    const int next = tabs.getCurrentTabIndex() + (code == juce::KeyPress::rightKey ? 1 : -1);
    if (next >= 0 && next < RoutingModuleTabbedComponent::tabCount)
        tabs.getTabbedButtonBar().setCurrentTabIndex(next, true);
    return true;
}

void RoutingModule::changeListenerCallback(juce::ChangeBroadcaster*)
{
    local->routing->routtapsel->setInt(0);
    tabs.showPressed(tabs.getCurrentTabIndex());
}
