// The real program run by a test: started with a HOME of its own under the
// virtual display, its windows found by title, closed the way a terminal
// closes it (SIGINT).
#pragma once

#include "common/network_guard.h"
#include "common/program_run.h"
#include "common/same_picture.h"

#include <juce_core/juce_core.h>
#include <juce_graphics/juce_graphics.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace editor_process
{
inline const char* const program = R60_EDIT_PROGRAM;

inline bool haveDisplay()
{
    const char* display = std::getenv("DISPLAY");
    return display != nullptr && *display != 0;
}

inline juce::File outputFolder()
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
    Editor(const juce::File& home, const std::vector<std::string>& args, const juce::File& log,
           const juce::File& workingFolder = {})
        : ProgramRun(program, home, args, log, workingFolder)
    {
    }
};

// Waits at most timeoutMs for holds(), asking every stepMs; true when it
// did.
inline bool waitUntil(const std::function<bool()>& holds, int timeoutMs, int stepMs = 100)
{
    for (int waited = 0; waited <= timeoutMs; waited += stepMs)
    {
        if (holds())
            return true;
        juce::Thread::sleep(stepMs);
    }
    return false;
}

// Runs a tool to its end and returns its standard output; a tool that has
// not finished after 30 s is ended, and its output is then lost.
inline std::string runTool(const juce::StringArray& command)
{
    juce::ChildProcess tool;
    if (!tool.start(command))
        return {};
    if (!tool.waitForProcessToFinish(30000))
    {
        tool.kill();
        return {};
    }
    return tool.readAllProcessOutput().toStdString();
}

inline bool haveTool(const char* name) { return runTool({ "which", name }).find(name) != std::string::npos; }

// The X window of the editor's top-level window with exactly this title;
// empty when there is none. Other tests may show windows on the same display.
// The tool's complaints about a window that went while it looked come with
// its answer and are passed over.
inline std::string findWindow(const Editor& editor, const char* title)
{
    juce::StringArray lines;
    lines.addLines(runTool(
        { "xdotool", "search", "--all", "--pid", juce::String(editor.pid), "--name", juce::String("^") + title + "$" }));
    for (const juce::String& line : lines)
        if (line.isNotEmpty() && line.containsOnly("0123456789"))
            return line.toStdString();
    return {};
}

// Waits at most timeoutMs for the window with the title to be shown (or
// gone).
inline bool waitForWindow(const Editor& editor, const char* title, bool shown, int timeoutMs)
{
    for (int waited = 0; waited <= timeoutMs; waited += 100)
    {
        if (findWindow(editor, title).empty() != shown)
            return true;
        juce::Thread::sleep(100);
    }
    return false;
}

// Where the X window with this id is on the screen; empty while it is not
// shown or when xwininfo cannot tell. The program names a window before it
// places and maps it, and under a window manager it is mapped only once the
// manager has placed it: until then it lies at 0,0, where every window is
// made, for as long as the program is kept from running on a busy machine.
inline juce::Rectangle<int> windowPlace(const juce::String& id)
{
    const juce::String info = runTool({ "xwininfo", "-id", id });
    if (!info.contains("Map State: IsViewable"))
        return {};
    const auto value = [&info](const char* label) {
        return info.fromFirstOccurrenceOf(label, false, false).trim().getIntValue();
    };
    return { value("Absolute upper-left X:"), value("Absolute upper-left Y:"), value("Width:"), value("Height:") };
}

// Where the editor's window with this title comes to rest on the screen:
// the same place twice, a quarter of a second apart (a window manager
// frames a window it maps at 0,0 and only then moves the frame to its
// place). Empty when it is not shown within 10 s (the display is shared
// with other tests and can be slow to answer, and a busy machine keeps the
// program from showing it); the last place seen when it never rests.
inline juce::Rectangle<int> placeOf(const Editor& editor, const char* title)
{
    juce::Rectangle<int> last;
    for (int waited = 0; waited <= 10000; waited += 250)
    {
        const juce::Rectangle<int> place = windowPlace(findWindow(editor, title));
        if (!place.isEmpty() && place == last)
            return place;
        last = place;
        juce::Thread::sleep(250);
    }
    return last;
}

