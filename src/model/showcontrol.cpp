/*
 * Builds the three selection nodes from tables of member pointers and parameter definitions, which
 * each constructor hands to addMembers.
 */
#include "showcontrol.h"

#include "paramdef.h"

namespace
{
// pos covers the 500 cues of a show. number starts at 1, not 0 as a cue's numb does, because 0
// marks the end of the cue list.
const Tmember<Ccuecontrol> cueRows[] = {
    { &Ccuecontrol::pos, defInt("pos", 0, 499) },
    { &Ccuecontrol::scene, defInt("scene", -1, 99).startAt(-1) },
    { &Ccuecontrol::bit, defInt("bit", -1, 99).startAt(-1) },
    { &Ccuecontrol::go, defInt("go", 0, 1) },
    { &Ccuecontrol::skip, defInt("skip", 0, 1) },
    { &Ccuecontrol::numbidx, defInt("numbidx", 0, 2) },
    { &Ccuecontrol::number, defInt("number", 1, 50000).startAt(1) },
};

const Tmember<Cscenecontrol> sceneRows[] = {
    { &Cscenecontrol::pos, defInt("pos", 0, 99).setTo(0) },
    { &Cscenecontrol::load, defInt("load", 0, 1) },
};

const Tmember<Cbitcontrol> snippetRows[] = {
    { &Cbitcontrol::pos, defInt("pos", 0, 99) },
    { &Cbitcontrol::pos2, defInt("pos2", 0, 99) },
    { &Cbitcontrol::load, defInt("load", 0, 1) },
};
} // namespace

Ccuecontrol::Ccuecontrol() : Cnode("cuecontrol", NODE_LOCAL, 0) { addMembers(this, cueRows, 0, 0); }

Cscenecontrol::Cscenecontrol() : Cnode("scenecontrol", NODE_LOCAL, 0) { addMembers(this, sceneRows, 0, 0); }

Cbitcontrol::Cbitcontrol() : Cnode("bitcontrol", NODE_LOCAL, 0) { addMembers(this, snippetRows, 0, 0); }
