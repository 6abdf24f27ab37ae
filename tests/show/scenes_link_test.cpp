// Show requests and scene recalls with a console connected: the stand-in on
// 127.0.0.1 hears what the editor sends. Run in a private network namespace.
#include "showlink.h"
#include "common/eightbit_names.h"

#include "show/scenes.h"

#include <functional>

namespace
{
using Args = std::vector<std::vector<std::string>>;

TEST_F(ShowLink, RequestsOnlyForEntriesInUse)
{
    Cshowfile* show = root->show->showfile;
    local->undopoint->setInt(0);
    scenes_console_loadCue(3);
    scenes_console_renameCue(3, "x");
    scenes_console_renameScene("a", "b", 4);
    scenes_console_renameBit("c", 5);
    scenes_console_deleteBit(5);
    EXPECT_EQ(local->undopoint->value, 0);

    show->cues[3]->numb->setInt(120);
    show->scenes[4]->hasdata->setInt(1);
    show->snippets[5]->hasdata->setInt(1);
    scenes_console_renameScene("Intro", "Act 1", 4);
    scenes_console_renameBit("Verse", 5);
    scenes_console_deleteBit(5);
    scenes_console_renameCue(3, "Go");
    scenes_console_loadCue(3);
    ASSERT_TRUE(console.waitFor("/load", 1, 1000));
    EXPECT_EQ(local->undopoint->value, 2);
    EXPECT_EQ(argumentsOf("/load"), (Args{ { "cue", "3", "0", "0" } }));
    EXPECT_EQ(argumentsOf("/rename"),
              (Args{ { "scene", "4", "Intro", "Act 1" }, { "snippet", "5", "Verse", "" }, { "cue", "3", "Go", "" } }));
    EXPECT_EQ(argumentsOf("/delete"), (Args{ { "snippet", "5" } }));

    // Offline nothing goes out.
    com.connected = false;
    console.clearReceived();
    scenes_console_loadCue(3);
    scenes_console_renameScene("Intro", "Act 1", 4);
    com.send_text("/status");
    ASSERT_TRUE(console.waitFor("/status", 1, 1000));
    EXPECT_EQ(console.countOf("/load"), 0u);
    EXPECT_EQ(console.countOf("/rename"), 0u);
}

TEST_F(ShowLink, StoredSceneIsUploadedThroughTheSafes)
{
    // Scene 5 protects the buses; channel 2's mute is a global safe.
    root->show->showfile->scenes[5]->safes->setInt(1 << 3);
    root->show->showfile->header->inputs->setInt(1 << 7);
    std::string text = "#4.0# \"Five\" \"\" %000001000 1";
    text.resize(127, ' ');
    text += "\n/ch/01/config \"Kick\" 1 RD 1\n"
            "  /ch/02/mix ON -20 0 ON +0 OFF -oo\n"
            "/bus/01/config \"Bass\" 1 RD\n"
            "/-prefs/remote 1\n";
    store(Cfileio::sceneFilename(5), text);

    ASSERT_TRUE(fileio.loadScene(5));
    ASSERT_TRUE(com.waitForThreadToExit(10000)) << "the upload runs on the transfer thread";
    ASSERT_TRUE(console.waitFor("/", 2, 1000));
    EXPECT_EQ(argumentsOf("/"), (Args{ { "ch/01/config \"Kick\" 1 RD 1" }, { "ch/02/mix \\N -20 0 ON +0 OFF -oo" } }));
    EXPECT_EQ(console.getValue("/ch/01/config/name"), "Kick");
    EXPECT_EQ(local->undopoint->value, 1);
    EXPECT_EQ(osc::pnodedata, nullptr);
    // The editor shows, and would store, what the console now holds.
    settle();
    const auto nameOf = [](const char* path) {
        return std::string(static_cast<Cparam*>(root->locateChild(path))->getStringRef());
    };
    EXPECT_EQ(nameOf("ch/01/config/name"), "Kick");
    EXPECT_NE(nameOf("bus/01/config/name"), "Bass") << "a safe line is uploaded nowhere";
    char fader[64] = {};
    static_cast<Cparam*>(root->locateChild("ch/02/mix/fader"))->getString(fader);
    EXPECT_EQ(console.getValue("/ch/02/mix/fader"), fader);
    EXPECT_EQ(console.countOf("/ch/01/config/name"), 0u) << "nothing is sent back";
}

// A scene saved from the editor's state with names of 8-bit text, recalled
// while connected: the console and the editor's copy both get each name
// whole, and the values after it on its line.
TEST_F(ShowLink, ASavedSceneRecallsEightBitNamesWhole)
{
    const std::vector<std::string> names = eightbit::names();
    const auto setNames = [&](const std::function<std::string(size_t)>& name) {
        // The editor's copy alone: the console is set by the test.
        com.connected = false;
        for (size_t n = 1; n <= names.size(); ++n)
        {
            const std::string text = name(n);
            static_cast<Cparam*>(root->locateChild((eightbit::channel(n) + "/config/name").c_str()))
                ->setString(text.c_str(), static_cast<int>(text.size()));
        }
        settle();
        com.connected = true;
    };
    setNames([&](size_t n) { return names[n - 1]; });
    root->show->showfile->scenes[5]->safes->setInt(0);
    fileio.stateToWork();
    ASSERT_TRUE(fileio.saveScene(5));
    const auto plain = [](size_t n) { return "Plain " + std::to_string(n); };
    setNames(plain);
    for (size_t n = 1; n <= names.size(); ++n)
        ASSERT_TRUE(console.setValue("/" + eightbit::channel(n) + "/config/name", plain(n)));

    ASSERT_TRUE(fileio.loadScene(5));
    ASSERT_TRUE(com.waitForThreadToExit(30000)) << "the upload runs on the transfer thread";
    settle();
    for (size_t n = 1; n <= names.size(); ++n)
    {
        const std::string config = eightbit::channel(n) + "/config";
        EXPECT_EQ(eightbit::shown(console.getValue("/" + config + "/name")), eightbit::shown(names[n - 1])) << config;
        char line[513];
        const int length = root->locateChild(config.c_str())->getAllParams(line, 0, 0, sizeof line);
        EXPECT_EQ(eightbit::shown(std::string(line, static_cast<size_t>(length))),
                  eightbit::shown(console.nodeLine(config)))
            << "the editor's copy holds what the console holds";
    }
}
} // namespace

