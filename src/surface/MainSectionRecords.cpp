// The top bar's stage of the record dispatch: which of its setters a change
// record calls, the controls it refreshes directly, the GUI scale, the
// mute-group lamps of a control surface and the master strip's meters.
#include "surface/MainSection.h"

#include "model/application.h"
#include "model/guiprefs.h"
#include "model/local.h"
#include "model/midiremote.h"
#include "model/root.h"
#include "pageapi/ChannelEditorTarget.h"
#include "pageapi/TopBarHooks.h"
#include "widgets/latin1.h"
#include "widgets/popup.h"

namespace
{
// Indices into root->strips. The buses occupy 48 to 63, so a bus strip minus firstBus gives its
// 0-based number: strip 50 is bus entry 2.
constexpr int firstBus = 48;
constexpr int lastBus = 63;
constexpr int buses = 16;
constexpr int mainStereo = 70;
constexpr int mainMono = 71;
constexpr int muteNoteBase = 74;
constexpr int noteOn = 0x90;
constexpr int unknownLength = 216000;

// The window-state entries whose open flags the window buttons show.
const std::pair<int, MainSection::ImageButton> windowFlags[] = {
    { 1, MainSection::SETUP },   { 2, MainSection::ROUTING },  { 3, MainSection::SHOW_CONTROL },
    { 4, MainSection::LIBRARY }, { 5, MainSection::MONITOR },  { 6, MainSection::RECORDER },
    { 11, MainSection::METER },
};

bool remoteEnabled() { return root->prefs->remoteEnable->value != 0; }

void notifyParam(Cparam* p) { p->notify(p); }

// The file name of a recorder title: after the last "/", without a
// three-letter ending.
juce::String tapeFileName(const juce::String& title)
{
    juce::String name = title.fromLastOccurrenceOf("/", false, false);
    const int n = name.length();
    // A title without a slash was kept whole by the step above. "take.wav" has its dot at index 4
    // of 8 characters and becomes "take"; "x.aiff" has no dot four places from its end and stays
    // as it is.
    if (n >= 4 && name[n - 4] == '.')
        name = name.substring(0, n - 4);
    return name;
}
} // namespace

void MainSection::processMessage(sMSG* record)
{
    // The kind decides how the payload is read: floats for meters, a Cparam for notifications. A
    // notification without a payload is dropped here, so notice and its helpers can rely on p.
    if (record->kind == MSG_METERS)
        meters(*record);
    else if (record->kind == MSG_NOTIFY && record->payload != nullptr)
        notice(*record, static_cast<Cparam*>(record->payload));
}

void MainSection::notice(const sMSG& record, Cparam* p)
{
    // The master strip takes a non-const record, so it is handed this copy and the dispatcher's
    // record stays unchanged.
    sMSG r = record;
    if (p == root->stat->selidx)
    {
        master->processMessage(&r);
        repaint();
        return;
    }
    if (record.type == NODE_AES50 || p == root->prefs->clockrate || p == root->prefs->clocksource)
    {
        repaint();
        return;
    }
    switch (record.type)
    {
    case NODE_CONFIG:
    case NODE_EQ:
        configOrEq(record, p);
        break;
    case NODE_DYN:
        // The block's own on/off parameter updates the switch and its state display. Another
        // dynamics parameter redraws the diagram only when the record belongs to the strip now
        // under the master fader.
        if (p == dynOverlay.param)
        {
            dynOverlay.setToggleState(p->value == 1, juce::dontSendNotification);
            showDynamicsState(p);
            dynCurve.repaint();
        }
        else if (record.index == masterStrip)
            dynCurve.setDynDiag(masterStrip);
        break;
    case NODE_BAND:
        calc_eqgraph(masterStrip);
        break;
    case NODE_MIX:
    case NODE_DCA:
        // The value came from the model, so dontSendNotification keeps it from going back as if
        // the user had moved the control.
        if (p == pan.param)
            pan.setValue(p->value, juce::dontSendNotification);
        master->processMessage(&r);
        break;
    case NODE_FX:
        repaint();
        break;
    case NODE_CHLINK:
        if (record.index >= firstBus && record.index <= lastBus)
            repaint();
        break;
    case NODE_MUTE:
        muteGroupLamp(p);
        break;
    case NODE_SOLOSW:
        master->processMessage(&r);
        checkSolostate();
        break;
    case NODE_TALK:
        talkRecord(p);
        break;
    case NODE_TAPE:
        transportRecord(p);
        break;
    case NODE_SHOW:
        if (p == root->show->current || p == root->pcshow->current)
            setShowName();
        break;
    case NODE_PREFS:
        if (p == root->prefs->show_control && root->guiprefs->show_control[0]->value == 3)
            setShowControl();
        else if (p == root->prefs->invertmutes)
            master->processMessage(&r);
        break;
    case NODE_ACTION:
        actionRecord(p);
        break;
    case NODE_AMIXENABLE:
        for (kButton* b : { &automixX, &automixY })
            if (b->param == p)
                b->setToggleState(p->value == 1, juce::dontSendNotification);
        repaint();
        break;
    case NODE_LOCAL:
        localRecord(p);
        break;
    case NODE_GUIPREFS:
        guiprefsRecord(p);
        break;
    case NODE_PLAIN:
        statusRecord(p);
        break;
    default:
        break;
    }
}

