/*
 * Saves the editor show as a show file with numbered scene and snippet files beside it, loads such
 * sets back, and moves single scenes, library presets and channel presets between the settings
 * folder and files the user chooses. A show save passes from saveShow() through the progress
 * window's thread to run(), which stages the files and then commits them. A load resets the editor
 * show, reads the show file and then fetches the companion files its entries call for, falling
 * back on a copy of the earlier entries. curpath is shared state: it holds the chosen path first
 * and, during a show save or load, the stem from which companion names are built.
 */
#include "presetworker.h"

#include "scenes.h"
#include "showstaging.h"

#include "model/fileio.h"
#include "model/local.h"
#include "model/root.h"
#include "model/show.h"
#include "widgets/alertbox.h"
#include "widgets/latin1.h"
#include "widgets/striptext.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

namespace
{
constexpr int showBufferSize = Cfileio::workSize;

// Where a dialog opens: the working folder, or its parent when that is no
// folder.
juce::File dialogFolder()
{
    const juce::File cwd = juce::File::getCurrentWorkingDirectory();
    return cwd.isDirectory() ? cwd : cwd.getParentDirectory();
}

// A default file in the dialog folder; a name from a show or a caller never
// leads out of it.
juce::File defaultFile(const juce::String& name, const char* end)
{
    return dialogFolder().getChildFile(juce::File::createLegalFileName(name) + end);
}

// With stem "/shows/tour", format ".%03d.scn" and n 7 the result is "/shows/tour.007.scn". The
// ending must fit 15 characters, as snprintf cuts off the rest.
juce::String numbered(const juce::String& stem, const char* format, int n)
{
    char ending[16];
    std::snprintf(ending, sizeof ending, format, n);
    return stem + juce::String(ending);
}

// A path less its last four characters ("" for four or fewer).
juce::String stemOf(const juce::String& path) { return path.length() > 4 ? path.dropLastCharacters(4) : juce::String(); }

// Climbs the parent links, so the editor show's root node itself and anything below it count, at
// whatever depth.
bool isEditorShowParam(const Cnode* node)
{
    for (; node != nullptr; node = node->parent)
        if (node == root->pcshow)
            return true;
    return false;
}

bool isLibrary(int type) { return type >= PRESET_CHANNEL && type <= PRESET_ROUTING; }

// The slots of the library types lie one after another in a single array: slot 5 of type 2 is at 2
// * entries + 5. Nothing is checked here, so callers test type and slot first.
Clibpreset* slotNode(int type, int slot) { return root->libs->slots[type * Cfileio::entries + slot]; }

// A file that can be read and does not begin with "#" is no library preset
// (an effect or bank file written from an editor has no header line).
bool refusedAsPreset(const juce::File& file)
{
    // A file that cannot be opened, or is empty, is not refused here; it goes on to the copy and
    // the header check, which report their own failures.
    juce::FileInputStream in(file);
    char first = 0;
    return in.openedOk() && in.read(&first, 1) == 1 && first != '#';
}

// "NN-name.ext" in folder: the slot number (two digits at least) and the
// slot's name, with the characters that file systems refuse made underscores.
juce::File exportFile(const juce::File& folder, int type, int slot)
{
    // File names count slots from 1: slot 4 gives "05-name" and slot 99 gives "100-name".
    juce::String name = juce::String(slot + 1).paddedLeft('0', 2) + "-" +
                        latin1_toString(slotNode(type, slot)->nameText->getStringRef()) + Preset::presetfiles_end(type);
    for (const char c : { '*', '/', ':', '<', '>', '?' })
        name = name.replaceCharacter(c, '_');
    return folder.getChildFile(name);
}

// The strip's name, and the scope's name when only one scope is chosen.
juce::String channelPresetName(int strip, int scope)
{
    const char* name = root->strips[strip]->config->nameText->getStringRef();
    juce::String stem = latin1_toString(*name != 0 ? name : channelname_txt[strip]);
    // The comparison holds just when a single bit is set: scope 4 adds the name of bit 2, while
    // scope 6 equals no power of two and adds nothing.
    for (int bit = 0; bit < Preset::channelScopes; ++bit)
        if (scope == 1 << bit)
            stem += juce::String("_") + Preset::channelScopeNames[bit];
    return stem;
}

void noChannelDataAlert(const char* text) { ::alert_show_warning("Sorry, preset has no data!", text); }

void failedShowAlert() { ::alert_show_warning("Failed to open showfile...", "This wasn't a valid file..."); }

// A show file holds at most 500 cue lines and 200 entry lines; the bound
// leaves room for hand-edited files and keeps a device or a huge file from
// being read on the message thread.
constexpr juce::int64 showFileMax = 4 * Cfileio::workSize;

// At most this many files are named in the message; the rest are counted.
constexpr int missingNamed = 12;

void missingCompanionsAlert(const juce::StringArray& missing)
{
    juce::StringArray named;
    // With 15 missing files, 12 are named and the last line reads "and 3 more".
    for (int i = 0; i < std::min(missing.size(), missingNamed); ++i)
        named.add(missing[i]);
    if (missing.size() > missingNamed)
        named.add("and " + juce::String(missing.size() - missingNamed) + " more");
    const juce::String text =
        "These files could not be read, and their entries were left as they were:\n" + named.joinIntoString("\n");
    ::alert_show_warning("Some scene and snippet files of the show are missing...", text.toRawUTF8());
}
} // namespace

