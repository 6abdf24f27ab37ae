/*
 * Applies the talk rule to button presses and keeps one channel's talkback page in step with the
 * model. A click goes through buttonClicked to talk_button, which stores the channel's talk switch
 * and sends it; the lights are set from parameter values, at construction and again in
 * processNotice. Destinations exist twice, as bits of the channel's destmap and as one 0/1 mirror
 * parameter per toggle. processNotice copies map to mirrors or mirror to map, depending on which
 * of the two the notice names. The enable, source and talk switches are common to both channels,
 * so both pages show them.
 */
#include "TalkbackControl.h"
#include "MonitorPanels.h"

#include "link/OscCom.h"
#include "model/builtin.h"
#include "model/config.h"
#include "model/local.h"
#include "model/logic.h"
#include "model/prefs.h"
#include "model/root.h"
#include "widgets/lookandfeel.h"

#include <algorithm>

namespace
{
using monitorpanel::Caption;

Ctalkback& talk() { return *root->config->talk; }

Cparam* talkSwitch(int c) { return c == 0 ? root->stat->talkA : root->stat->talkB; }

const char* const destination_txt[TalkbackControl::destinationCount] = {
    "MixBus 01", "MixBus 02", "MixBus 03", "MixBus 04", "MixBus 05", "MixBus 06",
    "MixBus 07", "MixBus 08", "MixBus 09", "MixBus 10", "MixBus 11", "MixBus 12",
    "MixBus 13", "MixBus 14", "MixBus 15", "MixBus 16", "Main LR",   "Main M/C",
};
constexpr int busDestinations = 16;
const juce::Rectangle<int> firstBus{ 430, 51, 80, 20 };
const juce::Rectangle<int> firstMain{ 562, 51, 80, 20 };
// Less than the 20 pixel height, so the bounds of neighbouring toggles overlap by 3 pixels.
constexpr int destinationPitch = 17;

// Index 15 is the last bus, at y = 51 + 17 * 15 = 306. Index 16 starts the second column at (562,
// 51) and index 17 follows at y = 68.
juce::Rectangle<int> destinationBounds(int k)
{
    return k < busDestinations ? firstBus.translated(0, destinationPitch * k)
                               : firstMain.translated(0, destinationPitch * (k - busDestinations));
}

// Positions in the float payload of the page's meter batch, which must therefore hold at least
// four values.
constexpr int levelValue = 2;
constexpr int reductionValue = 3;

// The models with an external talkback input say so under "Ext".
bool hasExternalInput() { return Kmdl == 0 || Kmdl == 3; }

constexpr Caption titles[] = {
    { "Talk Signal A/B", 40, 8, 100, 20 },
    { "Talkback A/B", 42, 200, 100, 20 },
};
constexpr Caption sections[] = { { "Buses", 430, 33, 100, 20 }, { "Main", 562, 33, 100, 20 } };
constexpr Caption meterNames[] = { { "GR", 42, 157, 100, 20 }, { "Out Level", 100, 157, 100, 20 } };
constexpr Caption extNames[] = { { "External", 182, 270, 100, 20 }, { "Microphone", 182, 290, 100, 20 } };
constexpr Caption controlNames[] = {
    { "Talk Level", 300, 200, 100, 20 },
    { "Monitor Dim Mode", 270, 270, 160, 20 },
    { "Button Mode", 560, 270, 100, 20 },
};
} // namespace

// ------------------------------------------------------------- the talk rule

void talk_button(int talkback, bool pressed)
{
    // Only the lowest bit counts, so 2 means A and 3 means B.
    const int c = talkback & 1;
    Cparam* const state = talkSwitch(c);
    const bool on = state->value != 0;
    const bool enabled = root->config->talk->enable->value != 0;
    const Ctalkscn& channel = c == 0 ? *root->config->talk->A : *root->config->talk->B;
    const bool latching = channel.latch->value != 0;
    // Without latch, a press gives 1 and the release 0. With latch, the first press gives 1 and
    // its release keeps it; the second press gives 0 and its release leaves it there. When
    // talkback is disabled a press gives 0 in both modes, while the release does not look at
    // enable, so a latched switch stays on until the next press.
    bool next = false;
    if (pressed)
        next = enabled && (!latching || !on);
    else
        next = latching && on;
    // Stored before the send, which is handed the parameter and not the new value.
    state->setInt(next ? 1 : 0);
    // "/-" paths never leave through the queue; the console hears every
    // press and release, changed or not.
    osc::sendDirect(state);
}

