/*
 * Draws the pictures of a compressor editor with JUCE, one frame of one picture per call, inside
 * the cell it is given. Most public functions pick a colour or caption from the frame number and
 * pass it to a shared helper for dots, bars, plates or scales. The background panel is a single
 * picture holding the fixed captions, while parts that change state have frames of their own.
 * Frame numbers also serve as indices into small tables, so the tables' order and length must
 * match the frames that callers ask for.
 */
#include "combipics.h"

#include "fxpanels.h"

namespace
{
using juce::Colour;
using juce::Graphics;
using juce::Justification;
using juce::Rectangle;

const Colour ink(0xffe8e8e8);
const Colour dimInk(0xff9a9a9a);
const Colour unlit(0xff262626);
// LEDs and pointers both take their colours from here, so a band looks the same in each. The band
// LED code also relies on there being five entries.
const Colour bandColours[5] = { Colour(0xfff98487), Colour(0xffffc183), Colour(0xfffabeff), Colour(0xffb5b1ff),
                                Colour(0xff00ccc9) };

// The unlit dot is a darkened, less saturated shade of its own colour rather than plain grey, so
// its hue can still be told.
void drawDot(Graphics& g, Rectangle<float> c, Colour colour, bool lit)
{
    g.setColour(lit ? colour : colour.darker(2.0f).withMultipliedSaturation(0.6f));
    g.fillEllipse(c.reduced(0.5f));
}

// The lamp is inset 2 px at the sides and 3 px above and below. The glow widens it by 1.5 px,
// which keeps the glow inside the black body.
void drawBar(Graphics& g, Rectangle<float> c, Colour colour, bool lit)
{
    const auto body = c.reduced(0.5f);
    g.setColour(Colour(0xff0a0a0a));
    g.fillRoundedRectangle(body, 2.0f);
    const auto lamp = body.reduced(2.0f, 3.0f);
    if (lit)
    {
        // The glow must come before the lamp, which then covers its middle and leaves only a soft
        // edge showing.
        g.setColour(colour.withAlpha(0.35f));
        g.fillRoundedRectangle(lamp.expanded(1.5f), 2.0f);
    }
    g.setColour(lit ? colour : unlit);
    g.fillRoundedRectangle(lamp, 1.5f);
}

// Leaves its colour and font set in the graphics context, so a caller that draws shapes afterwards
// has to set its own colour again.
void text(Graphics& g, const char* words, Rectangle<float> r, float size, Colour colour,
          Justification where = Justification::centredLeft)
{
    g.setColour(colour);
    g.setFont(juce::Font(size, juce::Font::bold));
    g.drawText(words, r, where, false);
}

void drawPlate(Graphics& g, Rectangle<float> c, const char* upper, const char* lower)
{
    const auto plate = c.reduced(1.0f);
    g.setGradientFill(juce::ColourGradient(Colour(0xffc9ccd1), 0.0f, plate.getY(), Colour(0xff8d9197), 0.0f,
                                           plate.getBottom(), false));
    g.fillRoundedRectangle(plate, 3.0f);
    g.setColour(Colour(0xff2b2b2b));
    g.drawRoundedRectangle(plate, 3.0f, 1.0f);
    // Both captions are moved 2 px towards the middle. On a plate 30 px high the halves become 2
    // to 17 and 13 to 28, so the boxes overlap by 4 px and the words sit closer together.
    text(g, upper, plate.withHeight(plate.getHeight() * 0.5f).translated(0.0f, 2.0f), 7.0f, Colour(0xff161616),
         Justification::centred);
    text(g, lower, plate.withTrimmedTop(plate.getHeight() * 0.5f).translated(0.0f, -2.0f), 11.0f,
         Colour(0xff161616), Justification::centred);
}

// Marks on a scale whose LED i lies 6 i + 5.5 pixels from the scale's top.
void drawScale(Graphics& g, Rectangle<float> c, const char* const labels[], const int leds[], int count)
{
    // Both arrays need at least count entries. LED 4, for instance, gives y = 6 * 4 + 5.5 = 29.5,
    // and its tick fills 29 to 30, one whole pixel row when the cell starts on a whole pixel.
    for (int j = 0; j < count; ++j)
    {
        const float y = c.getY() + 6.0f * static_cast<float>(leds[j]) + 5.5f;
        // Set anew on each pass, because the label drawn below leaves the context in the brighter
        // ink.
        g.setColour(dimInk);
        g.fillRect(c.getX(), y - 0.5f, 3.0f, 1.0f);
        text(g, labels[j], Rectangle<float>(c.getX() + 3.0f, y - 5.0f, c.getWidth() - 3.0f, 10.0f), 7.5f, ink,
             Justification::centred);
    }
}
} // namespace

