#include "library.h"

#include "libchannel.h"
#include "libeffects.h"
#include "librouting.h"

#include "model/builtin.h"
#include "model/fileio.h"
#include "model/local.h"
#include "model/preset.h"
#include "model/root.h"

#include <cstring>
#include <memory>

namespace
{
// Holds back the records of one parameter while it is in force: a record
// head whose kind is 0 posts nothing.
class QuietParam
{
public:
    explicit QuietParam(Cparam* p) : param(p), saved(p->head) { param->head = Cnode::makeHead(0, 1, 0); }
    ~QuietParam() { param->head = saved; }
    QuietParam(const QuietParam&) = delete;
    QuietParam& operator=(const QuietParam&) = delete;

private:
    Cparam* const param;
    const uint64_t saved;
};

// The position in a slot file's header need not be its slot (files made
// elsewhere and imported carry any number), so the header read must not move the
// slot's position: it is read quietly, put back, and then set to the slot
// number with the setter rule, so a record tells only of a real change.
void readSlot(Cfileio& fileio, int library, int index)
{
    Clibpreset* slot = root->libs->slots[library * Clibs::perLibrary + index];
    const int before = slot->pos->value;
    bool ok = false;
    {
        const QuietParam quiet(slot->pos);
        ok = fileio.getPresetHeader(library, index);
        slot->pos->setInt(before);
    }
    if (!ok)
    {
        slot->nameText->setString("", 0);
        slot->flags->setInt(0);
    }
    slot->hasdata->setInt(ok ? 1 : 0);
    slot->pos->setInt(index + 1);
}
} // namespace

LibFileLayer::LibFileLayer()
    : layer(preset != nullptr ? preset->fileio : (scratch = std::make_unique<Cfileio>()).get())
{
}

LibFileLayer::~LibFileLayer() = default;

void lib_restorePresetNames()
{
    if (root == nullptr)
        return;
    const LibFileLayer fileio;
    for (int index = 0; index < Clibs::perLibrary; ++index)
        for (int library = 0; library < Clibs::libraries; ++library)
            readSlot(*fileio, library, index);
}

void lib_writeFactoryPresets()
{
    libinit_sub(0, factoryChannelCount);
    libinit_sub(1, factoryEffectsCount);
    libinit_sub(2, factoryRoutingCount);
}

void lib_restoreFactoryPresets()
{
    lib_writeFactoryPresets();
    lib_restorePresetNames();
}

void lib_followScopeToggle(const Cparam* p)
{
    if (local == nullptr || p == nullptr)
        return;
    Clibnode* lib = local->lib;
    const auto follow = [p](Cparam* const* toggles, int count, Cparam* word) {
        for (int k = 0; k < count; ++k)
            if (toggles[k] == p)
                word->setInt(p->value != 0 ? word->value | (1 << k) : word->value & ~(1 << k));
    };
    follow(lib->bchnscope, 7, lib->chanscope);
    follow(lib->broutscope, 8, lib->routscope);
}

namespace
{
// Each library's copy buffer, its ways of copying and recalling, and the
// flags a store and a rename give the slot.
struct Tlibrary
{
    char* text;
    int* count;
    int capacity;
    void (*copy)();
    void (*recall)(int row);
    int (*storeFlags)();
    int (*renameFlags)(int row); // of the text read back from slot row
};

int channelFlags() { return channel_presetFlags(channel_loaded); }
int noFlags() { return 0; }

const Tlibrary libraries[Clibs::libraries] = {
    { channel_loaded.text, &channel_loaded.count, Tchannelbuffer::capacity, [] { copy2Buffer(channel_loaded); },
      channel_recallSlot, channelFlags, [](int) { return channelFlags(); } },
    { LibraryEffects::buffer.text, &LibraryEffects::buffer.count, LibraryEffects::Tbuffer::capacity,
      [] { LibraryEffects::copy2Buffer(local->lib->actfx->value); },
      [](int row) { LibraryEffects::loadPreset(row, local->lib->actfx->value); },
      [] { return LibraryEffects::effectCode(local->lib->actfx->value); },
      [](int row) { return root->libs->slots[Clibs::perLibrary + row]->flags->value; } },
    { LibraryRouting::buffer.text, &LibraryRouting::buffer.count, LibraryRouting::Tbuffer::capacity,
      LibraryRouting::copy2Buffer, [](int row) { LibraryRouting::loadPreset(row); }, noFlags,
      [](int) { return noFlags(); } },
};

Clibpreset* slotOf(int type, int row)
{
    if (root == nullptr || local == nullptr || type < 0 || type >= Clibs::libraries || row < 0 ||
        row >= Clibs::perLibrary)
        return nullptr;
    return root->libs->slots[type * Clibs::perLibrary + row];
}
} // namespace

void lib_storePreset(int type, int row, const char* name)
{
    if (slotOf(type, row) == nullptr || preset == nullptr)
        return;
    const Tlibrary& library = libraries[type];
    library.copy();
    preset->saveLibPreset(type, row, *library.count, library.text, name, library.storeFlags());
}

void lib_recallPreset(int type, int row)
{
    const Clibpreset* slot = slotOf(type, row);
    if (slot != nullptr && slot->hasdata->value != 0)
        libraries[type].recall(row);
}

bool lib_deletePreset(int type, int row)
{
    Clibpreset* slot = slotOf(type, row);
    if (slot == nullptr || slot->hasdata->value == 0)
        return true;
    const LibFileLayer fileio;
    if (!fileio->clearPreset(Cfileio::getPresetFilename(type, static_cast<unsigned>(row))))
        return false;
    slot->hasdata->setInt(0);
    slot->nameText->setString("", 0);
    if (type == PRESET_EFFECTS)
        slot->flags->setInt(0);
    return true;
}

void lib_renamePreset(int type, int row, const char* name)
{
    const Clibpreset* slot = slotOf(type, row);
    if (slot == nullptr || slot->hasdata->value == 0 || preset == nullptr)
        return;
    const Tlibrary& library = libraries[type];
    const LibFileLayer fileio;
    const int n = fileio->fileToBuffer(Cfileio::getPresetFilename(type, static_cast<unsigned>(row)), library.text,
                                       library.capacity);
    *library.count = n;
    library.text[n] = 0;
    if (n > 0)
        preset->saveLibPreset(type, row, n, library.text, name, library.renameFlags(row));
}
