/*
 * Draws the switches, tabs and marks as scalable symbols. Each drawer divides the cell's width by
 * its own design width, from 14 to 72, and places shapes in those units, so cells keep the
 * proportions they were designed for. For most pictures the frame number chooses the resting or
 * lit look, but the main assignment also takes its text from it and the meter tabs take the tab.
 * Several switches call drawPlate first and lay their symbol over it. The graphics context holds
 * the current colour, so the order of the calls matters.
 */
#include "pageart.h"

#include <cmath>
#include <iterator>

namespace
{
using juce::Colour;
using juce::Graphics;
using juce::Rectangle;

// Shared by the symbols and the plate's lit frame, so changing it recolours them together.
const Colour accent(0xff63a9ff);

// The grey rounded square under the page switches; lit frames get a blue frame.
void drawPlate(Graphics& g, Rectangle<float> c, bool lit)
{
    // This leaves the graphics context on the plate's grey or the accent, so callers must set the
    // symbol's colour after the call, not before.
    const float unit = c.getWidth() / 72.0f;
    const auto plate = c.reduced(4.0f * unit);
    g.setColour(Colour(0xff5a5a5a));
    g.fillRoundedRectangle(plate, 10.0f * unit);
    if (lit)
    {
        g.setColour(accent);
        g.drawRoundedRectangle(plate.reduced(1.5f * unit), 10.0f * unit, 3.0f * unit);
    }
}

juce::PathStrokeType roundStroke(float width)
{
    return juce::PathStrokeType(width, juce::PathStrokeType::curved, juce::PathStrokeType::rounded);
}
} // namespace

void drawSendsOnOff(Graphics& g, Rectangle<float> c, int frame, int)
{
    const bool lit = frame == 1;
    const float unit = c.getWidth() / 36.0f;
    const auto centre = c.getCentre();
    const float r = 10.0f * unit;
    const float pi = juce::MathConstants<float>::pi;
    juce::Path symbol;
    // Angles run clockwise from the top, so the arc goes from 36 to 324 degrees and leaves a gap
    // of 72 degrees there. The upright bar passes through that gap.
    symbol.addCentredArc(centre.x, centre.y + unit, r, r, 0.0f, 0.2f * pi, 1.8f * pi, true);
    symbol.startNewSubPath(centre.x, centre.y - r - 1.5f * unit);
    symbol.lineTo(centre.x, centre.y - 1.0f * unit);
    if (lit)
    {
        // The glow: wide, faint strokes under the symbol.
        for (float w : { 9.0f, 6.0f })
        {
            // The strokes overlap, so the glow fades in two steps: 0.18 opacity at the outside and
            // 1 - 0.82 x 0.82, about 0.33, next to the symbol. They must come before the solid
            // stroke or they would tint it.
            g.setColour(accent.withAlpha(0.18f));
            g.strokePath(symbol, roundStroke(w * unit));
        }
    }
    g.setColour(lit ? accent : Colour(0xff8a8a8a));
    g.strokePath(symbol, roundStroke(3.0f * unit));
}

void drawSendsLink(Graphics& g, Rectangle<float> c, int frame, int)
{
    const bool lit = frame == 1;
    drawPlate(g, c, lit);
    const float unit = c.getWidth() / 72.0f;
    const auto centre = c.getCentre();
    const float r = 20.0f * unit;
    g.setColour(lit ? accent : Colour(0xffffffff));
    const float w = 2.5f * unit;
    g.drawEllipse(centre.x - r, centre.y - r, 2 * r, 2 * r, w);
    // Meridians and parallels.
    g.drawEllipse(centre.x - 0.45f * r, centre.y - r, 0.9f * r, 2 * r, w);
    g.drawLine(centre.x, centre.y - r, centre.x, centre.y + r, w);
    g.drawLine(centre.x - r, centre.y, centre.x + r, centre.y, w);
    for (float k : { -0.55f, 0.55f })
    {
        // Half the chord of a circle at height k * r, so each parallel ends on the globe's
        // outline. For k = 0.55 and r = 20 units it is about 16.7, drawn 11 units from the middle.
        const float half = r * std::sqrt(1.0f - k * k);
        g.drawLine(centre.x - half, centre.y + k * r, centre.x + half, centre.y + k * r, w);
    }
}