// ------------------------------------------------------------------- the page

TalkbackControl::TalkbackControl(int talkbackIndex)
    : t(talkbackIndex & 1), enable("Enable", monitorpanel::accent), talkA("Talk A", monitorpanel::accent),
      talkB("Talk B", monitorpanel::accent), ext("Ext", monitorpanel::accent), autoDim("Auto", monitorpanel::accent),
      latch("Latch", monitorpanel::accent)
{
    setName(t == 0 ? "TalkbackControl A" : "TalkbackControl B");
    // Scales in light colours: the page is dark.
    reductionMeter.lightColours = true;
    addAndMakeVisible(reductionMeter);
    levelMeter.levelLabels = true;
    addAndMakeVisible(levelMeter);
    for (gMeter* m : { &reductionMeter, &levelMeter })
        m->setBackdrop(monitorpanel::pageFill);
    // A map of 0x10001 sets mirrors 0 and 16, MixBus 01 and Main LR. Each mirror receives its bit
    // before its toggle is bound to it, so the binding meets a current value.
    const int destmap = channel().destmap->value;
    for (int k = 0; k < destinationCount; ++k)
    {
        mirror(k)->setInt((destmap >> k) & 1);
        auto& toggle = destinations[static_cast<size_t>(k)];
        toggle = std::make_unique<tButton>(destination_txt[k], 0);
        addAndMakeVisible(*toggle);
        toggle->setParam(mirror(k));
    }
    level.build(*this, channel().level, 8, false, monitorpanel::pageFill);
    for (juce::Component* c : std::initializer_list<juce::Component*>{ &enable, &talkA, &talkB, &ext, &autoDim, &latch })
        addAndMakeVisible(c);
    enable.setParam(talk().enable);
    ext.setParam(talk().source);
    autoDim.setParam(channel().dim);
    latch.setParam(channel().latch);
    // The talk buttons are not bound to a parameter like the others. Their clicks must pass
    // through talk_button, which needs to know press from release, so the page listens to them and
    // sets their lights itself.
    for (int c = 0; c < 2; ++c)
    {
        talkButton& button = c == 0 ? talkA : talkB;
        button.setToggleState(talkSwitch(c)->value != 0, juce::dontSendNotification);
        button.addListener(this);
    }
}

Ctalkscn& TalkbackControl::channel() const { return t == 0 ? *talk().A : *talk().B; }

Cparam* TalkbackControl::mirror(int k) const
{
    return t == 0 ? local->talkAdest_btn[k] : local->talkBdest_btn[k];
}

// Positions are fixed page pixels that do not depend on the component's size. They match the
// caption tables above, so a control that moves needs its caption moved as well.
void TalkbackControl::resized()
{
    reductionMeter.setBounds(36, 37, 38, 120);
    levelMeter.setBounds(108, 33, 34, 120);
    for (int k = 0; k < destinationCount; ++k)
        destinations[static_cast<size_t>(k)]->setBounds(destinationBounds(k));
    level.place({ 332, 90, 32, 114 }, { 320, 94, 42, 106 }, { 320, 70, 62, 17 });
    enable.setBounds(50, 230, 83, 24);
    talkA.setBounds(30, 280, 53, 24);
    talkB.setBounds(100, 280, 53, 24);
    ext.setBounds(210, 230, 43, 24);
    autoDim.setBounds(328, 230, 43, 24);
    latch.setBounds(588, 230, 43, 24);
}