// The editor show's entries as they were before an import: the line of each
// stored entry and its stored file, so that an entry whose companion cannot
// be read keeps them.
class PresetWorker::EntriesBefore
{
public:
    // Must be constructed before the show is reset, since it reads both the entries and their
    // files from the places the reset clears. The copy is held in memory until the import is over.
    explicit EntriesBefore(const Cfileio& fileio)
    {
        Cshowfile* show = root->pcshow->showfile;
        for (int n = 0; n < Cfileio::entries; ++n)
        {
            keep(fileio, show->scenes[n], show->scenes[n]->hasdata, Cfileio::sceneFilename(n), scenes[n]);
            keep(fileio, show->snippets[n], show->snippets[n]->hasdata, Cfileio::bitFilename(n), snippets[n]);
        }
    }

    // Gives entry n its line and file back; an entry that had none is
    // cleared.
    void restore(const Cfileio& fileio, bool scene, int n) const
    {
        const Entry& entry = scene ? scenes[n] : snippets[n];
        const char* name = scene ? Cfileio::sceneFilename(n) : Cfileio::bitFilename(n);
        // An empty line means keep() stored nothing. The file is written back before the line is
        // loaded, so that an entry whose file could not be written ends up cleared rather than
        // claiming data it does not have.
        if (entry.line.empty() ||
            !fileio.savePreset(name, entry.file.getData(), static_cast<int>(entry.file.getSize()), false))
        {
            scene ? scenes_initScene(n) : scenes_initBit(n);
            return;
        }
        root->pcshow->showfile->loadFromRcFile(entry.line.data(), static_cast<int>(entry.line.size()));
    }

private:
    struct Entry
    {
        std::string line;
        juce::MemoryBlock file;
    };

    static void keep(const Cfileio& fileio, Cnode* node, const Cparam* hasdata, const char* name, Entry& entry)
    {
        // The file is read before the line is filled, so a line that is not empty guarantees that
        // the file was read as well. restore() relies on this.
        if (hasdata->value == 0 ||
            !fileio_readWhole(juce::File(fileio.basefolder + name), Cfileio::fileMax, entry.file))
            return;
        char text[1024];
        // Uses the same path cut as run() does for the show file, which gives the line the form
        // loadFromRcFile() reads back.
        const int end = node->getAllParams(text, 0, root->pcshow->showfile->pathlen + 1, static_cast<int>(sizeof text));
        entry.line.assign(text, static_cast<size_t>(end));
    }

    Entry scenes[Cfileio::entries];
    Entry snippets[Cfileio::entries];
};

// Lends run() a thread and a window with a progress bar but no cancel button, so the user cannot
// break off a save halfway. The owner must outlive the window, because the thread works on it
// through the reference.
class PresetWorker::ProgressWindow : public juce::ThreadWithProgressWindow
{
public:
    explicit ProgressWindow(PresetWorker& owner)
        : juce::ThreadWithProgressWindow("Saving showfile, scene and snippet files...", true, false), worker(owner)
    {
    }
    void run() override { worker.run(); }

private:
    PresetWorker& worker;
};

PresetWorker::PresetWorker(Cfileio* layer) : Preset(layer), internalShowWrite([this] { saveInternalShow(); }) {}

