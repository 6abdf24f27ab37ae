/*
 * Assembles strips from their blocks and passes DCA changes on. The kind of a strip selects a
 * shape, and the constructor creates only the blocks that shape names. A changed DCA refreshes the
 * mix blocks of its members first and then its own fader and mute on the remote surface, if it is
 * shown there.
 */
#include "channel.h"

#include "choices.h"
#include "midiremote.h"
#include "paramdef.h"
#include "root.h"
#include "surfacefeedback.h"

namespace
{
// Which strip kinds carry a block, and how many bands and sends they get.
struct Tstripshape
{
    bool delay;
    bool preamp;
    bool gate;
    bool dynamics; // dyn and insert
    bool automix;
    int bands;
    int sends;
};

// The default covers the matrix outputs, which have a preamp block and dynamics but no sends. Any
// kind not listed gets the same shape.
Tstripshape shapeOf(int kind)
{
    switch (kind)
    {
    case NODE_CH:
        return { true, true, true, true, true, 4, 16 };
    case NODE_AUXIN:
        return { false, true, false, false, false, 4, 16 };
    case NODE_FXRTN:
        return { false, false, false, false, false, 4, 16 };
    case NODE_BUS:
    case NODE_MAIN:
        return { false, false, false, true, false, 6, 6 };
    default: // NODE_MTX
        return { false, true, false, true, false, 6, 0 };
    }
}
} // namespace

Cchannel::Cchannel(const char* stripName, int strip, Tnodetype stripKind) : Cnode(stripName, stripKind, strip)
{
    const Tstripshape shape = shapeOf(stripKind);
    config = add(new Cchconfig(strip));
    if (shape.delay)
        delay = add(new Cchdelay(strip));
    if (shape.preamp)
        preamp = add(new Cchpreamp(strip));
    if (shape.gate)
        gate = add(new Cchgate(strip));
    if (shape.dynamics)
    {
        dyn = add(new Cchcomp(strip));
        insert = add(new Cchinsert(strip));
    }
    eq = add(new Cchpeq(strip, shape.bands));
    mix = add(new Cchmix(strip, shape.sends));
    grp = add(new Cgrpmap(strip));
    if (shape.automix)
        automix = add(new Cchautomix(strip));
}

Cdca::Cdca(int d) : Cnode(node_name("%d", d + 1), NODE_DCA, d)
{
    on = add(makeParam(defEnum("on", ccsonoff), d));
    fader = add(makeParam(defFader("fader"), d));
    // DCA configs are numbered after the 72 strips, and Cchconfig::update relies on this to tell a
    // DCA from a strip.
    config = add(new Cchconfig(72 + d));
}

void Cdca::update()
{
    if (root == nullptr)
        return;
    // Bit n of a strip's dca mask stands for DCA index n, so index 2 tests for 4.
    const int bit = 1 << index;
    for (Cchannel* s : root->strips)
        if ((s->grp->dca->value & bit) != 0)
            s->mix->update();
    // Only a DCA on the surface gets feedback.
    if (!surface_remoteEnabled())
        return;
    const int k = surface_strip(Croot::stripCount + index);
    if (k < 0)
        return;
    midi_check_mute(Croot::stripCount + index, on->value != 0);
    // Uses the same factor of 16 as the strip faders in Cchmix::update. It is skipped while the
    // faders show effect values, but the mute state is still sent.
    if (!surface_fadersShowEffects())
        surface_fader(k, fader->value * 16);
}