// The main window once its title carries the connection state, which the
// dispatch writes on its first turns; empty when that takes over 10 s.
// Half a second more passes for the key commands, registered on the first
// turn of the message loop.
inline std::string mainWindowReady(const Editor& editor)
{
    std::string main;
    for (int waited = 0; main.empty() && waited < 10000; waited += 100, juce::Thread::sleep(100))
        main = findWindow(editor, "R60 EDIT .*");
    juce::Thread::sleep(500);
    return main;
}

// Keys typed as on a keyboard, into the window given the input focus first.
inline void typeInto(const std::string& window, const char* keys)
{
    runTool({ "xdotool", "windowfocus", "--sync", juce::String(window), "key", keys });
}

// Where the preferences file keeps a -guiprefs value: its "-guiprefs" line
// holds, after the name, the scale, the ten options (sendslink, fdrfine,
// tapflash, winrestore, ...), the 16 pin flags, the two update rates, the
// two show-control targets, then activebank.
namespace storedpref
{
constexpr int winrestore = 5;
constexpr int maincompact = 11;
constexpr int firstPin = 12;
constexpr int meterRate = firstPin + 16;
constexpr int activebank = meterRate + 2 + 2;
} // namespace storedpref

// The token at that place; empty when there is no such line.
inline juce::String storedGuiPref(const juce::String& prefs, int token)
{
    juce::StringArray lines;
    lines.addLines(prefs);
    for (const juce::String& line : lines)
        if (line.startsWith("-guiprefs "))
            return juce::StringArray::fromTokens(line, false)[token];
    return {};
}

// Why a test that types and clicks into the real program cannot run here;
// empty when it can.
inline std::string userTestMissing()
{
    if (!haveDisplay())
        return "needs a display (run under xvfb-run)";
    if (!onlyLoopback())
        return "needs a private network namespace with loopback only";
    if (!haveTool("xdotool"))
        return "needs xdotool";
    return {};
}

// An empty HOME of the name for one test's runs of the program.
inline juce::File freshHome(const char* name)
{
    const juce::File home = juce::File::getSpecialLocation(juce::File::userHomeDirectory).getChildFile(name);
    home.deleteRecursively();
    home.createDirectory();
    return home;
}

// Waits for a top-level window with the title, at most timeoutMs.
inline bool windowShown(const char* title, int timeoutMs)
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

// The area of the screen as a picture, kept as name.png among the test
// output.
inline juce::Image shotOf(juce::Rectangle<int> area, const juce::String& name)
{
    const juce::File file = outputFolder().getChildFile(name + ".png");
    file.deleteFile();
    runTool({ "import", "-window", "root", "-crop",
              juce::String(area.getWidth()) + "x" + juce::String(area.getHeight()) + "+" + juce::String(area.getX())
                  + "+" + juce::String(area.getY()),
              file.getFullPathName() });
    return juce::ImageFileFormat::loadFrom(file);
}

// The area as the screen shows it once it holds still, two shots in a row
// agreeing, and shows what is wanted (when given): a window paints some time
// after it is mapped, later still on a busy machine (at most about 6 s).
inline juce::Image settledShotOf(juce::Rectangle<int> area, const juce::String& name,
                                 const std::function<bool(const juce::Image&)>& wanted = {})
{
    juce::Image last = shotOf(area, name);
    for (int tries = 0; tries < 20; ++tries)
    {
        juce::Thread::sleep(300);
        juce::Image next = shotOf(area, name);
        if (samePicture(next, last) && (!wanted || wanted(next)))
            return next;
        last = next;
    }
    return last;
}
} // namespace editor_process
