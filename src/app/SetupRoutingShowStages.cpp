// Stages 4 to 7: setup, routing, show control and library. The routing
// module takes its records whole.
#include "ToolStages.h"
#include "stagehelpers.h"

#include "ConnectPageBase.h"

#include "library/library.h"
#include "model/root.h"
#include "recorders/RecordControl.h"
#include "routing/RoutDelay.h"
#include "routing/RoutingModuleTabbedComponent.h"
#include "show/scenesafes.h"

namespace
{
constexpr int routingScreen = 2;
constexpr int scenesScreen = 8;
} // namespace

// Every stage registered here is a member of this object and the dispatch keeps only their
// addresses, so this object has to outlive the dispatch's use of them.
ToolStages::ToolStages(RecordDispatch& dispatch)
{
    dispatch.setStage(RecordDispatch::setup, &setup);
    dispatch.setStage(RecordDispatch::routing, &routing);
    dispatch.setStage(RecordDispatch::scenes, &showControl);
    dispatch.setStage(RecordDispatch::library, &library);
    dispatch.setStage(RecordDispatch::monitor, &monitor);
    dispatch.setStage(RecordDispatch::assign, &assign);
    dispatch.setStage(RecordDispatch::recorder, &recorder);
    dispatch.setStage(RecordDispatch::meters, &meters);
    dispatch.setStage(RecordDispatch::analyser, &analyser);
    routing.followScreen(routingScreen, RoutingModuleTabbedComponent::tabOfPage);
}

void ModuleStage::followScreen(int n, TabOfPage tabOf)
{
    screen = n;
    tabOfPage = tabOf;
}

// The kept tab choice is swapped out before it is delivered, so a target gets it at most once.
// Setting null discards it too.
void ModuleStage::setTarget(RecordTarget* t)
{
    target = t;
    std::optional<sMSG> choice;
    choice.swap(tabChoice);
    if (target != nullptr && choice)
        target->processMessage(&*choice);
}

// Without a target, only a page change of the followed screen is kept, the latest replacing the
// one before. A page that maps to no tab (negative) leaves an earlier choice standing.
void ModuleStage::processMessage(sMSG* record)
{
    if (target != nullptr)
    {
        target->processMessage(record);
        return;
    }
    const Cparam* p = dispatch_param(record);
    if (p != nullptr && tabOfPage != nullptr && p == stage_screenPage(screen) && tabOfPage(p->value) >= 0)
        tabChoice = *record;
}

// With no target to do it, the mirrors are followed here; the base class then still keeps a tab
// choice from the same record.
void RoutingStage::processMessage(sMSG* record)
{
    if (target == nullptr)
        RoutDelay::followMirrors(dispatch_param(record));
    ModuleStage::processMessage(record);
}

void RecorderStage::processMessage(sMSG* record)
{
    // The source is asked again at each record, so the target may come and go between records; an
    // unset source counts as no target.
    if (RecordTarget* target = source ? source() : nullptr; target != nullptr)
        target->processMessage(record);
    else
        RecordControl::followDirectory(*record);
}

void LibraryStage::processMessage(sMSG* record)
{
    // Done before the target hears of the record, and also when there is none.
    lib_followScopeToggle(dispatch_param(record));
    ModuleStage::processMessage(record);
}

void SetupStage::processMessage(sMSG* record)
{
    // Without a target, only parameter changes go on to the connect page; meter blocks and ticks
    // end here.
    if (target != nullptr)
        target->processMessage(record);
    else if (record->kind == MSG_NOTIFY && pConnect != nullptr)
        pConnect->processMessage(record);
}

// ------------------------------------------------------------- show control

int ShowControlStage::showTab(int page) { return stage_tabOf({ 4, 5, 6, 3, 3, 7 }, page); }

// A page change of the show screen ends here even when it selects no tab, so the pages below are
// not offered it. Other records go to the target's pages or, with no target, keep the safes'
// mirror and header in step: a local change is carried to the header, a show change back to the
// mirror.
void ShowControlStage::processMessage(sMSG* record)
{
    const Cparam* p = dispatch_param(record);
    if (p != nullptr && p == stage_screenPage(scenesScreen))
    {
        const int tab = showTab(p->value);
        if (target != nullptr && stage_linkUp() && tab >= 0)
            target->selectTab(tab);
        return;
    }
    if (target != nullptr)
    {
        target->offerEditorShowPages(record);
        target->offerSafesPage(record);
    }
    else if (p != nullptr && record->type == NODE_LOCAL)
        SceneSafes::mirrorToHeader(p);
    else if (p != nullptr && record->type == NODE_SHOW)
        SceneSafes::headerToMirror(p);
    // These two offers are made only to a target with exactly eight tabs; with any other count it
    // gets just the two above.
    if (target != nullptr && target->tabCount() == 8)
    {
        target->offerConsoleShowPages(record);
        target->offerMidiPage(record);
    }
}
