/*
 * Defines a dynamics page entirely as data: one constant table holds the functions that pick each
 * parameter out of a strip, the choice texts, the control bounds and the captions. The constructor
 * hands this table to DynamicsPage, and the class adds no behaviour of its own. Changes to what
 * the page shows are therefore made in the table, whose entries are matched by position.
 */
#include "channel/ChannelComp.h"

#include "channel/keysolo.h"

#include "model/channel.h"

namespace
{
// compSpec repeats the lengths of these four arrays as plain numbers, 6 here and 2 for the others,
// so a text added or removed needs its count changed as well.
const char* ccsknee[] = { "0", "1", "2", "3", "4", "5" };
const char* ccscompexp[] = { "Comp", "Exp" };
const char* ccslinlog[] = { "Lin", "Log" };
const char* ccsrmspeak[] = { "Peak", "RMS" };

constexpr int gridScale = 11;

const DynamicsPageSpec compSpec{
    "ChannelComp",
    keysolo::dynPage,
    [](const Cchannel& c) { return c.dyn != nullptr; },
    &Cdyngraph::setDynDiag,
    CtimeCurve::KIND_DYN,
    [](const Cchannel& c) { return c.dyn->on; },
    [](const Cchannel& c) { return c.dyn->thr; },
    [](const Cchannel& c) { return c.dyn->keysrc; },
    [](const Cchannel& c) { return c.dyn->filter->on; },
    [](const Cchannel& c) { return c.dyn->filter->type; },
    [](const Cchannel& c) { return c.dyn->filter->f; },
    [](const Cchannel& c) { return c.dyn->autoOn; },
    {
        [](const Cchannel& c) { return c.dyn->thr; },
        [](const Cchannel& c) { return c.dyn->knee; },
        [](const Cchannel& c) { return c.dyn->ratio; },
        [](const Cchannel& c) { return c.dyn->on; },
        [](const Cchannel& c) { return c.dyn->mode; },
    },
    2,
    { 186, 160, 44, 114 },
    { 190, 144, 62, 17 },
    3,
    { 232, 169, 38, 102 },
    2,
    {
        { [](const Cchannel& c) { return c.dyn->knee; }, ccsknee, 6, true, 16, { 334, 20, 43, 96 }, false },
        { [](const Cchannel& c) { return c.dyn->mode; }, ccscompexp, 2, false, 62, { 213, 116, 124, 18 }, false },
        { [](const Cchannel& c) { return c.dyn->env; }, ccslinlog, 2, true, 19, { 386, 30, 43, 38 }, true },
        { [](const Cchannel& c) { return c.dyn->det; }, ccsrmspeak, 2, true, 19, { 386, 74, 43, 38 }, false },
    },
    DynamicsPageSpec::withTimeAndFilter(
        {
            { [](const Cchannel& c) { return c.dyn->ratio; }, { 280, 160, 32, 114 }, { 280, 144, 42, 17 }, gridScale,
              { 280, 164, 32, 106 }, false },
            { [](const Cchannel& c) { return c.dyn->mix; }, { 330, 160, 32, 114 }, { 326, 144, 46, 17 }, gridScale,
              { 330, 164, 32, 106 }, false },
            { [](const Cchannel& c) { return c.dyn->mgain; }, { 380, 160, 32, 114 }, { 375, 144, 54, 17 }, gridScale,
              { 380, 164, 32, 106 }, false },
        },
        [](const Cchannel& c) { return c.dyn->attack; }, [](const Cchannel& c) { return c.dyn->hold; },
        [](const Cchannel& c) { return c.dyn->release; }, [](const Cchannel& c) { return c.dyn->filter->type; },
        [](const Cchannel& c) { return c.dyn->filter->f; }),
    {
        { "Knee", { 334, 116, 50, 18 }, false, juce::Justification::centredLeft },
        { "Threshold", { 160, 274, 95, 18 }, false, juce::Justification::centred },
        { "GR", { 240, 274, 20, 18 }, false, juce::Justification::centred },
        { "Ratio", { 270, 274, 50, 18 }, false, juce::Justification::centred },
        { "Mix", { 320, 274, 50, 18 }, false, juce::Justification::centred },
        { "Gain", { 370, 274, 50, 18 }, false, juce::Justification::centred },
    },
};
} // namespace

// compSpec has static storage, so it outlives each page that refers to it.
ChannelComp::ChannelComp(MainView* o) : DynamicsPage(o, compSpec) {}
