/*
 * Ties the console's global preferences to radio groups and toggles and runs the one-shot actions
 * of the page. Controls write their parameters; the radio callbacks send to the console directly,
 * while a console-side toggle is sent when its change record comes back through processMessage,
 * unless the console caused the change. The toggles and toggleRows share one index, which layout
 * and record handling both rely on. The initialisations are free functions, started from a
 * question box and not tied to the page's lifetime. The clock runs on ticks that paint asks for
 * and that the first tick off screen gives up.
 */
#include "MixerSetup.h"

#include "library/library.h"
#include "link/OscCom.h"
#include "model/application.h"
#include "model/builtin.h"
#include "model/config.h"
#include "model/fileio.h"
#include "model/guiprefs.h"
#include "model/latin1.h"
#include "model/local.h"
#include "model/logic.h"
#include "model/prefs.h"
#include "model/preset.h"
#include "model/root.h"
#include "model/show.h"
#include "show/scenes.h"
#include "widgets/alertbox.h"

namespace
{
using juce::Colour;

const Colour textColour(0xffededed);
const Colour accent(0xff63a9ff);
constexpr int connected = 2; // setup/network/status with a console linked

// In these four lists the position of a text is the index its radio group works with, so
// reordering one changes what a choice means. The lengths are repeated by hand in the constructor.
const char* clockRates[] = { "48 kHz", "44.1 kHz" };
const char* clockSources[] = { "Internal", "AES50 A", "AES50 B", "Exp. Card" };
const char* showModes[] = { "Cues", "Scenes", "Snippets" };
const char* panModes[] = { "LR + Mono", "LCR enable" };

// Who hears a toggle's parameter: the page sends the console-side
// preferences itself (the queue never sends "/-" paths), the ordinary
// console parameters go by the change loop, and the editor's own
// preferences stay here.
enum class Reach
{
    sentByPage,
    changeLoop,
    editorOnly
};

// One toggle of the page. The parameter is given by a function and not by a pointer because the
// table is built at program start, whereas root is first read when addToggles calls the function.
struct ToggleRow
{
    const char* label;
    Cparam* (*param)();
    juce::Rectangle<int> bounds;
    Reach reach;
};

// The toggles are created in this order, and resized and showToggles look up row i for toggle i.
// Labels must stay unique, since toggle() returns the first match.
const ToggleRow toggleRows[] = {
    { "Scene Go Next", [] { return root->prefs->scene_advance; }, { 220, 30, 200, 20 }, Reach::sentByPage },
    { "Safe Main Levels", [] { return root->prefs->safe_masterlevels; }, { 220, 50, 200, 20 }, Reach::sentByPage },
    { "12h Clock Mode", [] { return root->prefs->clockmode; }, { 220, 70, 200, 20 }, Reach::sentByPage },
    { "Hard Mutes", [] { return root->prefs->hardmute; }, { 220, 120, 200, 20 }, Reach::sentByPage },
    { "DCA Groups", [] { return root->prefs->dcamute; }, { 220, 140, 200, 20 }, Reach::sentByPage },
    { "Channel ON buttons", [] { return root->prefs->invertmutes; }, { 220, 160, 200, 20 }, Reach::sentByPage },
    { "HA Config", [] { return root->config->hadly; }, { 220, 210, 200, 20 }, Reach::changeLoop },
    { "EQ", [] { return root->config->eqLink; }, { 220, 230, 200, 20 }, Reach::changeLoop },
    { "Dyn", [] { return root->config->dynLink; }, { 220, 250, 200, 20 }, Reach::changeLoop },
    { "Fader, Mute", [] { return root->config->fdrmute; }, { 220, 270, 200, 20 }, Reach::changeLoop },
    { "M/C depends on Main LR", [] { return root->config->monoLink; }, { 220, 290, 200, 20 }, Reach::changeLoop },
    { "General", [] { return root->prefs->confirm_general; }, { 420, 30, 200, 20 }, Reach::editorOnly },
    { "Overwrite/Delete", [] { return root->prefs->confirm_overwrite; }, { 420, 50, 200, 20 }, Reach::editorOnly },
    { "Scene/Preset Load", [] { return root->prefs->confirm_sceneload; }, { 420, 70, 200, 20 }, Reach::editorOnly },
    { "Select follows Bank", [] { return root->prefs->selfollowsbank; }, { 420, 120, 200, 20 }, Reach::editorOnly },
    { "Auto Select", [] { return root->prefs->autosel; }, { 420, 140, 200, 20 }, Reach::editorOnly },
};

struct Heading
{
    const char* text;
    int x, y, width;
};

const Heading headings[] = {
    { "Sample Rate", 40, 6, 160 },
    { "Synchronization", 40, 66, 160 },
    { "Show Control", 40, 176, 200 },
    { "Panning Mode", 40, 266, 200 },
    { "General Prefs", 220, 6, 200 },
    { "Mute System", 220, 96, 200 },
    { "Link Preferences", 220, 186, 200 },
    { "Confirm Pop-Ups (Edit)", 420, 6, 200 },
    { "View Preferences (Edit)", 420, 96, 200 },
    { "Initialize Settings (Edit)", 420, 166, 240 },
    { "Custom boot file", 420, 210, 160 },
    { "Time and Date", 420, 276, 160 },
};

bool linkUp() { return osc_comm != nullptr && osc_comm->connected; }

// The three initialisations, run once their question has its "Ok".
void initializeMixer(int)
{
    state_createUndoPoint();
    if (linkUp())
    {
        root->action->initall->setInt(1);
        osc::sendDirect(root->action->initall);
        // The console needs this long to reset before it can be read; the
        // window goes on meanwhile.
        juce::Timer::callAfterDelay(500, [] {
            // Half a second later the link may be gone or not yet fully up, so it is tested again.
            // The function captures nothing and therefore does not depend on the page still being
            // open.
            if (osc_comm == nullptr || local->setup->network->status->value != connected)
                return;
            // Both settings are put to 0 before the transfer starts, so a direction chosen earlier
            // does not carry over into this read.
            root->guiprefs->syncdir->setInt(0);
            local->setup->network->sync->setInt(0);
            osc_comm->launchTransfer();
        });
        return;
    }
    consoleinit_apply(root, Kmdl);
}

void initializeShowData(int)
{
    scenes_initializePCShowData();
    // Neither show keeps a current entry, as the one it pointed to may have been deleted; -1
    // stands for none.
    for (Cshow* show : { root->show, root->pcshow })
        show->current->setInt(-1);
}

// Restores the three libraries by number, each with its own factory count, and renews the preset
// names last, once the contents are in place.
void initializeLibraries(int)
{
    libinit_sub(0, factoryChannelCount);
    libinit_sub(1, factoryEffectsCount);
    libinit_sub(2, factoryRoutingCount);
    lib_restorePresetNames();
}

// What one item of the "Initialize..." box runs, and the question put before it. The int parameter
// is there for the question box's callback form and is ignored by all three functions.
struct InitAction
{
    void (*run)(int);
    const char* title;
    const char* text;
};

// By combo box item id less one.
const InitAction initActions[] = {
    { initializeMixer, "Do you really want to initialize ALL settings?", "(UNDO will restore current settings)" },
    { initializeShowData, "Do you really want to initialize ALL show data?",
      "(Cues, scenes and snippets will be deleted)" },
    { initializeLibraries, "Do you want to restore all factory presets?",
      "(this will completely overwrite your library)" },
};
} // namespace

