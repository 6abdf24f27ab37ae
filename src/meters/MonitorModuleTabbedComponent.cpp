/*
 * Builds the four monitor pages, puts each in a tab and adds the picture toggles. A click on a
 * toggle is translated to a tab index, which is handed to the tab bar and then shown as the
 * pressed toggle.
 */
#include "MonitorModuleTabbedComponent.h"
#include "MonitorControl.h"
#include "MonitorPanels.h"
#include "OscControl.h"
#include "TalkbackControl.h"


namespace
{
const char* const tab_txt[MonitorModuleTabbedComponent::tabCount] = { "Monitor", "Talkback A", "Talkback B",
                                                                       "Oscillator" };
} // namespace

MonitorModuleTabbedComponent::MonitorModuleTabbedComponent() : juce::TabbedComponent(juce::TabbedButtonBar::TabsAtTop)
{
    setName("MonitorModuleTabbedComponent");
    setTabBarDepth(tabDepth);
    monitor = new MonitorControl();
    talkback[0] = new TalkbackControl(0);
    talkback[1] = new TalkbackControl(1);
    oscillator = new OscControl();
    // This order has to match tab_txt and the picture list given to icons, since all three are
    // indexed by tab.
    const std::array<juce::Component*, tabCount> pages = { monitor, talkback[0], talkback[1], oscillator };
    for (int t = 0; t < tabCount; ++t)
        addTab(tab_txt[t], monitorpanel::tabColour, pages[static_cast<size_t>(t)], true);
    // Both talkback tabs show the headset; the pictures rest dimmed.
    icons.add(*this, { "montabs", "montabslit", { 0, 1, 1, 2 }, iconSize, 0.8f, 1.0f }, *this);
    showPressed(0);
    setColour(juce::TabbedComponent::backgroundColourId, juce::Colours::black);
}

void MonitorModuleTabbedComponent::buttonClicked(juce::Button* b)
{
    const int tab = icons.tabOf(b);
    if (tab < 0)
    {
        showPressed(0);
        return;
    }
    getTabbedButtonBar().setCurrentTabIndex(tab, true);
    // The tab bar sends no change for the tab already current, so the toggle is set here as well.
    showPressed(tab);
}

void MonitorModuleTabbedComponent::showPressed(int tab) { icons.showPressed(tab); }