// A save still running when the program ends is given time to finish: a
// write cut short would leave the set half moved into place.
PresetWorker::~PresetWorker()
{
    if (progressWindow != nullptr)
        progressWindow->stopThread(10000);
}

void PresetWorker::runThread()
{
    progressWindow = std::make_unique<ProgressWindow>(*this);
    // Blocks until the thread has ended while the window keeps handling messages. The window is
    // gone before a held message is shown, and heldBox is read when the worker can no longer write
    // to it.
    progressWindow->runThread();
    progressWindow.reset();
    if (heldBox)
    {
        // The exchange empties heldBox before the box opens, so the same message is not shown
        // again after the next save.
        const auto [title, text] = *std::exchange(heldBox, std::nullopt);
        ::alert_show_warning(title.toRawUTF8(), text.toRawUTF8());
    }
}

void PresetWorker::setProgress(double progress)
{
    // Loading a show also reports progress, but without a window; the call then does nothing.
    if (progressWindow != nullptr)
        progressWindow->setProgress(progress);
}

void PresetWorker::saveShow()
{
    const juce::File start = defaultFile(latin1_toString(root->pcshow->showfile->header->nameText->getStringRef()), ".shw");
    juce::File chosen = alert_chooseFileToSave("Save showfile, scene and snippet files...", start, "*.shw");
    if (chosen == juce::File())
        return;
    // Replaces whatever ending was typed: "tour.txt" becomes "tour.shw". The stem taken in run()
    // depends on an ending of exactly four characters.
    chosen = chosen.withFileExtension("shw");
    if (chosen.existsAsFile())
        chosen.getParentDirectory().setAsCurrentWorkingDirectory();
    // Hands the target to run(), which takes no arguments and reads it on the worker thread.
    curpath = chosen.getFullPathName();
    runThread();
}

// Composes the whole show text in memory first, then stages the companions and the show file, and
// commits them at the end. Runs on the progress window's thread, so messages raised here pass
// through showWarningBox() and wait until the window has closed.
void PresetWorker::run()
{
    setProgress(0.0);
    juce::Thread::yield();
    const Cshowfile* show = root->pcshow->showfile;
    // Length of the show's own path and the separator after it, left off the front of each
    // parameter path in the file.
    const int cut = show->pathlen + 1;
    const std::unique_ptr<char[]> text(new char[showBufferSize]);
    int end = std::snprintf(text.get(), showBufferSize, "#4.0#\n");
    end = show->header->getAllParams(text.get(), end, cut, showBufferSize);
    for (Ccueentry* cue : show->cues)
    {
        // The cue list is kept without gaps, so the first cue numbered 0 marks the end of the used
        // ones.
        if (cue->numb->value == 0)
            break;
        end = cue->getAllParams(text.get(), end, cut, showBufferSize);
    }
    // Counted while the lines are written, because copyCompanions() needs the total before its
    // first progress step.
    int companions = 0;
    for (Csceneentry* scene : show->scenes)
        if (scene->hasdata->value != 0)
        {
            end = scene->getAllParams(text.get(), end, cut, showBufferSize);
            ++companions;
        }
    for (Cbitentry* snippet : show->snippets)
        if (snippet->hasdata->value != 0)
        {
            end = snippet->getAllParams(text.get(), end, cut, showBufferSize);
            ++companions;
        }
    // A juce::File must not be built from a relative path; such a path gives the empty file, which
    // is reported as a failed write below.
    const juce::File target = juce::File::isAbsolutePath(curpath) ? juce::File(curpath) : juce::File();
    const juce::String chosen = curpath;
    // From "/shows/tour.shw" this leaves "/shows/tour", the stem of the companion names. The full
    // path is kept in chosen for the message.
    curpath = stemOf(curpath);
    if (target == juce::File())
    {
        alert_write_failed({ chosen });
        return setProgress(0.0);
    }
    juce::StringArray failed;
    {
        // The braces end the staging object's life before the failures are shown.
        ShowStaging staging(target);
        if (curpath.isNotEmpty())
        {
            int done = 0;
            copyCompanions(staging, true, done, companions, failed);
            copyCompanions(staging, false, done, companions, failed);
        }
        // The show file last: once it is staged, the set is complete.
        // Without it the set is not moved in at all.
        const bool written =
            fileio->savePreset(staging.place(target).getFullPathName().toRawUTF8(), text.get(), end, true);
        // The commit is tried only after the show file was written. A companion that failed is
        // listed but does not hold back the rest of the set.
        if (!written || !staging.commit())
            failed.add(target.getFullPathName());
    }
    alert_write_failed(failed);
    setProgress(0.0);
}

