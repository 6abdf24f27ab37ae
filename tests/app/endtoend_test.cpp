// The real program against the console stand-in: started with a settings
// folder of its own and "-i 127.0.0.1", under the virtual display, inside the
// private network namespace the test run provides. It is closed the way a
// terminal closes it (SIGINT), and what it wrote is read by a second start.
#include "console_waits.h"
#include "standin/ConsoleStandin.h"
#include "standin/HostileShapes.h"
#include "common/busy_loops.h"
#include "common/eightbit_names.h"
#include "common/hostile_text.h"
#include "common/network_guard.h"
#include "common/same_picture.h"

#include "app/commandline.h"
#include "editor_process.h"
#include "common/gui_session.h"
#include "widgets/lookandfeel.h"
#include "widgets/namefield.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <juce_core/juce_core.h>
#include <osc/OscOutboundPacketStream.h>
#include <juce_graphics/juce_graphics.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <cmath>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace
{
using namespace editor_process;

// The on-screen bounds of the first top-level window whose title begins
// with title; empty when there is none.
juce::Rectangle<int> windowBounds(const char* title)
{
    const juce::StringArray lines =
        juce::StringArray::fromLines(juce::String(runTool({ "xwininfo", "-root", "-tree" })));
    for (const juce::String& line : lines)
    {
        if (!line.contains(juce::String("\"") + title))
            continue;
        // ... "title": ("class" "class")  WxH+x+y  +absX+absY
        juce::StringArray tokens;
        tokens.addTokens(line.fromLastOccurrenceOf(")", false, false), true);
        tokens.removeEmptyStrings();
        if (tokens.size() < 2)
            continue;
        const juce::String size = tokens[0].upToFirstOccurrenceOf("+", false, false);
        const juce::String place = tokens[1].substring(1);
        return { place.upToFirstOccurrenceOf("+", false, false).getIntValue(),
                 place.fromFirstOccurrenceOf("+", false, false).getIntValue(),
                 size.upToFirstOccurrenceOf("x", false, false).getIntValue(),
                 size.fromFirstOccurrenceOf("x", false, false).getIntValue() };
    }
    return {};
}

// The virtual screen's size.
juce::Rectangle<int> screenBounds()
{
    const juce::String info(runTool({ "xwininfo", "-root" }));
    const auto value = [&info](const char* key) {
        return info.fromFirstOccurrenceOf(key, false, false).trimStart().getIntValue();
    };
    return { 0, 0, value("Width:"), value("Height:") };
}

using console_waits::connected;
using console_waits::transferEnded;

// The program's own start-up requests for meter batches are over once none
// has come for a second (at most timeoutMs).
void waitForMeterRequestsToSettle(const standin::ConsoleStandin& console, int timeoutMs)
{
    size_t last = console.countOf("/batchsubscribe");
    for (int waited = 0, quietMs = 0; waited < timeoutMs && quietMs < 1000; waited += 100)
    {
        juce::Thread::sleep(100);
        const size_t now = console.countOf("/batchsubscribe");
        quietMs = now == last ? quietMs + 100 : 0;
        last = now;
    }
}

// Runs the program with args until the transfer that follows its connection
// to the console has ended, then closes it as Ctrl-C does.
void runThroughTransfer(const juce::File& home, const std::vector<std::string>& args,
                        const standin::ConsoleStandin& console, const juce::File& log)
{
    Editor editor(home, args, log);
    ASSERT_GT(editor.pid, 0);
    ASSERT_TRUE(windowShown("R60 EDIT ", 20000)) << log.loadFileAsString();
    ASSERT_TRUE(connected(console));
    EXPECT_TRUE(console.waitFor("/showdump", 1, 90000)) << "the transfer ends";
    editor.interrupt();
    EXPECT_EQ(editor.waitForExit(20000), 0) << log.loadFileAsString();
}

// The line of a node in the stored console state of the settings folder,
// without its line end; empty when none.
std::string storedStateLine(const juce::File& settings, const std::string& config)
{
    juce::MemoryBlock bytes;
    settings.getChildFile("R60Edit.init").loadFileAsData(bytes);
    const std::string text(static_cast<const char*>(bytes.getData()), bytes.getSize());
    const size_t start = text.find("\n" + config + " ");
    if (start == std::string::npos)
        return std::string();
    return text.substr(start + 1, text.find('\n', start + 1) - start - 1);
}

// An OSC message of string arguments.
std::string linkMessage(const char* address, std::initializer_list<const char*> texts)
{
    char buffer[1500];
    osc::OutboundPacketStream stream(buffer, sizeof buffer);
    stream << osc::BeginMessage(address);
    for (const char* t : texts)
        stream << t;
    stream << osc::EndMessage;
    return std::string(stream.Data(), stream.Size());
}

// Starts the program with "-x" and waits until it has connected and taken
// the console's whole state.
void startAndSync(Editor& editor, const standin::ConsoleStandin& console, const juce::File& log)
{
    ASSERT_GT(editor.pid, 0);
    ASSERT_TRUE(windowShown("R60 EDIT ", 20000)) << log.loadFileAsString();
    ASSERT_TRUE(connected(console));
    ASSERT_TRUE(transferEnded(console, 90000)) << console.countOf("/node");
}

struct QuitCase
{
    std::vector<std::string> args;
    int status;
    std::string output;
};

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

    void writeSettingsFile(const char* name, const juce::String& text) const
    {
        ASSERT_TRUE(settings.createDirectory());
        ASSERT_TRUE(settings.getChildFile(name).replaceWithText(text));
    }

    void expectQuitsAtOnce(const QuitCase& c);

    juce::File home;
    juce::File settings;
};

