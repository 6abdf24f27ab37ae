// What the model tells a MIDI control surface. The MIDI subsystem installs
// the output (CMidiCom) and the surface remote; until it does, or while no
// surface is active, every call below does nothing and lookups say "not on
// the surface". Tests install recording stand-ins.
#pragma once

#include <cstdint>

class Cnode;
class Cparam;

class CMidiCom
{
public:
    virtual ~CMidiCom() = default;
    // One 3-byte message to the open output.
    virtual void sendMessage(int status, int data1, int data2) = 0;
    // One 15-byte SysEx message to the open output.
    virtual void sendSysExMessage(const uint8_t* message) = 0;
};

// The surface's own lookups and redraws.
class CsurfaceRemote
{
public:
    virtual ~CsurfaceRemote() = default;
    virtual int checkChannel(int strip) = 0;
    virtual void checkEqpar(int encoder, Cnode* band) = 0;
    virtual void checkFxpar(int parameter, int value, int count) = 0;
    virtual void checkGain(int strip, Cparam* gain) = 0;
    virtual void checkTrim(int strip, Cparam* trim) = 0;
    virtual void checkMute(int strip, bool on) = 0;
    virtual void checkPan(int strip, Cparam* pan) = 0;
    virtual void checkSelidx(int strip) = 0;
    virtual void sends2fdrSwitch() = 0;
    virtual void update7seg() = 0;
    virtual void updateEncoderbank() = 0;
    virtual void updateFaderbank() = 0;
};

extern CMidiCom* midicom;
extern CsurfaceRemote* surface_remote;

// Surface state: what was last sent, so that only changes go out; -1 forces
// the next update out.
extern bool rmt_on;
extern int rmt_selidx; // surface strip whose SELECT LED is lit, -1 none
extern int rmt_fader[8];
extern int rmt_solo[8];
extern int rmt_recrdy[8];
extern int rmt_mixon[8]; // 2 after a flashing MUTE LED
extern int rmt_enc[8];
extern int rmt_masterfader;
extern int rmt_enc_text[8]; // show the encoder's value text on the display
extern int rmt_enc_down[8]; // the V-Pot is held down
extern int rmt_fxparam[9];  // first parameter of the page, per effect slot 1-8
extern int rmtidx;

void midi_sendMessage(int status, int data1, int data2);
void midi_sendSysExMessage(const uint8_t* message);

// Position 0-7 of strip on the surface, or -1; also stored in rmtidx.
int midi_check_channel(int strip);
void midi_check_eqpar(int encoder, Cnode* band);
void midi_check_fxpar(int parameter, int value, int count);
void midi_check_gain(int strip, Cparam* gain);
void midi_check_trim(int strip, Cparam* trim);
void midi_check_mute(int strip, bool on);
void midi_check_pan(int strip, Cparam* pan);
void midi_check_selidx(int strip);
void midi_sends2fdr_switch();
void midi_update_7seg();
void midi_updateencoderbank();
void midi_updatefaderbank();
