// Keeps the framework's pointer poll off.
//
// While any global mouse listener exists (every text box holds one, and so
// do the stray-key guard and the hover tips), the framework's desktop asks
// the display server where the pointer is ten times a second: a round trip,
// and wakes of the message thread and of the framework's timer thread, each
// time, with the pointer at rest. The poll hands those listeners pointer
// moves that came without an event of a window. Ours act on presses, on the
// pointer entering a component, on wheel turns and on drags, never on such
// moves: the windows' own events give them all of that without the poll.
//
// The desktop starts the poll again at every mouse event and whenever a
// listener comes or goes. At each frame of the window this is attached to,
// well before the poll's first turn, it is stopped again.
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

class PointerPoll
{
public:
    // For the life of the editor: the poll is stopped at the frames of this
    // window, which must stay on the desktop for the editor's life.
    explicit PointerPoll(juce::Component& window);

    // Whether the poll runs now.
    static bool running();

private:
    static void stop();

    juce::VBlankAttachment frames;
};
