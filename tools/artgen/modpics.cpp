/*
 * Paints the modulation editors' artwork with JUCE drawing calls: whole unit backgrounds, and
 * small cells for lamps, digits and reverb names. The chorus, flanger and phaser pass a colour and
 * two rows of captions to drawModPanel, and the two dual units share drawDual in the same way.
 * Backgrounds are built from back to front, so the face comes before the fields, knob scales and
 * legends that lie on it. Their contents sit at fixed coordinates rather than offsets from the
 * cell, so a background cell has to start at 0, 0. Lamp, digit, point and reverb name cells follow
 * their cell's position and pick their look from the frame number.
 */
#include "modpics.h"

#include "fxpanels.h"
#include "sevensegart.h"

namespace
{
using juce::Colour;
using juce::Graphics;
using juce::Justification;
using juce::Rectangle;

// The digit, point and reverb name cells fill with this same green, so they show no edge when laid
// over a field from drawGreenDisplay. Change it here rather than in one drawer.
const Colour lcdGreen(0xff9bd15a);
const Colour segmentInk(0xff1c2a12);
const Colour ink(0xffe8e8e8);

void drawGreenDisplay(Graphics& g, Rectangle<float> r)
{
    // The black rim goes 3 units beyond r on each side, so r is the green area itself: a 636 x 42
    // display covers 642 x 48 on the panel.
    g.setColour(Colour(0xff050505));
    g.fillRoundedRectangle(r.expanded(3.0f), 4.0f);
    g.setColour(lcdGreen);
    g.fillRoundedRectangle(r, 2.0f);
}

void drawLegend(Graphics& g, Rectangle<float> r, const char* text, float size, Colour colour = segmentInk)
{
    // Colour and font stay set on the graphics context afterwards, so callers choose their own
    // colour again before the next shape. The false below turns off the ellipsis for text that is
    // too wide.
    g.setColour(colour);
    g.setFont(juce::Font(size, juce::Font::bold));
    g.drawText(text, r, Justification::centred, false);
}

void drawTitle(Graphics& g, const char* text, Colour colour)
{
    g.setColour(colour);
    g.setFont(juce::Font(17.0f, juce::Font::bold));
    g.drawText(text, Rectangle<float>(18.0f, 12.0f, 300.0f, 22.0f), Justification::centredLeft, false);
}

void drawSocket(Graphics& g, juce::Point<float> c)
{
    g.setColour(Colour(0xff6a6a6a));
    g.fillEllipse(c.x - 11.0f, c.y - 11.0f, 22.0f, 22.0f);
    g.setColour(Colour(0xff101010));
    g.fillEllipse(c.x - 6.0f, c.y - 6.0f, 12.0f, 12.0f);
}

// The seven segment bars of a 12 x 17 cell.
Rectangle<float> segment(Rectangle<float> c, int s)
{
    // Bars run clockwise from the top: 0 top, 1 and 2 right, 3 bottom, 4 and 5 left, and the
    // middle for anything else. This order has to match the bits of sevenSegMask. In a cell at 0,
    // 0 the top bar starts at y 1 and the bottom one ends at 1 + 14 + 1.6 = 16.6, just inside the
    // height of 17.
    const float x = c.getX() + 2.0f;
    const float y = c.getY() + 1.0f;
    const float w = 7.0f;
    const float h = 7.0f;
    switch (s)
    {
    case 0: return { x + 1.0f, y, w - 2.0f, 1.6f };
    case 1: return { x + w - 1.6f, y + 0.8f, 1.6f, h };
    case 2: return { x + w - 1.6f, y + h + 0.8f, 1.6f, h };
    case 3: return { x + 1.0f, y + 2 * h, w - 2.0f, 1.6f };
    case 4: return { x, y + h + 0.8f, 1.6f, h };
    case 5: return { x, y + 0.8f, 1.6f, h };
    default: return { x + 1.0f, y + h - 0.2f, w - 2.0f, 1.6f };
    }
}

// A rack unit panel in a colour, with a dark field for two rows of knobs.
void drawModPanel(Graphics& g, Rectangle<float> c, Colour colour, const char* title, const char* const upper[6],
                  const char* const lower[6])
{
    g.setGradientFill(juce::ColourGradient(colour.brighter(0.25f), 0.0f, c.getY(), colour.darker(0.6f), 0.0f,
                                           c.getBottom(), false));
    g.fillRoundedRectangle(c, 4.0f);
    g.setColour(colour.darker(0.9f));
    g.drawRoundedRectangle(c.reduced(0.5f), 4.0f, 1.0f);
    drawTitle(g, title, ink);
    g.setColour(Colour(0xff121212));
    // The field spans x 140 to 620. Six knobs 35 wide at a pitch of 77 run from 167 to 552 + 35 =
    // 587, so they stay inside it; a seventh would start at 629, beyond the edge.
    g.fillRoundedRectangle(Rectangle<float>(140.0f, 30.0f, 480.0f, 168.0f), 6.0f);
    for (int k = 0; k < 6; ++k)
    {
        const float x = 167.0f + 77.0f * static_cast<float>(k);
        drawKnobScale(g, Rectangle<float>(x, 43.0f, 35.0f, 35.0f), upper[k], "", "");
        // A null caption leaves the place in the lower row empty, as the chorus does with its
        // sixth. The upper row has no such test, so its six captions must all be given.
        if (lower[k] != nullptr)
            drawKnobScale(g, Rectangle<float>(x, 137.0f, 35.0f, 35.0f), lower[k], "", "");
    }
}

void drawDual(Graphics& g, Rectangle<float> c, const char* title, const char* lastReadout, const char* group)
{
    drawRackFace(g, c);
    drawTitle(g, title, ink);
    drawGreenDisplay(g, Rectangle<float>(26.0f, 50.0f, 636.0f, 42.0f));
    const char* const names[11] = { "TIME", "PATTN", "FEEDHC", "FEED",  "XFEED",    "BAL",
                                    "SPEED", "DEPTH", "DELAY",  "PHASE", lastReadout };
    const char* const units[12] = { "ms", "", "kHz", "%", "%", "", "Hz", "%", "ms", "deg", "", "%" };
    for (int k = 0; k < 12; ++k)
    {
        // Multiplying before dividing keeps the whole-number rounding from adding up: knob 1 lands
        // at 37 + 57 = 94 and knob 11 at exactly 37 + 630 = 667.
        const float x = static_cast<float>(37 + 630 * k / 11);
        // There are eleven names for twelve knobs, so this test also keeps the index inside the
        // array. The last knob, at 667, lies right of the display, which ends at 662.
        if (k < 11)
            drawLegend(g, Rectangle<float>(x - 6.0f, 55.0f, 56.0f, 12.0f), names[k], 9.5f);
        drawKnobScale(g, Rectangle<float>(x, 120.0f, 49.0f, 43.0f), units[k], "", "");
    }
    // A square button right of the display, picture only.
    g.setColour(Colour(0xff8a8a8a));
    g.fillRoundedRectangle(Rectangle<float>(680.0f, 56.0f, 30.0f, 30.0f), 3.0f);
    g.setColour(Colour(0xff3a3a3a));
    g.drawRoundedRectangle(Rectangle<float>(680.0f, 56.0f, 30.0f, 30.0f), 3.0f, 1.5f);
    struct Group
    {
        float from, to;
        const char* text;
    };
    // The spans follow the knob positions above and must move with them. DELAY covers knobs 0 to
    // 3, from 37 to 208 + 49 = 257, and the caller's group covers knobs 6 to 10, from 380 to 609 +
    // 49 = 658.
    const Group groups[] = { { 37.0f, 257.0f, "DELAY" },  { 260.0f, 318.0f, "CROSS FEED" },
                             { 318.0f, 375.0f, "BALANCE" }, { 380.0f, 658.0f, group }, { 662.0f, 720.0f, "MIX" } };
    for (const Group& gr : groups)
    {
        g.setColour(Colour(0xff5c5c5c));
        // Pulling each end in by 2 leaves a gap of 4 between groups that touch, such as CROSS FEED
        // and BALANCE at 318.
        g.drawLine(gr.from + 2.0f, 186.0f, gr.to - 2.0f, 186.0f, 1.0f);
        drawLegend(g, Rectangle<float>(gr.from, 188.0f, gr.to - gr.from, 12.0f), gr.text, 10.0f, ink);
    }
}
} // namespace

