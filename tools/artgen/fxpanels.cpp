/*
 * Paints the effect racks' backgrounds, knobs, lamps, keys and captions from a few shared pieces.
 * A unit's function lays down a face, then a display or title, then a scale for each knob; the
 * scales leave the dial empty, and the turning knob is a separate picture that uses the same sweep
 * constants. Panel contents mostly sit at absolute pixels, so those panels expect a cell starting
 * at 0, 0, while tiles, lamps and keys follow their cell. The frame number means a knob position,
 * an on or off state, a caption page or a type index, depending on the picture. Nothing is stored
 * between calls, but later shapes cover earlier ones, so drawing order matters.
 */
#include "fxpanels.h"

#include <cmath>

namespace
{
using juce::Colour;
using juce::Graphics;
using juce::Rectangle;

const Colour ink(0xffe8e8e8);
const Colour dimInk(0xff9a9a9a);

} // namespace

// Spreads the frames evenly so that the first lands on the sweep's start and the last exactly on
// its end: with 5 frames, frame 2 is halfway. A strip of a single frame stays at the start, which
// also avoids dividing by zero.
float knobAngle(int frame, int frames)
{
    const float proportion = frames > 1 ? static_cast<float>(frame) / static_cast<float>(frames - 1) : 0.0f;
    return knobSweepStart + knobSweep * proportion;
}

// Angle 0 points straight up and positive angles turn clockwise. The cosine is subtracted because
// y grows downwards: radius 10 at a quarter turn gives a point 10 to the right of the centre.
juce::Point<float> onArc(juce::Point<float> centre, float radius, float angle)
{
    return { centre.x + radius * std::sin(angle), centre.y - radius * std::cos(angle) };
}

// The face of a rack unit: brushed black with a lighter rim and four screws.
void drawRackFace(Graphics& g, Rectangle<float> r)
{
    g.setGradientFill(juce::ColourGradient(Colour(0xff262626), 0.0f, r.getY(), Colour(0xff0b0b0b), 0.0f,
                                           r.getBottom(), false));
    g.fillRoundedRectangle(r, 4.0f);
    g.setColour(Colour(0xff4a4a4a));
    // Moving the outline in by half a pixel keeps its one-pixel stroke inside the face.
    g.drawRoundedRectangle(r.reduced(0.5f), 4.0f, 1.0f);
    for (const float x : { r.getX() + 9.0f, r.getRight() - 9.0f })
        for (const float y : { r.getY() + 9.0f, r.getBottom() - 9.0f })
        {
            g.setColour(Colour(0xff5a5a5a));
            g.fillEllipse(x - 3.5f, y - 3.5f, 7.0f, 7.0f);
            g.setColour(Colour(0xff1a1a1a));
            g.drawLine(x - 2.5f, y, x + 2.5f, y, 1.0f);
        }
}

// Draws the surroundings of a knob, not the knob itself. Apart from zero, which draws no ticks,
// the tick count must be at least 2, because the spacing divides by one less than it.
void drawKnobScale(Graphics& g, Rectangle<float> knob, const char* caption, const char* low, const char* high,
                   int ticks)
{
    const auto centre = knob.getCentre();
    // The radius comes from the height, since the boxes can be wider than high. A 47 high box
    // gives 24.5, which leaves 4 pixels around the 20.5 radius that drawRackKnob uses in a 54 by
    // 47 cell.
    const float r = knob.getHeight() * 0.5f + 1.0f;
    g.setColour(dimInk);
    for (int i = 0; i < ticks; ++i)
    {
        // The same mapping as knobAngle, so the first and last ticks line up with the pointer in
        // the first and last frames.
        const float a = knobSweepStart + knobSweep * static_cast<float>(i) / static_cast<float>(ticks - 1);
        // The ends and the middle get longer, thicker ticks. With 11 ticks these are 0, 5 and 10;
        // an even count has no exact middle tick.
        const bool major = i == 0 || i == ticks - 1 || i == ticks / 2;
        g.drawLine(juce::Line<float>(onArc(centre, r, a), onArc(centre, r + (major ? 4.0f : 2.5f), a)),
                   major ? 1.5f : 1.0f);
    }
    g.setFont(juce::Font(8.5f));
    g.setColour(ink);
    // The end labels start one pixel above the box's bottom and the caption 9 below that. A box
    // from 30 to 77 puts the labels at 76 and the caption at 85, so a panel needs about 20 free
    // pixels under each knob.
    const float labelY = knob.getBottom() - 1.0f;
    const float labelW = knob.getWidth() * 0.5f;
    g.drawText(low, Rectangle<float>(knob.getX() - 2.0f, labelY, labelW, 10.0f), juce::Justification::centredLeft,
               false);
    g.drawText(high, Rectangle<float>(knob.getCentreX() + 2.0f, labelY, labelW, 10.0f),
               juce::Justification::centredRight, false);
    g.setFont(juce::Font(11.0f, juce::Font::bold));
    g.drawText(caption, Rectangle<float>(centre.x - 40.0f, labelY + 9.0f, 80.0f, 12.0f), juce::Justification::centred,
               false);
}

