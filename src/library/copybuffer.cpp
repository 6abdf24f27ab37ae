/*
 * Checks a library slot, reads its file into the caller's buffer and joins lines for a paste.
 */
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
    const char* name = Cfileio::getPresetFilename(type, static_cast<unsigned>(row));
    count = fileio->fileToBuffer(name, into, capacity);
    fileio_reportLeftOut(fileio->basefolder + name, into, count);
    return true;
}

// Copying begins at from, which must lie in the same text as line and not behind its end, so the
// caller decides what goes before the line's start. Nine characters move m by ten.
void copybuffer_append(char* out, int& m, const char* from, const Tpresetline& line)
{
    const auto length = static_cast<size_t>(line.start + line.length - from);
    std::memcpy(out + m, from, length);
    m += static_cast<int>(length);
    out[m++] = '\n';
}
