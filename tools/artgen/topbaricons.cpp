/*
 * Draws one-colour symbols as vector paths, from coordinates written on a fixed grid that is
 * scaled to the cell's width. Each public function builds a Pen, which sets the ink once, and then
 * picks the shapes by number. Builders such as lines and polygon return geometry in grid units,
 * and the Pen converts it to pixels as it strokes or fills. No background is painted, so whatever
 * the cell held stays visible around the symbol. A number without its own case gets the last
 * picture of its set.
 */
#include "topbaricons.h"

#include <cmath>

namespace
{
using juce::Graphics;
using juce::Path;
using juce::Rectangle;

// Draws paths given on a grid of `grid` units across the cell.
struct Pen
{
    // Held by reference, so a Pen must not outlive the context it was built on.
    Graphics& g;
    Rectangle<float> cell;
    // Pixels per grid unit, from the width alone: a cell 144 wide on a grid of 72 gives 2. The
    // height is not consulted, so the cell must have the picture's own proportions.
    float unit;

    Pen(Graphics& graphics, Rectangle<float> c, float grid, juce::Colour ink)
        : g(graphics), cell(c), unit(c.getWidth() / grid)
    {
        // The drawing methods rely on this colour and do not set it again; changing the context's
        // colour while a Pen is in use changes the ink.
        g.setColour(ink);
    }
    // Scaling comes first so that the cell's origin is not scaled with it: grid x 36 at unit 2 in
    // a cell starting at 10 lands on 36 * 2 + 10 = 82.
    juce::AffineTransform toCell() const { return juce::AffineTransform::scale(unit).translated(cell.getX(), cell.getY()); }
    void stroke(const Path& p, float width = 3.5f) const
    {
        // The transform moves the path's points before they are outlined and does not thicken the
        // line, so the width needs its own factor of unit.
        g.strokePath(p, juce::PathStrokeType(width * unit, juce::PathStrokeType::curved, juce::PathStrokeType::rounded),
                     toCell());
    }
    void fill(const Path& p) const { g.fillPath(p, toCell()); }
    void words(const char* text, float size) const
    {
        g.setFont(juce::Font(juce::Font::getDefaultSansSerifFontName(), size * unit, juce::Font::bold));
        // The text is centred in the cell's own pixel rectangle, so only the font size needs
        // scaling here.
        g.drawText(text, cell, juce::Justification::centred, false);
    }
};

Path lines(std::initializer_list<float> xy)
{
    Path p;
    const float* v = xy.begin();
    // Four numbers make one segment. Testing i + 3 against the size drops an incomplete last group
    // and avoids subtracting from an unsigned size.
    for (size_t i = 0; i + 3 < xy.size(); i += 4)
    {
        p.startNewSubPath(v[i], v[i + 1]);
        p.lineTo(v[i + 2], v[i + 3]);
    }
    return p;
}

Path polygon(std::initializer_list<float> xy)
{
    Path p;
    const float* v = xy.begin();
    // The first point is read without a check, so the list needs at least one x, y pair.
    p.startNewSubPath(v[0], v[1]);
    for (size_t i = 2; i + 1 < xy.size(); i += 2)
        p.lineTo(v[i], v[i + 1]);
    p.closeSubPath();
    return p;
}

Path circle(float cx, float cy, float r)
{
    Path p;
    p.addEllipse(cx - r, cy - r, 2 * r, 2 * r);
    return p;
}

Path arrowHeads(float x1, float y1, float x2, float y2, bool both)
{
    // The shaft's direction on a y-down grid; a vertical arrow going up has an angle of -pi/2.
    const float a = std::atan2(y2 - y1, x2 - x1);
    const float spread = 0.6f;
    const float len = 10.0f;
    Path p = lines({ x1, y1, x2, y2 });
    // Each barb is 10 units long and 0.6 radians off the shaft; dir turns the pair to face back
    // along it. For a shaft from 30, 40 to 64, 40 the barbs end near 55.7, 34.4 and 55.7, 45.6.
    const auto head = [&p, a, spread, len](float x, float y, float dir) {
        p.startNewSubPath(x + len * std::cos(a + dir + spread), y + len * std::sin(a + dir + spread));
        p.lineTo(x, y);
        p.lineTo(x + len * std::cos(a + dir - spread), y + len * std::sin(a + dir - spread));
    };
    head(x2, y2, juce::MathConstants<float>::pi);
    if (both)
        head(x1, y1, 0.0f);
    return p;
}

void gear(const Pen& pen)
{
    pen.stroke(circle(36, 36, 18));
    pen.stroke(circle(36, 36, 7));
    Path teeth;
    for (int i = 0; i < 8; ++i)
    {
        // Eight teeth, 45 degrees apart, run from the rim at radius 18 out to 27; the rounded
        // 7-unit stroke carries them to about 30.5, still inside the 72 grid.
        const float a = static_cast<float>(i) * juce::MathConstants<float>::pi / 4.0f;
        teeth.startNewSubPath(36 + 18 * std::cos(a), 36 + 18 * std::sin(a));
        teeth.lineTo(36 + 27 * std::cos(a), 36 + 27 * std::sin(a));
    }
    pen.stroke(teeth, 7.0f);
}

void meterBars(const Pen& pen)
{
    Path p;
    const float heights[] = { 22, 38, 30, 46 };
    for (int i = 0; i < 4; ++i)
        p.addRectangle(12.0f + 13.0f * static_cast<float>(i), 60.0f - heights[i], 9.0f, heights[i]);
    pen.fill(p);
    pen.stroke(lines({ 8, 62, 64, 62 }));
}

void knobUnderPointer(const Pen& pen)
{
    pen.stroke(circle(36, 46, 15));
    pen.stroke(lines({ 36, 46, 46, 36 }));
    pen.fill(polygon({ 28, 8, 44, 8, 36, 22 }));
}

void headphones(const Pen& pen)
{
    Path band;
    band.startNewSubPath(12, 44);
    // The control points at y 6 are not reached: the band peaks at 44 - 0.75 * 38 = 15.5.
    band.cubicTo(12, 6, 60, 6, 60, 44);
    pen.stroke(band);
    Path cups;
    cups.addRoundedRectangle(8.0f, 40.0f, 12.0f, 22.0f, 3.0f);
    cups.addRoundedRectangle(52.0f, 40.0f, 12.0f, 22.0f, 3.0f);
    pen.fill(cups);
    pen.stroke(lines({ 30, 34, 30, 62, 42, 34, 42, 62 }), 2.5f);
    Path caps;
    caps.addRectangle(26.0f, 44.0f, 8.0f, 5.0f);
    caps.addRectangle(38.0f, 52.0f, 8.0f, 5.0f);
    pen.fill(caps);
}

void wrench(const Pen& pen)
{
    pen.stroke(lines({ 14, 58, 38, 34 }), 8.0f);
    Path head;
    // Angles run clockwise from twelve o'clock, so 0.9 to 5.4 leaves about 1.8 radians open at the
    // top, which forms the jaw.
    head.addCentredArc(46, 26, 13, 13, 0.0f, 0.9f, 5.4f, true);
    pen.stroke(head, 6.0f);
}

void floppy(const Pen& pen)
{
    Path p = polygon({ 12, 12, 52, 12, 60, 20, 60, 60, 12, 60 });
    p.addRectangle(22.0f, 12.0f, 24.0f, 14.0f);
    p.addRectangle(20.0f, 38.0f, 32.0f, 22.0f);
    pen.stroke(p);
}

void folder(const Pen& pen)
{
    Path p = polygon({ 10, 58, 10, 16, 28, 16, 33, 22, 58, 22, 58, 30 });
    p.addPath(polygon({ 10, 58, 20, 30, 64, 30, 54, 58 }));
    pen.stroke(p);
}

void pages(const Pen& pen)
{
    Path p;
    p.addRoundedRectangle(12.0f, 10.0f, 32.0f, 40.0f, 3.0f);
    p.addRoundedRectangle(28.0f, 22.0f, 32.0f, 40.0f, 3.0f);
    pen.stroke(p);
}

void clipboard(const Pen& pen)
{
    Path p;
    p.addRoundedRectangle(10.0f, 14.0f, 36.0f, 48.0f, 3.0f);
    p.addRectangle(20.0f, 8.0f, 16.0f, 10.0f);
    pen.stroke(p);
    // The arrow starts inside the board and crosses its right edge at x 46.
    pen.stroke(arrowHeads(30, 40, 64, 40, false));
}

void screen(const Pen& pen)
{
    Path p;
    p.addRoundedRectangle(8.0f, 12.0f, 56.0f, 36.0f, 3.0f);
    p.addPath(lines({ 36, 48, 36, 58, 22, 60, 50, 60 }));
    pen.stroke(p);
}

void cueList(const Pen& pen)
{
    for (int i = 0; i < 3; ++i)
    {
        // Rows at y 18, 36 and 54; each marker reaches 6 units either way, leaving 6 between
        // neighbours.
        const float y = 18.0f + 18.0f * static_cast<float>(i);
        pen.fill(polygon({ 10, y - 6, 20, y, 10, y + 6 }));
        pen.stroke(lines({ 28, y, 62, y }));
    }
}

void clapperboard(const Pen& pen)
{
    Path p;
    p.addRoundedRectangle(10.0f, 30.0f, 52.0f, 30.0f, 3.0f);
    p.addPath(polygon({ 10, 30, 8, 16, 58, 8, 60, 22 }));
    p.addPath(lines({ 22, 14, 28, 28, 36, 12, 42, 26, 50, 10, 56, 24 }));
    pen.stroke(p);
}

void scissors(const Pen& pen)
{
    pen.stroke(circle(20, 52, 8));
    pen.stroke(circle(52, 52, 8));
    pen.stroke(lines({ 26, 46, 54, 10, 46, 46, 18, 10 }));
}

void cassette(const Pen& pen)
{
    Path p;
    p.addRoundedRectangle(8.0f, 16.0f, 56.0f, 40.0f, 4.0f);
    p.addPath(circle(25, 32, 6));
    p.addPath(circle(47, 32, 6));
    p.addPath(polygon({ 20, 56, 24, 46, 48, 46, 52, 56 }));
    pen.stroke(p);
}

void reels(const Pen& pen)
{
    Path p = circle(20, 30, 14);
    p.addPath(circle(52, 30, 14));
    p.addPath(circle(20, 30, 4));
    p.addPath(circle(52, 30, 4));
    // Corner points are written twice because lines treats each group of four as a separate
    // segment; the rounded ends close the joints.
    p.addPath(lines({ 20, 44, 20, 58, 20, 58, 52, 58, 52, 58, 52, 44 }));
    pen.stroke(p);
}

void stackedLines(const Pen& pen)
{
    Path p = lines({ 12, 16, 60, 16, 12, 28, 60, 28, 12, 40, 60, 40 });
    p.addRoundedRectangle(10.0f, 50.0f, 52.0f, 12.0f, 2.0f);
    pen.stroke(p);
}
} // namespace

