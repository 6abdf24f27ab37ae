// The tool windows of the modules, one class per window. The rules they
// share (close, Escape, pin, stored place) are ToolWindow's; a class adds
// what its own window differs in.
#pragma once

#include "ToolWindow.h"

class SetupWindow : public ToolWindow
{
public:
    SetupWindow() : ToolWindow(winstate::setup) {}
};

class RoutingWindow : public ToolWindow
{
public:
    RoutingWindow() : ToolWindow(winstate::routing) {}
};

class SceneWindow : public ToolWindow
{
public:
    SceneWindow() : ToolWindow(winstate::scenes) {}
};

class LibraryWindow : public ToolWindow
{
public:
    LibraryWindow() : ToolWindow(winstate::library) {}
};

class MonitorWindow : public ToolWindow
{
public:
    MonitorWindow() : ToolWindow(winstate::monitor) {}
};

class RecorderWindow : public ToolWindow
{
public:
    RecorderWindow() : ToolWindow(winstate::recorder) {}
};

class MeterWindow : public ToolWindow
{
public:
    MeterWindow() : ToolWindow(winstate::meter) {}
};

// The one tool window the user sizes, by its corner.
class RtaWindow : public ToolWindow
{
public:
    static constexpr int maximumSize = 10000;

    RtaWindow();
};

class MainMeterWindow : public ToolWindow
{
public:
    MainMeterWindow() : ToolWindow(winstate::mainmtr) {}
};

class EditAssignWindow : public ToolWindow
{
public:
    EditAssignWindow() : ToolWindow(winstate::editassign) {}
};

// Assign set A, B or C (set 0 to 2).
class UserAssignWindow : public ToolWindow
{
public:
    explicit UserAssignWindow(int assignSet) : ToolWindow(winstate::setA + assignSet), set(assignSet) {}

    const int set;
};
