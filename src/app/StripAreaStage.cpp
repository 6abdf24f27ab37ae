/*
 * Sorts each record by kind and node type and hands it to the strips it can affect. Meter blocks
 * go whole to the meter routine; parameter changes go to a strip's mixer part, its channel part or
 * both, chosen by the record's index or by comparing the parameter's address with the model's.
 * Some changes rebuild the fader section or rebind strips instead. The area may be null: the
 * offers then do nothing, while a selection change still updates the model and the meter request.
 */
#include "StripAreaStage.h"

#include "link/OscSubscription.h"
#include "model/guiprefs.h"
#include "model/local.h"
#include "model/root.h"

#include <algorithm>

namespace
{
constexpr int lastMixerStrip = 71;
constexpr int lastSendStrip = 47;
constexpr int firstBus = 48;
constexpr int lastMatrix = 69;
constexpr int firstDca = 72;
constexpr int lastBusStrip = 63;
constexpr int dcaSpillBank = 8;
constexpr int selectedStripBatch = 6;

constexpr int automixStrips = 8;

// Null when the preference is outside the bank array, so callers test the result before using it.
Cuserbank* activeBank()
{
    const int bank = root->guiprefs->activebank->value;
    return bank >= 0 && bank < Clocalprefs::banks ? root->guiprefs->bank[bank] : nullptr;
}

// Sends are matched by address, so a record for another parameter of the send gives false. The
// strip number indexes the array directly; the caller compares it with its upper limit first.
bool isSendLevelOrPan(int strip, const Cparam* p)
{
    const Cchannel* channel = root->strips[strip];
    if (channel == nullptr || channel->mix == nullptr)
        return false;
    for (const Cchsend* s : channel->mix->sends)
        if (s != nullptr && (p == s->level || p == s->pan))
            return true;
    return false;
}

bool isInsertSwitch(int strip, const Cparam* p)
{
    const Cchannel* channel = root->strips[strip];
    // The switch is the insert node's first child; changes of its other children are not offered
    // to the strip.
    return channel != nullptr && channel->insert != nullptr && channel->insert->childAt(0) == p;
}

bool isDcaAssignment(int strip, const Cparam* p)
{
    const Cchannel* channel = root->strips[strip];
    return channel != nullptr && channel->grp != nullptr && channel->grp->dca == p;
}
} // namespace

StripAreaStage::StripAreaStage(StripAreaTarget* a) : area(a) {}

void StripAreaStage::processMessage(sMSG* record)
{
    if (record->kind == MSG_METERS && area != nullptr)
        stripset_meters(*area, *record);
    else if (record->kind == MSG_NOTIFY)
        notice(record);
}

// Checks the area, the range and the slot itself, so callers may pass a record's index as it
// comes.
void StripAreaStage::offerCS(int strip, sMSG* record)
{
    if (area == nullptr || strip < 0 || strip >= StripAreaTarget::strips)
        return;
    if (ChannelStripTarget* cs = area->channelStrip(strip))
        cs->processMessage(record);
}

void StripAreaStage::offerMS(int strip, sMSG* record)
{
    if (area == nullptr || strip < 0 || strip >= StripAreaTarget::strips)
        return;
    if (MixerStripTarget* ms = area->mixerStrip(strip))
        ms->processMessage(record);
}

void StripAreaStage::offerAllCS(sMSG* record)
{
    for (int k = 0; k < StripAreaTarget::strips; ++k)
        offerCS(k, record);
}

void StripAreaStage::offerAllPairs(sMSG* record)
{
    for (int k = 0; k < StripAreaTarget::strips; ++k)
    {
        offerMS(k, record);
        offerCS(k, record);
    }
}

// The area must not be null here; the caller tests it.
void StripAreaStage::rebindMixerStrips()
{
    for (int k = 0; k < StripAreaTarget::strips; ++k)
        if (MixerStripTarget* ms = area->mixerStrip(k))
            ms->rebind();
}

