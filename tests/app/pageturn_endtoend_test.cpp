// The console turns the page of a tool window while the user types into a
// box of the page shown: the real program connected to the stand-in on
// loopback and following the console's screen, the user's clicks and keys
// through xdotool. Right after the first key typed the console shows its
// screen and then a page of it; the box keeps every key, Return stores what
// was typed, no key reaches a key command, and once the entry has ended the
// window shows the page the console asked for (its content seen on the
// screen as after a click on that page's tab). Each case without a window
// manager and with openbox, idle and with one busy loop per core, on a
// virtual display of its own, inside the private network namespace the test
// run provides.
#include "desktop_cases.h"
#include "editor_process.h"
#include "following_console.h"
#include "window_front.h"

#include <gtest/gtest.h>
#include <juce_core/juce_core.h>

#include <functional>
#include <ostream>
#include <string>

namespace
{
using namespace editor_process;
using console_waits::heardText;
using console_waits::keyCommandsHeard;

// A page of the console's screen and the tab that shows it.
struct AskedPage
{
    const char* change;
    juce::Point<int> tab;
};

// A window's page with a box the user types into; the places from the
// window's top left corner.
struct Turn
{
    const char* name;
    // The key that opens the window from the main window, and its title.
    const char* key;
    const char* window;
    // What the console holds before the user starts: "" for nothing.
    const char* before;
    // The tab of the box's page; the box of the entry in row n opens by
    // openBox(origin, n).
    juce::Point<int> boxTab;
    std::function<void(juce::Point<int> origin, int row)> openBox;
    // The console's screen, and the pages of it it shows next, one entry
    // after the other.
    const char* screen;
    AskedPage pages[2];
    // The question Return asks before it stores, or "".
    const char* question;
};

void PrintTo(const Turn& turn, std::ostream* os) { *os << turn.name; }

// A click of the pointer's button at a point of the screen, and time for
// the program to take it in.
void clickWith(juce::Point<int> at, int button)
{
    runTool({ "xdotool", "mousemove", juce::String(at.x), juce::String(at.y), "click", juce::String(button) });
    juce::Thread::sleep(500);
}

// Show Control's Mixer Scenes list: row n selected, then the pencil over
// the Note column opens its note box.
void openSceneNote(juce::Point<int> origin, int row)
{
    clickWith(origin + juce::Point<int>(130, 108 + 20 * row), 1);
    clickWith(origin + juce::Point<int>(274, 87), 1);
}

// The library's channel presets: a right click on the name of row n opens
// its name box.
void openPresetName(juce::Point<int> origin, int row)
{
    clickWith(origin + juce::Point<int>(100, 109 + 20 * row), 3);
}

const Turn turns[] = {
    { "SceneNote", "shift+F2", "Show Control", "/-show/showfile/scene/002 \"Verse\" \"\" %000000000 1", { 530, 45 },
      [](juce::Point<int> origin, int) { openSceneNote(origin, 2); }, "/-stat/screen/screen SCENE",
      { { "/-stat/screen/SCENE/page BITS", { 655, 45 } }, { "/-stat/screen/SCENE/page HOME", { 410, 45 } } }, "" },
    { "LibraryName", "F11", "Library", "", { 60, 46 }, openPresetName, "/-stat/screen/screen LIB",
      { { "/-stat/screen/LIB/page EFFECT", { 150, 46 } }, { "/-stat/screen/LIB/page ROUTE", { 250, 46 } } },
      "(Save|Rename) preset\\?" },
};

// Between entries the console's user works on a screen with no window of
// its own, so that each entry sees the screen change again.
constexpr const char* elsewhere = "/-stat/screen/screen FX";

// The entries typed in a case: the page turn asked after the first key of
// each.
constexpr int entries = 6;

void typeKeys(const std::string& text) { runTool({ "xdotool", "type", "--delay", "120", juce::String(text) }); }

// True once the text stored reached the console or a file of the settings
// folder.
bool stored(const standin::ConsoleStandin& console, const juce::File& settings, const std::string& text)
{
    return waitUntil([&] {
        if (heardText(console, text))
            return true;
        for (const auto& file : juce::RangedDirectoryIterator(settings, true, "*", juce::File::findFiles))
            if (file.getFile().loadFileAsString().contains(text))
                return true;
        return false;
    }, 10000, 200);
}

class PageTurnWhileTyping : public DesktopCase<Turn>
{
protected:
    // The window opened with its key and in front with the focus; its top
    // left corner.
    juce::Point<int> openWindow(const Editor& editor, const std::string& main)
    {
        typeInto(main, row().key);
        std::string window;
        EXPECT_TRUE(waitUntil([&] { return !(window = findWindow(editor, row().window)).empty(); }, 10000, 200));
        EXPECT_TRUE(waitUntil([&] { return inFrontWithFocus(editor, window, managed()); }, 10000, 200))
            << frontText(editor, managed());
        return placeOf(editor, row().window).getTopLeft();
    }