namespace
{
// A backlit blue display with a legend.
void drawDisplay(Graphics& g, Rectangle<float> r, const char* text)
{
    // The dark surround extends 3 pixels outside the given rectangle, so callers must leave that
    // margin.
    g.setColour(Colour(0xff050505));
    g.fillRoundedRectangle(r.expanded(3.0f), 4.0f);
    g.setGradientFill(juce::ColourGradient(Colour(0xff3f8fe8), 0.0f, r.getY(), Colour(0xff1b4f9c), 0.0f,
                                           r.getBottom(), false));
    g.fillRoundedRectangle(r, 3.0f);
    g.setColour(Colour(0xfff2f8ff));
    // The text scales with the display: 22.5 for a height of 50, 10.8 for the tiles' 24. The width
    // is not considered, so a long legend needs a wide enough rectangle.
    g.setFont(juce::Font(r.getHeight() * 0.45f, juce::Font::bold));
    g.drawText(text, r, juce::Justification::centred, false);
}

// A small round knob drawn onto a panel, pointing at angle.
void drawPanelKnob(Graphics& g, juce::Point<float> centre, float r, float angle)
{
    g.setGradientFill(juce::ColourGradient(Colour(0xff505050), centre.x, centre.y - r, Colour(0xff0e0e0e), centre.x,
                                           centre.y + r, false));
    g.fillEllipse(centre.x - r, centre.y - r, 2 * r, 2 * r);
    g.setColour(Colour(0xff000000));
    g.drawEllipse(centre.x - r, centre.y - r, 2 * r, 2 * r, 1.0f);
    g.setColour(ink);
    // The pointer runs from 30 to 90 per cent of the radius, with the angle measured as in onArc.
    g.drawLine(juce::Line<float>(onArc(centre, r * 0.3f, angle), onArc(centre, r * 0.9f, angle)), 2.0f);
}

// Widens a box to the 54 by 47 proportion, so size 47 gives the same box that drawDualUnit writes
// out in full.
Rectangle<float> knobBox(float x, float y, float size) { return { x, y, size * 54.0f / 47.0f, size }; }
} // namespace

void drawRackKnob(Graphics& g, Rectangle<float> c, int frame, int frames)
{
    const float angle = knobAngle(frame, frames);
    const auto centre = c.getCentre();
    // The 3 pixel margin leaves room for the shadow, which is the same disc moved down by 2. A 54
    // by 47 cell gives a radius of 20.5.
    const float r = std::min(c.getWidth(), c.getHeight()) * 0.5f - 3.0f;

    g.setColour(Colour(0x60000000));
    // The shadow must come before the body, which covers all of it except the lower rim.
    g.fillEllipse(centre.x - r, centre.y - r + 2.0f, 2 * r, 2 * r);
    g.setGradientFill(juce::ColourGradient(Colour(0xff3c3c3c), centre.x, centre.y - r, Colour(0xff050505), centre.x,
                                           centre.y + r, false));
    g.fillEllipse(centre.x - r, centre.y - r, 2 * r, 2 * r);
    g.setColour(Colour(0xff000000));
    g.drawEllipse(centre.x - r, centre.y - r, 2 * r, 2 * r, 1.2f);
    const float inner = r * 0.72f;
    g.setGradientFill(juce::ColourGradient(Colour(0xff2a2a2a), centre.x, centre.y - inner, Colour(0xff111111),
                                           centre.x, centre.y + inner, false));
    g.fillEllipse(centre.x - inner, centre.y - inner, 2 * inner, 2 * inner);

    juce::Path pointer;
    // The pointer is built around the origin pointing up, starting 2 pixels inside the rim; for a
    // radius of 20.5 it spans 18.5 down to 6.2 from the centre.
    pointer.addRoundedRectangle(-1.5f, -r + 2.0f, 3.0f, r * 0.6f, 1.0f);
    g.setColour(Colour(0xffffffff));
    // Rotation has to come before translation. The other way round, the pointer would swing about
    // the picture's origin instead of the knob's centre.
    g.fillPath(pointer, juce::AffineTransform::rotation(angle).translated(centre.x, centre.y));
}