void drawSendsChain(Graphics& g, Rectangle<float> c, int, int)
{
    const float unit = c.getWidth() / 48.0f;
    const auto centre = c.getCentre();
    g.setColour(accent);
    // With y pointing down, a negative angle turns anticlockwise, so the chain rises from lower
    // left to upper right.
    const auto turn = juce::AffineTransform::rotation(-juce::MathConstants<float>::pi / 4.0f, centre.x, centre.y);
    // Before the turn the links span -19 to 3 and -3 to 19 units around the centre, so they
    // overlap by 6 and look joined. A corner radius of half the height gives them round ends.
    for (float dx : { -8.0f, 8.0f })
    {
        juce::Path link;
        link.addRoundedRectangle(centre.x + (dx - 11.0f) * unit, centre.y - 6.0f * unit, 22.0f * unit, 12.0f * unit,
                                 6.0f * unit);
        g.strokePath(link, roundStroke(3.5f * unit), turn);
    }
}

void drawMainAssign(Graphics& g, Rectangle<float> c, int frame, int)
{
    // The frame holds two choices: odd numbers are lit, and numbers below 2 show LR. Frame 3 is
    // therefore a lit M/C and frame 2 an unlit one.
    const bool lit = frame % 2 == 1;
    const float unit = c.getWidth() / 48.0f;
    const auto square = c.reduced(3.0f * unit);
    g.setColour(lit ? Colour(0xfff59a23) : Colour(0xff2b3440));
    g.fillRoundedRectangle(square, 4.0f * unit);
    g.setColour(lit ? Colour(0xffffb347) : Colour(0xff1f5b5b));
    g.drawRoundedRectangle(square, 4.0f * unit, 2.5f * unit);
    g.setColour(lit ? Colour(0xff4a2a08) : Colour(0xff9aa3ad));
    const bool stereo = frame < 2;
    // M/C has one character more than LR, so it takes a smaller size in the same square, which is
    // 42 units wide.
    g.setFont(juce::Font(juce::Font::getDefaultSansSerifFontName(), (stereo ? 22.0f : 17.0f) * unit, juce::Font::bold));
    g.drawText(stereo ? "LR" : "M/C", square, juce::Justification::centred, false);
}

void drawGroupGrid(Graphics& g, Rectangle<float> c, int frame, int)
{
    const bool lit = frame == 1;
    drawPlate(g, c, lit);
    const float unit = c.getWidth() / 72.0f;
    juce::Path tick;
    // The three points are the tick's left end, its foot and its upper right end. The rounded
    // stroke softens the bend and both ends.
    tick.startNewSubPath(c.getX() + 20.0f * unit, c.getY() + 37.0f * unit);
    tick.lineTo(c.getX() + 31.0f * unit, c.getY() + 48.0f * unit);
    tick.lineTo(c.getX() + 53.0f * unit, c.getY() + 24.0f * unit);
    g.setColour(lit ? accent : Colour(0xffffffff));
    g.strokePath(tick, roundStroke(6.0f * unit));
}

void drawRtaCompact(Graphics& g, Rectangle<float> c, int frame, int)
{
    const bool lit = frame == 1;
    drawPlate(g, c, lit);
    const float unit = c.getWidth() / 72.0f;
    const auto centre = c.getCentre();
    g.setColour(lit ? accent : Colour(0xffffffff));
    // One corner arrow per quarter turn: a diagonal with its head outwards
    // (at rest) or inwards (compact).
    const float inner = 6.0f * unit;
    // Distances are measured from the centre along both axes, so the first arrow's shaft runs from
    // 6, 6 to 22, 22 at the lower right. Quarter turns about the centre make the other three.
    const float outer = 22.0f * unit;
    const float head = 8.0f * unit;
    for (int q = 0; q < 4; ++q)
    {
        const auto turn = juce::AffineTransform::rotation(juce::MathConstants<float>::halfPi * static_cast<float>(q),
                                                          centre.x, centre.y);
        // Only the head moves between the states; the shaft is the same. At rest its legs go from
        // the tip at 22, 22 back to 14, 22 and 22, 14. When lit the tip is at 6, 6 and the legs
        // reach out to 14, 6 and 6, 14.
        const float tip = lit ? inner : outer;
        const float direction = lit ? 1.0f : -1.0f; // the head's legs run back along the diagonal
        juce::Path arrow;
        arrow.startNewSubPath(centre.x + inner, centre.y + inner);
        arrow.lineTo(centre.x + outer, centre.y + outer);
        arrow.startNewSubPath(centre.x + tip + direction * head, centre.y + tip);
        arrow.lineTo(centre.x + tip, centre.y + tip);
        arrow.lineTo(centre.x + tip, centre.y + tip + direction * head);
        g.strokePath(arrow, roundStroke(4.0f * unit), turn);
    }
}

