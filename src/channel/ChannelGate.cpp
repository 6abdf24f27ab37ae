/*
 * Describes the gate page as data: a constant table of accessors, positions and captions that
 * DynamicsPage receives in the constructor. The accessors take the channel as an argument, so the
 * one table serves whichever strip is shown.
 */
#include "channel/ChannelGate.h"

#include "channel/keysolo.h"

#include "model/channel.h"

namespace
{
// Listed in the order of the gate's mode values. The count 5 in the table below must follow the
// length of this list.
const char* ccsgmode[] = { "Exp 2:1", "Exp 3:1", "Exp 4:1", "Gate", "Ducker" };

// Filled by position, so an entry put in or left out shifts the meaning of those after it. The
// accessors follow c.gate without a test; the first lambda, which tells whether the channel has a
// gate, has to be asked before them.
const DynamicsPageSpec gateSpec{
    "ChannelGate",
    keysolo::gatePage,
    [](const Cchannel& c) { return c.gate != nullptr; },
    &Cdyngraph::setGateDiag,
    CtimeCurve::KIND_GATE,
    [](const Cchannel& c) { return c.gate->on; },
    [](const Cchannel& c) { return c.gate->thr; },
    [](const Cchannel& c) { return c.gate->keysrc; },
    [](const Cchannel& c) { return c.gate->filter->on; },
    [](const Cchannel& c) { return c.gate->filter->type; },
    [](const Cchannel& c) { return c.gate->filter->f; },
    nullptr,
    {
        [](const Cchannel& c) { return c.gate->thr; },
        [](const Cchannel& c) { return c.gate->range; },
        [](const Cchannel& c) { return c.gate->on; },
        [](const Cchannel& c) { return c.gate->mode; },
    },
    1,
    { 208, 160, 44, 114 },
    { 208, 144, 62, 17 },
    2,
    { 260, 169, 38, 102 },
    1,
    {
        { [](const Cchannel& c) { return c.gate->mode; }, ccsgmode, 5, true, 18, { 336, 28, 68, 90 }, false },
    },
    DynamicsPageSpec::withTimeAndFilter(
        {
            { [](const Cchannel& c) { return c.gate->range; }, { 310, 160, 32, 114 }, { 305, 144, 62, 17 }, 4,
              { 310, 164, 47, 106 }, false },
        },
        [](const Cchannel& c) { return c.gate->attack; }, [](const Cchannel& c) { return c.gate->hold; },
        [](const Cchannel& c) { return c.gate->release; }, [](const Cchannel& c) { return c.gate->filter->type; },
        [](const Cchannel& c) { return c.gate->filter->f; }),
    {
        { "Mode", { 336, 120, 50, 18 }, false, juce::Justification::centredLeft },
        { "Threshold", { 200, 274, 95, 18 }, false, juce::Justification::centredLeft },
        { "GR", { 268, 274, 20, 18 }, false, juce::Justification::centredLeft },
        { "Range", { 308, 274, 95, 18 }, false, juce::Justification::centredLeft },
    },
};
} // namespace

// The table has static lifetime, so it outlives any page built on it.
ChannelGate::ChannelGate(MainView* o) : DynamicsPage(o, gateSpec) {}
