/*
 * Paints each picture straight into the cell it is given, with the frame number choosing the
 * symbol, colour, position or angle. The transport pictures look up a symbol and an ink by frame
 * and hand them to ringed(), which draws the circle and leaves the symbol to drawTransport;
 * folderShape likewise serves both the folder button and the file list. Nothing is kept between
 * calls, so frames can be drawn in any order. The frame count is ignored, and the tables are
 * indexed by frame without a check, so the caller must stay within each table's length.
 */
#include "tapeart.h"

#include "topbaricons.h"

#include <cmath>

namespace
{
using juce::Colour;
using juce::Graphics;
using juce::Path;
using juce::Rectangle;

const Colour grey(0xff8a8a8a);
const Colour blue(0xff63a9ff);
const Colour cyan(0xff2ad4ff);
const Colour orange(0xffff9a2a);
const Colour red(0xffe8322e);

// Symbol numbers of drawTransport.
enum Symbol
{
    // These travel to drawTransport as plain ints, so a number changed here but not there still
    // compiles and draws the wrong symbol.
    symStop = 0,
    symPlay = 1,
    symPause = 2,
    symRewind = 3,
    symForward = 4,
    symPrevious = 5,
    symNext = 6,
    symRecord = 7
};

// A ring with the transport symbol inside it.
void ringed(Graphics& g, Rectangle<float> c, int symbol, Colour ink)
{
    // The shorter edge sets the scale, so the ring stays round and centred in a cell that is not
    // square.
    const float side = std::min(c.getWidth(), c.getHeight());
    const auto square = c.withSizeKeepingCentre(side, side);
    g.setColour(ink);
    // The stroke straddles the ellipse, so the inset must exceed half the stroke. With a side of
    // 48 the inset is 2.88 and the stroke 2.4, which leaves 1.68 pixels clear at the edge.
    g.drawEllipse(square.reduced(side * 0.06f), side * 0.05f);
    drawTransport(g, square.reduced(side * 0.24f), symbol, ink);
}

// Draws a light disc, a dark hub of half its radius, then the spokes in the disc's own colour. The
// spokes reach 0.9 of the radius but show only where they cross the dark hub, so the hub has to be
// painted before them. The turn is in radians.
void reel(Graphics& g, juce::Point<float> centre, float radius, float turn)
{
    g.setColour(Colour(0xffe6e6e6));
    g.fillEllipse(Rectangle<float>(radius * 2, radius * 2).withCentre(centre));
    g.setColour(Colour(0xff202020));
    g.fillEllipse(Rectangle<float>(radius, radius).withCentre(centre));
    // Three spokes of the hub, turned a third of their spacing per frame.
    for (int spoke = 0; spoke < 3; ++spoke)
    {
        const float a = turn + static_cast<float>(spoke) * juce::MathConstants<float>::twoPi / 3.0f;
        const juce::Point<float> tip(centre.x + std::cos(a) * radius * 0.9f, centre.y + std::sin(a) * radius * 0.9f);
        g.setColour(Colour(0xffe6e6e6));
        g.drawLine({ centre, tip }, radius * 0.18f);
    }
}
// A folder with its tab, on a grid of 48 units across the cell.
Path folderShape(Rectangle<float> c)
{
    // Heights use this width-based unit too, so the folder keeps its proportions, but the cell
    // must be at least 38/48 as high as it is wide to hold it.
    const float u = c.getWidth() / 48.0f;
    Path p;
    p.startNewSubPath(c.getX() + 6 * u, c.getY() + 12 * u);
    p.lineTo(c.getX() + 18 * u, c.getY() + 12 * u);
    p.lineTo(c.getX() + 22 * u, c.getY() + 16 * u);
    p.lineTo(c.getX() + 42 * u, c.getY() + 16 * u);
    p.lineTo(c.getX() + 42 * u, c.getY() + 38 * u);
    p.lineTo(c.getX() + 6 * u, c.getY() + 38 * u);
    p.closeSubPath();
    return p;
}
} // namespace

