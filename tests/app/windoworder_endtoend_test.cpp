// Which of the real program's windows is in front when it starts and when a
// box it showed closes. At start the main window comes first, the windows
// reopened at start in front of it in the order they are reopened in, and a
// question box in front of them all; once the synchronisation started from
// Setup ends, or a snippet loaded from Show Control, the window the user
// worked in is in front again, with the keyboard focus. Keys through
// xdotool; the stacking and the focus read back from the display, and what
// the screen shows compared with the window raised by hand. Each case
// without a window manager and with openbox, idle and with one busy loop
// per core, on a virtual display of its own, inside the private network
// namespace the test run provides.
#include "console_waits.h"
#include "desktop_cases.h"
#include "editor_process.h"
#include "standin/ConsoleStandin.h"
#include "window_front.h"

#include <gtest/gtest.h>
#include <juce_core/juce_core.h>

#include <algorithm>
#include <string>
#include <vector>

namespace
{
using namespace editor_process;

// The editor's windows on the screen, the highest first: under the window
// manager as it stacks them, without one as the display does (the root
// window lists its children top first).
std::vector<std::string> highestFirst(const Editor& editor, bool managed)
{
    juce::StringArray shown;
    shown.addLines(
        runTool({ "xdotool", "search", "--all", "--onlyvisible", "--pid", juce::String(editor.pid), "--name", "" }));
    std::vector<std::string> order;
    const auto add = [&](const juce::String& decimal) {
        if (shown.contains(decimal))
            order.push_back(decimal.toStdString());
    };
    if (managed)
    {
        const std::vector<juce::int64> stacking = stackingOrder();
        std::for_each(stacking.rbegin(), stacking.rend(), [&](juce::int64 id) { add(juce::String(id)); });
        return order;
    }
    juce::StringArray children;
    children.addLines(runTool({ "xwininfo", "-root", "-children" }));
    for (const juce::String& line : children)
        if (const juce::String id = line.trim().upToFirstOccurrenceOf(" ", false, false); id.startsWith("0x"))
            add(juce::String(id.getHexValue64()));
    return order;
}

// Each window lies over the next one; all are on the screen.
bool stackedInOrder(const std::vector<std::string>& order, const std::vector<std::string>& windows)
{
    std::vector<size_t> places;
    for (const std::string& w : windows)
    {
        const auto found = std::find(order.begin(), order.end(), w);
        if (w.empty() || found == order.end())
            return false;
        places.push_back(static_cast<size_t>(found - order.begin()));
    }
    return std::is_sorted(places.begin(), places.end());
}

juce::String orderText(const Editor& editor, bool managed)
{
    juce::String text = "highest first:";
    for (const std::string& w : highestFirst(editor, managed))
        text << " " << w << " \"" << juce::String(runTool({ "xdotool", "getwindowname", w })).trim() << "\"";
    return text + "; " + frontText(editor, managed);
}

// Holds once the stacking shows the windows in order (the highest first),
// at most 10 s, and still a second later.
void expectStacked(const Editor& editor, bool managed, const std::vector<std::string>& windows)
{
    const auto inOrder = [&] { return stackedInOrder(highestFirst(editor, managed), windows); };
    EXPECT_TRUE(waitUntil(inOrder, 10000, 200)) << orderText(editor, managed);
    juce::Thread::sleep(1000);
    EXPECT_TRUE(inOrder()) << "stays so: " << orderText(editor, managed);
}

// The console stand-in whose meters show bars that hold still, so that two
// pictures of the Meters window agree.
standin::Options stillMeters()
{
    standin::Options options;
    options.movingMeters = true;
    options.stillMetersAtMs = 700;
    return options;
}

class WindowOrderCase : public DesktopCase<Scenario>
{
protected:
    bool writePrefs(const juce::String& text) const
    {
        return settings.getChildFile("R60Edit.prefs").replaceWithText(text);
    }
};

// The windows at start, with two windows reopened.
class AtStart : public WindowOrderCase
{
};

// Library and Meters overlap each other and the main window.
constexpr const char* twoWindowsReopened = "/-guiprefs/winrestore ON\n"
                                           "/-guiprefs/windows/libs ON \"40 60 680 570\"\n"
                                           "/-guiprefs/windows/meter ON \"200 120 810 474\"\n";
} // namespace

