// The name boxes of Show Control's lists while the console changes what the
// window shows: the real program connected to the stand-in on loopback, the
// user's clicks and keys through xdotool. A change from the console leaves
// the box the user types in open with every key typed; where the entry the
// box edits is gone from the console, the keys typed after the box closed
// reach no key command until the user clicks. Each case without a window
// manager and with openbox, idle and with one busy loop per core, on a
// virtual display of its own, inside the private network namespace the test
// run provides.
#include "common/busy_loops.h"
#include "editor_process.h"
#include "following_console.h"
#include "openbox_test.h"
#include "own_screen.h"
#include "standin/ConsoleStandin.h"
#include "window_front.h"

#include <gtest/gtest.h>
#include <juce_core/juce_core.h>

#include <functional>
#include <string>

namespace
{
using namespace editor_process;

// A list of Show Control; the places from the window's top left corner.
struct ListCase
{
    const char* name;
    // Its tab, the pencil over its name column that opens the selected
    // row's name box, and a place across that column.
    juce::Point<int> tab, namePencil;
    int nameX;
    // True: the editor's own show, kept in files in the settings folder.
    bool editorShow;
    // The question an empty row asks before it stores, and the file of the
    // editor's show that holds entry 0.
    const char* question;
    const char* file;
    // A snippet holds what its filter marks: Mute of Ch 01.
    bool filtered;

    juce::Point<int> row(int n) const { return { nameX, 108 + 20 * n }; }
};

// The snippet filter's Mute and Ch 01 boxes.
constexpr juce::Point<int> snippetFilter[] = { { 291, 239 }, { 461, 209 } };

constexpr ListCase lists[] = {
    { "Mixer Scenes", { 540, 45 }, { 100, 87 }, 130, false, "Save scene\\?", "", false },
    { "Scenes", { 130, 45 }, { 100, 87 }, 130, true, "Save scene\\?", "Kshow/scene.000", false },
    { "Mixer Snippets", { 660, 45 }, { 110, 87 }, 146, false, "Save snippet\\?", "", true },
    { "Snippets", { 210, 45 }, { 110, 87 }, 146, true, "Save snippet\\?", "Kshow/snippet.000", true },
};

// The console's changes while the user types: its scene position moves and
// it shows its SCENE screen (which the editor follows).
constexpr const char* consoleChanges[] = { "/-show/prepos/current 3", "/-stat/screen/screen SCENE" };

// Key commands the console heard of: mutes, solos and talkback.
size_t keyCommandsHeard(const standin::ConsoleStandin& console)
{
    size_t count = 0;
    for (const auto& r : console.received())
    {
        const juce::String address(r.address);
        count += address.endsWith("/mix/on") || address.containsIgnoreCase("solo") || address.containsIgnoreCase("talk");
    }
    return count;
}

// True once the console heard of the text in a message's arguments.
bool heardText(const standin::ConsoleStandin& console, const std::string& text)
{
    for (const auto& r : console.received())
        for (const auto& argument : r.arguments())
            if (argument == text)
                return true;
    return false;
}

// The screen as the user sees it, for a look after a failure.
void saveScreen(const juce::String& name)
{
    runTool({ "import", "-window", "root", outputFolder().getChildFile(name + ".png").getFullPathName() });
}

void typeKeys(const char* text) { runTool({ "xdotool", "type", "--delay", "120", text }); }

class NameBoxesEndToEnd : public OpenboxTest
{
protected:
    void forEachDesktop(const std::function<void(const Desktop&)>& runCase)
    {
        for (const Desktop& desktop : desktops)
            for (const Load& load : loads())
            {
                SCOPED_TRACE(juce::String(desktop.name) + ", " + load.name);
                ASSERT_TRUE(settings.deleteRecursively() && settings.createDirectory());
                const OwnDesktop own(1366, 768, desktop.managed);
                ASSERT_TRUE(own.ready()) << "Xvfb or openbox could not be started";
                const BusyLoops busy(load.busyLoops);
                runCase(desktop);
                if (HasFatalFailure())
                    return;
            }
    }

    // Show Control opened with its key and in front with the focus; the
    // window.
    static std::string openShowControl(const Editor& editor, const std::string& main, bool managed)
    {
        typeInto(main, "shift+F2");
        std::string show;
        EXPECT_TRUE(waitUntil([&] { return !(show = findWindow(editor, "Show Control")).empty(); }, 10000, 200));
        EXPECT_TRUE(waitUntil([&] { return inFrontWithFocus(editor, show, managed); }, 10000, 200))
            << frontText(editor, managed);
        return show;
    }

