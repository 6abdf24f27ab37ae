// The editor's own preferences: display options, window memory, user fader
// banks and the remembered connection. They live in the console tree as
// "-guiprefs" so that they load and store like any other subtree, but the
// leading "-" keeps them from ever reaching the console.
#pragma once

#include "userbank.h"

// Open flag and framework window-state text of one window.
class Cwindowstate : public Cnode
{
public:
    static constexpr int stateLength = 64;

    Cwindowstate(const char* name, int index);

    Cparam* actpage;
    Cparam* state;
};

class Clocalprefs : public Cnode
{
public:
    static constexpr int pins = 16;
    static constexpr int banks = 9;
    static constexpr int windowCount = 29;
    static const char* const winstate_txt[windowCount];
    static const char* const windowontop[pins];

    Clocalprefs();

    Cparam* guiscale = nullptr;
    Cparam* ipaddr = nullptr;
    Cparam* sendslink = nullptr;
    Cparam* fdrfine = nullptr;
    Cparam* tapflash = nullptr;
    Cparam* updrate[2] = {}; // meters, analyser
    Cparam* winrestore = nullptr;
    Cparam* busselect = nullptr;
    Cparam* mousewheeloff = nullptr;
    Cparam* dcaspilljump = nullptr;
    Cparam* rtacompact = nullptr;
    Cparam* reccompact = nullptr;
    Cparam* maincompact = nullptr;
    Cparam* winontop[pins] = {};
    Cparam* show_control[2] = {}; // show-control target, transport recorder
    Cparam* synchannel = nullptr;
    Cparam* syncscreen = nullptr;
    Cparam* activebank = nullptr;
    Cparam* activechannel = nullptr;
    Cparam* midibank = nullptr;
    Cparam* activedca = nullptr;
    Cparam* lastbank = nullptr;
    Cparam* newdcacolor = nullptr;
    Cparam* ipname = nullptr;
    Cparam* midiout = nullptr;
    Cparam* midiin = nullptr;
    Cparam* syncdir = nullptr;
    Cparam* autosync = nullptr;
    Cparam* autoconnect = nullptr;
    Cparam* synctime = nullptr;
    Cuserbank* bank[banks] = {};
    Cwindowstate* windows[windowCount] = {};

private:
    void addOptions();
    void addConnection();
};

// Gives fixed bank 0-5 its default strips; other banks are left alone.
void utility_initBank(int bank);

// The preferences file "R60Edit.prefs" in the settings folder. Loading a
// missing file, or one that is no state file at all (kept aside as
// "R60Edit.prefs.bad"), gives banks 0-5 their defaults instead; a file with a
// few bad lines loads what it can. Saving replaces the file only once the
// new text is written.
void guiprefs_load();
bool guiprefs_save();
