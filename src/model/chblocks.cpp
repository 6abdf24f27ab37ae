/*
 * Builds the parameter blocks of a strip from tables and keeps a remote control surface in step
 * with them. Each table row ties a member pointer to a parameter definition, and an optional test
 * on the strip or send number decides whether the parameter exists. The update methods run the
 * other way: they read the current values, check which strip is selected and what the surface is
 * showing, and send only what fits that view. Several of them call on to other blocks of the same
 * strip, with Cchmix::update as the common end point.
 */
#include "chblocks.h"

#include "application.h"
#include "channel.h"
#include "choices.h"
#include "local.h"
#include "midiremote.h"
#include "paramdef.h"
#include "root.h"
#include "surfacefeedback.h"

#include <cstdio>
#include <cstring>

namespace
{
// Tests for the last column of the tables below. Where a test fails the member stays null, so code
// that handles several strip kinds must check such a member before using it.
constexpr bool below32(int strip) { return strip < 32; }
constexpr bool below40(int strip) { return strip < 40; }
constexpr bool below64(int strip) { return strip < 64; }
constexpr bool mainStereo(int strip) { return strip == 70; }
// Sends are numbered from 0 here: "01" is send 0.
constexpr bool oddNumbered(int bus) { return bus % 2 == 0; }

// Times shared by the gate and the dynamics.
constexpr Tparamdef attackDef = defLin("attack", 120, 0.0f, 120.0f, "%.0f", UNIT_MS);
constexpr Tparamdef holdDef = defLog("hold", 100, 0.02f, 2000.0f, "%4.2f", UNIT_MS);
constexpr Tparamdef releaseDef = defLog("release", 100, 5.0f, 4000.0f, "%4.0f", UNIT_MS);
// noLink keeps a parameter from following its partner when two strips are linked.
constexpr Tparamdef keysrcDef = defInt("keysrc", 0, 64).noLink();
constexpr Tparamdef frequencyDef = defLog("f", 200, 20.0f, 20000.0f, "%k1f", UNIT_HZ);
} // namespace

const char* const Cchpreamp::hpslopes[3] = { "12", "18", "24" };
const char* const Cscfilter::eqtypes[9] = { "LC6", "LC12", "HC6", "HC12", "1.0", "2.0", "3.0", "5.0", "10.0" };
const char* const Cchgate::ccsgmode[5] = { "EXP2", "EXP3", "EXP4", "GATE", "DUCK" };
const char* const Cchcomp::ccscmode[2] = { "COMP", "EXP" };
const char* const Cchcomp::ccsdmode[2] = { "PEAK", "RMS" };
const char* const Cchcomp::ccsemode[2] = { "LIN", "LOG" };
const char* const Cchcomp::ccsratio[12] = { "1.1", "1.3", "1.5", "2.0", "2.5", "3.0",
                                            "4.0", "5.0", "7.0", "10",  "20",  "100" };
const char* const Cchinsert::inssel[23] = { "OFF",  "FX1L", "FX1R", "FX2L", "FX2R", "FX3L", "FX3R", "FX4L",
                                            "FX4R", "FX5L", "FX5R", "FX6L", "FX6R", "FX7L", "FX7R", "FX8L",
                                            "FX8R", "AUX1", "AUX2", "AUX3", "AUX4", "AUX5", "AUX6" };
const char* const Cpeqband::eqtypes[14] = { "LCut", "LShv", "PEQ",  "VEQ",  "HShv", "HCut", "BU6",
                                            "BU12", "BS12", "LR12", "BU18", "BU24", "BS24", "LR24" };
const char* const Cchsend::ccsbustype[6] = { "IN/LC", "<-EQ", "EQ->", "PRE", "POST", "GRP" };
const char* const Cchautomix::ccsagrp[3] = { "OFF", "X", "Y" };

