// What a user sees and reaches in the real program's windows: the Mixer
// page's bank column beside the strips, the strip area under a modifier
// drag, and windows on displays of two sizes. The pointer and the keys go
// through xdotool, what the window shows is read from screenshots. Under
// the virtual display (and virtual displays of its own for the screen
// sizes), inside the private network namespace the test run provides.
#include "common/network_guard.h"
#include "common/same_picture.h"
#include "editor_process.h"
#include "own_screen.h"

#include <gtest/gtest.h>
#include <juce_graphics/juce_graphics.h>

#include <string>

namespace
{
using namespace editor_process;

// The main view's content starts at the window's top left (the title bar is
// the window system's); the channel editor's pages lie under its 36-pixel
// tab bar, inside the tabbed component's 1-pixel outline.
constexpr int pageLeft = 1;
constexpr int pageTop = 37;
constexpr int stripAreaLeft = 45;
constexpr int stripAreaTop = 36;

// A part of the window's picture, as the screen shows it.
juce::Image windowCrop(const std::string& window, juce::Rectangle<int> area, const char* name)
{
    const juce::File file = outputFolder().getChildFile(name);
    file.deleteFile();
    runTool({ "import", "-window", juce::String(window), "-crop",
              juce::String(area.getWidth()) + "x" + juce::String(area.getHeight()) + "+" + juce::String(area.getX())
                  + "+" + juce::String(area.getY()),
              "+repage", file.getFullPathName() });
    return juce::ImageFileFormat::loadFrom(file);
}

// The crop once it holds still between two shots (at most about 5 s): a
// window shows its first paints some time after it is mapped.
juce::Image settledCrop(const std::string& window, juce::Rectangle<int> area, const char* name)
{
    juce::Image last = windowCrop(window, area, name);
    for (int tries = 0; tries < 20; ++tries)
    {
        juce::Thread::sleep(250);
        juce::Image next = windowCrop(window, area, name);
        if (samePicture(next, last))
            return next;
        last = next;
    }
    return last;
}

// Pixels of light lettering (the 0xffededed text of the pages).
int lightPixels(const juce::Image& picture)
{
    int light = 0;
    for (int y = 0; y < picture.getHeight(); ++y)
        for (int x = 0; x < picture.getWidth(); ++x)
        {
            const juce::Colour c = picture.getPixelAt(x, y);
            light += c.getRed() > 200 && c.getGreen() > 200 && c.getBlue() > 200 ? 1 : 0;
        }
    return light;
}

void pointer(const std::string& window, const juce::StringArray& actions)
{
    juce::StringArray command{ "xdotool" };
    command.addArray(actions);
    if (actions[0] == "mousemove")
        command.insert(2, "--window"), command.insert(3, juce::String(window));
    runTool(command);
    juce::Thread::sleep(60);
}

void moveTo(const std::string& window, juce::Point<int> at)
{
    pointer(window, { "mousemove", juce::String(at.x), juce::String(at.y) });
}

class ReachEndToEnd : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (const std::string missing = userTestMissing(); !missing.empty())
            GTEST_SKIP() << missing;
        if (!haveTool("import"))
            GTEST_SKIP() << "needs ImageMagick's import";
        home = freshHome("reach-e2e");
        ASSERT_TRUE(home.isDirectory());
        log = home.getChildFile("editor.log");
    }

    juce::File home;
    juce::File log;
};
} // namespace

