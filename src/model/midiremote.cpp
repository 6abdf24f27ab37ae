/*
 * Passes the model's MIDI output and surface updates on through two pointers that start out null.
 * Plain messages need only midicom, so they go out even while rmt_on is false; the surface calls
 * need both rmt_on and surface_remote. Of the shared rmt_ state, this code reads rmt_on and writes
 * only rmtidx, in the channel lookup.
 */
#include "midiremote.h"

CMidiCom* midicom = nullptr;
CsurfaceRemote* surface_remote = nullptr;

bool rmt_on = false;
int rmt_selidx = -1;
int rmt_fader[8] = {};
int rmt_solo[8] = { -1, -1, -1, -1, -1, -1, -1, -1 };
int rmt_recrdy[8] = { -1, -1, -1, -1, -1, -1, -1, -1 };
int rmt_mixon[8] = { -1, -1, -1, -1, -1, -1, -1, -1 };
int rmt_enc[8] = { -1, -1, -1, -1, -1, -1, -1, -1 };
int rmt_masterfader = 0;
int rmt_enc_text[8] = {};
int rmt_enc_down[8] = {};
int rmt_fxparam[9] = {};
int rmtidx = -1;

void midi_sendMessage(int status, int data1, int data2)
{
    if (midicom != nullptr)
        midicom->sendMessage(status, data1, data2);
}

void midi_sendSysExMessage(const uint8_t* message)
{
    // No length travels with the pointer, so the caller must supply the full 15 bytes the
    // interface calls for.
    if (midicom != nullptr)
        midicom->sendSysExMessage(message);
}

int midi_check_channel(int strip)
{
    // Every call overwrites rmtidx, with -1 while the surface is off, so a position from an
    // earlier strip does not linger. Code that still needs the old position must copy it before
    // the next lookup.
    rmtidx = (rmt_on && surface_remote != nullptr) ? surface_remote->checkChannel(strip) : -1;
    return rmtidx;
}

// The remaining calls only reach an active surface.
namespace
{
CsurfaceRemote* active() { return rmt_on ? surface_remote : nullptr; }
} // namespace

void midi_check_eqpar(int encoder, Cnode* band)
{
    if (CsurfaceRemote* r = active())
        r->checkEqpar(encoder, band);
}

void midi_check_fxpar(int parameter, int value, int count)
{
    if (CsurfaceRemote* r = active())
        r->checkFxpar(parameter, value, count);
}

void midi_check_gain(int strip, Cparam* gain)
{
    if (CsurfaceRemote* r = active())
        r->checkGain(strip, gain);
}

void midi_check_trim(int strip, Cparam* trim)
{
    if (CsurfaceRemote* r = active())
        r->checkTrim(strip, trim);
}

void midi_check_mute(int strip, bool on)
{
    if (CsurfaceRemote* r = active())
        r->checkMute(strip, on);
}

void midi_check_pan(int strip, Cparam* pan)
{
    if (CsurfaceRemote* r = active())
        r->checkPan(strip, pan);
}

void midi_check_selidx(int strip)
{
    if (CsurfaceRemote* r = active())
        r->checkSelidx(strip);
}

void midi_sends2fdr_switch()
{
    if (CsurfaceRemote* r = active())
        r->sends2fdrSwitch();
}

void midi_update_7seg()
{
    if (CsurfaceRemote* r = active())
        r->update7seg();
}

void midi_updateencoderbank()
{
    if (CsurfaceRemote* r = active())
        r->updateEncoderbank();
}

void midi_updatefaderbank()
{
    if (CsurfaceRemote* r = active())
        r->updateFaderbank();
}
