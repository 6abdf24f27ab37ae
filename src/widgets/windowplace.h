// The state a window stores for its next opening (place, size, frame).
//
// The framework keeps its own copy of where a top-level window is, read from
// the display each time it is told the window moved. A window manager that
// frames and places a new window while the machine is busy can leave that
// copy behind: it said 0,0 for a window shown in the middle of the screen,
// and that place was stored and came back at the window's next opening. So
// the place is read from the display itself before the state is taken.
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <string>

std::string windowplace_state(juce::ResizableWindow& window);