void TalkbackControl::paint(juce::Graphics& g)
{
    monitorpanel::paintInset(g, *this);
    g.setColour(monitorpanel::tabColour);
    // The clamp keeps the divider's height from going negative while the page is less than 10
    // pixels high.
    g.fillRect(170, 5, 5, std::max(0, getHeight() - 10));

    const juce::Font bold = look::arial(15.0f, juce::Font::bold);
    monitorpanel::drawCaptions(g, bold, juce::Justification::centred, titles);
    const Caption pageNames[] = {
        { t == 0 ? "Microphone  A" : "Microphone B", 186, 200, 100, 20 },
        { t == 0 ? "Talkback Destination A" : "Talkback Destination B", 430, 8, 200, 20 },
    };
    monitorpanel::drawCaptions(g, bold, juce::Justification::centredLeft, pageNames);
    monitorpanel::drawCaptions(g, bold, juce::Justification::centredLeft, sections);

    const juce::Font plain = look::arial(14.0f);
    monitorpanel::drawCaptions(g, plain, juce::Justification::centredLeft, meterNames);
    if (hasExternalInput())
        monitorpanel::drawCaptions(g, plain, juce::Justification::centred, extNames);
    monitorpanel::drawCaptions(g, plain, juce::Justification::centred, controlNames);
}

void TalkbackControl::buttonClicked(juce::Button* b)
{
    // Whether the button is down at the time of the click tells press from release; its toggle
    // state plays no part.
    if (b == &talkA || b == &talkB)
        talk_button(b == &talkB ? 1 : 0, b->isDown());
}

void TalkbackControl::processMessage(sMSG* record)
{
    if (record->kind == MSG_METERS)
    {
        // Other meter batches are dropped here, and the return below keeps meter records away from
        // the notice handling, where the payload is read as a Cparam instead of floats.
        if (record->type == 1 && record->index == meterBatch && record->payload != nullptr)
        {
            const auto* values = static_cast<const float*>(record->payload);
            levelMeter.setMeter(0, values[levelValue]);
            reductionMeter.setMeter(0, values[reductionValue]);
        }
        return;
    }
    if (record->kind == MSG_NOTIFY && record->payload != nullptr)
        processNotice(static_cast<Cparam*>(record->payload), record->type);
}

void TalkbackControl::processNotice(Cparam* p, int type)
{
    // Lights a button without notifying its listeners, so a value that arrives from the model is
    // not taken for a click and sent out again.
    const auto show = [p](juce::Button& b, bool lit) { b.setToggleState(lit, juce::dontSendNotification); };
    // Only this page's channel is compared below; a level, dim or latch notice of the other
    // channel matches nothing.
    Ctalkscn& own = channel();
    if (p == talk().enable || p == talk().source)
        show(p == talk().enable ? enable : ext, p->value == 1);
    else if (p == root->stat->talkA || p == root->stat->talkB)
        show(p == root->stat->talkA ? talkA : talkB, p->value != 0);
    else if (p == own.dim || p == own.latch)
        show(p == own.dim ? autoDim : latch, p->value == 1);
    else if (p == own.level)
        level.show();
    else if (type == NODE_TALK && p == own.destmap)
    {
        // A map of 5 sets mirrors 0 and 2 to 1 and the other sixteen to 0. The toggles are not lit
        // here but in the mirror branch below.
        for (int k = 0; k < destinationCount; ++k)
            mirror(k)->setInt((p->value >> k) & 1);
    }
    else if (type == NODE_LOCAL)
        for (int k = 0; k < destinationCount; ++k)
            if (p == mirror(k))
            {
                show(*destinations[static_cast<size_t>(k)], p->value == 1);
                const int bit = 1 << k;
                // Changes one bit and keeps the rest: with a map of 5, mirror 1 going on gives 7,
                // and mirror 0 then going off gives 6. A mirror that was just filled from the map
                // writes back the bit it already has, so the two directions settle as long as the
                // map has not changed in between.
                own.destmap->setInt(p->value != 0 ? own.destmap->value | bit : own.destmap->value & ~bit);
                return;
            }
}