namespace
{
const Tmember<Cchconfig> configRows[] = {
    { &Cchconfig::nameText, defString("name", 12).noLink() },
    { &Cchconfig::icon, defInt("icon", 1, 74).noLink().startAt(1) },
    { &Cchconfig::color, defEnum("color", ccschcols) },
    { &Cchconfig::source, defInt("source", 0, 64).noLink(), below40 },
};

// The delay runs from 0.3 to 500 ms in 4997 steps, which makes a step 0.1 ms.
const Tmember<Cchdelay> delayRows[] = {
    { &Cchdelay::on, defEnum("on", ccsonoff) },
    { &Cchdelay::time, defLin("time", 4997, 0.3f, 500.0f, "%5.1f", UNIT_MS) },
};

const Tmember<Cchpreamp> preampRows[] = {
    { &Cchpreamp::trim, defLin("trim", 144, -18.0f, 18.0f, "%+.1f", UNIT_DB), below40 },
    { &Cchpreamp::invert, defEnum("invert", ccsonoff) },
    { &Cchpreamp::hpon, defEnum("hpon", ccsonoff), below32 },
    { &Cchpreamp::hpslope, defEnum("hpslope", Cchpreamp::hpslopes), below32 },
    { &Cchpreamp::hpf, defLog("hpf", 100, 20.0f, 400.0f, "%3f", UNIT_HZ), below32 },
};

const Tmember<Cscfilter> filterRows[] = {
    { &Cscfilter::on, defEnum("on", ccsonoff) },
    { &Cscfilter::type, defEnum("type", Cscfilter::eqtypes) },
    { &Cscfilter::f, frequencyDef },
};

const Tmember<Cchgate> gateRows[] = {
    { &Cchgate::on, defEnum("on", ccsonoff) },
    { &Cchgate::mode, defEnum("mode", Cchgate::ccsgmode) },
    { &Cchgate::thr, defLin("thr", 160, -80.0f, 0.0f, "%.1f", UNIT_DB) },
    { &Cchgate::range, defLin("range", 57, 3.0f, 60.0f, "%.1f", UNIT_DB) },
    { &Cchgate::attack, attackDef },
    { &Cchgate::hold, holdDef },
    { &Cchgate::release, releaseDef },
    { &Cchgate::keysrc, keysrcDef },
};

const Tmember<Cchcomp> compRows[] = {
    { &Cchcomp::on, defEnum("on", ccsonoff) },
    { &Cchcomp::mode, defEnum("mode", Cchcomp::ccscmode) },
    { &Cchcomp::det, defEnum("det", Cchcomp::ccsdmode) },
    { &Cchcomp::env, defEnum("env", Cchcomp::ccsemode) },
    { &Cchcomp::thr, defLin("thr", 120, -60.0f, 0.0f, "%.1f", UNIT_DB) },
    { &Cchcomp::ratio, defEnum("ratio", Cchcomp::ccsratio) },
    { &Cchcomp::knee, defLin("knee", 5, 0.0f, 5.0f, "%1f") },
    { &Cchcomp::mgain, defLin("mgain", 48, 0.0f, 24.0f, "%4.2f", UNIT_DB) },
    { &Cchcomp::attack, attackDef },
    { &Cchcomp::hold, holdDef },
    { &Cchcomp::release, releaseDef },
    { &Cchcomp::pos, defEnum("pos", ccsprepost) },
    { &Cchcomp::keysrc, keysrcDef, below64 },
    { &Cchcomp::mix, defLin("mix", 20, 0.0f, 100.0f, "%.0f", UNIT_PERCENT) },
    { &Cchcomp::autoOn, defEnum("auto", ccsonoff) },
};

const Tmember<Cchinsert> insertRows[] = {
    { &Cchinsert::on, defEnum("on", ccsonoff) },
    { &Cchinsert::pos, defEnum("pos", ccsprepost) },
    { &Cchinsert::sel, defEnum("sel", Cchinsert::inssel).noLink() },
};

// The argument after the type names holds back the later ones; the constructor lifts that limit
// for extended bands.
const Tmember<Cpeqband> bandRows[] = {
    { &Cpeqband::type, defEnum("type", Cpeqband::eqtypes, 5) },
    { &Cpeqband::f, frequencyDef },
    { &Cpeqband::g, defLin("g", 120, -15.0f, 15.0f, "%+5.2f", UNIT_DB) },
    { &Cpeqband::q, defLog("q", 71, 10.0f, 0.3f, "%3.1f") },
};

// Keyed by the 0-based send number.
const Tmember<Cchsend> sendRows[] = {
    { &Cchsend::on, defEnum("on", ccsonoff) },
    { &Cchsend::level, defLevel("level") },
    { &Cchsend::pan, defLin("pan", 100, -100.0f, 100.0f, "%+f").noLink(), oddNumbered },
    { &Cchsend::type, defEnum("type", Cchsend::ccsbustype), oddNumbered },
    { &Cchsend::panFollow, defInt("panFollow", 0, 1), oddNumbered },
};

// The main stereo pan follows its link; strip pans do not.
const Tmember<Cchmix> mixRows[] = {
    { &Cchmix::on, defEnum("on", ccsonoff) },
    { &Cchmix::fader, defFader("fader") },
    { &Cchmix::st, defEnum("st", ccsonoff), below64 },
    { &Cchmix::pan, defLin("pan", 100, -100.0f, 100.0f, "%+f").noLink(), below64 },
    { &Cchmix::pan, defLin("pan", 100, -100.0f, 100.0f, "%+f"), mainStereo },
    { &Cchmix::mono, defEnum("mono", ccsonoff), below64 },
    { &Cchmix::mlevel, defLevel("mlevel"), below64 },
};

// Both are bit masks, one bit per group: a dca value of 5 puts the strip in DCAs 1 and 3 and is
// written as a percent sign and eight binary digits.
const Tmember<Cgrpmap> grpRows[] = {
    { &Cgrpmap::dca, defInt("dca", 0, 255, "%%%08b") },
    { &Cgrpmap::mute, defInt("mute", 0, 63, "%%%06b") },
};

const Tmember<Cchautomix> automixRows[] = {
    { &Cchautomix::group, defEnum("group", Cchautomix::ccsagrp) },
    { &Cchautomix::weight, defLin("weight", 48, -12.0f, 12.0f, "%+5.1f", UNIT_DB) },
};
} // namespace

