// A recall that changes an effect's type, made by pointer in the real
// program connected to the console stand-in: FX 1 goes from HALL to ROOM,
// by a stored scene recalled in Show Control's Scenes tab, or by an effect
// preset loaded in the library (against a console that echoes a set only
// to its other clients). The editor asks the console for the new
// type's values while the recall's own values are still on their way, and
// the console answers with what it holds when the request comes. After the
// recall the editor's copy of the slot (what it writes at quit) holds what
// the console holds, which is what the recall brought. Many runs, every
// core busy, without and with openbox, on a display of their own, inside
// the private network namespace the test run provides.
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

// Runs of each recall under each desktop.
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

// What a console that took the lines holds for the slot.
std::string consoleTaking(const std::vector<std::string>& lines)
{
    standin::ConsoleStandin console;
    for (const std::string& line : lines)
        console.applyLine(line);
    return trimmed(console.nodeLine("fx/1/par"));
}

// The stored scene: the header, then every node of a console whose FX 1
// holds the scene's room.
std::string sceneFile()
{
    standin::ConsoleStandin scene;
    scene.applyLine("fx/1 ROOM");
    scene.applyLine(sceneRoom);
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
    std::string expected; // the slot's values afterwards
    // The console echoes a set to its sender too; the library's values are
    // single sets, and a console that echoes them back would mend the copy
    // behind the answer.
    bool echoToSender;
};

class RecallValuesEndToEnd : public OpenboxTest
{
protected:
    // One run of the program: started on the stand-in's built-in state,
    // the recall made, closed; the slot's line it wrote at quit.
    void runOnce(const Recall& recall, const juce::String& shot)
    {
        home.deleteRecursively();
        ASSERT_TRUE(settings.createDirectory());
        const juce::File scene = settings.getChildFile(juce::String::formatted("Kshow/scene.%03d", sceneNumber));
        ASSERT_TRUE(scene.getParentDirectory().createDirectory());
        const std::string text = sceneFile();
        ASSERT_TRUE(scene.replaceWithData(text.data(), text.size()));
        standin::Options options;
        options.echoToSender = recall.echoToSender;
        standin::ConsoleStandin console(options);
        ASSERT_TRUE(console.start());
        ASSERT_EQ(console.getValue("/fx/1/type"), "HALL") << "the console's slot starts as HALL";
        std::string written;
        {
            Editor editor(home, { "-i", "127.0.0.1" }, log);
            const std::string main = mainWindowReady(editor);
            ASSERT_FALSE(main.empty()) << log.loadFileAsString();
            ASSERT_TRUE(console_waits::connected(console)) << log.loadFileAsString();
            // The connection builds the tool windows' content anew; it is
            // over once the start-up meter requests are.
            waitForMeterRequestsToSettle(console);
            recall.make(editor, main, console);
            EXPECT_TRUE(recallEnded(console, 60000)) << "the recall asked for the slot's values";
            runTool({ "import", "-window", "root", outputFolder().getChildFile(shot + ".png").getFullPathName() });
            editor.interrupt();
            ASSERT_EQ(editor.waitForExit(30000), 0) << log.loadFileAsString();
        }
        const std::string consoleHolds = trimmed(console.nodeLine("fx/1/par"));
        EXPECT_EQ(consoleHolds, recall.expected) << "the console took the recall's values";
        EXPECT_EQ(lineOf(settings.getChildFile("R60Edit.init").loadFileAsString(), "/fx/1/par"), consoleHolds)
            << "the editor's copy holds what the console holds";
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
} // namespace

TEST_F(RecallValuesEndToEnd, ARecallThatChangesTheTypeLeavesTheEditorWithItsValues)
{
    const Recall recalls[] = {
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
          consoleTaking({ "fx/1 ROOM", sceneRoom }), true },
        { "library",
          [](const Editor& editor, const std::string& main, const standin::ConsoleStandin&) {
              const std::string library = toolWindow(editor, main, libraryButton, "Library");
              ASSERT_FALSE(library.empty()) << "the library opened";
              clickAt(library, effectsTab);
              clickAt(library, presetRow(smallRoomRow), 2);
          },
          consoleTaking({ "fx/1 ROOM", smallRoom }), false },
    };
    for (const bool managed : { false, true })
    {
        SCOPED_TRACE(managed ? "openbox" : "no window manager");
        OwnDesktop desktop(1366, 768, managed);
        ASSERT_TRUE(desktop.ready()) << "Xvfb or openbox could not be started";
        const BusyLoops busy(juce::SystemStats::getNumCpus());
        for (int run = 0; run < runs; ++run)
            for (const Recall& recall : recalls)
            {
                SCOPED_TRACE(std::string(recall.name) + " run " + std::to_string(run));
                runOnce(recall, juce::String("recall-") + recall.name + (managed ? "-openbox-" : "-") + juce::String(run));
                if (HasFatalFailure())
                    return;
            }
    }
}