void drawPitchStereo(Graphics& g, Rectangle<float> c, int, int)
{
    drawRackFace(g, c);
    // The upper part: mix, the display and the decoration at the right.
    g.setColour(Colour(0xff3a3a3a));
    // The divider's height is absolute, while its ends follow the cell.
    g.drawLine(c.getX() + 4.0f, 112.0f, c.getRight() - 4.0f, 112.0f, 1.5f);
    drawKnobScale(g, knobBox(44.0f, 30.0f, 47.0f), "MIX", "0", "100");
    drawDisplay(g, Rectangle<float>(180.0f, 30.0f, 300.0f, 50.0f), "STEREO PITCH");
    for (int i = 0; i < 3; ++i)
        drawPanelKnob(g, { 560.0f + 55.0f * static_cast<float>(i), 48.0f }, 14.0f, -0.6f + 0.6f * static_cast<float>(i));
    for (int i = 0; i < 4; ++i)
    {
        // Four buttons at 530, 580, 630 and 680. The inset leaves a 12 by 4 light in each, and the
        // first is drawn bright as if lit.
        const Rectangle<float> button(530.0f + 50.0f * static_cast<float>(i), 78.0f, 36.0f, 14.0f);
        g.setColour(Colour(0xff303030));
        g.fillRoundedRectangle(button, 2.0f);
        g.setColour(Colour(i == 0 ? 0xffd03030 : 0xff5a1a1a));
        g.fillRoundedRectangle(button.reduced(12.0f, 5.0f), 1.0f);
    }
    // The lower part: one voice.
    const char* const captions[] = { "SEMI", "CENT", "DELAY", "LO CUT", "HI CUT" };
    // The captions, lows and highs are read with one index, so a knob added or moved must change
    // at the same place in all three and in the loop's count.
    const char* const lows[] = { "-12", "-50", "0", "10Hz", "2k" };
    const char* const highs[] = { "+12", "+50", "500ms", "500", "20k" };
    for (int k = 0; k < 5; ++k)
        drawKnobScale(g, knobBox(106.0f + 61.0f * static_cast<float>(k), 128.0f, 47.0f), captions[k], lows[k],
                      highs[k]);
}

void drawPitchDual(Graphics& g, Rectangle<float> c, int, int)
{
    drawRackFace(g, c);
    g.setColour(ink);
    g.setFont(juce::Font(16.0f, juce::Font::bold));
    g.drawText("DUAL PITCH", Rectangle<float>(16.0f, 14.0f, 120.0f, 22.0f), juce::Justification::centredLeft, false);
    const char* const captions[] = { "SEMI", "CENT", "DELAY", "GAIN", "PAN" };
    const char* const lows[] = { "-12", "-50", "1", "-12", "L" };
    const char* const highs[] = { "+12", "+50", "500", "+12", "R" };
    for (int row = 0; row < 2; ++row)
    {
        // The frames reach from 16 above the knobs to 68 below their tops, covering 8 to 92 and
        // 104 to 188, which takes in the captions under each row.
        const float top = row == 0 ? 24.0f : 120.0f;
        g.setColour(Colour(0xff5c5c5c));
        g.drawRoundedRectangle(Rectangle<float>(134.0f, top - 16.0f, 496.0f, 84.0f), 5.0f, 1.2f);
        for (int k = 0; k < 5; ++k)
        {
            // Kept in a named string because drawKnobScale receives a pointer into its storage;
            // the string must live until that call returns. The row number makes "SEMI 1" and
            // "SEMI 2".
            const juce::String caption = juce::String(captions[k]) + " " + juce::String(row + 1);
            drawKnobScale(g, Rectangle<float>(157.0f + 99.0f * static_cast<float>(k), top, 45.0f, 45.0f),
                          caption.toRawUTF8(), lows[k], highs[k]);
        }
    }
    // These two stand outside the framed rows, which span 134 to 630, and carry no row number.
    drawKnobScale(g, Rectangle<float>(57.0f, 81.0f, 45.0f, 45.0f), "HI CUT", "2k", "20k");
    drawKnobScale(g, Rectangle<float>(650.0f, 81.0f, 45.0f, 45.0f), "MIX", "0", "100");
}