// Stages the files of the scenes or of the snippets that hold data. The two calls share done, so
// the bar runs on from scenes to snippets instead of starting again.
void PresetWorker::copyCompanions(const ShowStaging& staging, bool scenes, int& done, int total,
                                  juce::StringArray& failed)
{
    const Cshowfile* show = root->pcshow->showfile;
    for (int n = 0; n < Cfileio::entries; ++n)
    {
        const Cparam* hasdata = scenes ? show->scenes[n]->hasdata : show->snippets[n]->hasdata;
        if (hasdata->value == 0)
            continue;
        // total is at least 1 here, since run() counted the same flags. The third of 12 files sets
        // the bar to 0.25.
        setProgress(static_cast<double>(++done) / total);
        const char* source = scenes ? Cfileio::sceneFilename(n) : Cfileio::bitFilename(n);
        const juce::File target(numbered(curpath, scenes ? ".%03d.scn" : ".%03d.snp", n));
        const juce::File from = juce::File(fileio->basefolder + source);
        // A missing or empty source is reported by the copy itself.
        if (!fileio->copyFile(source, staging.place(target).getFullPathName().toRawUTF8(), false, true) &&
            from.getSize() > 0)
            failed.add(target.getFullPathName());
        juce::Thread::sleep(1);
    }
}

void PresetWorker::loadShow()
{
    const juce::MessageManagerLock lock;
    const juce::File chosen = alert_chooseFileToOpen("Please select showfile to import...", dialogFolder(), "*.shw");
    if (chosen != juce::File())
        loadShowFile(chosen);
}

// Returns false before anything is changed when the file cannot be used. Once past that check it
// returns true, even if companions were missing or lines left out; those are reported in messages
// of their own.
bool PresetWorker::loadShowFile(const juce::File& file)
{
    const juce::File internal(fileio->basefolder + preset_internalShowFile);
    juce::MemoryBlock content;
    // The internal show file cannot be its own source: the reset below
    // deletes the scene files it points at.
    if (!fileio_readWhole(file, showFileMax, content) || content.getSize() == 0 ||
        static_cast<const char*>(content.getData())[0] != '#' || file.getLinkedTarget() == internal.getLinkedTarget())
    {
        failedShowAlert();
        return false;
    }
    setProgress(0.0);
    curpath = file.getFullPathName();
    file.getParentDirectory().setAsCurrentWorkingDirectory();
    // The order matters here: the earlier entries are copied, then the show is reset, and then the
    // new file is read into the emptied show.
    const EntriesBefore before(*fileio);
    scenes_initializePCShowData();
    const auto* bytes = static_cast<const char*>(content.getData());
    const int size = static_cast<int>(content.getSize());
    // Worked out from the raw text now but shown last, after the message about missing companions.
    const juce::String leftOut = fileio_reportLeftOut(file.getFullPathName(), bytes, size);
    // The size is tested first so that the comparison does not read past the end of a short file.
    // The same holds for the "2.0" test below, which starts after the "#" and therefore needs four
    // bytes.
    const bool oldFormat = size >= 3 && std::memcmp(bytes, "#1.", 3) == 0;
    juce::StringArray missing;
    if (oldFormat)
    {
        // The old format is read into a separate tree with its own layout; readOldShow() then
        // carries its values over into the editor show.
        local->scenes->show->loadFromRcFile(bytes, size);
        readOldShow(before, missing);
    }
    else
    {
        root->pcshow->showfile->loadFromRcFile(bytes, size);
        readCurrentShow(size >= 4 && std::memcmp(bytes + 1, "2.0", 3) == 0, before, missing);
    }
    scenes_restoreAllSafesFromPcShow();
    if (!missing.isEmpty())
        missingCompanionsAlert(missing);
    alert_linesLeftOut(leftOut);
    return true;
}

