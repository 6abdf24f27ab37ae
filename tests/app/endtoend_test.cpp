// The real program against the console stand-in: started with a settings
// folder of its own and "-i 127.0.0.1", under the virtual display, inside the
// private network namespace the test run provides. It is closed the way a
// terminal closes it (SIGINT), and what it wrote is read by a second start.
#include "standin/ConsoleStandin.h"
#include "common/network_guard.h"

#include "app/commandline.h"
#include "common/gui_session.h"
#include "widgets/lookandfeel.h"
#include "widgets/namefield.h"

#include <oscpack/osc/OscOutboundPacketStream.h>

#include <gtest/gtest.h>
#include <juce_core/juce_core.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <fcntl.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstring>
#include <optional>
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
// The strip area as a user meets it. Rows of the main view, which the bank
// column's width does not change: the lower strips start 36 + 304 pixels
// down, their scribble fields 2 below that, their faders 119 below.
constexpr int lowerStripTop = 36 + 304;
constexpr int scribbleTop = lowerStripTop + 2;
constexpr int faderTop = lowerStripTop + 119;
constexpr int faderHeight = 200;
constexpr int stripWidth = 47;
constexpr int faderCapOffset = 22; // the cap's colour marks, from the strip's left

// The editor's main window, found by its title.
std::string mainWindowId()
{
    const juce::String found = runTool({ "xdotool", "search", "--name", "^R60 EDIT" });
    return juce::StringArray::fromLines(found.trim())[0].toStdString();
}

juce::Image windowShot(const std::string& window, const juce::String& name)
{
    const juce::File shot = outputFolder().getChildFile(name);
    shot.deleteFile();
    runTool({ "import", "-window", window, shot.getFullPathName() });
    return juce::ImageFileFormat::loadFrom(shot);
}

bool magenta(juce::Colour c) { return c.getRed() > 180 && c.getBlue() > 180 && c.getGreen() < 120; }

// The fader caps of the magenta strips, left to right: the first row of
// each cap's colour marks and the strip's left edge.
struct Cap
{
    int stripLeft;
    int top;
};

std::vector<Cap> magentaCaps(const juce::Image& shot)
{
    std::vector<Cap> caps;
    for (int x = 0; x < shot.getWidth(); ++x)
    {
        std::optional<int> top;
        for (int y = faderTop - 10; y < faderTop + faderHeight + 10 && y < shot.getHeight() && !top; ++y)
            if (magenta(shot.getPixelAt(x, y)))
                top = y;
        if (!top)
            continue;
        if (caps.empty() || x - (caps.back().stripLeft + faderCapOffset) > stripWidth / 2)
            caps.push_back({ x - faderCapOffset, *top });
        else
            caps.back().top = std::min(caps.back().top, *top);
    }
    return caps;
}

// How many pixels of a scribble field on screen differ from a field drawn
// here, in the program's look, with the name and colour it should show.
int scribbleMismatch(const juce::Image& shot, int stripLeft, const char* name, int colour)
{
    NameField expected(0, false, false, false);
    expected.name = name;
    expected.colour = colour;
    expected.setBounds(0, 0, 45, 30);
    const juce::Image drawn = expected.createComponentSnapshot(expected.getLocalBounds(), true, 1.0f);
    int differing = 0;
    // The field's one-pixel edge shows the strip behind it.
    for (int y = 1; y < 29; ++y)
        for (int x = 1; x < 44; ++x)
        {
            const juce::Colour a = drawn.getPixelAt(x, y);
            const juce::Colour b = shot.getPixelAt(stripLeft + 1 + x, scribbleTop + y);
            const int d = std::abs(a.getRed() - b.getRed()) + std::abs(a.getGreen() - b.getGreen())
                        + std::abs(a.getBlue() - b.getBlue());
            differing += d > 24 ? 1 : 0;
        }
    return differing;
}

// The program's look as the process default, for as long as it lives.
struct ProgramLook
{
    ProgramLook() { juce::LookAndFeel::setDefaultLookAndFeel(&look); }
    ~ProgramLook() { juce::LookAndFeel::setDefaultLookAndFeel(nullptr); }
    DefaultLookAndFeel look;
};

void xdotool(const std::string& window, const juce::StringArray& action)
{
    juce::StringArray command{ "xdotool" };
    command.addArray(action);
    if (action[0] == "mousemove")
    {
        command.insert(2, "--window");
        command.insert(3, juce::String(window));
    }
    runTool(command);
    juce::Thread::sleep(60);
}

std::string oscFloat(const char* address, float value)
{
    char buffer[256];
    osc::OutboundPacketStream packet(buffer, sizeof buffer);
    packet << osc::BeginMessage(address) << value << osc::EndMessage;
    return std::string(packet.Data(), packet.Size());
}

