// An effect slot of the editor's tree as the tests read it: where a type
// stands in the slot's offered list, and the slot's values as a text line.
#pragma once

#include "model/fxdsp.h"
#include "model/fxunit.h"
#include "model/root.h"

#include <string>

namespace effect_slots
{
// The position of the effect named name (its choice text) in the list slot
// (0-7) offers; -1 when the slot offers none of that name.
inline int positionOf(int slot, const std::string& name)
{
    for (int i = 0; i < fxnum[slot]; ++i)
        if (Cfxdsp::fxdefs[fxalg_sequence[slot][i]].name == name)
            return i;
    return -1;
}

// The slot's 64 parameters of the editor's tree, as the text line format
// writes them.
inline std::string editorValues(int slot)
{
    char buffer[2048];
    const int n = root->fxunits[slot]->par->getAllParams(buffer, 0, 0, static_cast<int>(sizeof buffer));
    return std::string(buffer, static_cast<size_t>(n));
}
} // namespace effect_slots