void drawRackTile(Graphics& g, Rectangle<float> c, int frame, int)
{
    drawRackFace(g, c.reduced(1.0f));
    // The tiles tell the effects apart by the number on the display and a
    // row of knobs whose count follows the code.
    drawDisplay(g, Rectangle<float>(c.getX() + 22.0f, c.getY() + 14.0f, 92.0f, 24.0f),
                ("FX " + juce::String(frame).paddedLeft('0', 2)).toRawUTF8());
    // The count cycles through 2 to 5, so frame 7 gives "FX 07" with five knobs. Five of them
    // reach 232 pixels from the left edge, which the tile must be wide enough to hold.
    const int knobs = 2 + frame % 4;
    for (int i = 0; i < knobs; ++i)
        drawPanelKnob(g, { c.getX() + 136.0f + 22.0f * static_cast<float>(i), c.getY() + 26.0f }, 8.0f,
                      -1.2f + 0.6f * static_cast<float>(i));
    g.setColour(Colour(0xff3a3a3a));
    g.drawLine(c.getX() + 20.0f, c.getY() + 50.0f, c.getRight() - 20.0f, c.getY() + 50.0f, 1.0f);
}

void drawRackLamp(Graphics& g, Rectangle<float> c, int frame, int)
{
    // The inset is taken from the width on all four sides, so the lamp is round in a square cell.
    const auto lamp = c.reduced(c.getWidth() * 0.18f);
    g.setColour(Colour(0xff1a1a1a));
    g.fillEllipse(lamp.expanded(1.5f));
    g.setColour(frame == 1 ? Colour(0xff63a9ff) : Colour(0xff3a3a3a));
    g.fillEllipse(lamp);
    g.setColour(Colour(0xff000000));
    g.drawEllipse(lamp, 1.0f);
}

namespace
{
// A rounded square key, grey or lit blue, with its symbol drawn in path
// coordinates of a 72 x 72 cell.
void drawPanelKey(Graphics& g, Rectangle<float> c, int frame, const juce::Path& symbol)
{
    // The key stretches with its cell but the symbol is just shifted into place, not scaled, so
    // both fit together at 72 by 72. When lit, the symbol turns dark to stand out from the blue.
    const auto key = c.reduced(4.0f);
    g.setColour(frame == 1 ? Colour(0xff63a9ff) : Colour(0xff3a3a3a));
    g.fillRoundedRectangle(key, 10.0f);
    g.setColour(Colour(0xff111111));
    g.drawRoundedRectangle(key, 10.0f, 2.0f);
    g.setColour(frame == 1 ? Colour(0xff111111) : ink);
    g.strokePath(symbol, juce::PathStrokeType(5.0f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded),
                 juce::AffineTransform::translation(c.getX(), c.getY()));
}

// An arrow between the tray and the top: down into the tray, or up out of it.
juce::Path trayArrow(bool down)
{
    juce::Path p;
    // The tray is an open U from 18 to 54 across, with its floor at 54.
    p.startNewSubPath(18.0f, 44.0f);
    p.lineTo(18.0f, 54.0f);
    p.lineTo(54.0f, 54.0f);
    p.lineTo(54.0f, 44.0f);
    const float tip = down ? 44.0f : 16.0f;
    const float tail = down ? 16.0f : 44.0f;
    // The barbs sit 10 pixels back from the tip towards the tail. Down, the tip is at 44 and the
    // barbs at 34; up, the tip is at 16 and the barbs at 26.
    const float barb = down ? -10.0f : 10.0f;
    p.startNewSubPath(36.0f, tail);
    p.lineTo(36.0f, tip);
    p.startNewSubPath(26.0f, tip + barb);
    p.lineTo(36.0f, tip);
    p.lineTo(46.0f, tip + barb);
    return p;
}
} // namespace

void drawPanelSave(Graphics& g, Rectangle<float> c, int frame, int) { drawPanelKey(g, c, frame, trayArrow(true)); }

void drawPanelLoad(Graphics& g, Rectangle<float> c, int frame, int) { drawPanelKey(g, c, frame, trayArrow(false)); }

void drawPanelLink(Graphics& g, Rectangle<float> c, int frame, int)
{
    juce::Path p;
    // Two links, each with a corner radius of half its height for round ends. They overlap from 32
    // to 40, and since the path is stroked rather than filled, both outlines stay visible there.
    p.addRoundedRectangle(12.0f, 28.0f, 28.0f, 16.0f, 8.0f);
    p.addRoundedRectangle(32.0f, 28.0f, 28.0f, 16.0f, 8.0f);
    drawPanelKey(g, c, frame, p);
}

