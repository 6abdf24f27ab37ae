// A window the user moves through the window manager stays where the user
// put it, however soon after it opened: under openbox, a tool window and
// an effect window, each opened by its key at its stored place and dragged
// away with alt and the left button at once (the manager takes the button,
// so the program never sees it down), are still at the user's place a few
// seconds later, on the screen and in the place stored at the end. On a
// virtual display of its own with openbox, idle and with one busy loop per
// core, inside the private network namespace the test run provides.
#include "common/same_picture.h"
#include "desktop_cases.h"
#include "editor_process.h"
#include "window_front.h"

#include <gtest/gtest.h>
#include <juce_graphics/juce_graphics.h>

#include <string>
#include <vector>

namespace
{
using namespace editor_process;

// A window opened by its key at its stored place and dragged by the user.
struct Moved
{
    const char* title;
    const char* keys;
    const char* entry; // its `/-guiprefs/windows` entry
    juce::Point<int> stored;
    juce::Point<int> drag;
};

const std::vector<Moved> moved{
    { "Meters", "shift+F4", "meter", { 40, 40 }, { 300, 150 } },
    { "FX 2 - .*", "F2", "fx2", { 480, 60 }, { -400, 250 } },
};

juce::String preferences()
{
    juce::String lines = "/-guiprefs/winrestore ON\n/-guiprefs/windows/main OFF \"100 30 1172 712\"\n";
    for (const Moved& m : moved)
        lines << "/-guiprefs/windows/" << m.entry << " OFF \"" << m.stored.x << " " << m.stored.y << " 600 400\"\n";
    return lines;
}

// The window once the screen shows it at its stored place, looked for
// without a pause so that the user's drag follows at once, before a busy
// program has looked; empty place when it does not come there within 20 s.
juce::Rectangle<int> openedAtStoredPlace(const Editor& editor, const Moved& m, std::string& window)
{
    juce::Rectangle<int> place;
    const juce::uint32 start = juce::Time::getMillisecondCounter();
    while (juce::Time::getMillisecondCounter() - start < 20000)
    {
        if (window.empty())
            window = findWindow(editor, m.title);
        else if ((place = windowPlace(window)).getPosition() == m.stored)
            return place;
    }
    ADD_FAILURE() << m.title << " opened at " << place.toString() << ", not at its stored place";
    return {};
}

// Alt held, the left button pressed inside the window at from and released
// after moving by drag, in small steps as a hand does.
void altDrag(juce::Point<int> from, juce::Point<int> drag)
{
    juce::StringArray command{ "xdotool", "keydown", "alt", "mousemove", juce::String(from.x), juce::String(from.y),
                               "mousedown", "1" };
    for (int step = 1; step <= 5; ++step)
    {
        const juce::Point<int> at = from + drag * step / 5;
        command.addArray({ "sleep", "0.02", "mousemove", juce::String(at.x), juce::String(at.y) });
    }
    command.addArray({ "mouseup", "1", "keyup", "alt" });
    runTool(command);
}

// The left end of the window's title bar, which shows its title.
juce::Rectangle<int> titleCorner(juce::Point<int> windowAt) { return { windowAt.x, windowAt.y, 160, titleBar }; }

// Both windows moved one after the other in one run, under openbox only.
class MovedRightAfterOpening : public DesktopCase<Scenario>
{
};
} // namespace

TEST_P(MovedRightAfterOpening, AWindowMovedRightAfterItOpenedStaysWhereTheUserPutIt)
{
    ASSERT_TRUE(settings.getChildFile("R60Edit.prefs").replaceWithText(preferences()));
    Editor editor(home, {}, log);
    const std::string main = mainWindowReady(editor);
    ASSERT_FALSE(main.empty()) << log.loadFileAsString();
    std::vector<juce::Point<int>> userPlaces;
    for (const Moved& m : moved)
    {
        SCOPED_TRACE(m.title);
        ASSERT_TRUE(activate(main)) << stackingText();
        typeInto(main, m.keys);
        std::string window;
        const juce::Rectangle<int> opened = openedAtStoredPlace(editor, m, window);
        ASSERT_FALSE(opened.isEmpty());
        altDrag(opened.getCentre(), m.drag);
        const juce::Rectangle<int> userPlace = opened + m.drag;
        userPlaces.push_back(userPlace.getPosition());

        EXPECT_TRUE(waitUntil([&] { return windowPlace(window) == userPlace; }, 10000, 20))
            << "the window manager moved it";
        // Longer than any hold of the place the window opened at.
        juce::Thread::sleep(5000);
        EXPECT_EQ(placeOf(editor, m.title).toString(), userPlace.toString());
        const juce::Rectangle<int> corner = titleCorner(userPlace.getPosition());
        const juce::String name = juce::String("usermove-") + m.entry + "-" + load().name;
        const juce::Image title = settledShotOf(titleCorner(windowPlace(window).getPosition()), name + "-title");
        const juce::Image atUserPlace = shotOf(corner, name + "-user");
        const juce::Image atOpening = shotOf(titleCorner(opened.getPosition()), name + "-opened");
        const int area = corner.getWidth() * corner.getHeight();
        EXPECT_LT(differingPixels(atUserPlace, title), area / 100) << "seen where the user put it";
        EXPECT_GT(differingPixels(atOpening, title), area / 10) << "gone from where it opened";
    }
    editor.interrupt();
    ASSERT_EQ(editor.waitForExit(30000), 0) << log.loadFileAsString();
    const juce::String stored = settings.getChildFile("R60Edit.prefs").loadFileAsString();
    for (size_t i = 0; i < moved.size(); ++i)
        EXPECT_TRUE(stored.contains(juce::String("-guiprefs/windows/") + moved[i].entry + " ON \""
                                    + juce::String(userPlaces[i].x) + " " + juce::String(userPlaces[i].y) + " "))
            << stored;
}

INSTANTIATE_TEST_SUITE_P(UserMoveEndToEnd, MovedRightAfterOpening,
                         ::testing::Combine(::testing::Values(Scenario{ "MetersThenEffectWindow" }),
                                            ::testing::ValuesIn(underOpenbox), ::testing::ValuesIn(loads())),
                         MovedRightAfterOpening::nameOf);