void drawTapeCassette(Graphics& g, Rectangle<float> c, int, int)
{
    g.setColour(Colour(0xff2b2b2b));
    g.fillRoundedRectangle(c.reduced(1.0f), 10.0f);
    g.setColour(Colour(0xff5a5a5a));
    g.drawRoundedRectangle(c.reduced(1.5f), 10.0f, 2.0f);
    // The label strip and the reel window below it.
    g.setColour(Colour(0xffe8e2d0));
    g.fillRoundedRectangle(c.getX() + 20.0f, c.getY() + 14.0f, c.getWidth() - 40.0f, 118.0f, 6.0f);
    g.setColour(Colour(0xff101010));
    // Fixed pixels, unlike the label, which stretches with the cell. The window's middle lies at
    // 62 + 96 = 158, so it is centred only in a cell 316 wide.
    g.fillRoundedRectangle(c.getX() + 62.0f, c.getY() + 64.0f, 192.0f, 50.0f, 20.0f);
    // The trapezoid at the bottom with its guide holes.
    Path foot;
    // The corners go round the outline from bottom left to bottom right; swapping two would make
    // the edges cross. The foot is 16 pixels wider on each side at the bottom than at the top.
    foot.addQuadrilateral(c.getX() + 60.0f, c.getBottom() - 2.0f, c.getX() + 76.0f, c.getBottom() - 40.0f,
                          c.getRight() - 76.0f, c.getBottom() - 40.0f, c.getRight() - 60.0f, c.getBottom() - 2.0f);
    g.setColour(Colour(0xff3a3a3a));
    g.fillPath(foot);
    g.setColour(Colour(0xff101010));
    for (float x : { 100.0f, 150.0f, 205.0f })
        g.fillEllipse(c.getX() + x, c.getBottom() - 26.0f, 10.0f, 10.0f);
}

void drawTapeReels(Graphics& g, Rectangle<float> c, int frame, int)
{
    // One frame is 40 degrees. Frame 3 reaches 120 degrees, where the three spokes look the same
    // as in frame 0, so three frames loop without a jump.
    const float turn = static_cast<float>(frame) * juce::MathConstants<float>::twoPi / 9.0f;
    const float radius = c.getHeight() / 2.0f - 2.0f;
    const juce::Point<float> left(c.getX() + 40.0f, c.getCentreY());
    const juce::Point<float> right(c.getRight() - 40.0f, c.getCentreY());
    // The tape goes first so that the reels cover its ends, which run to their centres. Its lower
    // edge, 2 pixels above the cell's bottom, is level with the lowest point of the reels.
    g.setColour(Colour(0xff6b4a2a));
    g.fillRect(Rectangle<float>(left.x, c.getBottom() - 6.0f, right.x - left.x, 4.0f));
    reel(g, left, radius, turn);
    reel(g, right, radius, turn);
}

void drawTapeLegend(Graphics& g, Rectangle<float> c, int, int)
{
    static const char* const words[] = { "STOP", "PLAY", "PAUSE", "REW", "FFW", "REC" };
    g.setFont(juce::Font(juce::Font::getDefaultSansSerifFontName(), 11.0f, juce::Font::bold));
    // Each word is centred in its own sixth of the width, so the words line up with six equal
    // keys.
    const float key = c.getWidth() / 6.0f;
    for (int i = 0; i < 6; ++i)
    {
        g.setColour(i == 5 ? red : Colour(0xffd0d0d0));
        g.drawText(words[i], Rectangle<float>(c.getX() + key * static_cast<float>(i), c.getY(), key, c.getHeight()),
                   juce::Justification::centred, false);
    }
}

void drawTapeLamp(Graphics& g, Rectangle<float> c, int, int)
{
    g.setColour(red);
    g.fillRect(c.reduced(1.0f));
}

void drawTapeKeys(Graphics& g, Rectangle<float> c, int frame, int)
{
    const bool down = frame == 1;
    // A pressed key sits lower and shows less of its front.
    const auto key = c.reduced(3.0f, 0.0f).withTrimmedTop(down ? 8.0f : 0.0f).withTrimmedBottom(2.0f);
    g.setColour(Colour(0xff181818));
    g.fillRoundedRectangle(key, 3.0f);
    g.setColour(Colour(0xff4a4a4a));
    g.drawRoundedRectangle(key, 3.0f, 1.0f);
    g.setColour(Colour(0xff303030));
    // Ridges are measured from the key's own top, so they move down with a pressed key. The last
    // one ends 8 + 24 + 2 = 34 pixels below that top, which the shortened key must still have room
    // for.
    for (int ridge = 0; ridge < 5; ++ridge)
        g.fillRect(key.getX() + 6.0f, key.getY() + 8.0f + 6.0f * static_cast<float>(ridge), key.getWidth() - 12.0f,
                   2.0f);
}

void drawTapeSmall(Graphics& g, Rectangle<float> c, int frame, int)
{
    // Frame order, which differs from the enum's order: frame 4 is record, while symbol 4 is
    // forward.
    static const int symbols[] = { symStop, symPlay, symRewind, symForward, symRecord, symPrevious, symNext };
    ringed(g, c, symbols[frame], grey);
}