void drawTopBarIcon(Graphics& g, Rectangle<float> cell, int icon, juce::Colour ink)
{
    const Pen pen(g, cell, 72.0f, ink);
    // The case numbers are the icon order that callers pass in, so moving one changes which button
    // gets which picture.
    switch (icon)
    {
    case 0: gear(pen); break;
    case 1: pen.stroke(arrowHeads(26, 60, 26, 12, false)); pen.stroke(arrowHeads(46, 12, 46, 60, false)); break;
    case 2: meterBars(pen); break;
    case 3: pen.stroke(arrowHeads(14, 58, 58, 14, true)); break;
    case 4: stackedLines(pen); break;
    case 5: knobUnderPointer(pen); break;
    case 6: headphones(pen); break;
    case 7: wrench(pen); break;
    case 8: floppy(pen); break;
    case 9: folder(pen); break;
    case 10: pages(pen); break;
    case 11: clipboard(pen); break;
    case 12: screen(pen); break;
    case 13: cueList(pen); break;
    case 14: clapperboard(pen); break;
    case 15: scissors(pen); break;
    case 16: cassette(pen); break;
    default: reels(pen); break;
    }
}

void drawShowStep(Graphics& g, Rectangle<float> cell, int step, juce::Colour ink)
{
    const Pen pen(g, cell, 40.0f, ink);
    pen.fill(step == 0 ? polygon({ 30, 8, 30, 32, 12, 20 }) : polygon({ 10, 8, 10, 32, 28, 20 }));
}

