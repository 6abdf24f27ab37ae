// What a box that closes over the real program's main window leaves on the
// screen, on the virtual display without a window manager, inside the
// private network namespace the test run provides. Nobody touches the
// pointer or the keys but for the key that closes an alert. The area the
// box covered is shot from the screen once the box is gone and compared
// with the same area after the whole window was repainted (unmapped and
// mapped again); on an idle machine and with every core busy.
#include "standin/ConsoleStandin.h"
#include "common/busy_loops.h"
#include "common/same_picture.h"
#include "editor_process.h"

#include <gtest/gtest.h>
#include <juce_graphics/juce_graphics.h>

#include <algorithm>
#include <cstdlib>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace
{
using namespace editor_process;

struct Load
{
    const char* name;
    int busyLoops;
};

std::vector<Load> loads() { return { { "idle", 0 }, { "busy", juce::SystemStats::getNumCpus() } }; }

// A start of the program that shows a box over its main window, and what
// makes the box go (nothing, for a box that goes by itself: it is watched
// until it does).
struct BoxCase
{
    const char* name;
    std::vector<std::string> arguments;
    bool console;
    const char* title;
    // How long the box is watched before close() is called.
    int watchMs;
    std::function<void(const Editor&)> close;
};

// The box is shown, then goes; what the screen shows where it was, hands
// off, must be what a whole repaint of the main window shows there.
void checkNothingLeftBehind(const BoxCase& box, const Load& load)
{
    const juce::String name = juce::String("uncovered-") + box.name + "-" + load.name;
    SCOPED_TRACE(name);
    const juce::File home = freshHome("uncovered");
    std::optional<standin::ConsoleStandin> console;
    if (box.console)
    {
        ASSERT_TRUE(console.emplace().start());
    }
    const BusyLoops busy(load.busyLoops);
    ASSERT_EQ(busy.size(), static_cast<size_t>(load.busyLoops));
    const juce::File log = home.getChildFile("editor.log");
    Editor editor(home, box.arguments, log);
    ASSERT_GT(editor.pid, 0);
    ASSERT_TRUE(windowShown("R60 EDIT ", 30000)) << log.loadFileAsString();
    ASSERT_TRUE(waitForWindow(editor, box.title, true, 30000)) << log.loadFileAsString();
    const juce::Rectangle<int> place = placeOf(editor, box.title);
    ASSERT_FALSE(place.isEmpty());
    // The last shots of the box's place while it is listed: a window just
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
    runTool({ "xdotool", "windowunmap", "--sync", main });
    runTool({ "xdotool", "windowmap", "--sync", main });
    const juce::Image repainted = settledShotOf(place, name + "-repainted");

    const int area = place.getWidth() * place.getHeight();
    // On a busy machine a box that goes by itself may go before it was ever
    // painted; on an idle one it shows.
    if (load.busyLoops == 0)
    {
        EXPECT_TRUE(std::any_of(whileShown.begin(), whileShown.end(),
                                [&](const juce::Image& shot) { return differingPixels(shot, repainted) > area / 4; }))
            << "the comparison tells the box apart";
    }
    EXPECT_LT(differingPixels(left, repainted), area / 100) << "the box's picture stayed: see " << name << "-left.png";
    editor.interrupt();
    EXPECT_EQ(editor.waitForExit(30000), 0) << log.loadFileAsString();
}

// "-x": the transfer's progress window goes by itself.
TEST(UncoveredEndToEnd, TheTransferWindowLeavesNothingBehind)
{
    if (const std::string missing = userTestMissing(); !missing.empty())
        GTEST_SKIP() << missing;
    const BoxCase transfer{ "transfer", { "-i", "127.0.0.1", "-x" }, true, "Transferring parameters...",
                            120000, [](const Editor&) {} };
    for (const Load& load : loads())
        checkNothingLeftBehind(transfer, load);
}

// The alert of a scene file that cannot be read, closed with Escape.
TEST(UncoveredEndToEnd, AnAlertClosedByAKeyLeavesNothingBehind)
{
    if (const std::string missing = userTestMissing(); !missing.empty())
        GTEST_SKIP() << missing;
    constexpr const char* title = "Can't open scene file:";
    const BoxCase alert{ "alert", { "-f", "/dev/zero" }, false, title, 3000,
                         [](const Editor& editor) { typeInto(findWindow(editor, title), "Escape"); } };
    for (const Load& load : loads())
        checkNothingLeftBehind(alert, load);
}
} // namespace
