// What a window that closes over the real program's main window leaves on
// the screen: the transfer's progress window, an alert closed by a key and
// the tool windows opened and closed by their keys. On a virtual display of
// a laptop's size of its own, without a window manager and under one, on an
// idle machine and with every core busy, inside the private network
// namespace the test run provides. Nobody touches the pointer. The area the
// window covered, its frame included, is shot from the screen once the
// window is gone and compared with the same area after the whole main
// window was painted again.
#include "standin/ConsoleStandin.h"
#include "common/busy_loops.h"
#include "common/same_picture.h"
#include "editor_process.h"
#include "own_screen.h"

#include <gtest/gtest.h>
#include <juce_graphics/juce_graphics.h>

#include <algorithm>
#include <deque>
#include <functional>
#include <ostream>
#include <optional>
#include <string>
#include <vector>

namespace
{
using namespace editor_process;

// Where two shots of one area differ by more than a shade: the pixels in
// all and in the row that has most. Painted on its own, an area differs
// from the same area in a whole repaint by a few shades of anti-aliasing
// and in a pixel or two of a row along its edges; a text drawn a row off,
// or a row of it drawn over the one above, differs by tens of pixels in one
// row, and a picture left behind in most of the area.
struct Difference
{
    int pixels = 0;
    int worstRow = 0;
};

Difference differenceOf(const juce::Image& a, const juce::Image& b)
{
    if (!a.isValid() || !b.isValid() || a.getBounds() != b.getBounds())
        return { a.getWidth() * a.getHeight(), a.getWidth() };
    Difference difference;
    for (int y = 0; y < a.getHeight(); ++y)
    {
        int row = 0;
        for (int x = 0; x < a.getWidth(); ++x)
        {
            row += differByMoreThanAShade(a.getPixelAt(x, y), b.getPixelAt(x, y)) ? 1 : 0;
        }
        difference.pixels += row;
        difference.worstRow = std::max(difference.worstRow, row);
    }
    return difference;
}

// The pixels a row may differ in along the area's edges.
constexpr int fewInARow = 4;

// How the main window is run: on an idle machine or with every core busy,
// without a window manager or under one.
struct Setting
{
    const char* name;
    int busyLoops;
    bool managed;
};

std::vector<Setting> settings()
{
    const int cores = juce::SystemStats::getNumCpus();
    return { { "idle", 0, false }, { "busy", cores, false }, { "idle-managed", 0, true }, { "busy-managed", cores, true } };
}

// Has the whole main window painted again where it is. A window manager
// places a window that is mapped again anew: under one it is minimised and
// brought back instead.
void repaintWhole(const std::string& main, bool managed)
{
    if (managed)
    {
        runTool({ "xdotool", "windowminimize", "--sync", main });
        runTool({ "xdotool", "windowactivate", "--sync", main });
        return;
    }
    runTool({ "xdotool", "windowunmap", "--sync", main });
    runTool({ "xdotool", "windowmap", "--sync", main });
}

// A start of the program that shows a window over its main window, or a key
// typed into the main window that opens one, and what makes the window go
// (nothing, for a window that goes by itself: it is watched until it does).
struct BoxCase
{
    const char* name;
    std::vector<std::string> arguments;
    bool console;
    const char* title;
    // How long the window is watched before close() is called.
    int watchMs;
    std::function<void(const Editor&)> close;
    const char* openKey = nullptr;
};

// The window is shown, then goes; what the screen shows where it was, hands
// off, must be what a whole repaint of the main window shows there.
void checkNothingLeftBehind(const BoxCase& box, const Setting& setting)
{
    const juce::String name = juce::String("uncovered-") + box.name + "-" + setting.name;
    SCOPED_TRACE(name);
    // The size an engineer's laptop has.
    const OwnDesktop desktop(1366, 768, setting.managed);
    ASSERT_TRUE(desktop.ready()) << "Xvfb or openbox could not be started";
    const juce::File home = freshHome("uncovered");
    std::optional<standin::ConsoleStandin> console;
    if (box.console)
    {
        ASSERT_TRUE(console.emplace().start());
        // A few requests of the transfer are answered only when asked
        // again, half a second later each: its progress window stays long
        // enough to be found on a busy machine.
        console->setDropEvery(300);
    }
    const BusyLoops busy(setting.busyLoops);
    ASSERT_EQ(busy.size(), static_cast<size_t>(setting.busyLoops));
    const juce::File log = home.getChildFile("editor.log");
    Editor editor(home, box.arguments, log);
    ASSERT_GT(editor.pid, 0);
    ASSERT_TRUE(windowShown("R60 EDIT ", 30000)) << log.loadFileAsString();
    if (box.openKey != nullptr)
    {
        const std::string main = mainWindowReady(editor);
        ASSERT_FALSE(main.empty()) << log.loadFileAsString();
        typeInto(main, box.openKey);
    }
    ASSERT_TRUE(waitForWindow(editor, box.title, true, 30000)) << log.loadFileAsString();
    const juce::Rectangle<int> place = outerPlace(editor, box.title);
    ASSERT_FALSE(place.isEmpty());
    // The last shots of the window's place while it is listed: a window just
    // shown keeps what was on the screen until it is painted, which on a
    // busy machine can be late.
    std::deque<juce::Image> whileShown;
    for (const auto end = juce::Time::getMillisecondCounter() + static_cast<juce::uint32>(box.watchMs);
         juce::Time::getMillisecondCounter() < end && !findWindow(editor, box.title).empty();)
    {
        whileShown.push_back(shotOf(place, name + "-shown"));
        if (whileShown.size() > 10)
            whileShown.pop_front();
        juce::Thread::sleep(100);
    }

    box.close(editor);
    ASSERT_TRUE(waitForWindow(editor, box.title, false, 120000));

    const juce::Image left = settledShotOf(place, name + "-left");
    const std::string main = findWindow(editor, "R60 EDIT .*");
    ASSERT_FALSE(main.empty());
    repaintWhole(main, setting.managed);
    const juce::Image repainted = settledShotOf(place, name + "-repainted");

    const int area = place.getWidth() * place.getHeight();
    // On a busy machine a window that goes by itself may go before it was
    // ever painted; on an idle one it shows.
    if (setting.busyLoops == 0)
    {
        EXPECT_TRUE(std::any_of(whileShown.begin(), whileShown.end(),
                                [&](const juce::Image& shot) { return differenceOf(shot, repainted).pixels > area / 4; }))
            << "the comparison tells the window apart";
    }
    const Difference difference = differenceOf(left, repainted);
    EXPECT_LT(difference.pixels, area / 100) << "the window's picture stayed: see " << name << "-left.png";
    EXPECT_LE(difference.worstRow, fewInARow)
        << "a row differs from a whole repaint (a text a row off or drawn twice): see " << name << "-left.png and "
        << name << "-repainted.png";
    editor.interrupt();
    EXPECT_EQ(editor.waitForExit(30000), 0) << log.loadFileAsString();
}

// "-x": the transfer's progress window goes by itself.
TEST(UncoveredEndToEnd, TheTransferWindowLeavesNothingBehind)
{
    if (const std::string missing = desktopTestMissing(); !missing.empty())
        GTEST_SKIP() << missing;
    const BoxCase transfer{ "transfer", { "-i", "127.0.0.1", "-x" }, true, "Transferring parameters...",
                            120000, [](const Editor&) {} };
    for (const Setting& setting : settings())
        checkNothingLeftBehind(transfer, setting);
}

// The alert of a scene file that cannot be read, closed with Escape.
TEST(UncoveredEndToEnd, AnAlertClosedByAKeyLeavesNothingBehind)
{
    if (const std::string missing = desktopTestMissing(); !missing.empty())
        GTEST_SKIP() << missing;
    constexpr const char* title = "Can't open scene file:";
    const BoxCase alert{ "alert", { "-f", "/dev/zero" }, false, title, 3000,
                         [](const Editor& editor) { typeInto(findWindow(editor, title), "Escape"); } };
    for (const Setting& setting : settings())
        checkNothingLeftBehind(alert, setting);
}

// A tool window, by its title and the key that opens it, over the strips'
// fader value boxes; Escape closes it.
struct ToolCase
{
    const char* title;
    const char* key;
};

void PrintTo(const ToolCase& c, std::ostream* os) { *os << c.title << " (" << c.key << ")"; }

class UncoveredByToolWindow : public ::testing::TestWithParam<ToolCase>
{
};

TEST_P(UncoveredByToolWindow, ClosedByAKeyItLeavesNothingBehind)
{
    if (const std::string missing = desktopTestMissing(); !missing.empty())
        GTEST_SKIP() << missing;
    const ToolCase tool = GetParam();
    const BoxCase box{ tool.title, {}, false, tool.title, 3000,
                       [&tool](const Editor& editor) { typeInto(findWindow(editor, tool.title), "Escape"); },
                       tool.key };
    for (const Setting& setting : settings())
        checkNothingLeftBehind(box, setting);
}

INSTANTIATE_TEST_SUITE_P(UncoveredEndToEnd, UncoveredByToolWindow,
                         ::testing::Values(ToolCase{ "Library", "F11" }, ToolCase{ "Monitor", "F12" },
                                           ToolCase{ "Meters", "shift+F4" }, ToolCase{ "Show Control", "shift+F2" },
                                           ToolCase{ "Routing", "F10" }),
                         [](const ::testing::TestParamInfo<ToolCase>& info) {
                             std::string name = info.param.title;
                             name.erase(std::remove(name.begin(), name.end(), ' '), name.end());
                             return name;
                         });
} // namespace
