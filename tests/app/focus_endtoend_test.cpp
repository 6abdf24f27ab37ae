// Where the keyboard focus goes while the real program follows the console:
// the console turning its channel pages while the user types an address
// into the Setup window or a level into the main window's top bar, the
// console asking for effect windows while the user works in the main window
// and while the user types into Setup, and an effect window under the main
// window whose type the user changes there. Keys and clicks through
// xdotool; the focus, the stacking and the screen read back from the
// display. Each case without a window manager and with openbox, idle and
// with one busy loop per core, on a virtual display of its own, inside the
// private network namespace the test run provides.
#include "desktop_cases.h"
#include "editor_process.h"
#include "following_console.h"
#include "standin/ConsoleStandin.h"
#include "window_front.h"

#include <gtest/gtest.h>
#include <juce_core/juce_core.h>

#include <array>
#include <iterator>
#include <string>

namespace
{
using namespace editor_process;
using console_waits::mutesHeard;

constexpr const char* slot3 = "FX 3 - .*";
constexpr const char* slot4 = "FX 4 - .*";

// The console's channel screen, then every channel page, as the console
// turns them.
constexpr const char* pageTurns[] = {
    "/-stat/screen/screen CHAN",      "/-stat/screen/CHAN/page GATE", "/-stat/screen/CHAN/page DYN",
    "/-stat/screen/CHAN/page EQ",     "/-stat/screen/CHAN/page MIX",  "/-stat/screen/CHAN/page MAIN",
    "/-stat/screen/CHAN/page CONFIG", "/-stat/screen/CHAN/page HOME",
};

// One key for the user to type after each turn.
using TurnKeys = std::array<const char*, std::size(pageTurns)>;

// Requests of meter batch 6, which every change of the channel editor's tab
// asks for again.
size_t tabChangesHeard(const standin::ConsoleStandin& console)
{
    size_t count = 0;
    for (const auto& r : console.receivedWith("/batchsubscribe"))
        if (const auto args = r.arguments(); !args.empty() && args[0] == "meters/6")
            ++count;
    return count;
}

// The channel editor's first tab, shown from the start (a click on it
// changes nothing), from the main window's content.
constexpr juce::Point<int> mixerTab{ 40, 18 };

// The Setup window's address box, from the window's top left corner: inside
// the 1-pixel frame, the 26-pixel title bar, the module's margin and the tab
// bar.
constexpr juce::Point<int> addressBox{ 3 + 95, 65 + 27 };

// The master strip's level box in the main window's top bar, from the main
// window's content: Return sends the level typed there to the console.
constexpr juce::Point<int> masterLevelBox{ 1146, 435 };
constexpr const char* masterLevel = "/main/st/mix/fader";

// Levels the console heard of.
size_t levelsHeard(const standin::ConsoleStandin& console)
{
    size_t count = 0;
    for (const auto& r : console.receivedWith(masterLevel))
        count += !r.arguments().empty();
    return count;
}

// The level the user types, and the console's text of it once set.
constexpr const char* typedLevel = "-12.5";
constexpr const char* levelSet = "-12.5";

// The address the user types, where a second console listens.
constexpr const char* typedAddress = "127.0.0.2";

// The console at the address the user types into the Setup window. Return
// points the link there; the console answers as any console does, so the
// link stays up: one that never answered would have the editor report the
// link lost 10 s later, in the middle of what the test reads off the
// screen.
class AddressTyped
{
public:
    bool listening() { return console.start(); }
    // True once the editor sent there anything, at most timeoutMs: the box
    // held every key typed.
    bool heard(int timeoutMs)
    {
        return waitUntil([this] { return !console.received().empty(); }, timeoutMs, 50);
    }

private:
    standin::ConsoleStandin console{ typedConsole() };

    static standin::Options typedConsole()
    {
        standin::Options options;
        options.address = typedAddress;
        options.name = "R60-Typed";
        return options;
    }
};

// The editor keeps its copy of the console from one run to the next and
// takes no copy from it unless asked to: each case starts from an empty
// settings folder of its own, so that the level typed is a change to the
// editor's copy every time.
class FocusCase : public DesktopCase<Scenario>
{
protected:
    // Setup opened with its key, in front with the focus, and its address
    // box clicked into; the Setup window.
    static std::string clickIntoAddressBox(const Editor& editor, const std::string& main, bool managed)
    {
        typeInto(main, "F9");
        std::string setup;
        EXPECT_TRUE(waitUntil([&] { return !(setup = findWindow(editor, "Setup")).empty(); }, 10000, 200));
        EXPECT_TRUE(waitUntil([&] { return inFrontWithFocus(editor, setup, managed); }, 10000, 200))
            << frontText(editor, managed);
        clickAt(placeOf(editor, "Setup").getTopLeft() + addressBox);
        juce::Thread::sleep(500);
        return setup;
    }

    // The master's level box clicked into, with the main window raised by
    // hand first.
    static void clickIntoLevelBox(const Editor& editor, const std::string& main, bool managed)
    {
        ASSERT_TRUE(raiseByHand(editor, main, managed)) << frontText(editor, managed);
        clickAt(mainOrigin(editor) + masterLevelBox);
        juce::Thread::sleep(500);
    }

