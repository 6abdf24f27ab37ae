// The tool windows of the modules, one type per window. The rules they
// share (close, Escape, pin, stored place) are ToolWindow's; a class adds
// what its own window differs in.
#pragma once

#include "ToolWindow.h"

// A window whose rules are all in its entry's row of the window table.
template <int Entry> class ModuleWindow : public ToolWindow
{
public:
    ModuleWindow() : ToolWindow(Entry) {}
};

using SetupWindow = ModuleWindow<winstate::setup>;
using RoutingWindow = ModuleWindow<winstate::routing>;
using SceneWindow = ModuleWindow<winstate::scenes>;
using LibraryWindow = ModuleWindow<winstate::library>;
using MonitorWindow = ModuleWindow<winstate::monitor>;
using RecorderWindow = ModuleWindow<winstate::recorder>;
using MeterWindow = ModuleWindow<winstate::meter>;
using MainMeterWindow = ModuleWindow<winstate::mainmtr>;
using EditAssignWindow = ModuleWindow<winstate::editassign>;
using MatrixWindow = ModuleWindow<winstate::matrix>;
using DcasWindow = ModuleWindow<winstate::dcas>;

// The one tool window the user sizes, by its corner.
class RtaWindow : public ToolWindow
{
public:
    static constexpr int maximumSize = 10000;

    RtaWindow();
};

// Assign set A, B or C (set 0 to 2).
class UserAssignWindow : public ToolWindow
{
public:
    explicit UserAssignWindow(int assignSet) : ToolWindow(winstate::setA + assignSet), set(assignSet) {}

    const int set;
};

// Bus window 1-8 (section 0) or 9-16 (section 1).
class BusesWindow : public ToolWindow
{
public:
    explicit BusesWindow(int busSection) : ToolWindow(winstate::buses1 + busSection), section(busSection) {}

    const int section;
};

// User window 1 (number 0) or 2 (number 1), titled with its bank's name, or
// the DCA spill window (number 2).
class UserWindow : public ToolWindow
{
public:
    static constexpr int dcaSpill = 2;

    UserWindow(int windowNumber, const juce::String& title);

    // Shows the section in a frame of the window's own, which scrolls it
    // where the screen is narrower or lower than the section: a bank of 80
    // slots is nearly 4000 pixels wide.
    void showSection(juce::Component& section);
    // Sizes the window around its section, no larger than the usable area
    // of its display and with its title bar on the screen; the right edge
    // stays where it was when asked.
    void fitSection(bool keepRightEdge);

    const int number;

private:
    juce::Viewport frame;
};