void drawModLamp(Graphics& g, Rectangle<float> c, int frame, int)
{
    const Rectangle<float> window(c.getX() + 8.0f, c.getY() + 3.0f, 13.0f, 7.0f);
    g.setColour(Colour(0xff101010));
    g.fillRoundedRectangle(window.expanded(1.5f), 2.0f);
    // Frame 1 is lit and any other number gives the dark lamp.
    g.setColour(frame == 1 ? Colour(0xffff2a1a) : Colour(0xff4a1410));
    g.fillRoundedRectangle(window, 1.5f);
}

void drawSevenSegDigit(Graphics& g, Rectangle<float> c, int frame, int)
{
    g.setColour(lcdGreen);
    g.fillRect(c);
    g.setColour(segmentInk);
    // Each set bit paints one bar over the green, so a mask of 0 leaves a plain cell. Bit s
    // belongs to the bar that segment returns for s.
    const int mask = sevenSegMask(frame);
    for (int s = 0; s < 7; ++s)
        if ((mask & (1 << s)) != 0)
            g.fillRect(segment(c, s));
}

void drawSevenSegPoint(Graphics& g, Rectangle<float> c, int frame, int)
{
    g.setColour(lcdGreen);
    g.fillRect(c);
    if (frame == 1)
    {
        g.setColour(segmentInk);
        g.fillRect(c.reduced(0.5f));
    }
}

