/*
 * Paints the small pictures of an audio recorder's interface with JUCE vector calls, one frame of
 * one picture per call. The public functions share a signature: a cell to paint in, a frame number
 * that most of them turn into colours and a shape, and a last argument they ignore. Scalable
 * pictures divide the cell's width or height by a design grid and place their parts in those
 * units, while small marks use plain pixels. Resting and lit versions of one picture run through
 * the same helper with another ink, so their shapes coincide. Nothing is kept between calls except
 * the constants, but the colour and font set on the Graphics stay set for the caller.
 */
#include "quillart.h"

#include "sevensegart.h"
#include "topbaricons.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace
{
using juce::Colour;
using juce::Graphics;
using juce::Path;
using juce::Rectangle;

const Colour grey(0xff8a8a8a);
const Colour light(0xffededed);
const Colour blue(0xff63a9ff);
const Colour orange(0xffff9a2a);
const Colour red(0xffe8322e);
const Colour green(0xff4cd964);

// Transport symbols of drawTransport, in the order of the page's buttons.
constexpr int addMarkerFrame = 5;
// Indexed by frame, giving the symbol number for drawTransport; frame 3 gives 6, for example.
// Entry 5 is -1 because key() draws that frame with addMarker and does not look it up, so the -1
// and addMarkerFrame must move together.
constexpr std::array<int, 7> keySymbol = { 0, 1, 5, 6, 7, -1, 2 };

// The largest square centred in the cell, which keeps rings round in oblong cells: 40 by 30 gives
// 30 by 30 with 5 pixels free at the left and right.
Rectangle<float> square(Rectangle<float> c)
{
    const float side = std::min(c.getWidth(), c.getHeight());
    return c.withSizeKeepingCentre(side, side);
}

// A flag on a pole with a plus: a new marker.
void addMarker(Graphics& g, Rectangle<float> c, Colour ink)
{
    // The drawing is laid out on a grid of 40 units taken from the width alone, so it expects the
    // square area that key() passes in.
    const float u = c.getWidth() / 40.0f;
    g.setColour(ink);
    g.fillRect(c.getX() + 12 * u, c.getY() + 8 * u, 2 * u, 24 * u);
    Path flag;
    flag.addTriangle(c.getX() + 14 * u, c.getY() + 8 * u, c.getX() + 28 * u, c.getY() + 13 * u, c.getX() + 14 * u,
                     c.getY() + 18 * u);
    g.fillPath(flag);
    // The two bars of the plus cross at (27, 26) on the grid and reach 4 units past the crossing
    // each way. Its top, at y 21, stays below the flag, which ends at y 18.
    g.fillRect(c.getX() + 22 * u, c.getY() + 25 * u, 10 * u, 2 * u);
    g.fillRect(c.getX() + 26 * u, c.getY() + 21 * u, 2 * u, 10 * u);
}

// The frame must be 0 to 6, because the symbol lookup is not bounds-checked and a negative frame
// would turn into a huge index in the cast.
void key(Graphics& g, Rectangle<float> c, int frame, Colour ring, Colour ink)
{
    const auto s = square(c);
    const float side = s.getWidth();
    g.setColour(ring);
    g.drawEllipse(s.reduced(side * 0.06f), side * 0.05f);
    // The symbol gets the middle 56 percent of the side. Its corners then lie about 0.396 of the
    // side from the centre, just inside the ring's inner edge at 0.415; a smaller inset would let
    // them touch the ring.
    const auto inner = s.reduced(side * 0.22f);
    if (frame == addMarkerFrame)
        addMarker(g, inner, ink);
    else
        drawTransport(g, inner, keySymbol[static_cast<size_t>(frame)], ink);
}

// Chosen by frame, not by symbol number, so reordering keySymbol means changing these cases too.
// Frames without a case of their own are blue.
Colour litInk(int frame)
{
    switch (frame)
    {
    case 1:
    case 6: return orange;
    case 4: return red;
    default: return blue;
    }
}

void sdCard(Graphics& g, Rectangle<float> c, Colour body)
{
    Path p;
    // One length serves both directions, so the missing corner is cut at 45 degrees: a card 44
    // units wide loses 13.2 units along the top and down the right side.
    const float cut = c.getWidth() * 0.3f;
    p.startNewSubPath(c.getX(), c.getY());
    p.lineTo(c.getRight() - cut, c.getY());
    p.lineTo(c.getRight(), c.getY() + cut);
    p.lineTo(c.getRight(), c.getBottom());
    p.lineTo(c.getX(), c.getBottom());
    p.closeSubPath();
    g.setColour(body);
    g.fillPath(p);
}

// The ring's line is centred on the radius, so the reel reaches 1.125 times the radius outwards.
// With radius 12 the line is 3 wide, the outer edge lies at 13.5 and the hub is 7.2 across.
void reel(Graphics& g, juce::Point<float> centre, float radius, Colour ink)
{
    g.setColour(ink);
    g.drawEllipse(Rectangle<float>(radius * 2, radius * 2).withCentre(centre), radius * 0.25f);
    g.fillEllipse(Rectangle<float>(radius * 0.6f, radius * 0.6f).withCentre(centre));
}

// Frame 0 is the cassette and any other frame the reel machine. The grid of 72 units comes from
// the width only, so a cell much lower than it is wide would cut the picture off.
void recorderTab(Graphics& g, Rectangle<float> c, int frame, Colour ink)
{
    const float u = c.getWidth() / 72.0f;
    const float x = c.getX();
    const float y = c.getY();
    g.setColour(ink);
    if (frame == 0)
    {
        // A cassette: body, label and two hubs.
        g.drawRoundedRectangle(x + 8 * u, y + 18 * u, 56 * u, 36 * u, 4 * u, 3 * u);
        g.drawRect(x + 16 * u, y + 24 * u, 40 * u, 16 * u, 2 * u);
        reel(g, { x + 26 * u, y + 32 * u }, 4 * u, ink);
        reel(g, { x + 46 * u, y + 32 * u }, 4 * u, ink);
        return;
    }
    // A reel-to-reel machine: two reels above a deck.
    reel(g, { x + 22 * u, y + 24 * u }, 12 * u, ink);
    // The reels reach 13.5 units from their centres at 22 and 50, which leaves a gap of one unit
    // between them, from 35.5 to 36.5.
    reel(g, { x + 50 * u, y + 24 * u }, 12 * u, ink);
    g.drawRoundedRectangle(x + 8 * u, y + 42 * u, 56 * u, 18 * u, 3 * u, 3 * u);
    g.fillRect(x + 30 * u, y + 48 * u, 12 * u, 6 * u);
}
} // namespace

