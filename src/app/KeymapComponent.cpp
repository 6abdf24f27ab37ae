/*
 * Maps command ids to actions and carries them out on the main view, the parameter tree or the
 * service hooks. The constructor fills the action map once; getCommandInfo() describes a command
 * from the key command table, and perform() looks the id up and runs its action. The two tables
 * are separate, so a new command needs an entry in both. The actions read the view, the selection
 * and the trees when they run, not when they are made, so these must exist by the time a key is
 * pressed.
 */
#include "KeymapComponent.h"
#include "MainContentComponent.h"
#include "ToolWindow.h"
#include "keycommands.h"

#include "model/application.h"
#include "model/channel.h"
#include "model/config.h"
#include "model/fileio.h"
#include "model/guiprefs.h"
#include "model/local.h"
#include "model/preset.h"
#include "model/root.h"
#include "pageapi/ServiceHooks.h"

namespace
{
constexpr int busSendStrips = 48; // inputs, auxiliary inputs and effects returns
constexpr int mcLevelStrips = 64; // every strip but the matrices and the mains
constexpr int mainLR = 16;
constexpr int monoCentre = 17;
constexpr int lastChannelTab = 7;
// One toggle for each of the tabs 1 to 7, so the index is the tab less one.
constexpr int scopeToggles = 7;

int selectedStrip() { return root->stat->selidx->value; }

// Null for a number outside the strip table, so callers need one check for both a bad selection
// and a missing strip.
Cchannel* stripAt(int strip) { return strip >= 0 && strip < Croot::stripCount ? root->strips[strip] : nullptr; }

// The parameter of a block of the selected strip, null when the strip lacks
// the block.
template <class Block> Cparam* selectedOn(Block* Cchannel::*block)
{
    // The pointer to member picks the block, so one function serves mix, equaliser, gate and
    // dynamics. A null result is accepted by flip(), and the key then does nothing.
    const Cchannel* strip = stripAt(selectedStrip());
    return strip == nullptr || strip->*block == nullptr ? nullptr : (strip->*block)->on;
}

void flip(Cparam* p)
{
    if (p != nullptr)
        p->flip();
}

// A window shown by a function that only opens closes by its close button
// when it is there.
void toggle(int entry, const std::function<void()>& show)
{
    if (ToolWindow* window = toolwindow_find(entry))
        window->closeButtonPressed();
    else
        show();
}

void talkback(int which, Ctalkscn* talk)
{
    hooks_call(service_hooks.talk_button, which, talk->latch->value == 1);
}
} // namespace

KeymapComponent::KeymapComponent(MainContentComponent* mainView) : view(mainView)
{
    // The component exists for its commands; letting clicks through keeps it from blocking the
    // views beneath it.
    setInterceptsMouseClicks(false, false);
    addActions();
}

// For an unknown id the info is left as it was passed in.
void KeymapComponent::getCommandInfo(int commandID, juce::ApplicationCommandInfo& info)
{
    const KeyCommand* command = keycommands_find(commandID);
    if (command == nullptr)
        return;
    info.setInfo(command->name, "", keycommands_categories[command->category], command->flags);
    info.addDefaultKeypress(command->key, juce::ModifierKeys(command->modifiers));
    // Registers the same key with Shift added, so the command works either way.
    if (command->alsoShifted)
        info.addDefaultKeypress(command->key, juce::ModifierKeys(command->modifiers | juce::ModifierKeys::shiftModifier));
}

// False tells the caller that the id has no action here.
bool KeymapComponent::perform(int commandID)
{
    const auto action = actions.find(commandID);
    if (action == actions.end())
        return false;
    action->second();
    return true;
}

