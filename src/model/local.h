// The editor-side tree "local": state that belongs to the editor's pages and
// threads rather than to the console. Kept in parameters so that controls
// bind to it and every change travels as a record, but never sent to the
// console and never stored in a file.
#pragma once

#include "fxunit.h"
#include "libpreset.h"
#include "prefs.h"
#include "show.h"
#include "showcontrol.h"

#include <string>

// The connection page's view of the link.
class Csetnetwork : public Cnode
{
public:
    Csetnetwork();

    Cparam* connect;
    Cparam* sync;
    Cparam* ipaddr; // the second "ipaddr" child
    Cparam* console;
    Cparam* version;
    Cparam* status;
    Cparam* serverv;
};

class Csetupnode : public Cnode
{
public:
    static constexpr int haflagCount = 4;
    static constexpr int midiIOCount = 14;

    Csetupnode();

    Csetnetwork* network;
    Cparam* nodedata;
    Cprefs* prefs;
    Cparam* prefschanged;
    Cparam* closewindows;
    Cparam* preampblock;
    Cparam* madisrc1;
    Cparam* madisrc2;
    Cparam* haflags[haflagCount];
    Cparam* midiIO[midiIOCount];
};

// Channel equaliser page: the selected band and the band gains it shows.
class Cchannode : public Cnode
{
public:
    Cchannode();

    Cparam* eqband;
    Cparam* cheqgain[6];
};

class Croutnode : public Cnode
{
public:
    Croutnode();

    Cparam* intap;
    Cparam* usbtap;
    Cparam* maintap;
    Cparam* phontap;
    Cparam* recalscope[6];
    Cparam* routtapsel;
    Cparam* userxoffs[4];
};

// Personal-mixer page state.
class Clibmonset : public Cnode
{
public:
    Clibmonset();

    Cparam* devicePage;
    Cparam* grppos;
};

class Clibnode : public Cnode
{
public:
    Clibnode();

    Cparam* chanscope;
    Cparam* routscope;
    Cparam* actfx;
    Cparam* channame;
    Cparam* fxname;
    Cparam* routname;
    Cparam* aes50name;
    Clibpreset* scratch; // "000": copy buffer of the effects library and personal-mixer page
    Clibmonset* monset;
    Cparam* select;
    Cparam* bchnscope[7];
    Cparam* bfxactslot[8];
    Cparam* broutscope[8];
    Cparam* baes50scope[4];
};

class Cusernode : public Cnode
{
public:
    static constexpr int buttons = 24;
    Cusernode();
    Cparam* buttonstate[buttons];
};

// One entry of the USB stick's directory listing.
class Crecdirentry : public Cnode
{
public:
    explicit Crecdirentry(int entry);
    Cparam* type;
    Cparam* name;
};

class Crecorderhelper : public Cnode
{
public:
    static constexpr int entries = 256;
    Crecorderhelper();

    Cparam* name;
    Cparam* dirpos;
    Cparam* maxpos;
    Crecdirentry* dir[entries];
};

// Transport lamps of the tape recorder page, derived from the console's
// tape state.
class Crectape : public Cnode
{
public:
    Crectape();

    void update() override;
    using Cnode::update;

    Cparam* stop;
    Cparam* play;
    Cparam* rec;
    Cparam* ff;
    Cparam* rew;
    Cparam* wav;
};

class Crecnode : public Cnode
{
public:
    Crecnode();

    Crecorderhelper* usb;
    Crectape* tape;
    Cparam* lr;
};

// What a snippet saves.
class Csavebits : public Cnode
{
public:
    Csavebits();

    Cparam* eventtyp[27];
    Cparam* channels[32];
    Cparam* auxbuses[32];
    Cparam* maingrps[16];
};

// The cue MIDI editor's fields.
class Cmidicontrol : public Cnode
{
public:
    static const char* const midimode_txt[4];
    Cmidicontrol();

    Cparam* pos;
    Cparam* type;
    Cparam* chan;
    Cparam* par1;
    Cparam* par2;
};

// The old-format show, used to read old show and scene files.
class Cshowfile_V1 : public Cnode
{
public:
    static constexpr int entries = 100;
    Cshowfile_V1();

    Cparam* name;
    Csceneentry_V1* scenes[entries];
};

class Cscenenode : public Cnode
{
public:
    Cscenenode();

    // [0] while the buttons drive the editor show, [1] the console show.
    Ccuecontrol* cuecontrol[2];
    Cscenecontrol* scenecontrol[2];
    Cbitcontrol* bitcontrol[2];
    Csavebits* savebits;
    Cmidicontrol* midicontrol;
    Cparam* chansafebut[88];
    Cparam* paramsafebut[39];
    Cparam* name;
    Cparam* notes;
    Cparam* snippetname;
    Cparam* cuename;
    Cparam* tabidx;
    Cparam* select;
    Cshowfile_V1* show;
    Csceneentry_V1* spare; // "000"
};

// What the control-surface remote is working on.
class Cmidinode : public Cnode
{
public:
    Cmidinode();

    Cparam* channel;
    Cparam* effect;
    Cparam* fxparam;
    Cparam* encoder;
    Cparam* par2fdr;
};

// Card recorder page state.
class Curecnode : public Cnode
{
public:
    Curecnode();

    Cparam* mktime;
    Cparam* spos;
    Cparam* mpos;
    Cparam* size1;
    Cparam* size2;
    Cparam* etime;
    Cparam* session;
    Cparam* marker;
};

class Clocal : public Cnode
{
public:
    static constexpr int outputDelays = 16;
    static constexpr int talkDestinations = 18;

    Clocal();

    Csetupnode* setup;
    Cchannode* chan;
    Croutnode* routing;
    Clibnode* lib;
    Crecnode* rec;
    Cscenenode* scenes;
    Cusernode* user;
    Curecnode* urec;
    Cfxnode* effects[8];
    Cmidinode* midi;
    Cparam* sendsolo;
    Cparam* busmaster;
    Cparam* tryreconnect;
    Cparam* actrecpage;
    Cparam* activechannelsort;
    Cparam* delay_mt;
    Cparam* delay_ft;
    Cparam* mondel_mt;
    Cparam* mondel_ft;
    Cparam* outputdelay_mt[outputDelays];
    Cparam* outputdelay_ft[outputDelays];
    Cparam* talkAdest_btn[talkDestinations];
    Cparam* talkBdest_btn[talkDestinations];
    Cparam* nodereqeuest;
    Cparam* undopoint;
    Cparam* autoconnsync;
    Cparam* consolescene;

private:
    void addFlags();
    void addDistances();
};

extern Clocal* local;

// Node requests waiting for the subscription thread. Effect slots ask for
// their parameters when their type changes; several requests may come close
// together or during a transfer, so they queue instead of sharing one text.
// The editor tree's "nodereqeuest" shows the newest.
void local_requestNode(const char* path);
// Takes the oldest waiting request into path; false when none waits.
bool local_takeNodeRequest(std::string& path);
bool local_nodeRequestWaiting();
