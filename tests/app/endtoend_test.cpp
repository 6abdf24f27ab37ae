// The real program against the console stand-in: started with a settings
// folder of its own and "-i 127.0.0.1", under the virtual display, inside the
// private network namespace the test run provides. It is closed the way a
// terminal closes it (SIGINT), and what it wrote is read by a second start.
#include "standin/ConsoleStandin.h"
#include "common/network_guard.h"

#include "app/commandline.h"

#include <gtest/gtest.h>
#include <juce_core/juce_core.h>

#include <fcntl.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <string>
#include <vector>

extern char** environ;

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
class Editor
{
public:
    Editor(const juce::File& home, const std::vector<std::string>& args, const juce::File& log)
    {
        std::vector<std::string> env{ "HOME=" + home.getFullPathName().toStdString() };
        for (char** e = environ; *e != nullptr; ++e)
            if (std::strncmp(*e, "HOME=", 5) != 0)
                env.emplace_back(*e);
        std::vector<char*> envp;
        for (auto& e : env)
            envp.push_back(e.data());
        envp.push_back(nullptr);

        std::vector<std::string> argStrings{ program };
        argStrings.insert(argStrings.end(), args.begin(), args.end());
        std::vector<char*> argv;
        for (auto& a : argStrings)
            argv.push_back(a.data());
        argv.push_back(nullptr);

        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        const std::string logPath = log.getFullPathName().toStdString();
        posix_spawn_file_actions_addopen(&actions, 1, logPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawn_file_actions_adddup2(&actions, 1, 2);
        if (posix_spawn(&pid, program, &actions, nullptr, argv.data(), envp.data()) != 0)
            pid = -1;
        posix_spawn_file_actions_destroy(&actions);
    }

    ~Editor()
    {
        if (pid > 0 && !exited)
        {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
        }
    }

    // Waits for the process to end, at most timeoutMs; its exit status, or
    // -1 when it did not end normally in time.
    int waitForExit(int timeoutMs)
    {
        for (int waited = 0; waited <= timeoutMs; waited += 20)
        {
            int status = 0;
            if (waitpid(pid, &status, WNOHANG) == pid)
            {
                exited = true;
                return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
            }
            juce::Thread::sleep(20);
        }
        return -1;
    }

    void interrupt() const { kill(pid, SIGINT); }

    pid_t pid = -1;

private:
    bool exited = false;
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
} // namespace

namespace
{
// A click on the Config tab of the channel editor, as a user makes it: the
// editor leaves the Mixer tab, switches key solo off on the console and asks
// for the selected strip's meters.
TEST_F(EndToEnd, ChannelEditorTabClickTellsTheConsole)
{
    if (!haveDisplay())
        GTEST_SKIP() << "needs a display (run under xvfb-run)";
    if (!onlyLoopback())
        GTEST_SKIP() << "needs a private network namespace with loopback only";
    if (runTool({ "which", "xdotool" }).empty())
        GTEST_SKIP() << "needs xdotool";
    standin::ConsoleStandin console;
    ASSERT_TRUE(console.start());
    Editor editor(home, { "-i", "127.0.0.1" }, home.getChildFile("tabs.log"));
    ASSERT_GT(editor.pid, 0);
    ASSERT_TRUE(windowShown("R60 EDIT ", 20000));
    ASSERT_TRUE(connected(console));
    const juce::String window = juce::String(runTool({ "xdotool", "search", "--name", "R60 EDIT" })).trim();
    ASSERT_FALSE(window.isEmpty());
    const juce::String first = window.upToFirstOccurrenceOf("\n", false, false);
    console.clearReceived();
    // The Config tab lies right of the Mixer and Channel tabs in the tab bar
    // above the strips.
    runTool({ "xdotool", "mousemove", "--window", first, "300", "18", "click", "1" });
    EXPECT_TRUE(console.waitFor("/-stat/keysolo", 1, 5000));
    std::vector<std::string> meters;
    for (int waited = 0; meters.size() < 4 && waited < 5000; waited += 50)
    {
        meters.clear();
        for (const standin::Received& r : console.receivedWith("/batchsubscribe"))
            if (r.arguments().size() > 1)
                meters.push_back(r.arguments()[1]);
        juce::Thread::sleep(50);
    }
    EXPECT_EQ(meters, (std::vector<std::string>{ "/meters/6", "/meters/9", "/meters/14", "/meters/10" }));
    runTool({ "import", "-window", "root", outputFolder().getChildFile("channel-config-tab.png").getFullPathName() });
    editor.interrupt();
    EXPECT_EQ(editor.waitForExit(20000), 0);
}
} // namespace
