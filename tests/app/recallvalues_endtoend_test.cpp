// A recall that changes an effect's type, made by pointer in the real
// program connected to the console stand-in: FX 1 goes from HALL to ROOM,
// by a stored scene recalled in Show Control's Scenes tab, or by an effect
// preset loaded in the library (against a console that echoes a set only
// to its other clients). The editor asks the console for the new
// type's values while the recall's own values are still on their way, and
// the console answers with what it holds when the request comes. After the
// recall the editor's copy of the slot (what it writes at quit) holds what
// the console holds, which is what the recall brought.
//
// A scene recalled over a network that loses some of its lines, or of the
// console's echoes of them: the console ends with the scene, the editor's
// copy holds what the console holds, and a line the console never confirms
// is named on screen.
//
// Each recall, desktop (without and with openbox) and load (idle, one busy
// loop per core) is a case of its own, on a display of its own, inside the
// private network namespace the test run provides.
#include "common/busy_loops.h"
#include "console_waits.h"
#include "editor_process.h"
#include "openbox_test.h"
#include "own_screen.h"
#include "standin/ConsoleStandin.h"

#include "link/allpaths.h"

#include <gtest/gtest.h>
#include <juce_core/juce_core.h>

#include <functional>
#include <string>
#include <tuple>
#include <vector>

