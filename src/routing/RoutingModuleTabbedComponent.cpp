/*
 * Builds the routing pages as tabs, shows which tab is current with picture buttons and passes
 * records on to the pages. A tab's index doubles as the page type, so the tab order, tab_txt and
 * the types have to agree. Records go to the pages in a fixed order; the exception is the
 * console's own page selection, which is turned into a request for a tab and goes no further.
 */
#include "RoutingModuleTabbedComponent.h"
#include "RoutDelay.h"
#include "RoutRouting.h"
#include "RoutUser.h"
#include "RoutuVSetup.h"

#include "model/os_msg.h"
#include "model/root.h"

#include <algorithm>

namespace
{
using Tabs = RoutingModuleTabbedComponent;

constexpr int routingScreen = 2;
const juce::Colour tabColour(0xff3e3e3e);

struct TabRow
{
    const char* title;
    int icon; // frame of the routtabs pictures
};
const TabRow tab_txt[Tabs::tabCount] = {
    { "Inputs", 0 }, { "AES50", 1 },    { " Card ", 2 },  { "   XLR   ", 3 }, { "Out 1-16", 1 }, { "Out Delay", 4 },
    { "Aux Out", 1 }, { "Corda", 1 },   { "uV Setup", 5 }, { "User In", 0 },  { "User Out", 1 },
};

// Console routing pages HOME, AES50A, AES50B, CARDOUT, XLROUT, ANAOUT,
// AUXOUT, LumaOUT, USER.
constexpr int pageTabs[] = { Tabs::inputsTab, Tabs::aes50Tab, Tabs::aes50Tab, Tabs::cardTab,  Tabs::xlrTab,
                             Tabs::out16Tab,  Tabs::auxTab,   Tabs::cordaTab, Tabs::userInTab };

// The order in which the pages are offered a record.
constexpr int gridOrderBeforeDelay[] = { Tabs::inputsTab, Tabs::out16Tab };
// Together with the other two lists this names each of the seven grid tabs once. A new grid page
// must be added to one of them, or it gets no records.
constexpr int gridOrderBeforeSpeakers[] = { Tabs::auxTab, Tabs::cordaTab };
constexpr int gridOrderAfterSpeakers[] = { Tabs::cardTab, Tabs::aes50Tab, Tabs::xlrTab };
} // namespace

RoutingModuleTabbedComponent::RoutingModuleTabbedComponent() : juce::TabbedComponent(juce::TabbedButtonBar::TabsAtTop)
{
    setName("RoutingModuleTabbedComponent");
    setTabBarDepth(tabDepth);
    for (int t = 0; t < tabCount; ++t)
    {
        juce::Component* page = nullptr;
        if (t == delayTab)
            page = delay = new RoutDelay();
        else if (t == speakerTab)
            page = speakers = new RoutuVSetup();
        else if (t == userInTab || t == userOutTab)
            page = users[static_cast<size_t>(t - userInTab)] = new RoutUser(t);
        else
            page = grids[static_cast<size_t>(t)] = new RoutRouting(t);
        // The true hands the page to the tabbed component, which deletes it. The pointers kept in
        // delay, speakers, users and grids are for access only.
        addTab(tab_txt[t].title, tabColour, page, true);
    }
    TabPictures pictures{ "routtabs", "routtabslit", {}, iconSize };
    for (const TabRow& row : tab_txt)
        pictures.frames.push_back(row.icon);
    icons.add(*this, pictures, *this);
    showPressed(inputsTab);
    setColour(juce::TabbedComponent::backgroundColourId, juce::Colours::black);
}

// Two console pages, AES50A and AES50B, lead to the same tab, so 1 and 2 both give the AES50 tab.
// A value outside the table gives -1, which the caller ignores.
int RoutingModuleTabbedComponent::tabOfPage(int page)
{
    return page >= 0 && page < static_cast<int>(std::size(pageTabs)) ? pageTabs[page] : -1;
}

void RoutingModuleTabbedComponent::buttonClicked(juce::Button* b)
{
    const int tab = icons.tabOf(b);
    if (tab < 0)
        return;
    // The true asks for a change message, which JUCE sends later; the pressed picture is therefore
    // set directly as well.
    getTabbedButtonBar().setCurrentTabIndex(tab, true);
    showPressed(tab);
}

void RoutingModuleTabbedComponent::showPressed(int tab) { icons.showPressed(tab); }

void RoutingModuleTabbedComponent::processMessage(sMSG* record)
{
    if (record == nullptr)
        return;
    // Compares the address of the parameter, so other page values in the stat node still go on to
    // the pages.
    if (record->kind == MSG_NOTIFY && record->payload != nullptr
        && record->payload == root->stat->page[routingScreen])
    {
        const int tab = tabOfPage(static_cast<const Cparam*>(record->payload)->value);
        if (tab >= 0)
            turns.ask(tab);
        return;
    }
    for (int t : gridOrderBeforeDelay)
        grids[static_cast<size_t>(t)]->processMessage(record);
    delay->processMessage(record);
    for (int t : gridOrderBeforeSpeakers)
        grids[static_cast<size_t>(t)]->processMessage(record);
    speakers->processMessage(record);
    for (int t : gridOrderAfterSpeakers)
        grids[static_cast<size_t>(t)]->processMessage(record);
    for (RoutUser* user : users)
        user->processMessage(record);
}