    // The list's tab, then the row and the pencil: the row's name box opens
    // with the focus.
    static void openNameBox(const Editor& editor, const ListCase& list, int row)
    {
        const auto at = [&](juce::Point<int> p) { clickAt(placeOf(editor, "Show Control").getTopLeft() + p); };
        at(list.tab);
        juce::Thread::sleep(500);
        if (list.filtered)
            for (const juce::Point<int> mark : snippetFilter)
                at(mark);
        at(list.row(row));
        juce::Thread::sleep(500);
        at(list.namePencil);
        juce::Thread::sleep(500);
    }

    // Each change sent as the console's own, and time for the editor to
    // follow it.
    static void consoleChangesWhileTheUserTypes(standin::ConsoleStandin& console)
    {
        for (const char* change : consoleChanges)
            ASSERT_TRUE(console.sendChange(change)) << change;
        juce::Thread::sleep(2000);
    }

    // Return stores what the box holds; an empty row asks first.
    static void storeTyped(const Editor& editor, const ListCase& list)
    {
        runTool({ "xdotool", "key", "Return" });
        std::string ask;
        if (waitUntil([&] { return !(ask = findWindow(editor, list.question)).empty(); }, 3000, 200))
            typeInto(ask, "Return");
    }

    void quit(Editor& editor) const
    {
        editor.interrupt();
        EXPECT_EQ(editor.waitForExit(30000), 0) << log.loadFileAsString();
    }
};
} // namespace

// The user opens row 0's name box in a scene or snippet list and types
// "Scen"; the console moves its scene position and shows its SCENE screen;
// the user types "AbM". The box keeps every key, and Return stores
// "ScenAbM": the console is asked to save it under that name (its own show)
// or the entry's file holds it (the editor's show). No key reached a key
// command.
TEST_F(NameBoxesEndToEnd, AConsoleChangeLeavesTheNameBoxTheUserTypesIn)
{
    forEachDesktop([&](const Desktop& desktop) {
        for (const ListCase& list : lists)
        {
            SCOPED_TRACE(list.name);
            FollowingConsole run(home, settings, log);
            ASSERT_TRUE(run.failure.empty()) << run.failure;
            Editor& editor = *run.editor;
            const std::string show = openShowControl(editor, run.main, desktop.managed);
            openNameBox(editor, list, 0);
            typeKeys("Scen");
            consoleChangesWhileTheUserTypes(run.console);
            typeKeys("AbM");
            EXPECT_EQ(keyCommandsHeard(run.console), 0u) << "keys typed for the name";
            EXPECT_EQ(focusedWindow(), show) << frontText(editor, desktop.managed);
            saveScreen(juce::String("namebox-") + list.name + (desktop.managed ? "-managed" : "-bare"));
            storeTyped(editor, list);
            if (list.editorShow)
                EXPECT_TRUE(waitUntil([&] {
                    return settings.getChildFile(list.file).loadFileAsString().contains("\"ScenAbM\"");
                }, 10000, 200)) << "the file holds the name typed";
            else
                EXPECT_TRUE(waitUntil([&] { return heardText(run.console, "ScenAbM"); }, 10000, 200))
                    << "the console heard the name typed";
            EXPECT_EQ(keyCommandsHeard(run.console), 0u);
            quit(editor);
        }
    });
}

// The user types into the name box of a scene the console holds; the
// console deletes that scene, and the box goes with it. The keys the user
// types next (shift + M mutes, shift + S solos, ctrl + A talks back) reach
// no key command; after a click on the list they are key commands again.
TEST_F(NameBoxesEndToEnd, KeysTypedAfterTheBoxWentReachNoKeyCommandUntilAClick)
{
    forEachDesktop([&](const Desktop& desktop) {
        FollowingConsole run(home, settings, log);
        ASSERT_TRUE(run.failure.empty()) << run.failure;
        Editor& editor = *run.editor;
        ASSERT_TRUE(run.console.sendChange("/-show/showfile/scene/002 \"Verse\" \"\" %000000000 1"));
        const std::string show = openShowControl(editor, run.main, desktop.managed);
        openNameBox(editor, lists[0], 2);
        typeKeys("Ne");
        ASSERT_TRUE(run.console.sendChange("/-show/showfile/scene/002/hasdata 0"));
        juce::Thread::sleep(2000);
        typeKeys("wMS");
        runTool({ "xdotool", "key", "--delay", "120", "ctrl+a" });
        juce::Thread::sleep(1000);
        EXPECT_EQ(keyCommandsHeard(run.console), 0u) << "keys typed for the name";
        EXPECT_FALSE(heardText(run.console, "Newe")) << "the name of a scene that is gone";
        clickAt(placeOf(editor, "Show Control").getTopLeft() + lists[0].row(5));
        juce::Thread::sleep(500);
        typeKeys("M");
        EXPECT_TRUE(waitUntil([&] { return keyCommandsHeard(run.console) > 0; }, 10000, 200))
            << "after a click the keys are key commands again";
        quit(editor);
    });
}