    // Return stores what the box holds; where it asks first, the question
    // is answered yes.
    void storeTyped(const Editor& editor) const
    {
        runTool({ "xdotool", "key", "Return" });
        std::string ask;
        if (*row().question != 0
            && waitUntil([&] { return !(ask = findWindow(editor, row().question)).empty(); }, 5000, 200))
            typeInto(ask, "Return");
    }

    // The window's content below its title bar as the screen shows it,
    // against the same place once the asked page's tab was clicked by hand.
    void expectAskedPageShown(const Editor& editor, juce::Point<int> origin, juce::Point<int> tab,
                              const juce::String& name)
    {
        const juce::Rectangle<int> place = placeOf(editor, row().window);
        ASSERT_FALSE(place.isEmpty());
        const juce::Image shown = settledShotOf(place, name + "-shown");
        clickWith(origin + tab, 1);
        const juce::Image clicked = settledShotOf(place, name + "-clicked");
        const int area = place.getWidth() * place.getHeight();
        EXPECT_LT(differingPixels(shown, clicked), area / 100) << "see " << name << "-shown.png";
    }
};

// Entry after entry, the user opens the box, types its first key, the
// console shows its screen and a page of it, the user types the rest and
// Return.
TEST_P(PageTurnWhileTyping, TheBoxKeepsTheKeysAndTheAskedPageShowsOnceTheEntryEnds)
{
    FollowingConsole run(home, settings, log);
    ASSERT_TRUE(run.failure.empty()) << run.failure;
    Editor& editor = *run.editor;
    if (*row().before != 0)
    {
        ASSERT_TRUE(run.console.sendChange(row().before));
    }
    const juce::Point<int> origin = openWindow(editor, run.main);
    ASSERT_FALSE(HasFailure());
    for (int entry = 0; entry < entries; ++entry)
    {
        SCOPED_TRACE("entry " + std::to_string(entry));
        const AskedPage& asked = row().pages[entry % 2];
        const std::string typed = "MSx" + std::to_string(entry) + "Ab";
        ASSERT_TRUE(run.console.sendChange(elsewhere));
        clickWith(origin + row().boxTab, 1);
        row().openBox(origin, entry);
        typeKeys(typed.substr(0, 1));
        ASSERT_TRUE(run.console.sendChange(row().screen));
        ASSERT_TRUE(run.console.sendChange(asked.change));
        typeKeys(typed.substr(1));
        EXPECT_EQ(keyCommandsHeard(run.console), 0u) << "keys typed for the box";
        storeTyped(editor);
        EXPECT_TRUE(stored(run.console, settings, typed)) << typed;
        expectAskedPageShown(editor, origin, asked.tab, shotName(("entry" + std::to_string(entry)).c_str()));
        EXPECT_EQ(keyCommandsHeard(run.console), 0u);
    }
    quit(editor);
}

INSTANTIATE_TEST_SUITE_P(PageTurnEndToEnd, PageTurnWhileTyping,
                         ::testing::Combine(::testing::ValuesIn(turns), ::testing::ValuesIn(desktops),
                                            ::testing::ValuesIn(loads())),
                         PageTurnWhileTyping::nameOf);
} // namespace
