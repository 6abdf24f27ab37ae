/*
 * Carries out load, copy, paste, delete and import on one list of show entries, with the questions
 * that precede them. What an entry is stays with the caller: apart from the import, the actions
 * pass entry numbers to the hooks, which do the work. Deleting marked entries in the console's
 * show goes out through osc_comm instead. The import copies files through preset and reports each
 * entry whose header could be read to markUsed.
 */
#include "entryactions.h"

#include "link/OscCom.h"
#include "model/fileio.h"
#include "model/preset.h"
#include "model/prefs.h"
#include "model/root.h"
#include "widgets/alertbox.h"

using namespace showpage;

EntryActions::EntryActions(const char* w, bool editor, Hooks h) : word(w), editorShow(editor), hooks(std::move(h)) {}

juce::String EntryActions::numberedName(int n) const { return juce::String(n) + TRANS(": ") + hooks.nameOf(n); }

void EntryActions::load(int selected) const
{
    if (!hooks.hasData(selected))
        return;
    if (!isOn(root->prefs->confirm_sceneload) || askOk("Load " + word + ": ", numberedName(selected)))
        hooks.load(selected);
}

void EntryActions::copy(int selected, juce::Button& paste) const
{
    if (!hooks.hasData(selected))
        return;
    hooks.copy(selected);
    paste.setToggleState(true, juce::dontSendNotification);
}

// A negative number means nothing is selected or nothing has been copied. The question is put
// whatever the preferences say, unlike the ones for load and for a single delete.
void EntryActions::paste(int selected, int copied) const
{
    if (selected < 0 || copied < 0)
        return;
    if (askOk("Copy " + word + " #" + juce::String(copied), "to " + word + " #" + juce::String(selected)))
        hooks.paste(selected);
}

void EntryActions::remove(int selected, std::array<bool, listCount>& marks) const
{
    // A single mark is enough to take this branch, and the selected entry is then left alone
    // unless it is marked too.
    if (std::find(marks.begin(), marks.end(), true) != marks.end())
    {
        if (!askOk("Delete selected " + word + "s?", ""))
            return;
        for (int k = 0; k < listCount; ++k)
        {
            if (!marks[static_cast<size_t>(k)])
                continue;
            marks[static_cast<size_t>(k)] = false;
            // The editor show clears a marked entry even when it holds no data; the console is
            // sent a command just for entries with data, and while there is a connection object.
            if (editorShow)
                hooks.clear(k);
            else if (hooks.hasData(k) && osc_comm != nullptr)
                osc_comm->send_delete_command(word.toRawUTF8(), k);
        }
        return hooks.refresh();
    }
    if (!hooks.hasData(selected))
        return;
    if (!isOn(root->prefs->confirm_overwrite) || askOk("Delete " + word + "? ", hooks.nameOf(selected)))
        hooks.remove(selected);
}

void EntryActions::importFiles(const Import& files, int first, const std::function<void(int)>& markUsed) const
{
    if (preset == nullptr)
        return;
    const juce::MessageManagerLock lock;
    const juce::Array<juce::File> chosen =
        alert_chooseFiles(files.title, juce::File::getCurrentWorkingDirectory(), files.patterns.toRawUTF8());
    if (chosen.isEmpty())
        return;
    if (!chosen[0].existsAsFile())
        return alert_show_warning("Failed to open file...", "This wasn't a valid file...");
    const juce::String wrongHeader = "Wrong " + word + " header!";
    // The entry number advances for each file tried, also when that file is refused. With first 10
    // and three files of which the second has a wrong header, the files go to entries 10 and 12,
    // and entry 11 stays as it was.
    int target = first;
    for (const juce::File& file : chosen)
    {
        // A path that is no file ends the whole import, whereas a wrong header or a failed copy
        // skips just that file.
        if (target >= listCount || file == juce::File() || !file.existsAsFile())
            break;
        file.getParentDirectory().setAsCurrentWorkingDirectory();
        curpath = file.getFullPathName();
        const int n = target++;
        // A file the entry could not describe is refused before the stored
        // entry is touched.
        if (!files.hasHeader(file))
        {
            Preset::alert_show_warning(wrongHeader.toRawUTF8());
            continue;
        }
        if (!preset->fileio->copyFile(file.getFullPathName().toRawUTF8(), files.fileName(n), true, false))
        {
            Preset::alert_show_warning("FILE I/O ERROR!");
            continue;
        }
        if ((preset->fileio->*files.readHeader)(n))
            markUsed(n);
        else
            Preset::alert_show_warning(wrongHeader.toRawUTF8());
    }
}
