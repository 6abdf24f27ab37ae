// The framework's display connection and its bindings of the X library are
// declared only where this is set before its first header.
#define JUCE_GUI_BASICS_INCLUDE_XHEADERS 1

#include "widgets/keepfocus.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace
{
// Message thread only.
int keeping = 0;
int taking = 0;

// The X library's own functions, which the framework's bindings held before
// they were pointed at the ones below.
juce::X11Symbols::XSetInputFocus setFocusThrough = nullptr;
juce::X11Symbols::XSendEvent sendEventThrough = nullptr;
::Atom activateWindow = 0;

bool dropping()
{
    return keeping > 0 && taking == 0 && !juce::ModifierKeys::currentModifiers.isAnyMouseButtonDown();
}

void setFocusUnlessKept(::Display* display, ::Window window, int revertTo, ::Time time)
{
    if (!dropping())
        setFocusThrough(display, window, revertTo, time);
}

// Only the request to activate a window is dropped; every other event goes
// out (window states, replies to the window manager's pings, dragging).
Status sendEventUnlessActivation(::Display* display, ::Window window, Bool propagate, long mask, XEvent* event)
{
    if (dropping() && event != nullptr && event->type == ClientMessage && event->xclient.message_type == activateWindow)
        return 1;
    return sendEventThrough(display, window, propagate, mask, event);
}

// Points the framework's bindings at the functions above, once per
// bindings object (a new one, loaded anew, holds the library's own again).
// Nothing to do while the framework has no display.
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
    sendEventThrough = x->xSendEvent;
    x->xSetInputFocus = setFocusUnlessKept;
    x->xSendEvent = sendEventUnlessActivation;
}
} // namespace

KeepFocus::KeepFocus(bool keep) : counted(keep)
{
    if (!counted)
        return;
    bindOnce();
    ++keeping;
}

KeepFocus::~KeepFocus()
{
    if (counted)
        --keeping;
}

bool KeepFocus::active() { return keeping > 0; }

TakeFocus::TakeFocus() { ++taking; }

TakeFocus::~TakeFocus() { --taking; }

bool keepfocus_windowMayTake()
{
    if (!KeepFocus::active())
        return true;
    juce::Component* focused = juce::Component::getCurrentlyFocusedComponent();
    if (focused == nullptr || focused->getPeer() == nullptr || !focused->getPeer()->isFocused())
        return false;
    const auto* text = dynamic_cast<const juce::TextInputTarget*>(focused);
    return text == nullptr || !text->isTextInputActive();
}
