#include "RecordDispatch.h"

#include "link/MyMessage.h"
#include "link/OscCom.h"
#include "model/logic.h"
#include "widgets/keepfocus.h"

#include <cstring>

RecordDispatch::RecordDispatch() { stages.fill(&empty); }

void RecordDispatch::setStage(Stage place, DispatchStage* stage) { stages[place] = stage != nullptr ? stage : &empty; }

void RecordDispatch::dispatch(sMSG record)
{
    // What the console changed is shown wherever it is, and the focus stays
    // in the window the user works in.
    const KeepFocus keep(record_fromConsole(record));
    // Each stage works on its own copy, so that none can change what a later
    // one is told.
    for (DispatchStage* s : stages)
    {
        sMSG copy = record;
        s->processMessage(&copy);
    }
}

bool RecordDispatch::decode(const juce::Message& message, sMSG& record)
{
    const auto* my = dynamic_cast<const MyMessage*>(&message);
    if (my == nullptr || my->payload.getSize() < sizeof record)
        return false;
    std::memcpy(&record, my->payload.getData(), sizeof record);
    return true;
}

Cparam* dispatch_param(const sMSG* record)
{
    if (record == nullptr || record->kind != MSG_NOTIFY)
        return nullptr;
    return static_cast<Cparam*>(record->payload);
}