namespace
{
// Each tab's picture: a row of meter bars (levels across a 72-unit cell,
// heights in units from the bottom line) and, on the Automix tab, a fader
// cap on each bar.
struct MeterTabPicture
{
    // How many heights are used, from 1 to 8: the loop reads that many entries and the pitch is
    // divided by it. The zeros after them are filler and are not drawn.
    int bars;
    float heights[8];
    bool caps;
};
// The position in this table is the frame number, so the rows must stay in the order of the tabs.
constexpr MeterTabPicture meterTabPictures[] = {
    { 8, { 30, 42, 36, 48, 26, 40, 44, 34 }, false }, // Channel: many narrow inputs
    { 5, { 44, 36, 48, 30, 40, 0, 0, 0 }, false },    // Mix Bus
    { 4, { 26, 40, 34, 46, 0, 0, 0, 0 }, false },     // Aux/FX
    { 6, { 46, 28, 40, 34, 44, 30, 0, 0 }, false },   // In/Out
    { 3, { 40, 26, 34, 0, 0, 0, 0, 0 }, true },       // Automix
};

void drawMeterTab(Graphics& g, Rectangle<float> c, int frame, Colour colour)
{
    // A frame without a row draws nothing and leaves the cell as it was.
    if (frame < 0 || frame >= static_cast<int>(std::size(meterTabPictures)))
        return;
    const MeterTabPicture& picture = meterTabPictures[frame];
    const float unit = c.getWidth() / 72.0f;
    const float left = 12.0f;
    const float width = 48.0f;
    const float bottom = 58.0f;
    // The bars share 48 units evenly and each fills the middle 60 percent of its pitch. With 8
    // bars the pitch is 6, the bar 3.6 wide and the first starts at 12 + 1.2 = 13.2.
    const float pitch = width / static_cast<float>(picture.bars);
    g.setColour(colour);
    g.fillRect(c.getX() + (left - 2.0f) * unit, c.getY() + bottom * unit, (width + 4.0f) * unit, 3.0f * unit);
    for (int i = 0; i < picture.bars; ++i)
    {
        const float x = left + pitch * static_cast<float>(i) + pitch * 0.2f;
        const float h = picture.heights[i];
        const float barWidth = pitch * 0.6f;
        g.fillRect(c.getX() + x * unit, c.getY() + (bottom - h) * unit, barWidth * unit, h * unit);
        // Caps sit at one fixed height whatever the bar's level. With 3 bars the pitch is 16 and a
        // cap is 9.6 + 6 = 15.6 wide, leaving 0.4 between them; with 4 bars they would overlap.
        if (picture.caps)
            g.fillRoundedRectangle(c.getX() + (x - 3.0f) * unit, c.getY() + (bottom - 52.0f) * unit,
                                   (barWidth + 6.0f) * unit, 6.0f * unit, unit);
    }
}
} // namespace

void drawMeterTabs(Graphics& g, Rectangle<float> c, int frame, int)
{
    drawMeterTab(g, c, frame, Colour(0xffffffff));
}

// The frame already says which tab to draw, so the lit look needs a drawer of its own instead of a
// second frame.
void drawMeterTabsLit(Graphics& g, Rectangle<float> c, int frame, int) { drawMeterTab(g, c, frame, accent); }

void drawPhaseInvert(Graphics& g, Rectangle<float> c, int, int)
{
    // A circle struck through, light blue on a clear ground: it is drawn
    // over a black grid cell.
    const float unit = c.getWidth() / 40.0f;
    const auto ring = c.reduced(9.0f * unit);
    g.setColour(accent);
    g.drawEllipse(ring, 3.5f * unit);
    juce::Path stroke;
    // The stroke runs from lower left to upper right. Its ends lie about 17 units from the centre
    // and the ring's outer edge 12.75, so it sticks out at both sides.
    stroke.startNewSubPath(c.getX() + 8.0f * unit, c.getBottom() - 8.0f * unit);
    stroke.lineTo(c.getRight() - 8.0f * unit, c.getY() + 8.0f * unit);
    g.strokePath(stroke, roundStroke(3.5f * unit));
}

void drawInfoMark(Graphics& g, Rectangle<float> c, int, int)
{
    const float unit = c.getWidth() / 24.0f;
    g.setColour(accent);
    g.fillEllipse(c.reduced(unit));
    g.setColour(Colour(0xffffffff));
    const float x = c.getCentreX();
    // The letter is built from a dot and a rounded bar, so it does not depend on a font.
    g.fillEllipse(x - 1.75f * unit, c.getY() + 4.5f * unit, 3.5f * unit, 3.5f * unit);
    g.fillRoundedRectangle(x - 1.5f * unit, c.getY() + 10.0f * unit, 3.0f * unit, 9.5f * unit, 1.0f * unit);
}

