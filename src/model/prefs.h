// Console preferences "/-prefs". The editor tree builds a second copy of the
// same class for its setup pages.
#pragma once

#include "logic.h"

// These lengths must agree with the definitions in prefs.cpp. defEnum deduces them, so a table of
// n texts gives its parameter the range 0 to n - 1.
extern const char* const ccsclkr[2];
extern const char* const ccsclks[4];
extern const char* const ccshwcontr[3];
extern const char* const ccsclkmode[2];
extern const char* const ccsmuteleds[2];
extern const char* const ccreccontr[2];
extern const char* const ccsrprot[3];
extern const char* const ccsrport[2];

// Expansion card preferences.
class Ccardp : public Cnode
{
public:
    // Fills all the Cparam pointers below, since no row of cardRows depends on a number.
    Ccardp();

    // The texts are static, so the console's preferences and the editor's second copy share them.
    static const char* const ccsufwifc[2];
    static const char* const ccsufwmode[4];
    static const char* const ccsusbmode[6];
    static const char* const ccsadatwc[2];
    static const char* const ccsadatsync[5];
    static const char* const ccsmadimode[2];
    static const char* const ccsmadiin[5];
    static const char* const ccsmadiout[6];
    static const char* const ccsmadisrc[4];
    // The console may report five track settings; only the first three have
    // known names.
    static const char* const ccsurectracks[5];
    static const char* const ccsurecplayb[2];
    static const char* const ccsurecrout[3];
    static const char* const ccsurecsdsel[2];

    // Shortcuts to the children of this node. The child order comes from cardRows, not from the
    // order of these members.
    Cparam* UFifc = nullptr;
    Cparam* UFmode = nullptr;
    Cparam* USBmode = nullptr;
    Cparam* ADATwc = nullptr;
    Cparam* ADATsync = nullptr;
    Cparam* MADImode = nullptr;
    Cparam* MADIin = nullptr;
    Cparam* MADIout = nullptr;
    Cparam* MADIsrc = nullptr;
    Cparam* URECtracks = nullptr;
    Cparam* URECplayb = nullptr;
    Cparam* URECrout = nullptr;
    Cparam* URECsdsel = nullptr;
};

// Real-time analyser preferences.
class Crtaprefs : public Cnode
{
public:
    // Sets all the pointers below from rtaRows, whose rows share the index 0.
    Crtaprefs();

    static const char* const ccsovl[13];
    static const char* const ccspos[2];
    static const char* const ccsmode[2];
    static const char* const ccspeak[9];

    Cparam* visibility = nullptr;
    Cparam* gain = nullptr;
    Cparam* autogain = nullptr;
    // Runs from -1 to 73 and starts at -1, so test for a negative value before using it as an
    // index.
    Cparam* source = nullptr;
    Cparam* pos = nullptr;
    Cparam* mode = nullptr;
    // A mask of six bits, 0-63.
    Cparam* options = nullptr;
    Cparam* det = nullptr;
    Cparam* decay = nullptr;
    Cparam* peakhold = nullptr;
    // A plain number 0 or 1, without choice texts, unlike autogain and range.
    Cparam* rtaoneq = nullptr;
    Cparam* rtaongeq = nullptr;
    Cparam* range = nullptr;
    Cparam* gain30 = nullptr;
};

// Keeps a flat set of pointers into a nested tree. dhcp, the address bytes and the remote
// parameters are children of inner nodes, not of this one. The inner nodes "ip" and "remote" have
// no member of their own and are reached through the child list.
class Cprefs : public Cnode
{
public:
    // The caller appends the node.
    Cprefs();

    Cparam* style = nullptr;
    Cparam* bright = nullptr;
    Cparam* lcdcont = nullptr;
    Cparam* ledbright = nullptr;
    Cparam* lamp = nullptr;
    Cparam* lampon = nullptr;
    Cparam* clockrate = nullptr;
    Cparam* clocksource = nullptr;
    Cparam* confirm_general = nullptr;
    Cparam* confirm_overwrite = nullptr;
    Cparam* confirm_sceneload = nullptr;
    Cparam* viewrtn = nullptr;
    Cparam* selfollowsbank = nullptr;
    Cparam* scene_advance = nullptr;
    Cparam* safe_masterlevels = nullptr;
    Cparam* haflags = nullptr; // preamp-control bits
    Cparam* autosel = nullptr;
    // Starts valid at 1, "SCENES".
    Cparam* show_control = nullptr;
    Cparam* clockmode = nullptr;
    Cparam* hardmute = nullptr;
    Cparam* dcamute = nullptr;
    Cparam* invertmutes = nullptr;
    Cparam* nameText = nullptr; // "name"
    Cparam* rec_control = nullptr;
    Cparam* dhcp = nullptr;     // ip
    // Four bytes of 0-255 each, in the order of the child names "0" to "3"; the same holds for
    // mask and gateway.
    Cparam* addr[4] = {};
    Cparam* mask[4] = {};
    Cparam* gateway[4] = {};
    Cparam* remoteEnable = nullptr; // remote
    Cparam* remoteProtocol = nullptr;
    Cparam* remotePort = nullptr;
    Cparam* remoteIoenable = nullptr;
    Ccardp* card = nullptr;
    Crtaprefs* rta = nullptr;

private:
    // The constructor calls each of these once. Another call would append a second subtree and
    // move the pointers to it.
    void addNetwork();
    void addRemote();
};