// The Mixer tab is current at start: its column of bank buttons lies left of
// the strips, and a click on its Save button opens the bank preset dialog.
TEST_F(ReachEndToEnd, TheMixerPagesBankColumnShowsAndTakesClicksBesideTheStrips)
{
    Editor editor(home, {}, log);
    const std::string window = mainWindowReady(editor);
    ASSERT_FALSE(window.empty()) << log.loadFileAsString();

    // "Bank" and the "Save", "Load" and "Move" captions under their buttons.
    const juce::Rectangle<int> captions[] = { { pageLeft + 3, pageTop + 132, 36, 16 },
                                              { pageLeft + 3, pageTop + 184, 36, 16 },
                                              { pageLeft + 3, pageTop + 236, 36, 16 },
                                              { pageLeft + 3, pageTop + 288, 36, 16 } };
    for (const auto& caption : captions)
        EXPECT_GT(lightPixels(settledCrop(window, caption, "bank-caption.png")), 10) << caption.toString();
    EXPECT_LT(pageLeft + 43, stripAreaLeft) << "the column lies left of the strip area";

    moveTo(window, { pageLeft + 2 + 18, pageTop + 150 + 18 });
    pointer(window, { "click", "1" });
    ASSERT_TRUE(waitForWindow(editor, "Save as bank preset...", true, 10000)) << "Save reached";
    runTool({ "import", "-window", "root", outputFolder().getChildFile("bank-save-dialog.png").getFullPathName() });
    typeInto(findWindow(editor, "Save as bank preset..."), "Escape");
    EXPECT_TRUE(waitForWindow(editor, "Save as bank preset...", false, 10000));

    editor.interrupt();
    EXPECT_EQ(editor.waitForExit(20000), 0) << log.loadFileAsString();
}

// The strip area is as high as its frame, which scrolls only sideways: a
// ctrl-drag upwards on a fader leaves the strips where they were, and the
// lower strips' bottom rows (the on switch, the name under it) stay in view
// at the window's bottom and take clicks there.
TEST_F(ReachEndToEnd, ACtrlDragUpOnAFaderLeavesTheStripAreaInPlaceWithItsBottomRowInView)
{
    Editor editor(home, {}, log);
    const std::string window = mainWindowReady(editor);
    ASSERT_FALSE(window.empty()) << log.loadFileAsString();
    // The upper strips' top rows, right below the tab bar, and the lower
    // strips' rows under the faders (mute-group lamps, on switches, names)
    // at the bottom of the 712-pixel view.
    const juce::Rectangle<int> topRows(stripAreaLeft, stripAreaTop, 6 * 47, 120);
    const juce::Rectangle<int> bottomRows(stripAreaLeft, 712 - 50, 6 * 47, 50);
    const juce::Rectangle<int> names(stripAreaLeft, 712 - 18, 6 * 47, 18);
    moveTo(window, { 5, 700 });
    const juce::Image before = settledCrop(window, topRows, "strips-before-drag.png");
    const juce::Image bottomBefore = settledCrop(window, bottomRows, "strip-bottoms-before-drag.png");
    EXPECT_GT(lightPixels(settledCrop(window, names, "strip-names.png")), 6 * 10) << "the strips' names show";

    const juce::Point<int> fader(stripAreaLeft + 2 * 47 + 23, stripAreaTop + 304 + 119 + 100);
    moveTo(window, fader);
    pointer(window, { "keydown", "ctrl" });
    pointer(window, { "mousedown", "1" });
    for (int step = 1; step <= 6; ++step)
        moveTo(window, fader.translated(0, -12 * step));
    pointer(window, { "mouseup", "1" });
    pointer(window, { "keyup", "ctrl" });
    moveTo(window, { 5, 700 });

    const juce::Image after = settledCrop(window, topRows, "strips-after-drag.png");
    EXPECT_TRUE(samePicture(before, after)) << "see strips-before-drag.png and strips-after-drag.png";
    EXPECT_TRUE(samePicture(bottomBefore, settledCrop(window, bottomRows, "strip-bottoms-after-drag.png")))
        << "see strip-bottoms-before-drag.png and strip-bottoms-after-drag.png";

    // The on switch of the third strip, the lowest control of its column.
    const juce::Rectangle<int> onSwitch(stripAreaLeft + 2 * 47 + 2, stripAreaTop + 304 + 374 - 44, 43, 24);
    const juce::Image switchBefore = settledCrop(window, onSwitch, "on-switch-before.png");
    moveTo(window, onSwitch.getCentre());
    pointer(window, { "click", "1" });
    moveTo(window, { 5, 700 });
    EXPECT_FALSE(samePicture(switchBefore, settledCrop(window, onSwitch, "on-switch-after.png")))
        << "the click reached the on switch: see on-switch-before.png and on-switch-after.png";

    editor.interrupt();
    EXPECT_EQ(editor.waitForExit(20000), 0) << log.loadFileAsString();
}

