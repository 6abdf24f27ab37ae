#include "presetworker.h"

#include "scenes.h"

#include "model/fileio.h"
#include "model/local.h"
#include "model/root.h"
#include "model/show.h"
#include "widgets/alertbox.h"
#include "widgets/latin1.h"

#include <cstdio>
#include <cstring>
#include <memory>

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

juce::String numbered(const juce::String& stem, const char* format, int n)
{
    char ending[16];
    std::snprintf(ending, sizeof ending, format, n);
    return stem + juce::String(ending);
}

// A path less its last four characters ("" for four or fewer).
juce::String stemOf(const juce::String& path) { return path.length() > 4 ? path.dropLastCharacters(4) : juce::String(); }

bool isEditorShowParam(const Cnode* node)
{
    for (; node != nullptr; node = node->parent)
        if (node == root->pcshow)
            return true;
    return false;
}

void failedShowAlert() { ::alert_show_warning("Failed to open showfile...", "This wasn't a valid file..."); }

// The first bytes of a file chosen as a show; empty when it cannot be read.
juce::MemoryBlock showStart(const juce::File& file)
{
    juce::MemoryBlock start;
    if (!file.existsAsFile())
        return start;
    juce::FileInputStream in(file);
    if (in.openedOk())
        in.readIntoMemoryBlock(start, 256);
    return start;
}
} // namespace

PresetWorker::PresetWorker(Cfileio* layer)
    : Preset(layer), juce::ThreadWithProgressWindow("Saving showfile, scene and snippet files...", true, false),
      internalShowWrite([this] { saveInternalShow(); })
{
    showProgressWindow(false);
}

// The framework builds the progress window with the worker, on the desktop
// and with its bar's timer running; while nothing is saved both would keep
// waking the idle program, so the window is only on the desktop during a
// save.
void PresetWorker::showProgressWindow(bool shown)
{
    juce::AlertWindow* window = getAlertWindow();
    for (juce::Component* c : window->getChildren())
        if (auto* bar = dynamic_cast<juce::ProgressBar*>(c))
            bar->setVisible(shown);
    if (shown)
        window->addToDesktop();
    else
        window->removeFromDesktop();
}

PresetWorker::~PresetWorker() { stopThread(10000); }

void PresetWorker::saveShow()
{
    const juce::File start = defaultFile(latin1_toString(root->pcshow->showfile->header->nameText->getStringRef()), ".shw");
    juce::File chosen = alert_chooseFileToSave("Save showfile, scene and snippet files...", start, "*.shw");
    if (chosen == juce::File())
        return;
    chosen = chosen.withFileExtension("shw");
    if (chosen.existsAsFile())
        chosen.getParentDirectory().setAsCurrentWorkingDirectory();
    curpath = chosen.getFullPathName();
    // Pumps the message loop in 5 ms slices until the thread has ended and
    // its window is gone.
    showProgressWindow(true);
    runThread();
    showProgressWindow(false);
}

void PresetWorker::run()
{
    setProgress(0.0);
    juce::Thread::yield();
    const Cshowfile* show = root->pcshow->showfile;
    const int cut = show->pathlen + 1;
    const std::unique_ptr<char[]> text(new char[showBufferSize]);
    int end = std::snprintf(text.get(), showBufferSize, "#4.0#\n");
    end = show->header->getAllParams(text.get(), end, cut, showBufferSize);
    for (Ccueentry* cue : show->cues)
    {
        if (cue->numb->value == 0)
            break;
        end = cue->getAllParams(text.get(), end, cut, showBufferSize);
    }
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
    if (!fileio->savePreset(curpath.toRawUTF8(), text.get(), end, true))
        alert_show_warning("FILE I/O ERROR!");
    curpath = stemOf(curpath);
    if (curpath.isNotEmpty())
    {
        int done = 0;
        copyCompanions(curpath, true, done, companions);
        copyCompanions(curpath, false, done, companions);
    }
    setProgress(0.0);
}

void PresetWorker::copyCompanions(const juce::String& stem, bool scenes, int& done, int total)
{
    const Cshowfile* show = root->pcshow->showfile;
    for (int n = 0; n < Cfileio::entries; ++n)
    {
        const Cparam* hasdata = scenes ? show->scenes[n]->hasdata : show->snippets[n]->hasdata;
        if (hasdata->value == 0)
            continue;
        setProgress(static_cast<double>(++done) / total);
        const char* source = scenes ? Cfileio::sceneFilename(n) : Cfileio::bitFilename(n);
        const juce::String target = numbered(stem, scenes ? ".%03d.scn" : ".%03d.snp", n);
        const juce::File from = juce::File(fileio->basefolder + source);
        // A missing or empty source is reported by the copy itself.
        if (!fileio->copyFile(source, target.toRawUTF8(), false, true) && from.getSize() > 0)
            alert_show_warning("FILE I/O ERROR!");
        wait(1);
    }
}

