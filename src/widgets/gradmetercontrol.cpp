/*
 * Turns incoming meter values into bar positions and paints the printed scale around the bars. The
 * type picks one row of a table, which fixes the floor, bar, colour and divisions for the life of
 * the meter. A setter works out the new level, returns early if nothing moved, stores it in level
 * and hands a display value to the bar. resized() places the bars and sets the spacing that the
 * scale painting reads, so barCount and levelLabels have to be set before it runs.
 */
#include "widgets/gradmetercontrol.h"

#include "widgets/artwork.h"
#include "widgets/lookandfeel.h"

#include <algorithm>

namespace
{
using juce::Colour;

struct GradMeterLayout
{
    float floor; // meter_min
    int barKind;
    uint32_t barColour;
    // Pixels kept free above a level scale; a reduction scale starts at 0 and leaves them below
    // instead.
    int topMargin;
    int divisions;
    // Gain-reduction labels, top to bottom; made once, as a scale under a
    // see-through bar is painted again at meter rate.
    juce::String labels[6];
};

// The row number is the type, so rows can't be reordered. Floor divided by divisions gives the
// step the reduction labels print: 60 / 6 is 10 dB, 18 / 6 is 3 and 12 / 6 is 2.
const GradMeterLayout gradLayouts[] = {
    { -70.0f, 2, 0x8000ec27, 5, 7, {} },
    { -70.0f, 2, 0x8000ec27, 5, 7, {} },
    { -60.0f, 3, 0xffff0000, 5, 6, { " 10", " 20", " 30", " 40", " 50", " 60" } },
    { -18.0f, 3, 0xffff0000, 5, 6, { "  3", "  6", "  9", " 12", " 15", " 18" } },
    { -12.0f, 1, 0xff2070ff, 5, 6, { "  2", "  4", "  6", "  8", " 10", " 12" } },
    { -9.0f, 3, 0xffff0000, 0, 6, {} },
    { -30.0f, 3, 0xffff0000, 0, 6, {} },
};
constexpr int gradTypes = static_cast<int>(std::size(gradLayouts));

// One label per 10 units of displayed level, not of dB, since setMeter() stretches the top: -5 dB
// is displayed at -10, -10 at -20 and -50 at -60, six divisions down of seven.
const juce::String levelLabel[] = { " 0", " -5", "-10", "-20", "-30", "-40", "-50" };

// An unknown type is built as the plain level meter.
GradMeterType knownType(GradMeterType type) { return type >= 0 && type < gradTypes ? type : 1; }

const GradMeterLayout& layoutOf(GradMeterType type) { return gradLayouts[knownType(type)]; }

int trunc(float v) { return static_cast<int>(v); }

// The text row is 11 pixels high, so a caller passing a tick's y less 5 centres the label on that
// tick.
void labelAt(juce::Graphics& g, const juce::String& text, int x, int y, int w, juce::Justification j)
{
    g.drawText(text, x, y, w, 11, j, false);
}
} // namespace

// type is declared first in the class and so is set first; the members after it read the corrected
// type, not the argument.
gMeter::gMeter(GradMeterType meterType)
    : type(knownType(meterType)), lightColours(type == 1), levelLabels(type == 0), grLabels(type != 1),
      level{ layoutOf(type).floor, layoutOf(type).floor }, topMargin(layoutOf(type).topMargin),
      divisions(layoutOf(type).divisions)
{
    const GradMeterLayout& layout = layoutOf(type);
    for (auto& bar : bars)
    {
        bar = std::make_unique<kMeter>(layout.barKind);
        bar->colour = Colour(layout.barColour);
        bar->floor = layout.floor;
        addAndMakeVisible(*bar);
        bar->setEnabled(false);
        // The small strip bars stand on the meter's own black.
        if (type == 5 || type == 6)
            bar->setBackdrop(Colour(0xff000000));
        bar->park();
    }
}

float gMeter::floor() const { return layoutOf(type).floor; }

