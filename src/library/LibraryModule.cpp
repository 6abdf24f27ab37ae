/*
 * Puts the four library pages behind picture tabs and keeps the shown tab, its pressed icon and
 * the console's screen page in step. Change records enter through processMessage, which turns one
 * parameter into a tab request and hands the others to the pages. A tab change comes back through
 * the tab bar's change message, on which the module presses the matching icon and resets the
 * shared selection.
 */
#include "LibraryModule.h"

#include "LibraryAES50.h"
#include "LibraryChannel.h"
#include "libeffects.h"
#include "librouting.h"

#include "model/local.h"
#include "model/logic.h"
#include "model/root.h"

namespace
{
using juce::Colour;

constexpr int libraryScreen = 4;
constexpr juce::uint32 tabColour = 0xff3e3e3e;
} // namespace

LibraryModuleTabbedComponent::LibraryModuleTabbedComponent() : juce::TabbedComponent(juce::TabbedButtonBar::TabsAtTop)
{
    setTabBarDepth(tabDepth);
    channelPage = new LibraryChannel();
    // The true hands the page to the tabbed component, which deletes it; the page pointers kept
    // here only borrow.
    addTab(tabNames[0], Colour(tabColour), channelPage, true);
    effectsPage = new LibraryEffects();
    addTab(tabNames[1], Colour(tabColour), effectsPage, true);
    routingPage = new LibraryRouting();
    addTab(tabNames[2], Colour(tabColour), routingPage, true);
    aes50Page = new LibraryAES50();
    addTab(tabNames[3], Colour(tabColour), aes50Page, true);
    // The tab pictures: fader set, waveform, grid with arrows; the
    // personal-mixer tab shares the fader set.
    icons.add(*this, { "libtabs", "libtabslit", { 0, 1, 2, 0 }, iconSize }, *this);
    pressShownIcon();
    setColour(juce::TabbedComponent::backgroundColourId, Colour(0xff000000));
}

// Deletes the pages while this class's own members still exist; the base destructor would do so
// only after they are gone.
LibraryModuleTabbedComponent::~LibraryModuleTabbedComponent() { clearTabs(); }

// The last tab has no console page, so its index gives -1 like anything out of range.
int LibraryModuleTabbedComponent::tabOfScreenPage(int page) { return page >= 0 && page < tabCount - 1 ? page : -1; }

void LibraryModuleTabbedComponent::alignScopeToggles()
{
    const auto align = [](Cparam* const* toggles, int count, const Cparam* word) {
        for (int k = 0; k < count; ++k)
            toggles[k]->setInt(word->value != 0 ? 1 : 0);
    };
    align(local->lib->bchnscope, LibraryChannel::scopeToggles, local->lib->chanscope);
    align(local->lib->broutscope, LibraryRouting::scopes, local->lib->routscope);
}

void LibraryModuleTabbedComponent::processMessage(sMSG* msg)
{
    if (msg == nullptr || msg->kind != MSG_NOTIFY || msg->payload == nullptr)
        return;
    const auto* p = static_cast<const Cparam*>(msg->payload);
    // Matched by the parameter's address, not its value.
    if (root != nullptr && p == root->stat->page[libraryScreen])
    {
        if (const int tab = tabOfScreenPage(p->value); tab >= 0)
            turns.ask(tab);
        // The record ends here even when its page has no tab, so the pages don't get it.
        return;
    }
    channelPage->processMessage(msg);
    effectsPage->processMessage(msg);
    routingPage->processMessage(msg);
    aes50Page->processMessage(msg);
}

void LibraryModuleTabbedComponent::buttonClicked(juce::Button* b)
{
    if (const int t = icons.tabOf(b); t >= 0)
    {
        setCurrentTabIndex(t, true);
        // Needed for a click on the tab already shown, which changes no index and so sends no
        // change message.
        pressShownIcon();
    }
}

void LibraryModuleTabbedComponent::pressShownIcon() { icons.showPressed(getCurrentTabIndex()); }

// ------------------------------------------------------------------- module

LibraryModule::LibraryModule()
{
    setName("LibraryModule");
    setOpaque(true);
    setWantsKeyboardFocus(true);
    addAndMakeVisible(tabs);
    tabs.getTabbedButtonBar().addChangeListener(this);
}

// Runs before tabs is destroyed, so the bar can't call a module that is half gone.
LibraryModule::~LibraryModule() { tabs.getTabbedButtonBar().removeChangeListener(this); }

void LibraryModule::paint(juce::Graphics& g) { toolmodule_paintFrame(g, *this); }

void LibraryModule::resized() { tabs.setBounds(toolmodule_inner(*this)); }

bool LibraryModule::keyPressed(const juce::KeyPress& key) { return toolmodule_stepTab(key, tabs, tabs.getNumTabs()); }

void LibraryModule::changeListenerCallback(juce::ChangeBroadcaster*)
{
    tabs.pressShownIcon();
    local->lib->select->setInt(0);
}
