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

#include <functional>
#include <string>

namespace
{
using namespace editor_process;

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

// The pin button of the window as the screen shows it once the window has
// painted it and it passes the test. A display without a window manager
// keeps no trace of "always on top" that could be read from outside, so the
// button's look tells whether the window is pinned.
juce::Image settledPinPicture(const Editor& editor, const char* title,
                              const std::function<bool(const juce::Image&)>& wanted = {})
{
    return settledShotOf(pinButton(placeOf(editor, title)), "pin", wanted);
}

TEST(WindowsEndToEnd, WindowsComeBackEscapeClosesAndThePinIsKept)
{
    if (const std::string missing = userTestMissing(); !missing.empty())
        GTEST_SKIP() << missing;
    const juce::File home = freshHome("windows-e2e");
    ASSERT_TRUE(home.isDirectory());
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

        // Escape pressed in the window the user is in: the key goes to the
        // component with the focus, which is in the focused window.
        typeInto(window("Meters"), "Escape");
        EXPECT_TRUE(waitForWindow(editor, "Meters", false, 5000)) << "Escape closes";
        click(editor, "Setup", closeButton);
        EXPECT_TRUE(waitForWindow(editor, "Setup", false, 5000)) << "the close button closes";

        const juce::Image unpinned = settledPinPicture(editor, "Library");
        click(editor, "Library", pinButton);
        // Pinning gives the window a new X window.
        ASSERT_TRUE(waitForWindow(editor, "Library", true, 5000));
        pinnedLook = settledPinPicture(editor, "Library",
                                       [&unpinned](const juce::Image& look) { return !samePicture(look, unpinned); });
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
    EXPECT_EQ(storedGuiPref(stored, storedpref::firstPin + 5), "ON") << "Library";

    // The next start: the pinned Library in its place, Meters and Setup
    // closed as the user left them.
    {
        Editor editor(home, {}, log);
        const auto window = [&editor](const char* title) { return findWindow(editor, title); };
        ASSERT_TRUE(windowShown("R60 EDIT ", 20000)) << log.loadFileAsString();
        ASSERT_TRUE(waitForWindow(editor, "Library", true, 10000));
        EXPECT_EQ(placeOf(editor, "Library"), juce::Rectangle<int>(60, 80, 680, 570));
        const auto pinned = [&pinnedLook](const juce::Image& look) { return samePicture(look, pinnedLook); };
        EXPECT_TRUE(pinned(settledPinPicture(editor, "Library", pinned))) << "still pinned";
        EXPECT_TRUE(window("Meters").empty());
        EXPECT_TRUE(window("Setup").empty());
        editor.interrupt();
        EXPECT_EQ(editor.waitForExit(20000), 0) << log.loadFileAsString();
    }
}

// The colour of one pixel of the screen.
juce::Colour screenPixel(juce::Point<int> at)
{
    const juce::File file = outputFolder().getChildFile("pixel.png");
    juce::Thread::sleep(300);
    runTool({ "import", "-window", "root", "-crop", "1x1+" + juce::String(at.x) + "+" + juce::String(at.y),
              file.getFullPathName() });
    const juce::Image picture = juce::ImageFileFormat::loadFrom(file);
    return picture.isValid() ? picture.getPixelAt(0, 0) : juce::Colour();
}

// A point of a section window's content: inside the 1-pixel frame, below
// the 26-pixel title bar.
juce::Point<int> inSection(const juce::Rectangle<int>& window, int x, int y)
{
    return { window.getX() + 1 + x, window.getY() + 27 + y };
}

void clickAt(juce::Point<int> at, bool command)
{
    juce::StringArray command_line{ "xdotool", "mousemove", juce::String(at.x), juce::String(at.y) };
    if (command)
        command_line.addArray({ "keydown", "ctrl", "click", "1", "keyup", "ctrl" });
    else
        command_line.addArray({ "click", "1" });
    runTool(command_line);
    runTool({ "xdotool", "mousemove", "0", "0" });
}

TEST(WindowsEndToEnd, SectionWindowsComeBackFittedAndTheirGraphsTakeClicks)
{
    if (!haveDisplay())
        GTEST_SKIP() << "needs a display (run under xvfb-run)";
    if (!onlyLoopback())
        GTEST_SKIP() << "needs a private network namespace with loopback only";
    if (!haveTool("xdotool"))
        GTEST_SKIP() << "needs xdotool";
    const juce::File home = juce::File::getSpecialLocation(juce::File::userHomeDirectory).getChildFile("sections-e2e");
    home.deleteRecursively();
    ASSERT_TRUE(home.createDirectory());
    const juce::File settings = home.getChildFile(".config/.R60-Edit");
    const juce::File log = home.getChildFile("editor.log");
    {
        Editor editor(home, {}, log);
        ASSERT_TRUE(windowShown("R60 EDIT ", 20000)) << log.loadFileAsString();
        editor.interrupt();
        ASSERT_EQ(editor.waitForExit(20000), 0) << log.loadFileAsString();
    }
    ASSERT_TRUE(settings.getChildFile("R60Edit.prefs")
                    .appendText("/-guiprefs/winrestore ON\n"
                                "/-guiprefs/windows/buses1 ON \"20 40 383 498\"\n"
                                "/-guiprefs/windows/buses2 ON \"420 40 383 498\"\n"
                                "/-guiprefs/windows/matrix ON \"820 40 401 498\"\n"
                                "/-guiprefs/windows/dcas ON \"\"\n"));
    {
        Editor editor(home, {}, log);
        ASSERT_TRUE(windowShown("R60 EDIT ", 20000)) << log.loadFileAsString();
        for (const char* title : { "Bus 1-8", "Bus 9-16", "Matrix/Main", "DCA 1-8" })
            ASSERT_TRUE(waitForWindow(editor, title, true, 10000)) << title;
        // Placed as stored; the one without a place fits its section.
        EXPECT_EQ(placeOf(editor, "Bus 1-8"), juce::Rectangle<int>(20, 40, 383, 498));
        const juce::Rectangle<int> high = placeOf(editor, "Bus 9-16");
        EXPECT_EQ(high, juce::Rectangle<int>(420, 40, 383, 498));
        EXPECT_EQ(placeOf(editor, "Matrix/Main"), juce::Rectangle<int>(820, 40, 401, 498));
        EXPECT_EQ(placeOf(editor, "DCA 1-8").getWidth(), 383);
        runTool({ "xdotool", "windowraise", findWindow(editor, "Bus 1-8") });
        runTool({ "xdotool", "windowraise", findWindow(editor, "Bus 9-16") });

        // Command-click on bus 3's equaliser graph; a plain click on bus
        // 12's dynamics graph selects bus 12, whose column then shows the
        // selection frame.
        clickAt(inSection(placeOf(editor, "Bus 1-8"), 4 + 47 * 2 + 21, 20), true);
        const juce::Point<int> frame = inSection(high, 143, 50);
        EXPECT_NE(screenPixel(frame), juce::Colour(0xff63a9ff));
        clickAt(inSection(high, 4 + 47 * 3 + 21, 55), false);
        EXPECT_EQ(screenPixel(frame), juce::Colour(0xff63a9ff));
        screenshot("section-windows.png");
        editor.interrupt();
        ASSERT_EQ(editor.waitForExit(20000), 0) << log.loadFileAsString();
    }
    const juce::String state = settings.getChildFile("R60Edit.init").loadFileAsString();
    EXPECT_TRUE(state.contains("\nbus/03/eq OFF")) << "switched off";
    EXPECT_TRUE(state.contains("\nbus/04/eq ON"));
    const juce::String prefs = settings.getChildFile("R60Edit.prefs").loadFileAsString();
    EXPECT_TRUE(prefs.contains("-guiprefs/windows/buses1 ON \"20 40 383 498")) << prefs;
}
} // namespace
