/*
 * Lays out the solo and monitor settings as a fixed page and binds its controls to parameters of
 * the solo record. Constant tables give texts, parameters and places; the constructor builds the
 * controls from them and resized places them by the same index. showParam goes the other way and
 * brings a changed parameter back to the controls that hold it. The delay time appears three
 * times: on its fader, and in feet and metres through two local mirror parameters, whose boxes
 * rereadDelayBox refreshes.
 */
#include "MonitorControl.h"
#include "MonitorPanels.h"

#include "model/config.h"
#include "model/local.h"
#include "model/root.h"
#include "widgets/lookandfeel.h"

namespace
{
using monitorpanel::Caption;

// root, its config and the solo record must exist before a MonitorControl is built, since the
// constructor binds its controls through here.
Csolo& solo() { return *root->config->solo; }

using Place = juce::Rectangle<int>;

struct Option
{
    const char* text;
    // A pointer to a member, not to a parameter: the table needs no model when it is initialised,
    // and is resolved against solo() while the controls are built.
    Cparam* Csolo::*param;
};
const Option optionTable[MonitorControl::optionCount] = {
    { "Exclusive (last)", &Csolo::exclusive },   { "Solo follows Select", &Csolo::followsel },
    { "Select follows Solo", &Csolo::followsolo }, { "Channel Solo AFL", &Csolo::chmode },
    { "Mixbus Solo AFL", &Csolo::busmode },      { "DCA Solo AFL", &Csolo::dcamode },
    { "Use DIM for PFL", &Csolo::dimpfl },       { "Use Master Fader", &Csolo::masterctrl },
};
const Place firstOption{ 100, 40, 200, 20 };
constexpr int optionPitch = 20;

struct Switch
{
    const char* text;
    Cparam* Csolo::*param;
    Place place;
};
const Switch switchTable[MonitorControl::switchCount] = {
    { "Delay", &Csolo::delay, { 260, 40, 43, 24 } },
    { "Dim", &Csolo::dim, { 370, 40, 43, 24 } },
    { "Mono", &Csolo::mono, { 480, 40, 43, 24 } },
    { "Mute", &Csolo::mute, { 590, 80, 43, 24 } },
};
// The row of Mute in switchTable. It must move with that row, as buildButtons picks the colours by
// this index.
constexpr int muteSwitch = 3;

struct FaderSpec
{
    Cparam* Csolo::*param;
    int scaleType;
    int divisions;
    Place fader;
    Place scale;
    Place box;
};
// Row order matters, as buildFaders compares the row index with dimFader. Each scale is inset by 4
// pixels at both ends of its fader: the fader runs from y 160 to 274, the scale from 164 to 270.
const FaderSpec faderTable[MonitorControl::faderCount] = {
    { &Csolo::delaytime, 11, 6, { 270, 160, 32, 114 }, { 270, 164, 32, 106 }, { 260, 142, 62, 17 } },
    { &Csolo::dimatt, 11, 6, { 380, 160, 32, 114 }, { 380, 164, 32, 106 }, { 374, 142, 62, 17 } },
    { &Csolo::sourcetrim, 7, 6, { 490, 160, 32, 114 }, { 478, 164, 42, 106 }, { 484, 142, 62, 17 } },
    { &Csolo::level, 6, 8, { 600, 160, 32, 114 }, { 588, 164, 42, 106 }, { 584, 142, 62, 17 } },
};

const char* const source_txt[MonitorControl::sourceCount] = { "OFF",      "LR Bus",  "LR + M/C", "LR PFL",
                                                              "LR AFL",   "AUX 5/6", "AUX 7/8" };

const Place meterPlace{ 26, 20, 41, 255 };
const Place sourcePlace{ 570, 40, 100, 24 };
const Place feetPlace{ 260, 82, 62, 17 };
const Place metresPlace{ 260, 112, 62, 17 };

constexpr Caption headings[] = { { "Solo Options", 100, 15, 160, 30 }, { "Monitor Source", 570, 15, 160, 30 } };
constexpr Caption faderNames[] = {
    { "Level", 0, 280, 90, 20 },         { "Delay", 240, 280, 100, 20 },       { "Dim Attenuation", 350, 280, 100, 20 },
    { "Source Trim", 460, 280, 100, 20 }, { "Monitor Level", 570, 280, 100, 20 },
};
} // namespace

