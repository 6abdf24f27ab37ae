// Show files: exporting and importing the editor show with its companion
// scene and snippet files, the editor show reset, the internal show file and
// single scene files, with every file dialog answered by a script.
#include "show/worker_fixture.h"

#include "common/gui_session.h"
#include "show/scenes.h"
#include "show/showstaging.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <map>
#include <string>

namespace
{
// The progress window needs the framework's GUI services.
class GuiEnvironment : public ::testing::Environment
{
public:
    void SetUp() override { gui = gui_startSession(); }
    void TearDown() override { gui.reset(); }

private:
    std::unique_ptr<juce::ScopedJuceInitialiser_GUI> gui;
};
[[maybe_unused]] auto* const environment = ::testing::AddGlobalTestEnvironment(new GuiEnvironment);

int countLines(const std::string& text) { return static_cast<int>(std::count(text.begin(), text.end(), '\n')); }

// Every rename of the program passes here, so that a test can count them and
// have the process killed right after the one of its choice.
std::atomic<int> renamesDone{ 0 };
int killAfterRename = 0;
} // namespace

extern "C" int rename(const char* from, const char* to) noexcept
{
    const int result = renameat(AT_FDCWD, from, AT_FDCWD, to);
    if (++renamesDone == killAfterRename)
        kill(getpid(), SIGKILL);
    return result;
}

namespace
{

class ShowFiles : public WorkerFiles
{
protected:
    ShowFiles() : WorkerFiles("r60-showfiles-", juce::String::fromUTF8("Sh\xc3\xb6ws"))
    {
        scncopy = new Csceneentry(0, "scncopy", "copy-paste-buffer");
        scncopy->createPath();
    }
    ~ShowFiles() override
    {
        TreeDeleter{}(scncopy);
        scncopy = nullptr;
    }

    static Cshowfile* editor() { return root->pcshow->showfile; }
    juce::File stored(const char* name) const { return juce::File(fileio.basefolder + name); }

    // A stored editor-show scene: its file and its entry.
    void storeScene(int n, const char* name)
    {
        write(stored(Cfileio::sceneFilename(n)), "#4.0# scene " + std::string(name) + "\n/ch/01/mix ON -10 OFF\n");
        editor()->scenes[n]->nameText->setString(name, static_cast<int>(std::strlen(name)));
        editor()->scenes[n]->hasdata->setInt(1);
    }
    void storeSnippet(int n, const char* name)
    {
        write(stored(Cfileio::bitFilename(n)), "#4.0# snippet " + std::string(name) + "\n/ch/02/mix OFF -20 ON\n");
        editor()->snippets[n]->nameText->setString(name, static_cast<int>(std::strlen(name)));
        editor()->snippets[n]->hasdata->setInt(1);
    }

