// Meter windows that were on the screen before the real program connected,
// as a user has them: reopened at start ("winrestore" on), or opened with
// their keys while no console answered. Once the link is up, each window's
// meters move (two shots of it some time apart differ), and the console
// stand-in heard each batch of a window's own asked for once, after the
// default batches. On a virtual display of its own, idle and with every core busy,
// without a window manager and under openbox, inside the private network
// namespace the test run provides; nobody touches the pointer.
#include "standin/ConsoleStandin.h"
#include "common/busy_loops.h"
#include "common/same_picture.h"
#include "editor_process.h"
#include "own_screen.h"

#include <gtest/gtest.h>
#include <juce_graphics/juce_graphics.h>

#include <algorithm>
#include <string>
#include <vector>

namespace
{
using namespace editor_process;

// A tool window with meters, where it is placed (clear of the others and
// of the main window), and the batch it shows.
struct MeterWindow
{
    const char* title;
    const char* entry; // its `/-guiprefs/windows` entry
    const char* keys;  // its key command
    const char* batch; // the subscription's name; null for a default batch
    juce::Rectangle<int> place;
};

const MeterWindow meterWindow{ "Meters", "meter", "shift+F4", "meters/1", { 0, 0, 810, 474 } };
const MeterWindow monitorWindow{ "Monitor", "mon", "F12", "meters/11", { 840, 0, 700, 406 } };
const MeterWindow rtaWindow{ "RTA", "rta", "shift+F6", "meters/15", { 0, 520, 780, 430 } };
// These two read only default batches.
const MeterWindow mainMeterWindow{ "Main", "mainmtr", "shift+F5", nullptr, { 840, 440, 130, 270 } };
const MeterWindow busWindow{ "Bus 1-8", "buses1", "shift+F7", nullptr, { 1580, 0, 400, 700 } };
const char* const mainPlace = "1300 760 1172 712";
constexpr int screenWidth = 2560;
constexpr int screenHeight = 1600;

struct Case
{
    const char* name;
    // Reopened at start and connected after a transfer; else opened with
    // their keys while the console is silent, connected without one.
    bool restored;
    bool busy;
    bool windowManager;
};

std::vector<MeterWindow> windowsOf(const Case& c)
{
    // The analyser window never comes back at start.
    if (c.restored)
        return { meterWindow, monitorWindow, mainMeterWindow, busWindow };
    return { meterWindow, monitorWindow, rtaWindow, mainMeterWindow, busWindow };
}

juce::String preferences(const Case& c)
{
    juce::String lines = juce::String("/-guiprefs/winrestore ON\n/-guiprefs/windows/main OFF \"") + mainPlace + "\"\n";
    for (const MeterWindow& w : windowsOf(c))
        lines << "/-guiprefs/windows/" << w.entry << (c.restored ? " ON" : " OFF") << " \"" << w.place.getX() << " "
              << w.place.getY() << " " << w.place.getWidth() << " " << w.place.getHeight() << "\"\n";
    return lines;
}

// The names of the batches asked for, in order.
std::vector<std::string> batchesAsked(const standin::ConsoleStandin& console)
{
    std::vector<std::string> names;
    for (const auto& r : console.receivedWith("/batchsubscribe"))
        names.push_back(r.arguments().empty() ? std::string() : r.arguments().front());
    return names;
}

// Whether the window's meters move: two shots of it below its title bar,
// some time apart, differ (a few tries, for a busy machine).
bool metersMove(const Editor& editor, const MeterWindow& w, const juce::String& name)
{
    const juce::Rectangle<int> inside = placeOf(editor, w.title).withTrimmedTop(30).reduced(4);
    if (inside.isEmpty())
        return false;
    juce::Image before = shotOf(inside, name + "-a");
    for (int tries = 0; tries < 10; ++tries)
    {
        juce::Thread::sleep(700);
        const juce::Image after = shotOf(inside, name + "-b");
        if (after.isValid() && before.isValid() && !samePicture(before, after))
            return true;
        before = after;
    }
    return false;
}

void checkMetersMoveOnceConnected(const Case& c)
{
    SCOPED_TRACE(c.name);
    const OwnDesktop desktop(screenWidth, screenHeight, c.windowManager);
    ASSERT_TRUE(desktop.ready()) << "Xvfb or openbox could not be started";
    const juce::File home = freshHome("meters-e2e");
    const juce::File settings = home.getChildFile(".config/.R60-Edit");
    ASSERT_TRUE(settings.createDirectory());
    ASSERT_TRUE(settings.getChildFile("R60Edit.prefs").replaceWithText(preferences(c)));
    standin::Options options;
    options.movingMeters = true;
    standin::ConsoleStandin console(options);
    ASSERT_TRUE(console.start());
    console.setSilent(!c.restored);
    const BusyLoops busy(c.busy ? juce::SystemStats::getNumCpus() : 0);

    const juce::File log = home.getChildFile("editor.log");
    std::vector<std::string> arguments{ "-i", "127.0.0.1" };
    if (c.restored)
        arguments.emplace_back("-x");
    Editor editor(home, arguments, log);
    const std::string main = mainWindowReady(editor);
    ASSERT_FALSE(main.empty()) << log.loadFileAsString();
    for (const MeterWindow& w : windowsOf(c))
    {
        if (!c.restored)
            typeInto(main, w.keys);
        ASSERT_TRUE(waitForWindow(editor, w.title, true, 20000)) << w.title;
    }
    console.setSilent(false);

    std::vector<MeterWindow> asking = windowsOf(c);
    asking.erase(std::remove_if(asking.begin(), asking.end(), [](const MeterWindow& w) { return w.batch == nullptr; }),
                 asking.end());
    // The last of the default batches.
    ASSERT_TRUE(waitUntil(
        [&] {
            const auto asked = batchesAsked(console);
            return std::find(asked.begin(), asked.end(), "meters/2") != asked.end();
        },
        180000, 200))
        << log.loadFileAsString();
    for (const MeterWindow& w : asking)
    {
        SCOPED_TRACE(w.title);
        EXPECT_TRUE(waitUntil(
            [&] {
                const auto asked = batchesAsked(console);
                return std::find(asked.begin(), asked.end(), w.batch) != asked.end();
            },
            5000, 100));
    }
    // Time for an ask too many, well before the renewals ask again.
    juce::Thread::sleep(1000);
    const std::vector<std::string> asked = batchesAsked(console);
    const auto lastDefault = std::find(asked.begin(), asked.end(), "meters/2");
    for (const MeterWindow& w : asking)
    {
        SCOPED_TRACE(w.title);
        EXPECT_EQ(std::count(asked.begin(), asked.end(), w.batch), 1);
        EXPECT_GT(std::find(asked.begin(), asked.end(), w.batch), lastDefault) << "after the default batches";
    }
    for (const MeterWindow& w : windowsOf(c))
        EXPECT_TRUE(metersMove(editor, w, juce::String("meters-") + c.name + "-" + w.entry)) << w.title;
    editor.interrupt();
    EXPECT_EQ(editor.waitForExit(30000), 0) << log.loadFileAsString();
}

TEST(MetersEndToEnd, WindowsShownBeforeTheLinkCameUpShowTheirMeters)
{
    if (const std::string missing = desktopTestMissing(); !missing.empty())
        GTEST_SKIP() << missing;
    const Case cases[] = {
        { "restored-idle", true, false, false },
        { "offline-idle", false, false, false },
        { "restored-busy-openbox", true, true, true },
        { "offline-busy-openbox", false, true, true },
    };
    for (const Case& c : cases)
        checkMetersMoveOnceConnected(c);
}
} // namespace
