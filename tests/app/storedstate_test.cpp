#include "app/storedstate.h"

#include "model/builtin.h"
#include "model/fileio.h"
#include "model/guiprefs.h"
#include "model/local.h"
#include "model/preset.h"
#include "model/root.h"
#include "model/settings.h"
#include "model/statefile.h"

#include <gtest/gtest.h>

#include <cstring>
#include <iterator>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace
{
// Fresh trees and an empty settings folder for every test, as at a first
// start; restart() builds new trees over the same folder.
class StoredState : public ::testing::Test
{
protected:
    void SetUp() override
    {
        settings_folder().deleteRecursively();
        makeTrees();
    }
    void TearDown() override { dropTrees(); }

    static void makeTrees()
    {
        root = new Croot();
        root->createPath();
        local = new Clocal();
        local->createPath();
    }
    static void dropTrees()
    {
        delete local;
        local = nullptr;
        delete root;
        root = nullptr;
    }
    static void restart()
    {
        dropTrees();
        makeTrees();
        state_load();
    }

    static std::string subtreeText(Cnode* tree, const char* path)
    {
        const auto text = statefile_text({ tree->locateChild(path) }, 1);
        return text ? std::string(text->begin(), text->end()) : std::string();
    }
    static int filesLike(const char* pattern)
    {
        return settings_file(state_libraryFolderName).getNumberOfChildFiles(juce::File::findFiles, pattern);
    }
    static void write(const char* name, const std::string& text)
    {
        const juce::File file = settings_file(name);
        file.getParentDirectory().createDirectory();
        ASSERT_TRUE(file.replaceWithText(text));
    }
    static std::string text(const Cparam* p) { return p->getStringRef(); }
};

TEST_F(StoredState, FirstStartWithAnEmptyFolder)
{
    state_load();
    state_loadLibrary();

    Clocalprefs* prefs = root->guiprefs;
    EXPECT_EQ(prefs->bank[0]->count->value, 32);
    EXPECT_EQ(prefs->bank[5]->count->value, 80);
    EXPECT_EQ(prefs->bank[6]->count->value, 0);

    // The built-in console init of model 0.
    Croot* reference = new Croot();
    reference->createPath();
    consoleinit_apply(reference, 0);
    for (const char* path : { "ch/01", "bus/16", "main", "fx", "headamp" })
        EXPECT_EQ(subtreeText(root, path), subtreeText(reference, path)) << path;
    delete reference;

    for (const Csceneentry* scene : root->pcshow->showfile->scenes)
        EXPECT_EQ(scene->hasdata->value, 0);
    char address[32];
    std::snprintf(address, sizeof address, "%d.%d.%d.%d", root->prefs->addr[0]->value, root->prefs->addr[1]->value,
                  root->prefs->addr[2]->value, root->prefs->addr[3]->value);
    EXPECT_EQ(text(local->setup->network->ipaddr), address);
    EXPECT_EQ(root->stat->aes50state->value, std::min(31, root->stat->aes50state->max));

    EXPECT_EQ(filesLike("libchan.*"), 76);
    EXPECT_EQ(filesLike("libfx.*"), 54);
    EXPECT_EQ(filesLike("librout.*"), 4);

    EXPECT_TRUE(state_save());
    EXPECT_TRUE(settings_file(state_initFileName).existsAsFile());
    EXPECT_TRUE(settings_file("R60Edit.prefs").existsAsFile());
}

TEST_F(StoredState, SecondStartReadsBackWhatTheFirstWrote)
{
    state_load();
    root->strips[0]->config->nameText->setString("Kick", 4);
    root->strips[0]->mix->fader->setInt(767);
    root->guiprefs->activebank->setInt(3);
    root->guiprefs->bank[0]->count->setInt(5);
    root->guiprefs->windows[0]->state->setString("0 20 30 1172 740", 16);
    // Status values that every start sets afresh.
    root->prefs->remoteIoenable->setInt(1);
    root->stat->kcardtype->setInt(3);
    ASSERT_TRUE(state_save());
    const std::string consoleText = subtreeText(root, "ch/01");

    restart();
    EXPECT_EQ(text(root->strips[0]->config->nameText), "Kick");
    EXPECT_EQ(root->strips[0]->mix->fader->value, 767);
    EXPECT_EQ(subtreeText(root, "ch/01"), consoleText);
    EXPECT_EQ(root->guiprefs->activebank->value, 3);
    // The stored banks count, not the defaults.
    EXPECT_EQ(root->guiprefs->bank[0]->count->value, 5);
    EXPECT_EQ(text(root->guiprefs->windows[0]->state), "0 20 30 1172 740");
    EXPECT_EQ(root->prefs->remoteIoenable->value, 0);
    EXPECT_EQ(root->stat->kcardtype->value, 0);
}

// The selection is not stored: a start shows the first strip selected, and
// the position in the active bank is where that strip lies in it; a bank
// without it keeps the stored position.
TEST_F(StoredState, TheBankPositionIsWhereTheSelectionLies)
{
    struct Case
    {
        const char* what;
        int bank;
        int positionAfter;
    };
    const Case cases[] = { { "the bank holds the selection", 0, 0 }, { "a bank without it", 4, 5 } };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        settings_folder().deleteRecursively();
        restart();
        root->guiprefs->activebank->setInt(c.bank);
        root->stat->selidx->setInt(5);
        root->guiprefs->activechannel->setInt(5);
        ASSERT_TRUE(state_save());

        restart();
        EXPECT_EQ(root->stat->selidx->value, 0);
        EXPECT_EQ(root->guiprefs->activechannel->value, c.positionAfter);
    }
}