// The rate goes out through a separate action parameter that counts from 1: index 0, "48 kHz",
// sends 1 and index 1, "44.1 kHz", sends 2. The other two callbacks send the preference itself,
// which already holds the choice.
int cbSetClockrate(int index)
{
    root->action->setsrate->setInt(index + 1);
    osc::sendDirect(root->action->setsrate);
    return 0;
}

int cbSetClocksource(int)
{
    osc::sendDirect(root->prefs->clocksource);
    return 0;
}

int cbSetShowcontrol(int)
{
    osc::sendDirect(root->prefs->show_control);
    return 0;
}

// ------------------------------------------------------------------ the page

MixerSetup::MixerSetup()
    : clock_rate(true, clockRates, 2, 20, textColour), sync_conf(true, clockSources, 4, 20, textColour),
      show_control(true, showModes, 3, 20, textColour), pan_mode(true, panModes, 2, 20, textColour)
{
    setName("MixerSetup");
    const struct
    {
        rButton& group;
        Cparam* param;
        int (*callback)(int);
    } groups[] = {
        { clock_rate, root->prefs->clockrate, cbSetClockrate },
        { sync_conf, root->prefs->clocksource, cbSetClocksource },
        { show_control, root->prefs->show_control, cbSetShowcontrol },
        { pan_mode, root->config->monoMode, nullptr },
    };
    for (const auto& g : groups)
    {
        g.group.setParam(g.param);
        if (g.callback != nullptr)
            g.group.owner = g.callback;
        addAndMakeVisible(g.group);
    }
    addToggles();
    initialize.setTextWhenNothingSelected("Initialize...");
    // The ids start at initMixer, so the three items get 1, 2 and 3 and match the InitItem values
    // that comboBoxChanged checks.
    initialize.addItemList({ "Mixer", "Show Data", "Libraries" }, initMixer);
    initialize.addListener(this);
    addAndMakeVisible(initialize);
    for (kButton* b : { &create, &syncMixer })
    {
        // Clicks do not flip these buttons, which start an action and hold no setting.
        b->setClickingTogglesState(false);
        b->addListener(this);
        addAndMakeVisible(*b);
    }
    noPopUp.setColour(juce::ToggleButton::textColourId, textColour);
    addAndMakeVisible(noPopUp);
    onConnect.setParam(root->guiprefs->synctime);
    addAndMakeVisible(onConnect);
}

