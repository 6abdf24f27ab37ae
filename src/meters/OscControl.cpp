/*
 * Lays out the oscillator page and ties its controls to the model's oscillator parameters. The
 * constructor binds the controls and builds one fader group for each row of faderTable, and
 * resized places them from the same rows. Changes come back through showParam, which finds the
 * control by comparing parameter pointers. Meter levels go straight to the meter.
 */
#include "OscControl.h"
#include "MonitorPanels.h"

#include "model/config.h"
#include "model/latin1.h"
#include "model/root.h"
#include "widgets/lookandfeel.h"

namespace
{
using monitorpanel::Caption;

// The model is looked up at each call, so root and its config must exist before the page is
// constructed.
Cosc& osc() { return *root->config->osc; }

const char* freq_txt[] = { "Frequency 1", "Frequency 2" };
const char* osc_type_txt[] = { "Sine Wave", "Pink Noise", "White Noise" };
// Stored in Latin-1, as the tree's texts are.
const char* const osc_dest_txt[OscControl::destinationCount] = {
    "MixBus 01", "MixBus 02", "MixBus 03", "MixBus 04", "MixBus 05", "MixBus 06", "MixBus 07",
    "MixBus 08", "MixBus 09", "MixBus 10", "MixBus 11", "MixBus 12", "MixBus 13", "MixBus 14",
    "MixBus 15", "MixBus 16", "Main L",    "Main R",    "Main L+R",  "Main M/C",  "Matrix 1",
    "Matrix 2",  "Matrix 3",  "Matrix 4",  "Matrix 5",  "Matrix 6",
};
constexpr int frequencyPitch = 130;
constexpr int waveformPitch = 20;

struct FaderSpec
{
    // A pointer to member lets the static table name a parameter before any model exists; the
    // constructor applies it to osc().
    Cparam* Cosc::*param;
    int scaleType;
    int divisions;
    juce::Rectangle<int> fader;
    juce::Rectangle<int> scale;
    juce::Rectangle<int> box;
};
// Rows follow the Fader enum, because the same index picks the row and the group. Each rectangle
// is x, y, width, height within the page.
const FaderSpec faderTable[OscControl::faderCount] = {
    { &Cosc::level, 6, 8, { 60, 180, 32, 114 }, { 48, 184, 44, 106 }, { 50, 160, 62, 17 } },
    { &Cosc::f1, 11, 6, { 200, 180, 32, 114 }, { 200, 184, 32, 106 }, { 190, 160, 62, 17 } },
    { &Cosc::f2, 11, 6, { 330, 180, 32, 114 }, { 330, 184, 32, 106 }, { 324, 160, 62, 17 } },
};

constexpr Caption headings[] = { { "Destination", 570, 15, 160, 30 }, { "Oscillator Type", 500, 160, 160, 30 } };
constexpr Caption faderNames[] = {
    { "Oscillator Level", 26, 290, 100, 30 },
    { "Frequency 1", 170, 290, 100, 30 },
    { "Frequency 2", 300, 290, 100, 30 },
};
constexpr Caption hint[] = { { "When activated, Oscillator replaces destination signal.", 200, 36, 400, 30 } };
} // namespace

OscControl::OscControl()
    : tone("Tone", monitorpanel::red), frequency(false, freq_txt, 2, frequencyPitch, monitorpanel::lightText),
      waveform(true, osc_type_txt, 3, waveformPitch, monitorpanel::lightText)
{
    setName("OscControl");
    meter.levelLabels = true;
    meter.setBackdrop(monitorpanel::pageFill);
    addAndMakeVisible(meter);
    tone.setColour(juce::TextButton::textColourOffId, monitorpanel::lightText);
    // JUCE keeps combo box id 0 for no selection, so ids start at 1: MixBus 01 gets 1 and Matrix 6
    // gets 26.
    for (int i = 0; i < destinationCount; ++i)
        destination.addItem(latin1_toString(osc_dest_txt[i]), i + 1);
    monitorpanel::styleChoice(destination);
    for (juce::Component* c : std::initializer_list<juce::Component*>{ &tone, &frequency, &waveform, &destination })
        addAndMakeVisible(c);
    tone.setParam(root->stat->oscOn);
    frequency.setParam(osc().fsel);
    waveform.setParam(osc().type);
    destination.setParam(osc().dest);
    for (int i = 0; i < faderCount; ++i)
    {
        const FaderSpec& spec = faderTable[i];
        auto& group = faders[static_cast<size_t>(i)];
        group = std::make_unique<monitorpanel::FaderGroup>(spec.scaleType);
        group->build(*this, osc().*spec.param, spec.divisions, false, monitorpanel::pageFill);
    }
}

void OscControl::resized()
{
    meter.setBounds(56, 20, 34, 120);
    tone.setBounds(140, 40, 43, 24);
    frequency.setBounds(204, 110, 260, 24);
    waveform.setBounds(500, 190, 100, 60);
    destination.setBounds(570, 40, 100, 24);
    // The groups are dereferenced unchecked, which holds because the constructor fills every entry
    // before a parent can size the page.
    for (int i = 0; i < faderCount; ++i)
        faders[static_cast<size_t>(i)]->place(faderTable[i].fader, faderTable[i].scale, faderTable[i].box);
}

void OscControl::paint(juce::Graphics& g)
{
    monitorpanel::paintInset(g, *this);
    monitorpanel::drawCaptions(g, look::arial(16.0f, juce::Font::bold), juce::Justification::centredLeft, headings);
    const juce::Font plain = look::arial(15.0f);
    monitorpanel::drawCaptions(g, plain, juce::Justification::centred, faderNames);
    monitorpanel::drawCaptions(g, plain, juce::Justification::centredLeft, hint);
}

void OscControl::setMeter(float value) { meter.setMeter(0, value); }

// The first control bound to p is refreshed, and a p that no control holds changes nothing. p is
// dereferenced only in the tone branch, after it has matched that button's parameter.
void OscControl::showParam(const Cparam* p)
{
    if (p == destination.param)
        destination.setValue();
    else if (p == waveform.param)
        waveform.setValue();
    else if (p == tone.param)
        tone.setToggleState(p->value == 1, juce::dontSendNotification);
    else if (p == frequency.param)
        frequency.setValue();
    else
        for (auto& group : faders)
            if (p == group->fader.param)
                group->show();
}
