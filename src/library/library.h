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
