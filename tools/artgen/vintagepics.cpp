/*
 * Paints the panels, lamps, readout cells and legends of two effect windows from fixed pixel
 * measures, without scaling to the cell. The reverb panel and the meter bay place many parts at
 * absolute coordinates, so their cells have to start at 0, 0; the other pictures work from the
 * cell they are given. The frame number selects a lamp state, digit or legend, and pictures with a
 * single look ignore it. Small helpers for lamps, text, scales and segments are shared, and they
 * leave their own colour on the context, so a caller sets its colour again before drawing further
 * shapes.
 */
#include "vintagepics.h"

#include "sevensegart.h"

namespace
{
using juce::Colour;
using juce::Graphics;
using juce::Justification;
using juce::Rectangle;

const Colour panelInk(0xffd8d8d8);
const Colour litRed(0xffff2a1a);
const Colour unlitRed(0xff3a0c08);

void drawLamp(Graphics& g, Rectangle<float> c, Colour colour, bool lit)
{
    // In a 9 x 9 cell this leaves a dark rim of 8 pixels with a 6-pixel glass inside it.
    const auto body = c.reduced(0.5f);
    g.setColour(Colour(0xff080808));
    g.fillEllipse(body);
    const auto glass = body.reduced(1.0f);
    // A radial gradient with its centre 1.5 pixels up and left of the middle, which reads as a
    // highlight. An unlit lamp keeps its hue but is darkened at both ends.
    g.setGradientFill(juce::ColourGradient(lit ? colour.brighter(0.6f) : colour.darker(2.2f), glass.getCentreX() - 1.5f,
                                           glass.getCentreY() - 1.5f, lit ? colour : colour.darker(3.5f),
                                           glass.getRight(), glass.getBottom(), true));
    g.fillEllipse(glass);
}

void drawText(Graphics& g, const juce::String& text, Rectangle<float> r, float size, Justification j,
              Colour colour = panelInk, bool bold = false)
{
    g.setColour(colour);
    g.setFont(juce::Font(size, bold ? juce::Font::bold : juce::Font::plain));
    g.drawText(text, r, j, false);
}

// A scale beside an LED column: one mark per LED, written left or right of it.
void drawLedMarks(Graphics& g, float columnX, float top, float spacing, const char* const* marks, int count, bool left)
{
    for (int i = 0; i < count; ++i)
    {
        // A null mark leaves its LED without a label but still takes up a step of the scale.
        if (marks[i] == nullptr)
            continue;
        // The offset is cut to a whole pixel before 4.5, half a 9-pixel lamp, is added. With a
        // spacing of 11.7, mark 3 is at 35.1, cut to 35, so its centre is top + 39.5.
        const float y = top + static_cast<float>(static_cast<int>(static_cast<float>(i) * spacing)) + 4.5f;
        // Both boxes keep 3 pixels from the lamp: the left one ends at columnX - 3, the right one
        // starts at columnX + 12, past the lamp's 9 pixels.
        const Rectangle<float> r = left ? Rectangle<float>(columnX - 34.0f, y - 5.0f, 31.0f, 10.0f)
                                        : Rectangle<float>(columnX + 12.0f, y - 5.0f, 31.0f, 10.0f);
        drawText(g, marks[i], r, 8.5f, left ? Justification::centredRight : Justification::centredLeft);
    }
}

// Segments go clockwise from the top bar (0) to the upper left (5), with the middle bar last. The
// order has to match the bits of the mask that drawRoomDigit tests.
Rectangle<float> segment(Rectangle<float> c, int s)
{
    const float x = c.getX() + 1.5f;
    const float y = c.getY() + 1.5f;
    const float w = c.getWidth() - 3.0f;
    // Half the height inside a 1.5-pixel margin. For a cell 23 high, h is 10: the upright segments
    // cover 1 to 9.5 and 10.5 to 19 below y, leaving a 1-pixel gap between them.
    const float h = (c.getHeight() - 3.0f) * 0.5f;
    const float t = 2.0f;
    switch (s)
    {
    case 0: return { x + 1.0f, y, w - 2.0f, t };
    case 1: return { x + w - t, y + 1.0f, t, h - 1.5f };
    case 2: return { x + w - t, y + h + 0.5f, t, h - 1.5f };
    case 3: return { x + 1.0f, y + 2.0f * h - t, w - 2.0f, t };
    case 4: return { x, y + h + 0.5f, t, h - 1.5f };
    case 5: return { x, y + 1.0f, t, h - 1.5f };
    default: return { x + 1.0f, y + h - t * 0.5f, w - 2.0f, t };
    }
}
} // namespace

