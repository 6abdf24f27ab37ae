/*
 * Builds the tabbed pages of the show control window and passes message records on to them. The
 * container appends the pages in enum order and adds their icons last; the module then opens one
 * tab and listens to the tab bar. A click on an icon selects a tab, the bar sends its change
 * message, and the callback lights the icon and writes the local tab index. Pages that exist only
 * for a connection stay null otherwise, so the calls that hand them records test for that first.
 */
#include "scenemodule.h"

#include "cuecontrol.h"
#include "scenecontrol.h"
#include "scenesafes.h"
#include "scenesmidi.h"
#include "snippetcontrol.h"

#include "link/OscCom.h"
#include "model/guiprefs.h"
#include "model/local.h"
#include "model/os_msg.h"
#include "model/prefs.h"
#include "model/root.h"

#include <algorithm>

int maxtabs = SceneModuleTabbedComponent::offlineTabs;

namespace
{
constexpr juce::uint32 tabColour = 0xff3e3e3e;
constexpr juce::uint32 behindTabs = 0xff000000;
// The size the module has until a window lays it out.
constexpr int startWidth = 880;
constexpr int startHeight = 544;

struct TabRow
{
    const char* name;
    int picture; // frame of "showtabicons"
};

// Indexed by the Tab enum, so both must keep the same order.
const TabRow tabTable[SceneModuleTabbedComponent::tabLimit] = {
    { "Cues", 0 },         { "Scenes", 0 },        { "Snippets", 0 },       { "Mixer Safes", 1 },
    { "Mixer Cues", 2 },   { "Mixer Scenes", 3 },  { "Mixer Snippets", 4 }, { "Midi", 5 },
};

bool linkConnected() { return osc_comm != nullptr && osc_comm->connected; }

template <class Page, class... Args> Page* addPage(juce::TabbedComponent& tabs, int tab, Args... args)
{
    // The container deletes the page along with its tab (the last argument of addTab), so the
    // returned pointer is only borrowed. addTab appends: tab picks the title, not the position, so
    // the calls have to come in enum order.
    auto* page = new Page(args...);
    tabs.addTab(tabTable[tab].name, juce::Colour(tabColour), page, true);
    return page;
}
} // namespace

// ------------------------------------------------------------ the container

SceneModuleTabbedComponent::SceneModuleTabbedComponent(bool connected)
    : juce::TabbedComponent(juce::TabbedButtonBar::TabsAtTop)
{
    setTabBarDepth(tabDepth);
    getTabbedButtonBar().setLookAndFeel(&tabLook);
    maxtabs = offlineTabs + offlineTabs * (connected ? 1 : 0);
    editorCues = addPage<CueControl>(*this, cuesTab, true);
    editorScenes = addPage<SceneControl>(*this, scenesTab, true);
    editorSnippets = addPage<SnippetControl>(*this, snippetsTab, true);
    safes = addPage<SceneSafes>(*this, safesTab);
    if (connected)
    {
        consoleCues = addPage<CueControl>(*this, mixerCuesTab, false);
        consoleScenes = addPage<SceneControl>(*this, mixerScenesTab, false);
        consoleSnippets = addPage<SnippetControl>(*this, mixerSnippetsTab, false);
        midi = addPage<ScenesMidi>(*this, midiTab);
    }
    // One picture for each tab that exists, so this has to follow the last addPage.
    TabPictures pictures{ "showtabicons", "showtabiconslit", {}, iconSize };
    for (int tab = 0; tab < getNumTabs(); ++tab)
        pictures.frames.push_back(tabTable[tab].picture);
    icons.add(*this, pictures, *this);
}

// tabLook is a member and is destroyed before the base class with its tab bar, which must not be
// left pointing at it.
SceneModuleTabbedComponent::~SceneModuleTabbedComponent() { getTabbedButtonBar().setLookAndFeel(nullptr); }

void SceneModuleTabbedComponent::buttonClicked(juce::Button* clicked)
{
    if (const int tab = icons.tabOf(clicked); tab >= 0)
    {
        selectTab(tab);
        // The bar's change message arrives later, and not at all when the tab was already shown,
        // so the icon is lit here as well.
        lightIcon(tab);
    }
}

void SceneModuleTabbedComponent::selectTab(int tab)
{
    // The tab bar takes an index it does not hold for "no tab at all".
    if (tab >= 0 && tab < getNumTabs())
        setCurrentTabIndex(tab, true);
}

void SceneModuleTabbedComponent::lightIcon(int tab) { icons.showPressed(tab); }

bool SceneModuleTabbedComponent::iconLit(int tab) const
{
    return tab >= 0 && tab < icons.count() && icons[static_cast<size_t>(tab)]->getToggleState();
}

// --------------------------------------------------------------- the module

SceneModule::SceneModule() : SceneModule(linkConnected()) {}

SceneModule::SceneModule(bool connected) : tabs(connected)
{
    const int first = firstTab(connected);
    tabs.setColour(juce::TabbedComponent::backgroundColourId, juce::Colour(behindTabs));
    // Selected without a change message and before the listener is registered, so the icon and the
    // tab index are set by hand.
    tabs.setCurrentTabIndex(first, false);
    tabs.lightIcon(first);
    local->scenes->tabidx->setInt(first);
    setOpaque(true);
    addAndMakeVisible(tabs);
    tabs.getTabbedButtonBar().addChangeListener(this);
    setWantsKeyboardFocus(true);
    setSize(startWidth, startHeight);
}

SceneModule::~SceneModule() { tabs.getTabbedButtonBar().removeChangeListener(this); }

int SceneModule::firstTab(bool connected)
{
    const int chosen = root->guiprefs->show_control[0]->value;
    if (chosen < 3)
        return chosen;
    // With a show_control of 1 this gives 4 + 1 = 5, "Mixer Scenes", when connected and 0 + 1 = 1,
    // "Scenes", when not.
    return SceneModuleTabbedComponent::offlineTabs * (connected ? 1 : 0) + root->prefs->show_control->value;
}

void SceneModule::paint(juce::Graphics& g) { toolmodule_paintFrame(g, *this); }

void SceneModule::resized() { tabs.setBounds(toolmodule_inner(*this)); }

// Within maxtabs as well: the count of the module built last.
bool SceneModule::keyPressed(const juce::KeyPress& key)
{
    return toolmodule_stepTab(key, tabs, std::min(maxtabs, tabs.getNumTabs()));
}

void SceneModule::changeListenerCallback(juce::ChangeBroadcaster*)
{
    // Change messages are delivered asynchronously and quick changes can merge into one, so the
    // tab is read from the container at this moment.
    const int shown = tabs.getCurrentTabIndex();
    tabs.lightIcon(shown);
    local->scenes->select->setInt(0);
    local->scenes->tabidx->setInt(shown);
}

void SceneModule::offerEditorShowPages(sMSG* record)
{
    tabs.editorCues->processMessage(record);
    tabs.editorScenes->processMessage(record);
    tabs.editorSnippets->processMessage(record);
}

void SceneModule::offerSafesPage(sMSG* record) { tabs.safes->processMessage(record); }

void SceneModule::offerConsoleShowPages(sMSG* record)
{
    // The three console pages are built together, so one test covers them all.
    if (tabs.consoleCues == nullptr)
        return;
    tabs.consoleCues->processMessage(record);
    tabs.consoleScenes->processMessage(record);
    tabs.consoleSnippets->processMessage(record);
}

void SceneModule::offerMidiPage(sMSG* record)
{
    if (tabs.midi != nullptr && record->kind == MSG_NOTIFY)
        tabs.midi->processMessage(record);
}