Cchconfig::Cchconfig(int strip) : Cnode("config", NODE_CONFIG, strip) { addMembers(this, configRows, strip, strip); }

Cchdelay::Cchdelay(int i) : Cnode("delay", NODE_DELAY, i) { addMembers(this, delayRows, i, i); }

Cchpreamp::Cchpreamp(int strip) : Cnode("preamp", NODE_PREAMP, strip) { addMembers(this, preampRows, strip, strip); }

// The index carries the strip in its low byte and the owner above it: for strip 3 the gate's
// filter is 3 and the one in the dynamics 259. The parameters themselves still get the plain strip
// number.
Cscfilter::Cscfilter(int strip, int which) : Cnode("filter", NODE_FILTER, strip + 256 * which)
{
    head = HEAD_PASS_TO_PARENT;
    addMembers(this, filterRows, strip, strip);
}

Cchgate::Cchgate(int strip) : Cnode("gate", NODE_GATE, strip)
{
    addMembers(this, gateRows, strip, strip);
    filter = add(new Cscfilter(strip, 0));
}

Cchcomp::Cchcomp(int strip) : Cnode("dyn", NODE_DYN, strip)
{
    addMembers(this, compRows, strip, strip);
    filter = add(new Cscfilter(strip, 1));
}

Cchinsert::Cchinsert(int strip) : Cnode("insert", NODE_INSERT, strip) { addMembers(this, insertRows, strip, strip); }

Cpeqband::Cpeqband(int b, int strip, bool extendedTypes)
    : Cnode(node_name("%d", b + 1), NODE_BAND, strip), band(b), extended(extendedTypes)
{
    addMembers(this, bandRows, strip, strip);
    // Opens the whole list, up to index 13. It has to come after addMembers, which creates the
    // type parameter.
    if (extended)
        type->max = type->count - 1;
}