// Runs of the real program: on the virtual display, in the private network
// namespace; skipped elsewhere.
class EndToEndDesktop : public EndToEnd
{
protected:
    void SetUp() override
    {
        if (!haveDisplay())
            GTEST_SKIP() << "needs a display (run under xvfb-run)";
        if (!onlyLoopback())
            GTEST_SKIP() << "needs a private network namespace with loopback only";
        EndToEnd::SetUp();
    }
};

// A logout or shutdown (SIGTERM) and a closed terminal (SIGHUP) end the
// program as Ctrl+C does: its state is written. Temporaries that a kill
// during an earlier exit left beside the state files are gone by then.
TEST_F(EndToEndDesktop, TerminationAndHangUpWriteTheStateLikeAnInterrupt)
{
    const char* const leftovers[] = { "R60Edit_temp1a2b3c4d.keys", "R60Edit_temp5e6f.init", "R60Edit_tempff.prefs",
                                      "Kshow/.showfile_temp9a8b.shw" };
    for (const int signal : { SIGTERM, SIGHUP })
    {
        home.deleteRecursively();
        ASSERT_TRUE(home.createDirectory());
        for (const char* name : leftovers)
        {
            ASSERT_TRUE(settings.getChildFile(name).getParentDirectory().createDirectory());
            ASSERT_TRUE(settings.getChildFile(name).replaceWithText("cut short"));
        }
        const juce::File log = home.getChildFile("signal.log");
        Editor editor(home, {}, log);
        ASSERT_GT(editor.pid, 0);
        ASSERT_TRUE(windowShown("R60 EDIT ", 20000)) << log.loadFileAsString();
        kill(editor.pid, signal);
        EXPECT_EQ(editor.waitForExit(20000), 0) << signal << "\n" << log.loadFileAsString();
        for (const char* name : { "R60Edit.init", "R60Edit.prefs", "R60Edit.keys", "Kshow/showfile.shw" })
            EXPECT_TRUE(settings.getChildFile(name).existsAsFile()) << signal << " " << name;
        for (const char* name : leftovers)
            EXPECT_FALSE(settings.getChildFile(name).exists()) << signal << " " << name;
    }
}

// "-f" with what is no scene file: a device that never ends, a pipe nobody
// writes to, a folder. The program refuses each at once with its alert, and
// nothing is read into memory.
TEST_F(EndToEndDesktop, SceneFileOptionRefusesWhatIsNoSceneFile)
{
    const juce::File pipe = home.getChildFile("pipe.scn");
    ASSERT_EQ(mkfifo(pipe.getFullPathName().toRawUTF8(), 0600), 0);
    for (const juce::String& path : { juce::String("/dev/zero"), pipe.getFullPathName(), home.getFullPathName() })
    {
        const juce::File log = home.getChildFile("file.log");
        Editor editor(home, { "-f", path.toStdString() }, log);
        ASSERT_GT(editor.pid, 0);
        EXPECT_TRUE(windowShown("Can't open scene file:", 20000)) << path << "\n" << log.loadFileAsString();
        EXPECT_LT(editor.statusKb("VmHWM"), 1024 * 1024) << path;
        editor.interrupt();
        EXPECT_EQ(editor.waitForExit(20000), 0) << path << "\n" << log.loadFileAsString();
    }
}

// "-f" with names that are no UTF-8, taken as the bytes they are: one with
// enough overlong forms to overrun the framework's decoding of the command
// line, which names no file and gets its alert, and one that names a scene
// file in the start folder, which is loaded.
TEST_F(EndToEndDesktop, SceneFileNamesAreTakenAsBytes)
{
    std::string missing = "AB";
    for (int i = 0; i < 300; ++i)
        missing += "\xf0\x80\x80\x81";
    missing += ".scn";
    const juce::File log = home.getChildFile("file.log");
    {
        Editor editor(home, { "-f", missing }, log);
        ASSERT_GT(editor.pid, 0);
        EXPECT_TRUE(windowShown("Can't open scene file:", 20000)) << log.loadFileAsString();
        editor.interrupt();
        EXPECT_EQ(editor.waitForExit(20000), 0) << log.loadFileAsString();
    }

    const juce::File shows = home.getChildFile("shows");
    ASSERT_TRUE(shows.createDirectory());
    const std::string present = "AB\xf0\x80\x80\x81 B\xfchne.scn";
    std::string text = "#4.0# \"Five\"";
    text.resize(127, ' ');
    text += "\n/ch/03/config \"Five\" 1 RD 1\n";
    ASSERT_TRUE(writeFileAt(shows.getFullPathName().toStdString() + "/" + present, text));
    {
        Editor editor(home, { "-f", present }, log, shows);
        ASSERT_GT(editor.pid, 0);
        ASSERT_FALSE(mainWindowReady(editor).empty()) << log.loadFileAsString();
        EXPECT_FALSE(windowShown("Can't open scene file:", 2000));
        editor.interrupt();
        EXPECT_EQ(editor.waitForExit(20000), 0) << log.loadFileAsString();
    }
    EXPECT_TRUE(settings.getChildFile("R60Edit.init").loadFileAsString().contains("ch/03/config \"Five\""));
}


