// The real program connected to the stand-in console: the user clicks into
// the master strip's level box in the main window's top bar and types a
// level while the console renames the main strip and moves its fader, as a
// scene recalled on the console does. The box keeps the keys typed, seen on
// the screen; the user types on and Return sends the level typed. Keys and
// clicks through xdotool, one case per desktop and load, on a virtual
// display of its own inside the private network namespace the test run
// provides.
#include "common/busy_loops.h"
#include "common/same_picture.h"
#include "editor_process.h"
#include "following_console.h"
#include "openbox_test.h"
#include "own_screen.h"
#include "standin/ConsoleStandin.h"
#include "window_front.h"

#include <gtest/gtest.h>
#include <juce_graphics/juce_graphics.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

namespace
{
using namespace editor_process;

// The master strip's level box and its fader, from the main window's
// content.
const juce::Rectangle<int> levelBox{ 1125, 426, 43, 19 };
const juce::Rectangle<int> levelFader{ 1127, 459, 40, 200 };
constexpr const char* masterLevel = "/main/st/mix/fader";

// The console's changes: a name, then the fader at 0.9 of its travel.
constexpr const char* consoleChanges[] = { "/main/st/config/name Mains", "/main/st/mix/fader +6.0" };

size_t levelsHeard(const standin::ConsoleStandin& console)
{
    size_t count = 0;
    for (const auto& r : console.receivedWith(masterLevel))
        count += !r.arguments().empty();
    return count;
}

// The text of a box as the screen shows it: its light grey pixels. The
// caret and the focused outline are blue, the plain outline is darker and
// the background black, so the text's picture holds still while the caret
// blinks.
juce::Image textPixels(const juce::Image& shot)
{
    juce::Image text(juce::Image::RGB, shot.getWidth(), shot.getHeight(), true);
    for (int y = 0; y < shot.getHeight(); ++y)
        for (int x = 0; x < shot.getWidth(); ++x)
        {
            const juce::Colour c = shot.getPixelAt(x, y);
            const int spread = std::max({ c.getRed(), c.getGreen(), c.getBlue() })
                               - std::min({ c.getRed(), c.getGreen(), c.getBlue() });
            if (spread < 24 && c.getBrightness() > 0.35f)
                text.setPixelAt(x, y, juce::Colours::white);
        }
    return text;
}

// The box's text once the screen holds it still (at most about 6 s).
juce::Image textShown(juce::Rectangle<int> box, const juce::String& name)
{
    juce::Image last = textPixels(shotOf(box, name));
    for (int tries = 0; tries < 20; ++tries)
    {
        juce::Thread::sleep(300);
        juce::Image next = textPixels(shotOf(box, name));
        if (samePicture(next, last))
            return next;
        last = next;
    }
    return last;
}

struct Setting
{
    const char* name;
    int busyLoops;
    bool managed;
};

std::vector<Setting> runSettings()
{
    const int cores = juce::SystemStats::getNumCpus();
    return { { "idle", 0, false }, { "busy", cores, false }, { "idle_managed", 0, true }, { "busy_managed", cores, true } };
}

// The test's name tells the setting; its address would make another name
// at each run.
void PrintTo(const Setting& setting, std::ostream* os) { *os << setting.name; }

class ValueBoxEndToEnd : public OpenboxTest, public ::testing::WithParamInterface<Setting>
{
};

TEST_P(ValueBoxEndToEnd, TheMasterLevelBoxKeepsWhatTheUserTypesWhileTheConsoleChangesTheMainStrip)
{
    const Setting& setting = GetParam();
    const OwnDesktop own(1366, 768, setting.managed);
    ASSERT_TRUE(own.ready()) << "Xvfb or openbox could not be started";
    const BusyLoops busy(setting.busyLoops);
    FollowingConsole run(home, settings, log);
    ASSERT_TRUE(run.failure.empty()) << run.failure;
    Editor& editor = *run.editor;
    ASSERT_TRUE(raiseByHand(editor, run.main, setting.managed)) << frontText(editor, setting.managed);
    const juce::Point<int> origin = mainOrigin(editor);
    const juce::Rectangle<int> box = levelBox + origin;
    const juce::String name = juce::String("valuebox-") + setting.name;

    const juce::Image stored = textShown(box, name + "-stored");
    clickAt(box.getCentre());
    juce::Thread::sleep(500);
    // "--" keeps the tool from reading the minus as an option of its own.
    runTool({ "xdotool", "type", "--delay", "100", "--", "-1" });
    const juce::Image typed = textShown(box, name + "-typed");
    EXPECT_FALSE(samePicture(typed, stored)) << "the box shows the keys typed";

    const juce::Image faderBefore = shotOf(levelFader + origin, name + "-fader");
    for (const char* change : consoleChanges)
        ASSERT_TRUE(run.console.sendChange(change)) << change;
    EXPECT_TRUE(waitUntil([&] { return !samePicture(shotOf(levelFader + origin, name + "-fader"), faderBefore); },
                          10000, 200))
        << "the fader follows the console";
    EXPECT_TRUE(samePicture(textShown(box, name + "-changed"), typed))
        << "the box kept the keys typed: see " << name << "-typed.png and " << name << "-changed.png";

    runTool({ "xdotool", "type", "--delay", "100", "2.5" });
    const juce::Image typedOn = textShown(box, name + "-typed-on");
    EXPECT_EQ(levelsHeard(run.console), 0u) << "the box keeps the level until Return";
    runTool({ "xdotool", "key", "Return" });
    EXPECT_TRUE(waitUntil([&] { return levelsHeard(run.console) > 0; }, 10000, 100));
    EXPECT_EQ(run.console.getValue(masterLevel), "-12.5") << "the box held every key typed: -12.5";

    // Clicked out of (the channel editor's tab shown already), the box shows
    // the level stored, as typed.
    clickAt(origin + juce::Point<int>(40, 18));
    EXPECT_TRUE(samePicture(textShown(box, name + "-stored-after"), typedOn))
        << "see " << name << "-typed-on.png and " << name << "-stored-after.png";

    editor.interrupt();
    EXPECT_EQ(editor.waitForExit(30000), 0) << log.loadFileAsString();
}

INSTANTIATE_TEST_SUITE_P(ValueBoxEndToEnd, ValueBoxEndToEnd, ::testing::ValuesIn(runSettings()),
                         [](const ::testing::TestParamInfo<Setting>& info) { return std::string(info.param.name); });
} // namespace
