/*
 * Shows the automix page: for each channel a fader, a weight, a gain reduction meter and the X and
 * Y group buttons, over a painted background. The constructor ties the controls to parameters of
 * the global model, which must exist by then. A click on a group button only writes the parameter;
 * drawGroups, drawColors, showGroupEnable and showControls bring the page in line with the model
 * afterwards. Level and gain reduction values come in separately through setFaderMeter and
 * setGain. The places in resized and paint are fixed numbers that have to match each other.
 */
#include "meters/MeterAutomix.h"

#include "model/config.h"
#include "model/root.h"
#include "widgets/artwork.h"
#include "widgets/lookandfeel.h"
#include "widgets/striptext.h"

namespace
{
using juce::Colour;

const Colour text(0xffededed);
const Colour bright(0xfffffaf8);
const Colour field(0xff111111);
// Indexed by a channel's group value: 0 for no group, then X and Y, so the order must fit groupX
// and groupY.
const Colour groupColours[] = { Colour(0xffa0a5ab), Colour(0xff4a90e2), Colour(0xff4cf0fa) };

constexpr int groupX = 1;
constexpr int groupY = 2;

const char* const information[] = {
    "Automix is a feature that helps you control levels of",
    "several channels without having to move any fader.",
    nullptr,
    "The Automix algorithm detects the levels of the",
    "assigned channels, and adjusts their volume to",
    "keep a constant general level. The Weight parameter",
    "can be used to adjust the priority of each channel",
    "in that group.",
    "The meter shows the applied level reduction.",
};

Cchannel* channel(int k) { return root->strips[k]; }

void styleGroupToggle(gButton& b, const char* label, Colour on)
{
    b.setButtonText(label);
    setTextButtonColours(b, Colour(0xff515050), on, Colour(0xff111111), Colour(0xffa0a5ab));
}

void styleEnable(kButton& b)
{
    b.setColour(juce::TextButton::buttonColourId, field);
    b.setColour(juce::TextButton::textColourOffId, Colour(0xffe0e0e0));
}

void centred(juce::Graphics& g, const juce::String& t, int x, int y, int w, int h)
{
    g.drawText(t, x, y, w, h, juce::Justification::centred, false);
}
} // namespace

MeterAutomix::MeterAutomix()
{
    // JUCE then skips drawing what lies behind, which holds only as long as paint fills the whole
    // area.
    setOpaque(true);
    for (int k = 0; k < channels; ++k)
    {
        Channel& c = strips[static_cast<size_t>(k)];
        c.weightBox.setFont(look::arial(12.0f));
        c.weightBox.setColour(juce::TextEditor::outlineColourId, field);
        c.weightBox.setColour(juce::TextEditor::backgroundColourId, juce::Colours::transparentBlack);
        c.gain.lightColours = true;
        c.gain.grLabels = false;
        styleGroupToggle(c.x, "X", groupColours[groupX]);
        styleGroupToggle(c.y, "Y", groupColours[groupY]);
        // The scale lies behind the weight fader.
        for (juce::Component* part : std::initializer_list<juce::Component*>{ &c.scale, &c.fader, &c.weight,
                                                                             &c.weightBox, &c.gain, &c.x, &c.y })
            addAndMakeVisible(part);
        c.x.addListener(this);
        c.y.addListener(this);
        bind(k);
    }
    styleEnable(enableX);
    styleEnable(enableY);
    enableX.setParam(root->config->amixenable[0]);
    enableY.setParam(root->config->amixenable[1]);
    addAndMakeVisible(enableX);
    addAndMakeVisible(enableY);
    // Nothing has shown the model's present state yet, so groups and colours are read once here.
    drawGroups();
    drawColors();
}

void MeterAutomix::bind(int k)
{
    Channel& c = strips[static_cast<size_t>(k)];
    c.fader.setParam(channel(k)->mix->fader);
    // The slider and the text box share this one parameter, so showControls has to refresh both.
    // The default below uses whole-number division: a step count of 30 gives 15, and 31 gives 16.
    Cparam* weight = channel(k)->automix->weight;
    c.weight.setParam(weight);
    // A double-click returns the weight to the middle of its range, 0 dB.
    c.weight.setDoubleClickReturnValue(true, static_cast<double>((weight->stepCount() + 1) / 2));
    c.weightBox.setParam(weight);
}

