// The Setup window's content: the module with its six tabs (Connection,
// Mixer, GUI Prefs, Midi Control, Preamps, Card), each with an icon button
// on its tab, and the record handling that keeps the pages in step and lets
// the console's SETUP screen choose the tab.
#pragma once

#include "pageapi/ModuleTargets.h"
#include "widgets/pageturn.h"
#include "widgets/toolmodule.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <functional>
#include <memory>

class GuiSetup;
class MidiSetup;
class MixerSetup;
class CardSetup;
class PreampSetup;

// What the module takes from the main view: the connection page, which the
// main view owns and keeps beyond the module's life, with its record
// handling, and the application's key mapping set, asked for when the key
// editor opens (null while there is none).
struct SetupParts
{
    juce::Component* connectPage = nullptr;
    std::function<void(const sMSG*)> connectRecords;
    std::function<juce::KeyPressMappingSet*()> keyMappings;
};

class SetupModuleTabbedComponent : public juce::TabbedComponent, public juce::Button::Listener
{
public:
    enum Tab
    {
        connectionTab,
        mixerTab,
        guiPrefsTab,
        midiTab,
        preampsTab,
        cardTab,
        tabCount
    };
    static constexpr int tabDepth = 36;
    static constexpr int iconSize = 36;
    static constexpr const char* tabNames[tabCount] = { "Connection", "Mixer",   "GUI Prefs",
                                                        "Midi Control", "Preamps", "Card" };

    explicit SetupModuleTabbedComponent(const SetupParts& parts);
    ~SetupModuleTabbedComponent() override;

    // Every record of the dispatch, on the message thread.
    void processMessage(sMSG* msg);
    void buttonClicked(juce::Button* b) override;

    // The tab a page value of the console's SETUP screen shows; -1 outside
    // its seven pages.
    static int tabOfScreenPage(int page);

    // Presses the icon of the shown tab and releases the others.
    void pressShownIcon();
    iButton* icon(int tab) const { return icons[static_cast<size_t>(tab)]; }
    juce::Component* page(int tab) const { return getTabContentComponent(tab); }
    MixerSetup* mixerSetup() const { return mixerPage; }
    GuiSetup* guiSetup() const { return guiPage; }
    MidiSetup* midiSetup() const { return midiPage; }
    PreampSetup* preampSetup() const { return preampPage; }
    CardSetup* cardSetup() const { return cardPage; }

private:
    const SetupParts parts;
    // The pages the tabs own; the connection page's slot stays empty.
    std::array<std::unique_ptr<juce::Component>, tabCount> pages;
    MixerSetup* mixerPage = nullptr;
    GuiSetup* guiPage = nullptr;
    MidiSetup* midiPage = nullptr;
    PreampSetup* preampPage = nullptr;
    CardSetup* cardPage = nullptr;
    TabToggles icons;
    PageTurn turns{ *this, [this](int tab) { setCurrentTabIndex(tab, true); } };
};

// Also a key listener of its window: the window itself holds the focus
// when it was brought up from outside, and its key commands would take the
// Shift + arrows for the main window's tabs.
class SetupModule : public juce::Component,
                    public juce::ChangeListener,
                    public juce::KeyListener,
                    public RecordTarget
{
public:
    explicit SetupModule(const SetupParts& parts);
    ~SetupModule() override;

    void paint(juce::Graphics& g) override;
    void resized() override;
    // Shift + left or right arrow steps to the neighbouring tab, without
    // wrapping.
    bool keyPressed(const juce::KeyPress& key) override;
    bool keyPressed(const juce::KeyPress& key, juce::Component*) override { return keyPressed(key); }
    // The tab shown changed, whatever changed it.
    void changeListenerCallback(juce::ChangeBroadcaster* source) override;
    void processMessage(sMSG* record) override { tabs.processMessage(record); }

    SetupModuleTabbedComponent& tabbedComponent() { return tabs; }

private:
    SetupModuleTabbedComponent tabs;
};
