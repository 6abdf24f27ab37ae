// The three preset libraries of 100 slots each (channel, effects, routing):
// keeping the slot nodes under "-libs" in step with the slot files of the
// library folder, and giving the user the factory presets back.
#pragma once

#include <memory>

class Cfileio;
class Cparam;

// The file layer of the main view, or, before the main view has made it, a
// scratch one that lives as long as this holder.
class LibFileLayer
{
public:
    LibFileLayer();
    ~LibFileLayer();
    LibFileLayer(const LibFileLayer&) = delete;
    LibFileLayer& operator=(const LibFileLayer&) = delete;

    Cfileio* operator->() const { return layer; }
    Cfileio& operator*() const { return *layer; }

private:
    std::unique_ptr<Cfileio> scratch;
    Cfileio* layer;
};

// Reads the header of every slot file into its slot node. A slot without a
// readable file beginning with "#" shows an empty name, flags 0 and hasdata 0
// and keeps its type; every slot shows its own number as its position. Only
// values that really change post a record.
void lib_restorePresetNames();

// Writes the factory presets as the files of channel slots 1-76, effects
// slots 1-54 and routing slots 1-4, replacing what is there; slots beyond
// those keep their files. The slot nodes are left as they were.
void lib_writeFactoryPresets();

// The factory presets written and then every slot header read again: what
// the user's "restore all factory presets" does.
void lib_restoreFactoryPresets();

// The scope words follow their toggles: a change of the k-th "bchnscope"
// ("broutscope") of the library node sets or clears bit k of "chanscope"
// ("routscope"). Any other parameter changes nothing.
void lib_followScopeToggle(const Cparam* p);

// What the library pages do to one slot, row 0-99 of library type (0
// channel, 1 effects, 2 routing). The current state is the selected strip,
// the active effect slot (lib/actfx) or the whole routing.
// Stores the current state in the slot under name, with the library's
// flags (channel sections, the effect's code, 0 for routing).
void lib_storePreset(int type, int row, const char* name);
// Recalls a slot that holds a preset into the current state: channel by
// lib/chanscope, routing by lib/routscope.
void lib_recallPreset(int type, int row);
// Deletes the slot file of a slot that holds a preset; the slot then holds
// none and has no name (an effects slot no effect code either). False, and
// the slot left as it was, when the file could not be deleted.
bool lib_deletePreset(int type, int row);
// Stores the slot's own text again under a new name, with the flags of that
// text (channel), the slot's own (effects) or 0 (routing). Nothing when the
// slot holds no preset or its file reads empty.
void lib_renamePreset(int type, int row, const char* name);
