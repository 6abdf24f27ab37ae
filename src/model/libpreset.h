// The header of one library slot: its position, name, type, flags and
// whether the slot holds a preset.
#pragma once

#include "logic.h"

class Clibpreset : public Cnode
{
public:
    // slot 1-100 names the node ("%03d"); type 0 channel, 1 effects,
    // 2 routing, 3 personal mixer. The caller appends it.
    Clibpreset(int slot, const char* name, int type);

    Cparam* pos = nullptr;
    Cparam* nameText = nullptr; // "name"
    Cparam* type = nullptr;
    Cparam* flags = nullptr;
    Cparam* hasdata = nullptr;
};
