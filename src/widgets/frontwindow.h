// Shows a window in front of the others, with the keyboard focus where it
// may have it, and keeps it there through what the display does next.
//
// The framework's own "to front" raises nothing without a window manager,
// and only asks one to activate the window: a window under another one
// stayed there, and took the focus all the same. So the window is raised on
// the display here, and the focus is asked for apart: by a window the user
// opened with a click or a key, never by one the console asked for (shown
// while a KeepFocus lives), which leaves the focus where the user works.
//
// A window manager maps a new window on its own turn: until then the window
// can neither take the focus nor be raised, and a manager that holds the
// user busy elsewhere put it under the active window, inactive. So a window
// not yet on the screen is brought to the front again once it is, and put
// back at the place it was given where the display shows it elsewhere
// (windowplace.h), until the display shows it there: only where the
// manager's first placement is wrong.
//
// A window is best put on the display only here, once the program has
// given it its size and place: every size the framework gives a window on
// the display before it is mapped is a request a window manager carries out
// on its own turn, and under openbox on a busy machine such stale requests
// were still being carried out after the window was shown (at 0,0, at the
// size it was first made with).
//
// The framework raises the window under the pointer when the display server
// reports a press there. Normally that report is handled before the button
// pressed acts, so the window the button opens is raised after it and
// stays in front. After a pop-up menu has closed, though, the framework
// asks the display server for the mouse buttons at the next pointer move;
// when the button is already down by then (a quick move and click), that
// move counts as the press: the button acts and its window opens before the
// display server's report of the press has been handled, and that report
// then raises the window clicked in over the new one. The release always
// comes after the report, so the window is brought to the front once more
// then.
//
// A window shown later stays in front of the ones shown before it: the
// windows reopened at start come up in the order they are reopened in, and
// one brought to the front again once a window manager has mapped it late
// does not cover those shown since. A box that asks the user something
// stays in front of them all: it holds the keyboard, and one hidden behind
// a window left the program looking frozen.
#pragma once

#include "widgets/windowplace.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <optional>

class FrontWindow : private juce::MouseListener, private juce::Timer
{
public:
    // For the life of window, a top-level window, which it puts on the
    // desktop when it is first shown where it is not there yet.
    explicit FrontWindow(juce::TopLevelWindow& window);
    ~FrontWindow() override;
    FrontWindow(const FrontWindow&) = delete;
    FrontWindow& operator=(const FrontWindow&) = delete;

    // Makes the window visible and brings it to the front, now and, while
    // it is not yet on the screen or a mouse button is down, again once it
    // is there and the button is released. True when the window takes the
    // keyboard focus.
    bool showInFront();

    // The one kept for window; null when it has none.
    static FrontWindow* of(const juce::Component& window);
    // How many times the user (or the start-up's reopening) has shown a
    // window in front so far; the console's showings do not count.
    static int showingMark();
    // Of the windows that show, the one the user showed last, when that was
    // after the mark; null otherwise.
    static FrontWindow* shownSince(int mark);

    juce::TopLevelWindow& shownWindow() const { return window; }

private:
    void mouseUp(const juce::MouseEvent&) override;
    void timerCallback() override;
    void bringToFront();
    void yieldFocusOfUnmapped() const;
    void stopWaitingForRelease();
    void holdPlace();
    void endHold();
    juce::Rectangle<int> place() const;
    bool keepPlace();

    juce::TopLevelWindow& window;
    // The user's showing it came in front at last; 0 before it first did,
    // and while it shows as the console opened it.
    int showing = 0;
    bool takingFocus = false;
    bool waitingForRelease = false;
    int checksLeft = 0;
    // On the screen, held at its place until the display shows it there.
    bool settling = false;
    // Where the window was when it was shown.
    juce::Rectangle<int> shownAt;
    // Heard from the window's mapping to the end of the hold.
    std::optional<FirstPlacement> placement;
};