void KeymapComponent::addActions()
{
    using Main = MainContentComponent;
    // Asks the view for the editor on each use instead of keeping a pointer from construction
    // time.
    const auto editor = [this] { return view->channelEditor(); };
    actions = {
        { 0x2000, [editor] { editor()->selectTab(0); } },
        { 0x2009, [] { Main::showSetupWindow(false); } },
        { 0x2010, [] { Main::showRoutingWindow(false); } },
        { 0x2011, [] { Main::showMeterWindow(false); } },
        { 0x2013, [] { Main::showLibraryWindow(false); } },
        { 0x2014, [this] { view->showEditAssignWindow(false); } },
        { 0x2015, [] { Main::showMonitorWindow(false); } },
        { 0x2016, [] { Main::showSceneWindow(false); } },
        { 0x2017, [] { Main::showRecorderWindow(false); } },
        { 0x2012, [this] { toggle(winstate::mainmtr, [this] { view->showMainMeterWindow(); }); } },
        { 0x2018, [this] { toggle(winstate::rta, [this] { view->showRtaWindow(); }); } },
        { 0x2019, [this] { toggle(winstate::buses1, [this] { view->showBusesWindow(0); }); } },
        { 0x201A, [this] { toggle(winstate::buses2, [this] { view->showBusesWindow(1); }); } },
        { 0x201B, [this] { toggle(winstate::matrix, [this] { view->showMatrixWindow(); }); } },
        { 0x201C, [this] { toggle(winstate::dcas, [this] { view->showDcasWindow(); }); } },
        { 0x201D, [this] { toggle(winstate::user1, [this] { view->showUserWindow(0); }); } },
        { 0x201E, [this] { toggle(winstate::user2, [this] { view->showUserWindow(1); }); } },
        { 0x204A, [this] { toggle(winstate::dcaspill, [this] { view->showDcaSpillWindow(); }); } },
        { 0x201F, [] { root->guiprefs->maincompact->flip(); } },
        { 0x2020, [editor] {
             // Stops at the last tab and does not wrap round to the first.
             if (editor()->shownTab() < channelTabCount - 1)
                 editor()->selectTab(editor()->shownTab() + 1);
         } },
        { 0x2021, [editor] {
             // Likewise stops at tab 0.
             if (editor()->shownTab() > 0)
                 editor()->selectTab(editor()->shownTab() - 1);
         } },
        { 0x2023, [this] { view->getFaderSection()->setActiveChannelStrip(1); } },
        { 0x2024, [this] { view->getFaderSection()->setActiveChannelStrip(-1); } },
        { 0x2025, [this] { view->getFaderSection()->setActiveChannelStrip(FaderSection::firstSlot); } },
        { 0x2026, [this] { view->getFaderSection()->setActiveChannelStrip(FaderSection::lastSlot); } },
        { 0x2027, [] { root->guiprefs->activebank->adjust(1); } },
        { 0x2028, [] { root->guiprefs->activebank->adjust(-1); } },
        { 0x2029, [] { flip(selectedOn(&Cchannel::mix)); } },
        { 0x202A, [] {
             // Not every strip has a solo switch, so the range is that of the switches and not of
             // the strips.
             const int s = selectedStrip();
             if (s < 0 || s >= Cstate::soloSwitches)
                 return;
             root->stat->solosw[s]->flip();
             // Sent after the flip so that the new state goes out.
             app_sendSolostates();
         } },
        { 0x202B, [] { root->action->editname->setInt(1); } },
        { 0x202C, [] { flip(selectedOn(&Cchannel::eq)); } },
        { 0x202D, [] { flip(selectedOn(&Cchannel::gate)); } },
        { 0x202E, [] { flip(selectedOn(&Cchannel::dyn)); } },
        { 0x2030, [this, editor] { saveChannelPreset(editor()->shownTab()); } },
        { 0x2031, [this] { setScopeAndLoadChannelPreset(); } },
        { 0x2032, [this] { moveChannelFader(selectedStrip(), 1); } },
        { 0x2033, [this] { moveChannelFader(selectedStrip(), -1); } },
        { 0x2034, [] { root->guiprefs->guiscale->setFloat(1.0f); } },
        { 0x2035, [] { scene_buttonFunction(1); } },
        { 0x2036, [] { scene_buttonFunction(0); } },
        { 0x2037, [] { scene_buttonFunction(3); } },
        { 0x2038, [] { scene_buttonFunction(2); } },
        { 0x2048, [] { talkback(0, root->config->talk->A); } },
        { 0x2049, [] { talkback(1, root->config->talk->B); } },
    };
    // Ids 0x2001 to 0x2008, directly below the setup window's 0x2009; a ninth effect would
    // overwrite that entry.
    for (int fx = 0; fx < 8; ++fx)
        actions[0x2001 + fx] = [fx] { hooks_call(effectwindow_hooks.showEffectWindow, fx, false); };
    // Ids 0x2040 to 0x2042. The window entries of the sets must be consecutive from setA for the
    // sum to hold.
    for (int set = 0; set < 3; ++set)
        actions[0x2040 + set] = [this, set] {
            toggle(winstate::setA + set, [this, set] { view->showUserAssignWindow(set); });
        };
    // Ids 0x2043 to 0x2047, filling the gap up to the talkback keys at 0x2048.
    for (int button = 0; button < 5; ++button)
        actions[0x2043 + button] = [button] { hooks_call(service_hooks.rec_tapeButtonPressed, button); };
}

