// The tool windows of the real program as a user has them: the windows open
// at the last exit come back at start, Escape and the pin are pressed with
// the keyboard and the pointer (xdotool), and what the program stored at
// its end brings the windows back at the next start. Under the virtual
// display, inside the private network namespace the test run provides.
#include "common/network_guard.h"
#include "common/same_picture.h"
#include "editor_process.h"

#include <gtest/gtest.h>
#include <juce_graphics/juce_graphics.h>

#include <string>

namespace
{
using namespace editor_process;

bool haveTool(const char* name) { return runTool({ "which", name }).find(name) != std::string::npos; }

// The X window of the editor's top-level window with exactly this title;
// empty when there is none. Other tests may show windows on the same display.
std::string findWindow(const Editor& editor, const char* title)
{
    const std::string ids = runTool(
        { "xdotool", "search", "--all", "--pid", juce::String(editor.pid), "--name", juce::String("^") + title + "$" });
    return ids.substr(0, ids.find('\n'));
}

bool waitForWindow(const Editor& editor, const char* title, bool shown, int timeoutMs)
{
    for (int waited = 0; waited <= timeoutMs; waited += 100)
    {
        if (findWindow(editor, title).empty() != shown)
            return true;
        juce::Thread::sleep(100);
    }
    return false;
}

// Where the editor's window with this title is on the screen; empty when it
// cannot be found within 5 s (the display is shared with other tests and
// can be slow to answer).
juce::Rectangle<int> placeOf(const Editor& editor, const char* title)
{
    for (int waited = 0; waited <= 5000; waited += 100)
    {
        const juce::String info = runTool({ "xwininfo", "-id", findWindow(editor, title) });
        const auto value = [&info](const char* label) {
            return info.fromFirstOccurrenceOf(label, false, false).trim().getIntValue();
        };
        const juce::Rectangle<int> place(value("Absolute upper-left X:"), value("Absolute upper-left Y:"),
                                         value("Width:"), value("Height:"));
        if (!place.isEmpty())
            return place;
        juce::Thread::sleep(100);
    }
    return {};
}

// Pin flag k as the preferences file stores it: the "-guiprefs" line holds
// the scale, ten options, then the sixteen pin flags.
juce::String storedPin(const juce::String& prefs, int k)
{
    juce::StringArray lines;
    lines.addLines(prefs);
    for (const juce::String& line : lines)
        if (line.startsWith("-guiprefs "))
            return juce::StringArray::fromTokens(line, false)[12 + k];
    return {};
}

void screenshot(const char* name)
{
    runTool({ "import", "-window", "root", outputFolder().getChildFile(name).getFullPathName() });
}

// The title-bar buttons at its right end (26 pixels high, inside the
// 1-pixel frame): 23 pixels wide, the close button 5 pixels from the end,
// the maximise button (the pin) 5 pixels left of it.
juce::Rectangle<int> closeButton(const juce::Rectangle<int>& window)
{
    return { window.getRight() - 29, window.getY() + 1, 23, 26 };
}

juce::Rectangle<int> pinButton(const juce::Rectangle<int>& window) { return closeButton(window).translated(-28, 0); }

// A click on a title-bar button of the editor's window, raised first above
// any other test's window.
void click(const Editor& editor, const char* title,
           juce::Rectangle<int> (*button)(const juce::Rectangle<int>& window))
{
    runTool({ "xdotool", "windowraise", findWindow(editor, title) });
    const auto centre = button(placeOf(editor, title)).getCentre();
    runTool({ "xdotool", "mousemove", juce::String(centre.x), juce::String(centre.y), "click", "1" });
    // Away again, so that no button is drawn under the pointer.
    runTool({ "xdotool", "mousemove", "0", "0" });
}

// The pin button of the window as the screen shows it. A display without a
// window manager keeps no trace of "always on top" that could be read from
// outside, so the button's look tells whether the window is pinned.
juce::Image pinPicture(const Editor& editor, const char* title)
{
    const juce::File file = outputFolder().getChildFile("pin.png");
    const auto area = pinButton(placeOf(editor, title));
    juce::Thread::sleep(300);
    runTool({ "import", "-window", "root", "-crop",
              juce::String(area.getWidth()) + "x" + juce::String(area.getHeight()) + "+" + juce::String(area.getX())
                  + "+" + juce::String(area.getY()),
              file.getFullPathName() });
    return juce::ImageFileFormat::loadFrom(file);
}

TEST(WindowsEndToEnd, WindowsComeBackEscapeClosesAndThePinIsKept)
{
    if (!haveDisplay())
        GTEST_SKIP() << "needs a display (run under xvfb-run)";
    if (!onlyLoopback())
        GTEST_SKIP() << "needs a private network namespace with loopback only";
    if (!haveTool("xdotool"))
        GTEST_SKIP() << "needs xdotool";
    const juce::File home = juce::File::getSpecialLocation(juce::File::userHomeDirectory).getChildFile("windows-e2e");
    home.deleteRecursively();
    ASSERT_TRUE(home.createDirectory());
    const juce::File prefs = home.getChildFile(".config/.R60-Edit/R60Edit.prefs");
    const juce::File log = home.getChildFile("editor.log");

    juce::Image pinnedLook;
    // A first run writes the preferences; the user then asks for the
    // windows to come back and had five open.
    {
        Editor editor(home, {}, log);
        ASSERT_TRUE(windowShown("R60 EDIT ", 20000)) << log.loadFileAsString();
        editor.interrupt();
        ASSERT_EQ(editor.waitForExit(20000), 0) << log.loadFileAsString();
    }
    ASSERT_TRUE(prefs.appendText("/-guiprefs/winrestore ON\n"
                                 "/-guiprefs/windows/setup ON \"\"\n"
                                 "/-guiprefs/windows/libs ON \"60 80 680 570\"\n"
                                 "/-guiprefs/windows/meter ON \"\"\n"
                                 "/-guiprefs/windows/rec ON \"\"\n"
                                 "/-guiprefs/windows/rta ON \"\"\n"));
    {
        Editor editor(home, {}, log);
        const auto window = [&editor](const char* title) { return findWindow(editor, title); };
        ASSERT_TRUE(windowShown("R60 EDIT ", 20000)) << log.loadFileAsString();
        for (const char* title : { "Setup", "Library", "Meters" })
            EXPECT_TRUE(waitForWindow(editor, title, true, 10000)) << title;
        EXPECT_EQ(placeOf(editor, "Library"), juce::Rectangle<int>(60, 80, 680, 570));
        // Recorder and RTA never come back at start.
        EXPECT_TRUE(window("Recorder").empty());
        EXPECT_TRUE(window("RTA").empty());
        screenshot("tool-windows.png");

        // The key goes to the window itself, wherever the focus is.
        runTool({ "xdotool", "key", "--window", window("Meters"), "Escape" });
        EXPECT_TRUE(waitForWindow(editor, "Meters", false, 5000)) << "Escape closes";
        click(editor, "Setup", closeButton);
        EXPECT_TRUE(waitForWindow(editor, "Setup", false, 5000)) << "the close button closes";

        const juce::Image unpinned = pinPicture(editor, "Library");
        click(editor, "Library", pinButton);
        // Pinning gives the window a new X window.
        ASSERT_TRUE(waitForWindow(editor, "Library", true, 5000));
        pinnedLook = pinPicture(editor, "Library");
        EXPECT_FALSE(samePicture(pinnedLook, unpinned)) << "the pin shows";
        screenshot("tool-windows-pinned.png");
        editor.interrupt();
        ASSERT_EQ(editor.waitForExit(20000), 0) << log.loadFileAsString();
    }
    const juce::String stored = prefs.loadFileAsString();
    EXPECT_TRUE(stored.contains("-guiprefs/windows/meter OFF")) << stored;
    EXPECT_TRUE(stored.contains("-guiprefs/windows/libs ON \"60 80 680 570")) << stored;
    EXPECT_TRUE(stored.contains("-guiprefs/windows/setup OFF \"")) << stored;
    EXPECT_TRUE(stored.contains("-guiprefs/windows/rec OFF")) << stored;
    EXPECT_TRUE(stored.contains("-guiprefs/windows/rta OFF")) << stored;
    EXPECT_EQ(storedPin(stored, 5), "ON") << "Library";

    // The next start: the pinned Library in its place, Meters and Setup
    // closed as the user left them.
    {
        Editor editor(home, {}, log);
        const auto window = [&editor](const char* title) { return findWindow(editor, title); };
        ASSERT_TRUE(windowShown("R60 EDIT ", 20000)) << log.loadFileAsString();
        ASSERT_TRUE(waitForWindow(editor, "Library", true, 10000));
        EXPECT_EQ(placeOf(editor, "Library"), juce::Rectangle<int>(60, 80, 680, 570));
        EXPECT_TRUE(samePicture(pinPicture(editor, "Library"), pinnedLook)) << "still pinned";
        EXPECT_TRUE(window("Meters").empty());
        EXPECT_TRUE(window("Setup").empty());
        editor.interrupt();
        EXPECT_EQ(editor.waitForExit(20000), 0) << log.loadFileAsString();
    }
}
} // namespace
