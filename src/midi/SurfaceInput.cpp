/*
 * Turns three-byte MIDI messages into edits of the model. midi_surface_input() splits them by
 * status byte into fader moves, controller turns and keys, and press() divides the note numbers
 * among the key handlers. What a control edits depends on shared state: the bank offset, the
 * active effect slot, the encoder mode and the selected strip. Strip handlers map a surface
 * position to a strip index through bankStrip(), where 80 stands for an empty slot, and test that
 * index before using it on the model arrays.
 */
#include "SurfaceInput.h"

#include "SurfaceRemote.h"

#include "model/application.h"
#include "model/channel.h"
#include "model/chblocks.h"
#include "model/config.h"
#include "model/fxunit.h"
#include "model/local.h"
#include "model/root.h"
#include "model/surfacefeedback.h"

#include <algorithm>
#include <cstdlib>

SurfaceInputHooks surface_input_hooks;

namespace
{
constexpr int emptySlot = 80;
constexpr int dcaFirst = 72;
constexpr int fxScreen = 5;
constexpr int usbScreen = 7;
enum EncoderMode { GAIN = 0, PAN = 2, EQ = 4 };

Cmidinode& settings() { return *local->midi; }
int mode() { return settings().encoder->value; }
int effectSlot() { return settings().effect->value; }
int strip(int n) { return midi::SurfaceRemote::bankStrip(n); }

void toggle(Cparam* p)
{
    if (p != nullptr)
        p->setInt(p->value == 0 ? 1 : 0);
}

// Parameter fxparam + n of the effect in the active slot, or null where the
// effect has no such parameter.
Cfxpar* effectParam(int n)
{
    if (effectSlot() <= 0)
        return nullptr;
    const Cfxunit* fx = root->fxunits[effectSlot() - 1];
    const int p = settings().fxparam->value + n;
    return p >= 0 && p < Cfxdsp::fxdefs[fx->code()].count ? fx->pars[p] : nullptr;
}

void showText(int n, Cparam* p, const char* upper)
{
    char text[48];
    p->getString(text);
    surface_cell(7 * n, upper);
    surface_cell(56 + 7 * n, text);
    // The flag tells ring() in SurfaceRemote.cpp to keep writing values into this cell;
    // refreshStrip() clears it and brings the name back.
    rmt_enc_text[n] = 1;
}

// v is a 14-bit position, 0 to 16383, and dividing it by 16 gives fader values 0 to 1023. Position
// n == 8 is the master fader, which ignores banks and effects.
void fader(int n, int v)
{
    if (n == 8)
    {
        root->strips[70]->mix->fader->setInt(v / 16);
        return;
    }
    if (effectSlot() != 0 && settings().par2fdr->value == 1)
    {
        // Scaling by the step count keeps the top in range: with 101 steps, 101 * 16383 / 16384
        // gives 100, the last step above min.
        if (Cfxpar* p = effectParam(n))
            p->setInt(p->min + midi::paramSteps(p) * v / 16384);
        return;
    }
    const int t = strip(n);
    if (t >= emptySlot)
        return;
    // The order matters: when surfaceSend() finds a send, the fader sets its level, 0 to 160, and
    // leaves the strip's own fader alone.
    if (t >= dcaFirst)
        root->dcas[t - dcaFirst]->fader->setInt(v / 16);
    else if (Cchsend* send = midi::surfaceSend(t))
        send->level->setInt(v * 161 / 16384);
    else if (root->strips[t]->mix != nullptr)
        root->strips[t]->mix->fader->setInt(v / 16);
}

// Each pair of V-Pots works one band: the even one turns g, or type while held, the odd one f, or
// q while held. Strips from 48 up use bands 0, 2, 3 and 5, so V-Pot 5 with strip 50 selected takes
// sixBand[2], which is band 3, and turns its f.
void eqTurn(int n, int d)
{
    const int s = root->stat->selidx->value;
    const Cchpeq* eq = s < dcaFirst ? root->strips[s]->eq : nullptr;
    if (eq == nullptr)
        return;
    static constexpr int fourBand[4] = { 0, 1, 2, 3 };
    static constexpr int sixBand[4] = { 0, 2, 3, 5 };
    const Cpeqband* band = eq->bands[(s < 48 ? fourBand : sixBand)[n / 2]];
    const bool held = rmt_enc_down[n] != 0;
    Cparam* p = n % 2 == 0 ? (held ? band->type : band->g) : (held ? band->q : band->f);
    p->adjust(d);
}

// The headamp behind the strip's source takes the turn if there is one, otherwise the trim does,
// and a strip with neither is left alone. The text is written after the change so that it shows
// the new value.
void gainTurn(int n, int d)
{
    const int t = strip(n);
    if (t > 39)
        return;
    Cchannel* ch = root->strips[t];
    if (Cheadamp* h = get_headamp(ch->config->source->value - 1, true))
    {
        h->gain->adjust(d);
        showText(n, h->gain, " GAIN ");
    }
    else if (ch->preamp != nullptr && ch->preamp->trim != nullptr)
    {
        ch->preamp->trim->adjust(d);
        showText(n, ch->preamp->trim, " TRIM ");
    }
}

void vpot(int n, int value)
{
    // Bit 6 gives the direction and the low four bits the number of detents, so 0x45 means -5 and
    // is limited to -3.
    const int d = std::clamp((value & 0x40) != 0 ? -(value & 0x0F) : value & 0x0F, -3, 3);
    if (effectSlot() != 0)
    {
        if (Cfxpar* p = effectParam(n))
            p->adjust(d);
        return;
    }
    const int m = mode();
    if (m == EQ)
        eqTurn(n, d);
    else if (m == PAN)
    {
        const int t = strip(n);
        if ((t < 64 || t == 70) && root->strips[t]->mix->pan != nullptr)
        {
            root->strips[t]->mix->pan->adjust(d);
            showText(n, root->strips[t]->mix->pan, " PAN");
        }
    }
    else if (m == GAIN)
        gainTurn(n, d);
    else if (n < 4 && surface_input_hooks.userEncoder != nullptr)
        surface_input_hooks.userEncoder(n, d);
}

void controller(int cc, int value)
{
    if (cc == 0x3C)
        midi_navigate((value & 0x40) == 0 ? 1 : 0, true);
    else if (cc >= 0x10 && cc <= 0x17)
        vpot(cc - 0x10, value);
}

// The key's meaning follows the encoder mode: phantom power for GAIN, the st switch for PAN, the
// equaliser's on switch for EQ. The odd user modes give it none.
void recRdy(int n)
{
    const int t = strip(n);
    if (t > 71)
        return;
    Cchannel* ch = root->strips[t];
    switch (mode())
    {
    case GAIN:
        if (t <= 39)
            if (Cheadamp* h = get_headamp(ch->config->source->value - 1, true))
                toggle(h->phantom);
        break;
    case PAN:
        if (t <= 63)
            toggle(ch->mix->st);
        break;
    case EQ:
        if (ch->eq != nullptr)
            toggle(ch->eq->on);
        break;
    default: break;
    }
}

void followSolo(int t)
{
    if (t <= 71 && root->config->solo->followsolo->value != 0)
        root->stat->selidx->setInt(t);
}

void solo(int n)
{
    const int t = strip(n);
    if (t >= emptySlot)
        return;
    Cparam* const* sw = root->stat->solosw;
    if (root->config->solo->exclusive->value != 0)
    {
        solo_selectsingle(t);
        followSolo(t);
        return;
    }
    if (t < dcaFirst)
    {
        toggle(sw[t]);
        const Cparam* link = root->strips[t]->link;
        // A linked pair is an even index and the next odd one, so t ^ 1 finds the partner: 4 gives
        // 5 and 5 gives 4. The partner copies the new state instead of toggling, which brings a
        // pair that differed back in step.
        if (t <= 69 && link != nullptr && link->value != 0)
            sw[t ^ 1]->setInt(sw[t]->value);
        app_sendSolostates();
        followSolo(t);
        return;
    }
    toggle(sw[t]);
    app_sendSolostates();
    // A DCA press clears the solo of the other seven, even when it switched this one off.
    for (int k = dcaFirst; k < emptySlot; ++k)
        if (k != t)
            sw[k]->setInt(0);
    app_sendSolostates();
}

void mute(int n)
{
    const int t = strip(n);
    if (t >= emptySlot)
        return;
    if (t >= dcaFirst)
        toggle(root->dcas[t - dcaFirst]->on);
    else if (const Cchsend* send = midi::surfaceSend(t))
        toggle(send->on);
    else if (root->strips[t]->mix != nullptr)
        toggle(root->strips[t]->mix->on);
}

void select(int n)
{
    const int t = strip(n);
    if (t >= emptySlot)
        return;
    if (root->config->solo->followsel->value != 0 && root->stat->solo->value != 0)
        root->stat->solosw[t]->setInt(1);
    if (t <= 71)
        root->stat->selidx->setInt(t);
}

void vpotPush(int n)
{
    if (mode() == EQ)
        rmt_enc_down[n] = 1;
    else if (effectSlot() != 0)
    {
        if (Cfxpar* p = effectParam(n))
            p->setInt(p->min + midi::paramSteps(p) / 2);
    }
    else
    {
        rmt_enc_text[n] = 0;
        midi_updateencoderbank();
    }
}

// Keys 1 to 8 open an effect slot, and the active slot's own key leaves it. The first visible
// parameter is saved before the slot changes; saved later, it would overwrite the new slot's entry
// and be restored there.
void effectKey(int k)
{
    Cmidinode& m = settings();
    rmt_fxparam[m.effect->value] = m.fxparam->value;
    if (m.effect->value == k)
    {
        m.effect->setInt(0);
        m.par2fdr->setInt(0);
        root->stat->page[fxScreen]->setInt(0);
        root->stat->screen->setInt(fxScreen);
        return;
    }
    root->stat->page[fxScreen]->setInt(k);
    root->stat->screen->setInt(fxScreen);
    m.effect->setInt(k);
    m.fxparam->setInt(rmt_fxparam[k]);
    local->lib->actfx->setInt(k - 1);
}

void encoderMode(int m)
{
    settings().effect->setInt(0);
    settings().par2fdr->setInt(0);
    settings().encoder->setInt(m);
    // Modes 1, 3 and 5 select user sets 0, 1 and 2.
    if (m % 2 == 1)
        root->stat->userbank->setInt(m / 2);
}

void nextFxPage()
{
    Cmidinode& m = settings();
    if (m.effect->value == 0)
        return;
    const int count = Cfxdsp::fxdefs[root->fxunits[m.effect->value - 1]->code()].count;
    // Stops once the last parameters are in view: with 20 parameters the offset goes 0, 8, 16 and
    // stays, since 16 is not below 12.
    if (m.fxparam->value < count - 8)
        m.fxparam->adjust(8);
}

void zoom()
{
    midi_navigate(4, false);
    if (rmt_on)
        midi_updateencoderbank();
    std::fill(rmt_enc_text, rmt_enc_text + 8, 0);
}

void tape(int note)
{
    static constexpr int buttons[5] = { 2, 3, 0, 1, 4 };
    if (surface_input_hooks.tapeButton != nullptr)
        surface_input_hooks.tapeButton(buttons[note - 91]);
}

// The tests run in ascending order and most take their lower bound from the ones before, so a new
// range must keep that order. Notes 70 to 73 and 80 to 83 match no branch.
void press(int note)
{
    if (note < 8)
        recRdy(note);
    else if (note < 16)
        solo(note - 8);
    else if (note < 24)
        mute(note - 16);
    else if (note < 32)
        select(note - 24);
    else if (note < 40)
        vpotPush(note - 32);
    else if (note < 46)
        encoderMode(note - 40);
    else if (note < 50)
    {
        static constexpr int moves[4] = { -8, 8, -1, 1 };
        settings().channel->adjust(moves[note - 46]);
    }
    else if (note == 50)
        toggle(settings().par2fdr);
    else if (note == 51)
        root->action->homescreen->setInt(1);
    else if (note == 52)
        settings().fxparam->adjust(-8);
    else if (note == 53)
        nextFxPage();
    else if (note < 62)
        effectKey(note - 53);
    else if (note < 70)
    {
        const int k = note - 61;
        root->stat->screen->setInt(root->stat->screen->value == k ? 0 : k);
    }
    else if (note >= 74 && note < 80)
        toggle(root->config->muteGroups[note - 74]);
    else if (note >= 84 && note < 91)
    {
        if (surface_input_hooks.userButton != nullptr)
            surface_input_hooks.userButton(root->stat->userbank->value, note - 84);
    }
    else if (note >= 91 && note < 96)
        tape(note);
    else if (note >= 96 && note < 100)
        midi_navigate(note - 96, false);
    else if (note == 100)
        zoom();
    else if (note == 101)
        toggle(root->stat->sendsonfader);
}

// Velocity 127 is a press and any other value a release, which matters only for V-Pots held in EQ
// mode.
void noteMessage(int note, int velocity)
{
    if (velocity == 127)
        press(note);
    else if (note >= 32 && note < 40 && mode() == EQ)
        rmt_enc_down[note - 32] = 0;
}
} // namespace