    // The console turns its pages while the user types into a box of the
    // window focused: after each turn, once the editor has followed it
    // (a change of the channel editor's tab asks for its meters again), the
    // turn's key, then shift + M and the keys in undo, which take back what
    // shift + M typed into the box. The window keeps the focus all along.
    static void typeWhileTheConsoleTurnsPages(FollowingConsole& run, const TurnKeys& keys, const char* undo,
                                              const std::string& focused, bool managed)
    {
        for (size_t i = 0; i < std::size(pageTurns); ++i)
        {
            SCOPED_TRACE(pageTurns[i]);
            const size_t before = tabChangesHeard(run.console);
            ASSERT_TRUE(run.console.sendChange(pageTurns[i]));
            ASSERT_TRUE(waitUntil([&] { return tabChangesHeard(run.console) > before; }, 10000, 100))
                << "the editor followed the console";
            juce::StringArray typing{ "xdotool", "key", "--delay", "100", keys[i], "shift+m" };
            typing.addTokens(undo, " ", "");
            runTool(typing);
            juce::Thread::sleep(300);
            EXPECT_EQ(focusedWindow(), focused) << frontText(*run.editor, managed);
        }
    }
};

// The user types into a box while the console turns every channel page.
class PageTurns : public FocusCase
{
};

// The console asks for effect windows while the user works in the main
// window and in Setup.
class ConsoleRequests : public FocusCase
{
};

// The user changes the type of an effect window under the main window.
class TypeChange : public FocusCase
{
};
} // namespace

// The user opens Setup with its key, clicks into the address box and types
// an address one key after each page the console turns (its channel screen,
// then every channel page); shift + M is typed after each turn too. Every
// key reaches the box: Return then sends to the address typed. The console
// hears no mute, and Setup keeps the focus and stays in front all along.
TEST_P(PageTurns, TheConsoleTurningPagesLeavesTheFocusInTheBoxTheUserTypesIn)
{
    const TurnKeys keys = { "2", "7", "period", "0", "period", "0", "period", "2" };
    AddressTyped typed;
    ASSERT_TRUE(typed.listening());
    FollowingConsole run(home, settings, log);
    ASSERT_TRUE(run.failure.empty()) << run.failure;
    Editor& editor = *run.editor;
    const std::string setup = clickIntoAddressBox(editor, run.main, managed());
    runTool({ "xdotool", "key", "1" });
    // The address box takes no letter.
    typeWhileTheConsoleTurnsPages(run, keys, "", setup, managed());
    runTool({ "xdotool", "key", "Return" });
    EXPECT_TRUE(typed.heard(10000)) << "the box held every key typed: " << typedAddress;
    EXPECT_EQ(mutesHeard(run.console), 0u);
    EXPECT_TRUE(inFrontWithFocus(editor, setup, managed())) << frontText(editor, managed());
    expectSeen(editor, setup, shotName("focus-pages"), managed());
    quit(editor);
}

// The same in the main window, where the channel editor's tabs turn with
// the console's pages: the user types a level into the master's level box
// one key after each turn, each followed by shift + M and BackSpace. The
// box keeps every key and sends nothing before Return, which sends the
// level typed; the console hears no mute.
TEST_P(PageTurns, TheConsoleTurningPagesLeavesTheFocusInTheMainWindowsBox)
{
    const TurnKeys keys = { "1", "2", "period", "5", "0", "0", "0", "0" };
    FollowingConsole run(home, settings, log);
    ASSERT_TRUE(run.failure.empty()) << run.failure;
    Editor& editor = *run.editor;
    clickIntoLevelBox(editor, run.main, managed());
    runTool({ "xdotool", "key", "minus" });
    typeWhileTheConsoleTurnsPages(run, keys, "BackSpace", run.main, managed());
    EXPECT_EQ(levelsHeard(run.console), 0u) << "the box kept the level until Return";
    runTool({ "xdotool", "key", "Return" });
    EXPECT_TRUE(waitUntil([&] { return levelsHeard(run.console) > 0; }, 10000, 100));
    EXPECT_EQ(run.console.getValue(masterLevel), levelSet) << "the box held every key typed: " << typedLevel;
    EXPECT_EQ(mutesHeard(run.console), 0u);
    EXPECT_EQ(focusedWindow(), run.main) << frontText(editor, managed());
    quit(editor);
}

INSTANTIATE_TEST_SUITE_P(FocusEndToEnd, PageTurns,
                         ::testing::Combine(::testing::Values(Scenario{ "EveryChannelPage" }),
                                            ::testing::ValuesIn(desktops), ::testing::ValuesIn(loads())),
                         PageTurns::nameOf);

