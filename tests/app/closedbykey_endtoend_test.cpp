// The key commands of the real program at once after a window was closed by
// its own key, with the pointer kept still: the main window clicked, the
// window opened and closed by its key (alt + F1, ctrl + D), then shift + M
// mutes the selected channel on the console. Keys through xdotool, the mute
// heard by the stand-in on loopback.
#include "console_waits.h"
#include "desktop_cases.h"
#include "editor_process.h"
#include "following_console.h"

#include <gtest/gtest.h>
#include <juce_core/juce_core.h>

#include <ostream>
#include <string>

namespace
{
using namespace editor_process;
using console_waits::mutesHeard;

// A window and the key that opens and closes it.
struct Toggled
{
    const char* name;
    const char* key;
    const char* title;
};

void PrintTo(const Toggled& toggled, std::ostream* os) { *os << toggled.key; }

const Toggled toggles[] = {
    { "AssignSetA", "alt+F1", "Assign Set A" },
    { "DcaSpill", "ctrl+d", "DCA Spill" },
};

// The channel editor's first tab, shown from the start (a click on it
// changes nothing), from the main window's content.
constexpr juce::Point<int> mixerTab{ 40, 18 };

class ClosedByItsKey : public DesktopCase<Toggled>
{
};

TEST_P(ClosedByItsKey, TheKeysActAtOnceWithThePointerStill)
{
    FollowingConsole run(home, settings, log);
    ASSERT_TRUE(run.failure.empty()) << run.failure;
    Editor& editor = *run.editor;
    ASSERT_TRUE(raiseByHand(editor, run.main, managed())) << frontText(editor, managed());
    clickAt(mainOrigin(editor) + mixerTab);
    juce::Thread::sleep(500);
    runTool({ "xdotool", "key", row().key });
    ASSERT_TRUE(waitForWindow(editor, row().title, true, 10000)) << frontText(editor, managed());
    juce::Thread::sleep(1000);
    runTool({ "xdotool", "key", row().key });
    ASSERT_TRUE(waitForWindow(editor, row().title, false, 10000)) << frontText(editor, managed());
    juce::Thread::sleep(1000);
    const size_t before = mutesHeard(run.console);
    runTool({ "xdotool", "key", "shift+m" });
    EXPECT_TRUE(waitUntil([&] { return mutesHeard(run.console) > before; }, 3000, 100))
        << "shift + M muted nothing: " << frontText(editor, managed());
    quit(editor);
}

INSTANTIATE_TEST_SUITE_P(ClosedByKeyEndToEnd, ClosedByItsKey,
                         ::testing::Combine(::testing::ValuesIn(toggles), ::testing::ValuesIn(desktops),
                                            ::testing::ValuesIn(loads())),
                         ClosedByItsKey::nameOf);
} // namespace