void MixerSetup::addToggles()
{
    for (const ToggleRow& row : toggleRows)
    {
        auto b = std::make_unique<tButton>(row.label, 0);
        b->setParam(row.param());
        addAndMakeVisible(*b);
        toggles.push_back(std::move(b));
    }
}

// Finds a toggle by its exact caption. An unknown caption stops a debug build; otherwise the first
// toggle is returned, because a reference cannot be empty.
tButton& MixerSetup::toggle(const juce::String& label)
{
    for (auto& b : toggles)
        if (b->getButtonText() == label)
            return *b;
    jassertfalse;
    return *toggles.front();
}

// Five past nine in the morning reads "9:05am" with the twelve-hour clock and "09:05" without it:
// minutes are padded in both forms, hours only in the second. Just after midnight the twelve-hour
// form shows 12 and not 0.
juce::String MixerSetup::clockText(const juce::Time& t, bool twelveHour)
{
    const juce::String minutes = juce::String(t.getMinutes()).paddedLeft('0', 2);
    const juce::String time = twelveHour ? juce::String(t.getHoursInAmPmFormat()) + ":" + minutes +
                                               (t.isAfternoon() ? "pm" : "am")
                                         : juce::String(t.getHours()).paddedLeft('0', 2) + ":" + minutes;
    return juce::String(t.getDayOfMonth()) + " " + TRANS(t.getMonthName(true)) + " " + juce::String(t.getYear()) +
           "  " + time;
}

void MixerSetup::paint(juce::Graphics& g)
{
    // On screen the clock is repainted at every tick, and each paint asks
    // for the next one.
    clockTicks.set(true);
    g.fillAll(Colour(0xff3e3e3e));
    g.setColour(Colour(0xff111111));
    g.fillRect(5, 5, 396, getHeight() - 10);
    g.setColour(textColour);
    g.setFont(juce::Font("Arial", 15.0f, juce::Font::plain));
    for (const Heading& h : headings)
        g.drawText(h.text, h.x, h.y, h.width, 30, juce::Justification::centredLeft, false);
    g.setColour(accent);
    // The clock mode is read at each paint, so a change of "12h Clock Mode" shows at the next
    // repaint.
    g.drawText(clockText(juce::Time::getCurrentTime(), root->prefs->clockmode->value == 1), 420, 260, 180, 30,
               juce::Justification::centredLeft, false);
}

void MixerSetup::resized()
{
    clock_rate.setBounds(40, 32, 200, 40);
    sync_conf.setBounds(40, 92, 200, 80);
    show_control.setBounds(40, 202, 200, 60);
    pan_mode.setBounds(40, 292, 200, 40);
    for (size_t i = 0; i < toggles.size(); ++i)
        toggles[i]->setBounds(toggleRows[i].bounds);
    initialize.setBounds(420, 190, 140, 25);
    create.setBounds(420, 236, 92, 24);
    noPopUp.setBounds(518, 236, 72, 24);
    syncMixer.setBounds(420, 302, 92, 24);
    onConnect.setBounds(518, 302, 72, 24);
}

void MixerSetup::buttonClicked(juce::Button* b)
{
    // "Create" works without a link, as it saves from the editor's model, whereas "Sync Mixer"
    // does nothing until the console is connected.
    if (b == &create)
        saveAsBootScene();
    else if (b == &syncMixer && linkUp())
    {
        osc_comm->sendTimeToMixer();
        syncMixer.setToggleState(true, juce::dontSendNotification);
    }
}