// The program ends with the case's status and output, having written
// nothing.
void EndToEnd::expectQuitsAtOnce(const QuitCase& c)
{
    const juce::File log = home.getChildFile("quit.log");
    Editor editor(home, c.args, log);
    ASSERT_GT(editor.pid, 0);
    EXPECT_EQ(editor.waitForExit(20000), c.status) << ::testing::PrintToString(c.args);
    EXPECT_EQ(log.loadFileAsString().toStdString(), c.output) << ::testing::PrintToString(c.args);
    EXPECT_FALSE(settings.exists()) << ::testing::PrintToString(c.args);
}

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
        expectQuitsAtOnce(c);
}

// A display that cannot be reached ends the program with a message, not a
// crash, before it writes anything; help still needs no display.
TEST_F(EndToEnd, WithoutADisplayTheProgramSaysSoAndQuits)
{
    const juce::String display = juce::SystemStats::getEnvironmentVariable("DISPLAY", "");
    const QuitCase cases[] = {
        { {}, 1, "R60-Edit: no display to open the window on (DISPLAY is \":65000\")\n" },
        { { "-h" }, 0, commandline_help },
    };
    setenv("DISPLAY", ":65000", 1);
    for (const QuitCase& c : cases)
        expectQuitsAtOnce(c);
    setenv("DISPLAY", display.toRawUTF8(), 1);
}

