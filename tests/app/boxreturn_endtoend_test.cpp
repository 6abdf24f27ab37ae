// Which of the real program's windows has the front and the keys once a
// file box the user opened with one click closes: the window whose button
// was clicked, though other windows were shown after it (the main window's
// bank Load, Show Control's scene file Load, each a button that acts on
// the press, with tool windows shown later), and though the console opened
// an effect window while the box waited. Clicks and keys through xdotool;
// the stacking and the focus read back from the display, the screen
// compared with the window raised by hand, and Escape, typed next, seen
// to act on that window.
#include "desktop_cases.h"
#include "editor_process.h"
#include "following_console.h"
#include "window_front.h"

#include <gtest/gtest.h>
#include <juce_core/juce_core.h>

#include <ostream>
#include <string>
#include <vector>

namespace
{
using namespace editor_process;

constexpr const char* mainTitle = "R60 EDIT .*";

// The Mixer tab's bank Load button, from the main window's content.
constexpr juce::Point<int> bankLoad{ 19, 257 };

// The Show Control window's places, from its top left corner: inside the
// 1-pixel frame, the 26-pixel title bar, the module's margin and the tab
// bar, the editor show's Scenes tab and its scene file Load button.
constexpr juce::Point<int> showPage{ 3, 65 };
constexpr juce::Point<int> editorScenesTab{ 150, 46 };
constexpr juce::Point<int> sceneFileLoad = showPage + juce::Point<int>(816 + 18, 446 + 18);

// The window with the title is in front and has the keyboard focus, at most
// 10 s from now, and still a second later; then it is seen in front.
void expectBackInFront(const Editor& editor, const char* title, bool managed, const juce::String& name)
{
    const std::string window = shownInFront(editor, title, managed, [&](const std::string& w) {
        return inFrontWithFocus(editor, w, managed);
    });
    expectSeen(editor, window, name, managed);
}

// Cancelled with Escape, the key the box holds; true once it has gone.
bool cancelled(const Editor& editor, const char* box)
{
    juce::Thread::sleep(500);
    runTool({ "xdotool", "key", "Escape" });
    return waitForWindow(editor, box, false, 10000);
}

// A window the user works in, tool windows shown after it by their keys,
// and the button of the window that opens a file box.
struct Opening
{
    const char* name;
    // The preferences the editor starts with: where the tool windows open.
    const char* prefs;
    const char* window;
    // Typed, one after the other, into the window with the focus; the last
    // opens Meters.
    std::vector<const char*> keys;
    juce::Point<int> button;
    const char* box;
};

void PrintTo(const Opening& opening, std::ostream* os) { *os << opening.name; }

const Opening openings[] = {
    { "BankLoad", "", mainTitle, { "F11", "shift+F4" }, bankLoad, "Please select bank preset..." },
    // Meters, away from the button, opens at the screen's top left corner.
    { "SceneFileLoad", "/-guiprefs/windows/meter OFF \"20 20 810 474\"\n", "Show Control", { "shift+F2", "shift+F4" },
      sceneFileLoad, "Please select scenefile..." },
};

class ClickedWindow : public DesktopCase<Opening>
{
};

// The box cancelled, the window clicked has the front and the keys:
// Escape, typed next, leaves Meters, shown last, open.
TEST_P(ClickedWindow, HasTheKeysOnceTheBoxItsButtonOpenedCloses)
{
    const Opening& opening = row();
    ASSERT_TRUE(settings.getChildFile("R60Edit.prefs").replaceWithText(opening.prefs));
    Editor editor(home, {}, log);
    const std::string main = mainWindowReady(editor);
    ASSERT_FALSE(main.empty()) << log.loadFileAsString();
    typeInto(main, opening.keys.front());
    ASSERT_TRUE(waitUntil([&] { return !findWindow(editor, opening.window).empty(); }, 10000, 200));
    for (size_t i = 1; i < opening.keys.size(); ++i)
    {
        juce::Thread::sleep(500);
        runTool({ "xdotool", "key", opening.keys[i] });
    }
    std::string meters;
    ASSERT_TRUE(waitUntil([&] { return !(meters = findWindow(editor, "Meters")).empty(); }, 10000, 200));
    ASSERT_TRUE(waitUntil([&] { return inFrontWithFocus(editor, meters, managed()); }, 10000, 200))
        << frontText(editor, managed());

    clickAt(placeOf(editor, opening.window).getTopLeft() + opening.button);
    ASSERT_TRUE(waitForWindow(editor, opening.box, true, 10000)) << frontText(editor, managed());
    ASSERT_TRUE(cancelled(editor, opening.box));
    expectBackInFront(editor, opening.window, managed(), shotName("clicked"));
    EXPECT_TRUE(escapeLeavesOpen(editor, "Meters")) << "Escape reached Meters";
    quit(editor);
}

INSTANTIATE_TEST_SUITE_P(BoxReturnEndToEnd, ClickedWindow,
                         ::testing::Combine(::testing::ValuesIn(openings), ::testing::ValuesIn(desktops),
                                            ::testing::ValuesIn(loads())),
                         ClickedWindow::nameOf);

// Show Control's scene file box waits while the console switches its
// screen to an effect (the editor follows the console's screen): the
// effect window comes up, and once the box is cancelled Show Control has
// the front and the keys. Escape, typed next, closes Show Control and
// leaves the effect window open.
struct Waiting
{
    const char* name;
    const char* screen;
    const char* window;
};

void PrintTo(const Waiting& waiting, std::ostream* os) { *os << waiting.name; }

const Waiting waitings[] = { { "EffectScreen", "/-stat/screen/FX/page FX2", slot2 } };

class BoxWaiting : public DesktopCase<Waiting>
{
};

TEST_P(BoxWaiting, TheWindowTheConsoleOpensMeanwhileLeavesTheKeysToTheBoxsWindow)
{
    FollowingConsole run(home, settings, log);
    ASSERT_TRUE(run.failure.empty()) << run.failure;
    Editor& editor = *run.editor;
    typeInto(run.main, "shift+F2");
    std::string show;
    ASSERT_TRUE(waitUntil([&] { return !(show = findWindow(editor, "Show Control")).empty(); }, 10000, 200));
    ASSERT_TRUE(waitUntil([&] { return inFrontWithFocus(editor, show, managed()); }, 10000, 200))
        << frontText(editor, managed());
    const juce::Point<int> origin = placeOf(editor, "Show Control").getTopLeft();
    clickAt(origin + editorScenesTab);
    juce::Thread::sleep(500);
    clickAt(origin + sceneFileLoad);
    constexpr const char* box = "Please select scenefile...";
    ASSERT_TRUE(waitForWindow(editor, box, true, 10000)) << frontText(editor, managed());

    ASSERT_TRUE(run.console.sendChange(row().screen));
    ASSERT_TRUE(waitForWindow(editor, row().window, true, 10000));
    juce::Thread::sleep(1000);
    ASSERT_TRUE(cancelled(editor, box)) << "the box kept the keys: " << frontText(editor, managed());
    expectBackInFront(editor, "Show Control", managed(), shotName("waited"));
    EXPECT_TRUE(escapeLeavesOpen(editor, row().window)) << "Escape reached the effect window";
    EXPECT_TRUE(waitForWindow(editor, "Show Control", false, 5000)) << "Escape closed Show Control";
    quit(editor);
}

INSTANTIATE_TEST_SUITE_P(BoxReturnEndToEnd, BoxWaiting,
                         ::testing::Combine(::testing::ValuesIn(waitings), ::testing::ValuesIn(desktops),
                                            ::testing::ValuesIn(loads())),
                         BoxWaiting::nameOf);
} // namespace