// After the transfer the strips show the console's names and faders; a real
// pointer drag on a fader reaches the console, and the console's own change
// moves the fader on screen.
TEST_F(EndToEnd, StripsShowTheConsoleAndTheirFadersTalkToIt)
{
    if (!haveDisplay())
        GTEST_SKIP() << "needs a display (run under xvfb-run)";
    if (!onlyLoopback())
        GTEST_SKIP() << "needs a private network namespace with loopback only";
    const auto gui = gui_startSession();
    const ProgramLook look;
    standin::ConsoleStandin console;
    ASSERT_TRUE(console.start());
    // Channels 2-4 share one colour, so that their faders differ only in
    // where the caps stand; channel 3 at the top and 4 at the bottom give
    // the scale.
    ASSERT_TRUE(console.setValue("/ch/01/config/name", "Kick"));
    ASSERT_TRUE(console.setValue("/ch/01/config/color", "CYi"));
    for (const char* ch : { "02", "03", "04" })
        ASSERT_TRUE(console.setValue(std::string("/ch/") + ch + "/config/color", "MG"));
    ASSERT_TRUE(console.setValue("/ch/02/mix/fader", "-20"));
    ASSERT_TRUE(console.setValue("/ch/03/mix/fader", "10"));
    ASSERT_TRUE(console.setValue("/ch/04/mix/fader", "-oo"));
    int start = 0, top = 0, bottom = -1;
    ASSERT_TRUE(console.getIndex("/ch/02/mix/fader", start));
    ASSERT_TRUE(console.getIndex("/ch/03/mix/fader", top));
    ASSERT_TRUE(console.getIndex("/ch/04/mix/fader", bottom));
    ASSERT_EQ(top, 1023);
    ASSERT_EQ(bottom, 0);
    ASSERT_GT(start, 100);
    // A channel without an input source shows a black field.
    for (const char* ch : { "01", "02" })
    {
        const std::string path = std::string("/ch/") + ch + "/config/source";
        int source = 0;
        ASSERT_TRUE(console.setValue(path, "1"));
        ASSERT_TRUE(console.getIndex(path, source));
        ASSERT_EQ(source, 1);
    }

    const juce::File log = home.getChildFile("strips.log");
    Editor editor(home, { "-i", "127.0.0.1", "-x" }, log);
    ASSERT_GT(editor.pid, 0);
    ASSERT_TRUE(windowShown("R60 EDIT ", 20000)) << log.loadFileAsString();
    ASSERT_TRUE(connected(console));
    ASSERT_TRUE(transferEnded(console, 90000)) << console.countOf("/node");
    const std::string window = mainWindowId();
    ASSERT_FALSE(window.empty());

    // The caps of channels 2, 3 and 4; where index i stands follows from
    // the top and bottom ones.
    std::vector<Cap> caps;
    for (int tries = 0; tries < 50 && caps.size() != 3; ++tries, juce::Thread::sleep(100))
        caps = magentaCaps(windowShot(window, "strips-after-transfer.png"));
    ASSERT_EQ(caps.size(), 3u);
    const auto rowOf = [&caps](int index) {
        return caps[2].top + static_cast<double>(caps[1].top - caps[2].top) * index / 1023.0;
    };
    EXPECT_NEAR(caps[0].top, rowOf(start), 2.0) << "channel 2's fader stands at the console's value";
    EXPECT_LT(caps[1].top, caps[2].top - 100);

    const juce::Image shot = windowShot(window, "strips-after-transfer.png");
    const int strip0 = caps[0].stripLeft - stripWidth;
    EXPECT_LT(scribbleMismatch(shot, strip0, "Kick", 14), 20) << "strip 0 reads \"Kick\"";
    EXPECT_GT(scribbleMismatch(shot, strip0, "Ch 01", 14), 40) << "the comparison tells names apart";
    EXPECT_LT(scribbleMismatch(shot, caps[0].stripLeft, "Ch 02", 5), 20) << "strip 1 reads \"Ch 02\"";

    // A drag of the pointer on channel 2's cap, upwards.
    console.clearReceived();
    const int x = caps[0].stripLeft + faderCapOffset + 1;
    const int y = caps[0].top + 9;
    xdotool(window, { "mousemove", juce::String(x), juce::String(y) });
    xdotool(window, { "mousedown", "1" });
    for (int step = 1; step <= 4; ++step)
        xdotool(window, { "mousemove", juce::String(x), juce::String(y - 10 * step) });
    xdotool(window, { "mouseup", "1" });
    // Away from the cap, which a hovering pointer draws paler.
    xdotool(window, { "mousemove", "5", "5" });
    ASSERT_TRUE(console.waitFor("/ch/02/mix/fader", 1, 5000));
    int dragged = 0;
    ASSERT_TRUE(console.getIndex("/ch/02/mix/fader", dragged));
    EXPECT_GT(dragged, start + 100) << "40 pixels up is a good way up";

    // The console moves the fader: a quarter of the way.
    const int quarter = static_cast<int>(0.25f * (1023 + 0.5f));
    ASSERT_TRUE(console.sendRaw(oscFloat("/ch/02/mix/fader", 0.25f)));
    bool moved = false;
    for (int tries = 0; tries < 50 && !moved; ++tries, juce::Thread::sleep(100))
    {
        caps = magentaCaps(windowShot(window, "strips-after-console-change.png"));
        moved = caps.size() == 3 && std::abs(caps[0].top - rowOf(quarter)) <= 2.0;
    }
    EXPECT_TRUE(moved) << (caps.empty() ? -1 : caps[0].top) << " for " << rowOf(quarter);

    editor.interrupt();
    EXPECT_EQ(editor.waitForExit(20000), 0) << log.loadFileAsString();
}
} // namespace
