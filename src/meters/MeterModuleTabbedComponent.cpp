#include "meters/MeterModuleTabbedComponent.h"

#include "model/root.h"

#include <utility>

namespace
{
constexpr juce::uint32 tabColour = 0xff3e3e3e;
constexpr int meterScreen = 1;
} // namespace

MeterModuleTabbedComponent::MeterModuleTabbedComponent() : juce::TabbedComponent(juce::TabbedButtonBar::TabsAtTop)
{
    setTabBarDepth(tabBarDepth);
    const std::array<std::pair<const char*, juce::Component*>, tabCount> pages = { {
        { "Channel", &input },
        { "Mix Bus", &output },
        { "Aux/FX", &returns },
        { "In/Out", &io },
        { "Automix", &automix },
    } };
    for (const auto& [name, page] : pages)
        addTab(name, juce::Colour(tabColour), page, false);
    // The first tab became current as it went in: that is the start, not a
    // change the module's subscription rule should see.
    getTabbedButtonBar().dispatchPendingMessages();
    toggles.add(*this, { "metertabs", "metertabslit", toolmodule_framesInOrder(tabCount), toggleSize }, *this);
    pressToggle(channelTab);
    setColour(juce::TabbedComponent::backgroundColourId, juce::Colours::black);
}

void MeterModuleTabbedComponent::buttonClicked(juce::Button* b)
{
    const int tab = toggles.tabOf(b);
    if (tab < 0)
    {
        pressToggle(channelTab);
        return;
    }
    showTab(tab);
    root->stat->page[meterScreen]->setInt(tab < automixTab ? tab : consoleAutomixPage);
    pressToggle(tab);
}

void MeterModuleTabbedComponent::showTab(int tab)
{
    // The tab bar takes an index out of range for "no tab at all".
    if (tab >= 0 && tab < tabCount)
        setCurrentTabIndex(tab, true);
}
