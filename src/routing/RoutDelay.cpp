/*
 * Builds the delay controls of sixteen outputs in two rows of eight and keeps them in step with
 * the parameters. Fader and milliseconds box share the time parameter, while feet and metres have
 * parameters of their own. Each notification first goes to followMirrors, which aligns the three
 * units, then to handle for every output, which refreshes the control showing the changed
 * parameter.
 */
#include "RoutDelay.h"

#include "model/local.h"
#include "model/os_msg.h"
#include "model/root.h"
#include "widgets/artwork.h"
#include "widgets/lookandfeel.h"

namespace
{
const juce::Colour panel(0xff111111);
const juce::Colour accent(0xff63a9ff);

Cchdelay& delayOf(int i) { return *root->outputs[i]->delay; }

// Left edge of column c: outputs c + 1 (upper row) and c + 9 (lower row).
int columnLeft(int c) { return 74 + 116 * c; }
} // namespace

RoutDelay::Output::Output()
{
    fader.setColour(juce::Slider::rotarySliderFillColourId, accent);
    fader.setColour(juce::Slider::backgroundColourId, juce::Colour(0xff212121));
    ms.setColour(juce::TextEditor::textColourId, accent);
    ms.setColour(juce::TextEditor::backgroundColourId, panel);
    for (kTextbox* box : { &ms, &ft, &mt })
        box->setColour(juce::TextEditor::outlineColourId, panel);
    for (kTextbox* box : { &ft, &mt })
        box->setColour(juce::TextEditor::backgroundColourId, juce::Colours::transparentBlack);
    const juce::Image off = artwork_frame("delayonoff", 0);
    const juce::Image on = artwork_frame("delayonoff", 1);
    // The leading false keeps the button's own size; the images scale to it in proportion. Under
    // the mouse the off frame is drawn at 80 % opacity, and a press shows the on frame.
    onOff.setImages(false, true, true, off, 1.0f, {}, off, 0.8f, {}, on, 1.0f, {});
}

RoutDelay::RoutDelay()
{
    for (int i = 0; i < outputs; ++i)
    {
        out[i] = std::make_unique<Output>();
        Output& o = *out[i];
        // The scale lies behind the fader.
        for (juce::Component* c : std::initializer_list<juce::Component*>{ &o.scale, &o.fader, &o.onOff, &o.ft, &o.mt, &o.ms })
            addAndMakeVisible(c);
        bind(i);
    }
    // Must follow the loop, as resized dereferences all outputs. The bounds are fixed numbers, so
    // the page needs no size yet.
    resized();
}

void RoutDelay::bind(int i)
{
    Output& o = *out[i];
    o.onOff.setParam(delayOf(i).on);
    o.ms.setParam(delayOf(i).time);
    o.ft.setParam(local->outputdelay_ft[i]);
    o.mt.setParam(local->outputdelay_mt[i]);
    o.fader.setParam(delayOf(i).time);
}

void RoutDelay::paint(juce::Graphics& g)
{
    g.setColour(panel);
    g.fillRect(getLocalBounds().reduced(5));
    g.setColour(juce::Colour(0xffededed));
    g.setFont(look::arial(14.0f));
    for (int i = 0; i < outputs; ++i)
    {
        const int c = i % 8;
        // Index 9, "Output 10", is column 1 of the lower row: x = 166, y = 458.
        const juce::Rectangle<int> label(50 + 116 * c, i < 8 ? 216 : 458, 75, 18);
        g.drawText("Output " + juce::String(i + 1), label, juce::Justification::centred);
    }
}

void RoutDelay::resized()
{
    for (int i = 0; i < outputs; ++i)
    {
        Output& o = *out[i];
        const int left = columnLeft(i % 8);
        // The lower row repeats the upper one 240 pixels further down.
        const int down = i < 8 ? 0 : 240;
        o.onOff.setBounds(left, 16 + down, 24, 24);
        o.ft.setBounds(left - 14, 50 + down, 62, 17);
        o.mt.setBounds(left - 14, 70 + down, 62, 17);
        o.ms.setBounds(left - 14, 90 + down, 62, 17);
        // The scale is inset by 4 pixels at both ends of the fader: 110 to 216 within 106 to 220.
        o.scale.setBounds(left - 4, 110 + down, 32, 106);
        o.fader.setBounds(left - 4, 106 + down, 32, 114);
    }
}

void RoutDelay::processMessage(const sMSG* record)
{
    // The payload is read as a parameter only for notify records, so other kinds must be turned
    // away before the cast.
    if (record == nullptr || record->kind != MSG_NOTIFY || record->payload == nullptr)
        return;
    const auto* p = static_cast<const Cparam*>(record->payload);
    followMirrors(p);
    for (int i = 0; i < outputs; ++i)
        handle(i, p);
}

// The three units of output i stay on one index: each takes the other's by
// the setter, which notifies only a real change, so the chain ends by
// itself and only the time is sent.
void RoutDelay::followMirrors(const Cparam* p)
{
    // Tested here too, because this static method is also called without processMessage.
    if (p == nullptr)
        return;
    for (int i = 0; i < outputs; ++i)
    {
        Cchdelay& delay = delayOf(i);
        // When the time goes to index 12, both mirrors are set to 12; their notifications set the
        // time to 12 again, which changes nothing.
        if (p == delay.time)
        {
            local->outputdelay_ft[i]->setInt(p->value);
            local->outputdelay_mt[i]->setInt(p->value);
        }
        else if (p == local->outputdelay_ft[i] || p == local->outputdelay_mt[i])
            delay.time->setInt(p->value);
    }
}

void RoutDelay::handle(int i, const Cparam* p)
{
    Output& o = *out[i];
    Cchdelay& delay = delayOf(i);
    if (p == delay.on)
        o.onOff.setToggleState(p->value == 1, juce::dontSendNotification);
    else if (p == delay.time)
    {
        // Set without notification, so that showing a value does not count as a user's move and
        // write it back.
        o.fader.setValue(p->value, juce::dontSendNotification);
        o.ms.resetValue();
    }
    else if (p == local->outputdelay_ft[i])
        o.ft.resetValue();
    else if (p == local->outputdelay_mt[i])
        o.mt.resetValue();
}