MonitorControl::MonitorControl()
{
    setName("MonitorControl");
    meter.barCount = 2;
    // Its scale in light colours: the page is dark.
    meter.lightColours = true;
    meter.setBackdrop(monitorpanel::pageFill);
    addAndMakeVisible(meter);
    buildButtons();
    // Item ids start at 1 because a JUCE combo box keeps id 0 for no selection: OFF gets id 1 and
    // AUX 7/8, the seventh text, id 7.
    for (int i = 0; i < sourceCount; ++i)
        source.addItem(source_txt[i], i + 1);
    monitorpanel::styleChoice(source);
    addAndMakeVisible(source);
    source.setParam(solo().source);
    buildFaders();
    // The mirrors start on the delay's step; from here on the monitor stage
    // keeps the three on one index.
    local->mondel_ft->setInt(solo().delaytime->value);
    local->mondel_mt->setInt(solo().delaytime->value);
    for (auto* box : { &feetBox, &metresBox })
    {
        monitorpanel::styleBox(*box, monitorpanel::pageFill, juce::Colours::transparentBlack);
        addAndMakeVisible(*box);
    }
    // These two boxes are bound to the local mirrors, not to the solo record's delaytime, which
    // the Delay fader holds.
    feetBox.setParam(local->mondel_ft);
    metresBox.setParam(local->mondel_mt);
}

// The buttons take their texts in the constructor, so they are created from the tables here and
// owned by the arrays. The parameter bound to each is what showParam later compares.
void MonitorControl::buildButtons()
{
    for (int i = 0; i < optionCount; ++i)
    {
        auto& option = options[static_cast<size_t>(i)];
        option = std::make_unique<tButton>(optionTable[i].text, 0);
        addAndMakeVisible(*option);
        option->setParam(solo().*optionTable[i].param);
    }
    for (int i = 0; i < switchCount; ++i)
    {
        auto& button = switches[static_cast<size_t>(i)];
        const bool mute = i == muteSwitch;
        button = std::make_unique<kButton>(switchTable[i].text, mute ? monitorpanel::red : monitorpanel::accent);
        if (mute)
            button->setColour(juce::TextButton::textColourOffId, monitorpanel::lightText);
        addAndMakeVisible(*button);
        button->setParam(solo().*switchTable[i].param);
    }
}

void MonitorControl::buildFaders()
{
    for (int i = 0; i < faderCount; ++i)
    {
        const FaderSpec& spec = faderTable[i];
        auto& group = faders[static_cast<size_t>(i)];
        // The scale type is fixed at construction, which is why the groups are made here, row by
        // row.
        group = std::make_unique<monitorpanel::FaderGroup>(spec.scaleType);
        group->build(*this, solo().*spec.param, spec.divisions, i == dimFader, juce::Colours::transparentBlack);
    }
}

void MonitorControl::resized()
{
    meter.setBounds(meterPlace);
    // The pitch equals the height of an option, so they stack without gaps: option 0 stands at y
    // 40, option 7 at 40 + 7 * 20 = 180.
    for (int i = 0; i < optionCount; ++i)
        options[static_cast<size_t>(i)]->setBounds(firstOption.translated(0, i * optionPitch));
    for (int i = 0; i < switchCount; ++i)
        switches[static_cast<size_t>(i)]->setBounds(switchTable[i].place);
    source.setBounds(sourcePlace);
    for (int i = 0; i < faderCount; ++i)
        faders[static_cast<size_t>(i)]->place(faderTable[i].fader, faderTable[i].scale,
                                              faderTable[i].box);
    feetBox.setBounds(feetPlace);
    metresBox.setBounds(metresPlace);
}

// The inset is painted first so that the captions lie on top of it.
void MonitorControl::paint(juce::Graphics& g)
{
    monitorpanel::paintInset(g, *this);
    monitorpanel::drawCaptions(g, look::arial(16.0f, juce::Font::bold), juce::Justification::centredLeft, headings);
    monitorpanel::drawCaptions(g, look::arial(15.0f), juce::Justification::centred, faderNames);
}

void MonitorControl::setMeter(int bar, float value) { meter.setMeter(bar, value); }

// Matches by the parameter's address and does not stop at the first hit, so two controls on one
// parameter would both follow it. Toggles are set without notification, so showing a value does
// not reach the button's listeners as a click would; a value other than 1 shows as off.
void MonitorControl::showParam(const Cparam* p)
{
    if (p == source.param)
        source.setValue();
    for (auto& option : options)
        if (p == option->param)
            option->setToggleState(p->value == 1, juce::dontSendNotification);
    for (auto& button : switches)
        if (p == button->param)
            button->setToggleState(p->value == 1, juce::dontSendNotification);
    for (auto& group : faders)
        if (p == group->fader.param)
            group->show();
}

// Refreshes one box per call, feet for true and metres for false; showing a new delay in both
// takes two calls.
void MonitorControl::rereadDelayBox(bool feet) { (feet ? feetBox : metresBox).resetValue(); }
