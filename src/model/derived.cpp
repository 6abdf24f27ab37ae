/*
 * Turns one changed parameter into the further changes that depend on it. A queue record enters
 * through derived_rules, which packs it into a Change and passes it to each rule in alwaysRules,
 * then to those in offlineRules unless app_connected() is true. A rule returns nothing: it tests
 * the type, parameter or strip index itself, drops out on a mismatch, and otherwise writes
 * parameters or calls update() on nodes. The parameter is read as already holding its new value.
 * State is shared through root, local and the rmt_ and cuesrc globals; root is checked for null
 * only at the entry, so helpers rely on being reached from there.
 */
#include "derived.h"

#include "aesdevs.h"
#include "application.h"
#include "local.h"
#include "midiremote.h"
#include "os_msg.h"
#include "root.h"

#include <cstring>

namespace
{
// Strips 70 and 71 have no link partner, so pair loops and linked() stop at 70.
constexpr int linkableStrips = 70;
constexpr int stripCount = Croot::stripCount;
constexpr int soloSwitches = Cstate::soloSwitches;

// The record being derived from: node kind, node index, changed parameter.
struct Change
{
    int type;
    // Taken from the record, not from p->index. Strip rules read it as a strip index, while the
    // solo rules use p->index.
    int index;
    Cparam* p;
};

// A missing parameter counts as off, so callers need no null check of their own.
bool isOn(const Cparam* p) { return p != nullptr && p->value != 0; }

// Does no range check; k must be a valid strip index, 0 to 71.
Cchannel* strip(int k) { return root->strips[k]; }

// The range test comes before the strip lookup, so callers may pass a selection or switch index
// that has no pair and simply get false.
bool linked(int k) { return k >= 0 && k < linkableStrips && isOn(strip(k)->link); }

bool remoteEnabled() { return isOn(root->prefs->remoteEnable); }

void updateNode(Cnode* node)
{
    if (node != nullptr)
        node->update();
}

// The range is half open: (left, left + 2) refreshes exactly one pair and (0, 64) stops at strip
// 63.
void updateMixes(int first, int end)
{
    for (int k = first; k < end; ++k)
        updateNode(strip(k)->mix);
}

void updateSolo() { updateNode(root->config->solo); }

void rebuildCueList()
{
    // The cue mix is set up before the solo node's update runs.
    solo_setupcuemix();
    updateSolo();
}

// Strips may lack a block such as a gate or preamp; a pair missing it on either side is skipped.
void copyLinked(Cnode* to, Cnode* from)
{
    if (to != nullptr && from != nullptr)
        to->copyLinkCh(from);
}

Cheadamp* headampOf(int k)
{
    const Cparam* source = strip(k)->config->source;
    // The source value counts from 1 and the headamp lookup from 0, so source 5 asks for 4. The
    // result can be null, which callers have to check.
    return source == nullptr ? nullptr : get_headamp(source->value - 1, false);
}

bool anySolo()
{
    if (root->stat->keysolo->value > 0)
        return true;
    for (const Cparam* sw : root->stat->solosw)
        if (isOn(sw))
            return true;
    return false;
}

void noteOn(int note, int velocity) { midi_sendMessage(0x90, note, velocity); }

// ---------------------------------------------------------------- always

void monoRule(const Change& c)
{
    if (c.type != NODE_MONO)
        return;
    updateMixes(0, 64);
    updateNode(root->mainst->mix);
}

void linkOptionRule(const Change& c)
{
    if (c.type != NODE_LINKCFG)
        return;
    const Cconfig* cfg = root->config;
    // For most options only switching on copies left to right; switching off leaves both strips
    // with the values they have. dynLink is the exception and refreshes gate and dynamics either
    // way.
    const bool on = c.p->value != 0;
    for (int left = 0; left < linkableStrips; left += 2)
    {
        if (!linked(left))
            continue;
        Cchannel* l = strip(left);
        Cchannel* r = strip(left + 1);
        if (c.p == cfg->hadly && on)
        {
            copyLinked(r->preamp, l->preamp);
            copyLinked(r->delay, l->delay);
            // Only strips 0 to 39 are paired with a preamp here; higher pairs get null pointers
            // and skip the copy.
            Cheadamp* from = left < 40 ? headampOf(left) : nullptr;
            Cheadamp* to = left < 40 ? headampOf(left + 1) : nullptr;
            if (from != nullptr && to != nullptr)
                to->copy(from);
        }
        else if (c.p == cfg->eqLink && on)
            copyLinked(r->eq, l->eq);
        else if (c.p == cfg->dynLink)
        {
            if (on)
            {
                copyLinked(r->gate, l->gate);
                copyLinked(r->dyn, l->dyn);
            }
            for (Cchannel* s : { l, r })
            {
                updateNode(s->gate);
                updateNode(s->dyn);
            }
        }
        else if (c.p == cfg->fdrmute && on)
        {
            copyLinked(r->mix, l->mix);
            copyLinked(r->grp, l->grp);
        }
    }
}

void aes50Rule(const Change& c)
{
    const Cstate* stat = root->stat;
    if (c.type != NODE_AES50 || (c.p != stat->aes50A && c.p != stat->aes50B))
        return;
    const int port = c.p == stat->aes50A ? 0 : 1;
    char map[7];
    aes50_blockmap(c.p->getStringRef(), map);
    for (int ch = 0; ch < 48; ++ch)
    {
        // Port A's preamps start at 32 and port B's at 80. Channel 10 of port B is entry 32 + 48 +
        // 10 = 90 and takes its kind from map[1], the block of channels 8 to 15.
        Cheadamp* headamp = root->headamps[32 + 48 * port + ch];
        const char kind = map[ch / 8];
        // Only the digits 1 to 4 name a model; a blank or anything else gives 0.
        headamp->model = kind >= '1' && kind <= '4' ? kind - '0' : 0;
        headamp->update();
    }
}

void soloSurfaceRule(const Change& c)
{
    const int i = c.p->index;
    if (c.type != NODE_SOLOSW || !remoteEnabled() || i >= soloSwitches)
        return;
    const int n = midi_check_channel(i);
    // rmt_solo holds the state last sent for each surface position, so an unchanged switch sends
    // no message. A negative n means the strip has no position to light.
    if (n >= 0 && c.p->value != rmt_solo[n])
    {
        rmt_solo[n] = c.p->value;
        noteOn(n + 8, c.p->value == 1 ? 127 : 0);
    }
    // This note reflects key solo and all switches together, so it is sent even when the changed
    // strip has no position on the surface.
    if (rmt_on)
        noteOn(115, anySolo() ? 1 : 0);
}

void oscRule(const Change& c)
{
    if (c.type == NODE_OSC)
        updateNode(root->config->osc);
}

void midiNodeRule(const Change& c)
{
    if (c.type != NODE_MIDI || local == nullptr)
        return;
    Cmidinode* midi = local->midi;
    if (c.p == midi->channel)
    {
        if (rmt_on)
        {
            // A channel change drops the effect selection and puts an encoder mode that is in use
            // back to 2; mode 0 stays as it is.
            midi->effect->setInt(0);
            if (midi->encoder->value != 0)
                midi->encoder->setInt(2);
        }
        midi_updatefaderbank();
        return;
    }
    if (!rmt_on)
        return;
    midi_updateencoderbank();
    if (c.p != midi->par2fdr)
        return;
    noteOn(50, c.p->value == 1 ? 127 : 0);
    if (c.p->value != 0)
        return;
    // Leaving this mode overwrites every remembered fader position with -1 before the banks are
    // refreshed, so no old position is compared with a new one.
    for (int& position : rmt_fader)
        position = -1;
    midi_updatefaderbank();
    midi_updateencoderbank();
}

void selectionSurfaceRule(const Change& c)
{
    const Cstate* stat = root->stat;
    if (!remoteEnabled())
        return;
    if (c.p == stat->selidx)
    {
        midi_check_selidx(c.p->value);
        // A new selection matters to the sends-on-fader handling only while that mode is on,
        // whereas a change of the mode itself is passed on below in both directions.
        if (isOn(stat->sendsonfader))
            midi_sends2fdr_switch();
    }
    else if (c.p == stat->sendsonfader)
        midi_sends2fdr_switch();
}

void recorderRule(const Change& c)
{
    if (c.type != NODE_PLAIN || local == nullptr)
        return;
    // NODE_PLAIN is not specific to the recorder, so the parameter pointer decides whether the
    // change is relevant.
    Curecnode* urec = local->urec;
    if (c.p == root->urec->sessionpos)
    {
        urec->session->setInt(c.p->value);
        urec->marker->notify(urec->marker);
    }
    else if (c.p == root->urec->markerpos)
        urec->marker->setInt(c.p->value);
}

void soloStateRule(const Change& c)
{
    if (c.p == root->stat->solo || c.p == root->stat->keysolo)
        rebuildCueList();
}

// Key solo lives only while the console shows the channel screen's pages 2
// and 3.
void screenRule(const Change& c)
{
    if (c.type != NODE_PAGE && c.type != NODE_SCREEN)
        return;
    const Cstate* stat = root->stat;
    const int chanPage = stat->page[0]->value;
    // Leaving either the screen or the two pages clears key solo. The solo node is refreshed for
    // every page or screen change, even when key solo stays.
    if (stat->screen->value != 0 || (chanPage != 2 && chanPage != 3))
        stat->keysolo->setInt(0);
    updateSolo();
}

void followSelectionRule(const Change& c)
{
    const Cstate* stat = root->stat;
    if (c.p != stat->selidx)
        return;
    if (isOn(stat->solo) && isOn(root->config->solo->followsel))
    {
        const int selected = c.p->value;
        // The loop also clears the partner's switch, so a linked partner must be set again
        // afterwards. Selecting 6 in a linked pair leaves exactly 6 and 7 on.
        for (int k = 0; k < soloSwitches; ++k)
            stat->solosw[k]->setInt(k == selected ? 1 : 0);
        if (linked(selected))
            stat->solosw[selected ^ 1]->setInt(1);
        // Sent once after all switches have their final values.
        app_sendSolostates();
    }
    if (isOn(stat->keysolo))
        rebuildCueList();
}

void soloSwitchRule(const Change& c)
{
    if (c.type == NODE_SOLO || c.type == NODE_SOLOSW)
        rebuildCueList();
}

void cueSourceRule(const Change& c)
{
    if (!isOn(root->stat->solo))
        return;
    if (c.type == NODE_DCA)
        solo_setupcuemix();
    else if (c.type == NODE_MIX)
        for (const int entry : cuesrc)
            if (entry == c.index)
            {
                solo_setupcuemix();
                return;
            }
}

void talkRule(const Change& c)
{
    if (c.p == root->stat->talkA || c.p == root->stat->talkB)
        updateNode(root->config->talk);
}

void dimRule(const Change& c)
{
    const Csolo* solo = root->config->solo;
    // The attenuation affects the cue mix only while dimpfl is on, but a change of dimpfl counts
    // in both directions.
    if (c.p == solo->dimpfl || (c.p == solo->dimatt && isOn(solo->dimpfl)))
        solo_setupcuemix();
}

// ---------------------------------------------------------------- offline

void sendLinkRule(const Change& c)
{
    // Both the record type and the parent's kind are checked, because the cast below is valid only
    // for a send node.
    if (c.type != NODE_SEND || c.index >= stripCount || c.p->parent == nullptr ||
        c.p->parent->kind != NODE_SEND)
        return;
    const auto* send = static_cast<const Cchsend*>(c.p->parent);
    // Strips below 48 send to buses starting at strip 48, the others to matrices starting at 64.
    // Strip 10 with bus 4 gives destination 52 and partner send 5; strip 50 with bus 2 gives 66
    // and partner 3.
    const int destination = (c.index < 48 ? 48 : 64) + send->bus;
    const Cchmix* mix = strip(c.index)->mix;
    const int partner = send->bus ^ 1;
    // The link that counts is that of the destination pair, not of the sending strip. On and level
    // are mirrored; pan is left alone.
    if (!linked(destination) || partner >= mix->sendCount)
        return;
    mix->sends[partner]->on->setInt(send->on->value);
    mix->sends[partner]->level->setInt(send->level->value);
}

void soloLinkRule(const Change& c)
{
    const int i = c.p->index;
    if (c.type == NODE_SOLOSW && linked(i))
        root->stat->solosw[i ^ 1]->setInt(c.p->value);
}

// A send pan pair and a strip pan are "spread" when left is hard left and
// right hard right.
bool spread(const Cparam* left, const Cparam* right) { return left->value == left->min && right->value == right->max; }

// Send pans are visited in steps of two because one pan, on the even send, serves a pair of sends.
void spreadPans(Cchannel* l, Cchannel* r, float amount)
{
    l->mix->pan->setFloat(-amount);
    r->mix->pan->setFloat(amount);
    for (int b = 0; b < l->mix->sendCount; b += 2)
    {
        l->mix->sends[b]->pan->setFloat(-amount);
        r->mix->sends[b]->pan->setFloat(amount);
    }
}

void centreSpreadPans(Cchannel* l, Cchannel* r)
{
    // Only a pair still at both extremes is centred. With left at its minimum but right short of
    // its maximum, the pans were set by hand and stay.
    if (spread(l->mix->pan, r->mix->pan))
    {
        l->mix->pan->setFloat(0.0f);
        r->mix->pan->setFloat(0.0f);
    }
    for (int b = 0; b < l->mix->sendCount; b += 2)
    {
        Cparam* lp = l->mix->sends[b]->pan;
        Cparam* rp = r->mix->sends[b]->pan;
        if (spread(lp, rp))
        {
            lp->setFloat(0.0f);
            rp->setFloat(0.0f);
        }
    }
}

// Whether strip k has sends to the buses (firstSink 48) or to the matrices
// (firstSink 64).
bool sendsTo(int k, int firstSink)
{
    if (firstSink == 48)
        return k < 48;
    // Matrix sends come from strips 48 to 63 and from 70 and 71; the matrix strips 64 to 69
    // themselves have none.
    return (k >= 48 && k < 64) || k >= 70;
}

// The sends to the right member of a bus or matrix pair follow those to the
// left member.
void copySendsToPartner(int left, int firstSink)
{
    // The offset turns a strip index into a send number: left 50 with firstSink 48 gives 2, so in
    // each sending strip send 3 takes over send 2.
    const int from = left - firstSink;
    for (int k = 0; k < stripCount; ++k)
    {
        const Cchmix* mix = strip(k)->mix;
        if (!sendsTo(k, firstSink) || from + 1 >= mix->sendCount)
            continue;
        mix->sends[from + 1]->on->setInt(mix->sends[from]->on->value);
        mix->sends[from + 1]->level->setInt(mix->sends[from]->level->value);
    }
}

void linkSwitchedOn(int left)
{
    Cchannel* l = strip(left);
    Cchannel* r = strip(left + 1);
    // The left strip is the master: the right one takes its settings first, and the pans are
    // spread only afterwards so that the copy cannot overwrite them.
    r->copyLinkCh(l);
    if (left < 40 && isOn(root->config->hadly))
    {
        Cheadamp* from = headampOf(left);
        Cheadamp* to = headampOf(left + 1);
        if (from != nullptr && to != nullptr)
        {
            to->gain->setInt(from->gain->value);
            to->phantom->setInt(from->phantom->value);
        }
    }
    if (left < 64)
        spreadPans(l, r, 100.0f);
    if (left >= 48 && left < 64)
        copySendsToPartner(left, 48);
    if (left >= 64)
        copySendsToPartner(left, 64);
    updateNode(l->gate);
    updateNode(l->dyn);
    Cparam* const* solosw = root->stat->solosw;
    // Solo is joined rather than copied: if either strip was soloed, both end up soloed.
    if (isOn(solosw[left]))
        solosw[left + 1]->setInt(1);
    if (isOn(solosw[left + 1]))
        solosw[left]->setInt(1);
}

void linkSwitchedOff(int left)
{
    Cchannel* l = strip(left);
    Cchannel* r = strip(left + 1);
    if (left < 64)
        centreSpreadPans(l, r);
    for (Cchannel* s : { l, r })
    {
        updateNode(s->gate);
        updateNode(s->dyn);
    }
}

void pairLinkRule(const Change& c)
{
    // Clears the lowest bit, so strips 12 and 13 both lead to left strip 12.
    const int left = c.index & ~1;
    if (c.type != NODE_CHLINK || left >= linkableStrips)
        return;
    if (c.p->value != 0)
        linkSwitchedOn(left);
    else
        linkSwitchedOff(left);
    updateMixes(left, left + 2);
    // Strips that send into the changed pair are refreshed too: 0 to 47 for a bus pair, and 48 to
    // 63, 70 and 71 for a matrix pair.
    if (left >= 48 && left < 64)
        updateMixes(0, 48);
    if (left >= 64)
    {
        updateMixes(48, 64);
        updateMixes(70, 72);
    }
}

// Whether the link options let a change of a block of this kind follow.
bool linkCovers(int type)
{
    const Cconfig* cfg = root->config;
    switch (type)
    {
    case NODE_CONFIG:
    case NODE_SEND:
        // Strip configuration and sends follow whenever the pair is linked, with no option to turn
        // this off.
        return true;
    case NODE_DELAY:
    case NODE_PREAMP:
        return isOn(cfg->hadly);
    case NODE_GATE:
    case NODE_DYN:
    case NODE_INSERT:
        return isOn(cfg->dynLink);
    case NODE_EQ:
    case NODE_BAND:
        return isOn(cfg->eqLink);
    case NODE_MIX:
        return isOn(cfg->fdrmute);
    default:
        return false;
    }
}

void linkCopyRule(const Change& c)
{
    // The range test depends on the strip block kinds lying between NODE_CH and NODE_MIX in the
    // enumeration; a new kind outside it would not be copied.
    if (c.type < NODE_CH || c.type > NODE_MIX || !linked(c.index) || c.p->nolink || !linkCovers(c.type))
        return;
    const Cchannel* from = strip(c.index);
    const int n = from->pathlen;
    // The changed path must be the strip's own path, a slash and at least one more character. The
    // slash test keeps a strip path from matching a longer name that merely begins the same way.
    if (c.p->pathlen <= n + 1 || std::strncmp(c.p->path, from->path, static_cast<size_t>(n)) != 0 ||
        c.p->path[n] != '/')
        return;
    // The remainder of the path is looked up in the partner strip. With a strip path of 6
    // characters it starts at position 7. A missing target is ignored.
    Cnode* target = strip(c.index ^ 1)->locateChild(c.p->path + n + 1);
    if (target != nullptr && target->isParam())
        static_cast<Cparam*>(target)->setInt(c.p->value);
}

void muteGroupRule(const Change& c)
{
    if (c.type != NODE_MUTE || c.index > 5)
        return;
    // With hardmute on, the strips' on switches are left untouched and only their mixes are
    // refreshed.
    if (isOn(root->prefs->hardmute))
    {
        updateMixes(0, stripCount);
        return;
    }
    int groupsOn = 0;
    for (int g = 0; g < 6; ++g)
        if (isOn(root->config->muteGroups[g]))
            groupsOn |= 1 << g;
    const int bit = 1 << c.index;
    for (int k = 0; k < stripCount; ++k)
    {
        const int member = strip(k)->grp->mute->value;
        if ((member & bit) == 0)
            continue;
        // Switching a group on mutes its members at once; switching it off unmutes a member only
        // if no other group holds it. A strip with mask 5 (groups 0 and 2) stays muted when group
        // 0 goes off while group 2 is on, as 5 & 4 is not 0.
        if (c.p->value != 0)
            strip(k)->mix->on->setInt(0);
        else if ((member & groupsOn) == 0)
            strip(k)->mix->on->setInt(1);
    }
}

void headampLinkRule(const Change& c)
{
    if (c.type != NODE_HEADAMP || !isOn(root->config->hadly) || c.p->parent == nullptr)
        return;
    const auto* changed = static_cast<const Cheadamp*>(c.p->parent);
    if (c.p != changed->gain && c.p != changed->phantom)
        return;
    // One preamp can feed several strips, so the search goes on after a match and each linked
    // strip passes the change to its own partner's preamp.
    for (int k = 0; k < 40; ++k)
    {
        if (!linked(k) || headampOf(k) != changed)
            continue;
        Cheadamp* partner = headampOf(k ^ 1);
        if (partner != nullptr)
            (c.p == changed->gain ? partner->gain : partner->phantom)->setInt(c.p->value);
    }
}

// The loudspeaker settings of a group of personal-monitoring outputs follow
// each other.
template <class F> void forGroup(const UVspeaker* node, F&& f)
{
    // Group 0 means ungrouped, so f is not called at all. Otherwise it is called for each other
    // member among outputs 22 to 37, never for node itself.
    if (node->group->value == 0)
        return;
    for (int o = 22; o <= 37; ++o)
    {
        UVspeaker* other = root->outputs[o]->uV;
        if (other != nullptr && other != node && other->group->value == node->group->value)
            f(other);
    }
}

void takeFromGroup(UVspeaker* node)
{
    // Each member overwrites the previous one, so if members differ the highest output number
    // wins. The model is taken only from a member with the same loudspeaker, since model numbers
    // belong to a loudspeaker.
    forGroup(node, [node](const UVspeaker* other) {
        node->eq->setInt(other->eq->value);
        if (other->speaker->value == node->speaker->value)
            node->model->setInt(other->model->value);
    });
}

void speakerRule(const Change& c)
{
    if (c.type != NODE_UV || c.p->parent == nullptr)
        return;
    auto* node = static_cast<UVspeaker*>(c.p->parent);
    const int speaker = node->speaker->value;
    if (speaker == 0)
        return;
    const bool grouped = node->group->value != 0;
    if (c.p == node->group)
        takeFromGroup(node);
    else if (c.p == node->speaker)
    {
        takeFromGroup(node);
        // An ungrouped output starts at model 0 after a loudspeaker change. A grouped one keeps
        // its model while it is in range: with a limit of 3, models 0 to 2 stay and 3 becomes 0.
        if (!grouped || node->model->value >= speaker_model_max[speaker])
            node->model->setInt(0);
    }
    else if (c.p == node->eq)
        forGroup(node, [node](const UVspeaker* other) {
            // Members without a loudspeaker are left out.
            if (other->speaker->value != 0)
                other->eq->setInt(node->eq->value);
        });
    else if (c.p == node->model)
        forGroup(node, [node, speaker](const UVspeaker* other) {
            if (other->speaker->value == speaker)
                other->model->setInt(node->model->value);
        });
}

void automixRule(const Change& c)
{
    if (c.type != NODE_AMIXENABLE)
        return;
    for (int k = 0; k < 8; ++k)
        updateNode(strip(k)->automix);
}

void muteModeAndRoutingRule(const Change& c)
{
    if (c.p == root->prefs->hardmute || c.p == root->prefs->dcamute)
    {
        updateMixes(0, stripCount);
        return;
    }
    const Croutingcfg* routing = root->config->routing;
    if (c.p != routing->routswitch)
        return;
    // The switch makes blocks 25 to 29 or 0 to 4 active. The block values do not change, so each
    // block is updated and announced explicitly.
    const int first = c.p->value == 1 ? Croutingcfg::PLAY_FIRST : Croutingcfg::IN_FIRST;
    for (int b = first; b <= first + Croutingcfg::AUX_BLOCK; ++b)
    {
        Crouting* block = routing->blocks[b];
        block->update();
        block->notify(block);
    }
}

using Rule = void (*)(const Change&);

// Rules run in this order for every record and filter for themselves, so a new rule needs only its
// function and an entry in one of the two tables.
const Rule alwaysRules[] = {
    monoRule,           linkOptionRule,      aes50Rule,      soloSurfaceRule, oscRule,
    midiNodeRule,       selectionSurfaceRule, recorderRule,  soloStateRule,   screenRule,
    followSelectionRule, soloSwitchRule,     cueSourceRule,  talkRule,        dimRule,
};

// The console's own reactions, emulated while no console is connected.
const Rule offlineRules[] = {
    sendLinkRule,    soloLinkRule, pairLinkRule, linkCopyRule,  muteGroupRule,
    headampLinkRule, speakerRule,  automixRule,  muteModeAndRoutingRule,
};
} // namespace

