// The user's wheel step against the console's answers that the network
// holds back, in the real program connected to the console stand-in: the
// user opens FX 1's window and picks Plate Reverb in slot 1's type list;
// each answer to the request for its values is held back so long that the
// editor asks again before the first comes, and the user turns SIZE one
// wheel step in FX 1's window while the answers are on their way. Once they
// have come, the window shows what the console holds (seen against FX 2's
// window, a Plate Reverb whose SIZE the console sets to FX 1's), and so does
// the copy the editor writes at quit. Each case on a display of its own,
// without a window manager and under openbox, idle and with one busy loop
// per core, inside the private network namespace the test run provides.
#include "common/busy_loops.h"
#include "console_waits.h"
#include "editor_process.h"
#include "openbox_test.h"
#include "own_screen.h"
#include "standin/ConsoleStandin.h"
#include "window_front.h"

#include <gtest/gtest.h>
#include <juce_core/juce_core.h>

#include <ostream>
#include <string>
#include <vector>

namespace
{
using namespace editor_process;

constexpr const char* slot1 = "FX 1 - .*";

// Plate Reverb's row in slot 1's type list.
constexpr int plateRow = 5;

// The SIZE knob of the plate's editor (its third knob), from the effect
// window's top left corner: the frame and title bar, the editor's place in
// the window's content, the knob's place in the editor, and its size.
const juce::Rectangle<int> sizeKnob{ 1 + 50 + 168, titleBar + 4 + 128, 54, 47 };

// How the network holds back the answers for the slot's values, and when
// the user turns the knob after the editor first asked for them: after it
// asked again, before the last answer comes.
struct Late
{
    const char* name;
    int delayMs;
    int answersHeld; // at most
    int stepAfterMs;
};

const Late lates[] = {
    { "held700", 700, 2, 650 },
    // Asked three times: a busy machine's late step still comes between.
    { "held1200", 1200, 3, 1300 },
};

struct Case
{
    Desktop desktop;
    Load load;
    Late late;
};

std::vector<Case> cases()
{
    std::vector<Case> all;
    for (const Desktop& desktop : desktops)
        for (const Load& load : loads())
            for (const Late& late : lates)
                all.push_back({ desktop, load, late });
    return all;
}

void PrintTo(const Case& c, std::ostream* os) { *os << c.desktop.name << ", " << c.load.name << ", " << c.late.name; }

std::string caseName(const ::testing::TestParamInfo<Case>& info)
{
    const Case& c = info.param;
    return std::string(c.desktop.managed ? "Openbox" : "Bare") + "_" + c.load.name + "_" + c.late.name;
}

// The line of path (with its leading "/") in the state the editor wrote,
// whose paths have none; empty when there is none.
std::string lineOf(const juce::String& state, const std::string& path)
{
    juce::StringArray lines;
    lines.addLines(state);
    for (const juce::String& line : lines)
        if (line.startsWith(juce::String(path.substr(1)) + " "))
            return "/" + line.trimEnd().toStdString();
    return {};
}

std::string trimmed(const std::string& line) { return juce::String(line).trimEnd().toStdString(); }

// The console's requests for the node, in the order they came.
std::vector<standin::Received> asksFor(const standin::ConsoleStandin& console, const std::string& path)
{
    std::vector<standin::Received> asks;
    for (const standin::Received& r : console.receivedWith("/node"))
        if (r.arguments() == std::vector<std::string>{ path })
            asks.push_back(r);
    return asks;
}

// The SIZE knob of the effect window with the title, once the screen holds
// still, kept as name.png.
juce::Image knobShot(const Editor& editor, const char* title, const juce::String& name)
{
    const juce::Rectangle<int> window = placeOf(editor, title);
    if (window.isEmpty())
        return {};
    return settledShotOf(sizeKnob + window.getPosition(), name);
}

class LateAnswersEndToEnd : public OpenboxTest, public ::testing::WithParamInterface<Case>
{
};
} // namespace

