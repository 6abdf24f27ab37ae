// Stages 8 to 12: monitor, assign, meters, analyser and main solo meter
// (the recorder stage is a plain module stage).
#include "StripAreaStage.h"
#include "ToolStages.h"
#include "stagehelpers.h"

#include "link/OscCom.h"
#include "meters/MonitorModuleTabbedComponent.h"
#include "model/config.h"
#include "model/local.h"
#include "model/prefs.h"
#include "model/root.h"

#include <algorithm>

namespace
{
constexpr int metersScreen = 1;
constexpr int monitorScreen = 6;
constexpr int assignScreen = 9;
constexpr int analyserPage = 4;
constexpr int monitorBatch = 11;
constexpr int oscillatorValue = 4;
constexpr int faderBatch = 0;
constexpr int mainBatch = 5;
constexpr int automixBatch = 16;
constexpr int automixGainOffset = 88;
constexpr int talkbackPages = 2;
constexpr int firstBus = 48;

constexpr int lastStrip = Croot::stripCount - 1;
// Used as a page's first strip, it makes isStripMix refuse at its first < 0 test, so no mix change
// repaints that page.
constexpr int noStrip = -1;

// A level page of the meter window: the batch it shows and the strips whose
// mix on-switch repaints it (their numbers turn red while muted).
struct LevelPage
{
    int batch;
    int count;
    int first;
    int last;
};
// Indexed by tab number, so the rows must keep the order of the tabs from channelTab to inOutTab.
constexpr LevelPage levelPages[] = {
    { 1, 96, 0, 31 },               // Channel
    { 2, 49, firstBus, lastStrip }, // Mix Bus
    { 3, 22, 32, 47 },              // Aux/FX
    { 4, 82, noStrip, noStrip },    // In/Out
};

// Call it only after isMeterBatch has accepted the record: that test rules out a null payload, and
// nothing here checks the length.
const float* floats(const sMSG* record) { return static_cast<const float*>(record->payload); }

bool isMeterBatch(const sMSG* record, int batch)
{
    return record->kind == MSG_METERS && record->type == 1 && record->index == batch && record->payload != nullptr;
}

// Whether p is the given mix parameter of the strip the record is about.
bool isStripMix(const sMSG* record, const Cparam* p, int first, int last, Cparam* Cchmix::*member)
{
    // The range test must come before the lookup, because the record's index subscripts
    // root->strips directly. With first 48, a record for strip 47 is refused without touching the
    // array.
    const int strip = record->index;
    if (record->type != NODE_MIX || first < 0 || strip < first || strip > last)
        return false;
    const Cchannel* channel = root->strips[strip];
    return channel != nullptr && channel->mix != nullptr && channel->mix->*member == p;
}
} // namespace

// ------------------------------------------------------------------ monitor

void MonitorStage::setTarget(MonitorTarget* t)
{
    // A tab chosen while there was no target waits in tabChoice and is passed on here together
    // with the new target.
    target = t;
    stage_handOverTab(target, tabChoice);
}

void MonitorStage::processMessage(sMSG* record)
{
    const Cparam* p = dispatch_param(record);
    if (p != nullptr && p == stage_screenPage(monitorScreen))
    {
        // With a target the page number goes straight to it; without one, only a number below
        // tabCount is remembered for setTarget.
        if (target != nullptr && p->value >= 0)
            target->selectTab(p->value);
        else if (target == nullptr && p->value >= 0 && p->value < MonitorModuleTabbedComponent::tabCount)
            tabChoice = p->value;
        // A page choice ends here, whether or not it was usable, so the controls below never see
        // it.
        return;
    }
    // Worked out once because one batch feeds two places: values 0 and 1 go to the monitor meters,
    // value 4 to the oscillator meter further down.
    const bool levels = isMeterBatch(record, monitorBatch);
    if (target != nullptr && levels)
    {
        target->setMonitorMeter(0, floats(record)[0]);
        target->setMonitorMeter(1, floats(record)[1]);
    }
    // Runs without a target too, so the delay and its mirrors are kept in step while no module
    // exists.
    if (p != nullptr)
        monitorDelay(p);
    if (target != nullptr)
    {
        if (p != nullptr && record->type == NODE_SOLO)
            target->showMonitorControls(p);
        // Each talkback page is offered the whole record, even one that carries no parameter.
        for (int page = 0; page < talkbackPages; ++page)
            target->offerTalkback(page, record);
        if (levels)
            target->setOscillatorMeter(floats(record)[oscillatorValue]);
        if (p != nullptr)
            target->showOscillatorControls(p);
    }
    // The queue never sends "/-" paths, so the oscillator switch and the
    // lamp go to the console from here, once, and only when the editor
    // changed them: sent back, a console's change could overwrite a newer
    // one made there meanwhile.
    if (p != nullptr && (p == root->stat->oscOn || p == root->prefs->lampon) && !record_fromConsole(*record))
        osc::sendDirect(const_cast<Cparam*>(p));
}

// The monitor delay and its two mirrors hold one index, as the output
// delays do.
void MonitorStage::monitorDelay(const Cparam* p)
{
    Cparam* const delay = root->config->solo->delaytime;
    if (p == delay)
    {
        // A delay set to index 10 puts 10 in both mirrors; a mirror set to 10 takes the branch
        // below and writes the delay.
        local->mondel_ft->setInt(p->value);
        local->mondel_mt->setInt(p->value);
    }
    else if (p == local->mondel_ft || p == local->mondel_mt)
    {
        delay->setInt(p->value);
        // The flag tells the target which mirror changed: true for mondel_ft, false for mondel_mt.
        if (target != nullptr)
            target->rereadMonitorDelayBox(p == local->mondel_ft);
    }
}