// Turns the item id into a table index, so id 2, "Show Data", picks initActions[1], and leaves the
// work to the question's callback.
void MixerSetup::comboBoxChanged(juce::ComboBox* c)
{
    const int id = c->getSelectedId();
    // Also ends the second call that the reset to id 0 below sets off.
    if (id < initMixer || id > initLibraries)
        return;
    const InitAction& action = initActions[id - initMixer];
    alert_show_question(action.run, 0, action.title, action.text);
    // Clearing the choice brings "Initialize..." back and lets the same item be picked again,
    // which would otherwise be no change.
    c->setSelectedId(0, juce::sendNotificationAsync);
}

// Fills in the scene's name, notes and flags, writes the preferences and then the whole tree into
// the shared work buffer, and saves that under the boot name. Nothing is done before preset and
// scncopy exist.
void MixerSetup::saveAsBootScene()
{
    if (preset == nullptr || scncopy == nullptr)
        return;
    const bool twelveHour = root->prefs->clockmode->value == 1;
    latin1_setText(scncopy->nameText, bootEntryName);
    latin1_setText(scncopy->notes, clockText(juce::Time::getCurrentTime(), twelveHour));
    scncopy->hasdata->setInt(1);
    scncopy->safes->setInt(0);

    Cfileio& layer = *preset->fileio;
    char* const buffer = layer.buffer.get();
    bool prefsWhole = false;
    bool treeWhole = false;
    // Writing begins after the space kept for the header. Each call returns the position where it
    // ended, which is where the second one goes on and finally the length of the data; the last
    // argument reports whether everything fitted.
    int length = root->prefs->getAllParams(buffer, Cfileio::headerSize, 1, Cfileio::workSize, prefsWhole);
    length = root->getAllParams(buffer, length, 0, Cfileio::workSize, treeWhole);
    // A state cut short would boot the console into half of it.
    if (!prefsWhole || !treeWhole)
    {
        // A length of 0 keeps the partial data in the buffer from being taken for a usable state.
        layer.worklen = 0;
        alert_show_warning("FILE I/O ERROR!", "The console state does not fit the boot file.");
        return;
    }
    layer.worklen = length;
    // The "NoPopUp" box changes the name the file is saved under, while the name text inside the
    // scene stays the same.
    preset->saveAsScene(false, noPopUp.getToggleState() ? "CustomBootState_NoPopUp" : bootEntryName);
}

// Ticks are dealt with first, since the payload is read as a parameter only for change records. On
// a change, radio groups just take over the new value; sending from here concerns toggles alone.
void MixerSetup::processMessage(const sMSG* msg)
{
    if (msg == nullptr)
        return;
    if (msg->kind == MSG_TICK && msg->type == 3)
    {
        // Repainting renews the request for ticks; off screen the request is dropped and the next
        // paint makes it again.
        if (isShowing())
            repaint();
        else
            clockTicks.set(false);
        return;
    }
    if (msg->kind != MSG_NOTIFY)
        return;
    const Cparam* p = static_cast<const Cparam*>(msg->payload);
    const bool fromConsole = record_fromConsole(*msg);
    switch (msg->type)
    {
    case NODE_MONO:
        if (p == pan_mode.param)
            pan_mode.setValue();
        else
            showToggles(p, NODE_MONO, fromConsole);
        break;
    case NODE_PREFS:
        for (rButton* group : { &clock_rate, &sync_conf, &show_control })
            if (p == group->param)
                group->setValue();
        showToggles(p, NODE_PREFS, fromConsole);
        break;
    case NODE_LINKCFG:
        showToggles(p, NODE_LINKCFG, fromConsole);
        break;
    default:
        break;
    }
}

// The toggles a record kind refreshes; the console-side preferences are
// also sent on when the editor changed them: sent back, a console's change
// could overwrite a newer one made there meanwhile.
void MixerSetup::showToggles(const Cparam* p, int nodeKind, bool fromConsole)
{
    for (size_t i = 0; i < toggles.size(); ++i)
    {
        tButton& b = *toggles[i];
        const Reach reach = toggleRows[i].reach;
        if (b.param != p || reach == Reach::editorOnly)
            continue;
        // Lets a toggle through only if its kind fits the record: preference records reach the
        // sentByPage rows, and the other two kinds the changeLoop rows. "Scene Go Next" therefore
        // reacts to NODE_PREFS and "HA Config" does not.
        if ((nodeKind == NODE_PREFS) != (reach == Reach::sentByPage))
            continue;
        // Set without notification, so that showing a value is not taken for another click.
        b.setToggleState(p->value == 1, juce::dontSendNotification);
        if (reach == Reach::sentByPage && !fromConsole)
            osc::sendDirect(b.param);
    }
}
