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

#include <string>

// Puts the shown window back at bounds where the display has it elsewhere,
// and brings the framework's copy of its place in line with them. True when
// the display showed it at bounds already.
bool windowplace_keep(juce::Component& window, juce::Rectangle<int> bounds);

// The state the window stores for its next opening (place, size, frame).
std::string windowplace_state(juce::ResizableWindow& window);