// What is saved depends on the tab: the mixer tab saves a whole scene, tabs 1 to 7 save a preset
// of the selected strip, and any other tab saves nothing.
void KeymapComponent::saveChannelPreset(int tab)
{
    if (tab == TAB_MIXER)
    {
        if (preset == nullptr)
            return;
        // The current state is taken over before the save dialogue, which would otherwise work on
        // older data.
        preset->fileio->stateToWork();
        preset->saveAsScene(true, "scene");
    }
    else if (tab >= 1 && tab <= lastChannelTab)
    {
        // The scope is a bit mask with one bit for each tab: tab 1 gives 1, tab 3 gives 1 << 2 =
        // 4. It must be set before the hook is called.
        local->lib->chanscope->setInt(1 << (tab - 1));
        hooks_call(service_hooks.saveAsChannelPreset, selectedStrip());
    }
}

// Limits loading to the block whose tab is shown, or to all blocks when the tab stands for none.
// Tab 3 leaves only toggle 2 on; tab 0 turns on all seven.
void KeymapComponent::setScopeAndLoadChannelPreset()
{
    Cparam* const* scope = local->lib->bchnscope;
    // All toggles are cleared first, so a choice left from an earlier load does not widen this
    // one.
    for (int k = 0; k < scopeToggles; ++k)
        scope[k]->setInt(0);
    const int tab = view->channelEditor()->shownTab();
    if (tab >= 1 && tab <= lastChannelTab)
        scope[tab - 1]->setInt(1);
    else
        for (int k = 0; k < scopeToggles; ++k)
            scope[k]->setInt(1);
    hooks_call(service_hooks.loadChannelPreset);
}

// Moves the level the strip's fader stands for, which depends on the bus master selection.
// Direction is 1 or -1.
void KeymapComponent::moveChannelFader(int strip, int direction)
{
    const Cchannel* channel = stripAt(strip);
    if (channel == nullptr || channel->mix == nullptr)
        return;
    const int bus = local->busmaster->value;
    const bool fine = root->guiprefs->fdrfine->value != 0;
    Cchmix* mix = channel->mix;
    // Three cases, tried in order. Strip 10 on bus 3 moves its send by 2, or by 1 in fine mode;
    // strip 50 on bus 17 moves its mono level by the same steps. All else moves the strip's own
    // fader by 12 or 6, as strip 50 on bus 3 does, since it has no bus sends here. The check
    // against sendCount keeps the index inside the strip's own sends.
    if (strip < busSendStrips && bus >= 0 && bus < mainLR && bus < mix->sendCount)
        mix->sends[bus]->level->adjust(direction * (fine ? 1 : 2));
    else if (strip < mcLevelStrips && bus == monoCentre && mix->mlevel != nullptr)
        mix->mlevel->adjust(direction * (fine ? 1 : 2));
    else
        mix->fader->adjust(direction * (fine ? 6 : 12));
}