namespace
{
struct ScreenSize
{
    int width, height;
};
const ScreenSize screenSizes[] = { { 1024, 768 }, { 1920, 1200 } };

bool insideScreen(const juce::Rectangle<int>& window, const ScreenSize& screen)
{
    return juce::Rectangle<int>(0, 0, screen.width, screen.height).contains(window) && !window.isEmpty();
}

// User window 1's bank with all 80 slots filled (strips 0 to 79), open at
// start.
juce::String fullUserBankOpen()
{
    juce::String lines = "/-guiprefs/winrestore ON\n/-guiprefs/windows/usr1 ON \"\"\n"
                         "/-guiprefs/bank7 80 OFF \"All\"\n/-guiprefs/bank7/channels";
    for (int slot = 0; slot < 80; ++slot)
        lines << " " << slot;
    return lines + "\n";
}

// The main window is the one whose title starts with the program's name.
juce::Rectangle<int> mainWindowPlace(const Editor& editor) { return placeOf(editor, "R60 EDIT .*"); }
} // namespace

// On a display smaller than the main view and on a large one: the main
// window at start, with "-d" and with "-l", and a user window of 80 slots
// (nearly 4000 pixels of strips) all lie within the screen, title bars
// included; the user window scrolls its section instead.
TEST_F(ReachEndToEnd, WindowsStayWithinSmallAndLargeScreens)
{
    for (const ScreenSize& size : screenSizes)
    {
        SCOPED_TRACE(testing::Message() << size.width << "x" << size.height);
        OwnScreen screen(size.width, size.height);
        ASSERT_TRUE(screen.ready) << "Xvfb could not be started";
        const juce::File prefs = home.getChildFile(".config/.R60-Edit/R60Edit.prefs");
        prefs.deleteFile();
        for (const std::vector<std::string>& args : { std::vector<std::string>{}, { "-d" }, { "-l" } })
        {
            SCOPED_TRACE(args.empty() ? std::string("at start") : args[0]);
            Editor editor(home, args, log);
            ASSERT_FALSE(mainWindowReady(editor).empty()) << log.loadFileAsString();
            const auto place = mainWindowPlace(editor);
            EXPECT_TRUE(insideScreen(place, size)) << place.toString();
            editor.interrupt();
            ASSERT_EQ(editor.waitForExit(20000), 0) << log.loadFileAsString();
        }

        ASSERT_TRUE(prefs.appendText(fullUserBankOpen()));
        Editor editor(home, {}, log);
        ASSERT_FALSE(mainWindowReady(editor).empty()) << log.loadFileAsString();
        ASSERT_TRUE(waitForWindow(editor, "All", true, 10000));
        const auto user = placeOf(editor, "All");
        EXPECT_TRUE(insideScreen(user, size)) << user.toString();
        EXPECT_EQ(user.getWidth(), std::min(size.width, 80 * 47 + 50)) << "as wide as the screen lets it be";
        juce::Thread::sleep(1000); // its first paints
        runTool({ "import", "-window", "root",
                  outputFolder()
                      .getChildFile("user-window-" + juce::String(size.width) + ".png")
                      .getFullPathName() });
        editor.interrupt();
        ASSERT_EQ(editor.waitForExit(20000), 0) << log.loadFileAsString();
    }
}

