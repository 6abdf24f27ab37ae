// The effect windows of the real program come up in front of the main
// window under a window manager, however the user or the console opens
// them: the picture of a rack slot clicked with or without a type list used
// just before, the slot's key, a type changed while the window is open, the
// console's request and the windows reopened at start; a tool window opened
// by its button after a type list comes up in front too. In front means on
// top of the window manager's stacking order, active where the user or the
// console opened it, and seen on the screen: the window's place shows its
// content as it looks once raised by hand. On a virtual display of its own
// with openbox, idle and with every core busy, inside the private network
// namespace the test run provides.
#include "common/busy_loops.h"
#include "common/same_picture.h"
#include "console_waits.h"
#include "editor_process.h"
#include "openbox_test.h"
#include "own_screen.h"
#include "standin/ConsoleStandin.h"

#include <gtest/gtest.h>
#include <juce_graphics/juce_graphics.h>
#include <signal.h>

#include <functional>
#include <iterator>
#include <string>
#include <vector>

namespace
{
using namespace editor_process;

// The client windows as the window manager stacks them, bottom first.
std::vector<juce::int64> stackingOrder()
{
    const juce::String text = runTool({ "xprop", "-root", "_NET_CLIENT_LIST_STACKING" });
    juce::StringArray ids;
    ids.addTokens(text.fromFirstOccurrenceOf("#", false, false), ",", "");
    std::vector<juce::int64> order;
    for (const juce::String& id : ids)
        order.push_back(id.trim().getHexValue64());
    return order;
}

juce::int64 activeWindow()
{
    const juce::String text = runTool({ "xprop", "-root", "_NET_ACTIVE_WINDOW" });
    return text.fromFirstOccurrenceOf("#", false, false).trim().getHexValue64();
}

bool onTop(const std::string& window)
{
    const std::vector<juce::int64> order = stackingOrder();
    return !order.empty() && order.back() == juce::String(window).getLargeIntValue();
}

// On top and active.
bool inFront(const std::string& window)
{
    return onTop(window) && activeWindow() == juce::String(window).getLargeIntValue();
}

juce::String stackingText()
{
    return runTool({ "xprop", "-root", "_NET_CLIENT_LIST_STACKING", "_NET_ACTIVE_WINDOW" });
}

// The window raised and given the focus by hand, as a click on it in a
// task bar does; true once it is in front (asked again while it is not, at
// most 10 s).
bool activate(const std::string& window)
{
    return waitUntil([&window] {
        runTool({ "xdotool", "windowactivate", "--sync", juce::String(window) });
        return inFront(window);
    }, 10000, 500);
}

void clickAt(juce::Point<int> at)
{
    runTool({ "xdotool", "mousemove", juce::String(at.x), juce::String(at.y), "click", "1" });
}

// A click the program learns of late, as on a machine too busy to run it at
// once: the pointer moves there and the button goes down while the program
// is held, so that when it takes the move in, the button is already down.
// The release follows once it runs again.
void lateClickAt(const Editor& editor, juce::Point<int> at)
{
    ASSERT_EQ(kill(editor.pid, SIGSTOP), 0);
    runTool({ "xdotool", "mousemove", "--sync", juce::String(at.x), juce::String(at.y), "mousedown", "1" });
    ASSERT_EQ(kill(editor.pid, SIGCONT), 0);
    juce::Thread::sleep(1000);
    runTool({ "xdotool", "mouseup", "1" });
}

// Where the editor's main window shows its content on the screen.
juce::Point<int> mainOrigin(const Editor& editor) { return placeOf(editor, "R60 EDIT .*").getTopLeft(); }

constexpr const char* slot2 = "FX 2 - .*";

// The program's own title bar of its tool and effect windows, with the
// window's 1-pixel frame above it.
constexpr int titleBar = 27;

// The top bar's Setup button, from the main window's content.
constexpr juce::Point<int> setupButton{ 1012, 27 };

// The rack tab's places, from the main window's content: the tab's button,
// then per slot (column 0 to 3, 246 pixels apart) the type box, the "Type"
// button and the picture.
constexpr juce::Point<int> fxTab{ 712, 18 };
juce::Point<int> typeBox(int column) { return { 106 + 246 * column, 81 }; }
juce::Point<int> typeButton(int column) { return { 226 + 246 * column, 81 }; }
juce::Point<int> picture(int column) { return { 126 + 246 * column, 128 }; }

// The editor's visible window whose size passes the test; empty when there
// is none.
juce::Rectangle<int> windowSized(const Editor& editor, const std::function<bool(juce::Rectangle<int>)>& fits)
{
    juce::StringArray windows;
    windows.addLines(
        runTool({ "xdotool", "search", "--all", "--onlyvisible", "--pid", juce::String(editor.pid), "--name", "" }));
    for (const juce::String& id : windows)
        if (const juce::Rectangle<int> place = windowPlace(id); !place.isEmpty() && fits(place))
            return place;
    return {};
}

// The type box's list: narrow and higher than any tool window that narrow.
bool typeListSized(juce::Rectangle<int> place) { return place.getWidth() < 400 && place.getHeight() > 400; }

// The type chooser's call-out box: its 450-pixel content and borders.
bool typeChooserSized(juce::Rectangle<int> place) { return place.getWidth() > 450 && place.getWidth() < 520; }

// The type box's list (a pop-up menu of 22-pixel rows inside a 1-pixel
// border) opened and row chosen with the pointer. The list shows its first
// row first while the chosen type is among the first thirty.
void pickFromTypeList(const Editor& editor, int column, int row)
{
    clickAt(mainOrigin(editor) + typeBox(column));
    juce::Rectangle<int> list;
    ASSERT_TRUE(waitUntil([&] {
        return !(list = windowSized(editor, typeListSized)).isEmpty();
    }, 10000, 200)) << "the type list opened";
    // A list takes no choice in its first quarter second.
    juce::Thread::sleep(500);
    clickAt(list.getTopLeft() + juce::Point<int>(60, 1 + 22 * row + 11));
    ASSERT_TRUE(waitUntil([&] {
        return windowSized(editor, typeListSized).isEmpty();
    }, 10000, 200)) << "the type list closed";
}

// The "Type" button's chooser (a call-out box with a 20-pixel border around
// a list of 68-pixel rows, inside a 2-pixel margin) opened and row chosen
// with the pointer; the chooser stays open.
void pickFromTypeChooser(const Editor& editor, int column, int row)
{
    clickAt(mainOrigin(editor) + typeButton(column));
    juce::Rectangle<int> box;
    ASSERT_TRUE(waitUntil([&] {
        return !(box = windowSized(editor, typeChooserSized)).isEmpty();
    }, 10000, 200)) << "the type chooser opened";
    juce::Thread::sleep(500);
    clickAt(box.getTopLeft() + juce::Point<int>(20 + 2 + 120, 20 + 2 + 68 * row + 34));
    juce::Thread::sleep(500);
}

// The window's content below its title bar (whose look tells whether the
// window is active), shot once the screen holds still, against the same
// place once the window was raised and given the focus by hand: a window
// left behind shows the main window there.
void expectSeen(const std::string& window, const juce::String& name)
{
    const juce::Rectangle<int> place = windowPlace(window).withTrimmedTop(titleBar);
    ASSERT_FALSE(place.isEmpty());
    const juce::Image shown = settledShotOf(place, name + "-shown");
    ASSERT_TRUE(activate(window)) << stackingText();
    const juce::Image raised = settledShotOf(place, name + "-raised");
    const int area = place.getWidth() * place.getHeight();
    EXPECT_LT(differingPixels(shown, raised), area / 100) << "see " << name << "-shown.png";
}

// A way of opening a window (slot 2's "FX 2 - ...", unless another title
// is given), run with the rack tab shown and the main window in front.
struct Opening
{
    const char* name;
    std::function<void(const Editor&)> open;
    // The window stays open from the case before.
    bool windowOpen;
    const char* title = slot2;
};

class FrontWindowsEndToEnd : public OpenboxTest
{
protected:
    // The window with the title is shown, and in front (on top, and active
    // when asked) once the screen has settled; it stays there, and the
    // screen shows it.
    void expectInFront(const Editor& editor, const char* title, const juce::String& name, bool active = true)
    {
        std::string window;
        ASSERT_TRUE(waitUntil([&] { return !(window = findWindow(editor, title)).empty(); }, 10000, 200))
            << "the window opened";
        const auto front = [&window, active] { return active ? inFront(window) : onTop(window); };
        EXPECT_TRUE(waitUntil(front, 10000, 200)) << stackingText();
        juce::Thread::sleep(1000);
        EXPECT_TRUE(front()) << "stays in front: " << stackingText();
        expectSeen(window, name);
    }
};

struct Load
{
    const char* name;
    int busyLoops;
};

std::vector<Load> loads() { return { { "idle", 0 }, { "busy", juce::SystemStats::getNumCpus() } }; }
} // namespace