void MainSection::configOrEq(const sMSG& record, Cparam* p)
{
    // A config or EQ change of the master strip rebinds it by selecting the current bus master
    // again. This comes before the range test because the master can also be strip 70 or 71,
    // outside the buses.
    if (record.index == masterStrip)
        bank_select(local->busmaster->value);
    if (record.index < firstBus || record.index > lastBus)
        return;
    const int b = record.index - firstBus;
    const Cchconfig* config = root->strips[record.index]->config;
    if (p == config->nameText)
    {
        const juce::String name = latin1_toString(p->getStringRef());
        // A bus button shows the user's name only if the busselect preference is on and the name
        // is not empty; otherwise it falls back to the fixed text in busmaster_txt.
        const bool named = root->guiprefs->busselect->value != 0 && name.isNotEmpty();
        masterSelect[static_cast<size_t>(b)]->setButtonText(named ? name : juce::String(busmaster_txt[b]));
    }
    else if (p == config->color)
        repaint();
}

void MainSection::muteGroupLamp(Cparam* p)
{
    for (int k = 0; k < muteGroups; ++k)
    {
        kButton& b = *muteGroup[static_cast<size_t>(k)];
        if (b.param != p)
            continue;
        const bool on = p->value == 1;
        b.setToggleState(on, juce::dontSendNotification);
        // Group k has note 74 + k, so k = 2 sends note 76, with velocity 127 to light the lamp and
        // 0 to darken it.
        if (remoteEnabled() && midicom != nullptr)
            midicom->sendMessage(noteOn, muteNoteBase + k, on ? 127 : 0);
    }
}

void MainSection::talkRecord(Cparam* p)
{
    // Reached from talk records and also from statusRecord, so the parameters are told apart by
    // pointer alone.
    if (p == root->config->talk->enable)
    {
        setCompactMode();
        repaint();
    }
    else if (p == root->stat->talkA)
        talkA.setToggleState(p->value != 0, juce::dontSendNotification);
    else if (p == root->stat->talkB)
        talkB.setToggleState(p->value != 0, juce::dontSendNotification);
}

void MainSection::transportRecord(Cparam* p)
{
    // The card recorder and the tape share the transport buttons and the position bar. The return
    // keeps tape records from moving them while card mode is on.
    if (mainsection_cardMode())
    {
        const Curec* card = root->stat->urec;
        if (p == card->state)
            setTapeButtons(p->value == 3 ? 4 : p->value);
        else if (p == card->etime)
            position.setValue(p->value, juce::dontSendNotification);
        return;
    }
    const Ctape* tape = root->stat->tape;
    if (p == tape->title)
    {
        // The name stays blank while nothing is mounted. statusRecord notifies the title again
        // when the mount state changes, so that this test is repeated.
        const bool mounted = root->stat->usbmounted->value != 0;
        recorderName.setText(mounted ? tapeFileName(latin1_toString(p->getStringRef())) : juce::String(), false);
    }
    else if (p == tape->state)
        setTapeButtons(p->value);
    else if (p == tape->etime)
        position.setValue(p->value, juce::dontSendNotification);
    else if (p == tape->rtime)
    {
        // The end is elapsed plus remaining time: 30 and 90 give a range up to 120. A negative
        // remaining time selects the fixed length, and a sum of zero leaves the range as it was.
        // The cast precedes the addition so that it is done in 64 bits and cannot overflow.
        if (p->value < 0)
            setPositionRange(unknownLength);
        else if (const int64_t end = static_cast<int64_t>(tape->etime->value) + p->value; end > 0)
            setPositionRange(end);
    }
}

void MainSection::setPositionRange(int64_t end)
{
    position.setRange(0.0, static_cast<double>(end), 1.0);
    position.repaint();
}

