// The Setup window of the real program as a new user has it: opened with its
// key, the console stand-in found by typing its address, connected from the
// Connection tab, the GUI Prefs tab reached with Shift + arrows, a meter
// rate and the window reset used there, and the next start with no window
// back. Pointer and keys through xdotool, under the virtual display, inside
// the private network namespace the test run provides; the screenshots go
// to the test output.
#include "editor_process.h"
#include "own_screen.h"
#include "standin/ConsoleStandin.h"

#include <gtest/gtest.h>
#include <juce_graphics/juce_graphics.h>

#include <cstdlib>
#include <string>

namespace
{
using namespace editor_process;

// A page's top left corner on the screen: inside the window's 1-pixel
// frame and 26-pixel title bar, the module's 2-pixel margin and the
// 36-pixel tab bar.
juce::Point<int> pageOrigin(const juce::Rectangle<int>& window) { return window.getTopLeft() + juce::Point<int>(3, 65); }

// A click at a point of the page, as the pointer makes it.
void clickPage(const juce::Rectangle<int>& window, int x, int y)
{
    const auto at = pageOrigin(window) + juce::Point<int>(x, y);
    runTool({ "xdotool", "mousemove", juce::String(at.x), juce::String(at.y), "click", "1" });
    juce::Thread::sleep(300);
}

// The tab whose name and icon are lit in the accent blue, read from the
// screen; -1 for none. The tabs' spans along the bar, from the window's
// left edge.
int shownTab(const juce::Rectangle<int>& window)
{
    static constexpr int tabEnds[] = { 121, 194, 301, 426, 527, 598 };
    juce::Thread::sleep(300);
    const juce::File file = outputFolder().getChildFile("setup-tabbar.png");
    runTool({ "import", "-window", "root", "-crop",
              juce::String(window.getWidth()) + "x36+" + juce::String(window.getX()) + "+" + juce::String(window.getY() + 29),
              file.getFullPathName() });
    const juce::Image bar = juce::ImageFileFormat::loadFrom(file);
    int best = -1;
    int bestCount = 0;
    for (int tab = 0, left = 0; tab < 6; left = tabEnds[tab++])
    {
        int count = 0;
        for (int x = left; x < tabEnds[tab] && x < bar.getWidth(); ++x)
            for (int y = 0; y < bar.getHeight(); ++y)
            {
                const juce::Colour c = bar.getPixelAt(x, y);
                count += std::abs(c.getRed() - 0x63) < 24 && std::abs(c.getGreen() - 0xa9) < 24 && c.getBlue() > 0xe0;
            }
        if (count > bestCount)
        {
            best = tab;
            bestCount = count;
        }
    }
    return best;
}

void screenshot(const char* name)
{
    juce::Thread::sleep(300);
    runTool({ "import", "-window", "root", outputFolder().getChildFile(name).getFullPathName() });
}

// The rate divider of the last request of a meter batch that the console
// heard; empty for none.
std::string lastRate(const standin::ConsoleStandin& console, const std::string& batch)
{
    std::string rate;
    for (const auto& r : console.receivedWith("/batchsubscribe"))
        if (const auto args = r.arguments(); args.size() == 5 && args[0] == batch)
            rate = args.back();
    return rate;
}

bool waitForRate(const standin::ConsoleStandin& console, const std::string& batch, int timeoutMs)
{
    for (int waited = 0; waited <= timeoutMs; waited += 100, juce::Thread::sleep(100))
        if (!lastRate(console, batch).empty())
            return true;
    return false;
}

TEST(SetupEndToEnd, ANewUserConnectsFromTheSetupWindowAndResetsTheWindows)
{
    if (const std::string missing = userTestMissing(); !missing.empty())
        GTEST_SKIP() << missing;
    const juce::File home = freshHome("setup-e2e");
    ASSERT_TRUE(home.isDirectory());
    const juce::File log = home.getChildFile("editor.log");
    standin::ConsoleStandin console;
    ASSERT_TRUE(console.start());
    {
        Editor editor(home, {}, log);
        ASSERT_TRUE(windowShown("R60 EDIT ", 20000)) << log.loadFileAsString();
        const std::string main = mainWindowReady(editor);
        ASSERT_FALSE(main.empty());
        typeInto(main, "F9");
        ASSERT_TRUE(waitForWindow(editor, "Setup", true, 5000));
        const std::string setup = findWindow(editor, "Setup");
        const juce::Rectangle<int> window = placeOf(editor, "Setup");
        ASSERT_FALSE(window.isEmpty());
        screenshot("setup-opened.png");
        EXPECT_EQ(shownTab(window), 0) << "opens on Connection";

        // Shift + arrows step through the tabs and stop at either end.
        for (int step = 0; step < 6; ++step)
            typeInto(setup, "shift+Right");
        EXPECT_EQ(shownTab(window), 5) << "Card kept";
        for (int step = 0; step < 4; ++step)
            typeInto(setup, "shift+Left");
        EXPECT_EQ(shownTab(window), 1) << "Mixer";
        typeInto(setup, "shift+Left");
        EXPECT_EQ(shownTab(window), 0) << "Connection after Mixer";

        // The console's address typed into the address box finds it.
        clickPage(window, 95, 27);
        runTool({ "xdotool", "type", "--delay", "50", "127.0.0.1" });
        typeInto(setup, "Return");
        ASSERT_TRUE(console.waitFor("/kinfo", 1, 10000));
        juce::Thread::sleep(500);
        screenshot("setup-listed.png");

        // Its row chosen, then Connect. On a busy machine the row may be
        // listed only after the first click, which then chose nothing and
        // left Connect unusable: a second try chooses it.
        bool connected = false;
        for (int attempt = 0; attempt < 2 && !connected; ++attempt)
        {
            clickPage(window, 100, 122);
            clickPage(window, 536, 22);
            connected = console.waitFor("/status", 1, 8000);
        }
        ASSERT_TRUE(connected) << log.loadFileAsString();
        ASSERT_TRUE(console.waitFor("/formatsubscribe", 3, 10000));
        screenshot("setup-connected.png");
        // The question of the synchronising direction is not answered.
        runTool({ "xdotool", "key", "Escape" });
        juce::Thread::sleep(500);

        // On GUI Prefs "Meter 50%" halves the rate of the next meter
        // request; the analyser's stays full.
        clickPage(window, 250, -18);
        EXPECT_EQ(shownTab(window), 2);
        screenshot("setup-gui-prefs.png");
        clickPage(window, 229, 304);
        typeInto(setup, "shift+F4");
        ASSERT_TRUE(waitForWindow(editor, "Meters", true, 5000));
        typeInto(setup, "shift+F6");
        ASSERT_TRUE(waitForWindow(editor, "RTA", true, 5000));
        ASSERT_TRUE(waitForRate(console, "meters/1", 5000));
        ASSERT_TRUE(waitForRate(console, "meters/15", 5000));
        EXPECT_EQ(lastRate(console, "meters/1"), "2");
        EXPECT_EQ(lastRate(console, "meters/15"), "1");

        // Windows are to come back at start; then "Initialize", confirmed,
        // closes them all, Setup included.
        runTool({ "xdotool", "windowraise", setup });
        clickPage(window, 229, 154);
        clickPage(window, 270, 183);
        screenshot("setup-initialize-question.png");
        runTool({ "xdotool", "key", "Return" });
        EXPECT_TRUE(waitForWindow(editor, "Setup", false, 5000));
        EXPECT_TRUE(waitForWindow(editor, "Meters", false, 5000));
        EXPECT_TRUE(waitForWindow(editor, "RTA", false, 5000));
        screenshot("setup-initialized.png");
        editor.interrupt();
        ASSERT_EQ(editor.waitForExit(20000), 0) << log.loadFileAsString();
    }
    const juce::String prefs = home.getChildFile(".config/.R60-Edit/R60Edit.prefs").loadFileAsString();
    EXPECT_EQ(storedGuiPref(prefs, storedpref::winrestore), "ON") << prefs;
    EXPECT_EQ(storedGuiPref(prefs, storedpref::meterRate), "ON") << prefs;
    {
        Editor editor(home, {}, log);
        // It connects at once to the console kept in the preferences: its
        // title names the console from its first showing.
        ASSERT_FALSE(mainWindowReady(editor).empty()) << log.loadFileAsString();
        juce::Thread::sleep(2000);
        for (const char* title : { "Setup", "Meters", "RTA" })
            EXPECT_TRUE(findWindow(editor, title).empty()) << title << " came back";
        editor.interrupt();
        ASSERT_EQ(editor.waitForExit(20000), 0) << log.loadFileAsString();
    }
}

// The lowest row of the page's dark fill (0xff111111) down the page's left
// edge in a shot of the window; -1 for none.
int lowestPageRow(const juce::Image& shot)
{
    constexpr int x = 20;
    int bottom = -1;
    for (int y = 0; y < shot.getHeight(); ++y)
        if (shot.getPixelAt(x, y) == juce::Colour(0xff111111))
            bottom = y;
    return bottom;
}

// Where the shown page ends, from the window's top, once the window shows
// the page: -1 when it shows none or cannot be shot. A window not painted
// yet holds still too. The page ends above the window's frame, the module's
// light outline and a margin of the tabs' grey.
int pageBottom(const juce::Rectangle<int>& window, const juce::String& name)
{
    const juce::Image shot =
        settledShotOf(window, name, [](const juce::Image& shown) { return lowestPageRow(shown) > 0; });
    return shot.isValid() ? lowestPageRow(shot) : -1;
}

// Opened with its key, closed with Escape and opened again, three times,
// then left open at the end and reopened at the next start: every time the
// window has the size it first opened at, and the page shown in it (the
// Connection tab) ends where it first did. Without a window manager and
// with one.
TEST(SetupEndToEnd, SetupComesBackAtTheSizeItFirstOpenedAt)
{
    if (const std::string missing = desktopTestMissing(); !missing.empty())
        GTEST_SKIP() << missing;
    for (const bool managed : { false, true })
    {
        SCOPED_TRACE(managed ? "with a window manager" : "without a window manager");
        const OwnDesktop desktop(1366, 768, managed);
        ASSERT_TRUE(desktop.ready()) << "Xvfb or openbox could not be started";
        const juce::File home = freshHome("setup-size-e2e");
        const juce::File log = home.getChildFile("editor.log");
        ASSERT_TRUE(home.getChildFile(".config/.R60-Edit/R60Edit.prefs").create());
        ASSERT_TRUE(home.getChildFile(".config/.R60-Edit/R60Edit.prefs").replaceWithText("/-guiprefs/winrestore ON\n"));
        const juce::String shotName = juce::String("setup-size-") + (managed ? "managed" : "bare");

        juce::Rectangle<int> first;
        int firstBottom = -1;
        {
            Editor editor(home, {}, log);
            const std::string main = mainWindowReady(editor);
            ASSERT_FALSE(main.empty()) << log.loadFileAsString();
            typeInto(main, "F9");
            ASSERT_TRUE(waitForWindow(editor, "Setup", true, 10000));
            first = placeOf(editor, "Setup");
            firstBottom = pageBottom(first, shotName + "-first");
            ASSERT_GT(firstBottom, 0);
            for (int reopen = 1; reopen <= 3; ++reopen)
            {
                SCOPED_TRACE(testing::Message() << "reopened " << reopen);
                typeInto(findWindow(editor, "Setup"), "Escape");
                ASSERT_TRUE(waitForWindow(editor, "Setup", false, 10000));
                typeInto(main, "F9");
                ASSERT_TRUE(waitForWindow(editor, "Setup", true, 10000));
                const juce::Rectangle<int> again = placeOf(editor, "Setup");
                EXPECT_EQ(again.toString(), first.toString()) << "where and as large as it was";
                EXPECT_EQ(pageBottom(again, shotName + "-reopened"), firstBottom)
                    << "see " << shotName << "-first.png and -reopened.png";
            }
            editor.interrupt();
            ASSERT_EQ(editor.waitForExit(30000), 0) << log.loadFileAsString();
        }
        {
            SCOPED_TRACE("the next start");
            Editor editor(home, {}, log);
            ASSERT_FALSE(mainWindowReady(editor).empty()) << log.loadFileAsString();
            ASSERT_TRUE(waitForWindow(editor, "Setup", true, 10000)) << "open at exit, so back at start";
            const juce::Rectangle<int> restored = placeOf(editor, "Setup");
            EXPECT_EQ(restored.toString(), first.toString())
                << "where and as large as it was; the settings stored:\n"
                << home.getChildFile(".config/.R60-Edit/R60Edit.prefs").loadFileAsString();
            EXPECT_EQ(pageBottom(restored, shotName + "-restored"), firstBottom)
                << "see " << shotName << "-first.png and -restored.png";
            editor.interrupt();
            ASSERT_EQ(editor.waitForExit(30000), 0) << log.loadFileAsString();
        }
    }
}
} // namespace