void midi_surface_input(const juce::MidiMessage& message)
{
    // The handlers use root and local without testing them and rely on this check.
    if (!rmt_on || message.getRawDataSize() != 3 || root == nullptr || local == nullptr)
        return;
    const uint8_t* b = message.getRawData();
    const int status = b[0];
    if (status >= 0xE0 && status <= 0xE8)
        fader(status - 0xE0, b[1] + 128 * b[2]);
    else if (status == 0xB0)
        controller(b[1], b[2]);
    else if (status == 0x90)
        noteMessage(b[1], b[2]);
}

void midi_navigate(int direction, bool jog)
{
    const int c = root->stat->screen->value;
    if (c < 0 || c >= Cstate::screens)
        return;
    Cparam* page = root->stat->page[c];
    if (direction == 2 || direction == 3)
    {
        page->adjust(direction == 3 ? 1 : -1);
        return;
    }
    if (direction > 1)
        return;
    const int step = direction == 0 ? -1 : 1;
    if (c == fxScreen && page->value >= 1 && page->value <= 8)
        local->effects[page->value - 1]->fxlayer->adjust(step);
    else if (c == usbScreen && jog)
        local->rec->usb->dirpos->adjust(step);
}

void midi_stepped_turn(Cparam* p, int32_t& accumulator, int d)
{
    const int steps = midi::paramSteps(p);
    if (steps > 95)
    {
        p->adjust(d);
        return;
    }
    accumulator += d;
    // Fewer values need more detents: 2 steps give 96 / 3 + 1 = 33, 10 steps give 9 and 95 steps
    // give 2.
    const int threshold = steps >= 2 ? 96 / (steps + 1) + 1 : 96;
    if (std::abs(accumulator) < threshold)
        return;
    p->adjust(d > 0 ? 1 : -1);
    // Dropping any excess limits a call to one value, however large d is.
    accumulator = 0;
}
