// The console tree: the editor's copy of the whole console state, laid out as
// the console's OSC address space, plus the "-" branches that hold status,
// commands, library and show headers, recorder state and editor preferences.
#pragma once

#include "channel.h"
#include "config.h"
#include "fxunit.h"
#include "libpreset.h"
#include "outputs.h"
#include "prefs.h"
#include "show.h"

class Clocalprefs;

// A head amplifier: gain and phantom power. Strips find theirs through the
// routing (get_headamp). The gain is also kept as the hardware's coarse steps
// plus a fine remainder, which depends on the preamp model.
class Cheadamp : public Cnode
{
public:
    static constexpr int localCount = 32; // the console's own preamps

    explicit Cheadamp(int number);

    // Step model, then the preamp feedback of the strips it feeds.
    void update() override;
    using Cnode::update;

    Cparam* gain;
    Cparam* phantom;
    int model = 0; // 0 unknown, 1-4 the preamp model of the stage box
    int coarse = 0;
    float fine = 0.0f;
    float base = 0.0f;
    float step = 0.0f;

private:
    void refreshFedStrips();
};

// One user-assignable control's MIDI value under /-stat/userpar: buttons 0-23
// (banks A, B, C), encoders 24-35. Controls bound to the same MIDI message
// share their value.
class Cuserpar : public Cnode
{
public:
    static constexpr int firstEncoder = 24;

    explicit Cuserpar(int number);

    void update() override;
    using Cnode::update;

    // The binding the control's assignment code gives it: 'C'/'c' control
    // change, 'N'/'n' note, 'P' program change (upper case push, lower case
    // toggle), blank when unbound.
    void bind(char type, int channel, int number);

    Cparam* value;
    char msgtype = ' ';
    int midichan = 0; // 1-16
    int midinum = 0;  // 0-127
};

// The console's tape transport as the console reports it.
class Ctape : public Cnode
{
public:
    Ctape();

    Cparam* state;
    Cparam* path;
    Cparam* title;
    Cparam* etime;
    Cparam* rtime;
};

// The card recorder's transport.
class Curec : public Cnode
{
public:
    Curec();

    Cparam* state;
    Cparam* etime;
    Cparam* rtime;
};

// Console status: selection, banks, solo, screen, recorders and the like.
class Cstate : public Cnode
{
public:
    static constexpr int screens = 11;
    static constexpr int soloSwitches = 80;
    static constexpr int userpars = 36;

    Cstate();

    Cparam* selidx = nullptr;
    Cparam* chfaderbank = nullptr;
    Cparam* grpfaderbank = nullptr;
    Cparam* sendsonfader = nullptr;
    Cparam* bussendbank = nullptr;
    Cparam* eqband = nullptr;
    Cparam* screen = nullptr;
    Cparam* mutegrp = nullptr;
    Cparam* page[screens] = {};
    Cparam* utils = nullptr;
    Cparam* aes50A = nullptr;
    Cparam* aes50B = nullptr;
    Cparam* aes50state = nullptr;
    Cparam* solo = nullptr;
    Cparam* soloact = nullptr;
    Cparam* keysolo = nullptr;
    Cparam* solosw[soloSwitches] = {};
    Cparam* talkA = nullptr;
    Cparam* talkB = nullptr;
    Cparam* oscOn = nullptr;
    Cparam* geqonfdr = nullptr;
    Cparam* geqpos = nullptr;
    Cparam* userbank = nullptr;
    Cparam* autosave = nullptr;
    Cparam* lock = nullptr;
    Cparam* usbmounted = nullptr;
    Cparam* remote = nullptr;
    Cparam* rtamodeeq = nullptr;
    Cparam* rtamodegeq = nullptr;
    Cparam* rtaeqpre = nullptr;
    Cparam* rtageqpost = nullptr;
    Cparam* rtasource = nullptr;
    Ctape* tape = nullptr;
    Cuserpar* userpar[userpars] = {};
    Cparam* kcardtype = nullptr;
    Cparam* kcardsync = nullptr;
    Curec* urec = nullptr;

private:
    void addScreen();
    void addGroups();
};

// One-shot console commands.
class Caction : public Cnode
{
public:
    Caction();

