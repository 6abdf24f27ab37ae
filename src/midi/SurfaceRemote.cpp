/*
 * Draws the model's state on the surface. refreshStrip() redraws one position whole and
 * updateEncoderbank() the V-Pots for the current mode, while checks such as checkMute() and
 * checkPan() take a single value, find its position through checkChannel() and redraw just that.
 * The rmt_ arrays remember by position what was last sent, and resetting an LED or ring entry to
 * -1 forces the next send. activate(true) has to come first, as checkChannel() finds no position
 * while rmt_on is false.
 */
#include "SurfaceRemote.h"

#include "model/application.h"
#include "model/channel.h"
#include "model/chblocks.h"
#include "model/config.h"
#include "model/fxunit.h"
#include "model/guiprefs.h"
#include "model/local.h"
#include "model/prefs.h"
#include "model/root.h"
#include "model/surfacefeedback.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

midi::SurfaceRemote* surface = nullptr;
void (*midi_user_encoder)(int encoder) = nullptr;

namespace
{
constexpr int emptySlot = 80;
constexpr int dcaFirst = 72;
constexpr int noteRec = 0;
constexpr int noteSolo = 8;
constexpr int noteMute = 16;
constexpr int noteSelect = 24;
constexpr int noteAssign = 40;
constexpr int noteSendsOnFader = 101;
enum EncoderMode { GAIN = 0, PAN = 2, EQ = 4 };

// Indexed by strip, and the limits used below follow from this order: channels and aux inputs end
// at 39, buses run from 48 to 63, and 70 is the LR strip. DCAs, from 72 up, have no entry.
const char* const seg7names[72] = {
    "Ch 1", "Ch 2", "Ch 3", "Ch 4", "Ch 5", "Ch 6", "Ch 7", "Ch 8", "Ch 9", "Ch10", "Ch11", "Ch12",
    "Ch13", "Ch14", "Ch15", "Ch16", "Ch17", "Ch18", "Ch19", "Ch20", "Ch21", "Ch22", "Ch23", "Ch24",
    "Ch25", "Ch26", "Ch27", "Ch28", "Ch29", "Ch30", "Ch31", "Ch32", "Au 1", "Au 2", "Au 3", "Au 4",
    "Au 5", "Au 6", "Au 7", "Au 8", "F 1L", "F 1R", "F 2L", "F 2R", "F 3L", "F 3R", "F 4L", "F 4R",
    "Bu 1", "Bu 2", "Bu 3", "Bu 4", "Bu 5", "Bu 6", "Bu 7", "Bu 8", "Bu 9", "Bu10", "Bu11", "Bu12",
    "Bu13", "Bu14", "Bu15", "Bu16", "Mt 1", "Mt 2", "Mt 3", "Mt 4", "Mt 5", "Mt 6", "LR  ", "M/C ",
};
const char* const srcnum[32] = {
    "Au 1", "Au 2", "Au 3", "Au 4", "Au 5", "Au 6", "USBL", "USBR", "F 1L", "F 1R", "F 2L",
    "F 2R", "F 3L", "F 3R", "F 4L", "F 4R", "Bu 1", "Bu 2", "Bu 3", "Bu 4", "Bu 5", "Bu 6",
    "Bu 7", "Bu 8", "Bu 9", "Bu10", "Bu11", "Bu12", "Bu13", "Bu14", "Bu15", "Bu16",
};
// By the value of an input routing block; larger values have no letter.
const char blockLetter[] = "IIIIAAAAAABBBBBBCCCC";
// The first input of each block value, counted from 0 and parallel to blockLetter: value 11 is a B
// block that starts at 8.
constexpr int blockFirst[20] = { 0, 8, 16, 24, 0, 8, 16, 24, 32, 40, 0, 8, 16, 24, 32, 40, 0, 8, 16, 24 };
const char auxLetter[] = ".IABC";
const char* const modeText[6] = { "GN", "UA", "PA", "UB", "EQ", "UC" };

void send(int status, int d1, int d2) { midi_sendMessage(status, d1, d2); }
void note(int n, int velocity) { send(0x90, n, velocity); }

void sendFader(int k, int v) { send(0xE0 + k, v & 0x7F, (v >> 7) & 0x7F); }

void cells(int k, const char* upper, const char* lower)
{
    surface_cell(7 * k, upper);
    surface_cell(56 + 7 * k, lower);
}

void sendRing(int k, int position) { send(0xB0, 0x30 + k, position); }

// Characters from 0x40 up keep only their low five bits, which folds lower case onto upper: 'a'
// and 'A' both give 1. Digits and spaces pass unchanged.
int digitCode(char c)
{
    const auto b = static_cast<uint8_t>(c);
    return b < 0x40 ? b : b & 0x1F;
}

void sendDigit(int digit, char c) { send(0xB0, 0x40 + digit, digitCode(c)); }

// Ring position v·11/steps + 1; with a centre, the middle LED is lit only at
// the exact centre value and its neighbours either side of it.
int ringPosition(int v, int stepCount, bool centred, int centre)
{
    // For a pan of 100 steps with centre 50, values 46 to 54 all compute position 6; the centre
    // rule then gives 5 for 46 to 49, 6 for 50 and 7 for 51 to 54. Value 100 would reach 12 and is
    // held at 11.
    const int q = stepCount > 0 ? v * 11 / stepCount : 0;
    int position = q + 1 > 11 ? 11 : q + 1;
    if (centred && position == 6)
        position = v < centre ? 5 : (v == centre ? 6 : 7);
    return position;
}

Cmidinode& settings() { return *local->midi; }
int mode() { return settings().encoder->value; }
int effectSlot() { return settings().effect->value; }
bool flipped() { return effectSlot() != 0 && settings().par2fdr->value == 1; }
int selected() { return root->stat->selidx->value; }
bool sendsOnFader() { return root->stat->sendsonfader->value != 0; }
int midibank() { return root->guiprefs->midibank->value; }

void setLed(int* last, int k, int note0, int on)
{
    if (last[k] == on)
        return;
    last[k] = on;
    note(note0 + k, on == 1 ? 127 : 0);
}

const char* selectionName(int t) { return static_cast<const char* const*>(root->stat->selidx->data)[t]; }

// The seven-segment label of strip s's input source, empty for none.
void sourceLabel(int s, char* label)
{
    label[0] = 0;
    const Cchannel* strip = root->strips[s];
    if (strip->config == nullptr || strip->config->source == nullptr)
        return;
    const int n = strip->config->source->value - 1;
    if (n < 0)
        return;
    if (n >= 36 && n <= 63)
    {
        if (n != s)
            std::strcpy(label, srcnum[n - 32]);
        return;
    }
    Crouting* const* blocks = root->config->routing->blocks + Croutingcfg::IN_FIRST;
    if (n <= 31)
    {
        const int v = blocks[n / 8]->value;
        if (v < 0 || v >= static_cast<int>(sizeof blockFirst / sizeof *blockFirst))
            return;
        // For strip 20 with source value 10, n is 9 and falls in block 1. If that block holds
        // value 5, k is 1 + 8 = 9 and the label becomes "A10".
        const int k = n % 8 + blockFirst[v];
        if (v == s / 8 && k == s)
            return;
        char* p = label;
        *p++ = blockLetter[v];
        if (v <= 3)
            *p++ = 'n';
        // A number equal to the strip's own is left out, so only the block's letter remains.
        if (k != s)
            p += std::sprintf(p, "%02d", k + 1);
        *p = 0;
        return;
    }
    // Sources 32 to 35 follow the aux block: value 0 uses the fixed names, while value 2 with n =
    // 33 gives "A02".
    const int v = blocks[Croutingcfg::AUX_BLOCK]->value;
    if (v == 0)
    {
        if (n != s)
            std::strcpy(label, srcnum[n - 32]);
    }
    else if (v == 1 && s == n - 32)
        return;
    else if (v > 0 && v < 5)
        std::sprintf(label, "%c%s0%d", auxLetter[v], v == 1 ? "n" : "", n - 31);
}
} // namespace