// A preferences file without bank lines: the banks stay as built. (An empty
// file is no preferences file; see below.)
TEST_F(StoredState, APreferencesFileKeepsTheDefaultBanksAway)
{
    write("R60Edit.prefs", "-guiprefs/activebank 4\n");
    state_load();
    EXPECT_EQ(root->guiprefs->activebank->value, 4);
    EXPECT_EQ(root->guiprefs->bank[0]->count->value, 0);
    EXPECT_EQ(root->guiprefs->bank[5]->count->value, 0);
}

TEST_F(StoredState, DamagedFilesLoadWhatTheyCan)
{
    write(state_initFileName, "ch/01/config \"Snare\"\nch/01/mix ON\nch/02/mix ON\n\x01\xff garbage \"\n/no/such/node 5\n"
                              "ch/02/config \"Tom");
    write("R60Edit.prefs", "-guiprefs/activebank 4\n-guiprefs/activebank x y z\n");
    state_load();
    EXPECT_EQ(text(root->strips[0]->config->nameText), "Snare");
    // A line cut short is left out whole.
    EXPECT_EQ(text(root->strips[1]->config->nameText), "");
    EXPECT_EQ(root->guiprefs->activebank->value, 4);
}

// State files that are no state files: the program starts from the
// built-in console state and the default banks, says so, and keeps the
// files aside through the next save. A file cut short gets the built-in
// values for what it lacks.
TEST_F(StoredState, DamagedStateFilesAreKeptAsideAndTheBuiltInStateUsed)
{
    struct Case
    {
        const char* what;
        std::string bytes;
        bool kept;       // moved aside as "<name>.bad"
        const char* ch1; // name of channel 1 afterwards
    };
    const std::string line = "ch/01/config \"Snare\" 1 RD 1\n";
    std::string utf16;
    for (const char c : line)
        utf16 += std::string(1, c) + '\0';
    const Case cases[] = {
        { "empty", "", true, "" },
        { "binary", std::string("\x1f\x8b\x08\0\0\0\0\0\0\x03\xed\x5d", 12), true, "" },
        { "UTF-16", "\xFF\xFE" + utf16, true, "" },
        { "byte-order mark", "\xEF\xBB\xBF" + line, false, "Snare" },
        { "cut short", line + "ch/02/config \"To", false, "Snare" },
    };
    const std::unique_ptr<Croot> reference(new Croot());
    reference->createPath();
    consoleinit_apply(reference.get(), 0);
    for (const Case& c : cases)
    {
        settings_folder().deleteRecursively();
        dropTrees();
        makeTrees();
        // Replaced by no data the framework deletes a file, so an empty one
        // is written as an empty text.
        write(state_initFileName, "");
        if (!c.bytes.empty())
        {
            ASSERT_TRUE(settings_file(state_initFileName).replaceWithData(c.bytes.data(), c.bytes.size()));
        }
        write("R60Edit.prefs", "");
        ::testing::internal::CaptureStderr();
        state_load();
        const std::string said = ::testing::internal::GetCapturedStderr();

        EXPECT_EQ(text(root->strips[0]->config->nameText), c.ch1) << c.what;
        for (const char* path : { "ch/03", "bus/16", "headamp" })
            EXPECT_EQ(subtreeText(root, path), subtreeText(reference.get(), path)) << c.what << " " << path;
        // The empty preferences file is no preferences file either.
        EXPECT_EQ(root->guiprefs->bank[0]->count->value, 32) << c.what;
        EXPECT_NE(said.find("R60Edit.prefs.bad"), std::string::npos) << c.what << ": " << said;
        EXPECT_EQ(said.find("R60Edit.init.bad") != std::string::npos, c.kept) << c.what << ": " << said;

        ASSERT_TRUE(state_save());
        const juce::File bad = settings_file(juce::String(state_initFileName) + ".bad");
        EXPECT_EQ(bad.existsAsFile(), c.kept) << c.what;
        juce::MemoryBlock kept;
        if (c.kept && bad.loadFileAsData(kept))
        {
            EXPECT_EQ(std::string(static_cast<const char*>(kept.getData()), kept.getSize()), c.bytes) << c.what;
        }
        EXPECT_TRUE(settings_file("R60Edit.prefs.bad").existsAsFile()) << c.what;
        EXPECT_TRUE(settings_file(state_initFileName).loadFileAsString().contains("ch/16/config")) << c.what;
    }
}