void gMeter::setMeter(int bar, float lin)
{
    if (bar != 0 && bar != 1)
        return;
    const float dB = meter_dB(lin);
    const float cur = level[bar];
    const float f = floor();
    float next;
    // A rise is taken at once, a fall in steps of 3 dB, then 1 dB, per call. From -20 towards
    // -21.5, -23 would overshoot, so the level goes to -21 and rests there, less than 1 dB above
    // the input. The speed of the fall therefore depends on how often this is called.
    if (isLevelMeter())
    {
        if (dB > cur)
            next = dB;
        else if (cur <= f)
            return;
        else if (cur - 3.0f > dB)
            next = cur - 3.0f;
        else if (cur - 1.0f > dB)
            next = cur - 1.0f;
        else
            return;
    }
    else
    {
        // Turns the reduction round so that more of it gives a higher level: with a floor of -60,
        // -10 dB becomes -50 and 0 dB becomes -60, the floor.
        next = juce::jlimit(f, 0.0f, f - dB);
        if (next == cur)
            return;
    }
    level[bar] = next;
    if (!meter_linkUp())
    {
        initMeter();
        return;
    }
    // The top 10 dB of a level meter take twice the space.
    show(bar, isLevelMeter() ? next + std::max(next, -10.0f) : next);
}

void gMeter::setS16Meter(int, short s) { setMeter(0, static_cast<float>(s) / 32767.0f); }

void gMeter::setAmixMeter(short g)
{
    const float a = meter_amixGain(g);
    if (a == level[0])
        return;
    level[0] = a;
    show(0, meter_linkUp() ? a : -12.0f);
}

void gMeter::showAmixGain(float dB)
{
    if (dB == level[0])
        return;
    level[0] = dB;
    show(0, dB);
}

void gMeter::show(int bar, float displayValue) { bars[bar]->showLevel(displayValue); }

void gMeter::initMeter()
{
    // Resetting level along with the bars lets the next signal count as a rise from the floor and
    // show at once.
    level[0] = level[1] = floor();
    bars[0]->park();
    bars[1]->park();
}

void gMeter::resized()
{
    const int h = getHeight();
    const int t = topMargin;
    const int y = t + 1;
    const int bh = h - t - 2;
    const bool two = barCount == 2;
    switch (type)
    {
    case 0:
        if (two)
        {
            bars[0]->setBounds(12, y, 8, bh);
            bars[1]->setBounds(22, y, 8, bh);
        }
        else
            bars[0]->setBounds(15, y, 12, bh);
        // Half a division, as type 0 also draws a tick between divisions: a height of 145 with a
        // margin of 5 gives 140 / 14, or 10 pixels.
        spacing = static_cast<float>(h - t) / static_cast<float>(2 * divisions);
        break;
    case 1:
        // Two bars beside the label column stay clear of it and of each other.
        if (two)
        {
            bars[0]->setBounds(levelLabels ? 14 : 3, y, 8, bh);
            bars[1]->setBounds(levelLabels ? 24 : 13, y, 8, bh);
        }
        else
            bars[0]->setBounds(levelLabels ? 15 : 5, y, 12, bh);
        spacing = static_cast<float>(h - t) / static_cast<float>(2 * divisions);
        break;
    case 2:
    case 3:
    case 4:
        if (!two)
            bars[0]->setBounds(10, 1, 10, bh);
        spacing = static_cast<float>(h - t) / static_cast<float>(divisions);
        break;
    default:
        bars[0]->setBounds(1, y, 3, bh);
        break;
    }
    initMeter();
}

void gMeter::paint(juce::Graphics& g)
{
    if (type == 5 || type == 6)
    {
        g.fillAll(Colour(0xff000000));
        return;
    }
    paintScale(g);
    // The lambda paints the backdrop before the scale, the order in which owner and meter paint,
    // so what shows under a bar matches its surroundings.
    for (auto& bar : bars)
        meter_showOwnerBeneath(*bar, g, under.isOpaque(), [this](juce::Graphics& beneath) {
            beneath.fillAll(under);
            paintScale(beneath);
        });
}

void gMeter::setBackdrop(juce::Colour c)
{
    under = c;
    repaint();
}

void gMeter::paintScale(juce::Graphics& g)
{
    g.setFont(look::arial(10.0f));
    if (isLevelMeter())
        paintLevelScale(g);
    else
        paintReductionScale(g);
}

