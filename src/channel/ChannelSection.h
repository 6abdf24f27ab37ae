// The channel editor: one tab per processing block of the selected strip.
// The section owns the pages, keeps the tab icons lit, rebinds the page that
// comes into view to the selection, and applies the key-solo and meter
// rules that go with a change of tab. On the Mixer tab it lies behind the
// strip area, whose upper strips then show in the editor's place.
#pragma once

#include "channel/ChannelMixer.h"
#include "channel/ChannelPage.h"
#include "channel/PagePlace.h"

#include "pageapi/ChannelEditorTarget.h"
#include "pageapi/MainView.h"
#include "widgets/buttoncontrol.h"
#include "widgets/pageturn.h"
#include "widgets/toolmodule.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <memory>

class Cchanfx;

class ChannelSection : public juce::Component,
                       public juce::ChangeListener,
                       public juce::Button::Listener,
                       public ChannelEditorTarget
{
public:
    static constexpr int tabDepth = 36;
    static constexpr int frameWidth = 2258;
    static constexpr int frameHeight = 342;
    static constexpr int iconSize = 36;

    // The section with its Mixer tab; the other pages are built when their
    // tabs first show, the effects racks by buildEffectsRacks.
    explicit ChannelSection(MainView* owner);
    ~ChannelSection() override;
    ChannelSection(const ChannelSection&) = delete;
    ChannelSection& operator=(const ChannelSection&) = delete;

    void paint(juce::Graphics&) override {}
    void resized() override;
    // Plain Esc goes back to the Mixer tab; the key is passed on all the same.
    bool keyPressed(const juce::KeyPress& key) override;
    void buttonClicked(juce::Button* b) override;
    void changeListenerCallback(juce::ChangeBroadcaster*) override;

    // ChannelEditorTarget
    int shownTab() const override { return tabs.getCurrentTabIndex(); }
    void selectTab(int tab) override;
    void rerunTabChange() override { tabChanged(shownTab(), false); }
    void offer(ChannelTab tab, sMSG* record) override;
    void rebind(ChannelTab tab, int strip) override;
    void setMixerMeter(int channel, float value) override { mixer->meter.setMeter(channel, value); }
    void bindMixerNameField(int strip) override;
    void resetChannelMove() override { mixer->resetChannelMove(); }
    void openNameEditor(int strip) override;
    void checkRtaOnGeq() override;
    void relayout() override { resized(); }
    void keepTitle(const juce::String& title) override { windowTitle = title; }

    // The page of a tab after Mixer, built now when it was not yet; null for
    // Mixer, the effects racks and out-of-range tabs.
    ChannelPage* page(int tab) const;
    // The effects rack of tab FX1 - 4 or FX5 - 8; null for any other tab.
    Cchanfx* effectsRack(int tab) const;
    // The effects racks follow the console whether their tabs show or not,
    // so they are built before the first record comes; hidden behind the
    // Mixer tab, they need not be there when the window first shows.
    void buildEffectsRacks();
    iButton* icon(int tab) const { return icons[static_cast<size_t>(tab)]; }

    MainView* const owner;
    juce::TabbedComponent tabs{ juce::TabbedButtonBar::TabsAtTop };
    std::unique_ptr<ChannelMixer> mixer;
    juce::String windowTitle;

private:
    void addPages();
    // The page of a tab after Mixer.
    std::unique_ptr<juce::Component> makePage(int tab);
    // The page of a tab after Mixer when built, else null.
    ChannelPage* builtPage(int tab) const;
    // usersChoice: the user chose the tab, rather than the console's screen
    // or a rerun; only then do the key-solo rules reach the console.
    void tabChanged(int tab, bool usersChoice);
    void showTab(int tab);

    TabToggles icons;
    // The places of the pages after Mixer, by tab; the section owns them, the
    // tabs only show them. A page is built when its tab is first shown, the
    // effects racks at once: they follow the console by themselves.
    std::array<std::unique_ptr<PagePlace>, channelTabCount> places;
    // The tab the console's screen chose, until its change message comes.
    static constexpr int noTab = -1;
    int consoleTab = noTab;
    // The console's choices wait while they would hide the box the user
    // types in.
    PageTurn consoleTurns{ tabs, [this](int tab) { showTab(tab); } };
};