namespace
{
using namespace editor_process;

// The scene's room: each of the type's 16 values away from its default.
constexpr const char* sceneRoom =
    "fx/1/par 16 0.68 24 8k00 52 -3.0 120 8k00 1.50 30 100 60 200 400 -20 30";
// The stored scene recalled: number 1, the whole state as the editor
// stores it, with FX 1 the scene's room.
constexpr int sceneNumber = 1;
// The library's factory effect preset 8, "Small Room".
constexpr int smallRoomRow = 7;
constexpr const char* smallRoom =
    "fx/1/par 6 0.39 12 3k94 68 1.5 83 5k0 1.00 18 40 25 10 20 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 "
    "0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0";

// Runs of each recall in each case.
constexpr int runs = 5;

// A press and release at a point of the X window, the pointer resting
// there first.
void clickAt(const std::string& window, juce::Point<int> at, int clicks = 1)
{
    runTool({ "xdotool", "mousemove", "--window", juce::String(window), juce::String(at.x), juce::String(at.y) });
    juce::Thread::sleep(300);
    runTool({ "xdotool", "click", "--repeat", juce::String(clicks), "--delay", "80", "1" });
    juce::Thread::sleep(300);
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

// A node's own line, without the lines of the nodes below it.
std::string firstLine(const std::string& text) { return trimmed(text.substr(0, text.find('\n'))); }

// What a console that took the lines holds for the slot.
std::string consoleTaking(const std::vector<std::string>& lines)
{
    standin::ConsoleStandin console;
    for (const std::string& line : lines)
        console.applyLine(line);
    return trimmed(console.nodeLine("fx/1/par"));
}

// The stored scene: the header, then every node of a console that took the
// lines.
std::string sceneFile(const std::vector<std::string>& lines)
{
    standin::ConsoleStandin scene;
    for (const std::string& line : lines)
        scene.applyLine(line);
    std::string text = "#4.0# \"Room\" \"\" %000000000 1";
    text.resize(127, ' ');
    text += "\n";
    for (const std::string& path : osc::allpaths)
    {
        const std::string line = scene.nodeLine(path.substr(1));
        if (!line.empty())
            text += trimmed(line) + "\n";
    }
    return text;
}

// The scene's lines: FX 1 the scene's room.
const std::vector<std::string> roomScene{ "fx/1 ROOM", sceneRoom };

// The room scene with every channel's name, fader and a band of its
// equaliser away from the console's: a line lost is a node wrong.
std::vector<std::string> everyChannelScene()
{
    std::vector<std::string> lines = roomScene;
    for (int ch = 1; ch <= 32; ++ch)
    {
        const juce::String strip = juce::String::formatted("ch/%02d", ch);
        lines.push_back((strip + "/config/name \"Scene " + juce::String(ch) + "\"").toStdString());
        lines.push_back((strip + "/mix/fader -" + juce::String(ch) + ".0").toStdString());
        lines.push_back((strip + "/eq/2/g +3.0").toStdString());
    }
    return lines;
}

// The channels' node paths the transfer knows.
std::vector<std::string> channelPaths()
{
    std::vector<std::string> paths;
    for (const std::string& path : osc::allpaths)
        if (path.rfind("/ch/", 0) == 0)
            paths.push_back(path);
    return paths;
}

// What a recall sends: uploaded lines, the slot's values, the request for
// them.
size_t recallSends(const standin::ConsoleStandin& console)
{
    size_t n = 0;
    for (const standin::Received& r : console.received())
        n += r.address == "/" || r.address == "/node" || r.address.rfind("/fx/", 0) == 0 ? 1 : 0;
    return n;
}

// The recall is over once the slot's values were asked for and nothing of
// it has come for a while (at most timeoutMs); then the editor is given a
// moment to take in the answers.
bool recallEnded(const standin::ConsoleStandin& console, int timeoutMs)
{
    size_t last = 0;
    for (int waited = 0, quietMs = 0; waited <= timeoutMs; waited += 100)
    {
        const size_t now = recallSends(console);
        quietMs = now == last ? quietMs + 100 : 0;
        last = now;
        if (console.countOf("/node") > 0 && quietMs >= 1500)
        {
            juce::Thread::sleep(1000);
            return true;
        }
        juce::Thread::sleep(100);
    }
    return false;
}

struct Recall
{
    const char* name;
    // Made by pointer in the running program, whose main window is given.
    std::function<void(const Editor&, const std::string&, const standin::ConsoleStandin&)> make;
    std::vector<std::string> sceneLines; // what the stored scene holds
    std::string expected;                // the slot's values afterwards
    // The console echoes a set to its sender too; the library's values are
    // single sets, and a console that echoes them back would mend the copy
    // behind the answer.
    bool echoToSender;
};

class RecallFixture : public OpenboxTest
{
protected:
    // One run of the program: started on the console's built-in state, the
    // recall made, whileRunning called once it ended, closed; the state the
    // editor wrote at quit.
    void runOnce(const Recall& recall, standin::ConsoleStandin& console, const juce::String& shot,
                 juce::String& written, const std::function<void(const Editor&)>& whileRunning = {})
    {
        home.deleteRecursively();
        ASSERT_TRUE(settings.createDirectory());
        const juce::File scene = settings.getChildFile(juce::String::formatted("Kshow/scene.%03d", sceneNumber));
        ASSERT_TRUE(scene.getParentDirectory().createDirectory());
        const std::string text = sceneFile(recall.sceneLines);
        ASSERT_TRUE(scene.replaceWithData(text.data(), text.size()));
        ASSERT_TRUE(console.start());
        ASSERT_EQ(console.getValue("/fx/1/type"), "HALL") << "the console's slot starts as HALL";
        {
            Editor editor(home, { "-i", "127.0.0.1" }, log);
            const std::string main = mainWindowReady(editor);
            ASSERT_FALSE(main.empty()) << log.loadFileAsString();
            ASSERT_TRUE(console_waits::connected(console)) << log.loadFileAsString();
            // The connection builds the tool windows' content anew; it is
            // over once the start-up meter requests are.
            waitForMeterRequestsToSettle(console);
            recall.make(editor, main, console);
            EXPECT_TRUE(recallEnded(console, 120000)) << "the recall asked for the slot's values";
            if (whileRunning)
                whileRunning(editor);
            runTool({ "import", "-window", "root", outputFolder().getChildFile(shot + ".png").getFullPathName() });
            editor.interrupt();
            ASSERT_EQ(editor.waitForExit(30000), 0) << log.loadFileAsString();
        }
        written = settings.getChildFile("R60Edit.init").loadFileAsString();
    }

    static void waitForMeterRequestsToSettle(const standin::ConsoleStandin& console)
    {
        size_t last = console.countOf("/batchsubscribe");
        for (int waited = 0, quietMs = 0; waited < 10000 && quietMs < 1000; waited += 100)
        {
            juce::Thread::sleep(100);
            const size_t now = console.countOf("/batchsubscribe");
            quietMs = now == last ? quietMs + 100 : 0;
            last = now;
        }
    }
};

// The top bar's Scenes and Library buttons, from the main window's content.
constexpr juce::Point<int> scenesButton{ 1010, 128 };
constexpr juce::Point<int> libraryButton{ 1010, 82 };
// In Show Control: the Scenes tab, and the scene rows of 20 pixels below
// the table's head (the name column).
constexpr juce::Point<int> scenesTab{ 122, 46 };
juce::Point<int> sceneRow(int n) { return { 137, 109 + 20 * n }; }
// In the library: the Effects tab, and the preset rows (the name column).
constexpr juce::Point<int> effectsTab{ 147, 46 };
juce::Point<int> presetRow(int row) { return { 100, 109 + 20 * row }; }

// The editor's window with the title, opened by the button if it is not
// shown.
std::string toolWindow(const Editor& editor, const std::string& main, juce::Point<int> button, const char* title)
{
    clickAt(main, button);
    std::string window;
    waitUntil([&] { return !(window = findWindow(editor, title)).empty(); }, 10000, 200);
    if (!window.empty())
        runTool({ "xdotool", "windowraise", juce::String(window) });
    juce::Thread::sleep(500);
    return window;
}

const std::vector<Recall>& recalls()
{
    static const std::vector<Recall> all{
        { "scene",
          [](const Editor& editor, const std::string& main, const standin::ConsoleStandin& console) {
              const std::string show = toolWindow(editor, main, scenesButton, "Show Control");
              ASSERT_FALSE(show.empty()) << "Show Control opened";
              clickAt(show, scenesTab);
              clickAt(show, sceneRow(sceneNumber), 2);
              // Where the console's preferences ask before a recall, the
              // question is answered.
              std::string ask;
              ASSERT_TRUE(waitUntil([&] {
                  return console.countOf("/") > 0 || !(ask = findWindow(editor, "Load Scene\\?")).empty();
              }, 10000, 200)) << "the scene is recalled";
              if (!ask.empty())
                  typeInto(ask, "Return");
          },
          roomScene, consoleTaking(roomScene), true },
        { "library",
          [](const Editor& editor, const std::string& main, const standin::ConsoleStandin&) {
              const std::string library = toolWindow(editor, main, libraryButton, "Library");
              ASSERT_FALSE(library.empty()) << "the library opened";
              clickAt(library, effectsTab);
              clickAt(library, presetRow(smallRoomRow), 2);
          },
          roomScene, consoleTaking({ "fx/1 ROOM", smallRoom }), false },
    };
    return all;
}

// A case: the recall (or the fault), whether openbox manages the desktop,
// whether every core is kept busy.
using Case = std::tuple<int, bool, bool>;

std::string caseName(const char* what, const Case& c)
{
    return std::string(what) + (std::get<1>(c) ? "_openbox" : "_bare") + (std::get<2>(c) ? "_busy" : "_idle");
}

// The desktop and the load of a case, for as long as it runs.
class CaseSetting
{
public:
    explicit CaseSetting(const Case& c)
        : desktop(1366, 768, std::get<1>(c)), busy(std::get<2>(c) ? juce::SystemStats::getNumCpus() : 0)
    {
    }
    bool ready() const { return desktop.ready(); }

private:
    OwnDesktop desktop;
    const BusyLoops busy;
};

class RecallValuesEndToEnd : public RecallFixture, public ::testing::WithParamInterface<Case>
{
};

TEST_P(RecallValuesEndToEnd, ARecallThatChangesTheTypeLeavesTheEditorWithItsValues)
{
    const Recall& recall = recalls()[static_cast<size_t>(std::get<0>(GetParam()))];
    const CaseSetting setting(GetParam());
    ASSERT_TRUE(setting.ready()) << "Xvfb or openbox could not be started";
    for (int run = 0; run < runs; ++run)
    {
        SCOPED_TRACE("run " + std::to_string(run));
        standin::Options options;
        options.echoToSender = recall.echoToSender;
        standin::ConsoleStandin console(options);
        juce::String written;
        runOnce(recall, console, juce::String("recall-") + caseName(recall.name, GetParam()) + "-" + juce::String(run),
                written);
        if (HasFatalFailure())
            return;
        const std::string consoleHolds = trimmed(console.nodeLine("fx/1/par"));
        EXPECT_EQ(consoleHolds, recall.expected) << "the console took the recall's values";
        EXPECT_EQ(lineOf(written, "/fx/1/par"), consoleHolds) << "the editor's copy holds what the console holds";
    }
}

INSTANTIATE_TEST_SUITE_P(EachRecall, RecallValuesEndToEnd,
                         ::testing::Combine(::testing::Values(0, 1), ::testing::Bool(), ::testing::Bool()),
                         [](const ::testing::TestParamInfo<Case>& info) {
                             return caseName(recalls()[static_cast<size_t>(std::get<0>(info.param))].name, info.param);
                         });

// The faults of the network between the editor and the console that a
// scene recall meets.
struct LossyNetwork
{
    const char* name;
    std::vector<standin::NetworkFault> faults;
    // The node whose line never reaches the console, or none.
    const char* neverArrives;
};

const std::vector<LossyNetwork>& lossyNetworks()
{
    using Way = standin::NetworkFault::Way;
    static const std::vector<LossyNetwork> all{
        // A twentieth of the lines and of their echoes, and of the requests
        // for nodes and their answers.
        { "loses5percent",
          { { Way::in, "/", "", 0, -1, 5 }, { Way::out, "/", "", 0, -1, 5 }, { Way::in, "/node", "", 0, -1, 5 },
            { Way::out, "node", "", 0, -1, 5 } },
          nullptr },
        { "alwaysLosesOneLine", { { Way::in, "/", "ch/05/config", 0, -1, 100 } }, "/ch/05/config" },
    };
    return all;
}

class LossySceneRecallEndToEnd : public RecallFixture, public ::testing::WithParamInterface<Case>
{
};

// A box shown and painted: its picture on the screen holds more than its
// background.
bool boxPainted(const Editor& editor, const char* title, const juce::String& shot)
{
    const juce::Rectangle<int> place = placeOf(editor, title);
    if (place.isEmpty())
        return false;
    const juce::Image picture = settledShotOf(place, shot);
    if (!picture.isValid())
        return false;
    const juce::Colour background = picture.getPixelAt(place.getWidth() / 2, place.getHeight() - 2);
    int other = 0;
    for (int y = 0; y < picture.getHeight(); ++y)
        for (int x = 0; x < picture.getWidth(); ++x)
            other += picture.getPixelAt(x, y) != background ? 1 : 0;
    return other > 200;
}

TEST_P(LossySceneRecallEndToEnd, TheConsoleEndsWithTheSceneOrTheEditorNamesWhatItLacks)
{
    const LossyNetwork& network = lossyNetworks()[static_cast<size_t>(std::get<0>(GetParam()))];
    const CaseSetting setting(GetParam());
    ASSERT_TRUE(setting.ready()) << "Xvfb or openbox could not be started";
    Recall recall = recalls()[0];
    recall.sceneLines = everyChannelScene();
    standin::ConsoleStandin console;
    console.seedFaults(7);
    for (const standin::NetworkFault& fault : network.faults)
        console.addFault(fault);
    const juce::String name = caseName(network.name, GetParam());
    bool named = false;
    juce::String written;
    runOnce(recall, console, "lossy-recall-" + name, written, [&](const Editor& editor) {
        named = waitForWindow(editor, "Load incomplete", true, network.neverArrives != nullptr ? 20000 : 0) &&
                boxPainted(editor, "Load incomplete", "lossy-recall-box-" + name);
    });
    if (HasFatalFailure())
        return;

    EXPECT_GT(console.faultsHit(standin::NetworkFault::Way::in), 0u);
    EXPECT_EQ(named, network.neverArrives != nullptr) << "the box naming what the console lacks";
    if (network.neverArrives != nullptr)
    {
        EXPECT_NE(log.loadFileAsString().indexOf(network.neverArrives), -1) << "named in the log too";
    }
    standin::ConsoleStandin scene;
    for (const std::string& line : recall.sceneLines)
        scene.applyLine(line);
    std::vector<std::string> wrong, unlike;
    for (const std::string& path : channelPaths())
    {
        const std::string held = firstLine(console.nodeLine(path.substr(1)));
        const std::string wanted = firstLine(scene.nodeLine(path.substr(1)));
        if (held != wanted && (network.neverArrives == nullptr || path != network.neverArrives))
            wrong.push_back(path);
        if (lineOf(written, path) != held)
            unlike.push_back(path + ": copy " + lineOf(written, path) + ", console " + held);
    }
    EXPECT_EQ(wrong, std::vector<std::string>{}) << "the console ends with the scene";
    EXPECT_EQ(unlike, std::vector<std::string>{}) << "the editor's copy holds what the console holds";
    EXPECT_EQ(trimmed(console.nodeLine("fx/1/par")), recall.expected);
}

INSTANTIATE_TEST_SUITE_P(EachNetwork, LossySceneRecallEndToEnd,
                         ::testing::Combine(::testing::Values(0, 1), ::testing::Bool(), ::testing::Bool()),
                         [](const ::testing::TestParamInfo<Case>& info) {
                             return caseName(lossyNetworks()[static_cast<size_t>(std::get<0>(info.param))].name,
                                              info.param);
                         });
} // namespace