TEST_F(StoredState, SceneHeadersRebuildStoredScenesWithoutAShowFile)
{
    Cfileio fileio;
    Preset worker(&fileio);
    preset = &worker;
    const std::string header = "#4.0# \"Verse\" \"soft\" %000010001" + std::string(127 - 31, ' ') + "\n";
    write("Kshow/scene.007", header + "/ch/01/config \"x\"\n");
    write("Kshow/scene.008", "#2.0#" + header.substr(5));
    write("Kshow/scene.009", "#4.0# short\n");
    write("Kshow/scene.010", "4.0# \"No\"\n");
    state_load();
    preset = nullptr;
    const auto& scenes = root->pcshow->showfile->scenes;
    for (const int n : { 7, 8, 9 })
        EXPECT_EQ(scenes[n]->hasdata->value, 1) << n;
    EXPECT_EQ(scenes[10]->hasdata->value, 0);
    EXPECT_EQ(text(scenes[7]->nameText), "Verse");
    EXPECT_EQ(text(scenes[7]->notes), "soft");
    EXPECT_EQ(scenes[7]->safes->value, 17);
    EXPECT_EQ(text(scenes[9]->nameText), "short");
}

TEST_F(StoredState, TheShowFileLoadsTheEditorShowAndItsSafes)
{
    write(state_showFileName, "showfile/show/inputs 5\nshowfile/show/effects 3\nshowfile/scene/001/hasdata 1\n");
    state_load();
    const Cshowfile* editor = root->pcshow->showfile;
    EXPECT_EQ(editor->header->inputs->value, 5);
    EXPECT_EQ(root->show->showfile->header->inputs->value, 5);
    EXPECT_EQ(root->show->showfile->header->effects->value, 3);
}