void drawQuillKeys(Graphics& g, Rectangle<float> c, int frame, int) { key(g, c, frame, grey, grey); }

void drawQuillKeysLit(Graphics& g, Rectangle<float> c, int frame, int) { key(g, c, frame, litInk(frame), litInk(frame)); }

void drawQuillEdit(Graphics& g, Rectangle<float> c, int frame, int)
{
    const float u = c.getWidth() / 72.0f;
    const float x = c.getX();
    const float y = c.getY();
    // Odd frames are lit, and frames 0 and 1 are the bin while later ones are the disk. At rest
    // the frame line is grey and the picture lighter, hence the second colour choice below.
    const bool lit = frame % 2 == 1;
    g.setColour(lit ? blue : grey);
    g.drawRoundedRectangle(c.reduced(4 * u), 8 * u, 3 * u);
    g.setColour(lit ? blue : light);
    if (frame < 2)
    {
        // A bin with its lid.
        g.fillRect(x + 22 * u, y + 18 * u, 28 * u, 4 * u);
        g.fillRect(x + 32 * u, y + 14 * u, 8 * u, 4 * u);
        g.drawRect(x + 25 * u, y + 24 * u, 22 * u, 30 * u, 3 * u);
        for (int line = 0; line < 3; ++line)
            g.fillRect(x + (30 + 5 * line) * u, y + 29 * u, 2 * u, 20 * u);
        return;
    }
    // A disk with its shutter and label.
    g.drawRect(x + 20 * u, y + 18 * u, 32 * u, 36 * u, 3 * u);
    g.fillRect(x + 28 * u, y + 18 * u, 16 * u, 10 * u);
    g.fillRect(x + 26 * u, y + 38 * u, 20 * u, 12 * u);
}