Cchpeq::Cchpeq(int strip, int count)
    : Cnode("eq", NODE_EQ, strip), bandCount(count < maxBands ? count : maxBands)
{
    on = add(makeParam(defEnum("on", ccsonoff), strip));
    // Only the outer two bands of strips 64 to 71 get the extended types. For a six-band strip
    // these are bands 0 and 5.
    const bool crossovers = strip >= 64 && strip <= 71;
    for (int b = 0; b < bandCount; ++b)
        bands[b] = add(new Cpeqband(b, strip, crossovers && (b == 0 || b == bandCount - 1)));
}

Cchsend::Cchsend(int b, int strip) : Cnode(node_name("%02d", b + 1), NODE_SEND, strip), bus(b)
{
    // Unlike the other blocks, the rows are tested against the send number and not the strip, so
    // pan, type and panFollow are created on every other send only.
    addMembers(this, sendRows, strip, bus);
    // The group tap exists only on the sends of input strips.
    if (type != nullptr && strip >= 48)
        type->max = 4;
}

// Copies the pointers, not the values: both sends of a pair then use the same three parameters,
// and a change through one is seen through the other.
void Cchsend::sharePairWith(const Cchsend* partner)
{
    pan = partner->pan;
    type = partner->type;
    panFollow = partner->panFollow;
}

Cchmix::Cchmix(int strip, int count)
    : Cnode("mix", NODE_MIX, strip), sendCount(count < maxSends ? count : maxSends)
{
    // The two pan rows never apply together: strips 0-63 get the first, strip 70 the second, and
    // the other strips have no pan.
    addMembers(this, mixRows, strip, strip);
    for (int b = 0; b < sendCount; ++b)
    {
        sends[b] = add(new Cchsend(b, strip));
        // The partner is the send made one round earlier, so the sends must be built in ascending
        // order. Send 1, named "02", takes its pan from send 0, named "01".
        if (b % 2 == 1)
            sends[b]->sharePairWith(sends[b - 1]);
    }
}

Cgrpmap::Cgrpmap(int strip) : Cnode("grp", NODE_MIX, strip) { addMembers(this, grpRows, strip, strip); }

Cchautomix::Cchautomix(int strip) : Cnode("automix", NODE_AUTOMIX, strip)
{
    addMembers(this, automixRows, strip, strip);
    // Only the first eight channels can join the X and Y groups.
    if (strip >= 8)
        group->max = 0;
}

// ---------------------------------------------------------------- update rules

namespace
{
// The strip a block belongs to, or null for a block outside a strip.
Cchannel* ownerOf(const Cnode* block)
{
    // Relies on the strip kinds standing together in the enumeration from NODE_CH to NODE_MTX, and
    // on nodes of these kinds being Cchannel objects, since the cast does not check.
    const Cnode* p = block->parent;
    if (p == nullptr || p->kind < NODE_CH || p->kind > NODE_MTX)
        return nullptr;
    return static_cast<Cchannel*>(const_cast<Cnode*>(p));
}

int selectedStrip() { return root->stat->selidx->value; }

bool sendsOnFader() { return root->stat->sendsonfader->value != 0; }

// Reads through local, so callers must test that for null first.
int encoderMode() { return local->midi->encoder->value; }

int surfaceEffect() { return local->midi->effect->value; }
} // namespace