namespace
{
// The hall panel: fader columns, and the type buttons along the bottom.
constexpr float hallFaderX[6] = { 26.0f, 156.0f, 287.0f, 417.0f, 548.0f, 678.0f };
// This order fixes both the button positions on the panel and the frame numbers of drawHallBadge.
// It differs from the order of hallCaptions, so an index into one must not be used for the other.
const char* const hallTypeNames[6] = { "HALL", "AMBIENCE", "PLATE", "ROOM", "CHAMBER", "CONCERT" };
const Colour cream(0xffeee6cf);

// Buttons start 131 pixels apart, at 8, 139 and so on up to 663, where the last ends at 748.
Rectangle<float> hallButton(int i) { return { 8.0f + 131.0f * static_cast<float>(i), 175.0f, 85.0f, 34.0f }; }

void drawHallType(Graphics& g, Rectangle<float> r, const char* name, bool lit)
{
    // The panel draws its buttons unlit and the badges draw them lit through this one function, so
    // at equal size the two pictures have the same outline and lettering.
    g.setColour(lit ? Colour(0xffe03a2a) : Colour(0xff3b3b3b));
    g.fillRoundedRectangle(r.reduced(1.0f), 3.0f);
    g.setColour(Colour(0xff101010));
    g.drawRoundedRectangle(r.reduced(1.0f), 3.0f, 1.2f);
    g.setColour(lit ? Colour(0xffffffff) : Colour(0xffbdbdbd));
    g.setFont(juce::Font(12.0f, juce::Font::bold));
    g.drawText(name, r, juce::Justification::centred, false);
}

// The captions of one hall algorithm by page, six to a row.
struct HallCaptions
{
    Colour colour;
    // Entries left out of an initializer become null pointers, which drawHallCaptionRow skips. A
    // short row or a whole missing page therefore draws no text.
    const char* rows[3][6];
};

// The caption functions below pick their entry by fixed index: hall, chamber, room, plate,
// ambience. Reordering the table means changing those indices too.
const HallCaptions hallCaptions[] = {
    { Colour(0xffe23b2e),
      { { "PRE DEL", "DECAY", "SIZE", "DAMP", "DIFF", "LEVEL" },
        { "LO CUT", "HI CUT", "BASSMULT", "SPREAD", "SHAPE", "MOD SPEED" } } },
    { Colour(0xffe8d23a),
      { { "PRE DEL", "DECAY", "SIZE", "DAMP", "DIFF", "LEVEL" },
        { "LO CUT", "HI CUT", "BASSMULT", "SPREAD", "SHAPE", "SPIN" },
        { "REFL L DEL", "REFL R DEL", "REFL L GAIN", "REFL R GAIN" } } },
    { Colour(0xffef8a2a),
      { { "PRE DEL", "DECAY", "SIZE", "DAMP", "DIFF", "LEVEL" },
        { "LO CUT", "HI CUT", "BASSMULT", "SPREAD", "SHAPE", "SPIN" },
        { "ECHO L DEL", "ECHO R DEL", "ECHO L FEED", "ECHO R FEED" } } },
    { Colour(0xff53c24a),
      { { "PRE DEL", "DECAY", "SIZE", "DAMP", "DIFF", "LEVEL" },
        { "LO CUT", "HI CUT", "BASSMULT", "SPREAD", "ATTACK", "SPIN" },
        { "ECHO L DEL", "ECHO R DEL", "ECHO L FEED", "ECHO R FEED" } } },
    { Colour(0xff4a8ff0),
      { { "PRE DEL", "DECAY", "SIZE", "DAMPING", "DIFFUSE", "LEVEL" },
        { "LO CUT", "HI CUT", "MOD", "TAIL GAIN" } } },
};

// One page's row: each caption centred over its fader (the row is drawn 9
// pixels in from the panel's edge).
void drawHallCaptionRow(Graphics& g, Rectangle<float> c, int page, const HallCaptions& h)
{
    g.setColour(h.colour);
    g.setFont(juce::Font(11.0f, juce::Font::bold));
    for (int i = 0; i < 6; ++i)
    {
        // The page indexes the rows directly and must be 0 to 2.
        const char* caption = h.rows[page][i];
        if (caption == nullptr)
            continue;
        // 23.5 is half the 47 pixel fader width and 9 undoes the row's offset: the first fader at
        // 26 gives a centre at 40.5. The text box may start left of the cell, but centring keeps a
        // short caption inside it.
        const float centre = hallFaderX[i] + 23.5f - 9.0f;
        g.drawText(caption, Rectangle<float>(c.getX() + centre - 60.0f, c.getY(), 120.0f, c.getHeight()),
                   juce::Justification::centred, false);
    }
}

// One knob of a rack unit, as the editor places it, with its caption and scale ends.
struct PanelKnob
{
    // The position is the top-left corner of the knob's box, whose size is supplied by the
    // function that draws the unit.
    float x;
    float y;
    const char* caption;
    const char* low;
    const char* high;
};

// Draws a single-effect unit, with the display and divider fixed while the knob size and list
// vary. Knobs in the upper part must keep clear of the display at 200 to 500 across.
void drawRackUnit(Graphics& g, Rectangle<float> c, const char* display, float knobW, float knobH,
                  std::initializer_list<PanelKnob> knobs)
{
    drawRackFace(g, c);
    g.setColour(Colour(0xff3a3a3a));
    g.drawLine(c.getX() + 4.0f, 114.0f, c.getRight() - 4.0f, 114.0f, 1.5f);
    drawDisplay(g, Rectangle<float>(200.0f, 30.0f, 300.0f, 50.0f), display);
    for (const PanelKnob& k : knobs)
        drawKnobScale(g, Rectangle<float>(k.x, k.y, knobW, knobH), k.caption, k.low, k.high);
}

// Draws a two-effect unit: the caller supplies the first effect's knobs for the lower left, and
// the rest is common to all three pairings.
void drawDualUnit(Graphics& g, Rectangle<float> c, const char* display, std::initializer_list<PanelKnob> modulation)
{
    drawRackFace(g, c);
    g.setColour(ink);
    g.setFont(juce::Font(15.0f, juce::Font::bold));
    g.drawText("Dual FX", Rectangle<float>(120.0f, 12.0f, 100.0f, 20.0f), juce::Justification::centredLeft, false);
    drawDisplay(g, Rectangle<float>(120.0f, 38.0f, 230.0f, 34.0f), display);
    g.setColour(Colour(0xff3a3a3a));
    g.drawLine(c.getX() + 4.0f, 114.0f, c.getRight() - 4.0f, 114.0f, 1.5f);
    // Splits the lower part: the callers' five knobs end at 370, and the four shared ones start at
    // 452.
    g.drawLine(432.0f, 120.0f, 432.0f, 200.0f, 1.5f);
    for (const PanelKnob& k : modulation)
        drawKnobScale(g, Rectangle<float>(k.x, k.y, 54.0f, 47.0f), k.caption, k.low, k.high);
    // The first three entries belong to the upper row, right and left of the display, which covers
    // 120 to 350; the other four go right of the vertical divider.
    const PanelKnob shared[] = {
        { 44.0f, 28.0f, "BALANCE", "-100", "+100" }, { 380.0f, 28.0f, "LO CUT", "10", "500" },
        { 451.0f, 28.0f, "MIX", "0", "100" },        { 452.0f, 128.0f, "PRE DEL", "0", "200" },
        { 520.0f, 128.0f, "DECAY", "0.1", "5" },     { 588.0f, 128.0f, "SIZE", "2", "100" },
        { 656.0f, 128.0f, "DAMP", "1k", "20k" },
    };
    for (const PanelKnob& k : shared)
        drawKnobScale(g, Rectangle<float>(k.x, k.y, 54.0f, 47.0f), k.caption, k.low, k.high);
}

void drawRotorLampFrame(Graphics& g, Rectangle<float> c, bool lit)
{
    // The lamp is inset by 2 and its dark rim grows back by 1.5, so the rim stays half a pixel
    // inside the cell.
    const auto lamp = c.reduced(2.0f);
    g.setColour(Colour(0xff111111));
    g.fillEllipse(lamp.expanded(1.5f));
    g.setGradientFill(juce::ColourGradient(lit ? Colour(0xffff6a5a) : Colour(0xff4a1c1a), lamp.getCentreX(),
                                           lamp.getY(), lit ? Colour(0xffc0140c) : Colour(0xff200807),
                                           lamp.getCentreX(), lamp.getBottom(), false));
    g.fillEllipse(lamp);
}
} // namespace