void drawQuillLocate(Graphics& g, Rectangle<float> c, int frame, int)
{
    const float u = c.getWidth() / 64.0f;
    const float x = c.getX();
    const float y = c.getY();
    // Each picture takes two frames, up then down, and frame / 2 picks it: frames 4 and 5 give 2,
    // the headphones.
    const bool down = frame % 2 == 1;
    g.setColour(down ? blue : Colour(0xff2a2a2a));
    g.fillRoundedRectangle(c.reduced(3 * u), 8 * u);
    // The pressed face is a light blue, so the picture switches to near black to stay readable.
    g.setColour(down ? Colour(0xff111111) : light);
    const int which = frame / 2;
    if (which == 2)
    {
        // Headphones.
        Path band;
        // JUCE measures arc angles clockwise from twelve o'clock, so this is the upper half of a
        // circle. Its ends, at x 16 and 48 and y 34, are covered by the ear pads that start at y
        // 32.
        band.addCentredArc(x + 32 * u, y + 34 * u, 16 * u, 16 * u, 0.0f, -juce::MathConstants<float>::halfPi,
                           juce::MathConstants<float>::halfPi, true);
        g.strokePath(band, juce::PathStrokeType(3 * u));
        g.fillRoundedRectangle(x + 13 * u, y + 32 * u, 8 * u, 14 * u, 2 * u);
        g.fillRoundedRectangle(x + 43 * u, y + 32 * u, 8 * u, 14 * u, 2 * u);
        return;
    }
    // Two small arrow heads, back or forward.
    const float sign = which == 0 ? -1.0f : 1.0f;
    for (int k = 0; k < 2; ++k)
    {
        // Going forward, the tips are at 30 and 42 and each base lies 12 units behind its tip, so
        // the second head starts where the first one ends. Going back, the tips are at 34 and 22.
        const float tipX = x + 32 * u + sign * (static_cast<float>(k) * 12 - 2) * u;
        Path p;
        p.addTriangle(tipX, y + 32 * u, tipX - sign * 12 * u, y + 22 * u, tipX - sign * 12 * u, y + 42 * u);
        g.fillPath(p);
    }
}

void drawQuillDigits(Graphics& g, Rectangle<float> c, int frame, int)
{
    const float w = c.getWidth();
    const float h = c.getHeight();
    // Strokes are 16 percent of the width but at least 1.5 pixels, so that small digits keep
    // visible segments.
    const float t = std::max(1.5f, w * 0.16f);
    const float x = c.getX() + 1.0f;
    const float y = c.getY() + 1.0f;
    // The digit starts 1 pixel in from the left and ends 3 short of the right edge, which keeps
    // digits placed side by side apart.
    const float sw = w - 4.0f;
    const float half = (h - 2.0f) / 2.0f;
    // a, b, c, d, e, f, g as rectangles.
    const Rectangle<float> seg[7] = {
        { x + t, y, sw - 2 * t, t },          { x + sw - t, y + t, t, half - t },
        { x + sw - t, y + half, t, half - t }, { x + t, y + 2 * half - t, sw - 2 * t, t },
        { x, y + half, t, half - t },          { x, y + t, t, half - t },
        { x + t, y + half - t / 2, sw - 2 * t, t },
    };
    // Bit s lights seg[s], so the rectangles above must stay in the mask's bit order. A mask of 6
    // has bits 1 and 2 set and lights b and c, the two strokes on the right. Unlit segments are
    // painted dark instead of being skipped.
    const int bits = sevenSegMask(frame);
    for (int s = 0; s < 7; ++s)
    {
        g.setColour((bits >> s) & 1 ? Colour(0xfffffaf8) : Colour(0xff262626));
        g.fillRect(seg[s]);
    }
}

void drawQuillSeparator(Graphics& g, Rectangle<float> c, int, int)
{
    g.setColour(Colour(0xfffffaf8));
    // In a cell 30 high the dots are 9 across and centred 9 from the top and the bottom, with 3
    // pixels between them.
    const float side = c.getHeight() * 0.3f;
    g.fillRect(Rectangle<float>(side, side).withCentre({ c.getCentreX(), c.getY() + side }));
    g.fillRect(Rectangle<float>(side, side).withCentre({ c.getCentreX(), c.getBottom() - side }));
}

void drawQuillBattery(Graphics& g, Rectangle<float> c, int frame, int)
{
    // The 3 pixels taken off at the right make room for the battery's pole, which is 2 wide.
    const auto body = c.reduced(1.0f).withTrimmedRight(3.0f);
    g.setColour(light);
    g.drawRect(body, 1.0f);
    g.fillRect(body.getRight(), body.getCentreY() - 2.0f, 2.0f, 4.0f);
    g.setColour(frame == 0 ? green : red);
    // Two pixels clear the 1 pixel outline and a gap of the same width. A cell 30 wide gives a
    // body of 25 and a filling of 21, or 5.25 when the frame is not 0.
    const auto inside = body.reduced(2.0f);
    g.fillRect(frame == 0 ? inside : inside.withWidth(inside.getWidth() * 0.25f));
}

