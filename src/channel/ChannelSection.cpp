#include "channel/ChannelSection.h"

#include "channel/ChannelComp.h"
#include "channel/ChannelConfig.h"
#include "channel/ChannelDetail.h"
#include "channel/ChannelEq.h"
#include "channel/ChannelGate.h"
#include "channel/ChannelMain.h"
#include "channel/ChannelSends.h"
#include "channel/keysolo.h"
// The effects racks are the editor's last two tabs.
#include "effects/ChannelFx.h"

#include "link/OscSubscription.h"
#include "model/logic.h"
#include "model/root.h"
#include "widgets/barpainter.h"
#include "widgets/namefield.h"

namespace
{
const juce::Colour tabColour(0xff3e3e3e);

struct TabEntry
{
    const char* text;
    const char* pageName; // the class that fills the tab
};

constexpr TabEntry tabTable[channelTabCount] = {
    { "Mixer", "ChannelMixer" },  { "Channel", "ChannelDetail" }, { "Config", "ChannelConfig" },
    { "Gate", "ChannelGate" },    { "Dyn", "ChannelComp" },       { "EQ", "ChannelEq" },
    { "Sends", "ChannelSends" },  { "Main", "ChannelMain" },      { "FX1 - 4", "Cchanfx page 0" },
    { "FX5 - 8", "Cchanfx page 1" },
};

// The pages a change of tab binds to the selection; Mixer and the effects
// racks follow the selection by themselves.
bool rebindsOnTabChange(int tab) { return tab >= TAB_CHANNEL && tab <= TAB_MAIN; }

// Batch 6 carries the selected strip's levels; 9, 10 and 14 feed the effect
// editors.
constexpr int tabMeterBatches[] = { 6, 9, 14, 10 };

// Pages are deleted in this order, then the tab frame.
constexpr ChannelTab deletionOrder[] = { TAB_CHANNEL, TAB_CONFIG, TAB_MAIN, TAB_SENDS, TAB_GATE,
                                         TAB_DYN,     TAB_EQ,     TAB_FXA,  TAB_FXB };
} // namespace

ChannelSection::ChannelSection(MainView* o) : owner(o)
{
    setName("ChannelSection");
    tabs.setTabBarDepth(tabDepth);
    addPages();
    // The first tab became current as it went in; that change is not one the
    // rules should see.
    tabs.getTabbedButtonBar().dispatchPendingMessages();
    tabs.getTabbedButtonBar().addChangeListener(this);
    tabs.setCurrentTabIndex(TAB_MIXER, true);
    tabs.setColour(juce::TabbedComponent::backgroundColourId, juce::Colours::black);
    icons.add(tabs, { "tabicons", "tabiconslit", toolmodule_framesInOrder(channelTabCount), iconSize }, *this);
    // The rules first run at the first change of tab; the Mixer icon is lit
    // from the start all the same.
    icons.showPressed(TAB_MIXER);
    addAndMakeVisible(tabs);
    MeterBarPainter::attach(*this);
}

ChannelSection::~ChannelSection()
{
    tabs.getTabbedButtonBar().removeChangeListener(this);
    mixer.reset();
    for (ChannelTab t : deletionOrder)
        places[t]->reset();
}

void ChannelSection::addPages()
{
    mixer = std::make_unique<ChannelMixer>(owner);
    tabs.addTab(tabTable[TAB_MIXER].text, tabColour, mixer.get(), false);
    for (int t = TAB_CHANNEL; t < channelTabCount; ++t)
    {
        auto& place = places[static_cast<size_t>(t)];
        place = std::make_unique<PagePlace>(tabTable[t].pageName, [this, t] { return makePage(t); });
        tabs.addTab(tabTable[t].text, tabColour, place.get(), false);
    }
}

void ChannelSection::buildEffectsRacks()
{
    for (int t : { TAB_FXA, TAB_FXB })
        places[static_cast<size_t>(t)]->page();
}

std::unique_ptr<juce::Component> ChannelSection::makePage(int tab)
{
    switch (tab)
    {
    case TAB_CHANNEL:
        return std::make_unique<ChannelDetail>(owner);
    case TAB_CONFIG:
        return std::make_unique<ChannelConfig>(owner);
    case TAB_GATE:
        return std::make_unique<ChannelGate>(owner);
    case TAB_DYN:
        return std::make_unique<ChannelComp>(owner);
    case TAB_EQ:
        return std::make_unique<ChannelEq>(owner);
    case TAB_SENDS:
        return std::make_unique<ChannelSends>(owner);
    case TAB_MAIN:
        return std::make_unique<ChannelMain>(owner);
    case TAB_FXA:
    case TAB_FXB:
    {
        auto rack = std::make_unique<Cchanfx>(owner, tab == TAB_FXA ? 0 : 1);
        rack->setName(tabTable[tab].pageName);
        return rack;
    }
    default: // Mixer is built apart
        return nullptr;
    }
}