// A scene or snippet file always stands for a stored entry: one that a show
// file cut short no longer lists comes back from its file, is named on
// standard error and is in the show file the next exit writes.
TEST_F(StoredState, EntriesAShowFileCutShortLeavesOutComeFromTheirFiles)
{
    Cfileio fileio;
    Preset worker(&fileio);
    preset = &worker;
    state_load();
    const auto header = [](const std::string& values) { return values + std::string(127 - values.size(), ' ') + "\n"; };
    Cshowfile* editor = root->pcshow->showfile;
    for (const auto& [n, name] : { std::pair{ 5, "Verse" }, { 50, "Finale" } })
    {
        write(Cfileio::sceneFilename(n) + 10, header("#4.0# \"" + std::string(name) + "\" \"\" %0") + "/ch/01/mix ON\n");
        editor->scenes[n]->nameText->setString(name, static_cast<int>(std::strlen(name)));
        editor->scenes[n]->hasdata->setInt(1);
    }
    write(Cfileio::bitFilename(3) + 10, header("#4.0# \"Band\" 0 0 0") + "/ch/02/mix ON\n");
    editor->snippets[3]->nameText->setString("Band", 4);
    editor->snippets[3]->hasdata->setInt(1);
    editor->cues[0]->numb->setInt(101);
    ASSERT_TRUE(state_save());
    juce::MemoryBlock saved;
    ASSERT_TRUE(settings_file(state_showFileName).loadFileAsData(saved));
    const std::string whole(static_cast<const char*>(saved.getData()), saved.getSize());
    struct
    {
        const char* where;
        size_t cut;
        const char* named; // on standard error
    } const cases[] = {
        { "among the cues", whole.find("showfile/cue/250"), "scene 5, scene 50, snippet 3" },
        { "inside the line of scene 50", whole.find("showfile/scene/050") + 22, "scene 50, snippet 3" },
        { "after the scenes", whole.find("showfile/snippet/000"), "snippet 3" },
    };
    for (const auto& c : cases)
    {
        write(state_showFileName, whole.substr(0, c.cut));
        ::testing::internal::CaptureStderr();
        restart();
        const std::string said = ::testing::internal::GetCapturedStderr();
        EXPECT_NE(said.find(std::string("does not list ") + c.named + ";"), std::string::npos) << c.where << ": " << said;
        editor = root->pcshow->showfile;
        EXPECT_EQ(editor->cues[0]->numb->value, 101) << c.where;
        for (const auto& [n, name] : { std::pair{ 5, "Verse" }, { 50, "Finale" } })
        {
            EXPECT_EQ(editor->scenes[n]->hasdata->value, 1) << c.where << ", scene " << n;
            EXPECT_EQ(text(editor->scenes[n]->nameText), name) << c.where;
        }
        EXPECT_EQ(editor->snippets[3]->hasdata->value, 1) << c.where;
        EXPECT_EQ(text(editor->snippets[3]->nameText), "Band") << c.where;
        EXPECT_EQ(editor->scenes[6]->hasdata->value, 0) << c.where;

        // The next exit writes them into the show file again.
        ASSERT_TRUE(state_save());
        ::testing::internal::CaptureStderr();
        restart();
        EXPECT_EQ(::testing::internal::GetCapturedStderr(), "") << c.where;
        EXPECT_EQ(root->pcshow->showfile->scenes[50]->hasdata->value, 1) << c.where;
        EXPECT_EQ(root->pcshow->showfile->snippets[3]->hasdata->value, 1) << c.where;
    }
    preset = nullptr;
}

// A damaged internal show file is kept aside, said, and the stored scenes
// and snippets come back from their own files, so that the next exit writes
// them into the new show file instead of an empty show.
TEST_F(StoredState, ADamagedShowFileIsKeptAsideAndTheEntriesFoundByTheirFiles)
{
    Cfileio fileio;
    Preset worker(&fileio);
    preset = &worker;
    const auto header = [](const std::string& values) { return values + std::string(127 - values.size(), ' ') + "\n"; };
    for (int n = 0; n < 3; ++n)
    {
        const std::string values = "#4.0# \"Scene " + std::to_string(n) + "\" \"\" %0";
        write(Cfileio::sceneFilename(n) + 10, header(values) + "/ch/01/mix ON\n");
    }
    write(Cfileio::bitFilename(4) + 10, header("#4.0# \"Band\" 0 0 0") + "/ch/02/mix ON\n");
    // Temporaries of writes a kill cut off go; files like them stay.
    const char* const leftovers[] = { "Kshow/.showfile_temp1a2b3c.shw", "Kshow/.scene_temp9f.003",
                                      "Kshow/.snippet_temp00aa.042" };
    const char* const others[] = { "Kshow/.scene_tempnotes.003", "Kshow/scene_temp9f.003", "Kshow/.scene_temp9f.txt" };
    for (const char* name : leftovers)
        write(name, "showfile/scene/050/hasdata 1\n");
    for (const char* name : others)
        write(name, "x\n");
    const std::string damaged("\x1f\x8b\x08\0\0\0\0\0\0\x03\xed\x5d showfile/show \"Lost\"", 31);
    ASSERT_TRUE(settings_file(state_showFileName).replaceWithData(damaged.data(), damaged.size()));

    ::testing::internal::CaptureStderr();
    state_load();
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("showfile.shw.bad"), std::string::npos) << said;
    const Cshowfile* show = root->pcshow->showfile;
    for (int n = 0; n < 3; ++n)
    {
        EXPECT_EQ(show->scenes[n]->hasdata->value, 1) << n;
        EXPECT_EQ(text(show->scenes[n]->nameText), "Scene " + std::to_string(n));
    }
    EXPECT_EQ(show->scenes[3]->hasdata->value, 0);
    EXPECT_EQ(show->snippets[4]->hasdata->value, 1);
    EXPECT_EQ(text(show->snippets[4]->nameText), "Band");
    for (const char* name : leftovers)
        EXPECT_FALSE(settings_file(name).exists()) << name;
    for (const char* name : others)
        EXPECT_TRUE(settings_file(name).exists()) << name;

    ASSERT_TRUE(state_save());
    juce::MemoryBlock kept;
    ASSERT_TRUE(settings_file(juce::String(state_showFileName) + ".bad").loadFileAsData(kept));
    EXPECT_EQ(std::string(static_cast<const char*>(kept.getData()), kept.getSize()), damaged);
    restart();
    preset = nullptr;
    EXPECT_EQ(text(root->pcshow->showfile->scenes[2]->nameText), "Scene 2");
    EXPECT_EQ(root->pcshow->showfile->snippets[4]->hasdata->value, 1);
}

