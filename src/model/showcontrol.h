// The show-control selections of the editor tree: which cue, scene and
// snippet the show pages and buttons work on. The editor tree holds one set
// for the editor show and one for the console show.
#pragma once

#include "logic.h"

class Ccuecontrol : public Cnode
{
public:
    Ccuecontrol();

    Cparam* pos = nullptr;    // the selected cue
    Cparam* scene = nullptr;  // -1 none
    Cparam* bit = nullptr;    // -1 none
    Cparam* go = nullptr;
    Cparam* skip = nullptr;
    Cparam* numbidx = nullptr; // which part of the cue number a.b.c is edited
    Cparam* number = nullptr;
};

class Cscenecontrol : public Cnode
{
public:
    Cscenecontrol();

    Cparam* pos = nullptr; // the selected scene
    Cparam* load = nullptr;
};

// Snippet selection.
class Cbitcontrol : public Cnode
{
public:
    Cbitcontrol();

    Cparam* pos = nullptr; // the selected snippet
    Cparam* pos2 = nullptr;
    Cparam* load = nullptr;
};
