/*
 * Builds one library slot's header node from a table that ties each member pointer to its
 * parameter definition, then fills in position, name and type from the constructor's arguments.
 */
#include "libpreset.h"

#include "paramdef.h"

#include <cstring>

namespace
{
const Tmember<Clibpreset> slotRows[] = {
    { &Clibpreset::pos, defInt("pos", 1, 100) },
    { &Clibpreset::nameText, defString("name", 16) },
    { &Clibpreset::type, defInt("type", 0, 3) },
    { &Clibpreset::flags, defInt("flags", 0, 65535, "%%%016b").setTo(0) },
    { &Clibpreset::hasdata, defInt("hasdata", 0, 1).setTo(0) },
};
} // namespace

Clibpreset::Clibpreset(int slot, const char* slotName, int slotType) : Cnode(node_name("%03d", slot), NODE_LIBS, 0)
{
    // Creates the parameters written below, so it must come first.
    addMembers(this, slotRows, 0, 0);
    pos->setInt(slot);
    nameText->setString(slotName, static_cast<int>(std::strlen(slotName)));
    type->setInt(slotType);
}
