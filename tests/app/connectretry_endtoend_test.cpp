// The real program started as "-i 127.0.0.1 -x" against the console
// stand-in over a network that loses the connection's status question or
// its answer: it asks again, connects and takes the console's state, and
// when no answer ever comes it says so in a box on the screen. Under a
// virtual display, inside the private network namespace the test run
// provides; the screenshots go to the test output.
#include "common/busy_loops.h"
#include "console_waits.h"
#include "editor_process.h"
#include "own_screen.h"
#include "standin/ConsoleStandin.h"

#include "link/ConnectLogic.h"

#include <gtest/gtest.h>
#include <juce_core/juce_core.h>
#include <juce_graphics/juce_graphics.h>

#include <ostream>
#include <string>

namespace
{
using namespace editor_process;
using Way = standin::NetworkFault::Way;

const std::vector<std::string> connectAndSync = { "-i", "127.0.0.1", "-x" };

standin::NetworkFault statusLost(Way way, int count)
{
    standin::NetworkFault fault;
    fault.way = way;
    fault.address = "/status";
    fault.count = count;
    return fault;
}

struct LostCase
{
    const char* name;
    Way way; // out: the console's answer lost; in: the editor's question
};

void PrintTo(const LostCase& c, std::ostream* out) { *out << c.name; }

class LostStatusEndToEnd : public ::testing::TestWithParam<LostCase>
{
};

// The first status answer (or question) lost: connected after the next
// ask, and the console's state is what the program stores at its end.
TEST_P(LostStatusEndToEnd, ConnectsAtTheNextAskAndTakesTheConsoleState)
{
    if (const std::string missing = userTestMissing(); !missing.empty())
        GTEST_SKIP() << missing;
    const LostCase& c = GetParam();
    const juce::File home = freshHome((std::string("lost-status-") + c.name).c_str());
    const juce::File log = home.getChildFile("editor.log");
    standin::ConsoleStandin console;
    ASSERT_TRUE(console.start());
    ASSERT_TRUE(console.setValue("/ch/01/config/name", "AskedTwice"));
    console.addFault(statusLost(c.way, 1));
    {
        Editor editor(home, connectAndSync, log);
        ASSERT_GT(editor.pid, 0);
        ASSERT_TRUE(windowShown("R60 EDIT ", 20000)) << log.loadFileAsString();
        ASSERT_TRUE(console_waits::connected(console)) << log.loadFileAsString();
        EXPECT_EQ(console.faultsHit(c.way), 1u);
        EXPECT_GE(console.countOf("/status"), 2u);
        ASSERT_TRUE(console_waits::transferEnded(console, 90000)) << console.countOf("/node");
        editor.interrupt();
        EXPECT_EQ(editor.waitForExit(20000), 0) << log.loadFileAsString();
    }
    const juce::String init = home.getChildFile(".config/.R60-Edit/R60Edit.init").loadFileAsString();
    EXPECT_TRUE(init.contains("ch/01/config \"AskedTwice\"")) << init.substring(0, 2000);
}

INSTANTIATE_TEST_SUITE_P(ConnectRetryEndToEnd, LostStatusEndToEnd,
                         ::testing::Values(LostCase{ "answer", Way::out }, LostCase{ "question", Way::in }),
                         [](const ::testing::TestParamInfo<LostCase>& info) { return std::string(info.param.name); });

// What a shot of the box shows: mostly its background, the warning sign's
// yellow and the light text.
struct BoxPixels
{
    int background = 0;
    int warning = 0;
    int text = 0;

    explicit BoxPixels(const juce::Image& shot)
    {
        for (int y = 0; y < shot.getHeight(); ++y)
            for (int x = 0; x < shot.getWidth(); ++x)
            {
                const juce::Colour p = shot.getPixelAt(x, y);
                background += p.getARGB() == 0xff212121;
                warning += p.getRed() > 180 && p.getGreen() > 150 && p.getBlue() < 100;
                text += p.getRed() > 200 && p.getGreen() > 200 && p.getBlue() > 200;
            }
    }

    bool looksLikeTheBox(const juce::Image& shot) const
    {
        return background > shot.getWidth() * shot.getHeight() / 2 && warning > 200 && text > 100;
    }
};

struct BoxCase
{
    const char* name;
    bool managed; // under openbox
    bool busy;    // one busy loop per core
};

void PrintTo(const BoxCase& c, std::ostream* out) { *out << c.name; }

class UnansweredStatusEndToEnd : public ::testing::TestWithParam<BoxCase>
{
};

// No status answer ever: after the bounded asks the box is on the screen,
// nothing was subscribed, and the log names it.
TEST_P(UnansweredStatusEndToEnd, TheBoxSaysSoOnTheScreen)
{
    if (const std::string missing = desktopTestMissing(); !missing.empty())
        GTEST_SKIP() << missing;
    const BoxCase& c = GetParam();
    const OwnDesktop desktop(1366, 768, c.managed);
    ASSERT_TRUE(desktop.ready()) << "Xvfb or openbox could not be started";
    const juce::File home = freshHome((std::string("unanswered-status-") + c.name).c_str());
    const juce::File log = home.getChildFile("editor.log");
    standin::ConsoleStandin console;
    ASSERT_TRUE(console.start());
    console.addFault(statusLost(Way::out, -1));
    const BusyLoops busy(c.busy ? juce::SystemStats::getNumCpus() : 0);
    Editor editor(home, connectAndSync, log);
    ASSERT_GT(editor.pid, 0);
    const char* title = osc::ConnectView::unansweredTitle;
    ASSERT_TRUE(waitForWindow(editor, title, true, 60000)) << log.loadFileAsString();
    EXPECT_EQ(console.countOf("/status"), static_cast<size_t>(osc::ConnectLogic::statusAsks));
    EXPECT_EQ(console.countOf("/formatsubscribe"), 0u);

    const juce::Rectangle<int> place = placeOf(editor, title);
    ASSERT_FALSE(place.isEmpty());
    const juce::String name = juce::String("unanswered-status-") + c.name;
    const juce::Image shot =
        settledShotOf(place, name, [](const juce::Image& s) { return BoxPixels(s).looksLikeTheBox(s); });
    const BoxPixels pixels(shot);
    EXPECT_TRUE(pixels.looksLikeTheBox(shot))
        << name << ".png: " << pixels.background << " background, " << pixels.warning << " warning, " << pixels.text
        << " text pixels";
    EXPECT_TRUE(log.loadFileAsString().contains("did not answer \"/status\"")) << log.loadFileAsString();

    // Nothing asks again once the connection is given up.
    juce::Thread::sleep(2500);
    EXPECT_EQ(console.countOf("/status"), static_cast<size_t>(osc::ConnectLogic::statusAsks));
    editor.interrupt();
    EXPECT_EQ(editor.waitForExit(30000), 0) << log.loadFileAsString();
}

INSTANTIATE_TEST_SUITE_P(ConnectRetryEndToEnd, UnansweredStatusEndToEnd,
                         ::testing::Values(BoxCase{ "bare_idle", false, false }, BoxCase{ "openbox_busy", true, true }),
                         [](const ::testing::TestParamInfo<BoxCase>& info) { return std::string(info.param.name); });
} // namespace