void drawVintageReverbPanel(Graphics& g, Rectangle<float> c, int, int)
{
    g.setGradientFill(juce::ColourGradient(Colour(0xff2e3033), 0.0f, c.getY(), Colour(0xff151617), 0.0f,
                                           c.getBottom(), false));
    g.fillRect(c);
    g.setColour(Colour(0xff4a4c50));
    g.drawRect(c, 1.0f);
    // The red bar along the right edge, with the title across it.
    g.setColour(Colour(0xffa01810));
    g.fillRect(Rectangle<float>(c.getRight() - 62.0f, c.getY() + 1.0f, 61.0f, c.getHeight() - 2.0f));
    {
        // Restores the transform when the block ends; without it everything drawn afterwards would
        // be rotated too.
        const Graphics::ScopedSaveState state(g);
        // A quarter turn anticlockwise about 722, 104, the centre of the text box, so the title
        // reads upwards and its 200-pixel length runs down the bar.
        g.addTransform(juce::AffineTransform::rotation(-juce::MathConstants<float>::halfPi, 722.0f, 104.0f));
        drawText(g, "Vintage Reverb", Rectangle<float>(622.0f, 92.0f, 200.0f, 24.0f), 20.0f, Justification::centred,
                 Colour(0xfff0f0f0), true);
    }

    // The lamp panel.
    g.setColour(Colour(0xff0c0c0c));
    g.fillRoundedRectangle(Rectangle<float>(12.0f, 24.0f, 110.0f, 118.0f), 4.0f);
    g.setColour(Colour(0xff707070));
    g.drawRoundedRectangle(Rectangle<float>(12.0f, 24.0f, 110.0f, 118.0f), 4.0f, 1.0f);
    struct LampLabel
    {
        float y;
        const char* text;
    };
    const LampLabel labels[] = { { 37, "VINTAGE" }, { 60, "0dB" }, { 72, "-6dB" }, { 84, "-12dB" },
                                 { 107, "Front" },  { 119, "Rear" } };
    for (const LampLabel& l : labels)
        drawText(g, l.text, Rectangle<float>(52.0f, l.y - 1.0f, 66.0f, 11.0f), 9.5f, Justification::centredLeft);
    g.setColour(Colour(0xff505050));
    // The two rules fall between the label groups, after VINTAGE and after -12dB.
    g.drawLine(20.0f, 52.0f, 114.0f, 52.0f, 1.0f);
    g.drawLine(20.0f, 99.0f, 114.0f, 99.0f, 1.0f);
    drawText(g, "INPUT", Rectangle<float>(12.0f, 146.0f, 110.0f, 12.0f), 9.0f, Justification::centred);

    // The fader slots' wells, between their two LED columns.
    struct Slot
    {
        float x, y, h;
        const char* left;
        const char* right;
    };
    // The first well is taller but starts higher, so all four end at y 190 (10 + 180 and 36 + 154)
    // and the captions can share one line at 193.
    const Slot slots[4] = { { 159, 10, 180, "Decay", "Predelay" },
                            { 289, 36, 154, "Lo Multi", "Lo Cut" },
                            { 438, 36, 154, "Hi Multi", "Hi Cut" },
                            { 587, 36, 154, "Modulate", "Level" } };
    for (const Slot& s : slots)
    {
        g.setColour(Colour(0xff0a0a0a));
        g.fillRoundedRectangle(Rectangle<float>(s.x + 2.0f, s.y, 37.0f, s.h), 3.0f);
        drawText(g, s.left, Rectangle<float>(s.x - 52.0f, 193.0f, 72.0f, 12.0f), 10.0f, Justification::centred,
                 panelInk, true);
        drawText(g, s.right, Rectangle<float>(s.x + 22.0f, 193.0f, 72.0f, 12.0f), 10.0f, Justification::centred,
                 panelInk, true);
    }

    // The marks beside the LED columns; the page 1 column stands left of
    // each fader, the page 2 column right of it.
    const char* const decay[16] = { "4.5s", nullptr, "3.5", nullptr, "2.9", nullptr, "2.4", nullptr,
                                    "1.9", nullptr, "1.4", nullptr, "0.9", nullptr, "0.5", "0.4" };
    const char* const predelay[13] = { "120ms", nullptr, "100", nullptr, "80", nullptr, "60",
                                       nullptr, "40",  nullptr, "20",  nullptr, "0" };
    const char* const loMult[4] = { "X2.0", "X1.5", "X1.0", "X0.5" };
    const char* const loCut[4] = { "500", "200", "50", "10Hz" };
    const char* const hiMult[4] = { "max", "X0.5", "X0.33", "X0.25" };
    const char* const hiCut[4] = { "20k", "16k", "13k", "10k" };
    const char* const mod[4] = { "100%", "75", "50", "25" };
    const char* const level[4] = { "+12", "+4", "-4", "-12dB" };
    // Each count must equal its array's length, as drawLedMarks has no other limit. The long
    // scales step by 11.7 pixels, the four-mark ones by 29, which puts their lamps at y 69, 98,
    // 127 and 156.
    drawLedMarks(g, 143.0f, 10.0f, 11.7f, decay, 16, true);
    drawLedMarks(g, 204.0f, 28.0f, 11.7f, predelay, 13, false);
    drawLedMarks(g, 274.0f, 69.0f, 29.0f, loMult, 4, true);
    drawLedMarks(g, 334.0f, 69.0f, 29.0f, loCut, 4, false);
    drawLedMarks(g, 424.0f, 69.0f, 29.0f, hiMult, 4, true);
    drawLedMarks(g, 484.0f, 69.0f, 29.0f, hiCut, 4, false);
    drawLedMarks(g, 574.0f, 69.0f, 29.0f, mod, 4, true);
    drawLedMarks(g, 634.0f, 69.0f, 29.0f, level, 4, false);
}

