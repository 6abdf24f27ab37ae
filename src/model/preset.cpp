#include "preset.h"

#include "fileio.h"
#include "root.h"
#include "show.h"

#include <cstdio>
#include <memory>

Preset* preset = nullptr;
juce::String curpath;
const char* const preset_internalShowFile = ".R60-Edit/Kshow/showfile.shw";

namespace
{
struct FileKind
{
    const char* filter;
    const char* end;
};

const FileKind fileKinds[PRESET_TYPES] = {
    { "*.chn", ".chn" }, { "*.efx", ".efx" }, { "*.rou", ".rou" }, { "*.shw", ".shw" },
    { "*.scn", ".scn" }, { "*.snp", ".snp" }, { "*.bnk", ".bnk" },
};

bool known(int type) { return type >= 0 && type < PRESET_TYPES; }

void copySafes(const Cshowentry* from, Cshowentry* to)
{
    const Cparam* const source[] = { from->inputs, from->mxsends, from->mxbuses, from->console, from->chan16,
                                     from->chan32, from->returns, from->buses,   from->lrmtxdca, from->effects };
    Cparam* const target[] = { to->inputs, to->mxsends, to->mxbuses, to->console,  to->chan16,
                               to->chan32, to->returns, to->buses,   to->lrmtxdca, to->effects };
    for (size_t i = 0; i < std::size(target); ++i)
        target[i]->setInt(source[i]->value);
}
} // namespace

void Preset::alert_show_warning(const char* text)
{
    std::printf("Preset warning: %s\n", text);
    std::fflush(stdout);
}

const char* Preset::presetfiles_filter(int type) { return known(type) ? fileKinds[type].filter : ""; }

const char* Preset::presetfiles_end(int type) { return known(type) ? fileKinds[type].end : ""; }

bool Preset::saveInternalShow()
{
    copySafes(root->show->showfile->header, root->pcshow->showfile->header);
    const std::unique_ptr<char[]> text(new char[Cfileio::workSize]);
    const int size = root->pcshow->showfile->getAllParams(text.get(), 0, root->pcshow->pathlen + 1, Cfileio::workSize);
    if (fileio->savePreset(preset_internalShowFile, text.get(), size, false))
        return true;
    alert_show_warning("FILE I/O ERROR!");
    return false;
}

void Preset::dropMissingEntries()
{
    Cshowfile* show = root->pcshow->showfile;
    const juce::File base(fileio->basefolder);
    for (int n = 0; n < Cshowfile::sceneCount; ++n)
        if (show->scenes[n]->hasdata->value != 0 && !base.getChildFile(Cfileio::sceneFilename(n)).existsAsFile())
            show->scenes[n]->reset();
    for (int n = 0; n < Cshowfile::snippetCount; ++n)
        if (show->snippets[n]->hasdata->value != 0 && !base.getChildFile(Cfileio::bitFilename(n)).existsAsFile())
            show->snippets[n]->reset();
}
