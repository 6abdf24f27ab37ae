// The processing blocks of a strip. Each block keeps a pointer to every
// parameter it holds (null where the strip has none); the children are built
// in the order the console lists them, which is also the text and transfer
// order. Parameters carry the strip index unless said otherwise.
#pragma once

#include "logic.h"

class Cchconfig : public Cnode
{
public:
    // DCA groups use it as well, with index 72 to 79 (and then get no source).
    explicit Cchconfig(int stripIndex);

    // Names on the surface's display; a new source refreshes gain feedback.
    void update() override;
    using Cnode::update;

    Cparam* nameText = nullptr;
    Cparam* icon = nullptr;
    Cparam* color = nullptr;
    Cparam* source = nullptr; // input channels and auxiliary inputs only
};

// Input-channel delay; the outputs use it too, with index 80 + output number.
class Cchdelay : public Cnode
{
public:
    explicit Cchdelay(int index);

    Cparam* on = nullptr;
    Cparam* time = nullptr;
};

class Cchpreamp : public Cnode
{
public:
    explicit Cchpreamp(int stripIndex);

    // Gain or trim on the surface's ring, phantom power on its REC LED.
    void update() override;
    using Cnode::update;

    static const char* const hpslopes[3];

    Cparam* trim = nullptr;    // strip index below 40
    Cparam* invert = nullptr;
    Cparam* hpon = nullptr;    // strip index below 32 for this and the two below
    Cparam* hpslope = nullptr;
    Cparam* hpf = nullptr;
};

// Side-chain filter of a gate (which 0) or dynamics block (which 1). Its
// changes are reported as changes of the block it belongs to.
class Cscfilter : public Cnode
{
public:
    Cscfilter(int stripIndex, int which);

    static const char* const eqtypes[9];

    Cparam* on = nullptr;
    Cparam* type = nullptr;
    Cparam* f = nullptr;
};

class Cchgate : public Cnode
{
public:
    explicit Cchgate(int stripIndex);

    static const char* const ccsgmode[5];

    Cparam* on = nullptr;
    Cparam* mode = nullptr;
    Cparam* thr = nullptr;
    Cparam* range = nullptr;
    Cparam* attack = nullptr;
    Cparam* hold = nullptr;
    Cparam* release = nullptr;
    Cparam* keysrc = nullptr;
    Cscfilter* filter = nullptr;
};

class Cchcomp : public Cnode
{
public:
    explicit Cchcomp(int stripIndex);

    static const char* const ccscmode[2];
    static const char* const ccsdmode[2];
    static const char* const ccsemode[2];
    static const char* const ccsratio[12];

    Cparam* on = nullptr;
    Cparam* mode = nullptr;
    Cparam* det = nullptr;
    Cparam* env = nullptr;
    Cparam* thr = nullptr;
    Cparam* ratio = nullptr;
    Cparam* knee = nullptr;
    Cparam* mgain = nullptr;
    Cparam* attack = nullptr;
    Cparam* hold = nullptr;
    Cparam* release = nullptr;
    Cparam* pos = nullptr;
    Cparam* keysrc = nullptr; // strip index below 64
    Cparam* mix = nullptr;
    Cparam* autoOn = nullptr; // the "auto" switch
    Cscfilter* filter = nullptr;
};

class Cchinsert : public Cnode
{
public:
    explicit Cchinsert(int stripIndex);

    // Claims the /-insert point sel names, or releases the one last claimed.
    void update() override;
    using Cnode::update;

    static const char* const inssel[23];

    Cparam* on = nullptr;
    Cparam* pos = nullptr;
    Cparam* sel = nullptr;
    int lastsel = 0; // the insert point (1-22) this strip last claimed; 0 none
};

class Cpeqband : public Cnode
{
public:
    // band is 0-based; the node is named by the 1-based band number.
    Cpeqband(int band, int stripIndex, bool extendedTypes);

    // The band on the surface's encoders while they show the selected
    // strip's equaliser.
    void update() override;
    using Cnode::update;

    static const char* const eqtypes[14];

    int band;
    bool extended;
    Cparam* type = nullptr;
    Cparam* f = nullptr;
    Cparam* g = nullptr;
    Cparam* q = nullptr;
};

class Cchpeq : public Cnode
{
public:
    Cchpeq(int stripIndex, int bandCount);

    void update() override;
    using Cnode::update;

    static constexpr int maxBands = 6;

    Cparam* on = nullptr;
    int bandCount;
    Cpeqband* bands[maxBands] = {};
};

// One mix send. Sends come in pairs: the odd-numbered send ("01", "03", ...)
// holds pan, type and panFollow; the even-numbered one points at those of
// its partner, so reading a send's pan or tap gives the pair's shared value.
class Cchsend : public Cnode
{
public:
    // bus is the 0-based send number.
    Cchsend(int bus, int stripIndex);

    // Sends-on-fader feedback.
    void update() override;
    using Cnode::update;

    static const char* const ccsbustype[6];

    int bus;
    Cparam* on = nullptr;
    Cparam* level = nullptr;
    Cparam* pan = nullptr;
    Cparam* type = nullptr;
    Cparam* panFollow = nullptr;

    // Makes this (even-numbered) send share the pair values of partner.
    void sharePairWith(const Cchsend* partner);
};

class Cchmix : public Cnode
{
public:
    Cchmix(int stripIndex, int sendCount);

    // Mute LED, fader, pan ring and master fader of the surface, then the
    // sends.
    void update() override;
    using Cnode::update;

    static constexpr int maxSends = 16;

    Cparam* on = nullptr;
    Cparam* fader = nullptr;
    Cparam* st = nullptr;    // strip index below 64
    Cparam* pan = nullptr;   // strip index below 64, and main stereo
    Cparam* mono = nullptr;  // strip index below 64
    Cparam* mlevel = nullptr;
    int sendCount;
    Cchsend* sends[maxSends] = {};
};

// DCA and mute-group membership bits of a strip.
class Cgrpmap : public Cnode
{
public:
    explicit Cgrpmap(int stripIndex);

    void update() override;
    using Cnode::update;

    Cparam* dca = nullptr;
    Cparam* mute = nullptr;
};

class Cchautomix : public Cnode
{
public:
    explicit Cchautomix(int stripIndex);

    static const char* const ccsagrp[3];

    Cparam* group = nullptr; // X and Y only for strip index 0-7
    Cparam* weight = nullptr;
};