    Cparam* setip = nullptr;
    Cparam* setclock = nullptr;
    Cparam* initall = nullptr;
    Cparam* initlib = nullptr;
    Cparam* initshow = nullptr;
    Cparam* savestate = nullptr;
    Cparam* goscene = nullptr;
    Cparam* gosnippet = nullptr;
    Cparam* gocue = nullptr;
    Cparam* undopt = nullptr;
    Cparam* doundo = nullptr;
    Cparam* playtrack = nullptr;
    Cparam* recselect = nullptr;
    Cparam* homescreen = nullptr;
    Cparam* clearsolo = nullptr;
    Cparam* setprebus = nullptr;
    Cparam* setsrate = nullptr;
    Cparam* setrtasrc = nullptr;
    Cparam* editname = nullptr;
    Cparam* pastepreset = nullptr;
    Cparam* selsession = nullptr;
    Cparam* selmarker = nullptr;
    Cparam* delsession = nullptr;
    Cparam* delmarker = nullptr;
    Cparam* savemarker = nullptr;
    Cparam* addmarker = nullptr;
    Cparam* setposition = nullptr;
    Cparam* clearalert = nullptr;
    Cparam* formatcard = nullptr;
};

// Which strip owns each effect-slot side and auxiliary output insert.
class Cinshelper : public Cnode
{
public:
    static constexpr int points = 22;
    static const char* const insertstr[points];

    Cinshelper();

    // Keeps each point owned by one strip and each strip in one point.
    void update(int point) override;
    using Cnode::update;

    Cparam* ins[points] = {};

private:
    // Takes point p from the strip that owned it.
    void releaseOwner(int p);
};

// The strip index owning each insert point, -1 for none.
extern int insert_chn[Cinshelper::points];

class Curecsession : public Cnode
{
public:
    explicit Curecsession(int entry);
    Cparam* name;
};

class Curecmarker : public Cnode
{
public:
    explicit Curecmarker(int entry);
    Cparam* time;
};

// Card recorder sessions and markers.
class Curechelper : public Cnode
{
public:
    static constexpr int entries = 100;

    Curechelper();

    Cparam* sessionlen = nullptr;
    Cparam* sessionpos = nullptr;
    Cparam* sessionmax = nullptr;
    Cparam* markermax = nullptr;
    Cparam* markerpos = nullptr;
    Cparam* batterystate = nullptr;
    Cparam* srate = nullptr;
    Cparam* tracks = nullptr;
    Cparam* sessionspan = nullptr;
    Cparam* sessionoffs = nullptr;
    Cparam* sd1state = nullptr;
    Cparam* sd2state = nullptr;
    Cparam* sd1info = nullptr;
    Cparam* sd2info = nullptr;
    Cparam* errormessage = nullptr;
    Cparam* errorcode = nullptr;
    Curecsession* session[entries] = {};
    Curecmarker* marker[entries] = {};
};

// Library slot headers: 100 channel, 100 effects and 100 routing slots.
class Clibs : public Cnode
{
public:
    static constexpr int perLibrary = 100;
    static constexpr int libraries = 3;

    Clibs();

    Clibpreset* slots[libraries * perLibrary] = {};
};

class Croot : public Cnode
{
public:
    static constexpr int stripCount = 72;
    static constexpr int headampCount = 160;
    static constexpr int headampsAddressed = 128;

    Croot();

    Cchannel* strips[stripCount] = {};
    Cchannel** auxins = strips + 32;
    Cchannel** fxrtns = strips + 40;
    Cchannel** buses = strips + 48;
    Cchannel** mtxs = strips + 64;
    Cchannel* mainst = nullptr;
    Cchannel* mainm = nullptr;
    Cdca* dcas[8] = {};
    Cfxunit* fxunits[8] = {};
    Cconfig* config = nullptr;
    Coutputs* outputs[Coutputs::count] = {};
    Cheadamp* headamps[headampCount] = {};
    Cprefs* prefs = nullptr;
    Cshow* show = nullptr;
    Clibs* libs = nullptr;
    Cstate* stat = nullptr;
    Caction* action = nullptr;
    Cinshelper* insert = nullptr;
    Curechelper* urec = nullptr;
    Cshow* pcshow = nullptr;
    Clocalprefs* guiprefs = nullptr;

private:
    Cnode* addStrips(const char* group, int kind, int first, int count);
    void addEffects();
    void addOutputs();
    void addHeadamps();
};

// The subtrees that make up the editor's copy of the console state, relative
// to the root, in file order.
constexpr int statePathCount = 76;
extern const char* const state_path[statePathCount];

extern Croot* root;