void MainSection::actionRecord(Cparam* p)
{
    // These parameters act as requests: nonzero asks for the action, and the branches below set
    // them back to zero. A record of that reset ends here instead of launching the action again.
    if (p->value == 0)
        return;
    if (p == root->action->pastepreset)
    {
        p->setInt(0);
        if (topbar_hooks.makePasteSelect != nullptr)
            popup_launch(topbar_hooks.makePasteSelect(-1), images[LOAD]);
    }
    else if (p == root->action->homescreen)
    {
        p->setInt(0);
        if (ChannelEditorTarget* editor = owner->channelEditor())
            editor->selectTab(TAB_MIXER);
    }
}

void MainSection::localRecord(Cparam* p)
{
    Cscenenode* scenes = local->scenes;
    if (p == local->busmaster)
        bank_select(p->value);
    else if (p == local->setup->closewindows)
    {
        if (p->value == 0)
            return;
        p->setInt(0);
        root->guiprefs->guiscale->setFloat(1.0f);
        owner->resetWindows();
    }
    else if (p == local->setup->network->status || p == local->setup->network->sync)
    {
        const bool connected = app_connected();
        // Status and sync records can arrive without the connection having changed. Comparing with
        // connectedSeen closes the windows and lays out the bar only on a real change, while the
        // show name is refreshed each time.
        if (connected != connectedSeen)
        {
            owner->closeConnectionWindows();
            connectedSeen = connected;
            resized();
        }
        setShowName();
    }
    else if (p == local->undopoint)
        images[SHOW_UNDO].setToggleState(p->value > 0, juce::dontSendNotification);
    else
        for (int s = 0; s < 2; ++s)
            if (p == scenes->cuecontrol[s]->pos || p == scenes->scenecontrol[s]->pos
                || p == scenes->bitcontrol[s]->pos)
                setShowName();
}

void MainSection::guiprefsRecord(Cparam* p)
{
    // The busselect branch below notifies the sixteen bus names again, so that configOrEq chooses
    // the button texts anew under the new setting. A parameter no branch names is looked up among
    // the open flags of windowFlags.
    Clocalprefs* prefs = root->guiprefs;
    sMSG r{};
    if (p == prefs->show_control[0])
        setShowControl();
    else if (p == prefs->show_control[1])
        setRecorderControl();
    else if (p == prefs->fdrfine || p == prefs->newdcacolor)
    {
        r.kind = MSG_NOTIFY;
        r.type = NODE_GUIPREFS;
        r.payload = p;
        master->processMessage(&r);
    }
    else if (p == prefs->mousewheeloff)
        master->layoutFader();
    else if (p == prefs->busselect)
        for (int b = 0; b < buses; ++b)
            notifyParam(root->strips[firstBus + b]->config->nameText);
    else if (p == prefs->maincompact)
    {
        setCompactMode();
        resized();
    }
    else if (p == prefs->guiscale)
        applyGuiScale();
    else
        for (const auto& [entry, button] : windowFlags)
            if (p == prefs->windows[entry]->actpage)
                images[button].setToggleState(p->value == 1, juce::dontSendNotification);
}

void MainSection::applyGuiScale()
{
    const float s = root->guiprefs->guiscale->getFloat();
    owner->applyGuiScale(s);
    images[RESIZE].setToggleState(s != 1.0f, juce::dontSendNotification);
}

void MainSection::statusRecord(Cparam* p)
{
    Cstate* stat = root->stat;
    talkRecord(p);
    if (p == stat->usbmounted)
        notifyParam(stat->tape->title);
    else if (p == stat->keysolo)
        checkSolostate();
    else if (p == stat->sendsonfader)
    {
        if (remoteEnabled())
            checkSendsOnFader();
    }
    else if (p == stat->kcardtype)
        setRecorderControl();
    // What follows belongs to the card recorder. A session length of 0 gives the range 0 to 1, so
    // the bar keeps a length above zero.
    if (!mainsection_cardMode())
        return;
    if (p == root->urec->sessionlen)
        setPositionRange(static_cast<int64_t>(p->value) + 1);
    else if (p == root->urec->sessionpos)
        setSessionName();
}

void MainSection::meters(const sMSG& record)
{
    if (record.type != 1 || record.payload == nullptr)
        return;
    // Batch 5 carries the buses from element 0 and the stereo pair at 24 and 25; batch 2 has mono
    // at 24. With strip 50 as master the meter shows v[2]. The sender must supply at least 26
    // floats in batch 5.
    const auto* v = static_cast<const float*>(record.payload);
    if (record.index == 2 && masterStrip == mainMono)
        master->setFaderMeter(0, v[24]);
    else if (record.index == 5 && masterStrip == mainStereo)
    {
        master->setFaderMeter(0, v[24]);
        master->setFaderMeter(1, v[25]);
    }
    else if (record.index == 5 && masterStrip >= firstBus && masterStrip <= lastBus)
        master->setFaderMeter(0, v[masterStrip - firstBus]);
}