void MeterAutomix::buttonClicked(juce::Button* b)
{
    // The button's address tells both the channel and the group. A button that is in no strip
    // falls through without effect.
    for (int k = 0; k < channels; ++k)
    {
        const Channel& c = strips[static_cast<size_t>(k)];
        if (b != &c.x && b != &c.y)
            continue;
        // One value holds the group, so a channel is in X or Y, not both: pressing Y while in X
        // writes 2, and pressing Y again writes 0.
        const int pressed = b == &c.x ? groupX : groupY;
        Cparam* group = channel(k)->automix->group;
        // The toggles follow when the change comes back (drawGroups).
        group->setInt(group->value == pressed ? 0 : pressed);
        return;
    }
}

void MeterAutomix::drawGroups()
{
    for (int k = 0; k < channels; ++k)
    {
        Channel& c = strips[static_cast<size_t>(k)];
        const int group = channel(k)->automix->group->value;
        // Without dontSendNotification, setting the state would count as a click, run
        // buttonClicked and write the group back. A value other than 1 or 2 leaves both buttons
        // off.
        c.x.setToggleState(group == groupX, juce::dontSendNotification);
        c.y.setToggleState(group == groupY, juce::dontSendNotification);
    }
}

Colour MeterAutomix::groupColour(int group)
{
    // A value outside the table gets the colour of no group instead of reading past the end.
    return group >= 0 && group < static_cast<int>(std::size(groupColours)) ? groupColours[group] : groupColours[0];
}

Colour MeterAutomix::scribbleColour(int k) { return namecolour(channel(k)->config->color->value); }

// The weight takes its colour from the group, so a group change needs this as well as drawGroups.
void MeterAutomix::drawColors()
{
    for (int k = 0; k < channels; ++k)
    {
        Channel& c = strips[static_cast<size_t>(k)];
        c.fader.fader.setColour(juce::Slider::rotarySliderFillColourId, scribbleColour(k));
        c.weight.setColour(juce::Slider::rotarySliderFillColourId, groupColour(channel(k)->automix->group->value));
        c.fader.repaint();
        c.weight.repaint();
    }
    // The colour strip under each fader is drawn by paint, which reads the model again, so the
    // whole page is repainted.
    repaint();
}

void MeterAutomix::showGroupEnable(const Cparam* p)
{
    // Compares parameter addresses, so a parameter of neither button changes nothing.
    for (kButton* b : { &enableX, &enableY })
        if (p == b->param)
        {
            b->setToggleState(p->value == 1, juce::dontSendNotification);
            repaint();
        }
}

void MeterAutomix::showControls(const Cparam* p)
{
    for (Channel& c : strips)
    {
        // Stops at the first match, since a parameter belongs to one control group of one channel.
        if (p == c.fader.faderParam)
        {
            c.fader.resetValue();
            return;
        }
        if (p == c.weight.param)
        {
            // Sends no notification: this shows a change already made in the model, and must not
            // come back as a new one from the slider.
            c.weight.setValue(p->value, juce::dontSendNotification);
            c.weightBox.resetValue();
            return;
        }
    }
}

void MeterAutomix::setFaderMeter(int k, float lin)
{
    // Channels count from 0 here; an index outside the strips is dropped before it reaches the
    // array.
    if (k >= 0 && k < channels)
        strips[static_cast<size_t>(k)].fader.setMeter(0, lin);
}

void MeterAutomix::setGain(int k, float dB)
{
    if (k >= 0 && k < channels)
        strips[static_cast<size_t>(k)].gain.showAmixGain(dB);
}

void MeterAutomix::initGainMeters()
{
    for (Channel& c : strips)
        c.gain.initMeter();
}

