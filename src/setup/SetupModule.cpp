/*
 * Builds the setup pages, puts them in tabs beside the borrowed connection page and passes records
 * on to them. SetupModule hands each record to the tabbed component, which uses up the one that
 * names the console's screen page to turn the tab and offers the others to the pages. Tab changes
 * return through the change listener, which lays out the shown page and presses its icon.
 */
#include "SetupModule.h"
#include "CardSetup.h"
#include "GuiSetup.h"
#include "MidiSetup.h"
#include "MixerSetup.h"
#include "PreampSetup.h"

#include "model/logic.h"
#include "model/root.h"

namespace
{
using juce::Colour;

constexpr int setupScreen = 3;
constexpr juce::uint32 tabColour = 0xff3e3e3e;

std::unique_ptr<juce::Component> makePage(int tab, const SetupParts& parts)
{
    switch (tab)
    {
    case SetupModuleTabbedComponent::mixerTab:
        return std::make_unique<MixerSetup>();
    case SetupModuleTabbedComponent::guiPrefsTab:
        return std::make_unique<GuiSetup>(parts.keyMappings);
    case SetupModuleTabbedComponent::midiTab:
        return std::make_unique<MidiSetup>();
    case SetupModuleTabbedComponent::preampsTab:
        return std::make_unique<PreampSetup>();
    case SetupModuleTabbedComponent::cardTab:
        return std::make_unique<CardSetup>();
    default: // the connection page is the main view's
        return nullptr;
    }
}
} // namespace

// ------------------------------------------------------------ tabbed component

SetupModuleTabbedComponent::SetupModuleTabbedComponent(const SetupParts& setupParts)
    : juce::TabbedComponent(juce::TabbedButtonBar::TabsAtTop), parts(setupParts)
{
    setTabBarDepth(tabDepth);
    setColour(juce::TabbedComponent::backgroundColourId, Colour(0xff000000));
    for (int t = 0; t < tabCount; ++t)
    {
        auto& owned = pages[static_cast<size_t>(t)];
        owned = makePage(t, parts);
        juce::Component* content = t == connectionTab ? parts.connectPage : owned.get();
        // The tabs never delete a page: those made here go with this
        // component, the connection page with the main view.
        addTab(tabNames[t], Colour(tabColour), content, false);
    }
    // These typed pointers own nothing and live as long as pages. processMessage uses them
    // unchecked, so makePage must return exactly these types for these tabs.
    mixerPage = dynamic_cast<MixerSetup*>(pages[mixerTab].get());
    guiPage = dynamic_cast<GuiSetup*>(pages[guiPrefsTab].get());
    midiPage = dynamic_cast<MidiSetup*>(pages[midiTab].get());
    preampPage = dynamic_cast<PreampSetup*>(pages[preampsTab].get());
    cardPage = dynamic_cast<CardSetup*>(pages[cardTab].get());
    icons.add(*this, { "setupicons", "setupiconslit", toolmodule_framesInOrder(tabCount), iconSize }, *this);
    // JUCE makes the first tab added the current one, so this presses the Connection icon; the
    // module's change listener is not registered yet.
    pressShownIcon();
}

// Members are destroyed before the base class, so pages would be gone while the TabbedComponent
// still pointed to them.
SetupModuleTabbedComponent::~SetupModuleTabbedComponent()
{
    // The tabs go first, so that none still shows a page deleted below.
    clearTabs();
}

int SetupModuleTabbedComponent::tabOfScreenPage(int page)
{
    // GLOB, CONF, REMOTE, NETW, NAMES, PREAMPS, CARD
    static constexpr int tabs[] = { mixerTab, mixerTab, midiTab, connectionTab, guiPrefsTab, preampsTab, cardTab };
    // Page 1 gives the mixer tab and page 4 the GUI preferences; page 7 is past the end and gives
    // -1, which leaves the shown tab as it is.
    return page >= 0 && page < static_cast<int>(std::size(tabs)) ? tabs[page] : -1;
}

void SetupModuleTabbedComponent::processMessage(sMSG* msg)
{
    if (msg == nullptr)
        return;
    const Cparam* p = msg->kind == MSG_NOTIFY ? static_cast<const Cparam*>(msg->payload) : nullptr;
    if (p != nullptr && root != nullptr && p == root->stat->page[setupScreen])
    {
        if (const int tab = tabOfScreenPage(p->value); tab >= 0)
            turns.ask(tab);
        return;
    }
    // The connection page's handler gets change notices only, while the pages below get records of
    // every kind and sort them out themselves.
    if (parts.connectRecords && msg->kind == MSG_NOTIFY)
        parts.connectRecords(msg);
    mixerPage->processMessage(msg);
    guiPage->processMessage(msg);
    midiPage->processMessage(msg);
    preampPage->processMessage(msg);
    cardPage->processMessage(msg);
}

void SetupModuleTabbedComponent::buttonClicked(juce::Button* b)
{
    if (const int t = icons.tabOf(b); t >= 0)
    {
        setCurrentTabIndex(t, true);
        // Clicking the icon of the tab already shown changes no tab and so brings no change
        // message; the icon has to be set right here.
        pressShownIcon();
    }
}

void SetupModuleTabbedComponent::pressShownIcon() { icons.showPressed(getCurrentTabIndex()); }

// ------------------------------------------------------------------- module

SetupModule::SetupModule(const SetupParts& parts) : tabs(parts)
{
    setName("SetupModule");
    setOpaque(true);
    setWantsKeyboardFocus(true);
    addAndMakeVisible(tabs);
    tabs.getTabbedButtonBar().addChangeListener(this);
}

// The destructor body runs while the tabs member still exists, so its button bar can still be
// reached.
SetupModule::~SetupModule() { tabs.getTabbedButtonBar().removeChangeListener(this); }

void SetupModule::paint(juce::Graphics& g) { toolmodule_paintFrame(g, *this); }

void SetupModule::resized() { tabs.setBounds(toolmodule_inner(*this)); }

bool SetupModule::keyPressed(const juce::KeyPress& key) { return toolmodule_stepTab(key, tabs, tabs.getNumTabs()); }

void SetupModule::changeListenerCallback(juce::ChangeBroadcaster*)
{
    // JUCE calls resized() by itself only when a size changes, so a page shown again at its old
    // size is laid out by hand.
    if (juce::Component* shown = tabs.getCurrentContentComponent())
        shown->resized();
    tabs.pressShownIcon();
}