void PresetWorker::loadShow()
{
    const juce::MessageManagerLock lock;
    const juce::File chosen = alert_chooseFileToOpen("Please select showfile to import...", dialogFolder(), "*.shw");
    if (chosen != juce::File())
        loadShowFile(chosen);
}

bool PresetWorker::loadShowFile(const juce::File& file)
{
    const juce::File internal(fileio->basefolder + preset_internalShowFile);
    const juce::MemoryBlock start = showStart(file);
    // The internal show file cannot be its own source: the reset below
    // deletes the scene files it points at.
    if (start.getSize() == 0 || static_cast<const char*>(start.getData())[0] != '#' ||
        file.getLinkedTarget() == internal.getLinkedTarget())
    {
        failedShowAlert();
        return false;
    }
    setProgress(0.0);
    curpath = file.getFullPathName();
    file.getParentDirectory().setAsCurrentWorkingDirectory();
    scenes_initializePCShowData();
    const auto* bytes = static_cast<const char*>(start.getData());
    const bool oldFormat = start.getSize() >= 3 && std::memcmp(bytes, "#1.", 3) == 0;
    juce::File source = file;
    if (oldFormat)
    {
        local->scenes->show->loadFromFile(&source);
        readOldShow();
    }
    else
    {
        root->pcshow->showfile->loadFromFile(&source);
        readCurrentShow(start.getSize() >= 4 && std::memcmp(bytes + 1, "2.0", 3) == 0);
    }
    scenes_restoreAllSafesFromPcShow();
    return true;
}

void PresetWorker::readCurrentShow(bool snippetOffset)
{
    local->scenes->scenecontrol[1]->pos->setInt(0);
    curpath = stemOf(curpath);
    takeCompanions(true, ".%03d.scn", 0);
    takeCompanions(false, ".%03d.snp", snippetOffset ? 1 : 0);
}

void PresetWorker::takeCompanions(bool scenes, const char* ending, int offset)
{
    const Cshowfile* show = root->pcshow->showfile;
    for (int n = 0; n < Cfileio::entries; ++n)
    {
        const Cparam* hasdata = scenes ? show->scenes[n]->hasdata : show->snippets[n]->hasdata;
        const char* stored = scenes ? Cfileio::sceneFilename(n) : Cfileio::bitFilename(n);
        if (hasdata->value != 0 &&
            fileio->copyFile(numbered(curpath, ending, n + offset).toRawUTF8(), stored, true, false))
            continue;
        if (scenes)
            scenes_initScene(n);
        else
            scenes_initBit(n);
    }
}

void PresetWorker::readOldShow()
{
    Cshowfile* show = root->pcshow->showfile;
    const Cshowfile_V1* old = local->scenes->show;
    // Old scene n (1-100) is editor scene n; old scene 100 has no place.
    for (int n = 1; n < Cshowfile::sceneCount; ++n)
    {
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
        to->hasdata->setInt(1);
    }
    local->scenes->cuecontrol[1]->pos->setInt(0);
    curpath = stemOf(curpath);
    takeCompanions(true, ".%03d", 0);
    static const char* const fields[] = { "inputs", "mxsends", "mxbuses", "console",  "chan16",
                                          "chan32", "return",  "buses",   "lrmtxdca", "effects" };
    Cshowentry* header = show->header;
    Cparam* const targets[] = { header->inputs, header->mxsends, header->mxbuses, header->console,  header->chan16,
                                header->chan32, header->returns, header->buses,   header->lrmtxdca, header->effects };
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
    if (!fileio->loadScene2settings(curpath.toRawUTF8()))
        ::alert_show_warning("Failed to open scene file...", "This wasn't a valid file...");
}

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
    if (length < 1 || length >= Cfileio::workSize ||
        !fileio->savePreset(curpath.toRawUTF8(), fileio->buffer.get(), length, true))
        alert_show_warning("FILE I/O ERROR!");
}

void PresetWorker::processMessage(const sMSG* record)
{
    if (record == nullptr || record->kind != MSG_NOTIFY || record->type != NODE_SHOW)
        return;
    if (isEditorShowParam(static_cast<const Cnode*>(record->payload)))
        internalShowWrite.startTimer(internalShowDelayMs);
}