// A show export cut short by a kill is settled at the next start: a set
// staged whole, with its show file, is moved in; one without its show file
// is removed and the old set left as it was. A note that names no staging
// folder of an export leads nowhere.
TEST_F(StoredState, TheStartSettlesAShowExportCutShort)
{
    const juce::File user = settings_folder().getSiblingFile("r60-user-shows");
    const juce::File staging = user.getChildFile(".Gala.shw.saving");
    struct
    {
        const char* what;
        juce::File noted;
        std::vector<const char*> staged;
        const char* show;  // Gala.shw afterwards
        const char* scene; // Gala.003.scn afterwards
    } const cases[] = {
        { "a whole set", staging, { "Gala.003.scn", "Gala.shw", ".Gala.004_temp1a.scn" }, "new", "new" },
        { "only the show file left to move", staging, { "Gala.shw" }, "new", "old" },
        { "a set cut short", staging, { "Gala.003.scn" }, "old", "old" },
        { "another folder", user.getChildFile(".keep"), { "Gala.shw" }, "old", "old" },
    };
    for (const auto& c : cases)
    {
        user.deleteRecursively();
        const auto put = [](const juce::File& f, const char* text) {
            ASSERT_TRUE(f.getParentDirectory().createDirectory());
            ASSERT_TRUE(f.replaceWithText(text));
        };
        put(user.getChildFile("Gala.shw"), "old");
        put(user.getChildFile("Gala.003.scn"), "old");
        for (const char* name : c.staged)
            put(c.noted.getChildFile(name), "new");
        write("Kshow/exports.saving", c.noted.getFullPathName().toStdString());

        restart();
        EXPECT_EQ(user.getChildFile("Gala.shw").loadFileAsString(), c.show) << c.what;
        EXPECT_EQ(user.getChildFile("Gala.003.scn").loadFileAsString(), c.scene) << c.what;
        EXPECT_FALSE(settings_file("Kshow/exports.saving").exists()) << c.what;
        EXPECT_EQ(c.noted.exists(), c.noted != staging) << c.what;
        EXPECT_EQ(user.getNumberOfChildFiles(juce::File::findFiles), 2) << c.what;
    }
    user.deleteRecursively();
}

TEST_F(StoredState, AnExistingLibraryFolderIsLeftAlone)
{
    ASSERT_TRUE(settings_file(state_libraryFolderName).createDirectory());
    state_loadLibrary();
    EXPECT_EQ(filesLike("*"), 0);

    // A plain file in its place: the presets cannot be written, and the
    // file stays as it was.
    settings_file(state_libraryFolderName).deleteRecursively();
    write(state_libraryFolderName, "not a folder");
    state_loadLibrary();
    EXPECT_EQ(settings_file(state_libraryFolderName).loadFileAsString(), "not a folder");
}