namespace midi
{
// Integers may start below 0, so both limits count: -12 to 12 makes 25 values. For strings max
// already is the count, and the other kinds run from 0 to max inclusive.
int paramSteps(const Cparam* p)
{
    switch (p->kind)
    {
    case PARAM_INT: return std::abs(p->max - p->min) + 1;
    case PARAM_STRING: return p->max;
    default: return p->max + 1;
    }
}

// The send that surface strip showing t stands for while sends are on the
// faders, or null.
Cchsend* surfaceSend(int t)
{
    // The selected and the shown strip can swap roles: with strip 3 selected, t = 50 gives send 2
    // of strip 3, and with 50 selected, t = 3 gives the same send. For other pairs callers fall
    // back to the strip's own controls.
    if (!sendsOnFader() || t > 63)
        return nullptr;
    const int s = selected();
    if (s < 48 && t >= 48)
        return root->strips[s]->mix != nullptr ? root->strips[s]->mix->sends[t - 48] : nullptr;
    if (s >= 48 && s <= 63 && t < 48 && root->strips[t]->mix != nullptr)
        return root->strips[t]->mix->sends[s - 48];
    return nullptr;
}

// lowerdata is kept as one complete system exclusive message of 7 header bytes, 56 characters and
// the end byte 0xF7. Each 7-byte cell ends in a fixed '|', which leaves six characters for
// showFlipped() to fill.
SurfaceRemote::SurfaceRemote(RowSink sink) : deferRow(sink)
{
    static const uint8_t head[7] = { 0xF0, 0x00, 0x00, 0x66, 0x14, 0x12, 0x38 };
    std::memcpy(lowerdata, head, sizeof head);
    std::memset(lowerdata + 7, 0, 56);
    for (int e = 0; e < 8; ++e)
        lowerdata[7 + 7 * e + 6] = '|';
    lowerdata[63] = 0xF7;
}

// Without a user bank the offset counts strips directly. With one it is a position in the bank's
// list, and positions outside the list read as empty.
int SurfaceRemote::bankStrip(int i)
{
    const int s = local->midi->channel->value + i;
    const int m = midibank();
    if (m <= 0)
        return s;
    const Cuserbank* bank = root->guiprefs->bank[m == 1 ? 5 : 6];
    return s >= 0 && s < bank->count->value ? bank->channel[s]->value : emptySlot;
}

// Gives the first matching position, or -1 when the strip is not in view or the surface is off.
int SurfaceRemote::checkChannel(int strip)
{
    if (!rmt_on || root == nullptr || local == nullptr)
        return -1;
    for (int i = 0; i < 8; ++i)
        if (bankStrip(i) == strip)
            return i;
    return -1;
}

// rmt_mixon holds 0 for muted, 1 for on and 2 for a strip that is on but silenced by a mute group
// or DCA, which sends velocity 1 instead of 127. Only a repeated mute is skipped; a repeated on
// must look again, because groups and DCAs may have changed meanwhile.
void SurfaceRemote::checkMute(int t, bool on)
{
    const int k = checkChannel(t);
    if (k < 0 || (rmt_mixon[k] == 0 && !on))
        return;
    rmt_mixon[k] = on ? 1 : 0;
    if (t < dcaFirst && on)
    {
        const Cgrpmap* grp = root->strips[t]->grp;
        const Cprefs* prefs = root->prefs;
        bool stillMuted = false;
        // The masks hold one bit per group or DCA, so a dca value of 5 means DCAs 0 and 2. A mute
        // group silences when its value is on, a DCA when it is off.
        for (int g = 0; grp != nullptr && g < 6; ++g)
            stillMuted |= prefs->hardmute->value != 0 && (grp->mute->value >> g & 1) != 0 &&
                          root->config->muteGroups[g]->value != 0;
        for (int d = 0; grp != nullptr && d < 8; ++d)
            stillMuted |= prefs->dcamute->value != 0 && (grp->dca->value >> d & 1) != 0 &&
                          root->dcas[d]->on->value == 0;
        if (stillMuted)
        {
            note(noteMute + k, 1);
            rmt_mixon[k] = 2;
            return;
        }
    }
    note(noteMute + k, on ? 0 : 127);
}

// Draws only if the current mode shows this kind of value. The text waits until a turn of the
// V-Pot has set rmt_enc_text, so before that the cell keeps the strip's name.
void SurfaceRemote::ring(int strip, Cparam* p, const char* upper, int wanted)
{
    if (effectSlot() != 0 || mode() != wanted)
        return;
    const int k = checkChannel(strip);
    if (k < 0 || rmt_enc[k] == p->value)
        return;
    rmt_enc[k] = p->value;
    const bool pan = wanted == PAN;
    sendRing(k, ringPosition(p->value - p->min, pan ? 100 : 145, pan, 50));
    if (rmt_enc_text[k] != 0)
    {
        char text[32];
        p->getString(text);
        cells(k, upper, text);
    }
}

void SurfaceRemote::checkGain(int strip, Cparam* gain) { ring(strip, gain, " GAIN ", GAIN); }
void SurfaceRemote::checkTrim(int strip, Cparam* trim) { ring(strip, trim, " TRIM ", GAIN); }
void SurfaceRemote::checkPan(int strip, Cparam* pan) { ring(strip, pan, " PAN", PAN); }

// Redraws position i after its strip may have changed. The caches belong to positions, not strips,
// so an LED that already shows the right state needs no message when another strip moves in.
void SurfaceRemote::refreshStrip(int i)
{
    const int t = bankStrip(i);
    rmt_enc_text[i] = 0;
    const int solo = t < emptySlot && root->stat->solosw[t]->value != 0 ? 1 : 0;
    setLed(rmt_solo, i, noteSolo, solo);
    char upper[16] = "      ";
    const char* lower = "      ";
    int fader = -1;
    if (t < dcaFirst)
    {
        const Cchannel* strip = root->strips[t];
        const Cchsend* s = surfaceSend(t);
        if (s != nullptr)
        {
            checkMute(t, s->on->value != 0);
            // The counterpart of the scaling in fader(): level 160 gives 160 * 16384 / 161 =
            // 16282.
            fader = s->level->value * 16384 / 161;
        }
        else if (strip->mix != nullptr)
        {
            checkMute(t, strip->mix->on->value != 0);
            fader = strip->mix->fader->value * 16;
        }
        std::snprintf(upper, sizeof upper, "%s", selectionName(t));
        lower = strip->config->nameText->getStringRef();
    }
    else if (t < emptySlot)
    {
        const Cdca* dca = root->dcas[t - dcaFirst];
        checkMute(t, dca->on->value != 0);
        fader = dca->fader->value * 16;
        std::snprintf(upper, sizeof upper, "DCA%d", t - dcaFirst + 1);
        lower = dca->config->nameText->getStringRef();
    }
    else
        sendFader(i, 0);
    if (fader >= 0 && !flipped() && fader != rmt_fader[i])
    {
        rmt_fader[i] = fader;
        sendFader(i, fader);
    }
    if (effectSlot() == 0 || t == emptySlot)
        cells(i, upper, lower);

    // Forgetting both values makes the code below send them even if the new strip has the same
    // ones.
    rmt_enc[i] = -1;
    rmt_recrdy[i] = -1;
    if (effectSlot() != 0 || t >= dcaFirst)
    {
        sendRing(i, 0);
        return;
    }
    const Cchannel* strip = root->strips[t];
    if (mode() == GAIN && t <= 39)
    {
        const Cheadamp* h = get_headamp(strip->config->source->value - 1, true);
        if (h != nullptr && h->model != 0)
        {
            checkGain(t, h->gain);
            setLed(rmt_recrdy, i, noteRec, h->phantom->value);
        }
        else
        {
            if (strip->preamp != nullptr && strip->preamp->trim != nullptr)
                checkTrim(t, strip->preamp->trim);
            else
                sendRing(i, 0);
            setLed(rmt_recrdy, i, noteRec, 0);
        }
    }
    else if (mode() == PAN && (t < 64 || t == 70) && strip->mix->pan != nullptr)
    {
        checkPan(t, strip->mix->pan);
        setLed(rmt_recrdy, i, noteRec, t == 70 ? 0 : strip->mix->st->value);
    }
    else
    {
        sendRing(i, 0);
        if (mode() == PAN)
            setLed(rmt_recrdy, i, noteRec, 0);
    }
}

void SurfaceRemote::updateFaderbank()
{
    for (int i = 0; i < 8; ++i)
        refreshStrip(i);
    // The selected strip may have moved to another position or out of view, so its LED is settled
    // after the strips.
    checkSelidx(selected());
}

void SurfaceRemote::checkSelidx(int s)
{
    update7seg();
    // The EQ encoders belong to the selected strip and are redrawn with it. In GAIN and PAN mode
    // updateEncoderbank() leads back here through updateFaderbank(), so without the mode test the
    // calls would never end.
    if (rmt_on && mode() == EQ)
        updateEncoderbank();
    const int j = checkChannel(s);
    if (j == rmt_selidx)
        return;
    if (rmt_selidx >= 0)
        note(noteSelect + rmt_selidx, 0);
    if (j >= 0)
        note(noteSelect + j, 127);
    rmt_selidx = j;
}

void SurfaceRemote::update7seg()
{
    const int s = selected();
    char digits[11];
    // The text is ten characters long in either case, and the five spaces wipe out an earlier
    // SENDS.
    std::snprintf(digits, sizeof digits, "%-4.4s %s", s < 72 ? seg7names[s] : "", sendsOnFader() ? "SENDS" : "     ");
    char label[16] = "";
    if (!sendsOnFader() && s <= 39)
        sourceLabel(s, label);
    const size_t length = std::strlen(label);
    // Aligns the label to the right: the three characters of "A10" land at 7, 8 and 9.
    for (size_t c = 0; c < length; ++c)
        digits[9 - (length - 1 - c)] = label[c];
    for (int d = 0; d < 10; ++d)
        sendDigit(9 - d, digits[d]);
}

void SurfaceRemote::clearEncoder(int e)
{
    if (flipped())
    {
        showFlipped(e, "      ", "      ");
        rmt_fader[e] = 0;
        sendFader(e, 0);
    }
    else
        cells(e, "      ", "      ");
    sendRing(e, 0);
}

// The stored row is updated in both cases, because a later send carries all eight cells together.
// A new name needs both of its cells written at once, while a change of value alone goes out as
// the whole lower row through the sink.
void SurfaceRemote::showFlipped(int e, const char* name, const char* value)
{
    const size_t length = std::strlen(value);
    for (size_t c = 0; c < 6; ++c)
        lowerdata[7 + 7 * e + c] = static_cast<uint8_t>(c < length ? value[c] : ' ');
    if (std::strncmp(ut[e], name, 15) != 0)
    {
        std::snprintf(ut[e], sizeof ut[e], "%.15s", name);
        cells(e, name, value);
    }
    else if (deferRow != nullptr)
        deferRow(lowerdata);
}

// p counts from the effect's first parameter, while the surface shows eight from fxparam on: with
// fxparam at 8, parameter 10 is encoder 2. v is counted from the parameter's minimum.
void SurfaceRemote::checkFxpar(int p, int v, int stepCount)
{
    const int first = settings().fxparam->value;
    const int e = p - first;
    if (effectSlot() == 0 || e < 0 || e >= 8 || rmt_enc[e] == v)
        return;
    rmt_enc[e] = v;
    const int code = root->fxunits[effectSlot() - 1]->code();
    const bool graphic = code >= 23 && code <= 26;
    sendRing(e, ringPosition(v, stepCount, graphic, stepCount / 2));
    const Cfxpar* par = root->fxunits[effectSlot() - 1]->pars[p];
    char text[48];
    const int n = par->getString(text);
    std::snprintf(text + n, sizeof text - n, "%s", unit[par->unit]);
    // A cell is seven characters wide, so a text that long gives up its first inner space: "1.25
    // kHz" becomes "1.25kHz". The search starts at the second character and so keeps a leading
    // space.
    if (std::strlen(text) >= 7)
        if (char* space = std::strchr(text + 1, ' '))
            std::memmove(space, space + 1, std::strlen(space));
    const fxdef& def = Cfxdsp::fxdefs[code];
    const char* name = p < def.count ? def.table[p].name : "";
    if (!flipped())
    {
        cells(e, name, text);
        return;
    }
    const int position = stepCount > 0 ? v * 16384 / stepCount : 0;
    rmt_fader[e] = position;
    sendFader(e, position);
    showFlipped(e, name, text);
}

// node must be a Cpeqband, as the cast is not checked. Even encoders ring g and print type below
// it, odd ones ring f and print q, the same pairing that eqTurn() edits.
void SurfaceRemote::checkEqpar(int e, Cnode* node)
{
    const auto* band = static_cast<const Cpeqband*>(node);
    sendRing(e, 0);
    char upper[32];
    char lower[32];
    if (e % 2 == 0)
    {
        const int v = band->g->value - band->g->min;
        rmt_enc[e] = v;
        const int n = paramSteps(band->g);
        sendRing(e, ringPosition(v, n, true, n / 2));
        band->g->getString(upper);
        band->type->getString(lower);
    }
    else
    {
        const int v = band->f->value - band->f->min;
        rmt_enc[e] = v;
        sendRing(e, ringPosition(v, paramSteps(band->f), false, 0));
        band->f->getString(upper);
        band->q->getString(lower);
    }
    cells(e, upper, lower);
}

// An active effect comes first and hides the encoder mode. Otherwise odd modes draw the user
// encoders, EQ the bands of the selected strip, and GAIN and PAN the strips themselves.
void SurfaceRemote::updateEncoderbank()
{
    const int e = effectSlot();
    if (e != 0)
    {
        const Cfxunit* fx = root->fxunits[e - 1];
        const int count = Cfxdsp::fxdefs[fx->code()].count;
        for (int i = 0; i < 8; ++i)
        {
            // Without this reset checkFxpar() would skip a parameter whose value equals the last
            // one sent here, and its name would not appear.
            rmt_enc[i] = -1;
            const int p = settings().fxparam->value + i;
            if (p < count)
                checkFxpar(p, fx->pars[p]->value - fx->pars[p]->min, paramSteps(fx->pars[p]));
            else
                clearEncoder(i);
            setLed(rmt_recrdy, i, noteRec, 0);
        }
        sendDigit(0x0B, 'F');
        sendDigit(0x0A, static_cast<char>('0' + e));
        for (int n = 0; n < 6; ++n)
            note(noteAssign + n, 0);
        return;
    }
    const int m = mode();
    if (m % 2 == 1)
    {
        for (int i = 0; i < 8; ++i)
        {
            // Forget what was sent, so that the user encoder is drawn whole.
            rmt_enc[i] = -1;
            if (midi_user_encoder != nullptr)
                midi_user_encoder(i);
            else
                clearEncoder(i);
            setLed(rmt_recrdy, i, noteRec, 0);
        }
    }
    else if (m == EQ)
    {
        const int s = selected();
        const Cchpeq* eq = s < 72 ? root->strips[s]->eq : nullptr;
        // These tables must match those in eqTurn(), or a V-Pot would change a band other than the
        // one it shows.
        static constexpr int fourBand[4] = { 0, 1, 2, 3 };
        static constexpr int sixBand[4] = { 0, 2, 3, 5 };
        for (int i = 0; i < 8; ++i)
        {
            if (eq == nullptr)
                clearEncoder(i);
            else
                checkEqpar(i, eq->bands[(s < 48 ? fourBand : sixBand)[i / 2]]);
        }
        for (int i = 0; i < 8; ++i)
        {
            const int t = bankStrip(i);
            if (t < dcaFirst && root->strips[t]->eq != nullptr)
                setLed(rmt_recrdy, i, noteRec, root->strips[t]->eq->on->value);
        }
    }
    else
        updateFaderbank();
    sendDigit(0x0B, modeText[m][0]);
    sendDigit(0x0A, modeText[m][1]);
    for (int n = 0; n < 6; ++n)
        note(noteAssign + n, n == m ? 127 : 0);
}

// Moves the bank to where the sends are: to the buses at 48 when a strip below 48 is selected, to
// 0 when a bus is. The old offset is saved before the move and restored when sends go off; with a
// user bank the offset stays as it is.
void SurfaceRemote::sends2fdrSwitch()
{
    if (!rmt_on)
        return;
    const bool sends = sendsOnFader();
    note(noteSendsOnFader, sends ? 127 : 0);
    if (midibank() <= 0)
    {
        Cparam* offset = settings().channel;
        const int s = selected();
        if (sends)
        {
            savedOffset = offset->value;
            if (s < 48)
                offset->setInt(48);
            else if (s <= 63)
                offset->setInt(0);
        }
        else
            offset->setInt(savedOffset);
    }
    updateFaderbank();
}

void SurfaceRemote::activate(bool on)
{
    if (!on)
    {
        rmt_on = false;
        rmt_selidx = -1;
        for (int i = 0; i < 8; ++i)
        {
            rmt_solo[i] = rmt_mixon[i] = rmt_recrdy[i] = rmt_enc[i] = -1;
            rmt_fader[i] = rmt_enc_text[i] = rmt_enc_down[i] = 0;
        }
        std::memset(rmt_fxparam, 0, sizeof rmt_fxparam);
        rmt_masterfader = 0;
        return;
    }
    // Has to precede the calls below, since sends2fdrSwitch() returns at once while it is false.
    rmt_on = true;
    settings().channel->setInt(0);
    settings().effect->setInt(0);
    settings().encoder->setInt(PAN);
    settings().par2fdr->setInt(0);
    // rmt_selidx is -1 after switching off, so checkSelidx() would not put out a select LED still
    // lit on the device.
    for (int i = 0; i < 8; ++i)
        note(noteSelect + i, 0);
    sends2fdrSwitch();
    root->stat->userbank->notify(root->stat->userbank);
    rmt_masterfader = root->mainst->mix->fader->value * 16;
    send(0xE8, rmt_masterfader & 0x7F, (rmt_masterfader >> 7) & 0x7F);
}
} // namespace midi

