// The Library window's content: the module with its four tabs (Channel,
// Effects, Routing, AES50), each with an icon button on its tab, and the
// record handling that keeps the pages in step and lets the console's LIB
// screen choose among the three preset tabs.
#pragma once

#include "pageapi/ModuleTargets.h"
#include "widgets/pageturn.h"
#include "widgets/toolmodule.h"

#include <juce_gui_basics/juce_gui_basics.h>

class LibraryAES50;
class LibraryChannel;
class LibraryEffects;
class LibraryRouting;

class LibraryModuleTabbedComponent : public juce::TabbedComponent, public juce::Button::Listener
{
public:
    static constexpr int tabCount = 4;
    static constexpr int tabDepth = 36;
    static constexpr int iconSize = 36;
    static constexpr const char* tabNames[tabCount] = { "Channel", "Effects", "Routing", "AES50" };

    LibraryModuleTabbedComponent();
    ~LibraryModuleTabbedComponent() override;

    // The tab a page value of the console's LIB screen shows: it knows only
    // the three preset tabs; -1 for any other value.
    static int tabOfScreenPage(int page);
    // At start every scope toggle of the channel and routing pages takes its
    // word's state: on while any bit of the word is set.
    static void alignScopeToggles();

    // Every record of the dispatch, on the message thread.
    void processMessage(sMSG* msg);
    void buttonClicked(juce::Button* b) override;

    // Presses the icon of the shown tab and releases the others.
    void pressShownIcon();
    iButton* icon(int tab) const { return icons[static_cast<size_t>(tab)]; }

    LibraryChannel* channelPage = nullptr;
    LibraryEffects* effectsPage = nullptr;
    LibraryRouting* routingPage = nullptr;
    LibraryAES50* aes50Page = nullptr;

private:
    TabToggles icons;
    PageTurn turns{ *this, [this](int tab) { setCurrentTabIndex(tab, true); } };
};

// Also a key listener of its window, so that Shift + arrows reach it while
// the window itself holds the focus.
class LibraryModule : public juce::Component,
                      public juce::ChangeListener,
                      public juce::KeyListener,
                      public RecordTarget
{
public:
    LibraryModule();
    ~LibraryModule() override;

    void paint(juce::Graphics& g) override;
    void resized() override;
    // Shift + left or right arrow steps to the neighbouring tab, without
    // wrapping.
    bool keyPressed(const juce::KeyPress& key) override;
    bool keyPressed(const juce::KeyPress& key, juce::Component*) override { return keyPressed(key); }
    // The tab shown changed: its icon lights and the multi-select mode of
    // the preset pages ends.
    void changeListenerCallback(juce::ChangeBroadcaster* source) override;
    void processMessage(sMSG* record) override { tabs.processMessage(record); }

    LibraryModuleTabbedComponent tabs;
};
