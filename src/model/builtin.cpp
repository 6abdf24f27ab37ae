/*
 * Hands out the built-in texts by model or library number and feeds them to the two places that
 * use them: console-init texts are loaded into a node, and factory presets are written to slot
 * files through the file layer. Numbers outside the tables are turned away before an array is
 * indexed. Texts travel with their size, which leaves out the terminating zero.
 */
#include "builtin.h"

#include "fileio.h"
#include "logic.h"
#include "preset.h"

#include <memory>

// The array is one byte longer than eq4init_size for the terminating zero. Changing the text means
// changing that constant too, since it gives the text's length.
const char eq4init_text[eq4init_size + 1] = "# console eq 4 band init file \n"
                                            "eq/1 PEQ 125 0 2\n"
                                            "eq/2 PEQ 500 0 2\n"
                                            "eq/3 PEQ 2000 0 2\n"
                                            "eq/4 HShv 10k 0 2\n";

const char eq6init_text[eq6init_size + 1] = "# console eq 4 band init file \n"
                                            "eq/1 LShv 80 0 2\n"
                                            "eq/2 PEQ 160 0 2\n"
                                            "eq/3 PEQ 500 0 2\n"
                                            "eq/4 PEQ 2000 0 2\n"
                                            "eq/5 PEQ 5000 0 2\n"
                                            "eq/6 HShv 10k 0 2\n";

const Tbuiltintext* consoleinit_text(int model)
{
    return model >= 0 && model < consoleModels ? &consoleinit_texts[model] : nullptr;
}

int Kmdl = 0;

// Nothing is loaded unless both the target and the text exist, so false leaves the target as it
// was.
bool consoleinit_apply(Cnode* target, int model)
{
    const Tbuiltintext* init = consoleinit_text(model);
    if (target == nullptr || init == nullptr)
        return false;
    target->loadFromRcFile(init->text, init->size);
    return true;
}

namespace
{
// The position in the table below is the library number, so the order must stay channel, effects,
// routing.
struct Tlibrary
{
    const Tbuiltintext* texts;
    int count;
};

const Tlibrary libraries[3] = {
    { factory_channel, factoryChannelCount },
    { factory_effects, factoryEffectsCount },
    { factory_routing, factoryRoutingCount },
};
} // namespace

void libinit_sub(int library, int count)
{
    if (library < 0 || library > 2)
        return;
    const Tlibrary& lib = libraries[library];
    // Only the presets there are: a larger count must not read past the table.
    const int n = count < lib.count ? count : lib.count;
    // Before the main view has made the file layer, a scratch one serves.
    std::unique_ptr<Cfileio> scratch;
    // A scratch file layer is owned by the variable above, which keeps it alive until the loop has
    // finished.
    const Cfileio* fileio = preset != nullptr ? preset->fileio : (scratch = std::make_unique<Cfileio>()).get();
    // A zero or negative count writes nothing; a count of 100 for routing writes its 4 presets.
    for (int i = 0; i < n; ++i)
    {
        if (!fileio->savePreset(Cfileio::getPresetFilename(library, static_cast<unsigned>(i)), lib.texts[i].text,
                                lib.texts[i].size, false))
        {
            Preset::alert_show_warning("FILE I/O ERROR!");
            return;
        }
    }
}
