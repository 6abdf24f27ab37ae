// The name boxes of Show Control's lists: the real program connected to the
// stand-in on loopback, the user's clicks and keys through xdotool. A change
// from the console leaves the box the user types in open with every key
// typed; where the entry the box edits is gone from the console, the keys
// typed after the box closed reach no key command until the user clicks; an
// entry the user ends by clicking another row is stored as Return stores it.
// Each case without a window manager and with openbox, idle and with one
// busy loop per core, on a virtual display of its own, inside the private
// network namespace the test run provides.
#include "console_waits.h"
#include "desktop_cases.h"
#include "editor_process.h"
#include "following_console.h"
#include "standin/ConsoleStandin.h"

#include <gtest/gtest.h>
#include <juce_core/juce_core.h>

#include <ostream>
#include <string>

namespace
{
using namespace editor_process;
using console_waits::heardText;
using console_waits::keyCommandsHeard;

// A list of Show Control; the places from the window's top left corner.
struct ListCase
{
    const char* name;
    // Its tab, the pencil over its name column that opens the selected
    // row's name box, a place across that column and the middle of row 0.
    juce::Point<int> tab, namePencil;
    int nameX, rowTop;
    // True: the editor's own show, kept in files in the settings folder.
    bool editorShow;
    // The question an empty row asks before it stores, and the file of the
    // editor's show that holds entry 0.
    const char* question;
    const char* file;
    // A snippet holds what its filter marks: Mute of Ch 01.
    bool filtered;