// The console asks for an effect window while the user works in the main
// window: the window comes up in front, seen there, and the focus stays in
// the main window, which gets the user's next keys. First with the channel
// editor's tab just clicked: Escape then leaves the effect window open.
// Then while the user types a level into the master's level box: the box
// gets every key. Then, while the user types an address into the Setup
// window, the console asks for its third effect window: it comes up in
// front, and the focus stays in the box, which gets every key.
TEST_P(ConsoleRequests, AnEffectWindowTheConsoleAsksForComesInFront)
{
    AddressTyped typed;
    ASSERT_TRUE(typed.listening());
    FollowingConsole run(home, settings, log);
    ASSERT_TRUE(run.failure.empty()) << run.failure;
    Editor& editor = *run.editor;
    const auto inFrontOfMain = [&](const char* title) {
        return shownInFront(editor, title, managed(), [&](const std::string& window) {
            return inFrontFocusKept(editor, window, run.main, managed());
        });
    };
    {
        SCOPED_TRACE("a tab clicked in the main window");
        ASSERT_TRUE(raiseByHand(editor, run.main, managed())) << frontText(editor, managed());
        clickAt(mainOrigin(editor) + mixerTab);
        ASSERT_TRUE(run.console.sendChange("/-stat/screen/FX/page FX2"));
        const std::string window = inFrontOfMain(slot2);
        EXPECT_TRUE(escapeLeavesOpen(editor, slot2)) << "Escape reached the effect window";
        expectSeen(editor, window, shotName("focus-console"), managed());
        typeInto(window, "Escape");
        ASSERT_TRUE(waitForWindow(editor, slot2, false, 10000));
    }
    {
        SCOPED_TRACE("the user typing into the main window");
        clickIntoLevelBox(editor, run.main, managed());
        // The text begins with a minus: "--" keeps the tool from reading
        // it as an option of its own.
        runTool({ "xdotool", "type", "--delay", "100", "--", "-12" });
        ASSERT_TRUE(run.console.sendChange("/-stat/screen/FX/page FX4"));
        inFrontOfMain(slot4);
        runTool({ "xdotool", "type", "--delay", "100", ".5" });
        runTool({ "xdotool", "key", "Return" });
        EXPECT_TRUE(waitUntil([&] { return levelsHeard(run.console) > 0; }, 10000, 100));
        EXPECT_EQ(run.console.getValue(masterLevel), levelSet) << "the box held every key typed: " << typedLevel;
    }
    {
        SCOPED_TRACE("the user typing into Setup");
        const std::string setup = clickIntoAddressBox(editor, run.main, managed());
        runTool({ "xdotool", "type", "--delay", "100", "127.0" });
        ASSERT_TRUE(run.console.sendChange("/-stat/screen/FX/page FX3"));
        ASSERT_TRUE(waitForWindow(editor, slot3, true, 10000));
        const std::string window = findWindow(editor, slot3);
        juce::Thread::sleep(1000);
        runTool({ "xdotool", "type", "--delay", "100", ".0.2" });
        runTool({ "xdotool", "key", "Return" });
        EXPECT_TRUE(typed.heard(10000)) << "the box held every key typed: " << typedAddress;
        EXPECT_EQ(focusedWindow(), setup) << frontText(editor, managed());
        EXPECT_TRUE(managed() ? onTop(window) : topWindowOf(editor) == window) << frontText(editor, managed());
    }
    quit(editor);
}

INSTANTIATE_TEST_SUITE_P(FocusEndToEnd, ConsoleRequests,
                         ::testing::Combine(::testing::Values(Scenario{ "WhileTheUserWorks" }),
                                            ::testing::ValuesIn(desktops), ::testing::ValuesIn(loads())),
                         ConsoleRequests::nameOf);

// The second effect window, opened with its key, is under the main window,
// where the user picks another type for it from the rack's type list: the
// window comes to the front with the focus and is seen there.
TEST_P(TypeChange, AnEffectWindowUnderTheMainWindowComesInFrontWhenTheUserChangesItsType)
{
    ASSERT_TRUE(settings.getChildFile("R60Edit.prefs").replaceWithText(""));
    Editor editor(home, {}, log);
    const std::string main = mainWindowReady(editor);
    ASSERT_FALSE(main.empty()) << log.loadFileAsString();
    clickAt(mainOrigin(editor) + fxTab);
    juce::Thread::sleep(1000);
    typeInto(main, "F2");
    ASSERT_TRUE(waitForWindow(editor, slot2, true, 10000));
    const std::string window = findWindow(editor, slot2);
    const auto front = [&] { return inFrontWithFocus(editor, window, managed()); };
    ASSERT_TRUE(waitUntil(front, 10000, 200)) << "opened by its key: " << frontText(editor, managed());
    ASSERT_TRUE(raiseByHand(editor, main, managed())) << frontText(editor, managed());

    pickFromTypeList(editor, 1, 10);
    EXPECT_TRUE(waitUntil(front, 10000, 200)) << frontText(editor, managed());
    juce::Thread::sleep(1000);
    EXPECT_TRUE(front()) << "stays in front: " << frontText(editor, managed());
    expectSeen(editor, window, shotName("focus-type"), managed());
    quit(editor);
}

INSTANTIATE_TEST_SUITE_P(FocusEndToEnd, TypeChange,
                         ::testing::Combine(::testing::Values(Scenario{ "UnderTheMainWindow" }),
                                            ::testing::ValuesIn(desktops), ::testing::ValuesIn(loads())),
                         TypeChange::nameOf);
