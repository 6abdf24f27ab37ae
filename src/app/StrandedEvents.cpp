// The framework's display connection and its bindings of the X library are
// declared only where this is set before its first header.
#define JUCE_GUI_BASICS_INCLUDE_XHEADERS 1

#include "StrandedEvents.h"

// The client library's queue, walked without a call to the server.
#include <X11/Xlibint.h>

namespace
{
// The message's type, an atom no one else uses; sent and handled as a
// message the framework passes over.
constexpr const char* wakeName = "R60_EDIT_WAKE";

// Whether the queue holds an event that nothing takes out before the server
// next sends something. The server's notes that a window's picture was
// taken in are not such events: the framework takes them out of the queue
// itself at that window's next frame, before it paints it again. At meter
// rate, with two windows open, one window's paint reads the other's notes
// into the queue at most frames; waking for them cost a round trip to the
// server and a wake of the message thread each time.
bool holdsStranded(const ::Display* display, int pictureTakenType)
{
    for (const _XQEvent* queued = display->head; queued != nullptr; queued = queued->next)
        if (queued->event.type != pictureTakenType)
            return true;
    return false;
}
} // namespace

StrandedEvents::StrandedEvents(juce::Component& w) : window(w), frames(&w, [this] { wakeWhileStranded(); }) {}

void StrandedEvents::wakeWhileStranded()
{
    auto* system = juce::XWindowSystem::getInstanceWithoutCreating();
    auto* peer = window.getPeer();
    if (system == nullptr || system->getDisplay() == nullptr || peer == nullptr)
        return;
    ::Display* const display = system->getDisplay();
    auto* x = juce::X11Symbols::getInstance();
    const juce::XWindowSystemUtilities::ScopedXLock lock;
    if (pictureTakenType == 0)
        pictureTakenType = x->xShmGetEventBase(display) + ShmCompletion;
    if (!holdsStranded(display, pictureTakenType))
        return;
    if (wakeType == 0)
        wakeType = x->xInternAtom(display, wakeName, False);
    XEvent wake{};
    wake.xclient.type = ClientMessage;
    wake.xclient.window = reinterpret_cast<::Window>(peer->getNativeHandle());
    wake.xclient.message_type = wakeType;
    wake.xclient.format = 32;
    // No event mask: the server sends it to the window's own client, us.
    x->xSendEvent(display, wake.xclient.window, False, NoEventMask, &wake);
    x->xFlush(display);
}