void drawHallPanel(Graphics& g, Rectangle<float> c, int, int)
{
    g.setColour(cream);
    g.fillRect(c);
    g.setColour(Colour(0xff111111));
    // The band's height and position are absolute; its width follows the cell.
    g.fillRect(Rectangle<float>(c.getX(), 22.0f, c.getWidth(), 32.0f));
    // Scale ladders between the faders.
    g.setColour(Colour(0xff6b6350));
    for (int i = 0; i < 5; ++i)
    {
        // Centres the ladder in the gap between one fader's right edge and the next one's left:
        // (26 + 47 + 156) / 2 gives 114.5. Six faders leave five gaps.
        const float mid = (hallFaderX[i] + 47.0f + hallFaderX[i + 1]) * 0.5f;
        for (int step = 0; step <= 10; ++step)
        {
            // Eleven rungs from 68 to 166, ending above the buttons at 175. Rungs 0, 5 and 10 are
            // 28 wide and thicker, the others 16.
            const float y = 68.0f + 9.8f * static_cast<float>(step);
            const float half = step % 5 == 0 ? 14.0f : 8.0f;
            g.drawLine(mid - half, y, mid + half, y, step % 5 == 0 ? 1.5f : 1.0f);
        }
    }
    for (int i = 0; i < 6; ++i)
        drawHallType(g, hallButton(i), hallTypeNames[i], false);
}