void drawModDelay(Graphics& g, Rectangle<float> c, int, int)
{
    drawRackFace(g, c);
    // The rocker switch at the far left.
    g.setColour(Colour(0xff050505));
    g.fillRoundedRectangle(Rectangle<float>(22.0f, 34.0f, 30.0f, 44.0f), 3.0f);
    g.setColour(Colour(0xff8a1a14));
    g.fillRoundedRectangle(Rectangle<float>(26.0f, 38.0f, 22.0f, 18.0f), 2.0f);
    drawKnobScale(g, Rectangle<float>(86.0f, 30.0f, 55.0f, 50.0f), "BALANCE", "DLY", "REV");
    // Two rows of grey buttons; the lamps sit in their windows.
    const char* const buttons[8] = { "DLY", "1/2", "2/3", "3/2", "SER", "AMB", "CLUB", "HALL" };
    for (int j = 0; j < 8; ++j)
    {
        // The column is j % 4 and the row changes at j = 4: button 5, AMB, lands at x 170 + 32 =
        // 202, y 57. A width of 29 in a pitch of 32 leaves 3 between neighbours.
        const Rectangle<float> b(170.0f + 32.0f * static_cast<float>(j % 4), j < 4 ? 25.0f : 57.0f, 29.0f, 30.0f);
        g.setColour(Colour(0xff8c8c8c));
        g.fillRoundedRectangle(b, 2.0f);
        g.setColour(Colour(0xff3a3a3a));
        g.drawRoundedRectangle(b, 2.0f, 1.0f);
        // The caption starts 14 down the button, which clears the lamp of drawModLamp: with its
        // rim that ends at 3 + 7 + 1.5 = 11.5.
        drawLegend(g, Rectangle<float>(b.getX(), b.getY() + 14.0f, b.getWidth(), 14.0f), buttons[j], 8.5f,
                   Colour(0xff111111));
    }
    drawGreenDisplay(g, Rectangle<float>(332.0f, 24.0f, 250.0f, 64.0f));
    drawLegend(g, Rectangle<float>(336.0f, 26.0f, 60.0f, 12.0f), "DELAY", 10.0f);
    drawLegend(g, Rectangle<float>(404.0f, 26.0f, 84.0f, 12.0f), "MODULATION", 10.0f);
    drawLegend(g, Rectangle<float>(493.0f, 26.0f, 79.0f, 12.0f), "REVERB", 10.0f);
    drawLegend(g, Rectangle<float>(336.0f, 44.0f, 60.0f, 12.0f), "Time", 10.0f);
    drawLegend(g, Rectangle<float>(416.0f, 44.0f, 60.0f, 12.0f), "Rate", 10.0f);
    drawKnobScale(g, Rectangle<float>(610.0f, 30.0f, 55.0f, 50.0f), "MIX", "0", "100");
    drawSocket(g, { 700.0f, 44.0f });
    drawSocket(g, { 700.0f, 84.0f });
    // The knobs stand in groups of four, two and two, in the order of the display's headings.
    // Steps inside a group are 73 or 74, and 116 between groups. Captions pair with positions by
    // index.
    const float knobX[8] = { 48.0f, 121.0f, 195.0f, 268.0f, 384.0f, 457.0f, 573.0f, 646.0f };
    const char* const captions[8] = { "TIME", "FEED", "LOW CUT", "HI CUT", "DEPTH", "RATE", "DECAY", "Hi DAMP" };
    for (int k = 0; k < 8; ++k)
        drawKnobScale(g, Rectangle<float>(knobX[k], 130.0f, 55.0f, 50.0f), captions[k], "", "");
}

