#include "copybuffer.h"

#include "library.h"

#include "model/root.h"

bool copybuffer_hasPreset(int type, int row)
{
    return root != nullptr && type >= 0 && type < Clibs::libraries && row >= 0 && row < Clibs::perLibrary &&
           root->libs->slots[type * Clibs::perLibrary + row]->hasdata->value != 0;
}

bool copybuffer_readSlot(int type, int row, char* into, int capacity, int& count)
{
    if (!copybuffer_hasPreset(type, row))
        return false;
    const LibFileLayer fileio;
    count = fileio->fileToBuffer(Cfileio::getPresetFilename(type, static_cast<unsigned>(row)), into, capacity);
    return true;
}
