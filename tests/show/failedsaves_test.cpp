// A save the user asked for that cannot be written is told in a box that
// names the file, besides the warning line on standard output, and writes
// nothing: into a folder that cannot be made (its place taken by a file,
// which stops root too), and over an old file while the disk takes no more
// than a few bytes, which leaves the old file as it was. Every file dialog
// is answered by a script; the show file tests set up the GUI services for
// the show's progress window.
#include "show/worker_fixture.h"

#include "model/file_size_limit.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace
{
std::string placeholder() { return "#" + std::string(126, ' ') + "\n"; }

std::string boxFor(const juce::File& file)
{
    return "FILE I/O ERROR!|This file could not be written:\n" + file.getFullPathName().toStdString();
}

// Shorter than any file a save writes.
constexpr rlim_t diskRoom = 100;

class FailedSaves : public WorkerFiles
{
protected:
    FailedSaves() : WorkerFiles("r60-failedsaves-", "Saves")
    {
        scncopy = new Csceneentry(0, "scncopy", "copy-paste-buffer");
        scncopy->createPath();
    }
    ~FailedSaves() override
    {
        TreeDeleter{}(scncopy);
        scncopy = nullptr;
    }

public:
    void storeLibraryPreset(int slot, const char* name)
    {
        const std::string text = placeholder() + "/config \"X\" 1 RD\n";
        worker.saveLibPreset(0, slot, static_cast<int>(text.size()), text.data(), name, 5);
    }
    juce::File slotFile(int slot) const
    {
        return juce::File(fileio.basefolder + Cfileio::getPresetFilename(0, static_cast<unsigned>(slot)));
    }

protected:
    // Every file and folder in folder, hidden ones included.
    static int entriesIn(const juce::File& folder)
    {
        return folder.getNumberOfChildFiles(juce::File::findFilesAndDirectories, "*");
    }
};

// One save of the user: what it needs stored first, then the save, which
// asks for its file (or folder) in place and answers the file it writes
// there.
struct Save
{
    const char* what;
    std::function<void(FailedSaves&)> prepare;
    std::function<juce::File(ScriptedDialogs&, PresetWorker&, const juce::File& place)> run;
};

void nothing(FailedSaves&) {}

const std::vector<Save>& saves()
{
    static const std::vector<Save> all{
        { "scene (ctrl + S on the Mixer tab)",
          nothing,
          [](ScriptedDialogs& dialogs, PresetWorker& worker, const juce::File& place) {
              worker.fileio->stateToWork();
              dialogs.answers.push_back(place.getChildFile("Verse.scn").getFullPathName());
              worker.saveAsScene(true, "scene");
              return place.getChildFile("Verse.scn");
          } },
        { "show",
          [](FailedSaves&) {
              // Two cues make the show file longer than the room on the disk.
              for (int c = 0; c < 2; ++c)
              {
                  Ccueentry* cue = root->pcshow->showfile->cues[c];
                  cue->numb->setInt(100 * (c + 1));
                  cue->nameText->setString("A cue of the evening", 20);
              }
          },
          [](ScriptedDialogs& dialogs, PresetWorker& worker, const juce::File& place) {
              dialogs.answers.push_back(place.getChildFile("Gala.shw").getFullPathName());
              worker.saveShow();
              return place.getChildFile("Gala.shw");
          } },
        { "library preset",
          [](FailedSaves& test) { test.storeLibraryPreset(2, "Lead"); },
          [](ScriptedDialogs& dialogs, PresetWorker& worker, const juce::File& place) {
              dialogs.answers.push_back(place.getChildFile("Lead.chn").getFullPathName());
              worker.saveAsLibPreset(0, 2, "Lead");
              return place.getChildFile("Lead.chn");
          } },
        { "library export",
          [](FailedSaves& test) { test.storeLibraryPreset(2, "Lead"); },
          [](ScriptedDialogs& dialogs, PresetWorker& worker, const juce::File& place) {
              Tpresetselection selection{};
              selection[2] = true;
              dialogs.answers.push_back(place.getFullPathName());
              worker.exportPresets(0, selection);
              return place.getChildFile("03-Lead.chn");
          } },
        { "channel preset (ctrl + S on a channel tab)",
          nothing,
          [](ScriptedDialogs& dialogs, PresetWorker& worker, const juce::File& place) {
              local->lib->chanscope->setInt(127);
              dialogs.answers.push_back(place.getChildFile("Kick.chn").getFullPathName());
              worker.saveAsChannelPreset(0);
              return place.getChildFile("Kick.chn");
          } },
    };
    return all;
}

TEST_F(FailedSaves, IntoAFolderThatCannotBeMadeTheBoxNamesTheFileAndNothingIsWritten)
{
    const juce::File blocked = folder.getChildFile("blocked");
    write(blocked, "a file where the folder should be");
    for (const Save& save : saves())
    {
        SCOPED_TRACE(save.what);
        dialogs.alerts.clear();
        save.prepare(*this);
        juce::File target;
        const std::string out = capture([&] { target = save.run(dialogs, worker, blocked); });
        EXPECT_EQ(dialogs.alerts, std::vector<std::string>{ boxFor(target) });
        EXPECT_NE(out.find("Preset warning: FILE I/O ERROR!\n"), std::string::npos) << out;
        EXPECT_EQ(contentOf(blocked), "a file where the folder should be");
        EXPECT_EQ(entriesIn(folder), 1);
    }
}

TEST_F(FailedSaves, OverAnOldFileOnAFullDiskTheBoxNamesTheFileAndTheOldFileStays)
{
    const juce::File kept = folder.getChildFile("kept");
    for (const Save& save : saves())
    {
        SCOPED_TRACE(save.what);
        kept.deleteRecursively();
        // A first save writes the file; then the disk fills up.
        save.prepare(*this);
        juce::File target = save.run(dialogs, worker, kept);
        ASSERT_TRUE(target.existsAsFile());
        write(target, "the old file\n");
        dialogs.alerts.clear();
        const std::string out = capture([&] {
            const FileSizeLimit full(diskRoom);
            target = save.run(dialogs, worker, kept);
        });
        EXPECT_EQ(dialogs.alerts, std::vector<std::string>{ boxFor(target) });
        EXPECT_NE(out.find("Preset warning: FILE I/O ERROR!\n"), std::string::npos) << out;
        EXPECT_EQ(contentOf(target), "the old file\n");
        EXPECT_EQ(entriesIn(kept), 1) << "nothing else is left beside it";
    }
}

// Storing a library slot writes a file of the settings folder.
TEST_F(FailedSaves, ALibrarySlotThatCannotBeWrittenIsNamedInTheBox)
{
    storeLibraryPreset(4, "Old");
    write(slotFile(4), "the old file\n");
    dialogs.alerts.clear();
    const std::string out = capture([&] {
        const FileSizeLimit full(diskRoom);
        storeLibraryPreset(4, "New");
    });
    EXPECT_EQ(dialogs.alerts, std::vector<std::string>{ boxFor(slotFile(4)) });
    EXPECT_EQ(out, "Preset warning: FILE I/O ERROR!\n");
    EXPECT_EQ(contentOf(slotFile(4)), "the old file\n");
}

// A show whose companions cannot be written either names them all in one
// box.
TEST_F(FailedSaves, AShowThatCannotBeWrittenNamesItsFilesInOneBox)
{
    Cshowfile* show = root->pcshow->showfile;
    for (int n : { 3, 7 })
    {
        write(juce::File(fileio.basefolder + Cfileio::sceneFilename(n)), "#4.0# scene\n/ch/01/mix ON -10 OFF\n");
        show->scenes[n]->hasdata->setInt(1);
    }
    const juce::File blocked = folder.getChildFile("blocked");
    write(blocked, "a file where the folder should be");
    dialogs.answers.push_back(blocked.getChildFile("Gala.shw").getFullPathName());
    const std::string out = capture([&] { worker.saveShow(); });
    std::string box = "FILE I/O ERROR!|These files could not be written:";
    for (const char* name : { "Gala.003.scn", "Gala.007.scn", "Gala.shw" })
        box += "\n" + blocked.getChildFile(name).getFullPathName().toStdString();
    EXPECT_EQ(dialogs.alerts, std::vector<std::string>{ box });
    std::string lines;
    for (int file = 0; file < 3; ++file)
        lines += "Preset warning: FILE I/O ERROR!\n";
    EXPECT_EQ(out, lines);
}
} // namespace