void ChannelSection::resized() { tabs.setBounds(0, 0, frameWidth, frameHeight); }

bool ChannelSection::keyPressed(const juce::KeyPress& key)
{
    const auto held = juce::ModifierKeys::shiftModifier | juce::ModifierKeys::ctrlModifier |
                      juce::ModifierKeys::altModifier | juce::ModifierKeys::commandModifier;
    if (key.getKeyCode() == juce::KeyPress::escapeKey && !key.getModifiers().testFlags(held))
        selectTab(TAB_MIXER);
    return false;
}

void ChannelSection::buttonClicked(juce::Button* b)
{
    if (const int t = icons.tabOf(b); t >= 0)
        selectTab(t);
}

void ChannelSection::selectTab(int tab)
{
    if (ConsoleOrigin::active())
        consoleTurns.ask(tab);
    else
        showTab(tab);
}

void ChannelSection::showTab(int tab)
{
    // The tab bar takes an index out of range for "no tab at all".
    if (tab < 0 || tab >= channelTabCount)
        return;
    // The shown tab sends no change message, so nothing would clear the mark.
    if (tab == shownTab())
        return;
    // The change message comes later: whose choice the tab was waits for it.
    consoleTab = ConsoleOrigin::active() ? tab : noTab;
    tabs.getTabbedButtonBar().setCurrentTabIndex(tab, true);
}

void ChannelSection::changeListenerCallback(juce::ChangeBroadcaster*)
{
    const int tab = shownTab();
    const bool consoles = tab == consoleTab;
    consoleTab = noTab;
    tabChanged(tab, !consoles);
}

void ChannelSection::tabChanged(int tab, bool usersChoice)
{
    if (tab < 0 || tab >= channelTabCount)
        return;
    mixer->resetChannelMove();
    icons.showPressed(tab);
    if (rebindsOnTabChange(tab))
    {
        ChannelPage* shown = page(tab);
        // Key solo moves the console's screen for the user's choice only.
        const ConsoleOrigin notTheUsers(!usersChoice);
        shown->setParams(root->stat->selidx->value);
    }
    if (usersChoice && tab != TAB_GATE && tab != TAB_DYN)
        keysolo::reset();
    if (osc_subs != nullptr)
        for (int batch : tabMeterBatches)
            osc_subs->send_metersrequest(batch);
    if (tab == TAB_MIXER)
        toBack();
    else
        toFront(false);
    if (owner != nullptr)
        owner->compactToggleToFront(usersChoice);
}

ChannelPage* ChannelSection::page(int tab) const
{
    if (tab <= TAB_MIXER || tab >= channelTabCount)
        return nullptr;
    return dynamic_cast<ChannelPage*>(&places[static_cast<size_t>(tab)]->page());
}

ChannelPage* ChannelSection::builtPage(int tab) const
{
    if (tab <= TAB_MIXER || tab >= channelTabCount)
        return nullptr;
    return dynamic_cast<ChannelPage*>(places[static_cast<size_t>(tab)]->builtPage());
}

// A page not built yet drops the record: it reads the model when built.
void ChannelSection::offer(ChannelTab tab, sMSG* record)
{
    if (Cchanfx* rack = effectsRack(tab))
        rack->processMessage(record);
    else if (ChannelPage* p = builtPage(tab))
        p->processMessage(record);
}

Cchanfx* ChannelSection::effectsRack(int tab) const
{
    if (tab != TAB_FXA && tab != TAB_FXB)
        return nullptr;
    return dynamic_cast<Cchanfx*>(places[static_cast<size_t>(tab)]->builtPage());
}

void ChannelSection::checkRtaOnGeq() { Cchanfx::checkRtaOnGeq(); }

void ChannelSection::rebind(ChannelTab tab, int strip)
{
    if (ChannelPage* p = builtPage(tab))
        p->setParams(strip);
}

void ChannelSection::bindMixerNameField(int strip)
{
    mixer->nameField.setParams(strip);
    mixer->repaint();
}

void ChannelSection::openNameEditor(int strip)
{
    constexpr int firstDca = 72;
    constexpr int lastDca = 79;
    if (!namefield_hooks.openNameEditor || strip < 0 || strip > lastDca)
        return;
    Cchconfig* config = strip < firstDca ? root->strips[strip]->config : root->dcas[strip - firstDca]->config;
    ChannelPage* shown = page(shownTab());
    juce::Component* field = shown != nullptr ? shown->headerNameField() : nullptr;
    namefield_hooks.openNameEditor(*config, field != nullptr ? *field : mixer->nameField);
}