    juce::Point<int> row(int n) const { return { nameX, rowTop + 20 * n }; }
};

void PrintTo(const ListCase& list, std::ostream* os) { *os << list.name; }

// The snippet filter's Mute and Ch 01 boxes.
constexpr juce::Point<int> snippetFilter[] = { { 291, 239 }, { 461, 209 } };

constexpr ListCase mixerScenes{ "MixerScenes", { 540, 45 }, { 100, 87 }, 130, 108,
                                false,         "Save scene\\?", "",       false };
constexpr ListCase scenes{ "Scenes", { 130, 45 }, { 100, 87 }, 130, 108, true, "Save scene\\?", "Kshow/scene.000", false };
constexpr ListCase mixerSnippets{ "MixerSnippets", { 660, 45 }, { 110, 87 }, 146, 108,
                                  false,           "Save snippet\\?", "",       true };
constexpr ListCase snippets{ "Snippets", { 210, 45 }, { 110, 87 }, 146, 108,
                             true,       "Save snippet\\?", "Kshow/snippet.000", true };

constexpr ListCase lists[] = { mixerScenes, scenes, mixerSnippets, snippets };

// The console's changes while the user types: its scene position moves and
// it shows its SCENE screen (which the editor follows).
constexpr const char* consoleChanges[] = { "/-show/prepos/current 3", "/-stat/screen/screen SCENE" };

// The screen as the user sees it, for a look after a failure.
void saveScreen(const juce::String& name)
{
    runTool({ "import", "-window", "root", outputFolder().getChildFile(name + ".png").getFullPathName() });
}

void typeKeys(const char* text) { runTool({ "xdotool", "type", "--delay", "120", text }); }

// Show Control opened with its key and in front with the focus; the window.
std::string openShowControl(const Editor& editor, const std::string& main, bool managed)
{
    typeInto(main, "shift+F2");
    std::string show;
    EXPECT_TRUE(waitUntil([&] { return !(show = findWindow(editor, "Show Control")).empty(); }, 10000, 200));
    EXPECT_TRUE(waitUntil([&] { return inFrontWithFocus(editor, show, managed); }, 10000, 200))
        << frontText(editor, managed);
    return show;
}

// A click at a place of Show Control, and time for the window to follow it.
void clickInShowControl(const Editor& editor, juce::Point<int> at, const char* key = nullptr)
{
    const juce::Point<int> place = placeOf(editor, "Show Control").getTopLeft() + at;
    if (key == nullptr)
        clickAt(place);
    else
    {
        runTool({ "xdotool", "mousemove", juce::String(place.x), juce::String(place.y) });
        runTool({ "xdotool", "keydown", key, "click", "1", "keyup", key });
    }
    juce::Thread::sleep(500);
}

// The list's tab, then the row and the pencil: the row's name box opens
// with the focus.
void openNameBox(const Editor& editor, const ListCase& list, int row)
{
    clickInShowControl(editor, list.tab);
    if (list.filtered)
        for (const juce::Point<int> mark : snippetFilter)
            clickInShowControl(editor, mark);
    clickInShowControl(editor, list.row(row));
    clickInShowControl(editor, list.namePencil);
}

// Return stores what the box holds; an empty row asks first.
void storeTyped(const Editor& editor, const ListCase& list)
{
    runTool({ "xdotool", "key", "Return" });
    std::string ask;
    if (waitUntil([&] { return !(ask = findWindow(editor, list.question)).empty(); }, 3000, 200))
        typeInto(ask, "Return");
}

// The name the user typed reached where the list keeps it: the console, for
// its own show; entry 0's file, for the editor's.
void expectStored(const FollowingConsole& run, const juce::File& settings, const ListCase& list, const char* file,
                  const std::string& name)
{
    if (list.editorShow)
        EXPECT_TRUE(waitUntil([&] {
            return settings.getChildFile(file).loadFileAsString().contains("\"" + juce::String(name) + "\"");
        }, 10000, 200)) << "the file holds the name typed";
    else
        EXPECT_TRUE(waitUntil([&] { return heardText(run.console, name); }, 10000, 200))
            << "the console heard the name typed";
}

// The user opens row 0's name box in a scene or snippet list and types
// "Scen"; the console moves its scene position and shows its SCENE screen;
// the user types "AbM". The box keeps every key, and Return stores
// "ScenAbM": the console is asked to save it under that name (its own show)
// or the entry's file holds it (the editor's show). No key reached a key
// command.
class TypedThroughConsoleChanges : public DesktopCase<ListCase>
{
};

TEST_P(TypedThroughConsoleChanges, TheBoxKeepsEveryKeyAndReturnStoresThem)
{
    const ListCase& list = row();
    FollowingConsole run(home, settings, log);
    ASSERT_TRUE(run.failure.empty()) << run.failure;
    Editor& editor = *run.editor;
    const std::string show = openShowControl(editor, run.main, managed());
    openNameBox(editor, list, 0);
    typeKeys("Scen");
    for (const char* change : consoleChanges)
        ASSERT_TRUE(run.console.sendChange(change)) << change;
    juce::Thread::sleep(2000);
    typeKeys("AbM");
    EXPECT_EQ(keyCommandsHeard(run.console), 0u) << "keys typed for the name";
    EXPECT_EQ(focusedWindow(), show) << frontText(editor, managed());
    saveScreen(shotName("namebox"));
    storeTyped(editor, list);
    expectStored(run, settings, list, list.file, "ScenAbM");
    EXPECT_EQ(keyCommandsHeard(run.console), 0u);
    quit(editor);
}

INSTANTIATE_TEST_SUITE_P(NameBoxesEndToEnd, TypedThroughConsoleChanges,
                         ::testing::Combine(::testing::ValuesIn(lists), ::testing::ValuesIn(desktops),
                                            ::testing::ValuesIn(loads())),
                         TypedThroughConsoleChanges::nameOf);

// The user types into the name box of a scene the console holds; the
// console deletes that scene, and the box goes with it. The keys the user
// types next (shift + M mutes, shift + S solos, ctrl + A talks back) reach
// no key command; after a click on the list they are key commands again.
class DeletedUnderTheBox : public DesktopCase<ListCase>
{
};

TEST_P(DeletedUnderTheBox, KeysTypedAfterTheBoxWentReachNoKeyCommandUntilAClick)
{
    FollowingConsole run(home, settings, log);
    ASSERT_TRUE(run.failure.empty()) << run.failure;
    Editor& editor = *run.editor;
    ASSERT_TRUE(run.console.sendChange("/-show/showfile/scene/002 \"Verse\" \"\" %000000000 1"));
    openShowControl(editor, run.main, managed());
    openNameBox(editor, row(), 2);
    typeKeys("Ne");
    ASSERT_TRUE(run.console.sendChange("/-show/showfile/scene/002/hasdata 0"));
    juce::Thread::sleep(2000);
    typeKeys("wMS");
    runTool({ "xdotool", "key", "--delay", "120", "ctrl+a" });
    juce::Thread::sleep(1000);
    EXPECT_EQ(keyCommandsHeard(run.console), 0u) << "keys typed for the name";
    EXPECT_FALSE(heardText(run.console, "Newe")) << "the name of a scene that is gone";
    clickInShowControl(editor, row().row(5));
    typeKeys("M");
    EXPECT_TRUE(waitUntil([&] { return keyCommandsHeard(run.console) > 0; }, 10000, 200))
        << "after a click the keys are key commands again";
    quit(editor);
}

INSTANTIATE_TEST_SUITE_P(NameBoxesEndToEnd, DeletedUnderTheBox,
                         ::testing::Combine(::testing::Values(mixerScenes), ::testing::ValuesIn(desktops),
                                            ::testing::ValuesIn(loads())),
                         DeletedUnderTheBox::nameOf);

// A box of an entry that holds data, ended by a click on another row.
struct ClickedAway
{
    const char* name;
    ListCase list;
    // The pencil or the click (with its key held) that opens the entry's box
    // once its row is selected.
    juce::Point<int> opener;
    const char* openerKey;
    // The console's entries 2 and 4 (none for the editor's show, where the
    // user stores entry 2 first), and the file of the editor's show that
    // holds entry 2.
    struct Lines
    {
        const char* line[4];
    } consoleEntries;
    const char* file;
};

void PrintTo(const ClickedAway& clicked, std::ostream* os) { *os << clicked.name; }

// The cue list's box opens with a ctrl + click on the cue's name.
constexpr ListCase mixerCues{ "MixerCues", { 440, 45 }, {}, 190, 134, false, "", "", false };

constexpr ClickedAway::Lines consoleScenes{ { "/-show/showfile/scene/002 \"Verse\" \"Quiet\" %000000000 1",
                                               "/-show/showfile/scene/004 \"Chorus\" \"Loud\" %000000000 1" } };

const ClickedAway clickedAway[] = {
    { "MixerSceneName", mixerScenes, mixerScenes.namePencil, nullptr, consoleScenes, "" },
    { "MixerSceneNote", mixerScenes, { 274, 87 }, nullptr, consoleScenes, "" },
    { "MixerSnippetName", mixerSnippets, mixerSnippets.namePencil, nullptr,
      { { "/-show/showfile/snippet/002/name \"Verse\"", "/-show/showfile/snippet/002/hasdata 1",
          "/-show/showfile/snippet/004/name \"Chorus\"", "/-show/showfile/snippet/004/hasdata 1" } },
      "" },
    { "MixerCueName", mixerCues, mixerCues.row(2), "ctrl",
      { { "/-show/showfile/cue/002 200 \"Verse\" 0 -1 -1 0 1 0 0",
          "/-show/showfile/cue/004 400 \"Chorus\" 0 -1 -1 0 1 0 0" } },
      "" },
    { "SceneName", scenes, scenes.namePencil, nullptr, {}, "Kshow/scene.002" },
    { "SnippetName", snippets, snippets.namePencil, nullptr, {}, "Kshow/snippet.002" },
};

// The user picks row 2, an entry the list holds, opens its box, types
// "ScenAbMx" and clicks row 4: the entry is stored as Return stores it, on
// the console for the console's lists, in the entry's file for the editor's.
class EndedByAClick : public DesktopCase<ClickedAway>
{
protected:
    // Row 2 of the editor's show holds an entry named "Verse", stored as the
    // user stores one.
    void storeEditorEntry(const Editor& editor)
    {
        openNameBox(editor, row().list, 2);
        typeKeys("Verse");
        storeTyped(editor, row().list);
        ASSERT_TRUE(waitUntil([&] { return settings.getChildFile(row().file).existsAsFile(); }, 10000, 200))
            << "the entry was not stored";
    }
};

TEST_P(EndedByAClick, TheEntryIsStoredAsReturnStoresIt)
{
    const ClickedAway& clicked = row();
    const ListCase& list = clicked.list;
    FollowingConsole run(home, settings, log);
    ASSERT_TRUE(run.failure.empty()) << run.failure;
    Editor& editor = *run.editor;
    for (const char* line : clicked.consoleEntries.line)
    {
        if (line != nullptr)
        {
            ASSERT_TRUE(run.console.sendChange(line)) << line;
        }
    }
    openShowControl(editor, run.main, managed());
    if (list.editorShow)
        storeEditorEntry(editor);
    clickInShowControl(editor, list.tab);
    clickInShowControl(editor, list.row(2));
    clickInShowControl(editor, clicked.opener, clicked.openerKey);
    typeKeys("ScenAbMx");
    saveScreen(shotName("typed"));
    clickInShowControl(editor, list.row(4));
    saveScreen(shotName("clicked"));
    expectStored(run, settings, list, clicked.file, "ScenAbMx");
    EXPECT_EQ(keyCommandsHeard(run.console), 0u) << "keys typed for the name";
    quit(editor);
}

INSTANTIATE_TEST_SUITE_P(NameBoxesEndToEnd, EndedByAClick,
                         ::testing::Combine(::testing::ValuesIn(clickedAway), ::testing::ValuesIn(desktops),
                                            ::testing::ValuesIn(loads())),
                         EndedByAClick::nameOf);
} // namespace
