// The central dispatch of change records, meter blocks and blink ticks: one
// record at a time is offered to every stage of the surface in a fixed order.
// No stage consumes a record and none stops a later one.
#pragma once

#include "model/os_msg.h"

#include <juce_events/juce_events.h>

#include <array>

class Cparam;

// One stage of the dispatch: a part of the surface that is told about every
// record and refreshes whatever of it shows the changed value.
class DispatchStage
{
public:
    virtual ~DispatchStage() = default;
    virtual void processMessage(sMSG* record) = 0;
};

// A stage whose pages do not exist yet: the record passes it unchanged.
class EmptyStage : public DispatchStage
{
public:
    void processMessage(sMSG*) override {}
};

class RecordDispatch
{
public:
    // The stages in the order every record reaches them.
    enum Stage
    {
        channelEditor,
        stripArea,
        topBar,
        setup,
        routing,
        scenes,
        library,
        monitor,
        assign,
        recorder,
        meters,
        analyser,
        sectionWindows,
        followUp,
        stageCount
    };

    RecordDispatch();

    // The stage object at a place in the order; null puts the empty stage
    // back. The dispatch does not own the stages.
    void setStage(Stage place, DispatchStage* stage);
    DispatchStage* stage(Stage place) const { return stages[place]; }

    // Offers one record to every stage in order.
    void dispatch(sMSG record);
    // Takes the record out of a framework message; false for a block too
    // short to hold one.
    static bool decode(const juce::Message& message, sMSG& record);

private:
    EmptyStage empty;
    std::array<DispatchStage*, stageCount> stages;
};

// The parameter an 'N' record is about, or null for any other record.
Cparam* dispatch_param(const sMSG* record);