// The frame is the caption page. This algorithm defines two pages, so frame 2 comes out with no
// text.
void drawHallCapHall(Graphics& g, Rectangle<float> c, int frame, int) { drawHallCaptionRow(g, c, frame, hallCaptions[0]); }
void drawHallCapChamber(Graphics& g, Rectangle<float> c, int frame, int)
{
    drawHallCaptionRow(g, c, frame, hallCaptions[1]);
}
void drawHallCapRoom(Graphics& g, Rectangle<float> c, int frame, int) { drawHallCaptionRow(g, c, frame, hallCaptions[2]); }
void drawHallCapPlate(Graphics& g, Rectangle<float> c, int frame, int)
{
    drawHallCaptionRow(g, c, frame, hallCaptions[3]);
}
void drawHallCapAmbience(Graphics& g, Rectangle<float> c, int frame, int)
{
    drawHallCaptionRow(g, c, frame, hallCaptions[4]);
}

// The frame indexes the type names without wrapping, so it must be 0 to 5.
void drawHallBadge(Graphics& g, Rectangle<float> c, int frame, int) { drawHallType(g, c, hallTypeNames[frame], true); }

void drawRevPlate(Graphics& g, Rectangle<float> c, int, int)
{
    // One knob in the upper part and eleven below, 61 pixels apart. The scale ends are plain text
    // and set no range for the controls.
    drawRackUnit(g, c, "PLATE", 54.0f, 47.0f,
                 { { 46, 30, "LEVEL", "-12", "+12" },     { 46, 128, "PRE DEL", "0", "200" },
                   { 107, 128, "DECAY", "0.5", "10" },    { 168, 128, "SIZE", "2", "100" },
                   { 229, 128, "DAMP", "1k", "20k" },     { 290, 128, "DIFF", "1", "30" },
                   { 351, 128, "LO CUT", "10", "500" },   { 412, 128, "HI CUT", "200", "20k" },
                   { 473, 128, "BASS MULT", "0.5", "2" }, { 534, 128, "XOVER", "10", "500" },
                   { 595, 128, "MOD DEPTH", "1", "50" },  { 656, 128, "MOD SPEED", "0", "100" } });
}

void drawRevGated(Graphics& g, Rectangle<float> c, int, int)
{
    // The boxes are slightly larger than the plate's, so the lower row starts at 130 and its knobs
    // are 73 or 74 pixels apart.
    drawRackUnit(g, c, "GATED", 55.0f, 50.0f,
                 { { 81, 30, "LEVEL", "-12", "+12" },       { 81, 130, "PRE DEL", "0", "200" },
                   { 154, 130, "DECAY", "140", "1000" },    { 228, 130, "ATTACK", "0", "30" },
                   { 301, 130, "DENSITY", "1", "50" },      { 375, 130, "SPREAD", "0", "100" },
                   { 449, 130, "LO CUT", "10", "500" },     { 522, 130, "HI SV FREQ", "200", "20k" },
                   { 596, 130, "HI SV GAIN", "-30", "0" },  { 669, 130, "DIFF", "1", "30" } });
}

void drawRevReverse(Graphics& g, Rectangle<float> c, int, int)
{
    // The lower row begins at 154 here, leaving the place under the level knob empty.
    drawRackUnit(g, c, "REVERSE", 55.0f, 50.0f,
                 { { 81, 30, "LEVEL", "-12", "+12" },      { 154, 130, "PRE DEL", "0", "200" },
                   { 227, 130, "DECAY", "140", "1000" },   { 301, 130, "RISE", "0", "50" },
                   { 374, 130, "DIFF", "1", "30" },        { 448, 130, "SPREAD", "0", "100" },
                   { 522, 130, "LO CUT", "10", "500" },    { 595, 130, "HI SV FREQ", "200", "20k" },
                   { 669, 130, "HI SV GAIN", "-30", "0" } });
}

void drawChamberChorus(Graphics& g, Rectangle<float> c, int, int)
{
    // Five knobs 68 pixels apart from 44, the same places in all three pairings, which keeps them
    // left of the divider in drawDualUnit.
    drawDualUnit(g, c, "CHORUS AND CHAMBER",
                 { { 44, 128, "SPEED", "0.05", "4" }, { 112, 128, "DEPTH", "0", "100" }, { 180, 128, "DELAY", "0.5", "50" },
                   { 248, 128, "PHASE", "0", "180" }, { 316, 128, "WAVE", "0", "100" } });
}