TEST_P(LateAnswersEndToEnd, TheUsersStepStaysInTheWindowAndTheCopy)
{
    const Case& c = GetParam();
    const OwnDesktop own(1366, 768, c.desktop.managed);
    ASSERT_TRUE(own.ready()) << "Xvfb or openbox could not be started";
    const BusyLoops busy(c.load.busyLoops);
    const juce::String shots =
        juce::String("late-") + c.late.name + (c.desktop.managed ? "-managed-" : "-bare-") + c.load.name;

    standin::ConsoleStandin console;
    ASSERT_TRUE(console.start()) << "run inside a private network namespace";
    console.addFault({ standin::NetworkFault::Way::out, "node", "/fx/1/par", c.late.delayMs, c.late.answersHeld, 100 });
    {
        Editor editor(home, { "-i", "127.0.0.1" }, log);
        const std::string main = mainWindowReady(editor);
        ASSERT_FALSE(main.empty()) << log.loadFileAsString();
        ASSERT_TRUE(console_waits::connected(console)) << log.loadFileAsString();
        clickAt(mainOrigin(editor) + fxTab);
        juce::Thread::sleep(1000);
        typeInto(main, "F1");
        ASSERT_TRUE(waitForWindow(editor, slot1, true, 10000));
        const juce::Rectangle<int> window = placeOf(editor, slot1);
        ASSERT_FALSE(window.isEmpty());

        pickFromTypeList(editor, 0, plateRow);
        ASSERT_TRUE(waitUntil([&] { return !asksFor(console, "fx/1/par").empty(); }, 10000, 20))
            << "the editor asked for the values";
        ASSERT_EQ(console.getValue("/fx/1/type"), "PLAT");
        const juce::uint32 asked = asksFor(console, "fx/1/par").front().timeMs;
        const std::string before = console.getValue("/fx/1/par/03");
        juce::Thread::sleep(c.late.stepAfterMs - static_cast<int>(juce::Time::getMillisecondCounter() - asked));
        const juce::Point<int> knob = (sizeKnob + window.getPosition()).getCentre();
        runTool({ "xdotool", "mousemove", juce::String(knob.x), juce::String(knob.y), "click", "4" });
        ASSERT_TRUE(waitUntil([&] { return console.getValue("/fx/1/par/03") != before; }, 5000, 20))
            << "the step reached the console";
        const juce::String stepCame = juce::String("the step came ") +
                                      juce::String(console.receivedWith("/fx/1/par/03").back().timeMs - asked) +
                                      " ms after the first request";
        // The pointer leaves the knob, and its value bubble goes.
        runTool({ "xdotool", "mousemove", juce::String(window.getX() + 5), juce::String(window.getBottom() + 40) });
        // Every answer held back has come.
        juce::Thread::sleep(500 * c.late.answersHeld + c.late.delayMs + 1000);
        EXPECT_GE(asksFor(console, "fx/1/par").size(), 2u) << "the editor asked again";
        const juce::Image shown = knobShot(editor, slot1, shots + "-fx1");

        ASSERT_EQ(console.getValue("/fx/2/type"), "PLAT");
        ASSERT_TRUE(console.sendChange("/fx/2/par/03 " + console.getValue("/fx/1/par/03")));
        typeInto(main, "F2");
        ASSERT_TRUE(waitForWindow(editor, slot2, true, 10000));
        juce::Thread::sleep(1000);
        const juce::Image consoleHolds = knobShot(editor, slot2, shots + "-fx2");
        EXPECT_TRUE(samePicture(shown, consoleHolds)) << stepCame << "; see " << shots << "-fx1.png and -fx2.png";

        editor.interrupt();
        ASSERT_EQ(editor.waitForExit(30000), 0) << log.loadFileAsString();
    }
    EXPECT_EQ(lineOf(settings.getChildFile("R60Edit.init").loadFileAsString(), "/fx/1/par"),
              trimmed(console.nodeLine("fx/1/par")))
        << "the editor's copy holds what the console holds";
}

INSTANTIATE_TEST_SUITE_P(LateAnswersEndToEnd, LateAnswersEndToEnd, ::testing::ValuesIn(cases()), caseName);