// Started with the console's address and "Mixer -> PC": the main window
// first, Library reopened over it and Meters over both, through the
// synchronisation and after its end; Meters is seen with its bars.
TEST_P(AtStart, TheWindowsReopenedAtStartStayInFrontOfTheMainWindow)
{
    standin::ConsoleStandin console(stillMeters());
    ASSERT_TRUE(console.start());
    ASSERT_TRUE(writePrefs(twoWindowsReopened));
    Editor editor(home, { "-i", "127.0.0.1", "-x" }, log);
    const std::string main = mainWindowReady(editor);
    ASSERT_FALSE(main.empty()) << log.loadFileAsString();
    ASSERT_TRUE(console_waits::connected(console)) << log.loadFileAsString();
    ASSERT_TRUE(console_waits::transferEnded(console, 60000));
    ASSERT_TRUE(waitForWindow(editor, "Meters", true, 10000));
    expectStacked(editor, managed(), { findWindow(editor, "Meters"), findWindow(editor, "Library"), main });
    expectSeen(editor, findWindow(editor, "Meters"), shotName("order-start"), managed());
    quit(editor);
}

// The console kept from the last run answers at start, and the program asks
// whether to connect to it: the question comes in front of the windows
// reopened at start and is seen there; Escape, typed as the user's next
// key, answers it.
TEST_P(AtStart, AQuestionAtStartComesInFrontOfTheReopenedWindows)
{
    standin::ConsoleStandin console(stillMeters());
    ASSERT_TRUE(console.start());
    ASSERT_TRUE(writePrefs(juce::String(twoWindowsReopened)
                           + "/-guiprefs/ipaddress \"127.0.0.1\"\n/-guiprefs/mixername \"R60-Standin\"\n"));
    Editor editor(home, {}, log);
    const std::string main = mainWindowReady(editor);
    ASSERT_FALSE(main.empty()) << log.loadFileAsString();
    ASSERT_TRUE(waitForWindow(editor, "Connect to .*", true, 20000)) << log.loadFileAsString();
    const std::string question = findWindow(editor, "Connect to .*");
    ASSERT_TRUE(waitForWindow(editor, "Meters", true, 10000));
    expectStacked(editor, managed(), { question, findWindow(editor, "Meters"), findWindow(editor, "Library"), main });
    expectSeen(editor, question, shotName("order-question"), managed());
    runTool({ "xdotool", "key", "Escape" });
    EXPECT_TRUE(waitForWindow(editor, "Connect to .*", false, 10000)) << "the question held the keyboard";
    quit(editor);
}

INSTANTIATE_TEST_SUITE_P(WindowOrderEndToEnd, AtStart,
                         ::testing::Combine(::testing::Values(Scenario{ "TwoWindowsReopened" }),
                                            ::testing::ValuesIn(desktops), ::testing::ValuesIn(loads())),
                         AtStart::nameOf);

namespace
{
// The Setup window's places, from its top left corner: inside the 1-pixel
// frame, the 26-pixel title bar, the module's margin and the tab bar, the
// address box, the first row of the console list and Connect.
constexpr juce::Point<int> setupPage{ 3, 65 };
constexpr juce::Point<int> addressBox = setupPage + juce::Point<int>(95, 27);
constexpr juce::Point<int> firstConsole = setupPage + juce::Point<int>(100, 122);
constexpr juce::Point<int> connectButton = setupPage + juce::Point<int>(536, 22);
// The question's first button, "Mixer -> PC", from the box's top left
// corner.
constexpr juce::Point<int> mixerToPc{ 80, 111 };

// The window with the title is in front and has the keyboard focus, at most
// 10 s from now, and still a second later; then it is seen in front.
void expectBackInFront(const Editor& editor, const char* title, bool managed, const juce::String& name)
{
    const std::string window = shownInFront(editor, title, managed, [&](const std::string& w) {
        return inFrontWithFocus(editor, w, managed);
    });
    expectSeen(editor, window, name, managed);
}

// The windows once the synchronisation started from Setup ends.
class SynchronisationEnded : public WindowOrderCase
{
};
} // namespace