void drawTapeSmallLit(Graphics& g, Rectangle<float> c, int frame, int)
{
    // Not the frame order of drawTapeSmall, which has no pause: frame 2 is pause here but rewind
    // there. Pause appears twice, in orange at frame 2 and in red at frame 6 for record-pause, so
    // both tables must be edited together.
    static const int symbols[] = { symStop,    symPlay,   symPause,    symRewind, symForward,
                                   symRecord, symPause, symPrevious, symNext };
    static const Colour inks[] = { grey, orange, orange, blue, blue, red, red, blue, blue };
    ringed(g, c, symbols[frame], inks[frame]);
}

void drawTapeLarge(Graphics& g, Rectangle<float> c, int frame, int)
{
    static const int symbols[] = { symStop, symPlay, symPause, symPrevious, symNext };
    ringed(g, c, symbols[frame], grey);
}

void drawTapeLargeLit(Graphics& g, Rectangle<float> c, int frame, int)
{
    // Same order as drawTapeLarge, so one frame number gives the same symbol grey or lit.
    static const int symbols[] = { symStop, symPlay, symPause, symPrevious, symNext };
    static const Colour inks[] = { cyan, orange, orange, cyan, cyan };
    ringed(g, c, symbols[frame], inks[frame]);
}

void drawTapeFolder(Graphics& g, Rectangle<float> c, int frame, int)
{
    g.setColour(frame == 1 ? cyan : grey);
    g.fillPath(folderShape(c));
}

void drawTapeLayout(Graphics& g, Rectangle<float> c, int frame, int)
{
    const float unit = c.getWidth() / 72.0f;
    const auto centre = c.getCentre();
    g.setColour(blue);
    g.drawRoundedRectangle(c.reduced(5.0f * unit), 10.0f * unit, 3.0f * unit);
    g.setColour(frame == 1 ? blue : Colour(0xffffffff));
    const bool outwards = frame == 1;
    const float inner = 6.0f * unit;
    const float outer = 22.0f * unit;
    const float head = 8.0f * unit;
    // Both directions share the shaft from 6 to 22 units; only the head moves. Outwards the tip is
    // at (22, 22) with legs from (14, 22) and (22, 14); inwards it is at (6, 6) with legs from
    // (14, 6) and (6, 14).
    const float tip = outwards ? outer : inner;
    const float back = outwards ? -head : head; // the head's legs run back along the diagonal
    for (int q = 0; q < 4; ++q)
    {
        const float angle = juce::MathConstants<float>::halfPi * static_cast<float>(q);
        // The arrow is built once for the lower right quadrant, and quarter turns about the centre
        // give the other three.
        const auto turn = juce::AffineTransform::rotation(angle, centre.x, centre.y);
        Path arrow;
        arrow.startNewSubPath(centre.x + inner, centre.y + inner);
        arrow.lineTo(centre.x + outer, centre.y + outer);
        arrow.startNewSubPath(centre.x + tip + back, centre.y + tip);
        arrow.lineTo(centre.x + tip, centre.y + tip);
        arrow.lineTo(centre.x + tip, centre.y + tip + back);
        g.strokePath(arrow,
                     juce::PathStrokeType(4.0f * unit, juce::PathStrokeType::curved, juce::PathStrokeType::rounded),
                     turn);
    }
}

void drawTapeListIcons(Graphics& g, Rectangle<float> c, int frame, int)
{
    // The note is laid out on 36 units across, while folderShape divides the same cell by its own
    // 48.
    const float u = c.getWidth() / 36.0f;
    g.setColour(Colour(0xffffffff));
    Path p;
    if (frame == 0)
        p = folderShape(c);
    else
    {
        // A quaver: head, stem and flag.
        p.addEllipse(c.getX() + 9 * u, c.getY() + 22 * u, 9 * u, 7 * u);
        // The stem runs down to 25 units, inside the head that spans 22 to 29, so the two join
        // without a gap.
        p.addRectangle(c.getX() + 16 * u, c.getY() + 7 * u, 2.5f * u, 18 * u);
        p.addQuadrilateral(c.getX() + 16 * u, c.getY() + 7 * u, c.getX() + 27 * u, c.getY() + 13 * u,
                           c.getX() + 27 * u, c.getY() + 17 * u, c.getX() + 16 * u, c.getY() + 12 * u);
    }
    g.fillPath(p);
}