// The user's ways, one after the other in one run that starts with slot 2's
// window reopened; each opening but the last starts with the window closed
// and the main window in front. Then, in a run connected to the console,
// the console's request made after the user has used a type list.
TEST_F(FrontWindowsEndToEnd, EveryWayOfOpeningAnEffectWindowBringsItInFront)
{
    const auto pictureOfSlot2 = [](const Editor& editor) { lateClickAt(editor, mainOrigin(editor) + picture(1)); };
    const Opening openings[] = {
        { "picture", pictureOfSlot2, false },
        { "type-list-then-picture",
          [&](const Editor& editor) {
              pickFromTypeList(editor, 1, 10);
              pictureOfSlot2(editor);
          },
          false },
        { "type-chooser-then-picture",
          [&](const Editor& editor) {
              pickFromTypeChooser(editor, 1, 1);
              pictureOfSlot2(editor);
          },
          false },
        { "type-list-then-key",
          [](const Editor& editor) {
              pickFromTypeList(editor, 1, 11);
              typeInto(findWindow(editor, "R60 EDIT .*"), "F2");
          },
          false },
        { "type-list-with-the-window-open", [](const Editor& editor) { pickFromTypeList(editor, 1, 12); }, true },
        // The tool windows come up the same way.
        { "type-list-then-setup-button",
          [](const Editor& editor) {
              pickFromTypeList(editor, 1, 13);
              lateClickAt(editor, mainOrigin(editor) + setupButton);
          },
          false, "Setup" },
    };
    for (const Load& load : loads())
    {
        SCOPED_TRACE(load.name);
        OwnScreen own(1366, 768);
        ASSERT_TRUE(own.ready) << "Xvfb could not be started";
        WindowManager manager;
        ASSERT_TRUE(manager.ready) << "openbox did not start";
        const BusyLoops busy(load.busyLoops);
        ASSERT_TRUE(settings.getChildFile("R60Edit.prefs")
                        .replaceWithText("/-guiprefs/winrestore ON\n/-guiprefs/windows/fx2 ON \"\"\n"));
        {
            Editor editor(home, {}, log);
            const std::string main = mainWindowReady(editor);
            ASSERT_FALSE(main.empty()) << log.loadFileAsString();
            {
                // More windows may come back at once, and only one can be
                // active; the main window may take the focus back as its own
                // start goes on.
                SCOPED_TRACE("reopened at start");
                expectInFront(editor, slot2, juce::String("front-reopened-") + load.name, false);
                typeInto(findWindow(editor, slot2), "Escape");
                ASSERT_TRUE(waitForWindow(editor, slot2, false, 10000));
            }
            clickAt(mainOrigin(editor) + fxTab);
            juce::Thread::sleep(1000);
            for (size_t i = 0; i < std::size(openings); ++i)
            {
                const Opening& opening = openings[i];
                SCOPED_TRACE(opening.name);
                ASSERT_EQ(findWindow(editor, opening.title).empty(), !opening.windowOpen);
                ASSERT_TRUE(activate(main)) << stackingText();
                opening.open(editor);
                expectInFront(editor, opening.title, juce::String("front-") + opening.name + "-" + load.name);
                const bool keptOpen = i + 1 < std::size(openings) && openings[i + 1].windowOpen;
                if (!keptOpen)
                {
                    typeInto(findWindow(editor, opening.title), "Escape");
                    ASSERT_TRUE(waitForWindow(editor, opening.title, false, 10000));
                }
            }
            editor.interrupt();
            ASSERT_EQ(editor.waitForExit(30000), 0) << log.loadFileAsString();
        }

        SCOPED_TRACE("the console's request");
        // The editor follows the console's screen selection.
        ASSERT_TRUE(settings.getChildFile("R60Edit.prefs").replaceWithText("/-guiprefs/mixersync 0 1\n"));
        standin::ConsoleStandin console;
        ASSERT_TRUE(console.start());
        Editor editor(home, { "-i", "127.0.0.1" }, log);
        const std::string main = mainWindowReady(editor);
        ASSERT_FALSE(main.empty()) << log.loadFileAsString();
        ASSERT_TRUE(console_waits::connected(console)) << log.loadFileAsString();
        clickAt(mainOrigin(editor) + fxTab);
        juce::Thread::sleep(1000);
        ASSERT_TRUE(activate(main)) << stackingText();
        pickFromTypeList(editor, 1, 10);
        ASSERT_TRUE(waitUntil([&] { return inFront(main); }, 5000, 200)) << stackingText();
        ASSERT_TRUE(console.sendChange("/-stat/screen/FX/page FX2"));
        expectInFront(editor, slot2, juce::String("front-console-") + load.name);
        editor.interrupt();
        ASSERT_EQ(editor.waitForExit(30000), 0) << log.loadFileAsString();
    }
}
