/*
 * Draws the narrow field beside a channel page: the strip's name with an In and an Out meter below
 * it. setParams points it at a strip, and showStripMeters then feeds both meters from the
 * console's records.
 */
#include "channel/ChannelInputfield.h"

#include "model/chblocks.h"
#include "widgets/latin1.h"
#include "widgets/striptext.h"

namespace
{
const juce::Colour captionColour(0xffededed);
} // namespace

// Gives an empty text when there is no config, so callers can read the first character without a
// null test.
const char* ChannelInputfield::configuredName() const
{
    const Cchconfig* config = nameField.config();
    return config != nullptr ? config->nameText->getStringRef() : "";
}

ChannelInputfield::ChannelInputfield(MainView* o, int) : owner(o)
{
    // Both meters sit on the dark page; only the Out meter is labelled.
    inMeter.lightColours = true;
    inMeter.levelLabels = false;
    outMeter.lightColours = true;
    addAndMakeVisible(nameField);
    addAndMakeVisible(inMeter);
    addAndMakeVisible(outMeter);
    const char* name = configuredName();
    // An unnamed strip gets a single space here in place of an empty text.
    nameField.name = *name != 0 ? latin1_toString(name) : juce::String(" ");
    nameField.colour = 0;
    nameField.repaint();
}

void ChannelInputfield::setParams(int s)
{
    strip = s;
    nameField.setParams(s);
    // Both meters are reset on a strip change, so they do not go on showing levels of the strip
    // before.
    for (gMeter* m : { &inMeter, &outMeter })
    {
        m->initMeter();
        m->resized();
    }
    repaint();
}

// Returns the values of a record it used, so that a caller can read further ones, and null for any
// other record.
const float* ChannelInputfield::showStripMeters(const sMSG* record)
{
    constexpr int stripMeterBatch = 6;
    if (record->kind != MSG_METERS || record->type != 1 || record->index != stripMeterBatch ||
        record->payload == nullptr)
        return nullptr;
    // Value 0 is the In level and value 3 the Out level.
    const auto* values = static_cast<const float*>(record->payload);
    inMeter.setMeter(0, values[0]);
    outMeter.setMeter(0, values[3]);
    return values;
}

void ChannelInputfield::paint(juce::Graphics& g)
{
    const int w = getWidth();
    const int h = getHeight();
    g.setColour(juce::Colour(0xff111111));
    g.fillRect(2, 2, w - 4, h - 6);
    g.setColour(captionColour);
    g.setFont(juce::Font("Arial", 14.0f, juce::Font::plain));
    g.drawText("In", 4, h - 28, w / 2, 20, juce::Justification::centred, true);
    g.drawText("Out", w / 2 - 4, h - 28, w / 2, 20, juce::Justification::centred, true);
    // An empty name shows the default one in the scribble itself.
    if (*configuredName() != 0)
        g.drawText(latin1_toString(channelname_txt[strip]), 0, 57, w, 18, juce::Justification::centred, true);
}

void ChannelInputfield::resized()
{
    // The name ends at y 57, where paint puts the default name, and the meters begin at 70.
    nameField.setBounds(3, 3, 74, 54);
    inMeter.setBounds(2, 70, 41, 205);
    outMeter.setBounds(getWidth() / 2 - 4, 70, 41, 205);
}