// Refreshes the strip's two text cells on the surface, then the blocks that depend on its source.
// It also serves the DCA configs, whose index starts at Croot::stripCount.
void Cchconfig::update()
{
    const int s = index;
    if (root != nullptr && local != nullptr && surface_remoteEnabled())
    {
        const int k = surface_strip(s);
        // The cells are written only if the strip is on the surface, no effect is shown, the
        // encoder mode is even and no encoder text is marked for that place.
        if (k >= 0 && surfaceEffect() == 0 && encoderMode() % 2 == 0 && rmt_enc_text[k] == 0)
        {
            char upper[16];
            const char* lower = "";
            if (s < Croot::stripCount)
            {
                std::strcpy(upper, static_cast<const char* const*>(root->stat->selidx->data)[s]);
                lower = nameText->getStringRef();
            }
            else
            {
                // Index 72 gives d = 0 and the heading DCA1.
                const int d = s - Croot::stripCount;
                std::snprintf(upper, sizeof upper, "DCA%d", d + 1);
                lower = root->dcas[d]->config->nameText->getStringRef();
            }
            // The display has two lines of 56 characters with seven for each place, so place 2
            // writes at 14 and at 70.
            surface_cell(7 * k, upper);
            surface_cell(7 * k + 56, lower);
        }
        if (selectedStrip() == s)
            midi_update_7seg();
    }
    Cchannel* owner = ownerOf(this);
    // Strips up to 39 have a source parameter. A new source can mean a different head amp, so the
    // preamp feedback is worked out again. A DCA config has no owning strip and stops here.
    if (s <= 39 && owner != nullptr)
    {
        owner->mix->update();
        if (owner->preamp != nullptr)
            owner->preamp->update();
    }
}

// Shows the gain of the head amp if the editor may change it, and otherwise the strip's digital
// trim.
void Cchpreamp::update()
{
    const int s = index;
    const Cchannel* owner = ownerOf(this);
    if (s > 39 || root == nullptr || owner == nullptr || owner->config->source == nullptr)
        return;
    // The source parameter counts from 1. Its value 0 becomes -1, for which get_headamp returns
    // null, and the trim is shown.
    const Cheadamp* h = get_headamp(owner->config->source->value - 1, true);
    if (local == nullptr || !surface_remoteEnabled())
        return;
    int phantom = 0;
    if (h != nullptr && h->model != 0)
    {
        midi_check_gain(s, h->gain);
        phantom = h->phantom->value;
    }
    else
        midi_check_trim(s, trim);
    // The record light shows phantom power only in encoder mode 0 with no effect on the surface;
    // other views use the light for other states.
    if (surfaceEffect() != 0 || encoderMode() != 0)
        return;
    surface_recLed(surface_strip(s), phantom);
}

// Keeps the list of insert points in line with the strip's selection. lastsel remembers the point
// this strip holds, so it can be released once the selection goes to OFF.
void Cchinsert::update()
{
    if (root == nullptr || root->insert == nullptr)
        return;
    Cparam* const* points = root->insert->ins;
    const int s = sel->value;
    // Only a new selection claims a point: switching an insert off while the
    // insert helper hands its point over must not take the point back.
    if (s > 0 && s == lastsel)
        return;
    if (s > 0)
    {
        // Stored before the point is set, so an update triggered by setInt finds the selection
        // unchanged and returns.
        lastsel = s;
        // Points hold the strip counted from 1, with the outputs following directly on the 32
        // channels: strip 0 gives 1, strip 31 gives 32 and strip 48 gives 33. Selection 3 writes
        // to points[2].
        points[s - 1]->setInt(index < 32 ? index + 1 : index - 15);
        return;
    }
    if (lastsel != 0)
        points[lastsel - 1]->setInt(0);
    lastsel = 0;
}

void Cpeqband::update()
{
    const int s = index;
    // The encoders show the equaliser of the selected strip, and only in encoder mode 4.
    if (root == nullptr || local == nullptr || selectedStrip() != s || !rmt_on || encoderMode() != 4)
        return;
    // Four-band equalisers use an encoder pair per band; six-band ones leave
    // out bands 2 and 5.
    static constexpr int sixBandEncoder[6] = { 0, -1, 2, 4, -1, 6 };
    int e = -1;
    // Band 3 of an input strip uses encoders 6 and 7. In a six-band equaliser index 3 uses 4 and
    // 5, and index 5 uses 6 and 7. Strips 40 to 47 get no encoders.
    if (s <= 39)
        e = band <= 3 ? 2 * band : -1;
    else if (s >= 48 && band < 6)
        e = sixBandEncoder[band];
    if (e < 0)
        return;
    midi_check_eqpar(e, this);
    midi_check_eqpar(e + 1, this);
}