// Tool windows whose places were stored on a larger screen, the meters
// window and an effect window, open wholly on a 1024x768 one, each moved
// as little as it needs.
TEST_F(ReachEndToEnd, ToolWindowsStoredOnALargerScreenOpenWithinASmallerOne)
{
    const ScreenSize size{ 1024, 768 };
    OwnScreen screen(size.width, size.height);
    ASSERT_TRUE(screen.ready) << "Xvfb could not be started";
    const juce::File settings = home.getChildFile(".config/.R60-Edit");
    ASSERT_TRUE(settings.createDirectory());
    ASSERT_TRUE(settings.getChildFile("R60Edit.prefs")
                    .replaceWithText("/-guiprefs/winrestore ON\n/-guiprefs/windows/meter ON \"100 400 810 474\"\n"
                                     "/-guiprefs/windows/fx1 ON \"900 100 600 400\"\n"));
    Editor editor(home, {}, log);
    ASSERT_FALSE(mainWindowReady(editor).empty()) << log.loadFileAsString();
    ASSERT_TRUE(waitForWindow(editor, "Meters", true, 10000));
    ASSERT_TRUE(waitForWindow(editor, "FX 1 - .*", true, 10000));
    const auto meters = placeOf(editor, "Meters");
    EXPECT_TRUE(insideScreen(meters, size)) << meters.toString();
    EXPECT_EQ(meters.getX(), 100) << "only moved up: it fits across";
    const auto effect = placeOf(editor, "FX 1 - .*");
    EXPECT_TRUE(insideScreen(effect, size)) << effect.toString();
    EXPECT_EQ(effect.getY(), 100) << "only moved left: it fits downwards";
    editor.interrupt();
    ASSERT_EQ(editor.waitForExit(20000), 0) << log.loadFileAsString();
}

// The routing window's "Out 1-16" page is narrower than its grid of 78
// columns: the user drags the bar under the grid to its right end and
// clicks the last column (Talkback) in the row of main output 1.
TEST_F(ReachEndToEnd, TheLastSourceOfANarrowRoutingPageIsReachedThroughItsBar)
{
    const juce::File settings = home.getChildFile(".config/.R60-Edit");
    ASSERT_TRUE(settings.createDirectory());
    ASSERT_TRUE(settings.getChildFile("R60Edit.prefs")
                    .replaceWithText("/-guiprefs/winrestore ON\n/-guiprefs/windows/rout ON \"\"\n"));
    {
        Editor editor(home, {}, log);
        ASSERT_FALSE(mainWindowReady(editor).empty()) << log.loadFileAsString();
        ASSERT_TRUE(waitForWindow(editor, "Routing", true, 10000));
        const std::string routing = findWindow(editor, "Routing");
        runTool({ "xdotool", "windowraise", routing });
        juce::Thread::sleep(500);
        // Inside the window: the 1-pixel frame, the 26-pixel title bar, the
        // module's 2-pixel border, the 36-pixel tab bar and its outline.
        const juce::Point<int> page(1 + 2 + 1, 27 + 2 + 36 + 1);
        moveTo(routing, { 355, 27 + 2 + 18 }); // the "Out 1-16" tab
        pointer(routing, { "click", "1" });
        juce::Thread::sleep(500);

        // The view is 884 pixels wide at left 100, top 10, 398 high; its
        // bar is the bottom 16 pixels, the thumb right of a 16-pixel button.
        const juce::Point<int> thumb = page + juce::Point<int>(100 + 16 + 20, 10 + 398 - 8);
        moveTo(routing, thumb);
        pointer(routing, { "mousedown", "1" });
        for (int step = 1; step <= 6; ++step)
            moveTo(routing, thumb.translated(150 * step, 0));
        pointer(routing, { "mouseup", "1" });
        juce::Thread::sleep(500);
        // Scrolled to the end, the grid's last 21-pixel column ends at the
        // view's right edge; row 0 lies under the two label rows.
        moveTo(routing, page + juce::Point<int>(100 + 884 - 11, 10 + 42 + 10));
        pointer(routing, { "click", "1" });
        juce::Thread::sleep(500);
        runTool({ "import", "-window", "root", outputFolder().getChildFile("routing-last-column.png").getFullPathName() });
        editor.interrupt();
        ASSERT_EQ(editor.waitForExit(20000), 0) << log.loadFileAsString();
    }
    const juce::String state = settings.getChildFile("R60Edit.init").loadFileAsString();
    EXPECT_TRUE(state.contains("\noutputs/main/01 76 ")) << "main output 1 takes the talkback";
}
