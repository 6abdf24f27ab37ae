// The console configuration "/config": strip pair links, mute groups, what
// a link couples, mono bus, solo, talkback, oscillator, user routing, signal
// routing, user controls, tape, automix enables and the personal-mixer
// configuration.
#pragma once

#include "logic.h"

class Cchannel;
class Coutputs;

extern const char* const ccsmonomode[2];
extern const char* const ccsroute_sw[2];
// Routing block choices. Every list puts a block group at the same position,
// so one group number (0-35) serves them all; banknums gives each group's
// number inside its family (AN, A, B, CARD, OUT, Luma, UOUT, UIN).
extern const char* const ccsroute_in[24];
extern const char* const ccsroute_a[16];
extern const char* const ccsroute_out[36];
extern const char* const ccsroute_ih1[36];
extern const char* const ccsroute_ih2[36];
extern const int banknums[36];
extern const char* const aesAB_str[2];

class Csolo : public Cnode
{
public:
    Csolo();

    static const char* const ccssrc[7];
    static const char* const ccsmode[2];

    Cparam* level = nullptr;
    Cparam* source = nullptr;
    Cparam* sourcetrim = nullptr;
    Cparam* chmode = nullptr;
    Cparam* busmode = nullptr;
    Cparam* dcamode = nullptr;
    Cparam* exclusive = nullptr;
    Cparam* followsel = nullptr;
    Cparam* followsolo = nullptr;
    Cparam* dimatt = nullptr;
    Cparam* dim = nullptr;
    Cparam* mono = nullptr;
    Cparam* delay = nullptr;
    Cparam* delaytime = nullptr;
    Cparam* masterctrl = nullptr;
    Cparam* mute = nullptr;
    Cparam* dimpfl = nullptr;
};

class Ctalkback;

// Talkback destination A or B; its changes are reported as talkback changes.
class Ctalkscn : public Cnode
{
public:
    // The caller appends the node to owner.
    Ctalkscn(const char* name, Ctalkback* owner, int index);

    Ctalkback* owner;
    Cparam* level = nullptr;
    Cparam* dim = nullptr;
    Cparam* latch = nullptr;
    Cparam* destmap = nullptr; // one bit per destination (18)
};

class Ctalkback : public Cnode
{
public:
    Ctalkback();

    static const char* const ccssrc[2];

    Cparam* enable = nullptr;
    Cparam* source = nullptr;
    Ctalkscn* A = nullptr;
    Ctalkscn* B = nullptr;
};

class Cosc : public Cnode
{
public:
    Cosc();

    static const char* const ccsfsel[2];
    static const char* const ccstype[3];

    Cparam* level = nullptr;
    Cparam* f1 = nullptr;
    Cparam* f2 = nullptr;
    Cparam* fsel = nullptr;
    Cparam* type = nullptr;
    Cparam* dest = nullptr;
};

// One user-routing slot: 0 none, otherwise a source number.
class Cuserslot : public Cparam
{
public:
    Cuserslot(const char* name, int index, int max);

    // A user-input slot refreshes the routing blocks that use user inputs.
    void update() override;
    using Cnode::update;
};

class Cuserrout : public Cnode
{
public:
    Cuserrout();

    static constexpr int outSlots = 48;
    static constexpr int inSlots = 32;

    Cnode* outNode = nullptr;
    Cnode* inNode = nullptr;
    Cuserslot* out[outSlots] = {};
    Cuserslot* in[inSlots] = {};
};

// One routing block: which group of eight (or four) signals feeds it.
class Crouting : public Cparam
{
public:
    // block is the block number 0-29, also the parameter's index.
    Crouting(const char* name, int block, const char* const* texts, int count);

    // An active input block refreshes the preamp feedback of the strips it
    // feeds.
    void update() override;
    using Cnode::update;
};

// "/config/routing": the switch between the recording and playback input
// sets and the 30 routing blocks, numbered in child order.
class Croutingcfg : public Cnode
{
public:
    Croutingcfg();

    enum : int
    {
        IN_FIRST = 0,     // 1-8 ... 25-32, AUX
        AES50A_FIRST = 5, // 1-8 ... 41-48
        AES50B_FIRST = 11,
        CARD_FIRST = 17,  // 1-8 ... 25-32
        OUT_FIRST = 21,   // 1-4, 5-8, 9-12, 13-16
        PLAY_FIRST = 25,  // as IN
        BLOCK_COUNT = 30,
        AUX_BLOCK = 4,    // position of AUX inside IN and PLAY
    };

    Cparam* routswitch = nullptr; // 0 REC (IN blocks active), 1 PLAY
    Crouting* blocks[BLOCK_COUNT] = {};

    // The first block of the input set that routswitch makes active.
    const Crouting* const* activeInputs() const;
};

class Ctapecfg : public Cnode
{
public:
    Ctapecfg();

    Cparam* gainL = nullptr;
    Cparam* gainR = nullptr;
    Cparam* autoplay = nullptr;
};

// Personal-mixer configuration.
class Corbocfg : public Cnode
{
public:
    // The strips, routing and user routing are those of the same configuration.
    Corbocfg(Cchannel* const* strips, const Croutingcfg* routing, const Cuserrout* userrout);

    // Scope bit 1 is a prerequisite of bits 2 and 3.
    void update() override;
    using Cnode::update;

    static constexpr int channels = 48;

    Cparam* scope = nullptr;
    Cparam* broadcast = nullptr;
    Cparam* aesAB = nullptr;
    Cparam* assign[channels] = {};
    Cparam* link[channels / 2] = {};
    Cparam* grpname[12] = {};
    int oldscope = 0;

    // The 42 outputs by output number; the tree sets it once the outputs
    // exist. Until then outputs resolve to no strip.
    Coutputs* const* outputs = nullptr;

    // The strip index (0-71) that feeds personal-mixer channel ch (0-47) of
    // port (0 AES50 A, otherwise B), or -1.
    int getTargetChan(int port, int ch, bool unused = false) const;

private:
    int stripOfOutput(int group, int position) const;
    int stripOfInputCode(int code) const;
    int codeOfSource(int source) const;

    Cchannel* const* strips;
    const Croutingcfg* routing;
    const Cuserrout* userrout;
};

class Cconfig : public Cnode
{
public:
    // strips: the 72 strips by strip index; the link switches are stored in
    // both strips of each pair. The caller appends the node to the root.
    explicit Cconfig(Cchannel** strips);

    static const char* const lnkstr[16];
    static constexpr int pairs = 35; // strips 0-69, one switch per pair

    Cchannel** strips;
    Cnode* linkNodes[5] = {};     // chlink, auxlink, fxlink, buslink, mtxlink
    Cparam* links[pairs] = {};    // by strip index / 2
    Cparam* muteGroups[6] = {};
    Cparam* hadly = nullptr;      // linkcfg
    Cparam* eqLink = nullptr;
    Cparam* dynLink = nullptr;
    Cparam* fdrmute = nullptr;
    Cparam* monoMode = nullptr;   // mono
    Cparam* monoLink = nullptr;
    Csolo* solo = nullptr;
    Ctalkback* talk = nullptr;
    Cosc* osc = nullptr;
    Cuserrout* userrout = nullptr;
    Croutingcfg* routing = nullptr;
    Cparam* userColor[3] = {};    // userctrl A, B, C
    Cparam* userEnc[3][4] = {};
    Cparam* userBtn[3][8] = {};
    Ctapecfg* tape = nullptr;
    Cparam* amixenable[2] = {};   // X, Y
    Corbocfg* orbo = nullptr;

private:
    void addLinks();
    void addUserControls();
};