void drawChamberFlanger(Graphics& g, Rectangle<float> c, int, int)
{
    // The delay scale ends at 20 rather than the chorus's 50, and the fifth knob is a feed scale
    // with a negative and a positive end.
    drawDualUnit(g, c, "FLANGER AND CHAMBER",
                 { { 44, 128, "SPEED", "0.05", "4" }, { 112, 128, "DEPTH", "0", "100" }, { 180, 128, "DELAY", "0.5", "20" },
                   { 248, 128, "PHASE", "0", "180" }, { 316, 128, "FEED", "-90", "90" } });
}

void drawChamberDelay(Graphics& g, Rectangle<float> c, int, int)
{
    // Scale ends are drawn as given, so the pattern knob can show "1/4" and "X3" where others show
    // numbers.
    drawDualUnit(g, c, "DELAY AND CHAMBER",
                 { { 44, 128, "TIME", "1", "3000" },   { 112, 128, "PATTERN", "1/4", "X3" },
                   { 180, 128, "FEED HC", "1k", "20k" }, { 248, 128, "FEEDBACK", "0", "100" },
                   { 316, 128, "X-FEED", "0", "100" } });
}

void drawRotaryPanel(Graphics& g, Rectangle<float> c, int, int)
{
    // Wooden cheeks either side of a dark panel.
    for (const float x : { c.getX(), c.getRight() - 40.0f })
    {
        // The gradient runs across each cheek from its own left edge, so both are light on the
        // left and dark on the right.
        g.setGradientFill(juce::ColourGradient(Colour(0xff8a5a2b), x, 0.0f, Colour(0xff4e2f14), x + 40.0f, 0.0f,
                                               false));
        g.fillRect(Rectangle<float>(x, c.getY(), 40.0f, c.getHeight()));
        g.setColour(Colour(0x30000000));
        // Six grain lines, each leaning 2 pixels to the right on its way down; the last runs from
        // 35 to 37, still within the 40 pixel cheek.
        for (int grain = 0; grain < 6; ++grain)
            g.drawLine(x + 5.0f + 6.0f * static_cast<float>(grain), c.getY(), x + 7.0f + 6.0f * static_cast<float>(grain),
                       c.getBottom(), 1.0f);
    }
    g.setColour(Colour(0xff1c1c1e));
    g.fillRect(c.reduced(40.0f, 0.0f));
    g.setColour(ink);
    g.setFont(juce::Font(20.0f, juce::Font::bold | juce::Font::italic));
    g.drawText("Rotary Speaker", Rectangle<float>(154.0f, 12.0f, 440.0f, 26.0f), juce::Justification::centred, false);
    // Captions and scale ends share one index, so all three lists must keep the same order and
    // length.
    const char* const captions[] = { "LO SPEED", "HI SPEED", "ACCEL", "DISTANCE", "BALANCE", "MIX" };
    const char* const lows[] = { "0.1", "2", "0", "0", "-100", "0" };
    const char* const highs[] = { "4", "10", "100", "100", "100", "100" };
    g.setFont(juce::Font(11.0f, juce::Font::bold));
    for (int k = 0; k < 6; ++k)
    {
        const float x = 154.0f + 76.0f * static_cast<float>(k);
        g.setColour(ink);
        g.drawText(captions[k], Rectangle<float>(x - 8.0f, 56.0f, 80.0f, 14.0f), juce::Justification::centred, false);
        g.setColour(dimInk);
        g.setFont(juce::Font(8.5f));
        g.drawText(lows[k], Rectangle<float>(x, 137.0f, 26.0f, 10.0f), juce::Justification::centredLeft, false);
        g.drawText(highs[k], Rectangle<float>(x + 36.0f, 137.0f, 26.0f, 10.0f), juce::Justification::centredRight, false);
        // The first two knobs are the speeds, and they alone get a unit line under their scale
        // ends.
        if (k < 2)
            g.drawText("ROT/S", Rectangle<float>(x, 147.0f, 64.0f, 10.0f), juce::Justification::centred, false);
        // The scale labels switched to the small font, so the bold one is restored for the next
        // caption and, after the last pass, for the "STOP" label below.
        g.setFont(juce::Font(11.0f, juce::Font::bold));
    }
    g.setColour(ink);
    g.drawText("STOP", Rectangle<float>(345.0f, 188.0f, 61.0f, 14.0f), juce::Justification::centred, false);
}

// Lit in frame 1, while the slow lamp is lit in frame 0. Given the same frame, 0 or 1, exactly one
// of the pair glows.
void drawRotorLamp(Graphics& g, Rectangle<float> c, int frame, int) { drawRotorLampFrame(g, c, frame == 1); }
void drawRotorLampSlow(Graphics& g, Rectangle<float> c, int frame, int) { drawRotorLampFrame(g, c, frame == 0); }
