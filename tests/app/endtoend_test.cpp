// The real program against the console stand-in: started with a settings
// folder of its own and "-i 127.0.0.1", under the virtual display, inside the
// private network namespace the test run provides. It is closed the way a
// terminal closes it (SIGINT), and what it wrote is read by a second start.
#include "standin/ConsoleStandin.h"
#include "common/network_guard.h"
#include "common/program_run.h"

#include "app/commandline.h"

#include <gtest/gtest.h>
#include <juce_core/juce_core.h>

#include <string>
#include <vector>

namespace
{
const char* const program = R60_EDIT_PROGRAM;

bool haveDisplay()
{
    const char* display = std::getenv("DISPLAY");
    return display != nullptr && *display != 0;
}

juce::File outputFolder()
{
    auto folder = juce::File::getCurrentWorkingDirectory().getChildFile("test-output");
    folder.createDirectory();
    return folder;
}

// One run of the program with its own HOME; standard output and error go
// to a file.
class Editor : public ProgramRun
{
public:
    Editor(const juce::File& home, const std::vector<std::string>& args, const juce::File& log)
        : ProgramRun(program, home, args, log)
    {
    }
};

std::string runTool(const juce::StringArray& command)
{
    juce::ChildProcess tool;
    return tool.start(command) ? tool.readAllProcessOutput().toStdString() : std::string();
}

// Waits for a top-level window with the title, at most timeoutMs.
bool windowShown(const char* title, int timeoutMs)
{
    const std::string quoted = std::string("\"") + title + "\"";
    for (int waited = 0; waited <= timeoutMs; waited += 100)
    {
        if (runTool({ "xwininfo", "-root", "-tree" }).find(quoted) != std::string::npos)
            return true;
        juce::Thread::sleep(100);
    }
    return false;
}

// The connection made: the status question, then the three status,
// solo and preference subscriptions.
bool connected(const standin::ConsoleStandin& console)
{
    return console.waitFor("/status", 1, 10000) && console.waitFor("/formatsubscribe", 3, 10000);
}

// Waits until the transfer's node requests have stopped for a while, at
// most timeoutMs; true when many came and then stopped.
bool transferEnded(const standin::ConsoleStandin& console, int timeoutMs)
{
    size_t last = 0;
    int quietMs = 0;
    for (int waited = 0; waited <= timeoutMs; waited += 100)
    {
        const size_t now = console.countOf("/node");
        quietMs = now == last ? quietMs + 100 : 0;
        last = now;
        if (now > 1000 && quietMs >= 1500)
            return true;
        juce::Thread::sleep(100);
    }
    return false;
}

class EndToEnd : public ::testing::Test
{
protected:
    void SetUp() override
    {
        home = juce::File::getSpecialLocation(juce::File::userHomeDirectory).getChildFile("e2e");
        home.deleteRecursively();
        ASSERT_TRUE(home.createDirectory());
        settings = home.getChildFile(".config/.R60-Edit");
    }