void StripAreaStage::notice(sMSG* record)
{
    Cparam* p = dispatch_param(record);
    // The cases below read the model without further tests of these roots.
    if (p == nullptr || root == nullptr || local == nullptr)
        return;
    const int index = record->index;
    switch (record->type)
    {
    case NODE_GATE:
    case NODE_DYN:
    case NODE_EQ:
    case NODE_BAND:
        if (index <= lastMixerStrip)
            offerMS(index, record);
        break;
    case NODE_CONFIG:
    case NODE_MIX:
        configOrMix(record, p);
        break;
    case NODE_DCA:
    case NODE_MUTE:
    case NODE_PREFS:
    case NODE_AMIXENABLE:
        offerAllCS(record);
        break;
    case NODE_PREAMP:
        // The record's index is not used to pick a strip: every mixer strip is offered the change.
        for (int k = 0; k < StripAreaTarget::strips; ++k)
            offerMS(k, record);
        break;
    case NODE_INSERT:
        if (index <= lastMixerStrip && isInsertSwitch(index, p))
            offerMS(index, record);
        break;
    case NODE_SEND:
        send(record, p);
        break;
    case NODE_AUTOMIX:
        if (index < automixStrips)
            offerCS(index, record);
        break;
    case NODE_CHLINK:
        for (int k = 0; k < StripAreaTarget::strips; ++k)
        {
            offerCS(k, record);
            offerMS(k, record);
        }
        break;
    case NODE_SOLOSW:
        soloSwitch(record, p);
        break;
    case NODE_LOCAL:
        if (p == local->busmaster)
            busmaster(p);
        break;
    case NODE_GUIPREFS:
        guiprefs(record, p);
        break;
    case NODE_PLAIN:
        if (p == root->stat->selidx)
            selection(record, p);
        break;
    default:
        break;
    }
    // Stands after the switch because it adds to what a case did: a record already offered to
    // strips can still make the mixer strips rebind.
    if (area != nullptr && (record->type == NODE_HEADAMP || record->type == NODE_ROUTING || p == root->prefs->haflags))
        rebindMixerStrips();
}

// Offers the record to its own strip first, then to the others where a name or colour may be
// shown. A config record for 50 reaches strip 50, then all pairs, so that strip hears it twice;
// one for 70 stays with its own strip; one for 72 skips the first mixer offer.
void StripAreaStage::configOrMix(sMSG* record, Cparam* p)
{
    const int index = record->index;
    if (index <= lastMixerStrip)
        offerMS(index, record);
    offerCS(index, record);
    // Other strips show the names and colours of buses, matrices and DCAs.
    if (record->type == NODE_CONFIG && ((index >= firstBus && index <= lastMatrix) || index >= firstDca))
        offerAllPairs(record);
    // While the spill bank is up, a changed DCA assignment can alter which strips belong in it, so
    // the fader section is set up again.
    if (area != nullptr && root->guiprefs->activebank->value == dcaSpillBank && index <= lastMixerStrip &&
        isDcaAssignment(index, p))
        area->initFaderSection();
}

// The mixer part hears of every send change, the channel part only of level and pan on strips 0 to
// 47. A send of strip 48 therefore reaches the mixer part alone.
void StripAreaStage::send(sMSG* record, Cparam* p)
{
    const int index = record->index;
    if (index <= lastSendStrip && isSendLevelOrPan(index, p))
        offerCS(index, record);
    offerMS(index, record);
}

void StripAreaStage::soloSwitch(sMSG* record, Cparam* p)
{
    // Strips below 48 hear only of their own solo switch, those from 48 up of every one: a change
    // of switch 10 reaches strip 10 and all from 48.
    for (int k = 0; k < StripAreaTarget::strips; ++k)
        if (k >= firstBus || p == root->stat->solosw[k])
            offerCS(k, record);
}

void StripAreaStage::busmaster(Cparam* p)
{
    if (area == nullptr)
        return;
    for (int k = 0; k <= lastBusStrip; ++k)
    {
        ChannelStripTarget* cs = area->channelStrip(k);
        // The slot number and the strip shown in it can differ, so both are held to the limit: a
        // slot showing strip 64 or above is left as it is.
        if (cs != nullptr && cs->shownStrip() <= lastBusStrip)
            cs->showBus(p->value);
    }
}

void StripAreaStage::guiprefs(sMSG* record, Cparam* p)
{
    if (area == nullptr)
        return;
    const Clocalprefs* prefs = root->guiprefs;
    const Cuserbank* bank = activeBank();
    if (p == prefs->fdrfine || p == prefs->newdcacolor)
        offerAllCS(record);
    else if (bank != nullptr && p == bank->count)
    {
        // The bank's count affects the layout only while channel sorting is on.
        if (local->activechannelsort->value != 0)
            area->initFaderSection();
    }
    else if (p == prefs->activebank || p == prefs->activedca)
        area->initFaderSection();
    else if (p == prefs->mousewheeloff)
        for (int k = 0; k < StripAreaTarget::strips; ++k)
            if (ChannelStripTarget* cs = area->channelStrip(k))
                cs->layoutFader();
}

// The strips hear of the new selection before the active channel is set. A selected strip that has
// no slot in the bank leaves the active channel unchanged.
void StripAreaStage::selection(sMSG* record, Cparam* p)
{
    offerAllCS(record);
    // The active channel follows the selection to its slot in the bank.
    if (const Cuserbank* bank = activeBank())
        if (const int slot = bank->slotOf(p->value); slot >= 0)
            root->guiprefs->activechannel->setInt(slot);
    // The selected-strip meters follow the selection.
    if (osc_subs != nullptr)
        osc_subs->send_metersrequest(selectedStripBatch);
    if (area != nullptr)
        area->repaintStrips();
}