void drawVintageLedRed(Graphics& g, Rectangle<float> c, int frame, int)
{
    // Any frame other than 1 gives the dark lamp.
    drawLamp(g, c, Colour(0xffff3020), frame == 1);
}

void drawVintageLedGreen(Graphics& g, Rectangle<float> c, int frame, int)
{
    drawLamp(g, c, Colour(0xff40f040), frame == 1);
}

void drawVintageLedGreenExchanged(Graphics& g, Rectangle<float> c, int frame, int)
{
    // Here only frame 0 is lit, the reverse of the plain green lamp.
    drawLamp(g, c, Colour(0xff40f040), frame == 0);
}

void drawRoomDigit(Graphics& g, Rectangle<float> c, int frame, int)
{
    g.setColour(Colour(0xff000000));
    g.fillRect(c);
    const int mask = sevenSegMask(frame);
    for (int s = 0; s < 7; ++s)
    {
        // Bit s of the mask lights segment s. Unlit segments are painted as well, so the whole
        // figure shows faintly behind the digit.
        g.setColour((mask & (1 << s)) != 0 ? litRed : unlitRed);
        g.fillRect(segment(c, s));
    }
}

void drawRoomPoint(Graphics& g, Rectangle<float> c, int frame, int)
{
    g.setColour(frame == 1 ? litRed : unlitRed);
    g.fillRect(c);
}

void drawRoomUnit(Graphics& g, Rectangle<float> c, int frame, int)
{
    g.setColour(Colour(0xff000000));
    g.fillRect(c);
    const char* const units[10] = { "", "ms", "s", "Hz", "dB", "%", "", "m", "kHz", "" };
    // A code outside 0-9 takes entry 0, which keeps the index inside the table.
    drawText(g, units[frame >= 0 && frame < 10 ? frame : 0], c, 11.0f, Justification::centredLeft, litRed, true);
}

void drawRoomScrew(Graphics& g, Rectangle<float> c, int, int)
{
    // The head is 14 pixels across whatever the cell's size, and stays centred in it.
    const auto head = c.withSizeKeepingCentre(14.0f, 14.0f);
    g.setGradientFill(juce::ColourGradient(Colour(0xffd0d0d0), head.getX(), head.getY(), Colour(0xff5a5a5a),
                                           head.getRight(), head.getBottom(), false));
    g.fillEllipse(head);
    g.setColour(Colour(0xff202020));
    g.drawEllipse(head, 1.0f);
    g.drawLine(head.getX() + 3.0f, head.getCentreY(), head.getRight() - 3.0f, head.getCentreY(), 2.0f);
}

