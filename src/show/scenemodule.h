// The content of the show control window: the tabs of both shows' cue,
// scene and snippet lists, the safes page and the cue MIDI page, each tab
// with an icon that lights while it is shown. Which tabs exist is fixed when
// the module is built: the console show's pages and the MIDI page only while
// connected. The main view keeps the module across window openings and
// builds a new one when the connection or the GUI scale changes.
#pragma once

#include "pageapi/ModuleTargets.h"
#include "widgets/buttoncontrol.h"
#include "widgets/lookandfeel.h"
#include "widgets/pageturn.h"
#include "widgets/toolmodule.h"

#include <juce_gui_basics/juce_gui_basics.h>

class CueControl;
class SceneControl;
class SnippetControl;
class SceneSafes;
class ScenesMidi;

// The number of tabs of the module built last: 4 offline, 8 connected.
extern int maxtabs;

class SceneModuleTabbedComponent : public juce::TabbedComponent, public juce::Button::Listener
{
public:
    enum Tab
    {
        cuesTab,
        scenesTab,
        snippetsTab,
        safesTab,
        mixerCuesTab,
        mixerScenesTab,
        mixerSnippetsTab,
        midiTab,
        tabLimit
    };
    static constexpr int offlineTabs = 4;
    static constexpr int tabDepth = 36;
    static constexpr int iconSize = 36;

    // Builds the pages of the tabs the connection state allows, with their
    // icons; shows no tab yet.
    explicit SceneModuleTabbedComponent(bool connected);
    ~SceneModuleTabbedComponent() override;

    // A click on a tab's icon selects that tab.
    void buttonClicked(juce::Button* clicked) override;

    // Shows tab (with a change message) when it exists.
    void selectTab(int tab);
    // The icon of tab lit, all others dark.
    void lightIcon(int tab);
    bool iconLit(int tab) const;

    // The pages; the console show's and the MIDI page are null offline.
    CueControl* editorCues = nullptr;
    SceneControl* editorScenes = nullptr;
    SnippetControl* editorSnippets = nullptr;
    SceneSafes* safes = nullptr;
    ScenesMidi* midi = nullptr;
    CueControl* consoleCues = nullptr;
    SceneControl* consoleScenes = nullptr;
    SnippetControl* consoleSnippets = nullptr;

private:
    // Eight titled tabs fit the window's 880 pixels only when measured in
    // their own font.
    FittedTabsLookAndFeel tabLook;
    TabToggles icons;
};

class SceneModule : public juce::Component, public juce::ChangeListener, public ShowControlTarget
{
public:
    // Built for the link's connected flag of the moment.
    SceneModule();
    explicit SceneModule(bool connected);
    ~SceneModule() override;
    SceneModule(const SceneModule&) = delete;
    SceneModule& operator=(const SceneModule&) = delete;

    void paint(juce::Graphics& g) override;
    void resized() override;
    // Shift+Left and Shift+Right step through the tabs.
    bool keyPressed(const juce::KeyPress& key) override;
    // After every tab change: the icons, then `select` 0 and `tabidx`.
    void changeListenerCallback(juce::ChangeBroadcaster*) override;

    // ShowControlTarget
    int tabCount() const override { return tabs.getNumTabs(); }
    void selectTab(int tab) override { turns.ask(tab); }
    void offerEditorShowPages(sMSG* record) override;
    void offerSafesPage(sMSG* record) override;
    void offerConsoleShowPages(sMSG* record) override;
    void offerMidiPage(sMSG* record) override;

    SceneModuleTabbedComponent& tabbed() { return tabs; }

    // The tab a module opens on: `show_control` of the GUI preferences, or,
    // from 3 on, the console's show-control mode among the tabs of the show
    // the editor works on.
    static int firstTab(bool connected);

private:
    SceneModuleTabbedComponent tabs;
    PageTurn turns{ tabs, [this](int tab) { tabs.selectTab(tab); } };
};
