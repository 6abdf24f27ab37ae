#include "MonitorModuleTabbedComponent.h"
#include "MonitorControl.h"
#include "MonitorPanels.h"
#include "OscControl.h"
#include "TalkbackControl.h"

#include "widgets/artwork.h"
#include "widgets/buttoncontrol.h"

#include <algorithm>

namespace
{
const char* const tab_txt[MonitorModuleTabbedComponent::tabCount] = { "Monitor", "Talkback A", "Talkback B",
                                                                       "Oscillator" };
// Frame of each tab's picture: both talkback tabs show the headset.
constexpr int iconFrame[MonitorModuleTabbedComponent::tabCount] = { 0, 1, 1, 2 };
constexpr float restingOpacity = 0.8f;
} // namespace

MonitorModuleTabbedComponent::MonitorModuleTabbedComponent() : juce::TabbedComponent(juce::TabbedButtonBar::TabsAtTop)
{
    setName("MonitorModuleTabbedComponent");
    setTabBarDepth(tabDepth);
    monitor = new MonitorControl();
    talkback[0] = new TalkbackControl(0);
    talkback[1] = new TalkbackControl(1);
    oscillator = new OscControl();
    const std::array<juce::Component*, tabCount> pages = { monitor, talkback[0], talkback[1], oscillator };
    for (int t = 0; t < tabCount; ++t)
        addTab(tab_txt[t], monitorpanel::tabColour, pages[static_cast<size_t>(t)], true);
    addIcons();
    showPressed(0);
    setColour(juce::TabbedComponent::backgroundColourId, juce::Colours::black);
}

void MonitorModuleTabbedComponent::addIcons()
{
    for (int t = 0; t < tabCount; ++t)
    {
        auto* icon = new iButton();
        const juce::Image normal = artwork_frame("montabs", iconFrame[t]);
        const juce::Image lit = artwork_frame("montabslit", iconFrame[t]);
        icon->setImages(true, true, true, normal, restingOpacity, {}, normal, 1.0f, {}, lit, 1.0f, {});
        icon->setSize(iconSize, iconSize);
        icon->addListener(this);
        getTabbedButtonBar().getTabButton(t)->setExtraComponent(icon, juce::TabBarButton::beforeText);
        icons[static_cast<size_t>(t)] = icon;
    }
}

void MonitorModuleTabbedComponent::buttonClicked(juce::Button* b)
{
    const auto found = std::find(icons.begin(), icons.end(), b);
    if (found == icons.end())
    {
        showPressed(0);
        return;
    }
    const int tab = static_cast<int>(found - icons.begin());
    getTabbedButtonBar().setCurrentTabIndex(tab, true);
    showPressed(tab);
}

void MonitorModuleTabbedComponent::showPressed(int tab)
{
    for (int i = 0; i < tabCount; ++i)
        icons[static_cast<size_t>(i)]->setToggleState(i == tab, juce::dontSendNotification);
}
