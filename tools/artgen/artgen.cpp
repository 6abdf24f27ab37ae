// Draws the program's artwork with JUCE vector graphics and writes one PNG
// per entry of src/widgets/artwork_list.h into the folder given as the only
// argument. The build runs it and embeds the files, so no picture is kept in
// the source tree and every picture can be redrawn from here. A new picture
// is a line in artwork_list.h plus a routine in drawers[] below; the tool
// refuses to run (and so the build stops) while one has no routine.
#include "channelpics.h"
#include "combipics.h"
#include "delaypanels.h"
#include "eqtoggles.h"
#include "fxpanels.h"
#include "geqpics.h"
#include "monitoricons.h"
#include "routingart.h"
#include "hardwarepics.h"
#include "libraryicons.h"
#include "modpics.h"
#include "comppics.h"
#include "pageart.h"
#include "reducerpics.h"
#include "scribbleicons.h"
#include "shapingpics.h"
#include "quillart.h"
#include "tapeart.h"
#include "tonepanels.h"
#include "topbaricons.h"
#include "userart.h"
#include "vintagepics.h"
#include "widgets/artwork_entries.h"

#include <juce_graphics/juce_graphics.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace
{
using juce::Colour;
using juce::ColourGradient;
using juce::Graphics;
using juce::Rectangle;

const Colour accent(0xff63a9ff);

// One drawing routine per picture: it paints frame number frame (of frames)
// into cell, which lies in the whole image at the frame's place.
using Drawer = void (*)(Graphics&, Rectangle<float> cell, int frame, int frames);

void verticalGradient(Graphics& g, Rectangle<float> r, Colour top, Colour bottom)
{
    g.setGradientFill(ColourGradient(top, 0.0f, r.getY(), bottom, 0.0f, r.getBottom(), false));
}

// Fader cap of the main faders: metallic body, light lips, amber centre
// stripe and a silver medallion with an index line at mid-height. The stripe
// lies where the look-and-feel paints its two colour marks.
void drawCapMain(Graphics& g, Rectangle<float> c, int, int)
{
    const auto body = c.reduced(1.0f, 0.5f);
    verticalGradient(g, body, Colour(0xff4a4a4a), Colour(0xff1c1c1c));
    g.fillRoundedRectangle(body, 5.0f);

    ColourGradient metal(Colour(0xff2a2a2a), body.getX(), 0.0f, Colour(0xff2a2a2a), body.getRight(), 0.0f, false);
    metal.addColour(0.3, Colour(0xff5c5c5c));
    metal.addColour(0.55, Colour(0xff333333));
    g.setGradientFill(metal);
    g.fillRect(body.reduced(2.0f, 10.0f));

    const auto lipTop = Rectangle<float>(body.getX() + 1.0f, body.getY() + 1.0f, body.getWidth() - 2.0f, 8.0f);
    const auto lipBottom = lipTop.withY(body.getBottom() - 9.0f);
    verticalGradient(g, lipTop, Colour(0xffe8e8e8), Colour(0xff8a8a8a));
    g.fillRoundedRectangle(lipTop, 3.0f);
    verticalGradient(g, lipBottom, Colour(0xff9a9a9a), Colour(0xffdadada));
    g.fillRoundedRectangle(lipBottom, 3.0f);

    const float cx = c.getCentreX();
    const float cy = c.getCentreY();
    g.setColour(Colour(0xffd89a2a));
    g.fillRect(cx - 3.0f, body.getY() + 10.0f, 6.0f, body.getHeight() - 20.0f);

    const float r = 9.0f;
    ColourGradient silver(Colour(0xfff4f4f4), cx - r, cy - r, Colour(0xff6e6e6e), cx + r, cy + r, true);
    g.setGradientFill(silver);
    g.fillEllipse(cx - r, cy - r, 2 * r, 2 * r);
    g.setColour(Colour(0xff1a1a1a));
    g.drawEllipse(cx - r, cy - r, 2 * r, 2 * r, 1.0f);
    g.fillRect(cx - r + 1.0f, cy - 0.75f, 2 * r - 2.0f, 1.5f);

    g.setColour(Colour(0xff0c0c0c));
    g.drawRoundedRectangle(body, 5.0f, 1.0f);
}

// A dark grey rounded bar with a bright centre line, lying or standing.
void drawBarCap(Graphics& g, Rectangle<float> c, bool lineAcross)
{
    const auto body = c.reduced(1.0f);
    verticalGradient(g, body, Colour(0xff5a5a5a), Colour(0xff262626));
    g.fillRoundedRectangle(body, 4.0f);
    g.setColour(Colour(0xff101010));
    g.drawRoundedRectangle(body, 4.0f, 1.5f);
    g.setColour(Colour(0xffffffff));
    if (lineAcross)
        g.fillRect(body.getX() + 3.0f, c.getCentreY() - 1.5f, body.getWidth() - 6.0f, 3.0f);
    else
        g.fillRect(c.getCentreX() - 1.5f, body.getY() + 3.0f, 3.0f, body.getHeight() - 6.0f);
}

void drawCapSmall(Graphics& g, Rectangle<float> c, int, int) { drawBarCap(g, c, true); }

void drawCapHorz(Graphics& g, Rectangle<float> c, int, int) { drawBarCap(g, c, false); }

// Effect knob: a dark knob whose pointer and value arc turn through 270
// degrees over the strip, from frame 0 at the far left to the last frame.
void drawKnob(Graphics& g, Rectangle<float> c, int frame, int frames)
{
    const float pi = juce::MathConstants<float>::pi;
    const float start = -0.75f * pi;
    const float end = 0.75f * pi;
    const float proportion = frames > 1 ? static_cast<float>(frame) / static_cast<float>(frames - 1) : 0.0f;
    const float angle = start + proportion * (end - start);
    const auto centre = c.getCentre();
    const float outer = c.getWidth() * 0.5f - 2.0f;

    juce::Path track;
    track.addCentredArc(centre.x, centre.y, outer, outer, 0.0f, start, end, true);
    g.setColour(Colour(0xff111111));
    g.strokePath(track, juce::PathStrokeType(3.0f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
    if (frame > 0)
    {
        juce::Path value;
        value.addCentredArc(centre.x, centre.y, outer, outer, 0.0f, start, angle, true);
        g.setColour(accent);
        g.strokePath(value, juce::PathStrokeType(3.0f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
    }

    const float r = outer - 5.0f;
    ColourGradient body(Colour(0xff5e5e5e), centre.x, centre.y - r, Colour(0xff1e1e1e), centre.x, centre.y + r, false);
    g.setGradientFill(body);
    g.fillEllipse(centre.x - r, centre.y - r, 2 * r, 2 * r);
    g.setColour(Colour(0xff0a0a0a));
    g.drawEllipse(centre.x - r, centre.y - r, 2 * r, 2 * r, 1.0f);

    juce::Path pointer;
    pointer.addRoundedRectangle(-1.5f, -r + 2.0f, 3.0f, r * 0.55f, 1.0f);
    g.setColour(Colour(0xffededed));
    g.fillPath(pointer, juce::AffineTransform::rotation(angle).translated(centre.x, centre.y));
}

// A two-state push switch, off state above, lit state below.
void drawSwitch(Graphics& g, Rectangle<float> c, int frame, int)
{
    const bool lit = frame == 1;
    const auto body = c.reduced(2.0f);
    verticalGradient(g, body, Colour(0xff4b4b4b), Colour(0xff242424));
    g.fillRoundedRectangle(body, 3.0f);
    g.setColour(Colour(0xff111111));
    g.drawRoundedRectangle(body, 3.0f, 1.0f);
    const auto lamp = Rectangle<float>(body.getX() + 6.0f, body.getCentreY() - 2.5f, body.getWidth() - 12.0f, 5.0f);
    if (lit)
    {
        g.setColour(accent.withAlpha(0.35f));
        g.fillRoundedRectangle(lamp.expanded(2.0f), 3.0f);
    }
    g.setColour(lit ? accent : Colour(0xff151515));
    g.fillRoundedRectangle(lamp, 2.0f);
}

// ---- Graph pictures ----

// Equaliser band labels: a ring in the band colour with its number, frames 0
// to 5; frame 6 is the high-pass label, a ring with a low-cut slope.
void drawEqLabel(Graphics& g, Rectangle<float> c, int frame, int)
{
    const juce::uint32 colours[7] = { 0xff00ccc9, 0xff23727f, 0xffec008c, 0xffffa800,
                                      0xff39b54a, 0xffed1c24, 0xffa6f3f7 };
    const Colour colour(colours[frame]);
    const auto ring = c.reduced(2.0f);
    g.setColour(Colour(0xff111111));
    g.fillEllipse(ring);
    g.setColour(colour);
    g.drawEllipse(ring, 3.0f);
    if (frame < 6)
    {
        g.setFont(juce::Font(20.0f, juce::Font::bold));
        g.drawText(juce::String(frame + 1), c, juce::Justification::centred, false);
        return;
    }
    juce::Path slope;
    slope.startNewSubPath(c.getX() + 8.0f, c.getBottom() - 9.0f);
    slope.quadraticTo(c.getX() + 13.0f, c.getY() + 10.0f, c.getX() + 18.0f, c.getY() + 10.0f);
    slope.lineTo(c.getRight() - 7.0f, c.getY() + 10.0f);
    g.strokePath(slope, juce::PathStrokeType(2.5f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
}

// ---- end of graph pictures ----
// ---------------------------------------------------------------- faders, knobs and meter lamps
// Effect-fader scales are drawn for the travel of their cap: a scale's first
// and last tick lie where the cap's centre stands at the top and bottom value.

// Tick y positions of a fader scale between top and bottom, at the given
// fractions of the travel (0 = top).
void drawScaleTicks(Graphics& g, float slotX, float top, float bottom, const float* at, int count, float reach,
                    float width)
{
    for (int i = 0; i < count; ++i)
    {
        const float y = top + at[i] * (bottom - top);
        const bool major = i == 0 || i == count - 1 || at[i] == 0.5f;
        const float r = major ? reach : reach * 0.6f;
        g.setColour(Colour(major ? 0xffb8b8b8 : 0xff8a8a8a));
        g.fillRect(slotX - 3.0f - r, y - 0.5f, r, 1.0f);
        g.fillRect(slotX + 3.0f, y - 0.5f, std::min(r, width - slotX - 3.0f), 1.0f);
    }
}

void drawSlot(Graphics& g, float slotX, float top, float bottom)
{
    const Rectangle<float> slot(slotX - 1.5f, top - 4.0f, 3.0f, bottom - top + 8.0f);
    g.setColour(Colour(0xff050505));
    g.fillRoundedRectangle(slot, 1.5f);
    g.setColour(Colour(0xff3b3b3b));
    g.drawRoundedRectangle(slot.expanded(0.5f), 2.0f, 1.0f);
}

// Evenly spaced ticks, every fifth long: tenths of the travel.
const float tenths[] = { 0.0f, 0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f, 0.7f, 0.8f, 0.9f, 1.0f };
// Quarters with halves between them.
const float eighths[] = { 0.0f, 0.125f, 0.25f, 0.375f, 0.5f, 0.625f, 0.75f, 0.875f, 1.0f };
// Denser towards the top, as a time or decay scale reads.
const float logTicks[] = { 0.0f, 0.06f, 0.13f, 0.21f, 0.3f, 0.4f, 0.5f, 0.62f, 0.75f, 0.88f, 1.0f };

template <size_t N>
void drawFaderScale(Graphics& g, Rectangle<float> c, float slotX, float top, float bottom, const float (&at)[N],
                    float reach)
{
    drawSlot(g, slotX, top, bottom);
    drawScaleTicks(g, slotX, top, bottom, at, static_cast<int>(N), reach, c.getWidth());
}

// Cap travel: the cap's centre from top to top + travel.
void drawFxScale3(Graphics& g, Rectangle<float> c, int, int) { drawFaderScale(g, c, 9.0f, 13.0f, 115.0f, tenths, 5.0f); }
void drawFxScale5(Graphics& g, Rectangle<float> c, int, int) { drawFaderScale(g, c, 23.5f, 9.0f, 105.0f, tenths, 14.0f); }
void drawFxScale6(Graphics& g, Rectangle<float> c, int, int) { drawFaderScale(g, c, 23.5f, 9.0f, 105.0f, eighths, 14.0f); }
void drawFxScale7(Graphics& g, Rectangle<float> c, int, int) { drawFaderScale(g, c, 23.5f, 9.0f, 105.0f, logTicks, 14.0f); }
void drawFxScale8(Graphics& g, Rectangle<float> c, int, int) { drawFaderScale(g, c, 19.5f, 20.0f, 162.0f, tenths, 7.0f); }
void drawFxScale9(Graphics& g, Rectangle<float> c, int, int) { drawFaderScale(g, c, 20.5f, 20.0f, 136.0f, tenths, 7.0f); }
void drawFxScale11(Graphics& g, Rectangle<float> c, int, int) { drawFaderScale(g, c, 10.0f, 18.0f, 127.0f, eighths, 5.0f); }

// An effect fader cap: a dark body with light lips and an index line across
// its middle; vintage caps are chrome with a black line.
void drawFxCap(Graphics& g, Rectangle<float> c, bool chrome)
{
    const auto body = c.reduced(0.5f);
    if (chrome)
    {
        ColourGradient metal(Colour(0xff9a9a9a), body.getX(), 0.0f, Colour(0xff6a6a6a), body.getRight(), 0.0f, false);
        metal.addColour(0.35, Colour(0xfff0f0f0));
        g.setGradientFill(metal);
    }
    else
        verticalGradient(g, body, Colour(0xff5e5e5e), Colour(0xff222222));
    g.fillRoundedRectangle(body, 2.5f);
    g.setColour(Colour(0x40ffffff));
    g.fillRect(body.getX() + 1.0f, body.getY() + 1.0f, body.getWidth() - 2.0f, 2.0f);
    g.setColour(Colour(0x60000000));
    g.fillRect(body.getX() + 1.0f, body.getBottom() - 3.0f, body.getWidth() - 2.0f, 2.0f);
    g.setColour(Colour(0xff0c0c0c));
    g.drawRoundedRectangle(body, 2.5f, 1.0f);
    g.setColour(chrome ? Colour(0xff101010) : Colour(0xffffffff));
    g.fillRect(body.getX() + 2.0f, c.getCentreY() - 1.0f, body.getWidth() - 4.0f, 2.0f);
}

void drawFxCapDark(Graphics& g, Rectangle<float> c, int, int) { drawFxCap(g, c, false); }

void drawFxCapChrome(Graphics& g, Rectangle<float> c, int, int) { drawFxCap(g, c, true); }

// A selector knob: no value arc, a dot for every position around it and a
// light pointer turning through 270 degrees over the strip.
void drawSelector(Graphics& g, Rectangle<float> c, int frame, int frames)
{
    const float pi = juce::MathConstants<float>::pi;
    const float start = -0.75f * pi;
    const float sweep = 1.5f * pi;
    const auto centre = c.getCentre();
    const float outer = c.getWidth() * 0.5f - 3.0f;
    const int marks = std::min(frames, 11);
    g.setColour(Colour(0xff8a8a8a));
    for (int i = 0; i < marks; ++i)
    {
        const float a = start + sweep * static_cast<float>(i) / static_cast<float>(std::max(marks - 1, 1));
        g.fillEllipse(centre.x + outer * std::sin(a) - 1.0f, centre.y - outer * std::cos(a) - 1.0f, 2.0f, 2.0f);
    }
    const float proportion = frames > 1 ? static_cast<float>(frame) / static_cast<float>(frames - 1) : 0.0f;
    const float angle = start + proportion * sweep;
    const float r = outer - 4.0f;
    ColourGradient body(Colour(0xff646464), centre.x, centre.y - r, Colour(0xff1a1a1a), centre.x, centre.y + r, false);
    g.setGradientFill(body);
    g.fillEllipse(centre.x - r, centre.y - r, 2 * r, 2 * r);
    g.setColour(Colour(0xff0a0a0a));
    g.drawEllipse(centre.x - r, centre.y - r, 2 * r, 2 * r, 1.0f);
    juce::Path pointer;
    pointer.addRoundedRectangle(-1.5f, -r + 1.0f, 3.0f, r * 0.7f, 1.0f);
    g.setColour(accent);
    g.fillPath(pointer, juce::AffineTransform::rotation(angle).translated(centre.x, centre.y));
}

// Lamp colours from green through yellow to red along a ladder of n lamps.
Colour ladderColour(int i, int n)
{
    const float hue = 0.33f * (1.0f - static_cast<float>(i) / static_cast<float>(std::max(n - 1, 1)));
    return Colour::fromHSV(hue, 0.95f, 1.0f, 1.0f);
}

void drawLamp(Graphics& g, Rectangle<float> r, Colour colour, bool lit, bool round)
{
    const Colour face = lit ? colour : colour.withMultipliedBrightness(0.28f).withMultipliedSaturation(0.8f);
    ColourGradient glow(face.brighter(lit ? 0.6f : 0.1f), r.getCentreX(), r.getY(), face, r.getCentreX(),
                        r.getBottom(), false);
    g.setGradientFill(glow);
    if (round)
        g.fillEllipse(r);
    else
        g.fillRoundedRectangle(r, 1.0f);
    g.setColour(Colour(0xc0000000));
    if (round)
        g.drawEllipse(r, 0.8f);
    else
        g.drawRoundedRectangle(r, 1.0f, 0.8f);
}

// Five bar segments, each unlit then lit, stacked.
void drawLedSegment(Graphics& g, Rectangle<float> c, int frame, int)
{
    drawLamp(g, c.reduced(0.5f), ladderColour(frame / 2, 5), frame % 2 == 1, false);
}

// Fourteen round lamps, unlit above lit.
void drawLedRound(Graphics& g, Rectangle<float> c, int frame, int frames)
{
    const Colour colour = ladderColour(frame, frames);
    drawLamp(g, c.withHeight(8.0f).reduced(0.5f), colour, false, true);
    drawLamp(g, c.withTrimmedTop(8.0f).reduced(0.5f), colour, true, true);
}

// The large red lamp of a ladder's top, unlit above lit.
void drawLedLarge(Graphics& g, Rectangle<float> c, int, int)
{
    const Colour red(0xffff2020);
    // Each state is as high as the limiter's lamp cell (5 pixels).
    drawLamp(g, c.withHeight(5.0f).reduced(0.5f), red, false, false);
    drawLamp(g, c.withTrimmedTop(5.0f).reduced(0.5f), red, true, false);
}
// ---------------------------------------------------------------- end of faders, knobs and meter lamps
// ---- Scribble-strip pictures ----

// One film strip per variant, a pictogram per frame: dark ink for light
// scribble fields, light ink for dark ones and for the chooser.
// The console pictures of the connection page, one frame per model with a
// picture: K60, R60, R60R, K60C, K60P, K60RACK, K60RK, R60C. A desk shows
// its faders below the screen; a rack shows a flat front with a screen.
void drawConsole(Graphics& g, Rectangle<float> c, int frame, int)
{
    static const int faders[] = { 25, 17, 0, 25, 17, 0, 0, 9 };
    const int count = faders[frame];
    const auto body = count > 0 ? c.reduced(8.0f, 10.0f) : c.reduced(8.0f, 50.0f);
    verticalGradient(g, body, Colour(0xff5a5a5a), Colour(0xff202020));
    g.fillRoundedRectangle(body, 6.0f);
    g.setColour(Colour(0xff9a9a9a));
    g.drawRoundedRectangle(body, 6.0f, 1.5f);
    const float screenW = count > 0 ? 70.0f : 60.0f;
    const auto screen = Rectangle<float>(body.getCentreX() - screenW / 2, body.getY() + 8.0f, screenW,
                                         count > 0 ? 44.0f : body.getHeight() - 16.0f);
    g.setColour(Colour(0xff63a9ff));
    g.fillRect(screen);
    if (count == 0)
    {
        g.setColour(Colour(0xffd0d0d0));
        for (int i = 0; i < 12; ++i)
            g.fillEllipse(body.getX() + 12.0f + 6.0f * static_cast<float>(i % 6), body.getY() + 12.0f + 14.0f * static_cast<float>(i / 6), 4.0f, 4.0f);
        return;
    }
    const float pitch = (body.getWidth() - 16.0f) / static_cast<float>(count);
    const float top = screen.getBottom() + 14.0f;
    for (int i = 0; i < count; ++i)
    {
        const float x = body.getX() + 8.0f + pitch * (static_cast<float>(i) + 0.5f);
        g.setColour(Colour(0xff111111));
        g.fillRect(x - 1.0f, top, 2.0f, body.getBottom() - top - 8.0f);
        g.setColour(Colour(0xffdadada));
        g.fillRect(x - pitch * 0.3f, top + 20.0f + 7.0f * static_cast<float>(i % 5), pitch * 0.6f, 6.0f);
    }
}

void drawScribbles(Graphics& g, Rectangle<float> c, int frame, int)
{
    drawScribbleIcon(g, c, frame, Colour(0xff000000));
}

void drawScribblesInverted(Graphics& g, Rectangle<float> c, int frame, int)
{
    drawScribbleIcon(g, c, frame, Colour(0xffffffff));
}

// ---- end of scribble-strip pictures ----

// ---- Channel strips ----

// The send-on switch: a round key, its ring lit in the accent colour when on.
void drawSendOn(Graphics& g, Rectangle<float> c, int frame, int)
{
    const bool lit = frame == 1;
    const auto key = c.reduced(3.0f);
    verticalGradient(g, key, Colour(0xff4b4b4b), Colour(0xff242424));
    g.fillEllipse(key);
    g.setColour(lit ? accent : Colour(0xff111111));
    g.drawEllipse(key, lit ? 2.0f : 1.0f);
    const auto dot = key.reduced(key.getWidth() * 0.33f);
    g.setColour(lit ? accent : Colour(0xff151515));
    g.fillEllipse(dot);
}

// A chain link with an arrow head towards the partner strip: frame 0 points
// right, frame 1 left.
void drawStripLink(Graphics& g, Rectangle<float> c, int frame, int)
{
    const bool right = frame == 0;
    const float y = c.getCentreY();
    g.setColour(accent);
    juce::Path shaft;
    shaft.addRoundedRectangle(c.getX() + 1.0f, y - 3.0f, 8.0f, 6.0f, 3.0f);
    shaft.addRoundedRectangle(c.getX() + 5.0f, y - 3.0f, 8.0f, 6.0f, 3.0f);
    g.strokePath(shaft, juce::PathStrokeType(1.2f));
    juce::Path head;
    const float tip = right ? c.getRight() - 0.5f : c.getX() + 0.5f;
    const float base = right ? tip - 4.0f : tip + 4.0f;
    head.addTriangle(tip, y, base, y - 3.5f, base, y + 3.5f);
    g.fillPath(head);
}

// ---- end of channel strips ----

// ---- Mixer strips ----

// The small key of a mixer-strip switch: a dark key whose glyph and rim
// light up when the switch is on.
void drawStripKey(Graphics& g, Rectangle<float> c, bool lit)
{
    const auto key = c.reduced(0.5f);
    verticalGradient(g, key, Colour(lit ? 0xff3a3a3a : 0xff333333), Colour(0xff1a1a1a));
    g.fillRoundedRectangle(key, 2.0f);
    g.setColour(lit ? accent : Colour(0xff4b4b4b));
    g.drawRoundedRectangle(key, 2.0f, 1.0f);
    g.setColour(lit ? accent : Colour(0xff8a8a8a));
}

// Insert: a loop leaving the signal line and coming back to it.
void drawStripInsert(Graphics& g, Rectangle<float> c, int frame, int)
{
    drawStripKey(g, c, frame == 1);
    const auto r = c.reduced(3.5f);
    juce::Path loop;
    loop.startNewSubPath(r.getX(), r.getBottom());
    loop.lineTo(r.getX() + 2.0f, r.getBottom());
    loop.lineTo(r.getX() + 2.0f, r.getY());
    loop.lineTo(r.getRight() - 2.0f, r.getY());
    loop.lineTo(r.getRight() - 2.0f, r.getBottom());
    loop.lineTo(r.getRight(), r.getBottom());
    g.strokePath(loop, juce::PathStrokeType(1.2f));
}

// Phantom power: a lightning bolt.
void drawStripPhantom(Graphics& g, Rectangle<float> c, int frame, int)
{
    drawStripKey(g, c, frame == 1);
    const auto r = c.reduced(3.0f, 2.5f);
    const float x = r.getX();
    const float y = r.getY();
    const float w = r.getWidth();
    const float h = r.getHeight();
    juce::Path bolt;
    bolt.startNewSubPath(x + 0.65f * w, y);
    bolt.lineTo(x + 0.15f * w, y + 0.55f * h);
    bolt.lineTo(x + 0.5f * w, y + 0.55f * h);
    bolt.lineTo(x + 0.35f * w, y + h);
    bolt.lineTo(x + 0.85f * w, y + 0.42f * h);
    bolt.lineTo(x + 0.5f * w, y + 0.42f * h);
    bolt.closeSubPath();
    g.fillPath(bolt);
}

// Polarity: a circle struck through.
void drawStripPolarity(Graphics& g, Rectangle<float> c, int frame, int)
{
    drawStripKey(g, c, frame == 1);
    const auto r = c.reduced(3.5f);
    g.drawEllipse(r, 1.2f);
    g.drawLine(r.getRight(), r.getY() - 1.0f, r.getX(), r.getBottom() + 1.0f, 1.2f);
}

// ---- end of mixer strips ----
// ---- Channel editor ----

// Line art of the tab icons and bank buttons, in one ink on transparent.
struct Ink
{
    Graphics& g;
    Rectangle<float> c;
    float unit; // the cell size / 72
    juce::PathStrokeType stroke;

    Ink(Graphics& graphics, Rectangle<float> cell, Colour colour)
        : g(graphics), c(cell), unit(cell.getWidth() / 72.0f),
          stroke(3.0f * unit, juce::PathStrokeType::curved, juce::PathStrokeType::rounded)
    {
        g.setColour(colour);
    }
    // Cell coordinates of a point given on a 72-unit grid.
    float x(float v) const { return c.getX() + v * unit; }
    float y(float v) const { return c.getY() + v * unit; }
    void line(float x1, float y1, float x2, float y2) const { g.drawLine(x(x1), y(y1), x(x2), y(y2), 3.0f * unit); }
    void path(const juce::Path& p) const { g.strokePath(p, stroke, juce::AffineTransform::scale(unit).translated(c.getX(), c.getY())); }
    void fill(const juce::Path& p) const { g.fillPath(p, juce::AffineTransform::scale(unit).translated(c.getX(), c.getY())); }
    void cap(float cx, float cy) const { g.fillRoundedRectangle(x(cx - 5.0f), y(cy - 3.5f), 10.0f * unit, 7.0f * unit, unit); }
    void knob(float cx, float cy, float r) const { g.drawEllipse(x(cx - r), y(cy - r), 2 * r * unit, 2 * r * unit, 3.0f * unit); }
    void fader(float fx, float top, float bottom, float capY) const
    {
        line(fx, top, fx, bottom);
        cap(fx, capY);
    }
    void text(const char* t, float left, float top, float w, float h, float size) const
    {
        g.setFont(juce::Font(juce::Font::getDefaultSansSerifFontName(), size * unit, juce::Font::bold));
        g.drawText(t, Rectangle<float>(x(left), y(top), w * unit, h * unit), juce::Justification::centred, false);
    }
    void arrowRight(float x1, float x2, float ay) const
    {
        line(x1, ay, x2, ay);
        line(x2 - 6.0f, ay - 5.0f, x2, ay);
        line(x2 - 6.0f, ay + 5.0f, x2, ay);
    }
    // The axes of a transfer graph, input across and output up.
    void axes() const
    {
        line(12.0f, 60.0f, 60.0f, 60.0f);
        line(12.0f, 60.0f, 12.0f, 12.0f);
    }
    void brackets(float left, float right) const
    {
        juce::Path p;
        p.startNewSubPath(left + 6.0f, 14.0f);
        p.lineTo(left, 14.0f);
        p.lineTo(left, 58.0f);
        p.lineTo(left + 6.0f, 58.0f);
        p.startNewSubPath(right - 6.0f, 14.0f);
        p.lineTo(right, 14.0f);
        p.lineTo(right, 58.0f);
        p.lineTo(right - 6.0f, 58.0f);
        path(p);
    }
};

void drawTabIcon(Graphics& g, Rectangle<float> c, int frame, Colour colour)
{
    const Ink ink(g, c, colour);
    juce::Path p;
    switch (frame)
    {
    case 0: // Mixer: four faders
        for (int i = 0; i < 4; ++i)
            ink.fader(15.0f + 14.0f * static_cast<float>(i), 12.0f, 60.0f, 24.0f + 9.0f * static_cast<float>((i * 3) % 4));
        break;
    case 1: // Channel: faders with knobs above
        for (int i = 0; i < 2; ++i)
        {
            const float fx = 24.0f + 24.0f * static_cast<float>(i);
            ink.knob(fx, 17.0f, 7.0f);
            ink.fader(fx, 30.0f, 62.0f, 40.0f + 10.0f * static_cast<float>(i));
        }
        break;
    case 2: // Config: an input, a triangle over IN in brackets
        ink.brackets(10.0f, 62.0f);
        p.addTriangle(26.0f, 18.0f, 46.0f, 18.0f, 36.0f, 32.0f);
        ink.fill(p);
        ink.text("IN", 14.0f, 34.0f, 44.0f, 22.0f, 20.0f);
        break;
    case 3: // Gate: the transfer line drops away below the threshold
        ink.axes();
        p.startNewSubPath(28.0f, 60.0f);
        p.lineTo(36.0f, 36.0f);
        p.lineTo(60.0f, 12.0f);
        ink.path(p);
        break;
    case 4: // Dyn: the compressor curve bends over above the threshold
        ink.axes();
        p.startNewSubPath(12.0f, 60.0f);
        p.lineTo(36.0f, 36.0f);
        p.quadraticTo(42.0f, 30.0f, 60.0f, 26.0f);
        ink.path(p);
        break;
    case 5: // EQ: a bell
        p.startNewSubPath(8.0f, 50.0f);
        p.cubicTo(26.0f, 50.0f, 28.0f, 16.0f, 36.0f, 16.0f);
        p.cubicTo(44.0f, 16.0f, 46.0f, 50.0f, 64.0f, 50.0f);
        ink.path(p);
        ink.line(8.0f, 60.0f, 64.0f, 60.0f);
        break;
    case 6: // Sends: two faders with arrows to the right
        for (int i = 0; i < 2; ++i)
        {
            const float fx = 14.0f + 16.0f * static_cast<float>(i);
            ink.fader(fx, 12.0f, 60.0f, 28.0f + 14.0f * static_cast<float>(i));
        }
        ink.arrowRight(42.0f, 64.0f, 26.0f);
        ink.arrowRight(42.0f, 64.0f, 46.0f);
        break;
    case 7: // Main: a fader beside L and R
        ink.fader(20.0f, 12.0f, 60.0f, 34.0f);
        ink.text("L", 32.0f, 12.0f, 30.0f, 24.0f, 22.0f);
        ink.text("R", 32.0f, 36.0f, 30.0f, 24.0f, 22.0f);
        break;
    case 8: // FX1 - 4: a waveform
        p.startNewSubPath(8.0f, 36.0f);
        for (int i = 1; i <= 56; ++i)
        {
            const float t = static_cast<float>(i);
            p.lineTo(8.0f + t, 36.0f - 20.0f * std::sin(t * 0.34f) * (1.0f - t / 80.0f));
        }
        ink.path(p);
        break;
    default: // FX5 - 8: Fx in brackets
        ink.brackets(10.0f, 62.0f);
        ink.text("Fx", 14.0f, 16.0f, 44.0f, 40.0f, 30.0f);
        break;
    }
}

void drawBankButton(Graphics& g, Rectangle<float> c, int frame, Colour colour)
{
    const Ink ink(g, c, colour);
    juce::Path p;
    switch (frame)
    {
    case 0: // Move: two opposed arrows
        ink.arrowRight(14.0f, 60.0f, 28.0f);
        ink.line(12.0f, 46.0f, 58.0f, 46.0f);
        ink.line(18.0f, 41.0f, 12.0f, 46.0f);
        ink.line(18.0f, 51.0f, 12.0f, 46.0f);
        break;
    case 1: // Save: a floppy disk
        p.startNewSubPath(12.0f, 12.0f);
        p.lineTo(52.0f, 12.0f);
        p.lineTo(60.0f, 20.0f);
        p.lineTo(60.0f, 60.0f);
        p.lineTo(12.0f, 60.0f);
        p.closeSubPath();
        p.addRectangle(22.0f, 12.0f, 24.0f, 14.0f);
        p.addRectangle(20.0f, 38.0f, 32.0f, 22.0f);
        ink.path(p);
        break;
    default: // Load: a folder
        p.startNewSubPath(10.0f, 58.0f);
        p.lineTo(10.0f, 16.0f);
        p.lineTo(28.0f, 16.0f);
        p.lineTo(33.0f, 22.0f);
        p.lineTo(58.0f, 22.0f);
        p.lineTo(58.0f, 30.0f);
        p.startNewSubPath(10.0f, 58.0f);
        p.lineTo(20.0f, 30.0f);
        p.lineTo(64.0f, 30.0f);
        p.lineTo(54.0f, 58.0f);
        p.closeSubPath();
        ink.path(p);
        break;
    }
}

const Colour lineWhite(0xffffffff);

void drawTabIcons(Graphics& g, Rectangle<float> c, int frame, int) { drawTabIcon(g, c, frame, lineWhite); }
void drawTabIconsLit(Graphics& g, Rectangle<float> c, int frame, int) { drawTabIcon(g, c, frame, accent); }
void drawBankButtons(Graphics& g, Rectangle<float> c, int frame, int) { drawBankButton(g, c, frame, lineWhite); }
void drawBankButtonsLit(Graphics& g, Rectangle<float> c, int frame, int) { drawBankButton(g, c, frame, accent); }
void drawUserButtons(Graphics& g, Rectangle<float> c, int frame, int) { drawUserButton(g, c, frame, lineWhite); }
void drawUserButtonsLit(Graphics& g, Rectangle<float> c, int frame, int) { drawUserButton(g, c, frame, accent); }

// ---- end of channel editor ----
// ---- Top bar ----

const Colour transportGrey(0xff8a8a8a);

void drawTopBar(Graphics& g, Rectangle<float> c, int frame, int) { drawTopBarIcon(g, c, frame, lineWhite); }
void drawTopBarLit(Graphics& g, Rectangle<float> c, int frame, int) { drawTopBarIcon(g, c, frame, accent); }
void drawShowSteps(Graphics& g, Rectangle<float> c, int frame, int) { drawShowStep(g, c, frame, lineWhite); }
void drawShowStepsLit(Graphics& g, Rectangle<float> c, int frame, int) { drawShowStep(g, c, frame, accent); }
void drawShowWords(Graphics& g, Rectangle<float> c, int frame, int) { drawShowWord(g, c, frame, lineWhite); }
void drawShowWordsLit(Graphics& g, Rectangle<float> c, int frame, int) { drawShowWord(g, c, frame, accent); }
void drawTransportGrey(Graphics& g, Rectangle<float> c, int frame, int) { drawTransport(g, c, frame, transportGrey); }
void drawTransportBlue(Graphics& g, Rectangle<float> c, int frame, int) { drawTransport(g, c, frame, accent); }
void drawTransportOrange(Graphics& g, Rectangle<float> c, int frame, int)
{
    drawTransport(g, c, frame, Colour(0xfffb8c33));
}
void drawTransportRed(Graphics& g, Rectangle<float> c, int frame, int) { drawTransport(g, c, frame, Colour(0xffff4243)); }
void drawBusLinkMark(Graphics& g, Rectangle<float> c, int, int) { drawBusLink(g, c, accent); }

// ---- end of top bar ----

// ---- scene list ----

// The scene page's image buttons on their dark tile: name and notes edit,
// Save, Load, Undo, Copy, Paste, Delete, Import, Export, Select, and the
// Current Settings box's save and load.
void drawSceneIcon(Graphics& g, Rectangle<float> c, int frame, Colour colour)
{
    g.setColour(Colour(0xff3e3e3e));
    g.fillRoundedRectangle(c.reduced(1.0f), 5.0f);
    g.setColour(Colour(0xff4b4b4b));
    g.drawRoundedRectangle(c.reduced(1.5f), 5.0f, 1.0f);
    const Ink ink(g, c, colour);
    juce::Path p;
    const auto pencil = [&](float tipX, float tipY) {
        p.startNewSubPath(tipX, tipY);
        p.lineTo(tipX + 6.0f, tipY - 14.0f);
        p.lineTo(tipX + 30.0f, tipY - 38.0f);
        p.lineTo(tipX + 38.0f, tipY - 30.0f);
        p.lineTo(tipX + 14.0f, tipY - 6.0f);
        p.closeSubPath();
    };
    const auto tray = [&] {
        p.startNewSubPath(14.0f, 44.0f);
        p.lineTo(14.0f, 58.0f);
        p.lineTo(58.0f, 58.0f);
        p.lineTo(58.0f, 44.0f);
    };
    const auto sheet = [&](float left, float top) { p.addRoundedRectangle(left, top, 26.0f, 32.0f, 2.0f); };
    switch (frame)
    {
    case 0: // name: a pencil
        pencil(16.0f, 56.0f);
        break;
    case 1: // notes: a pencil over written lines
        pencil(26.0f, 46.0f);
        ink.line(12.0f, 56.0f, 60.0f, 56.0f);
        ink.line(12.0f, 64.0f, 48.0f, 64.0f);
        break;
    case 2: // Save and the settings' save: a disk
    case 10:
        drawBankButton(g, c, 1, colour);
        return;
    case 3: // Load: an arrow to a bar
        ink.arrowRight(12.0f, 50.0f, 36.0f);
        ink.line(58.0f, 18.0f, 58.0f, 54.0f);
        break;
    case 4: // Undo: a hooked arrow back to the left
        p.startNewSubPath(20.0f, 30.0f);
        p.lineTo(44.0f, 30.0f);
        p.cubicTo(62.0f, 30.0f, 62.0f, 56.0f, 44.0f, 56.0f);
        p.lineTo(28.0f, 56.0f);
        ink.line(20.0f, 30.0f, 30.0f, 20.0f);
        ink.line(20.0f, 30.0f, 30.0f, 40.0f);
        break;
    case 5: // Copy: two sheets
        sheet(14.0f, 12.0f);
        sheet(30.0f, 28.0f);
        break;
    case 6: // Paste: a clipboard
        p.addRoundedRectangle(18.0f, 16.0f, 36.0f, 44.0f, 3.0f);
        p.addRectangle(28.0f, 10.0f, 16.0f, 10.0f);
        ink.line(26.0f, 34.0f, 46.0f, 34.0f);
        ink.line(26.0f, 44.0f, 46.0f, 44.0f);
        break;
    case 7: // Delete: a cross
        ink.line(20.0f, 20.0f, 52.0f, 52.0f);
        ink.line(52.0f, 20.0f, 20.0f, 52.0f);
        break;
    case 8: // Import: an arrow down into a tray
        tray();
        ink.line(36.0f, 10.0f, 36.0f, 46.0f);
        ink.line(26.0f, 36.0f, 36.0f, 46.0f);
        ink.line(46.0f, 36.0f, 36.0f, 46.0f);
        break;
    case 9: // Export: an arrow up out of a tray
        tray();
        ink.line(36.0f, 10.0f, 36.0f, 46.0f);
        ink.line(26.0f, 20.0f, 36.0f, 10.0f);
        ink.line(46.0f, 20.0f, 36.0f, 10.0f);
        break;
    case 11: // the settings' load: a folder
        drawBankButton(g, c, 2, colour);
        return;
    default: // Select: a ticked box
        p.addRoundedRectangle(14.0f, 14.0f, 44.0f, 44.0f, 4.0f);
        ink.line(24.0f, 36.0f, 33.0f, 46.0f);
        ink.line(33.0f, 46.0f, 50.0f, 24.0f);
        break;
    }
    ink.path(p);
}

void drawSceneIcons(Graphics& g, Rectangle<float> c, int frame, int) { drawSceneIcon(g, c, frame, lineWhite); }
void drawSceneIconsLit(Graphics& g, Rectangle<float> c, int frame, int) { drawSceneIcon(g, c, frame, accent); }

// ---- setup window ----

// The setup tabs' icons on their dark tile: two linked plugs, three faders,
// a screen, a five-pin socket, a gain knob and a card with its contacts.
void drawSetupIcon(Graphics& g, Rectangle<float> c, int frame, Colour colour)
{
    g.setColour(Colour(0xff3e3e3e));
    g.fillRoundedRectangle(c.reduced(1.0f), 5.0f);
    const Ink ink(g, c, colour);
    juce::Path p;
    switch (frame)
    {
    case 0: // Connection: two boxes joined by a line
        p.addRoundedRectangle(10.0f, 24.0f, 18.0f, 24.0f, 3.0f);
        p.addRoundedRectangle(44.0f, 24.0f, 18.0f, 24.0f, 3.0f);
        ink.line(28.0f, 36.0f, 44.0f, 36.0f);
        break;
    case 1: // Mixer: three faders
        ink.fader(20.0f, 14.0f, 58.0f, 44.0f);
        ink.fader(36.0f, 14.0f, 58.0f, 26.0f);
        ink.fader(52.0f, 14.0f, 58.0f, 36.0f);
        return;
    case 2: // GUI Prefs: a screen on its foot
        p.addRoundedRectangle(12.0f, 14.0f, 48.0f, 32.0f, 3.0f);
        ink.line(36.0f, 46.0f, 36.0f, 56.0f);
        ink.line(24.0f, 58.0f, 48.0f, 58.0f);
        break;
    case 3: // Midi Control: a round socket with five pins
        ink.knob(36.0f, 36.0f, 24.0f);
        for (const auto& [x, y] : { std::pair{ 22.0f, 36.0f }, { 26.0f, 26.0f }, { 36.0f, 22.0f }, { 46.0f, 26.0f },
                                    { 50.0f, 36.0f } })
            g.fillEllipse(ink.x(x - 3.0f), ink.y(y - 3.0f), 6.0f * ink.unit, 6.0f * ink.unit);
        ink.line(30.0f, 54.0f, 42.0f, 54.0f);
        return;
    case 4: // Preamps: a gain knob with its pointer and scale
        ink.knob(36.0f, 40.0f, 16.0f);
        ink.line(36.0f, 40.0f, 46.0f, 30.0f);
        ink.line(14.0f, 58.0f, 18.0f, 54.0f);
        ink.line(58.0f, 58.0f, 54.0f, 54.0f);
        ink.line(36.0f, 12.0f, 36.0f, 18.0f);
        return;
    default: // Card: a board with contacts along one edge
        p.addRoundedRectangle(12.0f, 16.0f, 48.0f, 34.0f, 3.0f);
        for (float x = 18.0f; x <= 54.0f; x += 9.0f)
            ink.line(x, 50.0f, x, 58.0f);
        p.addRectangle(22.0f, 24.0f, 14.0f, 12.0f);
        break;
    }
    ink.path(p);
}

void drawSetupIcons(Graphics& g, Rectangle<float> c, int frame, int) { drawSetupIcon(g, c, frame, lineWhite); }
void drawSetupIconsLit(Graphics& g, Rectangle<float> c, int frame, int) { drawSetupIcon(g, c, frame, accent); }

// The table's safes markers: grey for scene 0 (recalled whole), blue for a
// set bit. The dark ring keeps them visible on selected rows.
void drawSceneMarkers(Graphics& g, Rectangle<float> c, int frame, int)
{
    const auto dot = Rectangle<float>(c.getX() + 5.0f, c.getY() + 5.0f, 10.0f, 10.0f);
    g.setColour(frame == 0 ? Colour(0xffb4b4b4) : accent);
    g.fillEllipse(dot);
    g.setColour(Colour(0xff111111));
    g.drawEllipse(dot, 1.5f);
}

// The show window's tab icons: the editor show (a computer screen), the
// safes (a padlock), the console show's cues (a document with a plus
// sign), scenes (a document with a gear wheel) and snippets (a list with
// scissors), and the cue MIDI page (a round MIDI socket).
void drawShowTabIcon(Graphics& g, Rectangle<float> c, int frame, Colour colour)
{
    const Ink ink(g, c, colour);
    juce::Path p;
    const auto document = [&p] {
        p.startNewSubPath(16.0f, 8.0f);
        p.lineTo(44.0f, 8.0f);
        p.lineTo(56.0f, 20.0f);
        p.lineTo(56.0f, 64.0f);
        p.lineTo(16.0f, 64.0f);
        p.closeSubPath();
        p.startNewSubPath(44.0f, 8.0f);
        p.lineTo(44.0f, 20.0f);
        p.lineTo(56.0f, 20.0f);
    };
    switch (frame)
    {
    case 0: // editor show: a screen on its stand
        p.addRoundedRectangle(8.0f, 12.0f, 56.0f, 36.0f, 3.0f);
        ink.path(p);
        ink.line(36.0f, 48.0f, 36.0f, 58.0f);
        ink.line(24.0f, 60.0f, 48.0f, 60.0f);
        break;
    case 1: // safes: a padlock
        p.addRoundedRectangle(14.0f, 32.0f, 44.0f, 30.0f, 3.0f);
        p.startNewSubPath(24.0f, 32.0f);
        p.lineTo(24.0f, 22.0f);
        p.addCentredArc(36.0f, 22.0f, 12.0f, 12.0f, 0.0f, -juce::MathConstants<float>::halfPi,
                        juce::MathConstants<float>::halfPi);
        p.lineTo(48.0f, 32.0f);
        ink.path(p);
        ink.knob(36.0f, 45.0f, 3.0f);
        ink.line(36.0f, 48.0f, 36.0f, 54.0f);
        break;
    case 2: // console cues: a document with a plus sign
        document();
        ink.path(p);
        ink.line(36.0f, 28.0f, 36.0f, 52.0f);
        ink.line(24.0f, 40.0f, 48.0f, 40.0f);
        break;
    case 3: // console scenes: a document with a gear wheel
        document();
        ink.path(p);
        ink.knob(36.0f, 42.0f, 8.0f);
        for (int i = 0; i < 8; ++i)
        {
            const float a = static_cast<float>(i) * juce::MathConstants<float>::pi / 4.0f;
            ink.line(36.0f + 9.0f * std::cos(a), 42.0f + 9.0f * std::sin(a), 36.0f + 13.0f * std::cos(a),
                     42.0f + 13.0f * std::sin(a));
        }
        break;
    case 4: // console snippets: list lines beside open scissors
        for (int i = 0; i < 4; ++i)
            ink.line(8.0f, 14.0f + 12.0f * static_cast<float>(i), 30.0f, 14.0f + 12.0f * static_cast<float>(i));
        ink.knob(44.0f, 54.0f, 6.0f);
        ink.knob(60.0f, 54.0f, 6.0f);
        ink.line(46.0f, 48.0f, 60.0f, 12.0f);
        ink.line(58.0f, 48.0f, 44.0f, 12.0f);
        break;
    default: // MIDI: a round socket with five pins and its key
        ink.knob(36.0f, 36.0f, 26.0f);
        for (int i = 0; i < 5; ++i)
        {
            const float a = juce::MathConstants<float>::pi * (0.25f * static_cast<float>(i) + 1.0f);
            ink.knob(36.0f + 16.0f * std::cos(a), 38.0f + 16.0f * std::sin(a), 2.5f);
        }
        ink.line(32.0f, 58.0f, 40.0f, 58.0f);
        break;
    }
}

const Colour showTabGrey(0xff9a9a9a);

void drawShowTabIcons(Graphics& g, Rectangle<float> c, int frame, int) { drawShowTabIcon(g, c, frame, showTabGrey); }
void drawShowTabIconsLit(Graphics& g, Rectangle<float> c, int frame, int) { drawShowTabIcon(g, c, frame, accent); }

// ---- end of scene list ----

// The monitor window's tabs: grey at rest, blue when chosen.
void drawMonitorTabs(Graphics& g, Rectangle<float> c, int frame, int)
{
    drawMonitorTabIcon(g, c, frame, transportGrey);
}
void drawMonitorTabsLit(Graphics& g, Rectangle<float> c, int frame, int) { drawMonitorTabIcon(g, c, frame, accent); }

// The routing window's tabs: light grey at rest, blue when chosen.
void drawRoutingTabs(Graphics& g, Rectangle<float> c, int frame, int)
{
    drawRoutingTabIcon(g, c, frame, Colour(0xffededed));
}
void drawRoutingTabsLit(Graphics& g, Rectangle<float> c, int frame, int) { drawRoutingTabIcon(g, c, frame, accent); }



struct NamedDrawer
{
    const char* name;
    Drawer draw;
};

const NamedDrawer drawers[] = {
    { "capmain", drawCapMain }, { "capsmall", drawCapSmall }, { "caphorz", drawCapHorz },
    { "knob65", drawKnob },     { "switch2", drawSwitch },
    // graphs
    { "eqlabels", drawEqLabel },
    // faders, knobs and meter lamps
    { "fxscale3", drawFxScale3 }, { "fxcap3", drawFxCapDark }, { "fxscale5", drawFxScale5 },
    { "fxscale6", drawFxScale6 }, { "fxscale7", drawFxScale7 }, { "fxcap5", drawFxCapDark },
    { "fxscale8", drawFxScale8 }, { "fxscale9", drawFxScale9 }, { "fxcap8", drawFxCapChrome },
    { "fxscale11", drawFxScale11 }, { "fxcap11", drawFxCapDark }, { "knob64", drawKnob },
    { "knob32", drawKnob }, { "knob22", drawKnob }, { "selector6", drawSelector },
    { "selector3", drawSelector }, { "selector51", drawSelector }, { "ledsegment", drawLedSegment },
    { "ledround", drawLedRound }, { "ledlarge", drawLedLarge },
    // scribble-strip pictures
    { "scribbles", drawScribbles }, { "scribblesinv", drawScribblesInverted },
    // console models
    { "consoles", drawConsole },
    // effect editors
    { "knob54", drawRackKnob }, { "knob45", drawRackKnob },
    { "pitchstereo", drawPitchStereo }, { "pitchdual", drawPitchDual },
    { "dlyknob42", drawRackKnob }, { "dlyknob37", drawRackKnob }, { "dlystereo", drawStereoDelay },
    { "dlymodes", drawFeedModes }, { "dly3tap", drawThreeTapDelay }, { "dly4tap", drawFourTapDelay },
    { "dlylamp", drawDelayLamp },
    { "knob55", drawRackKnob }, { "knobrotor", drawRackKnob }, { "hallrev", drawHallPanel },
    { "hallcaphall", drawHallCapHall }, { "hallcapchamber", drawHallCapChamber },
    { "hallcaproom", drawHallCapRoom }, { "hallcapplate", drawHallCapPlate },
    { "hallcapambience", drawHallCapAmbience }, { "hallbadges", drawHallBadge },
    { "revplate", drawRevPlate }, { "revgated", drawRevGated }, { "revreverse", drawRevReverse },
    { "chamberchorus", drawChamberChorus }, { "chamberflanger", drawChamberFlanger },
    { "chamberdelay", drawChamberDelay }, { "rotary", drawRotaryPanel },
    { "rotorlamp", drawRotorLamp }, { "rotorlampslow", drawRotorLampSlow },
    { "knob35", drawRackKnob }, { "knob49", drawRackKnob },
    { "fxlamp", drawModLamp }, { "sevenseg", drawSevenSegDigit }, { "sevenpoint", drawSevenSegPoint },
    { "moddelay", drawModDelay }, { "moddelaytype", drawModDelayType },
    { "chorus", drawChorus }, { "flanger", drawFlanger }, { "phaser", drawPhaser },
    { "dualchorus", drawDualChorus }, { "dualflanger", drawDualFlanger },
    { "faircomp", drawFairPanel }, { "fairknob91", drawChromeKnob }, { "fairknob18", drawChromeKnob },
    { "fairknob49", drawChromeKnob }, { "fairtime", drawFairTime }, { "fairswitch", drawToggleSwitch },
    { "fairab", drawFairAB }, { "fairms", drawFairMS }, { "fairbadge", drawFairBadge },
    { "fairbadges", drawFairBadges }, { "compvu22", drawCompNeedle }, { "leiscomp", drawLeisurePanel },
    { "leisknob", drawChromeKnob }, { "leisswitch", drawToggleSwitch }, { "leisab", drawLeisureAB },
    { "leisbadge", drawLeisureBadge }, { "ulticomp", drawUltimoPanel }, { "ultiknob94", drawRackKnob },
    { "ultiknob53", drawRackKnob }, { "ultibtn", drawUltimoButton }, { "ultivu", drawCompNeedle },
    { "ultiab", drawUltimoAB }, { "ultibadge", drawUltimoBadge },
    { "deesser", drawDeEsser }, { "deesserband", drawDeEsserBand }, { "deesservoice", drawDeEsserVoice },
    { "deesserms", drawDeEsserMs }, { "deesserbadge", drawDeEsserBadge }, { "deesserplate", drawDeEsserPlate },
    { "deesserunits", drawDeEsserUnits }, { "deessermslabel", drawDeEsserMsLabel },
    { "limiter", drawLimiter }, { "limitbutton", drawLimiterButton },
    // effects rack
    { "fxrack", drawRackTile }, { "fxinsertlamp", drawRackLamp }, { "fxreturnlamp", drawRackLamp },
    { "fxsave", drawPanelSave }, { "fxload", drawPanelLoad }, { "fxlink", drawPanelLink },
    // channel strips
    { "sendon", drawSendOn }, { "striplink", drawStripLink },
    // mixer strips
    { "stripinsert", drawStripInsert }, { "stripphantom", drawStripPhantom },
    { "strippolarity", drawStripPolarity },
    // channel editor
    { "tabicons", drawTabIcons }, { "tabiconslit", drawTabIconsLit },
    { "bankbuttons", drawBankButtons }, { "bankbuttonslit", drawBankButtonsLit },
    // scene list
    { "sceneicons", drawSceneIcons }, { "sceneiconslit", drawSceneIconsLit },
    { "scenemarkers", drawSceneMarkers },
    { "showtabicons", drawShowTabIcons }, { "showtabiconslit", drawShowTabIconsLit },
    // setup window
    { "setupicons", drawSetupIcons }, { "setupiconslit", drawSetupIconsLit },
    // Sends and Main pages
    { "sendsonoff", drawSendsOnOff }, { "sendslink", drawSendsLink }, { "sendschain", drawSendsChain },
    { "mainassign", drawMainAssign }, { "groupgrid", drawGroupGrid },
    // EQ tab
    { "eqflat", drawEqFlat }, { "eqlowcut", drawEqLowCut },
    // config tab
    { "cfgbuttons", drawConfigButtons }, { "cfglink", drawConfigLink },
    { "cfgstatus", drawConfigStatus }, { "cfgstatuseq", drawConfigStatusEq },
    { "fxpictures", drawEffectPictures },
    // channel tab
    { "detailbuttons", drawDetailButtons }, { "detailinsert", drawDetailInsert },
    { "detailsendon", drawDetailSendOn },
    // top bar
    { "topbar", drawTopBar }, { "topbarlit", drawTopBarLit },
    { "showsteps", drawShowSteps }, { "showstepslit", drawShowStepsLit },
    { "showwords", drawShowWords }, { "showwordslit", drawShowWordsLit },
    { "transport", drawTransportGrey }, { "transportblue", drawTransportBlue },
    { "transportorange", drawTransportOrange }, { "transportred", drawTransportRed },
    { "buslink", drawBusLinkMark },
    { "amixinfo", drawInfoMark },
    // analyser page
    { "rtacompact", drawRtaCompact },
    // meter window
    { "metertabs", drawMeterTabs }, { "metertabslit", drawMeterTabsLit },
    // monitor window
    { "montabs", drawMonitorTabs }, { "montabslit", drawMonitorTabsLit },
    // routing window
    { "routtabs", drawRoutingTabs }, { "routtabslit", drawRoutingTabsLit },
    { "uvlogos", drawSpeakerLogo }, { "uvtypes", drawSpeakerType }, { "uveqcards", drawSpeakerEqCard },
    { "uvmodels", drawSpeakerModel },
    // routing grids
    { "phaseinvert", drawPhaseInvert },
    // output delay page
    { "delayonoff", drawDelayOnOff },
    // edit-assign window
    { "assigntabs", drawAssignTabs },
    { "aesdevsmall", drawDeviceOneSlot }, { "aesdevlarge", drawDeviceTwoSlots },
    { "cardplates", drawCardPlate },
    // main view
    { "maincompact", drawMainCompact }, { "bankedit", drawBankEdit },
    // user and DCA spill windows
    { "userbuttons", drawUserButtons }, { "userbuttonslit", drawUserButtonsLit },
    // channel library
    { "libsections", drawLibrarySections }, { "libsectioneq", drawLibrarySectionEq },
    // USB tape recorder page
    { "tapecassette", drawTapeCassette }, { "tapereels", drawTapeReels }, { "tapelegend", drawTapeLegend },
    { "tapelamp", drawTapeLamp }, { "tapekeys", drawTapeKeys },
    { "tapesmall", drawTapeSmall }, { "tapesmalllit", drawTapeSmallLit },
    { "tapelarge", drawTapeLarge }, { "tapelargelit", drawTapeLargeLit },
    { "tapefolder", drawTapeFolder }, { "tapelayout", drawTapeLayout }, { "tapelisticons", drawTapeListIcons },
    { "libtabs", drawLibraryTabs }, { "libtabslit", drawLibraryTabsLit },
    // vintage reverb and vintage room editors
    { "vrevpanel", drawVintageReverbPanel }, { "vrevledred", drawVintageLedRed },
    { "vrevledgreen", drawVintageLedGreen }, { "vrevledgreenx", drawVintageLedGreenExchanged },
    { "vroomdigits", drawRoomDigit }, { "vroompoint", drawRoomPoint }, { "vroomunits", drawRoomUnit },
    { "vroomscrew", drawRoomScrew }, { "vroombay", drawRoomMeterBay }, { "vroomcolumn", drawRoomReadoutColumn },
    { "vroomknob", drawRoomKnob }, { "vroomcaptions", drawRoomCaption },
    // filter, panner, stereo and sound shaping editors
    { "moodknob", drawRackKnob }, { "moodswitch", drawMoodSwitch }, { "moodlamp", drawMoodLamp },
    { "mood", drawMoodPanel }, { "tremolo", drawTremoloPanel }, { "imgknob", drawRackKnob },
    { "imager", drawImagerPanel }, { "edison", drawEdisonPanel }, { "edigreen", drawGreenSwitch },
    { "ediamber", drawAmberSwitch }, { "edilamps", drawCorrelationLamp }, { "wavdesign", drawWaveDesignerPanel },
    { "sonknob", drawRackKnob }, { "sonswitch", drawMaxerSwitch }, { "sonmax", drawSoundMaxerPanel },
    { "subknob", drawRackKnob }, { "subrange", drawRangeSwitch }, { "subswitch", drawGreenSwitch },
    { "subbadges", drawHalfBadge }, { "suboct", drawSuboctaverPanel }, { "dimcpower", drawDimensionalPower },
    { "dimcgrey", drawDimensionalGrey }, { "dimcyellow", drawDimensionalYellow }, { "dimcred", drawDimensionalRed },
    { "dimc", drawDimensionalPanel },
    // graphic and true equalisers
    { "geqpanel", drawGeqPanel }, { "geqscrew", drawGeqScrew }, { "geqbands", drawGeqBands },
    { "geqmaster", drawGeqMaster }, { "geqdivider", drawGeqDivider }, { "geqslot", drawGeqSlot },
    { "geqhead", drawGeqHead }, { "geqdualhead", drawGeqDualHead }, { "teqhead", drawTeqHead },
    { "teqdualhead", drawTeqDualHead }, { "geqside", drawGeqSide },
    // combinator editor
    { "combiknob", drawCombiKnob }, { "combidotred", drawCombiDotRed }, { "combidotorange", drawCombiDotOrange },
    { "combibarcyan", drawCombiBarCyan }, { "combibaramber", drawCombiBarAmber }, { "combibarred", drawCombiBarRed },
    { "combibypass", drawCombiBypass }, { "combiside", drawCombiSide }, { "combiplate", drawCombiPlate },
    { "combi", drawCombiPanel }, { "combibandleds", drawCombiBandLeds }, { "combititles", drawCombiTitles },
    { "combipeakscale", drawCombiPeakScale }, { "combigainscale", drawCombiGainScale },
    { "combipointers", drawCombiPointers },
    // card recorder page and recorder window
    { "quillkeys", drawQuillKeys }, { "quillkeyslit", drawQuillKeysLit }, { "quilledit", drawQuillEdit },
    { "quilllocate", drawQuillLocate }, { "quilldigits", drawQuillDigits }, { "quillseparator", drawQuillSeparator },
    { "quillbattery", drawQuillBattery }, { "quillactivity", drawQuillActivity },
    { "quillcards", drawQuillCardMarks }, { "quillstate", drawQuillState },
    { "rectabs", drawRecorderTabs }, { "rectabslit", drawRecorderTabsLit },
    // card setup page
    { "cardmarks", drawCardSetupMarks }, { "cardlogo", drawCardMakerLogo },
    // program equalisers, enhancers, exciters, guitar amps, tube stages
    { "ktecpanels", drawKtecPanels }, { "ktecside", drawKtecSide }, { "ktecknob", drawRackKnob },
    { "ktecpointer", drawPointerKnob }, { "ktecatten", drawAttenSelector }, { "ktectoggle", drawKtecToggle },
    { "kteclamp", drawRotorLamp }, { "ktectransf", drawKtecTransformer },
    { "enhpanels", drawEnhancerPanels }, { "enhsolo", drawEnhancerSolo }, { "enhside", drawEnhancerSide },
    { "excpanels", drawExciterPanels }, { "excknob", drawSilverKnob }, { "excsolo", drawExciterSolo },
    { "excside", drawExciterSide }, { "amppanels", drawAmpPanels }, { "ampcabinet", drawAmpCabinet },
    { "ampside", drawAmpSide }, { "tubepanels", drawTubePanels }, { "tubeknob", drawRackKnob },
    { "tubeside", drawTubeSide },
};

Drawer findDrawer(const char* name)
{
    for (const auto& d : drawers)
        if (std::strcmp(d.name, name) == 0)
            return d.draw;
    return nullptr;
}

juce::Image render(const ArtworkEntry& p, Drawer draw)
{
    juce::Image image(juce::Image::ARGB, p.width, p.height, true);
    Graphics g(image);
    const int cellW = p.across ? p.width / p.frames : p.width;
    const int cellH = p.across ? p.height : p.height / p.frames;
    for (int i = 0; i < p.frames; ++i)
    {
        const Rectangle<int> cell(p.across ? i * cellW : 0, p.across ? 0 : i * cellH, cellW, cellH);
        const juce::Graphics::ScopedSaveState state(g);
        g.reduceClipRegion(cell);
        draw(g, cell.toFloat(), i, p.frames);
    }
    return image;
}

bool writePng(const juce::Image& image, const juce::File& file)
{
    file.deleteFile();
    juce::FileOutputStream out(file);
    juce::PNGImageFormat png;
    return out.openedOk() && png.writeImageToStream(image, out);
}
} // namespace

int main(int argc, char** argv)
{
    if (argc != 2)
    {
        std::fprintf(stderr, "usage: r60_artgen <output folder>\n");
        return 2;
    }
    const juce::File folder(juce::File::getCurrentWorkingDirectory().getChildFile(argv[1]));
    if (!folder.createDirectory())
    {
        std::fprintf(stderr, "r60_artgen: cannot create %s\n", argv[1]);
        return 1;
    }
    for (const auto& p : artwork_table)
    {
        const Drawer draw = findDrawer(p.name);
        const bool fits = p.frames > 0 && (p.across ? p.width % p.frames : p.height % p.frames) == 0;
        if (draw == nullptr || !fits)
        {
            std::fprintf(stderr, "r60_artgen: %s has %s\n", p.name, draw == nullptr ? "no drawing" : "uneven frames");
            return 1;
        }
        const auto file = folder.getChildFile(juce::String(p.name) + ".png");
        if (!writePng(render(p, draw), file))
        {
            std::fprintf(stderr, "r60_artgen: cannot write %s\n", file.getFullPathName().toRawUTF8());
            return 1;
        }
    }
    return 0;
}