void drawModDelayType(Graphics& g, Rectangle<float> c, int frame, int)
{
    g.setColour(lcdGreen);
    g.fillRect(c);
    const char* const names[3] = { "Ambience", "Club", "Hall" };
    // A frame outside 0 to 2 falls back to Ambience, so the array is never read out of range.
    drawLegend(g, c, names[frame >= 0 && frame < 3 ? frame : 0], 12.0f);
}

void drawChorus(Graphics& g, Rectangle<float> c, int, int)
{
    const char* const upper[6] = { "SPEED", "WIDTH L", "WIDTH R", "DELAY L", "DELAY R", "MIX" };
    const char* const lower[6] = { "LO CUT", "HI CUT", "PHASE", "WAVE", "SPREAD", nullptr };
    drawModPanel(g, c, Colour(0xff2f5fb0), "Stereo Chorus", upper, lower);
}

void drawFlanger(Graphics& g, Rectangle<float> c, int, int)
{
    const char* const upper[6] = { "SPEED", "WIDTH L", "WIDTH R", "DELAY L", "DELAY R", "MIX" };
    const char* const lower[6] = { "LO CUT", "HI CUT", "PHASE", "FEED LC", "FEED HC", "FEED" };
    drawModPanel(g, c, Colour(0xff7a3aa8), "Stereo Flanger", upper, lower);
}

void drawPhaser(Graphics& g, Rectangle<float> c, int, int)
{
    const char* const upper[6] = { "SPEED", "DEPTH", "RESO", "BASE", "STAGES", "MIX" };
    const char* const lower[6] = { "WAVE", "PHASE", "ENV MOD", "ATTACK", "HOLD", "RELEASE" };
    drawModPanel(g, c, Colour(0xff2f8a4a), "Stereo Phaser", upper, lower);
}

void drawDualChorus(Graphics& g, Rectangle<float> c, int, int)
{
    drawDual(g, c, "dual FX - delay and chorus", "WAVE", "CHORUS");
}

void drawDualFlanger(Graphics& g, Rectangle<float> c, int, int)
{
    drawDual(g, c, "dual FX - delay and flanger", "FEED", "FLANGER");
}