void drawCombiKnob(Graphics& g, Rectangle<float> c, int frame, int frames) { drawRackKnob(g, c, frame, frames); }

void drawCombiDotRed(Graphics& g, Rectangle<float> c, int frame, int)
{
    drawDot(g, c, Colour(0xffff3a30), frame == 1);
}

void drawCombiDotOrange(Graphics& g, Rectangle<float> c, int frame, int)
{
    drawDot(g, c, Colour(0xffff9a20), frame == 1);
}

void drawCombiBarCyan(Graphics& g, Rectangle<float> c, int frame, int) { drawBar(g, c, Colour(0xff30e6ff), frame == 1); }

void drawCombiBarAmber(Graphics& g, Rectangle<float> c, int frame, int)
{
    drawBar(g, c, Colour(0xffffb020), frame == 1);
}

void drawCombiBarRed(Graphics& g, Rectangle<float> c, int frame, int) { drawBar(g, c, Colour(0xffff3a30), frame == 1); }

void drawCombiBypass(Graphics& g, Rectangle<float> c, int frame, int) { drawBar(g, c, Colour(0xffff3a30), frame == 0); }

void drawCombiSide(Graphics& g, Rectangle<float> c, int frame, int)
{
    // Every frame but 0 gives the B plate.
    drawPlate(g, c, "COMBINATOR", frame == 0 ? "A" : "B");
}

void drawCombiPlate(Graphics& g, Rectangle<float> c, int, int) { drawPlate(g, c, "COMBINATOR", "STEREO"); }

void drawCombiPanel(Graphics& g, Rectangle<float> c, int, int)
{
    // The face goes down first, as everything after it is painted on top. The captions use fixed
    // pixel positions that ignore the cell's origin, so the cell has to start at 0, 0.
    drawRackFace(g, c);
    text(g, "5-BAND", Rectangle<float>(8.0f, 30.0f, 66.0f, 14.0f), 12.0f, ink);
    text(g, "COMPRESSOR", Rectangle<float>(8.0f, 44.0f, 66.0f, 12.0f), 9.0f, dimInk);
    struct Knob
    {
        float x, y;
        const char* caption;
        const char* low;
        const char* high;
    };
    // The positions are upper left corners on columns 71 px apart, from 80 to 435. The lower row
    // leaves out columns 222 and 293, where the switch and band captions stand.
    const Knob knobs[10] = { { 80, 27, "MIX", "0", "100" },        { 151, 27, "ATTACK", "0", "19" },
                             { 222, 27, "RELEASE", "20", "3k" },   { 293, 27, "SBC SPEED", "1", "10" },
                             { 364, 27, "XOVER", "-50", "+50" },   { 435, 27, "RATIO", "1.1", "LIM" },
                             { 80, 121, "THRESH", "-40", "0" },    { 151, 121, "GAIN", "-10", "+10" },
                             { 364, 121, "BAND THR", "-10", "+10" }, { 435, 121, "BAND GAIN", "-10", "+10" } };
    for (const Knob& k : knobs)
        drawKnobScale(g, Rectangle<float>(k.x, k.y, 38.0f, 34.0f), k.caption, k.low, k.high);
    text(g, "AUTO", Rectangle<float>(262.0f, 58.0f, 28.0f, 9.0f), 7.5f, dimInk, Justification::centred);
    text(g, "LOCK", Rectangle<float>(406.0f, 155.0f, 24.0f, 9.0f), 7.5f, dimInk, Justification::centred);
    // These rows are 13 px apart and start at 123, which puts BYP at 123 + 3 * 13 = 162.
    const char* const switches[4] = { "SBC", "48 dB", "SOLO", "BYP" };
    for (int i = 0; i < 4; ++i)
        text(g, switches[i], Rectangle<float>(240.0f, 123.0f + 13.0f * static_cast<float>(i), 38.0f, 13.0f), 8.0f,
             ink);
    const char* const bands[5] = { "HIGH", "HI-MID", "MID", "LO-MID", "LOW" };
    for (int i = 0; i < 5; ++i)
        text(g, bands[i], Rectangle<float>(296.0f, 118.0f + 13.0f * static_cast<float>(i), 60.0f, 13.0f), 8.0f,
             ink);
    g.setColour(Colour(0xff000000));
    g.fillRect(506.0f, 12.0f, 190.0f, 190.0f);
    g.setColour(Colour(0xff3a3a3a));
    // The outline's rectangle is 1 px larger on each side than the black area, so the 1 px line
    // runs around the 190 px square without covering any of it.
    g.drawRect(Rectangle<float>(505.0f, 11.0f, 192.0f, 192.0f), 1.0f);
    text(g, "LOW", Rectangle<float>(519.0f, 184.0f, 40.0f, 10.0f), 7.5f, dimInk);
    text(g, "CROSSOVER", Rectangle<float>(560.0f, 184.0f, 84.0f, 10.0f), 7.5f, dimInk, Justification::centred);
    text(g, "HIGH", Rectangle<float>(645.0f, 184.0f, 40.0f, 10.0f), 7.5f, dimInk, Justification::centredRight);
}

