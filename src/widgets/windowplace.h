// Where a top-level window is, as the display server has it.
//
// The framework keeps its own copy of a window's place, read from the
// display each time it is told the window moved. Under a window manager on
// a busy machine that copy and the screen came apart: a tool window given
// its place before it was shown came up at 0,0, at the size it was first
// made with, or the copy said 0,0 for a window shown in the middle of the
// screen, and that place was stored for the next opening. So a window shown
// is checked against the display once it is on the screen, until the
// display shows it at its place (windowplace_keep, called by FrontWindow),
// and the place a window stores is read from the display
// (windowplace_state).
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include <optional>
#include <string>

// Puts the shown window back at bounds where the display has it elsewhere,
// and brings the framework's copy of its place in line with them. True when
// the display showed it at bounds already.
bool windowplace_keep(juce::Component& window, juce::Rectangle<int> bounds);

// Brings the framework's copy of the shown window's place in line with the
// display, which keeps the window where it is.
void windowplace_follow(juce::Component& window);

// The state the window stores for its next opening (place, size, frame).
std::string windowplace_state(juce::ResizableWindow& window);

// The place a window manager first gives a window it maps, as it tells the
// window (once mapped, and again after every move). The framework hears
// these reports too, but reads the place from the display only when it
// handles them: on a busy machine that came after the user had already
// moved the window through the manager. So the reports are heard here on
// a display connection of their own, in the order the manager sent them.
class FirstPlacement
{
public:
    // Listens from now on, for a window on the desktop not yet mapped; hears
    // nothing where no connection can be opened.
    explicit FirstPlacement(const juce::Component& window);
    ~FirstPlacement();
    FirstPlacement(const FirstPlacement&) = delete;
    FirstPlacement& operator=(const FirstPlacement&) = delete;

    // The manager's first report, once it has come.
    std::optional<juce::Rectangle<int>> place();

private:
    struct Connection;
    std::unique_ptr<Connection> connection;
    std::optional<juce::Rectangle<int>> first;
};
