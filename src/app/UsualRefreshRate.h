// The framework paces each window's painting by the refresh rate its display
// reports. A display that reports none (a virtual display, some remote
// desktops) is paced at 100 Hz, more often than usual screens refresh: every
// open window then wakes the editor a hundred times a second. Such displays
// are given the usual rate instead, and again whenever the framework finds
// changed displays (a changed scale or screen setting), since finding them
// drops what was filled in.
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace refreshrate
{
constexpr double usualHz = 60.0;

// Gives every display without a rate (or with one that rounds to 0 Hz, as
// the framework counts it) the usual rate; true when any changed.
bool fillMissing(juce::Array<juce::Displays::Display>& displays);
// The same for the desktop's displays as they are now. Message thread only.
bool fillMissingOnDesktop();

// A document window that fills the rates in again when the framework found
// changed displays: the framework tells every window on the desktop so
// before any of them paces its painting by them again. The main window is
// one, so this holds as long as the editor runs.
class KeepingWindow : public juce::DocumentWindow
{
public:
    using juce::DocumentWindow::DocumentWindow;
    void parentSizeChanged() override;
};
} // namespace refreshrate
