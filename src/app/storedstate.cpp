#include "storedstate.h"

#include "library/library.h"
#include "model/builtin.h"
#include "model/fileio.h"
#include "model/guiprefs.h"
#include "model/local.h"
#include "model/preset.h"
#include "model/root.h"
#include "model/settings.h"
#include "model/show.h"
#include "model/statefile.h"
#include "show/showstaging.h"

#include <cstdio>
#include <initializer_list>
#include <vector>

const char* const state_initFileName = "R60Edit.init";
const char* const state_showFileName = "Kshow/showfile.shw";
const char* const state_libraryFolderName = "Klib";
const char* const state_libraryFillingNote = "Klib.filling";

namespace
{
// The stored state goes over the built-in one, so that what a file cut
// short does not hold keeps its factory value; a file that is no state
// file at all leaves the built-in state alone.
void loadConsoleState()
{
    consoleinit_apply(root, Kmdl);
    if (statefile_load(root, settings_file(state_initFileName), "the built-in console state") ==
        StateFileLoad::damaged)
        consoleinit_apply(root, Kmdl);
}

void setStartValues()
{
    root->prefs->remoteIoenable->setInt(0);
    root->stat->soloact->setInt(0);
    root->stat->autosave->setInt(0);
    root->stat->kcardtype->setInt(0);
}

// The stored entries found by their files' headers, which also give them
// their names, notes and safes; the entries found, as "scene 5".
juce::StringArray findStoredEntries(bool snippets)
{
    juce::StringArray found;
    if (preset == nullptr)
        return found;
    Cshowfile* show = root->pcshow->showfile;
    for (int n = 0; n < Cshowfile::sceneCount; ++n)
        if (show->scenes[n]->hasdata->value == 0 && preset->fileio->getSceneHeader(n))
        {
            show->scenes[n]->hasdata->setInt(1);
            found.add("scene " + juce::String(n));
        }
    for (int n = 0; snippets && n < Cshowfile::snippetCount; ++n)
        if (show->snippets[n]->hasdata->value == 0 && preset->fileio->getBitHeader(n))
        {
            show->snippets[n]->hasdata->setInt(1);
            found.add("snippet " + juce::String(n));
        }
    return found;
}

// Scene, snippet and library slot files are replaced through hidden
// temporaries beside them (".scene_temp", hexadecimal digits, the file's
// ".NNN"); a kill during a write leaves one behind.
void removeNumberedLeftovers(const char* folder, std::initializer_list<const char*> heads)
{
    for (const char* head : heads)
    {
        const juce::String prefix = "." + juce::String(head) + "_temp";
        for (const juce::File& f : settings_file(folder).findChildFiles(juce::File::findFiles, false, prefix + "*.???"))
        {
            const juce::String middle = f.getFileNameWithoutExtension().substring(prefix.length());
            if (middle.isNotEmpty() && middle.containsOnly("0123456789abcdef") &&
                f.getFileExtension().substring(1).containsOnly("0123456789"))
                f.deleteFile();
        }
    }
}

// A damaged show file is kept aside like the console state, so that the
// next exit cannot replace it by an empty show. A scene or snippet file
// always stands for a stored entry (deleting the entry deletes its file), so
// an entry the show file does not list (a damaged or cut show file, or one
// not yet written again after the entry was stored) comes from its file
// rather than being dropped by the next exit.
void loadEditorShow()
{
    removeNumberedLeftovers("Kshow", { "scene", "snippet" });
    const juce::File file = settings_file(state_showFileName);
    const StateFileLoad loaded = statefile_load(root->pcshow, file, "the show found in the stored scene files");
    if (loaded == StateFileLoad::missing)
    {
        findStoredEntries(false);
        return;
    }
    if (preset != nullptr)
        preset->dropMissingEntries();
    const juce::StringArray found = findStoredEntries(true);
    if (loaded == StateFileLoad::loaded && !found.isEmpty())
        std::fprintf(stderr, "R60-Edit: %s does not list %s; they are taken from their files\n",
                     file.getFullPathName().toRawUTF8(), found.joinIntoString(", ").toRawUTF8());
    scenes_restoreAllSafesFromPcShow();
}

// The selection is the console's and is not stored; the position in the
// active bank, which is stored with the preferences, is where the
// selection lies in it.
void placeBankPosition()
{
    const int b = root->guiprefs->activebank->value;
    if (b < 0 || b >= Clocalprefs::banks)
        return;
    if (const int slot = root->guiprefs->bank[b]->slotOf(root->stat->selidx->value); slot >= 0)
        root->guiprefs->activechannel->setInt(slot);
}

void copyConsoleAddress()
{
    char text[32];
    const auto octet = [](int i) { return root->prefs->addr[i]->value; };
    const int n = std::snprintf(text, sizeof text, "%d.%d.%d.%d", octet(0), octet(1), octet(2), octet(3));
    local->setup->network->ipaddr->setString(text, n);
}

} // namespace

bool state_reportWrite(bool written, const char* name)
{
    if (!written)
        std::fprintf(stderr, "R60-Edit: could not write %s; the previous file is kept\n",
                     settings_file(name).getFullPathName().toRawUTF8());
    return written;
}

void state_load()
{
    guiprefs_load();
    loadConsoleState();
    setStartValues();
    ShowStaging::finishLeft();
    loadEditorShow();
    copyConsoleAddress();
    placeBankPosition();
    root->stat->aes50state->setInt(31);
}

void state_loadLibrary()
{
    removeNumberedLeftovers(state_libraryFolderName, { "libchan", "libfx", "librout" });
    const juce::File folder = settings_file(state_libraryFolderName);
    // The note stands while the factory presets are written: a first start
    // killed then would otherwise leave the library with some of them for
    // good, since an existing library is never filled. Nothing else writes
    // there before the fill ends.
    const juce::File filling = settings_file(state_libraryFillingNote);
    if (!folder.isDirectory() || filling.exists())
    {
        filling.create();
        folder.createDirectory();
        lib_writeFactoryPresets();
        filling.deleteFile();
    }
    lib_restorePresetNames();
}

bool state_save()
{
    std::vector<Cnode*> console;
    for (const char* path : state_path)
        console.push_back(root->locateChild(path));
    const bool init = state_reportWrite(statefile_write(settings_file(state_initFileName), console, 1), state_initFileName);
    const bool prefs = state_reportWrite(guiprefs_save(), "R60Edit.prefs");
    const bool show = state_reportWrite(preset == nullptr || preset->saveInternalShow(), state_showFileName);
    return init && prefs && show;
}