    void saveShowAs(const juce::File& file)
    {
        dialogs.answers.push_back(file.getFullPathName());
        worker.saveShow();
    }
};

TEST_F(ShowFiles, GalaIsSavedWithItsCompanionsAndLoadedBack)
{
    editor()->header->nameText->setString("Gala", 4);
    for (int c = 0; c < 4; ++c)
        editor()->cues[c]->numb->setInt(c == 2 ? 0 : 100 * (c + 1));
    storeScene(3, "Intro");
    storeScene(7, "Finale");
    storeSnippet(0, "Band");
    saveShowAs(folder.getChildFile("Gala")); // the extension is added

    ASSERT_EQ(dialogs.dialogs.size(), 1u);
    EXPECT_EQ(dialogs.dialogs[0], "save|Save showfile, scene and snippet files...|" +
                                      before.getChildFile("Gala.shw").getFullPathName().toStdString() + "|*.shw");
    const std::string show = contentOf(folder.getChildFile("Gala.shw"));
    const juce::StringArray lines = juce::StringArray::fromLines(juce::String::fromUTF8(show.c_str()));
    EXPECT_EQ(lines[0], "#4.0#");
    EXPECT_TRUE(lines[1].startsWith("show \"Gala\"")) << lines[1];
    // Cues up to the first unused one, then the entries in use.
    EXPECT_TRUE(lines[2].startsWith("cue/000 100")) << lines[2];
    EXPECT_TRUE(lines[3].startsWith("cue/001 200")) << lines[3];
    EXPECT_TRUE(lines[4].startsWith("scene/003 \"Intro\"")) << lines[4];
    EXPECT_TRUE(lines[5].startsWith("scene/007 \"Finale\"")) << lines[5];
    EXPECT_TRUE(lines[6].startsWith("snippet/000 \"Band\"")) << lines[6];
    EXPECT_EQ(countLines(show), 7);
    const char* const companions[][2] = { { "Gala.003.scn", ".R60-Edit/Kshow/scene.003" },
                                          { "Gala.007.scn", ".R60-Edit/Kshow/scene.007" },
                                          { "Gala.000.snp", ".R60-Edit/Kshow/snippet.000" } };
    for (const auto& [companion, source] : companions)
        EXPECT_EQ(contentOf(folder.getChildFile(companion)), contentOf(stored(source))) << companion;
    // Hidden ones included: nothing of the writing is left.
    EXPECT_EQ(folder.getNumberOfChildFiles(juce::File::findFilesAndDirectories, "*"), 4);
    EXPECT_EQ(curpath, folder.getChildFile("Gala").getFullPathName());
    EXPECT_FALSE(worker.saving());

    // Loading it back restores the entries and their files.
    scenes_initializePCShowData();
    ASSERT_FALSE(stored(".R60-Edit/Kshow/scene.003").exists());
    dialogs.answers.push_back(folder.getChildFile("Gala.shw").getFullPathName());
    worker.loadShow();
    EXPECT_EQ(dialogs.dialogs.back().rfind("open|Please select showfile to import...|", 0), 0u);
    EXPECT_TRUE(dialogs.alerts.empty());
    EXPECT_STREQ(editor()->header->nameText->getStringRef(), "Gala");
    EXPECT_EQ(editor()->cues[1]->numb->value, 200);
    EXPECT_EQ(editor()->cues[3]->numb->value, 0);
    EXPECT_STREQ(editor()->scenes[7]->nameText->getStringRef(), "Finale");
    for (int n : { 3, 7 })
        EXPECT_EQ(editor()->scenes[n]->hasdata->value, 1);
    EXPECT_EQ(editor()->snippets[0]->hasdata->value, 1);
    EXPECT_EQ(contentOf(stored(".R60-Edit/Kshow/scene.007")), contentOf(folder.getChildFile("Gala.007.scn")));
    EXPECT_EQ(contentOf(stored(".R60-Edit/Kshow/snippet.000")), contentOf(folder.getChildFile("Gala.000.snp")));
    EXPECT_EQ(juce::File::getCurrentWorkingDirectory(), folder);

    // A companion that cannot be read is named, and its entry keeps what
    // it was: a stored scene its name and file, an empty snippet stays empty.
    folder.getChildFile("Gala.007.scn").deleteFile();
    folder.getChildFile("Gala.000.snp").deleteFile();
    ASSERT_TRUE(folder.getChildFile("Gala.003.scn").deleteFile());
    ASSERT_EQ(mkfifo(folder.getChildFile("Gala.003.scn").getFullPathName().toRawUTF8(), 0600), 0);
    storeScene(3, "Mine");
    storeScene(7, "Kept");
    const std::string kept = contentOf(stored(".R60-Edit/Kshow/scene.007"));
    scenes_initBit(0);
    dialogs.alerts.clear();
    const std::string out = capture([&] { EXPECT_TRUE(worker.loadShowFile(folder.getChildFile("Gala.shw"))); });
    EXPECT_NE(out.find("Preset warning: file has no valid data!"), std::string::npos) << out;
    ASSERT_EQ(dialogs.alerts.size(), 1u);
    EXPECT_EQ(dialogs.alerts[0], "Some scene and snippet files of the show are missing...|These files could not be "
                                 "read, and their entries were left as they were:\nGala.003.scn\nGala.007.scn\n"
                                 "Gala.000.snp");
    EXPECT_EQ(editor()->scenes[7]->hasdata->value, 1);
    EXPECT_STREQ(editor()->scenes[7]->nameText->getStringRef(), "Kept");
    EXPECT_EQ(contentOf(stored(".R60-Edit/Kshow/scene.007")), kept);
    EXPECT_STREQ(editor()->scenes[3]->nameText->getStringRef(), "Mine");
    EXPECT_EQ(editor()->snippets[0]->hasdata->value, 0);
    EXPECT_FALSE(stored(".R60-Edit/Kshow/snippet.000").exists());
    // The rest of the show is the imported one.
    EXPECT_STREQ(editor()->header->nameText->getStringRef(), "Gala");
}

// An export killed at any moment leaves a show file (the old one, or the
// new one once it is in place), never one written in part; a set moved in
// part only while its hidden folder holds the rest with the new show file.
// The next start, or the next export to any name, finishes such a set and
// removes any other hidden folder, leaving the old set or the new one whole.
// The export runs in a child process, killed right after each rename in
// turn and after random times, over an old set and into an empty folder.
TEST_F(ShowFiles, AKilledExportLeavesTheOldSetOrTheNewOne)
{
    // Every kind of step is there in a small set; the kills after a time
    // need a large one to fall into the moments between its renames.
    int scenes = 6;
    int snippets = 4;
    const auto storeSet = [&](const char* generation) {
        editor()->header->nameText->setString(generation, 3);
        for (int n = 0; n < scenes; ++n)
            storeScene(n, generation);
        for (int n = 0; n < snippets; ++n)
            storeSnippet(n, generation);
    };
    const juce::File show = folder.getChildFile("Gala.shw");
    const juce::File staging = folder.getChildFile(".Gala.shw.saving");
    const std::string showName = show.getFileName().toStdString();
    const auto companion = [&](bool scene, int n) {
        return folder.getChildFile(juce::String::formatted(scene ? "Gala.%03d.scn" : "Gala.%03d.snp", n));
    };
    const auto content = [&](const juce::File& f) { return f.existsAsFile() ? contentOf(f) : std::string(); };
    std::map<std::string, std::map<std::string, std::string>> sets; // generation: file name to content
    const auto take = [&](const char* generation) {
        auto& set = sets[generation];
        set.clear();
        set[showName] = content(show);
        for (int n = 0; n < scenes; ++n)
            set[companion(true, n).getFileName().toStdString()] = content(companion(true, n));
        for (int n = 0; n < snippets; ++n)
            set[companion(false, n).getFileName().toStdString()] = content(companion(false, n));
    };
    // The two sets, the new one stored.
    const auto makeSets = [&] {
        storeSet("new");
        saveShowAs(show);
        take("new");
        storeSet("old");
        saveShowAs(show);
        take("old");
        ASSERT_NE(sets["old"], sets["new"]);
        storeSet("new");
    };
    makeSets();
    const auto layDown = [&](const std::map<std::string, std::string>* set) {
        for (const juce::File& f : folder.findChildFiles(juce::File::findFilesAndDirectories, false, "*"))
            f.deleteRecursively();
        if (set != nullptr)
            for (const auto& [name, text] : *set)
                write(folder.getChildFile(name), text);
    };
    // "old" or "new" when the whole set of that export is there, "none"
    // when no file of it is, else "mixed".
    const auto onDisk = [&]() -> std::string {
        for (const char* generation : { "old", "new" })
        {
            bool whole = true;
            for (const auto& [name, text] : sets[generation])
                whole = whole && content(folder.getChildFile(name)) == text;
            if (whole)
                return generation;
        }
        for (const auto& [name, text] : sets["new"])
            if (folder.getChildFile(name).exists())
                return "mixed";
        return "none";
    };

    const auto exportInChild = [&](int killAfter) {
        const pid_t child = fork();
        if (child == 0)
        {
            renamesDone = 0;
            killAfterRename = killAfter;
            curpath = show.getFullPathName();
            worker.run();
            _exit(0);
        }
        return child;
    };
    // What a killed export left, checked, then settled as the next start
    // or an export to another name does; the outcome for the tally.
    const auto checkAndSettle = [&](const std::string& run, bool overwrite, bool byStart) {
        const bool committing = staging.getChildFile(show.getFileName()).existsAsFile();
        const std::string left = onDisk();
        const std::string showLeft = content(show);
        if (overwrite)
            EXPECT_TRUE(showLeft == sets["old"][showName] || showLeft == sets["new"][showName])
                << (show.exists() ? "a show file written in part, " : "no show file, ") << run;
        else
            EXPECT_TRUE(!show.exists() || showLeft == sets["new"][showName]) << "a show file written in part, " << run;
        EXPECT_TRUE(left == (overwrite ? "old" : "none") || left == "new" || committing) << left << ", " << run;
        if (byStart)
            ShowStaging::finishLeft();
        else
        {
            curpath = folder.getChildFile("Other.shw").getFullPathName();
            worker.run();
        }
        const std::string settled = onDisk();
        EXPECT_EQ(settled, committing ? "new" : left) << run;
        EXPECT_FALSE(staging.exists()) << run;
        EXPECT_EQ(ShowStaging::noteFile().getParentDirectory().getNumberOfChildFiles(juce::File::findFiles,
                                                                                      "*exports*"),
                  0)
            << run;
        return (overwrite ? "over the old set: " : "first time: ") + left + (committing ? " (moving in)" : "") +
               " -> " + settled;
    };
    std::map<std::string, int> outcomes;

    // The renames of one export, counted in this process.
    layDown(&sets["old"]);
    renamesDone = 0;
    curpath = show.getFullPathName();
    worker.run();
    const int renames = renamesDone;
    ASSERT_EQ(onDisk(), "new");
    ASSERT_GT(renames, 2 * (scenes + snippets));
    for (int k = 1; k <= renames; ++k)
        for (const bool overwrite : { true, false })
        {
            layDown(overwrite ? &sets["old"] : nullptr);
            const pid_t child = exportInChild(k);
            ASSERT_GT(child, 0);
            int status = 0;
            waitpid(child, &status, 0);
            ASSERT_TRUE(WIFSIGNALED(status)) << "rename " << k;
            ++outcomes[checkAndSettle("killed after rename " + std::to_string(k), overwrite, k % 2 == 0)];
        }

    // Kills in the middle of a write, between renames. The time one export
    // in a child takes here sets the span the kills fall in.
    scenes = 60;
    snippets = 40;
    makeSets();
    layDown(nullptr);
    const juce::int64 start = juce::Time::getHighResolutionTicks();
    const pid_t timed = exportInChild(0);
    ASSERT_GT(timed, 0);
    waitpid(timed, nullptr, 0);
    const double exportMs =
        juce::Time::highResolutionTicksToSeconds(juce::Time::getHighResolutionTicks() - start) * 1000;
    ASSERT_EQ(onDisk(), "new");
    juce::Random random(42);
    for (int run = 0; run < 24; ++run)
    {
        const bool overwrite = run % 2 == 0;
        layDown(overwrite ? &sets["old"] : nullptr);
        const pid_t child = exportInChild(0);
        ASSERT_GT(child, 0);
        juce::Thread::sleep(static_cast<int>(random.nextDouble() * exportMs * 1.2));
        kill(child, SIGKILL);
        waitpid(child, nullptr, 0);
        ++outcomes[checkAndSettle("killed after a time, run " + std::to_string(run), overwrite, run % 4 < 2)];
    }
    for (const auto& [outcome, count] : outcomes)
        std::printf("%s: %d\n", outcome.c_str(), count);
    std::printf("renames of one export: %d; one export: %.0f ms\n", renames, exportMs);
}

TEST_F(ShowFiles, OlderShowsNameTheirCompanionsTheirOwnWay)
{
    // "#2.0": snippet n travels as number n + 1.
    write(folder.getChildFile("Old.shw"), "#2.0#\nsnippet/000 \"Band\" 0 0 0 0 1\n");
    write(folder.getChildFile("Old.001.snp"), "#2.0# snippet\n/ch/02/mix OFF\n");
    ASSERT_TRUE(worker.loadShowFile(folder.getChildFile("Old.shw")));
    EXPECT_EQ(editor()->snippets[0]->hasdata->value, 1);
    EXPECT_EQ(contentOf(stored(".R60-Edit/Kshow/snippet.000")), contentOf(folder.getChildFile("Old.001.snp")));

    // The old scene format: old scenes 1-99 become editor scenes 1-99,
    // companions have no extension, the global safes come along.
    write(folder.getChildFile("V1.shw"), "#1.0#\nglobal \"Old\" %00000011 %0 %0 %0 %0 %0 %0 %0 %0 %00000101\n"
                                         "A/001 \"First\" 0 \"note\" 5 0 1 0 0 1\n"
                                         "D/100 \"Hundred\" 0 \"\" 0 0 1 0 0 1\n");
    write(folder.getChildFile("V1.001"), "#1.0 scene\n/ch/01/mix ON\n");
    ASSERT_TRUE(worker.loadShowFile(folder.getChildFile("V1.shw")));
    EXPECT_EQ(editor()->scenes[1]->hasdata->value, 1);
    EXPECT_STREQ(editor()->scenes[1]->nameText->getStringRef(), "First");
    EXPECT_STREQ(editor()->scenes[1]->notes->getStringRef(), "note");
    EXPECT_EQ(editor()->scenes[1]->safes->value, 5);
    EXPECT_EQ(editor()->scenes[0]->hasdata->value, 0);
    EXPECT_EQ(editor()->scenes[99]->hasdata->value, 0);
    EXPECT_EQ(editor()->snippets[0]->hasdata->value, 0);
    EXPECT_EQ(contentOf(stored(".R60-Edit/Kshow/scene.001")), "#1.0 scene\n/ch/01/mix ON\n");
    EXPECT_EQ(editor()->header->inputs->value, 3);
    EXPECT_EQ(editor()->header->effects->value, 5);
    EXPECT_EQ(root->show->showfile->header->effects->value, 5);
}

// The progress window is on the desktop only while a show is saved: built
// with the worker it laid out its text at start and kept its bar's timer
// waking the idle program.
TEST_F(ShowFiles, TheProgressWindowIsOnTheDesktopOnlyWhileSaving)
{
    const auto progressWindows = [] {
        int n = 0;
        for (int i = 0; i < juce::Desktop::getInstance().getNumComponents(); ++i)
            if (auto* w = dynamic_cast<juce::AlertWindow*>(juce::Desktop::getInstance().getComponent(i)))
                n += w->getName() == "Saving showfile, scene and snippet files..." ? 1 : 0;
        return n;
    };
    EXPECT_EQ(progressWindows(), 0);
    struct Watch : juce::Timer
    {
        std::function<int()> count;
        int most = 0;
        void timerCallback() override { most = std::max(most, count()); }
    } watch;
    watch.count = progressWindows;
    watch.startTimer(5);
    storeScene(3, "Intro");
    saveShowAs(folder.getChildFile("Gala.shw"));
    watch.stopTimer();
    EXPECT_EQ(watch.most, 1);
    EXPECT_EQ(progressWindows(), 0);
    EXPECT_FALSE(worker.saving());
}

TEST_F(ShowFiles, OnlyTheShowFileWithoutStoredEntriesOrWithAShortPath)
{
    saveShowAs(folder.getChildFile("Empty.shw"));
    EXPECT_EQ(folder.getNumberOfChildFiles(juce::File::findFiles), 1);
    EXPECT_EQ(countLines(contentOf(folder.getChildFile("Empty.shw"))), 2); // no cue in use

    // Four characters or fewer leave no stem: no companion is even tried.
    editor()->scenes[3]->hasdata->setInt(1);
    curpath = ".shw";
    const std::string out = capture([&] { worker.runThread(); });
    EXPECT_EQ(curpath, "");
    EXPECT_EQ(out.find("no valid data"), std::string::npos) << out;
}

TEST_F(ShowFiles, CancelledDialogsDoNothing)
{
    storeScene(3, "Keep");
    for (auto action : { &PresetWorker::saveShow, &PresetWorker::loadShow, &PresetWorker::loadSceneFile })
    {
        dialogs.answers.push_back("");
        (worker.*action)();
    }
    worker.saveAsScene(true, "scene");
    EXPECT_EQ(dialogs.dialogs.size(), 4u);
    EXPECT_TRUE(dialogs.alerts.empty());
    EXPECT_EQ(editor()->scenes[3]->hasdata->value, 1);
    EXPECT_EQ(folder.getNumberOfChildFiles(juce::File::findFiles), 0);
    EXPECT_EQ(curpath, "");
}

TEST_F(ShowFiles, ResetEmptiesTheEditorShowAndKeepsTheConsoleSafes)
{
    editor()->header->nameText->setString("Gala", 4);
    editor()->header->version->setString("old", 3);
    editor()->cues[0]->numb->setInt(100);
    storeScene(4, "Verse");
    storeSnippet(9, "Band");
    root->show->showfile->header->chan16->setInt(0x0f0f);
    root->show->showfile->header->effects->setInt(0x81);

    scenes_initializePCShowData();
    EXPECT_STREQ(editor()->header->nameText->getStringRef(), "R60-Edit Show");
    EXPECT_STREQ(editor()->header->version->getStringRef(), "R60-Edit 4.00");
    EXPECT_EQ(editor()->cues[0]->numb->value, 0);
    EXPECT_EQ(editor()->scenes[4]->hasdata->value, 0);
    EXPECT_EQ(stored(".R60-Edit/Kshow").getNumberOfChildFiles(juce::File::findFiles), 1); // the show file alone
    EXPECT_EQ(editor()->header->chan16->value, 0x0f0f);

    // The internal show file: no header line, one line per node, paths from
    // the show node on.
    const std::string text = contentOf(stored(preset_internalShowFile));
    const juce::StringArray lines = juce::StringArray::fromLines(juce::String::fromUTF8(text.c_str()));
    EXPECT_EQ(countLines(text), 701);
    EXPECT_TRUE(lines[0].startsWith("showfile/show \"R60-Edit Show\"")) << lines[0];
    EXPECT_TRUE(lines[0].contains(" 3855 ")) << lines[0];
    EXPECT_TRUE(lines[1].startsWith("showfile/cue/000 ")) << lines[1];
    EXPECT_TRUE(lines[500].startsWith("showfile/cue/499 ")) << lines[500];
    EXPECT_TRUE(lines[501].startsWith("showfile/scene/000 ")) << lines[501];
    EXPECT_TRUE(lines[601].startsWith("showfile/snippet/000 ")) << lines[601];
    EXPECT_TRUE(lines[700].startsWith("showfile/snippet/099 ")) << lines[700];
}

TEST_F(ShowFiles, InternalShowFileReadsBackTheSameShow)
{
    editor()->header->nameText->setString("Tour", 4);
    editor()->cues[0]->numb->setInt(101);
    editor()->cues[0]->scene->setInt(5);
    storeScene(5, "Opener");
    storeSnippet(2, "Drums");
    ASSERT_TRUE(worker.saveInternalShow());
    const std::string first = contentOf(stored(preset_internalShowFile));

    for (int n = 0; n < Cshowfile::sceneCount; ++n)
        editor()->scenes[n]->reset();
    editor()->snippets[2]->reset();
    editor()->cues[0]->reset();
    juce::File file = stored(preset_internalShowFile);
    root->pcshow->loadFromFile(&file);
    EXPECT_STREQ(editor()->scenes[5]->nameText->getStringRef(), "Opener");
    EXPECT_EQ(editor()->cues[0]->scene->value, 5);
    ASSERT_TRUE(worker.saveInternalShow());
    EXPECT_EQ(contentOf(stored(preset_internalShowFile)), first);

    // At start, an entry whose file has gone reads empty.
    stored(Cfileio::bitFilename(2)).deleteFile();
    worker.dropMissingEntries();
    EXPECT_EQ(editor()->snippets[2]->hasdata->value, 0);
    EXPECT_EQ(editor()->scenes[5]->hasdata->value, 1);
}

TEST_F(ShowFiles, FailedWritesAreReported)
{
    // A folder where the show folder should be: nothing can be written there.
    stored(".R60-Edit").createDirectory();
    write(stored(".R60-Edit/Kshow"), "not a folder");
    std::string out = capture([&] { EXPECT_FALSE(worker.saveInternalShow()); });
    EXPECT_NE(out.find("Preset warning: FILE I/O ERROR!"), std::string::npos) << out;

    // A show into a folder that cannot be made.
    write(folder.getChildFile("blocked"), "a file");
    out = capture([&] { saveShowAs(folder.getChildFile("blocked").getChildFile("Gala.shw")); });
    EXPECT_NE(out.find("Preset warning: FILE I/O ERROR!"), std::string::npos) << out;

    // A companion that cannot be written is reported; the others are written.
    stored(".R60-Edit/Kshow").deleteFile();
    storeScene(3, "Intro");
    storeScene(7, "Finale");
    write(folder.getChildFile("Gala.003.scn").getChildFile("in the way"), "x");
    out = capture([&] { saveShowAs(folder.getChildFile("Gala.shw")); });
    EXPECT_NE(out.find("Preset warning: FILE I/O ERROR!"), std::string::npos) << out;
    EXPECT_TRUE(folder.getChildFile("Gala.shw").existsAsFile());
    EXPECT_TRUE(folder.getChildFile("Gala.007.scn").existsAsFile());
}

TEST_F(ShowFiles, UnusableShowFilesLeaveTheEditorShowAlone)
{
    storeScene(3, "Keep");
    editor()->header->nameText->setString("Mine", 4);
    write(folder.getChildFile("Garbage.shw"), "no show here\n");
    write(folder.getChildFile("Empty.shw"), "");
    // Read on the message thread, these would block it or never end.
    ASSERT_EQ(mkfifo(folder.getChildFile("Pipe.shw").getFullPathName().toRawUTF8(), 0600), 0);
    ASSERT_TRUE(juce::File("/dev/zero").createSymbolicLink(folder.getChildFile("Zero.shw"), true));
    ASSERT_TRUE(folder.getChildFile("Huge.shw").create());
    ASSERT_EQ(truncate(folder.getChildFile("Huge.shw").getFullPathName().toRawUTF8(), 3LL << 30), 0);
    const juce::File cases[] = { folder.getChildFile("Garbage.shw"), folder.getChildFile("Empty.shw"),
                                 folder.getChildFile("Missing.shw"), folder, folder.getChildFile("Pipe.shw"),
                                 folder.getChildFile("Zero.shw"), juce::File("/dev/urandom"),
                                 folder.getChildFile("Huge.shw"),
                                 // The reset would delete the scene files the internal show points at.
                                 stored(preset_internalShowFile) };
    ASSERT_TRUE(worker.saveInternalShow());
    for (const juce::File& f : cases)
    {
        dialogs.alerts.clear();
        dialogs.answers.push_back(f.getFullPathName());
        worker.loadShow();
        ASSERT_EQ(dialogs.alerts.size(), 1u) << f.getFullPathName();
        EXPECT_EQ(dialogs.alerts[0], "Failed to open showfile...|This wasn't a valid file...");
        EXPECT_EQ(editor()->scenes[3]->hasdata->value, 1);
        EXPECT_STREQ(editor()->header->nameText->getStringRef(), "Mine");
        EXPECT_TRUE(stored(Cfileio::sceneFilename(3)).existsAsFile());
    }

    // A show file cut short gives what it holds but its last line, cut
    // short too, which the message names.
    write(folder.getChildFile("Cut.shw"), "#4.0#\nshow \"Cut\"\nscene/003 \"Int");
    dialogs.alerts.clear();
    EXPECT_TRUE(worker.loadShowFile(folder.getChildFile("Cut.shw")));
    EXPECT_EQ(dialogs.alerts, (std::vector<std::string>{ "Some lines of the file were left out...|" +
                                                         folder.getChildFile("Cut.shw").getFullPathName().toStdString() +
                                                         ": line 3 left out (a quote left open or inside a "
                                                         "text, over 512 bytes, or a control byte in it)" }));
    EXPECT_STREQ(editor()->header->nameText->getStringRef(), "Cut");
    EXPECT_EQ(editor()->scenes[3]->hasdata->value, 0);
}

TEST_F(ShowFiles, SceneSavedFromTheCopyIsNamedAfterItsFile)
{
    scncopy->nameText->setString("old", 3);
    scncopy->notes->setString("old notes", 9);
    scncopy->safes->setInt(7);
    const std::string body = "/ch/01/mix ON -10 OFF\n";
    std::memcpy(fileio.buffer.get() + Cfileio::headerSize, body.data(), body.size());
    fileio.worklen = Cfileio::headerSize + static_cast<int>(body.size());
    dialogs.answers.push_back(folder.getChildFile("Verse").getFullPathName());
    worker.saveAsScene(true, "scene");

    EXPECT_EQ(dialogs.dialogs[0],
              "save|Save as scene file...|" + before.getChildFile("scene.scn").getFullPathName().toStdString() + "|*.scn");
    const std::string text = contentOf(folder.getChildFile("Verse.scn"));
    ASSERT_EQ(text.size(), static_cast<size_t>(fileio.worklen));
    EXPECT_EQ(text.substr(0, 28), "#4.0# \"Verse\" \"\" %000000000 ");
    EXPECT_EQ(text.substr(Cfileio::headerSize), body);
    EXPECT_EQ(juce::File::getCurrentWorkingDirectory(), folder);
    EXPECT_EQ(curpath, folder.getChildFile("Verse.scn").getFullPathName());

    // The tree keeps names in Latin-1.
    dialogs.answers.push_back(folder.getChildFile(juce::String::fromUTF8("Caf\xc3\xa9.scn")).getFullPathName());
    worker.saveAsScene(true, "scene");
    EXPECT_STREQ(scncopy->nameText->getStringRef(), "Caf\xe9");
    EXPECT_TRUE(folder.getChildFile(juce::String::fromUTF8("Caf\xc3\xa9.scn")).existsAsFile());

    // Nothing to store: reported, no file.
    fileio.worklen = 0;
    dialogs.answers.push_back(folder.getChildFile("Nothing.scn").getFullPathName());
    const std::string out = capture([&] { worker.saveAsScene(false, "scene"); });
    EXPECT_NE(out.find("Preset warning: FILE I/O ERROR!"), std::string::npos);
    EXPECT_FALSE(folder.getChildFile("Nothing.scn").exists());
}

TEST_F(ShowFiles, SceneFileIsLookedUpWithItsOwnExtension)
{
    dialogs.answers.push_back(folder.getChildFile("song.txt").getFullPathName());
    worker.loadSceneFile();
    ASSERT_EQ(dialogs.alerts.size(), 1u);
    EXPECT_EQ(dialogs.alerts[0], "Failed to open scene file...|This wasn't a valid file...");
    EXPECT_EQ(dialogs.dialogs[0].rfind("open|Please select scenefile...|", 0), 0u);

    dialogs.alerts.clear();
    write(folder.getChildFile("song.scn"), "#4.0# \"song\"\n/ch/01/mix ON -10 OFF\n");
    settle();
    dialogs.answers.push_back(folder.getChildFile("song.txt").getFullPathName());
    worker.loadSceneFile();
    EXPECT_TRUE(dialogs.alerts.empty());
    EXPECT_EQ(curpath, folder.getChildFile("song.scn").getFullPathName());
    EXPECT_EQ(juce::File::getCurrentWorkingDirectory(), folder);
    bool posted = false;
    sMSG m;
    while (queue->ring().takeMessage(m))
        if (m.kind == MSG_TEXTBLOCK)
        {
            auto* block = static_cast<sTextBlock*>(m.payload);
            posted = std::string(block->text, static_cast<size_t>(block->length)).find("ch/01/mix") != std::string::npos;
            sTextBlock::release(block);
        }
    EXPECT_TRUE(posted);
}

TEST_F(ShowFiles, EditorShowChangesAreWrittenAfterAPause)
{
    const juce::File internal = stored(preset_internalShowFile);
    const auto changeAndDispatch = [&](Cparam* p, int value) {
        settle();
        p->setInt(value);
        sMSG m;
        while (queue->ring().takeMessage(m))
            worker.processMessage(&m);
    };
    changeAndDispatch(root->show->showfile->cues[0]->numb, 100); // the console show
    juce::MessageManager::getInstance()->runDispatchLoopUntil(PresetWorker::internalShowDelayMs + 300);
    EXPECT_FALSE(internal.exists());

    changeAndDispatch(editor()->cues[0]->numb, 100);
    juce::MessageManager::getInstance()->runDispatchLoopUntil(PresetWorker::internalShowDelayMs / 2);
    EXPECT_FALSE(internal.exists()); // not at once
    const juce::uint32 deadline = juce::Time::getMillisecondCounter() + 5000;
    while (!internal.exists() && juce::Time::getMillisecondCounter() < deadline)
        juce::MessageManager::getInstance()->runDispatchLoopUntil(50);
    EXPECT_NE(contentOf(internal).find("showfile/cue/000 100"), std::string::npos);
}
} // namespace