TEST_F(StoredState, TheEditorShowIsWrittenLastAndReadAtTheNextStart)
{
    Cfileio fileio;
    Preset worker(&fileio);
    preset = &worker;
    state_load();
    Cshowfile* editor = root->pcshow->showfile;
    editor->header->nameText->setString("Tour", 4);
    editor->cues[0]->numb->setInt(101);
    write("Kshow/scene.004", "#4.0# \"Verse\"\n/ch/01/config \"x\"\n");
    for (const int n : { 4, 5 })
        editor->scenes[n]->hasdata->setInt(1);
    editor->snippets[3]->hasdata->setInt(1);
    root->show->showfile->header->buses->setInt(9);
    ASSERT_TRUE(state_save());
    const juce::File show = settings_file(state_showFileName);
    ASSERT_TRUE(show.existsAsFile());
    EXPECT_GE(show.getLastModificationTime(), settings_file("R60Edit.prefs").getLastModificationTime());
    EXPECT_GE(settings_file("R60Edit.prefs").getLastModificationTime(),
              settings_file(state_initFileName).getLastModificationTime());

    restart();
    preset = nullptr;
    editor = root->pcshow->showfile;
    EXPECT_EQ(text(editor->header->nameText), "Tour");
    EXPECT_EQ(editor->cues[0]->numb->value, 101);
    // The console show's safes went with it.
    EXPECT_EQ(root->show->showfile->header->buses->value, 9);
    // An entry whose file is gone reads empty.
    EXPECT_EQ(editor->scenes[4]->hasdata->value, 1);
    EXPECT_EQ(editor->scenes[5]->hasdata->value, 0);
    EXPECT_EQ(editor->snippets[3]->hasdata->value, 0);
}

// The slot nodes of library 0-2, slot 1-100.
Clibpreset* slot(int library, int number) { return root->libs->slots[library * 100 + number - 1]; }

// A first start killed while the factory presets are written leaves the
// temporaries of slot writes; the next start removes them, and only them.
TEST_F(StoredState, TemporariesOfSlotWritesCutOffByAKillGo)
{
    const char* const leftovers[] = { "Klib/.libchan_temp1a2b3c4d.001", "Klib/.libfx_tempff.054",
                                      "Klib/.librout_temp0.004" };
    const char* const others[] = { "Klib/libchan.001", "Klib/.libchan_tempnotes.001", "Klib/.libfx_temp1a.txt",
                                   "Klib/librout_temp1a.004", "Klib/.libmine_temp1a.001" };
    for (const char* name : leftovers)
        write(name, "#4.0# 1 \"Half\"");
    for (const char* name : others)
        write(name, "#4.0# 1 \"Kept\" 0 %0 1\n");
    state_loadLibrary();
    for (const char* name : leftovers)
        EXPECT_FALSE(settings_file(name).exists()) << name;
    for (const char* name : others)
        EXPECT_TRUE(settings_file(name).exists()) << name;
    EXPECT_EQ(text(slot(0, 1)->nameText), "Kept");
}

// A first start killed while it wrote the factory presets left the note:
// the next start writes them all, over what is there, and removes it.
TEST_F(StoredState, AFillOfTheLibraryCutShortIsDoneAgain)
{
    write("Klib/libchan.001", "#4.0# 1 \"Half\"");
    write(state_libraryFillingNote, "");
    state_loadLibrary();
    EXPECT_EQ(filesLike("*"), 134);
    EXPECT_EQ(text(slot(0, 1)->nameText), "Kick In");
    EXPECT_FALSE(settings_file(state_libraryFillingNote).exists());

    write("Klib/libchan.001", "#4.0# 1 \"Mine\" 0 %0 1\n");
    state_loadLibrary();
    EXPECT_EQ(text(slot(0, 1)->nameText), "Mine") << "a library filled whole is the user's";
}

TEST_F(StoredState, FirstStartFillsTheLibraryAndReadsEverySlot)
{
    state_loadLibrary();
    EXPECT_EQ(filesLike("*"), 134);
    struct
    {
        const char* pattern;
        int library;
        int filled;
    } const libraries[] = { { "libchan.*", 0, 76 }, { "libfx.*", 1, 54 }, { "librout.*", 2, 4 } };
    for (const auto& lib : libraries)
    {
        EXPECT_EQ(filesLike(lib.pattern), lib.filled) << lib.pattern;
        for (int n = 1; n <= 100; ++n)
        {
            const Clibpreset* s = slot(lib.library, n);
            EXPECT_EQ(s->hasdata->value, n <= lib.filled ? 1 : 0) << lib.pattern << " " << n;
            EXPECT_EQ(text(s->nameText).empty(), n > lib.filled) << lib.pattern << " " << n;
            EXPECT_EQ(s->pos->value, n) << lib.pattern << " " << n;
            EXPECT_EQ(s->type->value, lib.library) << lib.pattern << " " << n;
        }
    }
    EXPECT_EQ(text(slot(0, 1)->nameText), "Kick In");
    EXPECT_EQ(slot(0, 1)->flags->value, 0b0011111000111100);
    EXPECT_EQ(text(slot(1, 54)->nameText), "Auto Filter");
    EXPECT_EQ(slot(1, 54)->flags->value, 41);
    EXPECT_EQ(slot(0, 77)->flags->value, 0);
}

