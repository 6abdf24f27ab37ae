// A top-level window as the display server knows it, for the few things the
// framework does not do on this display (raise, stacking, real place).
// Included only where JUCE_GUI_BASICS_INCLUDE_XHEADERS is set before the
// framework's first header, which declares its display connection and its
// bindings of the X library.
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// Runs act with the display's bindings, the display and the window, under
// the display's lock; nothing while the window is on no display.
template <class Act> void onDisplay(const juce::Component& window, Act act)
{
    auto* system = juce::XWindowSystem::getInstanceWithoutCreating();
    auto* peer = window.getPeer();
    if (system == nullptr || system->getDisplay() == nullptr || peer == nullptr)
        return;
    const juce::XWindowSystemUtilities::ScopedXLock lock;
    act(*juce::X11Symbols::getInstance(), system->getDisplay(), reinterpret_cast<::Window>(peer->getNativeHandle()));
}
