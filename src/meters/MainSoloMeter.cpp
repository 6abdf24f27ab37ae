/*
 * Shows three level meters side by side at fixed places, with captions painted under them. Levels
 * come in through setMainMeter, which passes each to the meter of that index; meterLeft and meters
 * must therefore keep the same order.
 */
#include "MainSoloMeter.h"

#include "widgets/lookandfeel.h"

namespace
{
// Neighbouring meters overlap: the first spans 10 to 51 and the second starts at 46. "Solo" sits
// 14 below "M/C", at 222.
constexpr int meterTop = 8;
constexpr int meterWidth = 41;
constexpr int meterHeight = 200;
constexpr int labelHeight = 20;
constexpr int frame = 2;
const juce::Colour field(0xff111111);

// The left edge of each meter, and the label under it.
constexpr int meterLeft[] = { 10, 46, 76 };

struct Label
{
    const char* text;
    int x;
    int y;
};
constexpr Label labels[] = {
    { "M/C", meterLeft[MainSoloMeterTarget::monoMeter], meterTop + meterHeight },
    { "Solo", meterLeft[MainSoloMeterTarget::monoMeter], meterTop + meterHeight + 14 },
    { "L", meterLeft[MainSoloMeterTarget::leftMeter], meterTop + meterHeight },
    { "R", meterLeft[MainSoloMeterTarget::rightMeter], meterTop + meterHeight },
};
} // namespace

MainSoloMeter::MainSoloMeter()
{
    setName("MainSoloMeter");
    for (gMeter& m : meters)
    {
        m.lightColours = true;
        m.levelLabels = &m == &meters[leftMeter];
        m.setBackdrop(field);
        addAndMakeVisible(m);
    }
}

void MainSoloMeter::prepareShow()
{
    // Called directly because JUCE does not call it when the size is unchanged.
    resized();
    for (gMeter& m : meters)
        m.initMeter();
}

void MainSoloMeter::resized()
{
    for (size_t i = 0; i < meters.size(); ++i)
        meters[i].setBounds(meterLeft[i], meterTop, meterWidth, meterHeight);
}

void MainSoloMeter::paint(juce::Graphics& g)
{
    g.fillAll(field);
    g.setColour(juce::Colour(0xffbdbbba));
    g.drawRect(getLocalBounds(), frame);
    g.setFont(look::arial(14.0f, juce::Font::bold));
    g.setColour(juce::Colour(0xffededed));
    for (const Label& l : labels)
        g.drawText(l.text, l.x, l.y, meterWidth, labelHeight, juce::Justification::centred, false);
}

void MainSoloMeter::setMainMeter(int meter, float value)
{
    // Checked before the cast, which would turn a negative index into a huge one; other indices
    // are ignored.
    if (meter >= 0 && meter < static_cast<int>(meters.size()))
        meters[static_cast<size_t>(meter)].setMeter(0, value);
}

void MainSoloMeter::repaintMeters() { repaint(); }