TEST_F(StoredState, AnEmptyLibraryFolderLeavesEverySlotEmpty)
{
    // Names and marks of a library whose files went away since.
    state_loadLibrary();
    const juce::File folder = settings_file(state_libraryFolderName);
    for (const juce::File& f : folder.findChildFiles(juce::File::findFiles, false))
        ASSERT_TRUE(f.deleteFile());

    state_loadLibrary();
    EXPECT_EQ(filesLike("*"), 0);
    for (int library = 0; library < 3; ++library)
        for (int n = 1; n <= 100; ++n)
        {
            const Clibpreset* s = slot(library, n);
            EXPECT_EQ(s->hasdata->value, 0) << library << " " << n;
            EXPECT_EQ(text(s->nameText), "") << library << " " << n;
            EXPECT_EQ(s->flags->value, 0) << library << " " << n;
            EXPECT_EQ(s->pos->value, n) << library << " " << n;
        }
}

// Slot files as the start finds them in an existing library folder.
TEST_F(StoredState, StartReadsTheSlotHeadersAsTheyStand)
{
    const std::string longChannel = "#2.0# 9 \"Sixteen Chars 16\" 0 %0011111000111100 1";
    struct
    {
        const char* file;
        std::string content; // empty: a folder in the file's place
        int library;
        int number;
        const char* name;
        int flags;
        int hasdata;
    } const cases[] = {
        // A header filled to 131 characters: the first 128 hold all values.
        { "libchan.005", longChannel + std::string(131 - longChannel.size(), ' ') + "\n/config \"\" 1 RD\n", 0, 5,
          "Sixteen Chars 16", 0b0011111000111100, 1 },
        // Effects headers carry the effect code in decimal.
        { "libfx.003", "#2.0# 1 \"Plate\" 1 37 1\n", 1, 3, "Plate", 37, 1 },
        { "librout.002", "#2.0# 1 \"Stage\" 2 %0000000000000000 1" + std::string(98, ' ') + "\n", 2, 2, "Stage", 0, 1 },
        // The editor's own header form.
        { "libchan.099", "#4.0# 99 \"Mine\" 0 %0000000100000001 1" + std::string(88, ' ') + "\n", 0, 99, "Mine", 257,
          1 },
        { "libchan.010", "2.0# 10 \"No mark\" 0 %0000000000000001 1\n", 0, 10, "", 0, 0 },
        { "libfx.011", "", 1, 11, "", 0, 0 },
        { "libfx.012", "#", 1, 12, "", 0, 1 },
    };
    for (const auto& c : cases)
    {
        const juce::File f = settings_file(state_libraryFolderName).getChildFile(c.file);
        ASSERT_TRUE(f.getParentDirectory().createDirectory());
        ASSERT_TRUE(c.content.empty() ? f.createDirectory().wasOk()
                                      : f.replaceWithData(c.content.data(), c.content.size()));
    }

    state_loadLibrary();
    EXPECT_EQ(filesLike("*"), static_cast<int>(std::size(cases)) - 1);
    for (const auto& c : cases)
    {
        const Clibpreset* s = slot(c.library, c.number);
        EXPECT_EQ(s->pos->value, c.number) << c.file;
        EXPECT_EQ(text(s->nameText), c.name) << c.file;
        EXPECT_EQ(s->type->value, c.library) << c.file;
        EXPECT_EQ(s->flags->value, c.flags) << c.file;
        EXPECT_EQ(s->hasdata->value, c.hasdata) << c.file;
    }
}

TEST_F(StoredState, AFailedWriteIsReportedAndTheOtherFileStillWritten)
{
    state_load();
    ASSERT_TRUE(settings_file(state_initFileName).createDirectory());
    EXPECT_FALSE(state_save());
    EXPECT_TRUE(settings_file(state_initFileName).isDirectory());
    EXPECT_TRUE(settings_file("R60Edit.prefs").existsAsFile());
}
} // namespace