void MeterAutomix::resized()
{
    for (int k = 0; k < channels; ++k)
    {
        Channel& c = strips[static_cast<size_t>(k)];
        // The column starts at a - 32, which is the b of paint: for k = 2, a is 484 and the column
        // starts at 452. Change the step of 56 in both places together.
        const int a = 372 + 56 * k;
        // Ends at 146, where paint puts the channel number, above the colour strip at 164.
        c.fader.setBounds(a - 28, 36, 40, 110);
        c.weightBox.setBounds(a - 32, 204, 54, 16);
        c.weight.setBounds(a - 32, 219, 24, 114);
        // Wider than the weight fader by 12, so it shows to the right of it, and 4 shorter at each
        // end.
        c.scale.setBounds(a - 32, 223, 36, 106);
        c.gain.setBounds(a, 228, 24, 54);
        c.x.setBounds(a - 16, 338, 24, 24);
        c.y.setBounds(a - 16, 368, 24, 24);
    }
    // Each button is centred in its band, 336 to 364 for X and 366 to 394 for Y, level with the
    // channels' toggles.
    enableX.setBounds(298, 340, 32, 20);
    enableY.setBounds(298, 370, 32, 20);
}

void MeterAutomix::paint(juce::Graphics& g)
{
    g.fillAll(Colour(0xff3e3e3e));
    g.setColour(Colour(0xff808080));
    // A component narrower or lower than 10 would give a negative size; it becomes 0.
    g.fillRect(5, 5, std::max(0, getWidth() - 10), std::max(0, getHeight() - 10));
    g.drawImage(artwork_image("amixinfo"), 20, 40, 12, 12, 0, 0, 24, 24);

    g.setFont(look::arial(16.0f, juce::Font::bold));
    g.setColour(bright);
    g.drawText("Automix Information", 36, 36, 360, 20, juce::Justification::centredLeft, false);
    g.setFont(look::arial(14.0f, juce::Font::bold));
    g.setColour(text);
    int top = 60;
    for (const char* line : information)
    {
        // A null entry draws nothing but still moves down 20, which makes the blank line between
        // paragraphs. The nine entries end at 240, above the note at 260.
        if (line != nullptr)
            g.drawText(line, 20, top, 360, 20, juce::Justification::centredLeft, false);
        top += 20;
    }
    g.setColour(bright);
    g.drawText("This feature is available on channels 1 to 8", 20, 260, 360, 20, juce::Justification::centredLeft,
               false);

    g.setColour(field);
    // These bands go first, because the strips and captions are painted over them. The 446 width
    // is eight columns of 56 less the gap of 2 after the last.
    for (const juce::Rectangle<int> r : { juce::Rectangle<int>(40, 354, 200, 22), { 340, 10, 446, 22 },
                                          { 340, 180, 446, 22 }, { 290, 336, 496, 28 }, { 290, 366, 496, 28 },
                                          // the bracket from the enable title to the two bands
                                          { 254, 350, 20, 2 }, { 254, 378, 20, 2 }, { 254, 350, 2, 28 } })
        g.fillRect(r);
    for (int k = 0; k < channels; ++k)
    {
        const int b = 340 + 56 * k;
        g.setColour(field);
        g.fillRect(b, 34, 54, 130);
        g.fillRect(b, 204, 54, 130);
        g.setColour(scribbleColour(k));
        g.fillRect(b, 164, 54, 4);
        g.setColour(Colour(0xff000000));
        // The dark ground for the gain meter, which is a child and so is painted on top of it.
        g.fillRect(b + 36, 229, 16, 50);
        g.setColour(text);
        g.setFont(look::arial(9.0f));
        g.drawText("GR", b + 36, 280, 16, 14, juce::Justification::centredRight, false);
    }

    g.setFont(look::arial(14.0f, juce::Font::bold));
    g.setColour(text);
    // The captions use the same rectangles as the bands filled above, so move both together.
    centred(g, "Automix Group Enable", 40, 354, 200, 22);
    centred(g, "Inputs Channels", 340, 10, 446, 22);
    centred(g, "Automix Group/Weight", 340, 180, 446, 22);
    for (int k = 0; k < channels; ++k)
        centred(g, juce::String(k + 1), 340 + 56 * k, 146, 52, 16);
}