// Like the two functions below, does nothing while no surface is installed.
void midi_clr_encoder(int encoder)
{
    if (surface != nullptr)
        surface->clearEncoder(encoder);
}

void midi_send_lcdtext_fxflip(int encoder, const char* name, const char* value)
{
    if (surface != nullptr)
        surface->showFlipped(encoder, name, value);
}

void midi_mc_activate(bool on)
{
    if (surface != nullptr)
        surface->activate(on);
}

namespace
{
int surfaceSlot()
{
    if (local == nullptr || root == nullptr || root->prefs->remoteEnable->value == 0)
        return 0;
    return local->midi->effect->value;
}

void showOnSurface(int parameter, int value, int count) { midi_check_fxpar(parameter - 1, value, count); }

void surfaceTypeChanged()
{
    if (!rmt_on)
        return;
    // A saved first parameter may lie beyond the end of the new effect type's list, so the saved
    // offsets all start again at 0.
    std::memset(rmt_fxparam, 0, sizeof rmt_fxparam);
    midi_updateencoderbank();
}
} // namespace

// Stores the plain pointer and takes no ownership, so remote has to stay alive for as long as it
// is installed.
void midi_install_surface(midi::SurfaceRemote* remote)
{
    surface = remote;
    surface_remote = remote;
    fx_hooks.surfaceSlot = surfaceSlot;
    fx_hooks.showOnSurface = showOnSurface;
    fx_hooks.surfaceTypeChanged = surfaceTypeChanged;
}