void drawCombiBandLeds(Graphics& g, Rectangle<float> c, int frame, int)
{
    // Has to return before the colour lookup: for frame 0, (0 - 1) % 5 is -1 in C++, which lies
    // outside the table.
    if (frame == 0)
    {
        g.setColour(unlit);
        g.fillEllipse(c.reduced(1.5f));
        return;
    }
    // Frames 1 to 5 and 6 to 10 run through the same five colours. Frame 7 gives (7 - 1) % 5 = 1,
    // the second colour, drawn as a bar.
    const Colour colour = bandColours[(frame - 1) % 5];
    g.setColour(colour);
    if (frame <= 5)
        g.fillEllipse(c.reduced(1.5f));
    else
        g.fillRoundedRectangle(c.reduced(1.0f, 4.0f), 1.5f);
}

void drawCombiTitles(Graphics& g, Rectangle<float> c, int frame, int)
{
    // The frame is the index, so it must be 0 to 2.
    const char* const titles[3] = { "BAND GAIN REDUCTION", "BAND LEVEL METERS (PEAK)", "AUTOMATIC SPECTRUM BALANCE" };
    g.setColour(Colour(0xff000000));
    g.fillRect(c);
    text(g, titles[frame], c, 9.0f, ink, Justification::centred);
}

void drawCombiPeakScale(Graphics& g, Rectangle<float> c, int, int)
{
    const char* const labels[6] = { "0", "-6", "-12", "-24", "-36", "-48" };
    // Steps are 2 per LED down to -12 and 3 per LED below that: -12 to -24 spans LEDs 7 to 11.
    // Labels and LED numbers are paired by position and must be changed together.
    const int leds[6] = { 1, 4, 7, 11, 15, 19 };
    drawScale(g, c, labels, leds, 6);
}

void drawCombiGainScale(Graphics& g, Rectangle<float> c, int, int)
{
    const char* const labels[5] = { "10", "5", "0", "-5", "-10" };
    // The step from 5 to 0 is four LEDs and the others are five, so the marks come from this table
    // and not from a formula. The 0 mark lies at 6 * 10 + 5.5 = 65.5 px.
    const int leds[5] = { 1, 6, 10, 15, 20 };
    drawScale(g, c, labels, leds, 5);
}

void drawCombiPointers(Graphics& g, Rectangle<float> c, int frame, int)
{
    juce::Path triangle;
    triangle.addTriangle(c.getX(), c.getY(), c.getRight(), c.getCentreY(), c.getX(), c.getBottom());
    // Used as an index without wrapping, so the frame must be 0 to 4.
    g.setColour(bandColours[frame]);
    g.fillPath(triangle);
}
