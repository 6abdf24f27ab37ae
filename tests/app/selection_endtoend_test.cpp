// One selection in the real program: what the strips show selected is what
// the selection keys step from and what the keys of the selected channel
// act on, after a restart too. The user works with the stand-in console
// ("-x"), selects channel 6 with the keys and quits; started again with
// "-x" (the console's selection is channel 1), the strips show channel 1
// selected, one Right selects channel 2, and shift + M switches the mute of
// channel 2 on the console. What is selected is read from the screen: the selected
// strip's background. On a virtual display of its own, without a window
// manager and under openbox, idle and with every core busy, inside the
// private network namespace the test run provides.
#include "common/busy_loops.h"
#include "console_waits.h"
#include "editor_process.h"
#include "openbox_test.h"
#include "own_screen.h"
#include "standin/ConsoleStandin.h"

#include <gtest/gtest.h>
#include <juce_graphics/juce_graphics.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace
{
using namespace editor_process;

constexpr const char* progressTitle = "Transferring parameters...";

// Where the lower strips lie in the main window: the strip area's left and
// top, the upper strips' height, one 47-pixel column a strip.
constexpr int stripAreaLeft = 45;
constexpr int lowerStripsTop = 36 + 304;
constexpr int columnWidth = 47;
constexpr int columnsLooked = 8;
constexpr int looked = 300; // rows of each lower strip
// The selected strip's background, and how many of its pixels a column
// shows when its strip is the selected one (about 9000) and when not (50).
const juce::Colour selectedBackground(0xff3e3e3e);
constexpr int selectedPixels = 3000;

struct Setting
{
    const char* name;
    bool managed;
    bool busy;
};

void PrintTo(const Setting& s, std::ostream* os) { *os << s.name; }

// The column of the first eight whose strip the screen shows selected; -1
// when it shows none or more than one.
int selectedColumn(const juce::Image& shot)
{
    int found = -1;
    for (int column = 0; column < columnsLooked; ++column)
    {
        int pixels = 0;
        for (int y = 0; y < shot.getHeight(); ++y)
            for (int x = column * columnWidth; x < (column + 1) * columnWidth && x < shot.getWidth(); ++x)
                pixels += shot.getPixelAt(x, y) == selectedBackground ? 1 : 0;
        if (pixels < selectedPixels)
            continue;
        if (found >= 0)
            return -1;
        found = column;
    }
    return found;
}

// True once the screen shows the strip of that column selected, within
// 30 s (a busy machine paints late); the last shot is kept as name.png.
bool showsSelected(const std::string& main, int column, const juce::String& name)
{
    return waitUntil(
        [&] {
            const juce::Rectangle<int> window = windowPlace(main);
            if (window.isEmpty())
                return false;
            const juce::Rectangle<int> strips(window.getX() + stripAreaLeft, window.getY() + lowerStripsTop,
                                              columnsLooked * columnWidth, looked);
            return selectedColumn(shotOf(strips, name)) == column;
        },
        30000, 250);
}

// Starts the program with the console's state taken ("-x") and waits until
// the transfer's window has gone; the main window then, empty on failure.
std::string startSynced(std::optional<Editor>& editor, const standin::ConsoleStandin& console,
                        const juce::File& home, const juce::File& log)
{
    editor.emplace(home, std::vector<std::string>{ "-i", "127.0.0.1", "-x" }, log);
    const std::string main = mainWindowReady(*editor);
    if (main.empty() || !console_waits::connected(console) || !console.waitFor("/showdump", 1, 120000) ||
        !waitForWindow(*editor, progressTitle, false, 30000))
        return {};
    return main;
}

class SelectionEndToEnd : public OpenboxTest, public ::testing::WithParamInterface<Setting>
{
};

TEST_P(SelectionEndToEnd, TheKeysActOnTheStripShownSelectedAfterARestart)
{
    const Setting& s = GetParam();
    const OwnDesktop desktop(1366, 768, s.managed);
    ASSERT_TRUE(desktop.ready()) << "Xvfb or openbox could not be started";
    const BusyLoops busy(s.busy ? juce::SystemStats::getNumCpus() : 0);
    standin::ConsoleStandin console;
    ASSERT_TRUE(console.start());
    const juce::String name = juce::String("selection-") + s.name;

    // The user selects channel 6 with the keys and quits.
    {
        std::optional<Editor> editor;
        const std::string main = startSynced(editor, console, home, log);
        ASSERT_FALSE(main.empty()) << log.loadFileAsString();
        ASSERT_TRUE(showsSelected(main, 0, name + "-first"));
        for (int step = 0; step < 5; ++step)
            typeInto(main, "Right");
        ASSERT_TRUE(showsSelected(main, 5, name + "-channel6")) << "five Rights select channel 6";
        editor->interrupt();
        ASSERT_EQ(editor->waitForExit(30000), 0) << log.loadFileAsString();
    }

    // Started again with the console's state: its selection, channel 1.
    console.clearReceived();
    std::optional<Editor> editor;
    const std::string main = startSynced(editor, console, home, log);
    ASSERT_FALSE(main.empty()) << log.loadFileAsString();
    EXPECT_TRUE(showsSelected(main, 0, name + "-restarted")) << "the strips show channel 1 selected";
    typeInto(main, "Right");
    EXPECT_TRUE(showsSelected(main, 1, name + "-right")) << "one Right selects channel 2";
    const std::string before = console.getValue("/ch/02/mix/on");
    typeInto(main, "shift+m");
    EXPECT_TRUE(console.waitFor("/ch/02/mix/on", 1, 10000)) << "shift + M switches channel 2";
    // The stand-in notes a datagram before it applies it.
    EXPECT_TRUE(waitUntil([&] { return console.getValue("/ch/02/mix/on") != before; }, 5000)) << before;
    for (const char* other : { "/ch/01/mix/on", "/ch/07/mix/on", "/ch/08/mix/on" })
        EXPECT_EQ(console.countOf(other), 0u) << other;
    editor->interrupt();
    EXPECT_EQ(editor->waitForExit(30000), 0) << log.loadFileAsString();
}

INSTANTIATE_TEST_SUITE_P(Desktops, SelectionEndToEnd,
                         ::testing::Values(Setting{ "bare-idle", false, false }, Setting{ "openbox-idle", true, false },
                                           Setting{ "bare-busy", false, true }, Setting{ "openbox-busy", true, true }),
                         [](const ::testing::TestParamInfo<Setting>& info) {
                             return juce::String(info.param.name).replaceCharacter('-', '_').toStdString();
                         });
} // namespace