void drawMainCompact(Graphics& g, Rectangle<float> c, int frame, int)
{
    const bool lit = frame == 1;
    const float unit = c.getWidth() / 14.0f;
    g.setColour(Colour(0xff3e3e3e));
    g.fillRoundedRectangle(c.reduced(1.0f * unit), 3.0f * unit);
    const auto centre = c.getCentre();
    // The sign turns the chevron round. At rest the point is 3 units right of the centre and the
    // open ends 3 units left; when lit the sides swap. Height is taken from the cell's centre, so
    // a tall, narrow cell works.
    const float reach = lit ? -3.0f * unit : 3.0f * unit;
    juce::Path chevron;
    chevron.startNewSubPath(centre.x - reach, centre.y - 6.0f * unit);
    chevron.lineTo(centre.x + reach, centre.y);
    chevron.lineTo(centre.x - reach, centre.y + 6.0f * unit);
    g.setColour(lit ? accent : Colour(0xffededed));
    g.strokePath(chevron, roundStroke(2.0f * unit));
}

void drawBankEdit(Graphics& g, Rectangle<float> c, int frame, int)
{
    const bool lit = frame == 1;
    drawPlate(g, c, lit);
    const float unit = c.getWidth() / 72.0f;
    const Colour ink = lit ? accent : Colour(0xffededed);
    g.setColour(ink);
    // The bank's strips as three lines, the pencil across them.
    for (int k = 0; k < 3; ++k)
        g.fillRoundedRectangle(c.getX() + 16.0f * unit, c.getY() + (20.0f + 12.0f * static_cast<float>(k)) * unit,
                               24.0f * unit, 4.0f * unit, 2.0f * unit);
    // The pencil is modelled lying flat, with the joint of body and tip at 0, 0. It is turned
    // first and moved afterwards; the other way round the move itself would be turned about the
    // origin. The body then points up to the right from 36, 56 and the tip ends near 30, 62.
    const auto pencil = juce::AffineTransform::rotation(-juce::MathConstants<float>::pi / 4.0f)
                            .translated(c.getX() + 36.0f * unit, c.getY() + 56.0f * unit);
    juce::Path body;
    body.addRectangle(0.0f, -4.0f * unit, 26.0f * unit, 8.0f * unit);
    juce::Path tip;
    tip.addTriangle(0.0f, -4.0f * unit, 0.0f, 4.0f * unit, -8.0f * unit, 0.0f);
    g.fillPath(body, pencil);
    g.fillPath(tip, pencil);
}

void drawDelayOnOff(Graphics& g, Rectangle<float> c, int frame, int)
{
    const float unit = c.getWidth() / 48.0f;
    // Only the ground changes with the state; the sign keeps its grey in both frames.
    g.setColour(frame == 1 ? Colour(0xff2f9e44) : Colour(0xff2b2b2b));
    g.fillRoundedRectangle(c.reduced(2.0f * unit), 6.0f * unit);
    g.setColour(Colour(0xffb4b4b4));
    // The delta as an open triangle, the t beside it.
    juce::Path delta;
    delta.addTriangle(c.getX() + 9.0f * unit, c.getY() + 34.0f * unit, c.getX() + 19.0f * unit,
                      c.getY() + 13.0f * unit, c.getX() + 29.0f * unit, c.getY() + 34.0f * unit);
    // Mitred joins keep the triangle's corners sharp, where roundStroke would blunt them.
    g.strokePath(delta, juce::PathStrokeType(3.0f * unit, juce::PathStrokeType::mitered));
    g.fillRoundedRectangle(c.getX() + 33.0f * unit, c.getY() + 14.0f * unit, 3.0f * unit, 20.0f * unit, 1.0f * unit);
    // The crossbar spans 30 to 39 and the stem 33 to 36, so both are centred on 34.5. The stem's
    // foot at 34 is level with the triangle's base.
    g.fillRect(c.getX() + 30.0f * unit, c.getY() + 19.0f * unit, 9.0f * unit, 3.0f * unit);
}

void drawAssignTabs(Graphics& g, Rectangle<float> c, int frame, int)
{
    const float unit = c.getWidth() / 72.0f;
    g.setColour(frame == 1 ? accent : Colour(0xff9a9a9a));
    for (int i = 0; i < 4; ++i)
    {
        // Four columns of 10 units at a pitch of 14 run from 10 to 62, which leaves 10 free at
        // either side. The knob and both buttons of a column share this x.
        const float x = c.getX() + (10.0f + 14.0f * static_cast<float>(i)) * unit;
        g.drawEllipse(x, c.getY() + 12.0f * unit, 10.0f * unit, 10.0f * unit, 2.0f * unit);
        for (int row = 0; row < 2; ++row)
            g.fillRoundedRectangle(x, c.getY() + (32.0f + 14.0f * static_cast<float>(row)) * unit, 10.0f * unit,
                                   9.0f * unit, 2.0f * unit);
    }
}
