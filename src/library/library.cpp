#include "library.h"

#include "model/builtin.h"
#include "model/fileio.h"
#include "model/local.h"
#include "model/preset.h"
#include "model/root.h"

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
