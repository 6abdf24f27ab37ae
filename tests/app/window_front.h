// What the end-to-end tests ask of the display about the program's windows,
// with a window manager and without one: which window is in front, which has
// the keyboard focus, and whether the screen shows a window as it looks once
// raised by hand; and the main window's places the tests click to open an
// effect window or change its type.
#pragma once

#include "common/same_picture.h"
#include "editor_process.h"

#include <gtest/gtest.h>
#include <juce_graphics/juce_graphics.h>
#include <signal.h>

#include <functional>
#include <string>
#include <vector>

namespace editor_process
{
// The client windows as the window manager stacks them, bottom first.
inline std::vector<juce::int64> stackingOrder()
{
    const juce::String text = runTool({ "xprop", "-root", "_NET_CLIENT_LIST_STACKING" });
    juce::StringArray ids;
    ids.addTokens(text.fromFirstOccurrenceOf("#", false, false), ",", "");
    std::vector<juce::int64> order;
    for (const juce::String& id : ids)
        order.push_back(id.trim().getHexValue64());
    return order;
}

inline juce::int64 activeWindow()
{
    const juce::String text = runTool({ "xprop", "-root", "_NET_ACTIVE_WINDOW" });
    return text.fromFirstOccurrenceOf("#", false, false).trim().getHexValue64();
}

// The window that has the display's keyboard focus.
inline std::string focusedWindow() { return juce::String(runTool({ "xdotool", "getwindowfocus" })).trim().toStdString(); }

inline bool onTop(const std::string& window)
{
    const std::vector<juce::int64> order = stackingOrder();
    return !order.empty() && order.back() == juce::String(window).getLargeIntValue();
}

// On top and active.
inline bool inFront(const std::string& window)
{
    return onTop(window) && activeWindow() == juce::String(window).getLargeIntValue();
}

inline juce::String stackingText()
{
    return runTool({ "xprop", "-root", "_NET_CLIENT_LIST_STACKING", "_NET_ACTIVE_WINDOW" });
}

// Without a window manager: the editor's window shown highest on the screen
// (the root window lists its children top first); empty when none is shown.
inline std::string topWindowOf(const Editor& editor)
{
    juce::StringArray shown;
    shown.addLines(
        runTool({ "xdotool", "search", "--all", "--onlyvisible", "--pid", juce::String(editor.pid), "--name", "" }));
    juce::StringArray children;
    children.addLines(runTool({ "xwininfo", "-root", "-children" }));
    for (const juce::String& line : children)
    {
        const juce::String id = line.trim().upToFirstOccurrenceOf(" ", false, false);
        if (!id.startsWith("0x"))
            continue;
        const juce::String decimal(id.getHexValue64());
        if (shown.contains(decimal))
            return decimal.toStdString();
    }
    return {};
}

// The window is highest and has the keyboard focus: under the window manager
// on top of its stacking and active, without one shown highest and focused.
inline bool inFrontWithFocus(const Editor& editor, const std::string& window, bool managed)
{
    if (managed)
        return inFront(window) && focusedWindow() == window;
    return topWindowOf(editor) == window && focusedWindow() == window;
}

// The window is highest while the focus stays in the window kept: under the
// window manager on top of its stacking with kept active and focused,
// without one shown highest with kept focused.
inline bool inFrontFocusKept(const Editor& editor, const std::string& window, const std::string& kept, bool managed)
{
    if (managed)
        return onTop(window) && activeWindow() == juce::String(kept).getLargeIntValue() && focusedWindow() == kept;
    return topWindowOf(editor) == window && focusedWindow() == kept;
}

// Escape typed as the user's next key, to whichever window has the focus:
// true when the window with the title, which Escape closes, is still open a
// second later.
inline bool escapeLeavesOpen(const Editor& editor, const char* title)
{
    runTool({ "xdotool", "key", "Escape" });
    juce::Thread::sleep(1000);
    return !findWindow(editor, title).empty();
}

inline juce::String frontText(const Editor& editor, bool managed)
{
    return (managed ? stackingText() : juce::String("top ") + topWindowOf(editor)) + " focus " + focusedWindow();
}

// The window with the title once it is shown and in front as front tells,
// at most 10 s, and still there a second later; empty when it never showed.
inline std::string shownInFront(const Editor& editor, const char* title, bool managed,
                                const std::function<bool(const std::string& window)>& front)
{
    std::string window;
    EXPECT_TRUE(waitUntil([&] { return !(window = findWindow(editor, title)).empty(); }, 10000, 200))
        << "the window opened";
    const auto inFrontNow = [&] { return front(window); };
    EXPECT_TRUE(waitUntil(inFrontNow, 10000, 200)) << frontText(editor, managed);
    juce::Thread::sleep(1000);
    EXPECT_TRUE(inFrontNow()) << "stays in front: " << frontText(editor, managed);
    return window;
}

// The window raised and given the focus by hand, as a click on it in a
// task bar does; true once it is in front (asked again while it is not, at
// most 10 s).
inline bool activate(const std::string& window)
{
    return waitUntil([&window] {
        runTool({ "xdotool", "windowactivate", "--sync", juce::String(window) });
        return inFront(window);
    }, 10000, 500);
}

// The same by hand without a window manager: raised and given the focus.
inline bool raiseByHand(const Editor& editor, const std::string& window, bool managed)
{
    if (managed)
        return activate(window);
    return waitUntil([&] {
        runTool({ "xdotool", "windowraise", juce::String(window), "windowfocus", "--sync", juce::String(window) });
        return inFrontWithFocus(editor, window, false);
    }, 10000, 500);
}

inline void clickAt(juce::Point<int> at)
{
    runTool({ "xdotool", "mousemove", juce::String(at.x), juce::String(at.y), "click", "1" });
}

// A click the program learns of late, as on a machine too busy to run it at
// once: the pointer moves there and the button goes down while the program
// is held, so that when it takes the move in, the button is already down.
// The release follows once it runs again.
inline void lateClickAt(const Editor& editor, juce::Point<int> at)
{
    ASSERT_EQ(kill(editor.pid, SIGSTOP), 0);
    runTool({ "xdotool", "mousemove", "--sync", juce::String(at.x), juce::String(at.y), "mousedown", "1" });
    ASSERT_EQ(kill(editor.pid, SIGCONT), 0);
    juce::Thread::sleep(1000);
    runTool({ "xdotool", "mouseup", "1" });
}

// Where the editor's main window shows its content on the screen.
inline juce::Point<int> mainOrigin(const Editor& editor) { return placeOf(editor, "R60 EDIT .*").getTopLeft(); }

constexpr const char* slot2 = "FX 2 - .*";

// The program's own title bar of its tool and effect windows, with the
// window's 1-pixel frame above it.
constexpr int titleBar = 27;

// The rack tab's places, from the main window's content: the tab's button,
// then per slot (column 0 to 3, 246 pixels apart) the type box, the "Type"
// button and the picture.
constexpr juce::Point<int> fxTab{ 712, 18 };
inline juce::Point<int> typeBox(int column) { return { 106 + 246 * column, 81 }; }
inline juce::Point<int> typeButton(int column) { return { 226 + 246 * column, 81 }; }
inline juce::Point<int> picture(int column) { return { 126 + 246 * column, 128 }; }

// The editor's visible window whose size passes the test; empty when there
// is none.
inline juce::Rectangle<int> windowSized(const Editor& editor, const std::function<bool(juce::Rectangle<int>)>& fits)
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
inline bool typeListSized(juce::Rectangle<int> place) { return place.getWidth() < 400 && place.getHeight() > 400; }

// Where the window that a click at the place opens is, found by its size;
// empty when none opened within 10 s.
inline juce::Rectangle<int> clickOpening(const Editor& editor, juce::Point<int> at,
                                         const std::function<bool(juce::Rectangle<int>)>& sized)
{
    clickAt(at);
    juce::Rectangle<int> opened;
    waitUntil([&] { return !(opened = windowSized(editor, sized)).isEmpty(); }, 10000, 200);
    return opened;
}

// The type box's list (a pop-up menu of 22-pixel rows inside a 1-pixel
// border) opened and row chosen with the pointer. The list shows its first
// row first while the chosen type is among the first thirty.
inline void pickFromTypeList(const Editor& editor, int column, int row)
{
    const juce::Rectangle<int> list = clickOpening(editor, mainOrigin(editor) + typeBox(column), typeListSized);
    ASSERT_FALSE(list.isEmpty()) << "the type list opened";
    // A list takes no choice in its first quarter second.
    juce::Thread::sleep(500);
    clickAt(list.getTopLeft() + juce::Point<int>(60, 1 + 22 * row + 11));
    ASSERT_TRUE(waitUntil([&] {
        return windowSized(editor, typeListSized).isEmpty();
    }, 10000, 200)) << "the type list closed";
}

// The window's content below its title bar (whose look tells whether the
// window is active), shot once the screen holds still, against the same
// place once the window was raised and given the focus by hand: a window
// left behind shows another window there.
inline void expectSeen(const Editor& editor, const std::string& window, const juce::String& name, bool managed = true)
{
    const juce::Rectangle<int> place = windowPlace(window).withTrimmedTop(titleBar);
    ASSERT_FALSE(place.isEmpty());
    const juce::Image shown = settledShotOf(place, name + "-shown");
    ASSERT_TRUE(raiseByHand(editor, window, managed)) << frontText(editor, managed);
    const juce::Image raised = settledShotOf(place, name + "-raised");
    const int area = place.getWidth() * place.getHeight();
    EXPECT_LT(differingPixels(shown, raised), area / 100) << "see " << name << "-shown.png";
}

struct Load
{
    const char* name;
    int busyLoops;
};

// Idle, and with one busy loop per core.
inline std::vector<Load> loads() { return { { "idle", 0 }, { "busy", juce::SystemStats::getNumCpus() } }; }

struct Desktop
{
    const char* name;
    bool managed;
};

constexpr Desktop desktops[] = { { "without a window manager", false }, { "under openbox", true } };
} // namespace editor_process