void drawRoomMeterBay(Graphics& g, Rectangle<float> c, int, int)
{
    g.setColour(Colour(0xff2f333c));
    g.fillRoundedRectangle(c.reduced(1.0f), 5.0f);
    g.setColour(Colour(0xff585d68));
    g.drawRoundedRectangle(c.reduced(1.0f), 5.0f, 1.0f);
    // Meters 0-3 stand at x 25, 44, 76 and 95, from y 36, 15 x 140.
    const float meterX[4] = { 25.0f, 44.0f, 76.0f, 95.0f };
    for (const float x : meterX)
    {
        g.setColour(Colour(0xff000000));
        // Each slot is larger than its 15 x 140 meter, by 2 pixels at either side and 3 above and
        // below: 33 to 179 around 36 to 176.
        g.fillRect(Rectangle<float>(x - 2.0f, 33.0f, 19.0f, 146.0f));
    }
    drawText(g, "INPUTS", Rectangle<float>(15.0f, 16.0f, 54.0f, 12.0f), 9.0f, Justification::centred,
             Colour(0xffffffff), true);
    drawText(g, "OUTPUTS", Rectangle<float>(64.0f, 16.0f, 62.0f, 12.0f), 9.0f, Justification::centred,
             Colour(0xffffffff), true);
    // The letter boxes repeat the meters' x and 15-pixel width, so each letter is centred under
    // its meter; moving a meter means changing both.
    drawText(g, "L", Rectangle<float>(25.0f, 180.0f, 15.0f, 11.0f), 9.0f, Justification::centred);
    drawText(g, "R", Rectangle<float>(44.0f, 180.0f, 15.0f, 11.0f), 9.0f, Justification::centred);
    drawText(g, "L", Rectangle<float>(76.0f, 180.0f, 15.0f, 11.0f), 9.0f, Justification::centred);
    drawText(g, "R", Rectangle<float>(95.0f, 180.0f, 15.0f, 11.0f), 9.0f, Justification::centred);
}

void drawRoomReadoutColumn(Graphics& g, Rectangle<float> c, int, int)
{
    // The readouts stand 20 pixels in, from y 12, 47 pixels apart.
    for (int row = 0; row < 4; ++row)
    {
        // The window starts 6 pixels left of the readout and 4 above it. Tops are at 8, 55, 102
        // and 149 from the cell's top, with 18 pixels between windows 29 high.
        const Rectangle<float> window(c.getX() + 14.0f, c.getY() + 8.0f + 47.0f * static_cast<float>(row), 128.0f,
                                      29.0f);
        g.setColour(Colour(0xff000000));
        g.fillRoundedRectangle(window, 3.0f);
        g.setColour(Colour(0xff4a4f5a));
        g.drawRoundedRectangle(window, 3.0f, 1.0f);
    }
}

void drawRoomKnob(Graphics& g, Rectangle<float> c, int, int)
{
    // The knob hangs from the cell's top edge and the title from its bottom edge, so a taller cell
    // only widens the space between them.
    const auto centre = juce::Point<float>(c.getCentreX(), c.getY() + 78.0f);
    const float r = 48.0f;
    g.setColour(Colour(0xff15171c));
    // A dark ring 5 pixels wider than the knob, 106 across in all, which the cell's width has to
    // hold.
    g.fillEllipse(centre.x - r - 5.0f, centre.y - r - 5.0f, 2.0f * (r + 5.0f), 2.0f * (r + 5.0f));
    g.setGradientFill(juce::ColourGradient(Colour(0xff6a6e78), centre.x - r, centre.y - r, Colour(0xff1a1c22),
                                           centre.x + r, centre.y + r, false));
    g.fillEllipse(centre.x - r, centre.y - r, 2.0f * r, 2.0f * r);
    g.setColour(Colour(0xff0a0a0a));
    g.drawEllipse(centre.x - r, centre.y - r, 2.0f * r, 2.0f * r, 1.5f);
    g.setColour(Colour(0xffededed));
    // The pointer is fixed at twelve o'clock, from 6 to 28 pixels inside the rim.
    g.fillRoundedRectangle(centre.x - 2.0f, centre.y - r + 6.0f, 4.0f, 22.0f, 2.0f);
    drawText(g, "-", Rectangle<float>(c.getX() + 4.0f, centre.y + r - 6.0f, 20.0f, 20.0f), 20.0f,
             Justification::centred, Colour(0xffffffff), true);
    drawText(g, "+", Rectangle<float>(c.getRight() - 24.0f, centre.y + r - 6.0f, 20.0f, 20.0f), 20.0f,
             Justification::centred, Colour(0xffffffff), true);
    drawText(g, "VINTAGE ROOM", Rectangle<float>(c.getX(), c.getBottom() - 24.0f, c.getWidth(), 16.0f), 12.0f,
             Justification::centred, Colour(0xffffffff), true);
}

void drawRoomCaption(Graphics& g, Rectangle<float> c, int frame, int)
{
    const char* const captions[12] = { "REV DELAY", "DECAY",    "ROOM SIZE", "DENSITY",    "ER LEVEL",   "LEVEL",
                                       "LOW",       "HIGH",     "LOW CUT",   "HIGH CUT",   "ER DELAY L", "ER DELAY R" };
    g.setColour(Colour(0xffffffff));
    g.setFont(juce::Font(7.5f, juce::Font::bold));
    // The text stays on one line and may be squeezed to 60 percent of its width to fit. A frame
    // outside 0-11 shows the first caption.
    g.drawFittedText(captions[frame >= 0 && frame < 12 ? frame : 0], c.toNearestInt(), Justification::centred, 1,
                     0.6f);
}
