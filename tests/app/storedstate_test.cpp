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

#include <string>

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

TEST_F(StoredState, APreferencesFileKeepsTheDefaultBanksAway)
{
    write("R60Edit.prefs", "");
    state_load();
    EXPECT_EQ(root->guiprefs->bank[0]->count->value, 0);
    EXPECT_EQ(root->guiprefs->bank[5]->count->value, 0);
}

TEST_F(StoredState, DamagedFilesLoadWhatTheyCan)
{
    write(state_initFileName, "ch/01/config \"Snare\"\n\x01\xff garbage \"\n/no/such/node 5\nch/02/config \"Tom");
    write("R60Edit.prefs", "-guiprefs/activebank 4\n-guiprefs/activebank x y z\n");
    state_load();
    EXPECT_EQ(text(root->strips[0]->config->nameText), "Snare");
    EXPECT_EQ(root->guiprefs->activebank->value, 4);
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
    write("Kshow/scene.007", "#4.0#" + std::string(122, ' ') + "\n");
    write(state_showFileName, "showfile/show/inputs 5\nshowfile/show/effects 3\nshowfile/scene/001/hasdata 1\n");
    state_load();
    const Cshowfile* editor = root->pcshow->showfile;
    EXPECT_EQ(editor->header->inputs->value, 5);
    EXPECT_EQ(root->show->showfile->header->inputs->value, 5);
    EXPECT_EQ(root->show->showfile->header->effects->value, 3);
    // With a show file the scene files are not looked at.
    EXPECT_EQ(editor->scenes[7]->hasdata->value, 0);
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

TEST_F(StoredState, AFailedWriteIsReportedAndTheOtherFileStillWritten)
{
    state_load();
    ASSERT_TRUE(settings_file(state_initFileName).createDirectory());
    EXPECT_FALSE(state_save());
    EXPECT_TRUE(settings_file(state_initFileName).isDirectory());
    EXPECT_TRUE(settings_file("R60Edit.prefs").existsAsFile());
}
} // namespace
