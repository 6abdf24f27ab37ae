// The framework's display connection and its bindings of the X library are
// declared only where this is set before its first header.
#define JUCE_GUI_BASICS_INCLUDE_XHEADERS 1

#include "StrandedEvents.h"

namespace
{
// The message's type, an atom no one else uses; sent and handled as a
// message the framework passes over.
constexpr const char* wakeName = "R60_EDIT_WAKE";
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
    if (x->xEventsQueued(display, QueuedAlready) == 0)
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