// Brings in the companions once the show file's lines have been loaded. With snippetOffset the
// snippet files are numbered one higher than their entries, so entry 0 comes from "tour.001.snp";
// scene numbers are not shifted.
void PresetWorker::readCurrentShow(bool snippetOffset, const EntriesBefore& before, juce::StringArray& missing)
{
    local->scenes->scenecontrol[1]->pos->setInt(0);
    curpath = stemOf(curpath);
    takeCompanions(true, ".%03d.scn", 0, before, missing);
    takeCompanions(false, ".%03d.snp", snippetOffset ? 1 : 0, before, missing);
}

// Follows the hasdata flags just loaded. An entry without data is cleared, one whose companion can
// be copied keeps its new line, and one whose companion fails is named in missing and gets its
// earlier line and file back.
void PresetWorker::takeCompanions(bool scenes, const char* ending, int offset, const EntriesBefore& before,
                                  juce::StringArray& missing)
{
    const Cshowfile* show = root->pcshow->showfile;
    for (int n = 0; n < Cfileio::entries; ++n)
    {
        const Cparam* hasdata = scenes ? show->scenes[n]->hasdata : show->snippets[n]->hasdata;
        if (hasdata->value == 0)
        {
            scenes ? scenes_initScene(n) : scenes_initBit(n);
            continue;
        }
        const juce::String companion = numbered(curpath, ending, n + offset);
        if (fileio->copyFile(companion.toRawUTF8(), scenes ? Cfileio::sceneFilename(n) : Cfileio::bitFilename(n), true,
                             false))
            continue;
        // Shows the bare file name where it can. A relative path is listed as it is, because
        // juce::File does not accept one.
        missing.add(juce::File::isAbsolutePath(companion) ? juce::File(companion).getFileName() : companion);
        before.restore(*fileio, scenes, n);
    }
}

void PresetWorker::readOldShow(const EntriesBefore& before, juce::StringArray& missing)
{
    Cshowfile* show = root->pcshow->showfile;
    const Cshowfile_V1* old = local->scenes->show;
    // Old scene n (1-100) is editor scene n; old scene 100 has no place.
    for (int n = 1; n < Cshowfile::sceneCount; ++n)
    {
        // Old scenes are stored from index 0, so index 0 fills editor scene 1 and index 98 fills
        // scene 99. Editor scene 0 is not touched by this loop.
        const Csceneentry_V1* from = old->scenes[n - 1];
        Csceneentry* to = show->scenes[n];
        if (from->hasdata->value == 0)
        {
            scenes_initScene(n);
            continue;
        }
        for (const auto& [target, text] : { std::pair{ to->nameText, from->nameText }, { to->notes, from->notes } })
            target->setString(text->getStringRef(), static_cast<int>(std::strlen(text->getStringRef())));
        to->safes->setInt(from->safes->value);
        // This flag makes takeCompanions() fetch the scene's file below, so the entries have to be
        // filled before that call.
        to->hasdata->setInt(1);
    }
    local->scenes->cuecontrol[1]->pos->setInt(0);
    curpath = stemOf(curpath);
    // Old scene files end in the bare number, as in "tour.001", and since the entries were already
    // moved up by one no offset is needed. Old shows bring no snippet files.
    takeCompanions(true, ".%03d", 0, before, missing);
    static const char* const fields[] = { "inputs", "mxsends", "mxbuses", "console",  "chan16",
                                          "chan32", "return",  "buses",   "lrmtxdca", "effects" };
    Cshowentry* header = show->header;
    // Paired with fields by position, so both lists must keep the same order and length: "return"
    // at index 6 belongs to header->returns.
    Cparam* const targets[] = { header->inputs, header->mxsends, header->mxbuses, header->console,  header->chan16,
                                header->chan32, header->returns, header->buses,   header->lrmtxdca, header->effects };
    // The cast gives null when the child is absent or is not a parameter, and the header field
    // then keeps its value.
    for (size_t i = 0; i < std::size(fields); ++i)
        if (const auto* from = dynamic_cast<const Cparam*>(old->locateChild((juce::String("global/") + fields[i]).toRawUTF8())))
            targets[i]->setInt(from->value);
}