    juce::File home;
    juce::File settings;
};

struct QuitCase
{
    std::vector<std::string> args;
    int status;
    std::string output;
};

// The first pass ends the program before it builds or writes anything.
TEST_F(EndToEnd, CommandLineErrorsAndHelpQuitAtOnce)
{
    const QuitCase cases[] = {
        { { "-h" }, 0, commandline_help },
        { { "-x", "-?" }, 0, commandline_help },
        { { "-s", "100" }, 1, "Invalide scene number: 100\n" },
        { { "-z", "0.4" }, 1, "Invalide size parameter: 0.4\n" },
        { { "--Help" }, 1, "Unrecognised command: --Help\n" },
        { { "-i" }, 1, "Invalid ip address: \n" },
    };
    for (const QuitCase& c : cases)
    {
        const juce::File log = home.getChildFile("quit.log");
        Editor editor(home, c.args, log);
        ASSERT_GT(editor.pid, 0);
        EXPECT_EQ(editor.waitForExit(20000), c.status) << ::testing::PrintToString(c.args);
        EXPECT_EQ(log.loadFileAsString().toStdString(), c.output) << ::testing::PrintToString(c.args);
        EXPECT_FALSE(settings.exists()) << ::testing::PrintToString(c.args);
    }
}

TEST_F(EndToEnd, StartsTalksToTheConsoleStoresItsStateAndReadsItBack)
{
    if (!haveDisplay())
        GTEST_SKIP() << "needs a display (run under xvfb-run)";
    if (!onlyLoopback())
        GTEST_SKIP() << "needs a private network namespace with loopback only";
    standin::ConsoleStandin console;
    ASSERT_TRUE(console.start());

    {
        Editor editor(home, { "-i", "127.0.0.1" }, home.getChildFile("first.log"));
        ASSERT_GT(editor.pid, 0);
        ASSERT_TRUE(windowShown("R60 EDIT ", 20000)) << home.getChildFile("first.log").loadFileAsString();
        // Discovery finds the console at the address given; the program
        // connects, asks its status and subscribes.
        EXPECT_TRUE(console.waitFor("/kinfo", 1, 10000));
        EXPECT_TRUE(connected(console));
        const juce::File shot = outputFolder().getChildFile("main-window.png");
        runTool({ "import", "-window", "root", shot.getFullPathName() });
        EXPECT_TRUE(shot.existsAsFile());
        editor.interrupt();
        EXPECT_EQ(editor.waitForExit(20000), 0) << home.getChildFile("first.log").loadFileAsString();
    }
    // Leaving, the subscription manager cancels what it asked for.
    EXPECT_GE(console.countOf("/unsubscribe"), 1u);
    const juce::File init = settings.getChildFile("R60Edit.init");
    const juce::File prefs = settings.getChildFile("R60Edit.prefs");
    ASSERT_TRUE(init.existsAsFile());
    ASSERT_TRUE(prefs.existsAsFile());
    EXPECT_TRUE(prefs.loadFileAsString().contains("-guiprefs/windows/main"));
    const juce::File library = settings.getChildFile("Klib");
    EXPECT_EQ(library.getNumberOfChildFiles(juce::File::findFiles, "libchan.*"), 76);
    EXPECT_EQ(library.getNumberOfChildFiles(juce::File::findFiles, "libfx.*"), 54);
    EXPECT_EQ(library.getNumberOfChildFiles(juce::File::findFiles, "librout.*"), 4);
    const juce::String firstPrefs = prefs.loadFileAsString();

    // A change made between the runs is read by the second start and
    // written again at its end.
    ASSERT_TRUE(init.appendText("ch/01/config \"E2E\"\n"));
    console.clearReceived();
    {
        Editor editor(home, { "-i", "127.0.0.1" }, home.getChildFile("second.log"));
        ASSERT_GT(editor.pid, 0);
        ASSERT_TRUE(windowShown("R60 EDIT ", 20000));
        // Up and running: its threads talk to the console.
        EXPECT_TRUE(console.waitFor("/kinfo", 1, 10000));
        EXPECT_TRUE(connected(console));
        editor.interrupt();
        EXPECT_EQ(editor.waitForExit(20000), 0) << home.getChildFile("second.log").loadFileAsString();
    }
    EXPECT_TRUE(init.loadFileAsString().contains("ch/01/config \"E2E\""));
    EXPECT_EQ(prefs.loadFileAsString(), firstPrefs);
}
// "-x": connect and take the console's whole state; what came over is what
// the program stores at its end.
TEST_F(EndToEnd, ConnectsAndSynchronisesFromTheConsole)
{
    if (!haveDisplay())
        GTEST_SKIP() << "needs a display (run under xvfb-run)";
    if (!onlyLoopback())
        GTEST_SKIP() << "needs a private network namespace with loopback only";
    standin::ConsoleStandin console;
    ASSERT_TRUE(console.start());
    ASSERT_TRUE(console.setValue("/ch/01/config/name", "Synced"));
    const juce::File log = home.getChildFile("sync.log");
    {
        Editor editor(home, { "-i", "127.0.0.1", "-x" }, log);
        ASSERT_GT(editor.pid, 0);
        ASSERT_TRUE(windowShown("R60 EDIT ", 20000)) << log.loadFileAsString();
        EXPECT_TRUE(connected(console));
        EXPECT_TRUE(transferEnded(console, 90000)) << console.countOf("/node");
        editor.interrupt();
        EXPECT_EQ(editor.waitForExit(20000), 0) << log.loadFileAsString();
    }
    const juce::String init = settings.getChildFile("R60Edit.init").loadFileAsString();
    EXPECT_TRUE(init.contains("ch/01/config \"Synced\"")) << init.substring(0, 2000);
    EXPECT_TRUE(settings.getChildFile("R60Edit.prefs").loadFileAsString().contains("mixername \"R60-Standin\""));
}

// A console that never answers some nodes of the transfer (an older
// firmware): the program gives each up after twenty tries, ends the transfer
// and names them; and Ctrl-C while it is still asking quits at once, its
// state written.
TEST_F(EndToEnd, TransferGivesUpUnansweredNodesAndCtrlCQuitsDuringIt)
{
    if (!haveDisplay())
        GTEST_SKIP() << "needs a display (run under xvfb-run)";
    if (!onlyLoopback())
        GTEST_SKIP() << "needs a private network namespace with loopback only";
    standin::ConsoleStandin console;
    ASSERT_TRUE(console.start());
    ASSERT_TRUE(console.setValue("/ch/01/config/name", "Synced"));
    const auto requestsFor = [&console](const std::string& path) {
        size_t n = 0;
        for (const standin::Received& r : console.receivedWith("/node"))
            n += r.arguments() == std::vector<std::string>{ path } ? 1 : 0;
        return n;
    };

    console.setUnanswered({ "/ch/02/config" });
    const juce::File log = home.getChildFile("unanswered.log");
    {
        Editor editor(home, { "-i", "127.0.0.1", "-x" }, log);
        ASSERT_GT(editor.pid, 0);
        ASSERT_TRUE(windowShown("R60 EDIT ", 20000)) << log.loadFileAsString();
        EXPECT_TRUE(connected(console));
        EXPECT_TRUE(transferEnded(console, 90000)) << console.countOf("/node");
        EXPECT_EQ(requestsFor("ch/02/config"), 20u);
        EXPECT_GE(console.countOf("/showdump"), 1u);
        EXPECT_TRUE(windowShown("Transfer incomplete", 10000));
        const juce::File shot = outputFolder().getChildFile("unanswered-nodes.png");
        runTool({ "import", "-window", "root", shot.getFullPathName() });
        editor.interrupt();
        EXPECT_EQ(editor.waitForExit(20000), 0) << log.loadFileAsString();
    }
    EXPECT_TRUE(log.loadFileAsString().contains("the console did not answer 1 node: /ch/02/config"))
        << log.loadFileAsString();

    // Ten silent nodes would hold the transfer for 100 s; Ctrl-C does not
    // wait for them.
    std::vector<std::string> silent;
    for (const char* block : { "config", "delay", "preamp", "gate", "gate/filter", "dyn", "dyn/filter", "insert",
                               "eq", "eq/1" })
        silent.push_back(std::string("/ch/02/") + block);
    console.setUnanswered(silent);
    console.clearReceived();
    ASSERT_TRUE(console.setValue("/ch/01/config/name", "Before"));
    const juce::File init = settings.getChildFile("R60Edit.init");
    ASSERT_TRUE(init.deleteFile());
    const juce::File interruptedLog = home.getChildFile("interrupted.log");
    {
        Editor editor(home, { "-i", "127.0.0.1", "-x" }, interruptedLog);
        ASSERT_GT(editor.pid, 0);
        ASSERT_TRUE(windowShown("R60 EDIT ", 20000)) << interruptedLog.loadFileAsString();
        for (int waited = 0; requestsFor("ch/02/config") < 2 && waited < 30000; waited += 100)
            juce::Thread::sleep(100);
        ASSERT_GE(requestsFor("ch/02/config"), 2u);
        editor.interrupt();
        EXPECT_EQ(editor.waitForExit(20000), 0) << interruptedLog.loadFileAsString();
    }
    EXPECT_LT(requestsFor("ch/02/delay"), 20u) << "quit before the next node was given up";
    const juce::String written = init.loadFileAsString();
    EXPECT_TRUE(written.contains("ch/01/config \"Before\"")) << written.substring(0, 2000);
}
} // namespace