void Cchpeq::update()
{
    for (int b = 0; b < bandCount; ++b)
        bands[b]->update();
    // The light follows the equaliser switch of the strip in its own place, whether or not that
    // strip is selected.
    if (rmt_on && local != nullptr && encoderMode() == 4 && surfaceEffect() == 0)
        surface_recLed(surface_strip(index), on->value);
}

// Serves sends on faders in both directions. With input strip 5 selected, its send 2 appears on
// the fader of bus strip 50. With bus strip 50 selected, send 2 of each input strip appears on
// that strip's own fader. Other sends are ignored.
void Cchsend::update()
{
    if (!surface_remoteEnabled() || !sendsOnFader())
        return;
    const int s = index;
    const int selected = selectedStrip();
    int target = -1;
    if (selected < 48 && selected == s)
        target = 48 + bus;
    else if (selected >= 48 && selected <= 63 && s <= 47 && bus == selected - 48)
        target = s;
    else
        return;
    midi_check_mute(target, on->value != 0);
    if (surface_fadersShowEffects())
        return;
    // Scales the level to the 14-bit fader range, multiplying first so the integer division loses
    // little: level 80 gives 8141.
    surface_fader(surface_strip(target), level->value * 16384 / 161);
}

void Cchmix::update()
{
    const int s = index;
    if (surface_remoteEnabled())
    {
        // These faders show sends instead (Cchsend).
        const int selected = selectedStrip();
        const bool busShowsSend = selected < 48 && s >= 48 && s <= 63;
        const bool stripShowsSend = selected >= 48 && selected <= 63 && s < 48;
        // Leaves the fader to Cchsend::update; otherwise the mix level would overwrite the send
        // level shown there.
        if (sendsOnFader() && (busShowsSend || stripShowsSend))
            return;
        const int k = surface_strip(s);
        if (k >= 0)
        {
            midi_check_mute(s, on->value != 0);
            const bool withPan = pan != nullptr && (s < 64 || s == 70);
            // The branches below send at most one thing per call besides the mute: a moved fader
            // comes first, then a changed stereo light, then the pan. The test s < 64 also
            // protects st, which does not exist on higher strips.
            const int position = fader->value * 16;
            if (surface_fadersShowEffects())
            {
                if (withPan)
                    midi_check_pan(s, pan);
            }
            else if (position != rmt_fader[k])
                surface_fader(k, position);
            else if (s < 64 && local != nullptr && surfaceEffect() == 0 && encoderMode() == 2 &&
                     rmt_recrdy[k] != st->value)
                surface_recLed(k, st->value);
            else if (withPan)
                midi_check_pan(s, pan);
        }
        const int master = fader->value * 16;
        // The master fader is handled apart from the eight places, so it follows strip 70 even
        // when that strip is not on the surface. The stored position avoids sending the same value
        // twice.
        if (s == 70 && master != rmt_masterfader)
        {
            rmt_masterfader = master;
            // A pitch bend message on the ninth MIDI channel, low seven bits first: fader 1000
            // gives 16000, sent as 0 and 125.
            midi_sendMessage(0xE8, master & 0x7F, (master >> 7) & 0x7F);
        }
    }
    // Runs for strips off the surface too, since a send may appear on the fader of another strip.
    for (int b = 0; b < sendCount; ++b)
        sends[b]->update();
}

// A changed group assignment can alter what the surface shows for the strip, so its mix is
// refreshed.
void Cgrpmap::update()
{
    if (Cchannel* owner = ownerOf(this))
        owner->mix->update();
    if (root == nullptr)
        return;
    Cparam* hardmute = root->prefs->hardmute;
    // Notifies with the value unchanged, so that whatever listens to hardmute takes the new
    // assignment into account. It is needed only while one of the two mute preferences is on.
    if (root->prefs->dcamute->value != 0 || hardmute->value != 0)
        hardmute->notify(hardmute);
}
