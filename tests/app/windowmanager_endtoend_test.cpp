// The real program under a window manager, which puts a frame with a title
// bar around the main window once it is shown, and without one: the main
// window fits the screen frame included, and the bank editor of a user
// window stays open while the strips it adds widen the window. Each case on
// a virtual display of its own (openbox started on it and ended with it),
// inside the private network namespace the test run provides.
#include "editor_process.h"
#include "openbox_test.h"
#include "own_screen.h"

#include <gtest/gtest.h>
#include <juce_graphics/juce_graphics.h>

#include <string>

namespace
{
using namespace editor_process;

using WindowManagerEndToEnd = OpenboxTest;

struct Screen
{
    int width, height;
};
} // namespace

// A main window stored on a larger screen, with the frame of a window
// manager or without, is restored on a small one: window, title bar and
// borders all lie within the screen once the window manager has framed it.
TEST_F(WindowManagerEndToEnd, AMainWindowFromALargerScreenFitsWithItsFrame)
{
    const char* const storedStates[] = { "60 40 1800 1100 frame 22 1 1 1", "60 40 1800 1100", "200 300 1172 712" };
    for (const Screen screen : { Screen{ 1024, 768 }, Screen{ 1366, 768 } })
    {
        OwnScreen own(screen.width, screen.height);
        ASSERT_TRUE(own.ready) << "Xvfb could not be started";
        WindowManager manager;
        ASSERT_TRUE(manager.ready) << "openbox did not start";
        const juce::Rectangle<int> whole(0, 0, screen.width, screen.height);
        for (const char* stored : storedStates)
        {
            SCOPED_TRACE(testing::Message() << screen.width << "x" << screen.height << " from \"" << stored << '"');
            ASSERT_TRUE(settings.getChildFile("R60Edit.prefs")
                            .replaceWithText(juce::String("-guiprefs/windows/main OFF \"") + stored + "\"\n"));
            Editor editor(home, {}, log);
            const std::string window = mainWindowReady(editor);
            ASSERT_FALSE(window.empty()) << log.loadFileAsString();
            EXPECT_GT(frameOf(window).getTop(), 0) << "framed by the window manager";
            juce::Rectangle<int> outer;
            EXPECT_TRUE(waitUntil(
                [&] { return whole.contains(outer = outerPlace(editor, "R60 EDIT .*")); }, 10000, 200))
                << outer.toString();
            editor.interrupt();
            ASSERT_EQ(editor.waitForExit(20000), 0) << log.loadFileAsString();
        }
    }
}

namespace
{
// User window 1 open at start, its bank holding strips 0 and 1.
juce::String twoStripUserBankOpen()
{
    juce::String lines = "/-guiprefs/winrestore ON\n/-guiprefs/windows/usr1 ON \"\"\n"
                         "/-guiprefs/bank7 2 ON \"Few\"\n/-guiprefs/bank7/channels 0 1";
    for (int slot = 2; slot < 80; ++slot)
        lines << " 80";
    return lines + "\n";
}

// The editor's visible window of the bank editor's size (its 722-pixel
// wide content and the call-out box's border around it); empty when none.
juce::Rectangle<int> bankEditorPlace(const Editor& editor)
{
    const juce::String ids =
        runTool({ "xdotool", "search", "--all", "--onlyvisible", "--pid", juce::String(editor.pid), "--name", "" });
    juce::StringArray windows;
    windows.addLines(ids);
    for (const juce::String& id : windows)
    {
        const juce::Rectangle<int> place = windowPlace(id);
        if (place.getWidth() > 722 && place.getWidth() < 800 && place.getHeight() > 212 && place.getHeight() < 300)
            return place;
    }
    return {};
}

void clickAt(juce::Point<int> at)
{
    runTool({ "xdotool", "mousemove", juce::String(at.x), juce::String(at.y), "click", "1" });
}
} // namespace

// Edit on a user window, then three strips added in its bank editor: each
// widens the window by a strip, and the editor stays open throughout, with
// a window manager and without, until a press outside it.
TEST_F(WindowManagerEndToEnd, TheBankEditorStaysOpenWhileAddedStripsWidenTheWindow)
{
    constexpr int stripWidth = 47;
    constexpr int sectionHeight = 684;
    // The call-out box's border around the editor, and where the editor's
    // fields of strips 2 to 4 lie: the first row, 45 pixels apart.
    constexpr int border = 20;
    for (const bool managed : { true, false })
    {
        SCOPED_TRACE(managed ? "with a window manager" : "without a window manager");
        const OwnDesktop desktop(1366, 768, managed);
        ASSERT_TRUE(desktop.ready()) << "Xvfb or openbox could not be started";
        ASSERT_TRUE(settings.getChildFile("R60Edit.prefs").replaceWithText(twoStripUserBankOpen()));
        Editor editor(home, {}, log);
        ASSERT_FALSE(mainWindowReady(editor).empty()) << log.loadFileAsString();
        ASSERT_TRUE(waitForWindow(editor, "Few", true, 10000));

        // The Edit button: 36 pixels square, 42 from the section's right
        // edge and 6 below its top, under the window's own title bar.
        juce::Rectangle<int> user = placeOf(editor, "Few");
        const int titleBar = user.getHeight() - sectionHeight - 2;
        clickAt({ user.getRight() - 1 - 42 + 18, user.getY() + titleBar + 1 + 6 + 18 });
        juce::Rectangle<int> box;
        ASSERT_TRUE(waitUntil([&] { return !(box = bankEditorPlace(editor)).isEmpty(); }, 10000, 200))
            << "Edit opened it";

        for (int strip = 2; strip <= 4; ++strip)
        {
            SCOPED_TRACE(testing::Message() << "strip " << strip);
            const int widthBefore = user.getWidth();
            clickAt(box.getTopLeft() + juce::Point<int>(border + 2 + 45 * strip + 21, border + 3 + 16));
            EXPECT_TRUE(waitUntil([&] {
                user = placeOf(editor, "Few");
                return user.getWidth() == widthBefore + stripWidth;
            }, 10000, 200)) << "the strip was added: "
                << user.toString();
            juce::Thread::sleep(1000);
            box = bankEditorPlace(editor);
            ASSERT_FALSE(box.isEmpty()) << "the bank editor is still open";
        }
        // Left of the box and of the user window, over the main window.
        clickAt({ box.getX() - 40, box.getBottom() + 200 });
        EXPECT_TRUE(waitUntil([&] { return bankEditorPlace(editor).isEmpty(); }, 10000, 200))
            << "a press outside closes it";
        editor.interrupt();
        ASSERT_EQ(editor.waitForExit(20000), 0) << log.loadFileAsString();
    }
}
