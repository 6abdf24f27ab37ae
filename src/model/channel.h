// Strip nodes: every input channel, auxiliary input, effects return, bus,
// matrix and main output is one Cchannel whose blocks depend on its kind;
// the DCA groups are Cdca nodes.
#pragma once

#include "chblocks.h"

class Cchannel : public Cnode
{
public:
    // kind is NODE_CH, NODE_AUXIN, NODE_FXRTN, NODE_BUS, NODE_MAIN or NODE_MTX.
    // The caller appends the strip to its parent.
    Cchannel(const char* name, int stripIndex, Tnodetype kind);

    // Blocks the strip does not have stay null.
    Cchconfig* config = nullptr;
    Cchdelay* delay = nullptr;
    Cchpreamp* preamp = nullptr;
    Cchgate* gate = nullptr;
    Cchcomp* dyn = nullptr;
    Cchinsert* insert = nullptr;
    Cchpeq* eq = nullptr;
    Cchmix* mix = nullptr;
    Cgrpmap* grp = nullptr;
    Cchautomix* automix = nullptr;
    // The pair-link switch shared with the partner strip; set by Cconfig,
    // null for the mains.
    Cparam* link = nullptr;
};

class Cdca : public Cnode
{
public:
    // dcaIndex 0-7; the node is named "1".."8".
    explicit Cdca(int dcaIndex);

    // Refreshes its members' mix feedback and its own surface strip.
    void update() override;
    using Cnode::update;

    Cparam* on = nullptr;
    Cparam* fader = nullptr;
    Cchconfig* config = nullptr; // index 72 + dcaIndex
};