void drawQuillActivity(Graphics& g, Rectangle<float> c, int frame, int)
{
    const float u = c.getHeight() / 70.0f;
    const auto card = Rectangle<float>(c.getX() + 10 * u, c.getY() + 6 * u, 44 * u, 58 * u);
    sdCard(g, card, Colour(0xff3a3a3a));
    g.setColour(light);
    g.setFont(juce::Font(14.0f * u, juce::Font::bold));
    g.drawText("SD", card.reduced(4 * u), juce::Justification::centred);
    // Four lamps, the frame's one lit.
    for (int lamp = 0; lamp < 4; ++lamp)
    {
        // Lamps start at 66, 82, 98 and 114 units, so the row ends at 124 while the cell is 70
        // high. A cell narrower than about 1.8 times its height would lose the last lamp.
        const auto box = Rectangle<float>(c.getX() + (66 + 16 * lamp) * u, c.getY() + 30 * u, 10 * u, 10 * u);
        // Frames 1 to 4 light lamps 0 to 3; frame 0 leaves all four dark.
        g.setColour(frame > 0 && lamp == frame - 1 ? blue : Colour(0xff262626));
        g.fillEllipse(box);
    }
}

void drawQuillCardMarks(Graphics& g, Rectangle<float> c, int frame, int)
{
    const bool ready = frame % 2 == 0;
    // sdCard leaves its body colour set on the Graphics, so the dark colour for the number has to
    // be set after this call.
    sdCard(g, c.reduced(2.0f, 1.0f), ready ? green : red);
    g.setColour(Colour(0xff111111));
    g.setFont(juce::Font(9.0f, juce::Font::bold));
    g.drawText(frame < 2 ? "1" : "2", c.reduced(2.0f, 1.0f), juce::Justification::centred);
}

void drawQuillState(Graphics& g, Rectangle<float> c, int frame, int)
{
    const Colour inks[4] = { light, orange, green, red };
    // Both tables are indexed by the unchecked frame, which must be 0 to 3, and must be edited
    // together. Symbol 1 is green here but orange on the lit keys, so litInk cannot stand in for
    // these inks.
    constexpr int symbols[4] = { 0, 2, 1, 7 };
    const auto s = square(c).reduced(4.0f);
    g.setColour(inks[frame]);
    g.drawEllipse(s, 3.0f);
    drawTransport(g, s.reduced(s.getWidth() * 0.2f), symbols[frame], inks[frame]);
}

void drawRecorderTabs(Graphics& g, Rectangle<float> c, int frame, int) { recorderTab(g, c, frame, grey); }

void drawRecorderTabsLit(Graphics& g, Rectangle<float> c, int frame, int) { recorderTab(g, c, frame, blue); }

void drawCardSetupMarks(Graphics& g, Rectangle<float> c, int frame, int)
{
    const bool ready = frame % 2 == 0;
    g.setColour(ready ? green : red);
    g.fillRect(c);
    g.setColour(Colour(0xff111111));
    g.setFont(juce::Font(12.0f, juce::Font::bold));
    g.drawText(frame < 2 ? "1" : "2", c, juce::Justification::centred);
}

void drawCardMakerLogo(Graphics& g, Rectangle<float> c, int, int)
{
    // A plain badge: a grid of network nodes crossed by a sound wave, and a
    // name that is no one's.
    const auto badge = c.reduced(4.0f);
    g.setColour(Colour(0xff1c3a5e));
    g.fillRoundedRectangle(badge, 14.0f);
    g.setColour(light);
    g.drawRoundedRectangle(badge.reduced(3.0f), 11.0f, 2.0f);
    // The height is fixed at 60, so the field ends 76 pixels below the badge's top. The lettering
    // starts 44 above the bottom, and a badge lower than 120 would make the two overlap.
    const auto field = badge.reduced(24.0f, 0.0f).withTrimmedTop(16.0f).withHeight(60.0f);
    g.setColour(blue);
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 6; ++col)
            g.fillEllipse(Rectangle<float>(8.0f, 8.0f).withCentre(
                { field.getX() + field.getWidth() * static_cast<float>(col) / 5.0f,
                  field.getY() + field.getHeight() * static_cast<float>(row) / 2.0f }));
    Path wave;
    const int steps = 60;
    // The loop includes both ends, so t runs from 0 to 1 and the wave spans the field. One and a
    // half turns put the first crest at i = 10, 27 pixels above the centre line, and bring the
    // last point back onto that line.
    for (int i = 0; i <= steps; ++i)
    {
        const float t = static_cast<float>(i) / steps;
        const juce::Point<float> p{ field.getX() + field.getWidth() * t,
                                    field.getCentreY()
                                        - field.getHeight() * 0.45f
                                              * std::sin(t * juce::MathConstants<float>::twoPi * 1.5f) };
        if (i == 0)
            wave.startNewSubPath(p);
        else
            wave.lineTo(p);
    }
    g.setColour(light);
    g.strokePath(wave, juce::PathStrokeType(5.0f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
    g.setFont(juce::Font(22.0f, juce::Font::bold));
    g.drawText("NETWORK AUDIO", badge.withTrimmedTop(badge.getHeight() - 44.0f).withTrimmedBottom(12.0f),
               juce::Justification::centred);
}