// ------------------------------------------------------------------- assign

void AssignStage::setTarget(AssignTarget* t)
{
    target = t;
    stage_handOverTab(target, tabChoice);
}

void AssignStage::processMessage(sMSG* record)
{
    const Cparam* p = dispatch_param(record);
    // Screen pages count from 1 and tabs from 0, so page 1 selects tab 0; page 0 chooses no tab.
    const bool choosesTab = p != nullptr && p == stage_screenPage(assignScreen) && p->value >= 1;
    if (target == nullptr && choosesTab && p->value <= AssignTarget::sets)
        tabChoice = p->value - 1;
    else if (target != nullptr)
    {
        // A record that chooses a tab is not offered to the sets as a control change.
        if (choosesTab)
            target->selectTab(p->value - 1);
        else
            for (int set = 0; set < AssignTarget::sets; ++set)
                target->offerUserControl(set, record);
    }
    // These pages get every record, tab choices included, and do not depend on the target; an
    // empty slot is skipped.
    for (RecordTarget* page : userAssigns)
        if (page != nullptr)
            page->processMessage(record);
}

// ------------------------------------------------------------------- meters

int MeterStage::meterTab(int page)
{
    // Gives -1 for a negative page and for page 4, which have no tab here; any page number above
    // automixTab is clamped to it.
    return page < 0 || page == analyserPage ? -1 : std::min(page, static_cast<int>(MeterTarget::automixTab));
}

void MeterStage::setTarget(MeterTarget* t)
{
    target = t;
    stage_handOverTab(target, tabChoice);
}

void MeterStage::processMessage(sMSG* record)
{
    const Cparam* p = dispatch_param(record);
    // The analyser's page has no tab here; like the others it goes no
    // further in this window.
    if (p != nullptr && p == stage_screenPage(metersScreen))
    {
        // A result of -1 fails both branches, so such a page changes neither the shown tab nor the
        // remembered one.
        if (const int tab = meterTab(p->value); tab >= 0 && target != nullptr)
            target->selectTab(tab);
        else if (tab >= 0)
            tabChoice = tab;
        return;
    }
    // levelPage and automix use the target without testing it, so they rely on this return.
    if (target == nullptr)
        return;
    levelPage(record, p);
    automix(record, p);
}

void MeterStage::levelPage(const sMSG* record, const Cparam* p)
{
    const int tab = target->shownTab();
    // Keeps the subscript inside levelPages. Only the shown tab is served, so batches for the
    // other level pages are dropped.
    if (tab < MeterTarget::channelTab || tab > MeterTarget::inOutTab)
        return;
    const LevelPage& page = levelPages[tab];
    if (isMeterBatch(record, page.batch))
        target->setPageMeters(tab, floats(record), page.count);
    else if (p != nullptr && isStripMix(record, p, page.first, page.last, &Cchmix::on))
        target->repaintPage(tab);
}

void MeterStage::automix(const sMSG* record, const Cparam* p)
{
    // Unlike the level pages, the automix values are passed on whichever tab is shown.
    if (isMeterBatch(record, faderBatch))
        for (int k = 0; k < MeterTarget::automixChannels; ++k)
            target->setAutomixFaderMeter(k, floats(record)[k]);
    if (isMeterBatch(record, automixBatch))
    {
        // This batch is read as 16-bit values, not floats: the gain of channel k is at position 88
        // + k, so channel 3 reads value 91.
        const auto* s = static_cast<const short*>(record->payload);
        for (int k = 0; k < MeterTarget::automixChannels; ++k)
            target->setAutomixGain(k, dispatch_automixGain(s[automixGainOffset + k], stage_linkUp()));
    }
    if (p == nullptr)
        return;
    if (record->type == NODE_AMIXENABLE || record->type == NODE_AUTOMIX)
        target->drawGroups();
    if (record->type == NODE_AMIXENABLE)
        target->showGroupEnable(p);
    target->showAutomixControls(p);
    for (int k = 0; k < MeterTarget::automixChannels; ++k)
    {
        const Cchannel* channel = root->strips[k];
        // Parameters are matched by address. A colour or group change redraws only while automix
        // is enabled, and one drawColors call is enough, so the search stops at the first match.
        if ((p == channel->config->color || p == channel->automix->group) && target->automixEnabled())
        {
            target->drawColors();
            return;
        }
    }
}

// ---------------------------------------------------------------- analyser

void AnalyserStage::processMessage(sMSG* record)
{
    // The analyser and the meter are independent: the analyser gets every record, even when there
    // is no meter.
    if (analyser != nullptr)
        analyser->processMessage(record);
    if (meter == nullptr)
        return;
    // The payload must hold at least 27 floats, as values 24 to 26 are read. Otherwise, only a
    // fader change on strips 48 to lastStrip repaints the meters.
    if (isMeterBatch(record, mainBatch))
    {
        meter->setMainMeter(MainSoloMeterTarget::leftMeter, floats(record)[24]);
        meter->setMainMeter(MainSoloMeterTarget::rightMeter, floats(record)[25]);
        meter->setMainMeter(MainSoloMeterTarget::monoMeter, floats(record)[26]);
    }
    else if (const Cparam* p = dispatch_param(record); p != nullptr && isStripMix(record, p, firstBus, lastStrip, &Cchmix::fader))
        meter->repaintMeters();
}
