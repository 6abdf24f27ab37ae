#include "meters/MeterModuleTabbedComponent.h"

#include "model/root.h"
#include "widgets/artwork.h"

#include <algorithm>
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
    addToggles();
    pressToggle(channelTab);
    setColour(juce::TabbedComponent::backgroundColourId, juce::Colours::black);
}

void MeterModuleTabbedComponent::addToggles()
{
    for (int t = 0; t < tabCount; ++t)
    {
        auto* toggle = new iButton();
        const juce::Image normal = artwork_frame("metertabs", t);
        const juce::Image pressed = artwork_frame("metertabslit", t);
        toggle->setImages(true, true, true, normal, 1.0f, {}, normal, 0.8f, {}, pressed, 1.0f, {});
        toggle->setSize(toggleSize, toggleSize);
        toggle->addListener(this);
        getTabbedButtonBar().getTabButton(t)->setExtraComponent(toggle, juce::TabBarButton::beforeText);
        toggles[static_cast<size_t>(t)] = toggle;
    }
}

void MeterModuleTabbedComponent::buttonClicked(juce::Button* b)
{
    const auto found = std::find(toggles.begin(), toggles.end(), b);
    if (found == toggles.end())
    {
        pressToggle(channelTab);
        return;
    }
    const int tab = static_cast<int>(found - toggles.begin());
    selectTab(tab);
    root->stat->page[meterScreen]->setInt(tab < automixTab ? tab : consoleAutomixPage);
    pressToggle(tab);
}

void MeterModuleTabbedComponent::pressToggle(int tab)
{
    for (int t = 0; t < tabCount; ++t)
        toggles[static_cast<size_t>(t)]->setToggleState(t == tab, juce::dontSendNotification);
}

void MeterModuleTabbedComponent::selectTab(int tab)
{
    // The tab bar takes an index out of range for "no tab at all".
    if (tab >= 0 && tab < tabCount)
        setCurrentTabIndex(tab, true);
}