void gMeter::paintLevelScale(juce::Graphics& g)
{
    const Colour tick(lightColours ? 0xff8a8a8a : 0xff111111);
    const Colour label(lightColours ? 0xffededed : 0xff111111);
    const int w = getWidth();
    const int h = getHeight();
    const int t = topMargin;
    const auto at = [&](int step) { return t + trunc(static_cast<float>(step) * spacing); };
    const bool labelled = levelLabels;
    g.setColour(tick);
    if (type == 0)
    {
        for (int i = 0; i < divisions; ++i)
        {
            if (w - 10 > 13)
                g.fillRect(13, at(2 * i), w - 23, 1);
            if (w - 12 > 13)
                g.fillRect(13, at(2 * i + 1), w - 25, 1);
        }
        if (w - 5 > 5)
        {
            g.fillRect(5, t, w - 10, 1);
            // The loop stops short of step 2 * divisions, which would fall on h, one pixel
            // outside; the closing line goes on h - 1.
            g.fillRect(5, h - 1, w - 10, 1);
        }
    }
    else if (!labelled)
    {
        // Ticks run from 2 to 22 behind two bars that span 3 to 21, so a pixel shows on either
        // side.
        for (int i = 0; i < divisions; ++i)
            g.fillRect(2, at(2 * i), barCount == 2 ? 20 : 18, 1);
        if (w > 0)
        {
            g.fillRect(0, t, w, 1);
            g.fillRect(0, h - 1, w, 1);
        }
    }
    else
    {
        const int m = barCount == 2 ? 2 : 4;
        for (int i = 0; i < divisions; ++i)
            if (w - m > 13)
                g.fillRect(13, at(2 * i), w - m - 13, 1);
        if (w >= 15)
            g.fillRect(14, t, w - 14, 1);
        if (w >= 9)
            g.fillRect(8, h - 1, w - 8, 1);
    }
    if (!labelled)
        return;
    g.setColour(label);
    // Type 0 marks 0 dB with its top line alone.
    for (int i = type == 0 ? 1 : 0; i < divisions && i < static_cast<int>(std::size(levelLabel)); ++i)
        labelAt(g, levelLabel[i], 0, t + trunc(static_cast<float>(i) * 2.0f * spacing) - 5, 12,
                juce::Justification::centredRight);
}

void gMeter::paintReductionScale(juce::Graphics& g)
{
    const int w = getWidth();
    g.setColour(Colour(lightColours ? 0xff8a8a8a : 0xff111111));
    // Ticks start one division down, with no margin added: a height of 185 gives a spacing of 30,
    // ticks at 30 to 180, and a last label box from 174 to 185 that just fits.
    for (int i = 1; i <= divisions; ++i)
        if (w - 14 > 6)
            g.fillRect(6, trunc(static_cast<float>(i) * spacing), w - 20, 1);
    if (w > 0)
        g.fillRect(0, 0, w, 1);
    if (!grLabels)
        return;
    g.setColour(Colour(lightColours ? 0xffededed : 0xff111111));
    const GradMeterLayout& layout = layoutOf(type);
    for (int i = 1; i <= divisions && i <= static_cast<int>(std::size(layout.labels)); ++i)
        labelAt(g, layout.labels[i - 1], w - 14, trunc(static_cast<float>(i) * spacing) - 6, 12,
                juce::Justification::centredLeft);
}

// ---------------------------------------------------------------- gui_meter_led

void gui_meter_led::paint(juce::Graphics& g)
{
    if (type <= 4)
    {
        g.fillAll(Colour(lit ? 0xffff0000 : 0xff4d0000));
        return;
    }
    // Type 7 when lit, for example, is frame 2 * 2 + 1 = 5.
    if (type <= 9)
    {
        // Unlit and lit picture of each segment, one after the other.
        g.drawImageAt(artwork_frame("ledsegment", 2 * (type - 5) + (lit ? 1 : 0)), 0, 0);
        return;
    }
    if (type > 24)
        return;
    // Each lamp picture holds the unlit state above the lit one.
    const juce::Image lamp = type == 24 ? artwork_image("ledlarge") : artwork_frame("ledround", type - 10);
    // A lit lamp is cut from the lower half of the picture, from y = half, and drawn at its own
    // size.
    const int half = lamp.getHeight() / 2;
    g.drawImage(lamp, 0, 0, lamp.getWidth(), half, 0, lit ? half : 0, lamp.getWidth(), half);
}
