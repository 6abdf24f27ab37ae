// The framework's display connection and its bindings of the X library are
// declared only where this is set before its first header.
#define JUCE_GUI_BASICS_INCLUDE_XHEADERS 1

#include "widgets/keepfocus.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace
{
// Message thread only: the KeepFocus objects living, and the modal
// components there were when the first of them began.
int keeping = 0;
int modalsBefore = 0;

int modalCount()
{
    const auto* modal = juce::ModalComponentManager::getInstanceWithoutCreating();
    return modal != nullptr ? modal->getNumModalComponents() : 0;
}

// The X library's own functions, which the framework's bindings held before
// they were pointed at the ones below; each of those calls through to its
// own one unless the focus is being kept.
juce::X11Symbols::XSetInputFocus setFocusThrough = nullptr;
juce::X11Symbols::XGetInputFocus getFocusThrough = nullptr;
juce::X11Symbols::XSendEvent sendEventThrough = nullptr;
::Atom activateWindow = 0;

// Calls from other threads go through untouched, and read nothing here.
bool keptNow()
{
    return juce::MessageManager::existsAndIsCurrentThread() && keeping > 0 && modalCount() <= modalsBefore;
}

void setFocusUnlessKept(::Display* display, ::Window window, int revertTo, ::Time time)
{
    if (!keptNow())
        setFocusThrough(display, window, revertTo, time);
}

// The focus following the pointer is the framework's "in none of my
// windows": it then neither moves its own focus within a window nor asks
// for the display's focus again and again.
void getFocusUnlessKept(::Display* display, ::Window* window, int* revertTo)
{
    if (!keptNow())
    {
        getFocusThrough(display, window, revertTo);
        return;
    }
    *window = PointerRoot;
    *revertTo = RevertToPointerRoot;
}

// Only the request to activate a window is dropped; every other event goes
// out (window states, replies to the window manager's pings, dragging).
Status sendEventUnlessActivation(::Display* display, ::Window window, Bool propagate, long mask, XEvent* event)
{
    if (keptNow() && event != nullptr && event->type == ClientMessage && event->xclient.message_type == activateWindow)
        return 1;
    return sendEventThrough(display, window, propagate, mask, event);
}

// Points the framework's bindings at the functions above, once per
// bindings object (a new one, loaded anew, holds the library's own again).
// Nothing to do while the framework has no display. While no KeepFocus
// lives, each call goes straight through.
void bindOnce()
{
    auto* system = juce::XWindowSystem::getInstanceWithoutCreating();
    if (system == nullptr || system->getDisplay() == nullptr)
        return;
    auto* x = juce::X11Symbols::getInstance();
    if (x->xSetInputFocus == setFocusUnlessKept)
        return;
    const juce::XWindowSystemUtilities::ScopedXLock lock;
    activateWindow = x->xInternAtom(system->getDisplay(), "_NET_ACTIVE_WINDOW", False);
    setFocusThrough = x->xSetInputFocus;
    getFocusThrough = x->xGetInputFocus;
    sendEventThrough = x->xSendEvent;
    x->xSetInputFocus = setFocusUnlessKept;
    x->xGetInputFocus = getFocusUnlessKept;
    x->xSendEvent = sendEventUnlessActivation;
}
} // namespace

KeepFocus::KeepFocus(bool keep) : counted(keep)
{
    if (!counted)
        return;
    bindOnce();
    if (keeping++ == 0)
        modalsBefore = modalCount();
}

KeepFocus::~KeepFocus()
{
    if (counted)
        --keeping;
}

bool KeepFocus::active() { return keptNow(); }