void PresetWorker::loadSceneFile()
{
    juce::File chosen = alert_chooseFileToOpen("Please select scenefile...", dialogFolder(), "*.scn");
    if (chosen == juce::File())
        return;
    chosen = chosen.withFileExtension("scn");
    if (!chosen.exists())
    {
        ::alert_show_warning("Failed to open scene file...", "This wasn't a valid file...");
        return;
    }
    curpath = chosen.getFullPathName();
    if (!chosen.existsAsFile())
        return;
    chosen.getParentDirectory().setAsCurrentWorkingDirectory();
    juce::String leftOut;
    if (!fileio->loadScene2settings(curpath.toRawUTF8(), &leftOut))
        ::alert_show_warning("Failed to open scene file...", "This wasn't a valid file...");
    alert_linesLeftOut(leftOut);
}

// Writes the scene held in scncopy. With fromCopy its name is first taken from the chosen file, so
// "Verse.scn" is named "Verse", its notes and safes are emptied and it is marked as holding data;
// otherwise its present header values are used.
void PresetWorker::saveAsScene(bool fromCopy, const char* defaultName)
{
    juce::File chosen = alert_chooseFileToSave("Save as scene file...", defaultFile(defaultName, ".scn"), "*.scn");
    if (chosen == juce::File())
        return;
    chosen = chosen.withFileExtension("scn");
    chosen.getParentDirectory().setAsCurrentWorkingDirectory();
    curpath = chosen.getFullPathName();
    if (fromCopy)
    {
        const std::string stem = latin1_fromString(stemOf(chosen.getFileName()));
        scncopy->nameText->setString(stem.c_str(), static_cast<int>(stem.size()));
        scncopy->notes->setString("", 0);
        scncopy->hasdata->setInt(1);
        scncopy->safes->setInt(0);
    }
    Cfileio::composeHeader(scncopy, fileio->buffer.get());
    const int length = fileio->worklen;
    // A length outside 1 to workSize - 1 counts as a failed write: savePreset() is not called, so
    // the chosen file is left as it is.
    if (length < 1 || length >= Cfileio::workSize ||
        !fileio->savePreset(curpath.toRawUTF8(), fileio->buffer.get(), length, true))
        alert_write_failed({ curpath });
}

void PresetWorker::processMessage(const sMSG* record)
{
    if (record == nullptr || record->kind != MSG_NOTIFY || record->type != NODE_SHOW)
        return;
    // The payload is taken as a node only after the record's kind and type have been checked.
    // Starting the timer again restarts its delay, so a burst of changes is gathered instead of
    // being written one by one.
    if (isEditorShowParam(static_cast<const Cnode*>(record->payload)))
        internalShowWrite.startTimer(internalShowDelayMs);
}

void PresetWorker::getExternalPreset(int type, int first)
{
    if (!isLibrary(type) || first < 0 || first >= Cfileio::entries)
        return;
    const juce::MessageManagerLock lock;
    const juce::Array<juce::File> files =
        alert_chooseFiles("Please select preset(s) you want to import...", dialogFolder(), presetfiles_filter(type));
    if (files.isEmpty())
        return;
    if (!files.getFirst().existsAsFile())
    {
        ::alert_show_warning("Failed to open file...", "This wasn't a valid file...");
        return;
    }
    importPresetFiles(type, first, files);
}

// The slot moves on only after a file has been taken in completely. If the copy for slot 5 fails,
// the next file is tried on slot 5 again. A wrong header ends the import, and the files after it
// are not looked at.
void PresetWorker::importPresetFiles(int type, int slot, const juce::Array<juce::File>& files)
{
    for (const juce::File& file : files)
    {
        // Files beyond the last slot have no place.
        if (slot >= Cfileio::entries || !file.existsAsFile())
            return;
        file.getParentDirectory().setAsCurrentWorkingDirectory();
        curpath = file.getFullPathName();
        // Checked before the copy, so that the slot keeps its preset.
        if (refusedAsPreset(file))
        {
            alert_show_warning("Wrong preset header!");
            return;
        }
        if (!fileio->copyFile(curpath.toRawUTF8(), Cfileio::getPresetFilename(type, static_cast<unsigned>(slot)), true,
                              false))
        {
            alert_show_warning("FILE I/O ERROR!");
            continue;
        }
        // The header, position included, is the file's.
        if (!fileio->getPresetHeader(type, slot))
        {
            // By now the copy has replaced the slot's stored file, so the old name and data flag
            // no longer describe it; the slot is shown as empty.
            Clibpreset* node = slotNode(type, slot);
            node->nameText->setString("", 0);
            node->hasdata->setInt(0);
            alert_show_warning("Wrong preset header!");
            return;
        }
        ++slot;
    }
}

