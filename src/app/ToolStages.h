// The dispatch stages of the tool-window modules, from setup to the main
// solo meter. Each reaches its module through a target (pageapi), absent
// while the module is not built; the work a stage does on the trees itself
// (mirror parameters, safes masks, direct sends) runs with or without it.
#pragma once

#include "RecordDispatch.h"

#include "pageapi/ModuleTargets.h"

#include <array>
#include <functional>
#include <optional>

// A module that handles every record itself. A module built late must
// show the tab the console's screen chose meanwhile: while the module is
// absent, the stage keeps the last record that chose one and hands it over
// when the module comes. Letting go of a module forgets it.
class ModuleStage : public DispatchStage
{
public:
    using TabOfPage = int (*)(int page);

    // The module's tabs follow the page of console screen n, mapped by tabOf
    // (-1 for a page without a tab).
    void followScreen(int n, TabOfPage tabOf);
    void setTarget(RecordTarget* t);
    void processMessage(sMSG* record) override;

protected:
    RecordTarget* target = nullptr;

private:
    int screen = -1;
    TabOfPage tabOfPage = nullptr;
    std::optional<sMSG> tabChoice;
};

// The routing module; the output delays' mirrors follow their times with
// or without it.
class RoutingStage : public ModuleStage
{
public:
    void processMessage(sMSG* record) override;
};

// The library module; the scope words follow their toggles with or
// without it.
class LibraryStage : public ModuleStage
{
public:
    void processMessage(sMSG* record) override;
};

// The recorder module is replaced at every show of its window: the stage
// asks for the current one with each record. Until the first show there is
// none, and the stage asks for the names of a mounted stick's entries.
class RecorderStage : public DispatchStage
{
public:
    using Source = std::function<RecordTarget*()>;
    void setSource(Source s) { source = std::move(s); }
    void processMessage(sMSG* record) override;

private:
    Source source;
};

// Until the setup module exists, its connection page hears of the changes.
class SetupStage : public ModuleStage
{
public:
    void processMessage(sMSG* record) override;
};

// Show window tabs, the safes mirrors and the console show's pages.
class ShowControlStage : public DispatchStage
{
public:
    void setTarget(ShowControlTarget* t) { target = t; }
    void processMessage(sMSG* record) override;

    // The show tab a scenes-screen page shows; -1 for none.
    static int showTab(int page);

private:
    ShowControlTarget* target = nullptr;
};

// Monitor page with the monitor delay mirrors, talkback, oscillator. While
// the module is absent, the stage keeps the tab the console chose last.
class MonitorStage : public DispatchStage
{
public:
    void setTarget(MonitorTarget* t);
    void processMessage(sMSG* record) override;

private:
    void monitorDelay(const Cparam* p);

    MonitorTarget* target = nullptr;
    std::optional<int> tabChoice;
};

// Edit-assign tabs and pages, and the three user-assign pages. While the
// edit-assign module is absent, the stage keeps the tab the console chose
// last and selects it when the module comes.
class AssignStage : public DispatchStage
{
public:
    void setTarget(AssignTarget* t);
    void setUserAssigns(int set, RecordTarget* page) { userAssigns[static_cast<size_t>(set)] = page; }
    void processMessage(sMSG* record) override;

private:
    AssignTarget* target = nullptr;
    std::optional<int> tabChoice;
    std::array<RecordTarget*, AssignTarget::sets> userAssigns{};
};

// Meter window tabs, the level pages and the automix page. While the
// module is absent, the stage keeps the tab the console chose last.
class MeterStage : public DispatchStage
{
public:
    void setTarget(MeterTarget* t);
    void processMessage(sMSG* record) override;

    // The meter tab a meters-screen page shows; -1 for none (the analyser
    // page opens its own window).
    static int meterTab(int page);

private:
    void levelPage(const sMSG* record, const Cparam* p);
    void automix(const sMSG* record, const Cparam* p);

    MeterTarget* target = nullptr;
    std::optional<int> tabChoice;
};

// The analyser, then the main solo meter.
class AnalyserStage : public DispatchStage
{
public:
    void setAnalyser(RecordTarget* t) { analyser = t; }
    void setMainSoloMeter(MainSoloMeterTarget* t) { meter = t; }
    void processMessage(sMSG* record) override;

private:
    RecordTarget* analyser = nullptr;
    MainSoloMeterTarget* meter = nullptr;
};

// Stages 4 to 12, registered with the dispatch in their order.
struct ToolStages
{
    explicit ToolStages(RecordDispatch& dispatch);

    SetupStage setup;
    RoutingStage routing;
    ShowControlStage showControl;
    LibraryStage library;
    MonitorStage monitor;
    AssignStage assign;
    RecorderStage recorder;
    MeterStage meters;
    AnalyserStage analyser;
};
