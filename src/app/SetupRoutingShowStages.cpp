// Stages 4 to 7: setup, routing, show control and library.
#include "ToolStages.h"
#include "stagehelpers.h"

#include "ConnectPageBase.h"

#include "library/library.h"
#include "model/local.h"
#include "model/root.h"
#include "show/scenesafes.h"

namespace
{
constexpr int routingScreen = 2;
constexpr int scenesScreen = 8;
constexpr int delayOutputs = Clocal::outputDelays;
} // namespace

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
}

void ModuleStage::processMessage(sMSG* record)
{
    if (target != nullptr)
        target->processMessage(record);
}

void LibraryStage::processMessage(sMSG* record)
{
    lib_followScopeToggle(dispatch_param(record));
    ModuleStage::processMessage(record);
}

void SetupStage::processMessage(sMSG* record)
{
    if (target != nullptr)
        target->processMessage(record);
    else if (record->kind == MSG_NOTIFY && pConnect != nullptr)
        pConnect->processMessage(record);
}

// ------------------------------------------------------------------ routing

int RoutingStage::routingTab(int page) { return stage_tabOf({ 0, 1, 1, 2, 3, 4, 6, 7, 9 }, page); }

void RoutingStage::processMessage(sMSG* record)
{
    const Cparam* p = dispatch_param(record);
    if (p != nullptr && p == stage_screenPage(routingScreen))
    {
        const int tab = routingTab(p->value);
        if (target != nullptr && tab >= 0)
            target->selectTab(tab);
        return;
    }
    offerGrid(0, 1, record);
    if (p != nullptr)
        outputDelay(p);
    offerGrid(2, 3, record);
    if (p != nullptr)
        speakerSetup(record, p);
    offerGrid(4, 6, record);
    if (target != nullptr)
        for (int page = 0; page < RoutingTarget::userPages; ++page)
            target->offerUserPage(page, record);
}

void RoutingStage::offerGrid(int first, int last, sMSG* record)
{
    if (target != nullptr)
        for (int page = first; page <= last; ++page)
            target->offerGridPage(page, record);
}

// The console's delay time and its two editor-side mirrors hold one index;
// a change of any of them is copied to the others, and the console's echo of
// a mirrored edit brings the second mirror along.
void RoutingStage::outputDelay(const Cparam* p)
{
    for (int k = 0; k < delayOutputs; ++k)
    {
        const Cchdelay* delay = root->outputs[k]->delay;
        Cparam* const feet = local->outputdelay_ft[k];
        Cparam* const metres = local->outputdelay_mt[k];
        if (p == delay->on)
        {
            if (target != nullptr)
                target->showDelayOn(k, p->value == 1);
        }
        else if (p == delay->time)
        {
            if (target != nullptr)
                target->showDelayTime(k, p->value);
            feet->setInt(p->value);
            metres->setInt(p->value);
        }
        else if (p == feet || p == metres)
        {
            delay->time->setInt(p->value);
            if (target != nullptr)
                target->rereadDelayBox(k, p == feet);
        }
        else
            continue;
        return;
    }
}

void RoutingStage::speakerSetup(const sMSG* record, const Cparam* p)
{
    if (target == nullptr || (record->type != NODE_UV && record->type != NODE_OUTPUT))
        return;
    target->refreshSpeakerTable();
    const int selector = target->speakerSelectorOf(p);
    if (selector == 0)
        target->setSpeakerModels();
    if (selector >= 0)
        target->selectSpeakerItem(selector, p->value);
    target->repaintSpeakerPage();
}

// ------------------------------------------------------------- show control

int ShowControlStage::showTab(int page) { return stage_tabOf({ 4, 5, 6, 3, 3, 7 }, page); }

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
    if (target != nullptr && target->tabCount() == 8)
    {
        target->offerConsoleShowPages(record);
        target->offerMidiPage(record);
    }
}