// Copies the slot's stored file as it stands; nothing is composed from the current settings.
void PresetWorker::saveAsLibPreset(int type, int slot, const char* defaultName)
{
    if (!isLibrary(type) || slot < 0 || slot >= Cfileio::entries)
        return;
    const juce::File start = defaultFile(latin1_toString(defaultName), presetfiles_end(type));
    juce::File chosen = alert_chooseFileToSave("Save as library preset file...", start, presetfiles_filter(type));
    if (chosen == juce::File())
        return;
    chosen = chosen.withFileExtension(presetfiles_end(type));
    chosen.getParentDirectory().setAsCurrentWorkingDirectory();
    curpath = chosen.getFullPathName();
    if (!fileio->copyFile(Cfileio::getPresetFilename(type, static_cast<unsigned>(slot)), curpath.toRawUTF8(), false,
                          true))
        alert_write_failed({ curpath });
}

// Works upwards through the slots and takes each one out of the selection once its file is
// written. After an early stop, the selection therefore holds exactly what is still to be
// exported, and a second call carries on from there.
void PresetWorker::exportPresets(int type, Tpresetselection& selection)
{
    if (!isLibrary(type))
        return;
    const juce::File folder = alert_chooseFolder("Export selected presets to...", dialogFolder());
    if (folder == juce::File())
        return;
    curpath = folder.getFullPathName();
    folder.setAsCurrentWorkingDirectory();
    for (int slot = 0; slot < Cfileio::entries; ++slot)
    {
        if (!selection[static_cast<size_t>(slot)])
            continue;
        // This slot and the selected ones after it stay selected.
        if (slotNode(type, slot)->hasdata->value <= 0)
            return;
        const juce::String target = exportFile(folder, type, slot).getFullPathName();
        if (!fileio->copyFile(Cfileio::getPresetFilename(type, static_cast<unsigned>(slot)), target.toRawUTF8(), false,
                              true))
        {
            alert_write_failed({ target });
            return;
        }
        selection[static_cast<size_t>(slot)] = false;
    }
    // Reached only when no selected slot stopped the loop, so an export that broke off leaves this
    // value alone.
    root->stat->utils->setInt(0);
}

void PresetWorker::saveAsChannelPreset(int strip)
{
    if (strip < 0 || strip >= Croot::stripCount)
        return;
    const int scope = local->lib->chanscope->value;
    // Tested before the dialog opens, so the user is not asked for a file name when there is
    // nothing to write.
    if (scope == 0)
    {
        noChannelDataAlert("Please select at least one scope...");
        return;
    }
    const juce::File start = defaultFile(channelPresetName(strip, scope), ".chn");
    juce::File chosen = alert_chooseFileToSave("Save as channel preset file...", start, "*.chn");
    if (chosen == juce::File())
        return;
    chosen = chosen.withFileExtension("chn");
    if (chosen.existsAsFile())
        chosen.getParentDirectory().setAsCurrentWorkingDirectory();
    // Fills fileio->buffer and worklen, which are written just below; nothing may use that buffer
    // in between. A result of 0 means the chosen scopes gave no data, and no file is written.
    if (composeChannelPreset(strip, scope) == 0)
    {
        noChannelDataAlert("Please check scope settings...");
        return;
    }
    if (!fileio->savePreset(chosen.getFullPathName().toRawUTF8(), fileio->buffer.get(), fileio->worklen, true))
        alert_write_failed({ chosen.getFullPathName() });
}

// Boxes may be opened on the message thread alone, so the caller's thread decides the way. On that
// thread the box opens at once; during a save it is held for runThread() to show; from another
// thread it is posted. The posted call captures both texts by value, because the caller may have
// returned before it runs.
void PresetWorker::showWarningBox(const juce::String& title, const juce::String& text)
{
    if (juce::MessageManager::existsAndIsCurrentThread())
        ::alert_show_warning(title.toRawUTF8(), text.toRawUTF8());
    else if (saving())
        heldBox.emplace(title, text);
    else
        juce::MessageManager::callAsync(
            [title, text] { ::alert_show_warning(title.toRawUTF8(), text.toRawUTF8()); });
}