void aes50_blockmap(const char* text, char map[7])
{
    std::memset(map, ' ', 6);
    map[6] = 0;
    // A text of exactly 10 characters already carries the map in its last six. Other texts are
    // read as a chain of up to four device letters.
    if (std::strlen(text) == 10)
    {
        std::memcpy(map, text + 4, 6);
        return;
    }
    // A device that passes the chain on ("A") lets the next one add its blocks.
    int used = 0;
    // A device of kind 2 with 3 blocks that is not "A" gives "222" and three blanks. An unknown
    // letter adds nothing, and the map never grows past six blocks.
    for (int k = 0; k < 4 && text[k] != 0 && used < 6; ++k)
    {
        const Taesdev* device = aesdev_of(text[k]);
        for (int b = 0; device != nullptr && b < device->blocks && used < 6; ++b)
            map[used++] = static_cast<char>('0' + device->kind);
        if (text[k] != 'A')
            break;
    }
}

void derived_rules(const sMSG& record)
{
    auto* node = static_cast<Cnode*>(record.payload);
    // isParam() must hold before the cast to Cparam below, and every rule relies on p not being
    // null.
    if (root == nullptr || record.kind != MSG_NOTIFY || node == nullptr || !node->isParam())
        return;
    const Change change{ record.type, record.index, static_cast<Cparam*>(node) };
    for (Rule rule : alwaysRules)
        rule(change);
    if (app_connected())
        return;
    for (Rule rule : offlineRules)
        rule(change);
}