TEST_F(EndToEndDesktop, StartsTalksToTheConsoleStoresItsStateAndReadsItBack)
{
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
TEST_F(EndToEndDesktop, ConnectsAndSynchronisesFromTheConsole)
{
    standin::ConsoleStandin console;
    ASSERT_TRUE(console.start());
    ASSERT_TRUE(console.setValue("/ch/01/config/name", "Synced"));
    const juce::File log = home.getChildFile("sync.log");
    {
        Editor editor(home, { "-i", "127.0.0.1", "-x" }, log);
        ASSERT_NO_FATAL_FAILURE(startAndSync(editor, console, log));
        editor.interrupt();
        EXPECT_EQ(editor.waitForExit(20000), 0) << log.loadFileAsString();
    }
    const juce::String init = settings.getChildFile("R60Edit.init").loadFileAsString();
    EXPECT_TRUE(init.contains("ch/01/config \"Synced\"")) << init.substring(0, 2000);
    EXPECT_TRUE(settings.getChildFile("R60Edit.prefs").loadFileAsString().contains("mixername \"R60-Standin\""));
}

// "-f" with a relative path, started from a folder other than the home
// folder: the scene file in the folder the program was started in reaches
// the console.
TEST_F(EndToEndDesktop, ARelativeSceneFileIsLookedForInTheStartFolder)
{
    standin::ConsoleStandin console;
    ASSERT_TRUE(console.start());
    const juce::File shows = home.getChildFile("shows");
    ASSERT_TRUE(shows.createDirectory());
    std::string header = "#4.0# \"Five\"";
    header.resize(127, ' ');
    ASSERT_TRUE(shows.getChildFile("five.scn").replaceWithText(header + "\n/ch/03/config \"Five\" 1 RD 1\n", false,
                                                                 false, "\n"));
    const juce::File log = home.getChildFile("file.log");
    {
        Editor editor(home, { "-i", "127.0.0.1", "-f", "five.scn" }, log, shows);
        ASSERT_GT(editor.pid, 0);
        ASSERT_TRUE(windowShown("R60 EDIT ", 20000)) << log.loadFileAsString();
        ASSERT_TRUE(connected(console));
        for (int waited = 0; console.getValue("/ch/03/config/name") != "Five" && waited < 20000; waited += 100)
            juce::Thread::sleep(100);
        EXPECT_EQ(console.getValue("/ch/03/config/name"), "Five");
        EXPECT_FALSE(windowShown("Can't open scene file:", 0));
        editor.interrupt();
        EXPECT_EQ(editor.waitForExit(20000), 0) << log.loadFileAsString();
    }
    EXPECT_TRUE(settings.getChildFile("R60Edit.init").loadFileAsString().contains("ch/03/config \"Five\""));
}

// Names of 8-bit text through the real program: a stored scene recalled at
// the start ("-s", which then takes the state to the console), a restart
// that takes the stored state to the console ("-p"), and one that takes the
// console's ("-x"). Each time the console holds every name whole, with the
// rest of its line, and the stored state holds what the console holds.
TEST_F(EndToEndDesktop, EightBitNamesSurviveRecallPushSyncAndRestart)
{
    const std::vector<std::string> names = eightbit::names();
    standin::ConsoleStandin console;
    ASSERT_TRUE(console.start());
    std::string scene = "#4.0# \"Names\" \"\" %000000000 1";
    scene.resize(127, ' ');
    scene += "\n";
    for (size_t n = 1; n <= names.size(); ++n)
        scene += "/" + eightbit::configLine(n, names[n - 1]) + "\n";
    ASSERT_TRUE(settings.getChildFile("Kshow").createDirectory());
    ASSERT_TRUE(writeFileAt(settings.getChildFile("Kshow/scene.005").getFullPathName().toStdString(), scene));
    const auto storedLine = [&](const std::string& config) { return storedStateLine(settings, config); };
    const auto plain = [](size_t n) { return "Plain " + std::to_string(n); };
    const auto fromTable = [&](size_t n) { return names[n - 1]; };
    const auto reversed = [&](size_t n) { return names[names.size() - n]; };
    struct Run
    {
        const char* what;
        std::vector<std::string> args;
        std::function<std::string(size_t)> onConsole; // the console's names before the run
        std::function<std::string(size_t)> expected;
    };
    const Run runs[] = {
        { "recall of a stored scene", { "-i", "127.0.0.1", "-s", "5" }, plain, fromTable },
        { "restart, computer to console", { "-i", "127.0.0.1", "-p" }, plain, fromTable },
        { "restart, console to computer", { "-i", "127.0.0.1", "-x" }, reversed, reversed },
    };
    for (const Run& run : runs)
    {
        SCOPED_TRACE(run.what);
        for (size_t n = 1; n <= names.size(); ++n)
            ASSERT_TRUE(console.setValue("/" + eightbit::channel(n) + "/config/name", run.onConsole(n)));
        console.clearReceived();
        const juce::File log = home.getChildFile("names.log");
        ASSERT_NO_FATAL_FAILURE(runThroughTransfer(home, run.args, console, log));
        for (size_t n = 1; n <= names.size(); ++n)
        {
            const std::string config = eightbit::channel(n) + "/config";
            EXPECT_EQ(eightbit::shown(console.getValue("/" + config + "/name")), eightbit::shown(run.expected(n)));
            const std::string line = console.nodeLine(config);
            ASSERT_GT(line.size(), 2u) << config;
            EXPECT_EQ(eightbit::shown(storedLine(config)), eightbit::shown(line.substr(1, line.size() - 2)))
                << "stored as the console holds it";
        }
        EXPECT_EQ(eightbit::shown(console.nodeLine("ch/07/config")),
                  eightbit::shown("/" + eightbit::configLine(7, run.expected(7)) + "\n"))
            << "the values after the name";
    }
}

// Bad lines through the real program: in a stored scene recalled at the
// start ("-s", which then takes the state to the console) and in the stored
// state taken to the console at a restart ("-p"). No part of a bad line
// reaches the editor's copy or the console; the good lines around them do,
// 0x7F in a name as it is, and both sides hold the same bytes. The log names
// each file with its lines left out; the scene, opened by the user, is also
// named on screen.
TEST_F(EndToEndDesktop, BadLinesReachNeitherTheCopyNorTheConsole)
{
    standin::ConsoleStandin console;
    ASSERT_TRUE(console.start());
    const std::vector<HostileLine> hostile = hostileLines("/ch/17/config", "/ch/22/config");
    const std::string good = "/ch/16/config \"Before\" 1 GN 16\n";
    const std::string deleted = "/ch/18/config \"De\x7Fl\" 2 BL 18\n";
    const char* const watched[] = { "ch/16/config", "ch/17/config", "ch/18/config", "ch/22/config" };
    std::string scene = "#4.0# \"Bad\" \"\" %000000000 1";
    scene.resize(127, ' ');
    scene += "\n" + good;
    for (const HostileLine& h : hostile)
        scene += h.bytes + "\n";
    scene += deleted;
    ASSERT_TRUE(settings.getChildFile("Kshow").createDirectory());
    ASSERT_TRUE(writeFileAt(settings.getChildFile("Kshow/scene.005").getFullPathName().toStdString(), scene));
    const auto storedLine = [&](const std::string& config) { return storedStateLine(settings, config); };
    const auto run = [&](const std::vector<std::string>& args, const char* file) {
        for (const char* config : watched)
            ASSERT_TRUE(console.setValue("/" + std::string(config) + "/name", "Plain"));
        console.clearReceived();
        const juce::File log = home.getChildFile("bad.log");
        ASSERT_NO_FATAL_FAILURE(runThroughTransfer(home, args, console, log));
        const juce::String said = log.loadFileAsString();
        EXPECT_TRUE(said.contains("Preset warning: ")) << said;
        EXPECT_TRUE(said.contains(juce::String(file) + ": lines ")) << said;
        EXPECT_TRUE(said.contains(" left out (a quote left open")) << said;
        EXPECT_EQ(console.getValue("/ch/16/config/name"), "Before");
        EXPECT_EQ(eightbit::shown(console.getValue("/ch/18/config/name")), "De\\x7fl");
        // The copy's own lines went over them: the built-in state's.
        EXPECT_EQ(console.nodeLine("ch/17/config"), "/ch/17/config \"\" 1 YE 17\n");
        EXPECT_EQ(console.nodeLine("ch/22/config"), "/ch/22/config \"\" 1 YE 22\n");
        for (const char* config : watched)
        {
            const std::string line = console.nodeLine(config);
            ASSERT_GT(line.size(), 2u) << config;
            EXPECT_EQ(eightbit::shown(storedLine(config)), eightbit::shown(line.substr(1, line.size() - 2)))
                << config << ": stored as the console holds it";
        }
    };
    {
        SCOPED_TRACE("recall of a stored scene");
        run({ "-i", "127.0.0.1", "-s", "5" }, "scene.005");
    }
    {
        SCOPED_TRACE("restart, computer to console");
        std::string appended = "\n";
        for (const HostileLine& h : hostile)
            appended += h.bytes.substr(1) + "\n";
        const juce::File init = settings.getChildFile("R60Edit.init");
        ASSERT_TRUE(init.appendData(appended.data(), appended.size()));
        run({ "-i", "127.0.0.1", "-p" }, "R60Edit.init");
    }
}

// A scene file given on the command line is one the user opened: the lines
// left out of it are named on screen as well as in the log. (No console
// here: connecting to one at the start closes every open message box.)
TEST_F(EndToEndDesktop, TheBadLinesOfASceneFileGivenAtTheStartAreNamedOnScreen)
{
    std::string scene = "#4.0# \"Bad\"";
    scene.resize(127, ' ');
    scene += "\n/ch/16/config \"Before\" 1 GN 16\n/ch/17/config \"Unbal 6 CY 17\n";
    const juce::File file = home.getChildFile("bad.scn");
    ASSERT_TRUE(writeFileAt(file.getFullPathName().toStdString(), scene));
    const juce::File log = home.getChildFile("file.log");
    {
        Editor editor(home, { "-f", file.getFullPathName().toStdString() }, log);
        ASSERT_GT(editor.pid, 0);
        EXPECT_TRUE(windowShown("Some lines of the file were left out...", 20000)) << log.loadFileAsString();
        editor.interrupt();
        EXPECT_EQ(editor.waitForExit(20000), 0) << log.loadFileAsString();
    }
    EXPECT_TRUE(log.loadFileAsString().contains(
        "Preset warning: " + file.getFullPathName() +
        ": line 3 left out (a quote left open or inside a text, over 512 bytes, or a control byte in it)"))
        << log.loadFileAsString();
}

// The program with no options on the virtual display, in the private
// network namespace, started over the settings files a test writes.
class EndToEndStart : public EndToEndDesktop
{
protected:
    // Starts the program, waits for a window titled title, runs whileShown
    // and closes the program as Ctrl-C does; what it printed.
    juce::String runUntilShown(const char* title, const std::function<void()>& whileShown = {})
    {
        const juce::File log = home.getChildFile("run.log");
        Editor editor(home, {}, log);
        EXPECT_GT(editor.pid, 0);
        EXPECT_TRUE(windowShown(title, 20000)) << log.loadFileAsString();
        if (whileShown)
            whileShown();
        editor.interrupt();
        EXPECT_EQ(editor.waitForExit(20000), 0) << log.loadFileAsString();
        return log.loadFileAsString();
    }
};

// The program closed while it asks whether to connect to the stored console
// (Ctrl-C in the terminal): nobody said "Cancel", so the stored console is
// still there at the next start.
TEST_F(EndToEndStart, QuittingWhileTheConnectQuestionIsOpenKeepsTheStoredConsole)
{
    standin::ConsoleStandin console;
    ASSERT_TRUE(console.start());
    writeSettingsFile("R60Edit.prefs", "-guiprefs/ipaddress \"127.0.0.1\"\n-guiprefs/mixername \"R60-Standin\"\n");
    runUntilShown("Connect to R60");
    const juce::String prefs = settings.getChildFile("R60Edit.prefs").loadFileAsString();
    EXPECT_TRUE(prefs.contains("-guiprefs/ipaddress \"127.0.0.1\"")) << prefs.substring(0, 3000);
    EXPECT_TRUE(prefs.contains("-guiprefs/mixername \"R60-Standin\"")) << prefs.substring(0, 3000);
}

// A stored main-window state that cannot describe a window on the screen
// (here sizes at the integer limit, which crashed every start) is passed
// over: the window opens centred, and the program ends normally.
TEST_F(EndToEndStart, AnImpossibleStoredWindowStateOpensTheWindowCentred)
{
    writeSettingsFile("R60Edit.prefs", "-guiprefs/windows/main OFF \"0 99999 2147483647 2147483647\"\n");
    runUntilShown("R60 EDIT ", [] {
        // The window is on the desktop before the view is built and placed.
        const juce::Point<int> centre = screenBounds().getCentre();
        juce::Rectangle<int> window;
        for (int waited = 0; waited <= 10000 && window.getCentre().getDistanceFrom(centre) > 2; waited += 100)
        {
            juce::Thread::sleep(100);
            window = windowBounds("R60 EDIT");
        }
        EXPECT_LE(window.getCentre().getDistanceFrom(centre), 2) << window.toString();
        EXPECT_EQ(window.getWidth(), 1172);
    });
    EXPECT_FALSE(settings.getChildFile("R60Edit.prefs").loadFileAsString().contains("2147483647"));
}

// A console-state file that is no state file (here UTF-16 text) and a
// preferences file behind a byte-order mark: the program starts, says what
// it did with the first, keeps it aside and writes a sound one at its end.
TEST_F(EndToEndStart, ADamagedStateFileIsKeptAsideAndTheProgramStartsFromTheBuiltInState)
{
    writeSettingsFile("R60Edit.prefs", juce::String::fromUTF8("\xEF\xBB\xBF") + "-guiprefs/bank7 0 ON \"Mine\"\n");
    juce::MemoryOutputStream init;
    init.writeText("ch/01/config \"UTF16\"\n", true, true, nullptr);
    ASSERT_TRUE(settings.getChildFile("R60Edit.init").replaceWithData(init.getData(), init.getDataSize()));
    const juce::String said = runUntilShown("R60 EDIT ");
    EXPECT_TRUE(said.contains("R60Edit.init.bad")) << said;
    juce::MemoryBlock kept;
    ASSERT_TRUE(settings.getChildFile("R60Edit.init.bad").loadFileAsData(kept));
    EXPECT_EQ(kept, juce::MemoryBlock(init.getData(), init.getDataSize()));
    const juce::String written = settings.getChildFile("R60Edit.init").loadFileAsString();
    EXPECT_TRUE(written.startsWith("-prefs ")) << written.substring(0, 200);
    EXPECT_TRUE(written.contains("ch/32/config")) << written.substring(0, 200);
    EXPECT_FALSE(written.contains("UTF16"));
    const juce::String prefs = settings.getChildFile("R60Edit.prefs").loadFileAsString();
    EXPECT_TRUE(prefs.contains("-guiprefs/bank7 0 ON \"Mine\"")) << prefs.substring(0, 3000);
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

// A real pointer drag on a fader cap, 40 pixels up in four steps.
void dragCapUp(const std::string& window, const Cap& cap)
{
    const int x = cap.stripLeft + faderCapOffset + 1;
    const int y = cap.top + 9;
    xdotool(window, { "mousemove", juce::String(x), juce::String(y) });
    xdotool(window, { "mousedown", "1" });
    for (int step = 1; step <= 4; ++step)
        xdotool(window, { "mousemove", juce::String(x), juce::String(y - 10 * step) });
    xdotool(window, { "mouseup", "1" });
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
TEST_F(EndToEndDesktop, StripsShowTheConsoleAndTheirFadersTalkToIt)
{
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
    ASSERT_NO_FATAL_FAILURE(startAndSync(editor, console, log));
    const std::string window = mainWindowId();
    ASSERT_FALSE(window.empty());

    // The caps of channels 2, 3 and 4; where index i stands follows from
    // the top and bottom ones.
    std::vector<Cap> caps;
    const auto until = [](int seconds) { return juce::Time::getMillisecondCounter() + 1000u * seconds; };
    for (const auto end = until(20); caps.size() != 3 && juce::Time::getMillisecondCounter() < end;)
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
    dragCapUp(window, caps[0]);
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
    for (const auto end = until(20); !moved && juce::Time::getMillisecondCounter() < end;)
    {
        caps = magentaCaps(windowShot(window, "strips-after-console-change.png"));
        moved = caps.size() == 3 && std::abs(caps[0].top - rowOf(quarter)) <= 2.0;
    }
    EXPECT_TRUE(moved) << (caps.empty() ? -1 : caps[0].top) << " for " << rowOf(quarter);

    editor.interrupt();
    EXPECT_EQ(editor.waitForExit(20000), 0) << log.loadFileAsString();
}

// "-x" and then nobody touches the pointer or the keys: the transfer's
// window goes by itself within 2 s of the console's last request, and the
// first drag after it reaches the console; on an idle machine and with
// every core busy (one and a half endless loops a core).
TEST_F(EndToEnd, TransferEndsByItselfAndTheFirstDragAfterItReachesTheConsole)
{
    const std::string missing = userTestMissing();
    if (!missing.empty())
        GTEST_SKIP() << missing;
    constexpr const char* progressTitle = "Transferring parameters...";
    const auto gui = gui_startSession();
    struct Case
    {
        const char* name;
        int busyLoops;
    } const cases[] = { { "idle", 0 }, { "busy", juce::SystemStats::getNumCpus() * 3 / 2 } };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        home.deleteRecursively();
        ASSERT_TRUE(home.createDirectory());
        standin::ConsoleStandin console;
        ASSERT_TRUE(console.start());
        for (const char* ch : { "02", "03", "04" })
            ASSERT_TRUE(console.setValue(std::string("/ch/") + ch + "/config/color", "MG"));
        ASSERT_TRUE(console.setValue("/ch/02/mix/fader", "-20"));
        ASSERT_TRUE(console.setValue("/ch/03/mix/fader", "10"));
        ASSERT_TRUE(console.setValue("/ch/04/mix/fader", "-oo"));
        int start = 0;
        ASSERT_TRUE(console.getIndex("/ch/02/mix/fader", start));

        const BusyLoops busy(c.busyLoops);
        ASSERT_EQ(busy.size(), static_cast<size_t>(c.busyLoops));
        const juce::File log = home.getChildFile(juce::String(c.name) + ".log");
        Editor editor(home, { "-i", "127.0.0.1", "-x" }, log);
        ASSERT_GT(editor.pid, 0);
        ASSERT_TRUE(windowShown("R60 EDIT ", 30000)) << log.loadFileAsString();
        ASSERT_TRUE(connected(console));
        EXPECT_TRUE(waitForWindow(editor, progressTitle, true, 20000)) << "the transfer shows its window";
        // The console's last request is "/showdump"; the window is to be
        // gone 2 s after it.
        ASSERT_TRUE(console.waitFor("/showdump", 1, 120000)) << console.countOf("/node");
        const uint32_t lastRequest = console.receivedWith("/showdump").front().timeMs;
        ASSERT_TRUE(waitForWindow(editor, progressTitle, false, 20000));
        const uint32_t gone = juce::Time::getMillisecondCounter();
        EXPECT_LE(gone - lastRequest, 2000u) << "the window went " << gone - lastRequest << " ms after";
        EXPECT_GE(console.countOf("/node"), 2128u);

        const std::string window = mainWindowId();
        ASSERT_FALSE(window.empty());
        std::vector<Cap> caps;
        for (int tries = 0; caps.size() != 3 && tries < 50; ++tries)
            caps = magentaCaps(windowShot(window, juce::String("strips-") + c.name + ".png"));
        ASSERT_EQ(caps.size(), 3u);
        console.clearReceived();
        dragCapUp(window, caps[0]);
        EXPECT_TRUE(console.waitFor("/ch/02/mix/fader", 1, 10000)) << "the first drag reached the console";
        int dragged = 0;
        EXPECT_TRUE(console.getIndex("/ch/02/mix/fader", dragged));
        EXPECT_GT(dragged, start + 100);
        editor.interrupt();
        EXPECT_EQ(editor.waitForExit(30000), 0) << log.loadFileAsString();
    }
}

// A console that never answers some nodes of the transfer (an older
// firmware): the program gives each up after twenty tries, ends the transfer
// and names them; and Ctrl-C while it is still asking quits at once, its
// state written.
TEST_F(EndToEndDesktop, TransferGivesUpUnansweredNodesAndCtrlCQuitsDuringIt)
{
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

// A hostile peer speaking from the console's own address and port, while the
// program searches and once it is connected: it survives every shape, then
// connects, takes the console's state and keeps the next good change; its
// saved preferences stay its own.
TEST_F(EndToEndDesktop, SurvivesHostileDatagramsThenConnectsSyncsAndKeepsTheNextChange)
{
    const juce::File prefs = settings.getChildFile("R60Edit.prefs");
    const juce::File init = settings.getChildFile("R60Edit.init");

    // A stored console address that is no UTF-8 at all.
    ASSERT_TRUE(settings.createDirectory());
    const std::string stored = "-guiprefs/ipaddress \"" + hostile::overlong(40) + "\"\n";
    ASSERT_TRUE(prefs.replaceWithData(stored.data(), stored.size()));
    {
        const juce::File log = home.getChildFile("stored.log");
        Editor editor(home, {}, log);
        ASSERT_GT(editor.pid, 0);
        ASSERT_TRUE(windowShown("R60 EDIT ", 20000)) << log.loadFileAsString();
        juce::Thread::sleep(1000);
        editor.interrupt();
        EXPECT_EQ(editor.waitForExit(20000), 0) << log.loadFileAsString();
    }

    standin::ConsoleStandin console;
    ASSERT_TRUE(console.start());
    ASSERT_TRUE(console.setValue("/ch/01/config/name", "Synced"));
    console.setSilent(true);
    const juce::File log = home.getChildFile("hostile.log");
    Editor editor(home, { "-i", "127.0.0.1", "-x" }, log);
    ASSERT_GT(editor.pid, 0);
    ASSERT_TRUE(console.waitFor("/kinfo", 1, 20000)) << log.loadFileAsString();
    const auto sendAll = [&](hostile::Phase phase) {
        for (const hostile::Shape& shape : hostile::shapes())
            if (shape.phase == phase)
            {
                EXPECT_TRUE(console.sendRaw(shape.bytes)) << shape.name;
                juce::Thread::sleep(50);
            }
    };
    sendAll(hostile::Phase::searching);
    EXPECT_EQ(editor.waitForExit(500), -1) << "the program ended while searching\n" << log.loadFileAsString();

    // The console answers now: the program connects and takes its state.
    console.setSilent(false);
    ASSERT_TRUE(console.sendRaw(linkMessage("/kinfo", { "127.0.0.1", "R60-Standin", "R60", "4.10" })));
    ASSERT_TRUE(connected(console)) << log.loadFileAsString();
    EXPECT_TRUE(transferEnded(console, 90000)) << console.countOf("/node");

    sendAll(hostile::Phase::connected);
    EXPECT_EQ(editor.waitForExit(500), -1) << "the program ended while connected\n" << log.loadFileAsString();
    ASSERT_TRUE(console.sendRaw(linkMessage("/ch/02/config/name", { "Kept" })));
    // Still connected: the subscriptions are renewed.
    console.clearReceived();
    EXPECT_TRUE(console.waitFor("/renew", 1, 10000));
    editor.interrupt();
    EXPECT_EQ(editor.waitForExit(20000), 0) << log.loadFileAsString();

    const juce::String initText = init.loadFileAsString();
    EXPECT_TRUE(initText.contains("ch/01/config \"Synced\"")) << initText.substring(0, 2000);
    EXPECT_TRUE(initText.contains("ch/02/config \"Kept\"")) << initText.substring(0, 2000);
    const juce::String prefsText = prefs.loadFileAsString();
    EXPECT_FALSE(prefsText.contains("Planted")) << prefsText;
    EXPECT_FALSE(prefsText.contains("10.9.9.9")) << prefsText;
    EXPECT_TRUE(prefsText.contains("mixername \"R60-Standin\"")) << prefsText;
}

namespace
{
// A click on the Config tab of the channel editor, as a user makes it: the
// editor leaves the Mixer tab, switches key solo off on the console and asks
// for the selected strip's meters.
TEST_F(EndToEndDesktop, ChannelEditorTabClickTellsTheConsole)
{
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
    waitForMeterRequestsToSettle(console, 10000);
    console.clearReceived();
    // The Config tab lies right of the Mixer and Channel tabs in the tab bar
    // above the strips.
    runTool({ "xdotool", "mousemove", "--window", first, "255", "18", "click", "1" });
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

namespace
{
// A press and release at a point of the X window, as a hand makes them: the
// pointer rests first, so that the window sees it enter.
void clickAt(const juce::String& window, int x, int y)
{
    runTool({ "xdotool", "mousemove", "--window", window, juce::String(x), juce::String(y) });
    juce::Thread::sleep(300);
    runTool({ "xdotool", "mousedown", "1" });
    juce::Thread::sleep(100);
    runTool({ "xdotool", "mouseup", "1" });
    juce::Thread::sleep(500);
}

// The X window of the editor's window with the title; other windows coming
// and going on the display can make a search fail, so it is asked again.
juce::String editorWindow(const Editor& editor, const char* title)
{
    for (int tries = 0; tries < 50; ++tries)
        if (const std::string id = findWindow(editor, title); !id.empty())
            return id;
        else
            juce::Thread::sleep(100);
    return {};
}

// The Show Control window as a user works it while connected: opened from
// the top bar, the tabs switched by clicking them, a safes switch that the
// console hears and a snippet row that the page selects.
TEST_F(EndToEnd, ShowControlTabsAreClickedAndTheirPagesAnswer)
{
    if (const std::string missing = userTestMissing(); !missing.empty())
        GTEST_SKIP() << missing;
    standin::ConsoleStandin console;
    ASSERT_TRUE(console.start());
    const juce::File log = home.getChildFile("show.log");
    Editor editor(home, { "-i", "127.0.0.1" }, log);
    ASSERT_GT(editor.pid, 0);
    ASSERT_TRUE(windowShown("R60 EDIT ", 20000)) << log.loadFileAsString();
    ASSERT_TRUE(connected(console));
    // The connection builds the show window's content anew; it is over
    // once the start-up meter requests are.
    waitForMeterRequestsToSettle(console, 10000);

    // The top bar's Scenes button, right of the strips.
    const juce::String main = editorWindow(editor, "R60 EDIT .*");
    ASSERT_FALSE(main.isEmpty());
    clickAt(main, 1010, 128);
    ASSERT_TRUE(waitForWindow(editor, "Show Control", true, 5000));
    const juce::String show = editorWindow(editor, "Show Control");
    ASSERT_FALSE(show.isEmpty());
    const juce::Rectangle<int> place = windowBounds("Show Control");
    EXPECT_EQ(place.getWidth(), 880);
    EXPECT_EQ(place.getHeight(), 570);
    runTool({ "xdotool", "windowraise", show });

    // Tabs from the left, connected: Cues, Scenes, Snippets, Mixer Safes,
    // Mixer Cues, Mixer Scenes, Mixer Snippets, Midi.
    console.clearReceived();
    clickAt(show, 330, 46);
    clickAt(show, 382, 150); // "Ch 01" of the protected channels
    EXPECT_TRUE(console.waitFor("/-show/showfile/show/chan16", 1, 5000)) << "the safes page sent the mask";

    clickAt(show, 630, 46);
    const juce::Rectangle<int> row3(place.getX() + 16, place.getY() + 160, 228, 18);
    const juce::Image before = shotOf(row3, "show-area");
    clickAt(show, 150, 169);
    EXPECT_FALSE(samePicture(shotOf(row3, "show-area"), before)) << "the snippet page selected the row";
    runTool({ "import", "-window", "root", outputFolder().getChildFile("show-control.png").getFullPathName() });

    editor.interrupt();
    EXPECT_EQ(editor.waitForExit(20000), 0) << log.loadFileAsString();
}
} // namespace