void drawShowWord(Graphics& g, Rectangle<float> cell, int word, juce::Colour ink)
{
    const Pen pen(g, cell, 70.0f, ink);
    Path frame;
    // Centred on 35, 20, the middle of a 70 x 40 cell, so that the word, centred in the cell, also
    // sits in the middle of the frame.
    frame.addRoundedRectangle(3.0f, 3.0f, 64.0f, 34.0f, 6.0f);
    pen.stroke(frame, 2.5f);
    pen.words(word == 0 ? "Undo" : "Go", 22.0f);
}

void drawTransport(Graphics& g, Rectangle<float> cell, int symbol, juce::Colour ink)
{
    const Pen pen(g, cell, 40.0f, ink);
    Path p;
    switch (symbol)
    {
    case 0: p.addRectangle(10.0f, 10.0f, 20.0f, 20.0f); break;
    case 1: p = polygon({ 12, 8, 32, 20, 12, 32 }); break;
    case 2: p.addRectangle(10.0f, 9.0f, 7.0f, 22.0f); p.addRectangle(23.0f, 9.0f, 7.0f, 22.0f); break;
    // The second triangle's tip touches the base of the first at x 20; case 4 is the mirror image.
    case 3: p = polygon({ 20, 10, 20, 30, 4, 20 }); p.addPath(polygon({ 36, 10, 36, 30, 20, 20 })); break;
    case 4: p = polygon({ 4, 10, 4, 30, 20, 20 }); p.addPath(polygon({ 20, 10, 20, 30, 36, 20 })); break;
    case 5: p.addRectangle(8.0f, 10.0f, 4.0f, 20.0f); p.addPath(polygon({ 32, 10, 32, 30, 14, 20 })); break;
    case 6: p = polygon({ 8, 10, 8, 30, 26, 20 }); p.addRectangle(28.0f, 10.0f, 4.0f, 20.0f); break;
    default: p.addEllipse(9.0f, 9.0f, 22.0f, 22.0f); break;
    }
    pen.fill(p);
}

void drawBusLink(Graphics& g, Rectangle<float> cell, juce::Colour ink)
{
    const Pen pen(g, cell, 48.0f, ink);
    Path p;
    // A radius of 8 on a height of 16 rounds the ends fully, and the two links overlap from x 20
    // to 28.
    p.addRoundedRectangle(6.0f, 16.0f, 22.0f, 16.0f, 8.0f);
    p.addRoundedRectangle(20.0f, 16.0f, 22.0f, 16.0f, 8.0f);
    pen.stroke(p, 3.0f);
}
