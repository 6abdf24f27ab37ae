// What the tool-window modules and the record dispatch agree on. Each
// module's stage reaches its module through one of these; a module that is
// not built yet leaves its stage without a target, and the stage then does
// only its own work on the trees. Tabs are selected with change
// notification, so that the module's tab-change handling runs.
#pragma once

#include "model/os_msg.h"

class Cparam;

// A module or page that takes every record through its own handler (the
// setup, routing, library and recorder modules, the user-assign pages, the
// analyser).
class RecordTarget
{
public:
    virtual ~RecordTarget() = default;
    virtual void processMessage(sMSG* record) = 0;
};

// The show control window.
class ShowControlTarget
{
public:
    virtual ~ShowControlTarget() = default;
    // 8 while built with the console show's pages, else 4.
    virtual int tabCount() const = 0;
    virtual void selectTab(int tab) = 0;
    // The editor show's cue, scene and snippet pages.
    virtual void offerEditorShowPages(sMSG* record) = 0;
    // The safes page, which keeps the safes mirror bits and the header
    // masks in step itself.
    virtual void offerSafesPage(sMSG* record) = 0;
    // The console show's cue, scene and snippet pages, then the cue MIDI
    // page; only while there are eight tabs.
    virtual void offerConsoleShowPages(sMSG* record) = 0;
    virtual void offerMidiPage(sMSG* record) = 0;
};

// The monitor window: monitor page, talkback pages A and B, oscillator page.
class MonitorTarget
{
public:
    virtual ~MonitorTarget() = default;
    virtual void selectTab(int tab) = 0;
    virtual void setMonitorMeter(int channel, float value) = 0;
    // The monitor page's controls bound to p show its value (selector
    // position, on/off buttons, level and delay controls with their boxes).
    virtual void showMonitorControls(const Cparam* p) = 0;
    // The monitor delay's feet or metres box reads its mirror again.
    virtual void rereadMonitorDelayBox(bool feet) = 0;
    virtual void offerTalkback(int page, sMSG* record) = 0;
    virtual void setOscillatorMeter(float value) = 0;
    // The oscillator page's controls bound to p show its value (selector,
    // button rows, on switch, level controls with their boxes).
    virtual void showOscillatorControls(const Cparam* p) = 0;
};

// The edit-assign window with its three user control pages.
class AssignTarget
{
public:
    static constexpr int sets = 3;

    virtual ~AssignTarget() = default;
    virtual void selectTab(int tab) = 0;
    virtual void offerUserControl(int set, sMSG* record) = 0;
};

// The meter window: Channel, Mix Bus, Aux/FX, In/Out and Automix tabs.
class MeterTarget
{
public:
    enum Tab
    {
        channelTab,
        mixBusTab,
        auxFxTab,
        inOutTab,
        automixTab
    };
    static constexpr int automixChannels = 8;

    virtual ~MeterTarget() = default;
    virtual int shownTab() const = 0;
    virtual void selectTab(int tab) = 0;
    // The meters of a level page (tabs 0-3), in batch order.
    virtual void setPageMeters(int tab, const float* values, int count) = 0;
    virtual void repaintPage(int tab) = 0;

    // Automix page.
    virtual void drawGroups() = 0;
    // The group-enable buttons bound to p show it; the page repaints.
    virtual void showGroupEnable(const Cparam* p) = 0;
    // The faders and weight controls bound to p show its value.
    virtual void showAutomixControls(const Cparam* p) = 0;
    // Whether the page and all its parents are enabled.
    virtual bool automixEnabled() const = 0;
    virtual void drawColors() = 0;
    virtual void setAutomixFaderMeter(int channel, float value) = 0;
    // Stores the gain in dB (-12 to 0) and redraws only when it changed.
    virtual void setAutomixGain(int channel, float dB) = 0;
};

// The main and solo meter: mono/centre, left and right.
class MainSoloMeterTarget
{
public:
    enum Meter
    {
        monoMeter,
        leftMeter,
        rightMeter
    };

    virtual ~MainSoloMeterTarget() = default;
    virtual void setMainMeter(int meter, float value) = 0;
    virtual void repaintMeters() = 0;
};
