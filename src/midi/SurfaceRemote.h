// What a Mackie Control surface shows: which eight strips it carries (the
// surface fader bank), their names, faders, LEDs and V-Pot rings, the
// seven-segment and assignment displays, and the encoders of each encoder
// mode. Installed as the model's surface remote; every redraw keeps the last
// sent state in the rmt_ globals so that only changes go out.
#pragma once

#include "model/midiremote.h"

#include <cstdint>

class Cchsend;

namespace midi
{
// How many values a parameter has, as the surface counts them for rings,
// flipped faders and stepped encoders.
int paramSteps(const Cparam* p);
// The send that the surface strip showing strip index t stands for while
// sends are on the faders, or null.
Cchsend* surfaceSend(int t);

class SurfaceRemote : public CsurfaceRemote
{
public:
    // Where the whole lower display row goes while effect parameters are on
    // the faders (the communicator's deferred row).
    using RowSink = void (*)(const uint8_t* row);
    explicit SurfaceRemote(RowSink deferRow);

    int checkChannel(int strip) override;
    void checkEqpar(int encoder, Cnode* band) override;
    void checkFxpar(int parameter, int value, int count) override;
    void checkGain(int strip, Cparam* gain) override;
    void checkTrim(int strip, Cparam* trim) override;
    void checkMute(int strip, bool on) override;
    void checkPan(int strip, Cparam* pan) override;
    void checkSelidx(int strip) override;
    void sends2fdrSwitch() override;
    void update7seg() override;
    void updateEncoderbank() override;
    void updateFaderbank() override;

    void clearEncoder(int encoder);
    void showFlipped(int encoder, const char* name, const char* value);
    void activate(bool on);

    // The strip index surface strip i shows; 80 for an empty slot.
    static int bankStrip(int i);

private:
    void refreshStrip(int i);
    void ring(int strip, Cparam* p, const char* upper, int mode);

    RowSink deferRow;
    uint8_t lowerdata[64];
    char ut[8][16] = {};
    int savedOffset = 0;
};
} // namespace midi

// The program's surface (null until the main view installs it).
extern midi::SurfaceRemote* surface;

// Draws user encoder n (0-7) in the user-encoder modes; filled by the
// application. While it is empty the user encoders stay blank.
extern void (*midi_user_encoder)(int encoder);

void midi_clr_encoder(int encoder);
void midi_send_lcdtext_fxflip(int encoder, const char* name, const char* value);
void midi_mc_activate(bool on);
// Installs a surface as the model's remote and the effect slots' surface hooks.
void midi_install_surface(midi::SurfaceRemote* remote);
