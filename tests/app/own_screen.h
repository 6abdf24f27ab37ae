// A virtual display of its own size for one test, and a window manager on
// it: the programs started while they live (the editor and the X tools) see
// only them. Both end with the test, so the shared display of the other
// tests never gets a window manager.
#pragma once

#include "editor_process.h"

#include <juce_core/juce_core.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace editor_process
{
// How long a display or a window manager may take to start: on a machine
// busy with other work openbox once took more than 10 s to announce itself.
constexpr int startAtMostMs = 60000;

// Made the display of the programs started while it lives.
class OwnScreen
{
public:
    OwnScreen(int width, int height)
    {
        const juce::String size = juce::String(width) + "x" + juce::String(height) + "x24";
        if (!server.start({ "Xvfb", "-displayfd", "1", "-nolisten", "tcp", "-screen", "0", size },
                          juce::ChildProcess::wantStdOut))
            return;
        // The server writes its display number once it takes clients.
        juce::String number;
        for (int waited = 0; waited < startAtMostMs && !number.endsWithChar('\n'); waited += 20)
        {
            char c = 0;
            if (server.readProcessOutput(&c, 1) == 1)
                number += c;
            else
                juce::Thread::sleep(20);
        }
        if (number.trim().isEmpty())
            return;
        if (const char* old = std::getenv("DISPLAY"))
            previous = old;
        setenv("DISPLAY", (":" + number.trim()).toRawUTF8(), 1);
        ready = true;
    }

    ~OwnScreen()
    {
        if (ready)
        {
            if (previous)
                setenv("DISPLAY", previous->c_str(), 1);
            else
                unsetenv("DISPLAY");
        }
        server.kill();
    }

    OwnScreen(const OwnScreen&) = delete;
    OwnScreen& operator=(const OwnScreen&) = delete;

    bool ready = false;

private:
    juce::ChildProcess server;
    std::optional<std::string> previous;
};

// Openbox on the current display, ready once it has announced itself on
// the root window; ended with the object.
class WindowManager
{
public:
    WindowManager()
    {
        if (!haveTool("openbox") || !manager.start(juce::StringArray{ "openbox" }, 0))
            return;
        for (int waited = 0; waited < startAtMostMs && !ready && manager.isRunning(); waited += 100)
        {
            ready = runTool({ "xprop", "-root", "_NET_SUPPORTING_WM_CHECK" }).find("window id") != std::string::npos;
            if (!ready)
                juce::Thread::sleep(100);
        }
    }

    ~WindowManager() { manager.kill(); }

    WindowManager(const WindowManager&) = delete;
    WindowManager& operator=(const WindowManager&) = delete;

    bool ready = false;

private:
    juce::ChildProcess manager;
};

// A display of its own with openbox on it where a case asks for one; ready
// once both are. Openbox ends before its display does.
class OwnDesktop
{
public:
    OwnDesktop(int width, int height, bool managed)
        : screen(width, height)
    {
        if (managed && screen.ready)
            manager.emplace();
    }

    bool ready() const { return screen.ready && (!manager || manager->ready); }

private:
    OwnScreen screen;
    std::optional<WindowManager> manager;
};

// Why a test on a display of its own, with or without openbox, cannot run
// here; empty when it can.
inline std::string desktopTestMissing()
{
    if (const std::string missing = userTestMissing(); !missing.empty())
        return missing;
    if (!haveTool("Xvfb") || !haveTool("openbox") || !haveTool("xprop"))
        return "needs Xvfb, openbox and xprop (tools/install-deps.sh)";
    return {};
}

// The frame sizes the window manager announced for the window (left, right,
// top, bottom); all 0 when it announced none.
inline juce::BorderSize<int> frameOf(const std::string& window)
{
    const juce::String text = runTool({ "xprop", "-id", juce::String(window), "_NET_FRAME_EXTENTS" });
    juce::StringArray sides;
    sides.addTokens(text.fromFirstOccurrenceOf("=", false, false), ",", "");
    if (sides.size() != 4)
        return {};
    return { sides[2].getIntValue(), sides[0].getIntValue(), sides[3].getIntValue(), sides[1].getIntValue() };
}

// The window with its frame, where the screen shows it.
inline juce::Rectangle<int> outerPlace(const Editor& editor, const char* title)
{
    const std::string window = findWindow(editor, title);
    return frameOf(window).addedTo(placeOf(editor, title));
}
} // namespace editor_process
