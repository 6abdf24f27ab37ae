// Hands the framework the display events that wait unseen in the X client
// library's queue.
//
// The framework reads events only when the connection's socket has data:
// the message loop waits on the socket, and its handler then takes every
// event out of the library's queue. Framework calls made elsewhere also read
// the socket into that queue, the wait for the server when a window is
// destroyed (every box, pop-up, call-out and dialog that closes) among them.
// What they read waits in the queue, the Expose events of the windows that
// the closed one uncovered included, until the server next sends anything:
// without a window manager, that can be never. Until then the closed
// window's picture stays on the screen.
//
// At each frame of the window it is attached to, this looks at the queue
// (no call to the server) and, when events wait there that the framework
// would not take out at a frame by itself, has the server send
// that window a message of no meaning, whose arrival on the socket wakes the
// framework's wait: the framework then handles the queue as usual, and the
// uncovered areas are painted at the next frame.
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

class StrandedEvents
{
public:
    // For the life of the editor: the check runs at the frames of this
    // window, which must stay on the desktop for the editor's life.
    explicit StrandedEvents(juce::Component& window);

private:
    void wakeWhileStranded();

    juce::Component& window;
    juce::VBlankAttachment frames;
    unsigned long wakeType = 0;
    int pictureTakenType = 0;
};