// Setup opened with its key, the console's address typed, the console
// chosen and connected, and the question of the direction answered "Mixer
// -> PC": once the progress box of the synchronisation has
// closed, Setup is in front with the focus, not the main window.
TEST_P(SynchronisationEnded, SetupIsInFrontWithTheFocusOnceTheSynchronisationItStartedEnds)
{
    standin::ConsoleStandin console;
    ASSERT_TRUE(console.start());
    Editor editor(home, {}, log);
    const std::string main = mainWindowReady(editor);
    ASSERT_FALSE(main.empty()) << log.loadFileAsString();
    typeInto(main, "F9");
    std::string setup;
    ASSERT_TRUE(waitUntil([&] { return !(setup = findWindow(editor, "Setup")).empty(); }, 10000, 200));
    ASSERT_TRUE(waitUntil([&] { return inFrontWithFocus(editor, setup, managed()); }, 10000, 200))
        << frontText(editor, managed());
    const juce::Point<int> origin = placeOf(editor, "Setup").getTopLeft();
    clickAt(origin + addressBox);
    juce::Thread::sleep(500);
    runTool({ "xdotool", "type", "--delay", "50", "127.0.0.1" });
    runTool({ "xdotool", "key", "Return" });
    ASSERT_TRUE(console.waitFor("/kinfo", 1, 10000));
    // A row listed only after the first click leaves Connect unusable:
    // a second try chooses it.
    bool connected = false;
    for (int attempt = 0; attempt < 2 && !connected; ++attempt)
    {
        juce::Thread::sleep(500);
        clickAt(origin + firstConsole);
        juce::Thread::sleep(300);
        clickAt(origin + connectButton);
        connected = console.waitFor("/status", 1, 8000);
    }
    ASSERT_TRUE(connected) << log.loadFileAsString();
    ASSERT_TRUE(waitForWindow(editor, "Synchronize.*", true, 10000));
    clickAt(placeOf(editor, "Synchronize.*").getTopLeft() + mixerToPc);
    ASSERT_TRUE(waitForWindow(editor, "Synchronize.*", false, 10000));
    ASSERT_TRUE(console_waits::transferEnded(console, 60000));
    expectBackInFront(editor, "Setup", managed(), shotName("order-sync"));
    quit(editor);
}

INSTANTIATE_TEST_SUITE_P(WindowOrderEndToEnd, SynchronisationEnded,
                         ::testing::Combine(::testing::Values(Scenario{ "StartedFromSetup" }),
                                            ::testing::ValuesIn(desktops), ::testing::ValuesIn(loads())),
                         SynchronisationEnded::nameOf);

namespace
{
// The Show Control window's places, from its top left corner: the console
// show's snippet tab and its first row.
constexpr juce::Point<int> mixerSnippetsTab{ 630, 46 };
constexpr juce::Point<int> firstSnippet{ 150, 115 };

// The windows once a snippet is loaded from Show Control.
class SnippetLoaded : public WindowOrderCase
{
};
} // namespace

// Connected and synchronised, Show Control opened with its key, the console show's first
// snippet chosen and Return pressed: the program asks whether to load it,
// and Return answers "Ok". Once the question has closed, Show Control is in
// front with the focus.
TEST_P(SnippetLoaded, ShowControlIsInFrontWithTheFocusOnceASnippetIsLoaded)
{
    standin::ConsoleStandin console;
    ASSERT_TRUE(console.setValue("/-show/showfile/snippet/000/name", "Intro"));
    ASSERT_TRUE(console.setValue("/-show/showfile/snippet/000/hasdata", "1"));
    ASSERT_TRUE(console.start());
    // The show comes with the synchronisation.
    Editor editor(home, { "-i", "127.0.0.1", "-x" }, log);
    const std::string main = mainWindowReady(editor);
    ASSERT_FALSE(main.empty()) << log.loadFileAsString();
    ASSERT_TRUE(console_waits::connected(console)) << log.loadFileAsString();
    ASSERT_TRUE(console_waits::transferEnded(console, 60000));
    typeInto(main, "shift+F2");
    std::string show;
    ASSERT_TRUE(waitUntil([&] { return !(show = findWindow(editor, "Show Control")).empty(); }, 10000, 200));
    ASSERT_TRUE(waitUntil([&] { return inFrontWithFocus(editor, show, managed()); }, 10000, 200))
        << frontText(editor, managed());
    const juce::Point<int> origin = placeOf(editor, "Show Control").getTopLeft();
    clickAt(origin + mixerSnippetsTab);
    juce::Thread::sleep(500);
    clickAt(origin + firstSnippet);
    juce::Thread::sleep(500);
    runTool({ "xdotool", "key", "Return" });
    ASSERT_TRUE(waitForWindow(editor, "Load snippet.*", true, 10000)) << orderText(editor, managed());
    juce::Thread::sleep(500);
    runTool({ "xdotool", "key", "Return" });
    ASSERT_TRUE(console.waitFor("/load", 1, 10000)) << "Ok loaded the snippet";
    expectBackInFront(editor, "Show Control", managed(), shotName("order-snippet"));
    quit(editor);
}

INSTANTIATE_TEST_SUITE_P(WindowOrderEndToEnd, SnippetLoaded,
                         ::testing::Combine(::testing::Values(Scenario{ "FromShowControl" }),
                                            ::testing::ValuesIn(desktops), ::testing::ValuesIn(loads())),
                         SnippetLoaded::nameOf);
