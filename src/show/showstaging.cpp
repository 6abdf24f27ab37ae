#include "showstaging.h"

#include "model/fileio.h"
#include "model/settings.h"
#include "model/statefile.h"
#include "model/utf8.h"

#include <sys/stat.h>

#include <cstdio>
#include <cstring>

namespace
{
const char* const stagingEnd = ".saving";
const char* const showEnd = ".shw";

// A note names one folder; anything longer is no note of ours.
constexpr juce::int64 noteMax = 16384;

juce::File stagingFolderOf(const juce::File& show)
{
    return show.getSiblingFile("." + show.getFileName() + stagingEnd);
}

// The show a staging folder is for; none for a folder not named as ours, so
// that a garbled note never leads to any other folder.
juce::File showOf(const juce::File& folder)
{
    const juce::String name = folder.getFileName();
    if (!name.startsWith(".") || !name.endsWith(juce::String(showEnd) + stagingEnd))
        return {};
    const juce::String showName = name.substring(1, name.length() - static_cast<int>(std::strlen(stagingEnd)));
    return showName.length() > static_cast<int>(std::strlen(showEnd)) ? folder.getSiblingFile(showName) : juce::File();
}

// Scene and snippet companions of show: its name less ".shw", a dot, three
// digits, ".scn" or ".snp".
bool isCompanionOf(const juce::File& show, const juce::String& name)
{
    const juce::String stem = show.getFileName().dropLastCharacters(static_cast<int>(std::strlen(showEnd))) + ".";
    const juce::String rest = name.substring(stem.length());
    return name.startsWith(stem) && rest.length() == 7 && rest.substring(0, 3).containsOnly("0123456789") &&
           (rest.endsWith(".scn") || rest.endsWith(".snp"));
}

bool isRegularFile(const juce::File& file)
{
    struct stat s{};
    return lstat(file.getFullPathName().toRawUTF8(), &s) == 0 && S_ISREG(s.st_mode);
}

// One rename: the file it replaces is never missing for a moment.
bool moveInto(const juce::File& from, const juce::File& to)
{
    return std::rename(from.getFullPathName().toRawUTF8(), to.getFullPathName().toRawUTF8()) == 0;
}

// The companions first, the show file last: until the show file is replaced
// the folder still holds it, which marks the set as one to finish.
bool moveSetIn(const juce::File& folder, const juce::File& show)
{
    const juce::File staged = folder.getChildFile(show.getFileName());
    if (!isRegularFile(staged) || show.isDirectory())
        return false;
    bool all = true;
    for (const juce::File& file : folder.findChildFiles(juce::File::findFiles, false))
        if (isCompanionOf(show, file.getFileName()))
            all = moveInto(file, show.getSiblingFile(file.getFileName())) && all;
    return moveInto(staged, show) && all;
}

void settle(const juce::File& folder)
{
    const juce::File show = showOf(folder);
    if (show == juce::File() || !folder.isDirectory() || folder.isSymbolicLink())
        return;
    const bool complete = isRegularFile(folder.getChildFile(show.getFileName()));
    if (complete)
        moveSetIn(folder, show);
    folder.deleteRecursively();
    std::fprintf(stderr, "R60-Edit: the export of %s that was cut short %s\n", show.getFullPathName().toRawUTF8(),
                 complete ? "is finished" : "is removed; the files there are as they were before it");
}
} // namespace

juce::File ShowStaging::noteFile() { return settings_file("Kshow/exports.saving"); }

void ShowStaging::finishLeft()
{
    const juce::File note = noteFile();
    statefile_removeLeftovers(note);
    if (!note.exists())
        return;
    juce::MemoryBlock text;
    if (fileio_readWhole(note, noteMax, text))
    {
        const juce::String path = utf8_toString(static_cast<const char*>(text.getData()), text.getSize());
        if (juce::File::isAbsolutePath(path))
            settle(juce::File(path));
    }
    note.deleteFile();
}

ShowStaging::ShowStaging(const juce::File& show) : show(show), folder(stagingFolderOf(show))
{
    finishLeft();
    // Without the note the export still goes ahead; a kill could then leave
    // the folder until the next export to the same name.
    const juce::File note = noteFile();
    const juce::String path = folder.getFullPathName();
    if (note.getParentDirectory().createDirectory())
        fileio_replaceWhole(note, path.toRawUTF8(), path.getNumBytesAsUTF8());
    folder.deleteRecursively();
    ready = show.getParentDirectory().createDirectory() && folder.createDirectory();
}

ShowStaging::~ShowStaging()
{
    folder.deleteRecursively();
    noteFile().deleteFile();
}

juce::File ShowStaging::place(const juce::File& final) const
{
    return ready ? folder.getChildFile(final.getFileName()) : juce::File();
}

bool ShowStaging::commit() const { return ready && moveSetIn(folder, show); }
