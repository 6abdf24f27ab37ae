#include "channelpics.h"

#include <cmath>
#include <cstring>

namespace
{
using juce::Colour;
using juce::Graphics;
using juce::Rectangle;

const Colour accent(0xff63a9ff);
const Colour grey(0xff8a8a8a);

// A square key with a rim and glyph in the ink of its state.
Colour drawKey(Graphics& g, Rectangle<float> c, bool lit)
{
    const auto key = c.reduced(1.0f);
    g.setGradientFill(juce::ColourGradient(Colour(0xff4a4a4a), 0.0f, key.getY(), Colour(0xff1e1e1e), 0.0f,
                                           key.getBottom(), false));
    g.fillRoundedRectangle(key, 3.0f);
    const Colour ink = lit ? accent : grey;
    g.setColour(lit ? accent : Colour(0xff111111));
    g.drawRoundedRectangle(key, 3.0f, lit ? 1.5f : 1.0f);
    g.setColour(ink);
    return ink;
}

void bolt(Graphics& g, Rectangle<float> r)
{
    juce::Path p;
    p.startNewSubPath(r.getX() + 0.65f * r.getWidth(), r.getY());
    p.lineTo(r.getX() + 0.15f * r.getWidth(), r.getY() + 0.55f * r.getHeight());
    p.lineTo(r.getX() + 0.5f * r.getWidth(), r.getY() + 0.55f * r.getHeight());
    p.lineTo(r.getX() + 0.35f * r.getWidth(), r.getBottom());
    p.lineTo(r.getX() + 0.85f * r.getWidth(), r.getY() + 0.42f * r.getHeight());
    p.lineTo(r.getX() + 0.5f * r.getWidth(), r.getY() + 0.42f * r.getHeight());
    p.closeSubPath();
    g.fillPath(p);
}

// A high-pass curve: rising from the lower left, flat to the right.
void lowcutCurve(Graphics& g, Rectangle<float> r, float thickness)
{
    juce::Path p;
    p.startNewSubPath(r.getX(), r.getBottom());
    p.quadraticTo(r.getX() + 0.35f * r.getWidth(), r.getY(), r.getRight(), r.getY());
    g.strokePath(p, juce::PathStrokeType(thickness));
}

// A clock face with one hand.
void clock(Graphics& g, Rectangle<float> r, float thickness)
{
    g.drawEllipse(r, thickness);
    const auto c = r.getCentre();
    g.drawLine(c.x, c.y, c.x, r.getY() + 2.0f, thickness);
    g.drawLine(c.x, c.y, r.getRight() - 2.5f, c.y, thickness);
}

// The insert loop: out of the signal line and back.
void insertLoop(Graphics& g, Rectangle<float> r, float thickness)
{
    juce::Path p;
    p.startNewSubPath(r.getX(), r.getBottom());
    p.lineTo(r.getX() + 3.0f, r.getBottom());
    p.lineTo(r.getX() + 3.0f, r.getY());
    p.lineTo(r.getRight() - 3.0f, r.getY());
    p.lineTo(r.getRight() - 3.0f, r.getBottom());
    p.lineTo(r.getRight(), r.getBottom());
    g.strokePath(p, juce::PathStrokeType(thickness));
}

void text(Graphics& g, const char* t, Rectangle<float> r, float size)
{
    g.setFont(juce::Font(juce::Font::getDefaultSansSerifFontName(), size, juce::Font::bold));
    g.drawText(t, r, juce::Justification::centred, false);
}

// A transfer curve of a gate (steep below the knee) or a compressor
// (flatter above it) in a small graph.
void transfer(Graphics& g, Rectangle<float> r, bool gate, float thickness)
{
    juce::Path p;
    if (gate)
    {
        p.startNewSubPath(r.getX() + 0.4f * r.getWidth(), r.getBottom());
        p.lineTo(r.getX() + 0.45f * r.getWidth(), r.getY() + 0.55f * r.getHeight());
        p.lineTo(r.getRight(), r.getY());
    }
    else
    {
        p.startNewSubPath(r.getX(), r.getBottom());
        p.lineTo(r.getX() + 0.55f * r.getWidth(), r.getY() + 0.45f * r.getHeight());
        p.lineTo(r.getRight(), r.getY() + 0.25f * r.getHeight());
    }
    g.strokePath(p, juce::PathStrokeType(thickness));
}
// The frame of a signal-flow picture, its rim lit; the ink is set for the
// picture inside it, which is returned.
Rectangle<float> drawStatusBox(Graphics& g, Rectangle<float> c, bool lit)
{
    const auto box = c.reduced(2.0f);
    g.setColour(Colour(0xff1c1c1c));
    g.fillRoundedRectangle(box, 4.0f);
    g.setColour(lit ? accent : Colour(0xff4b4b4b));
    g.drawRoundedRectangle(box, 4.0f, 1.5f);
    return box;
}
} // namespace

void drawConfigButtons(Graphics& g, Rectangle<float> c, int frame, int)
{
    drawKey(g, c, frame % 2 == 1);
    const auto r = c.reduced(6.0f);
    switch (frame / 2)
    {
    case 0:
        bolt(g, r);
        break;
    case 1: // polarity: a circle struck through
        g.drawEllipse(r, 1.5f);
        g.drawLine(r.getRight(), r.getY() - 1.5f, r.getX(), r.getBottom() + 1.5f, 1.5f);
        break;
    case 2:
        lowcutCurve(g, r, 1.5f);
        break;
    case 3:
        clock(g, r, 1.5f);
        break;
    case 4:
        insertLoop(g, r, 1.5f);
        break;
    case 5:
        text(g, "PRE", c, 8.0f);
        break;
    default: // the insert point: a downward arrow onto the signal line
        g.drawLine(r.getCentreX(), r.getY(), r.getCentreX(), r.getBottom() - 3.0f, 1.5f);
        g.drawLine(r.getX(), r.getBottom(), r.getRight(), r.getBottom(), 1.5f);
        juce::Path head;
        head.addTriangle(r.getCentreX(), r.getBottom() - 1.0f, r.getCentreX() - 3.5f, r.getBottom() - 5.0f,
                         r.getCentreX() + 3.5f, r.getBottom() - 5.0f);
        g.fillPath(head);
        break;
    }
}

// Half of a chain link: the even strip's half opens to the right, the odd
// strip's to the left.
void drawConfigLink(Graphics& g, Rectangle<float> c, int frame, int)
{
    drawKey(g, c, frame % 2 == 1);
    const bool even = frame < 2;
    const float y = c.getCentreY();
    const float x = even ? c.getX() + 5.0f : c.getX() + 9.0f;
    g.drawRoundedRectangle(x, y - 4.0f, 10.0f, 8.0f, 4.0f, 1.6f);
    const float stub = even ? c.getRight() - 2.0f : c.getX() + 2.0f;
    g.drawLine(even ? x + 10.0f : x, y, stub, y, 1.6f);
}

void drawConfigStatus(Graphics& g, Rectangle<float> c, int frame, int)
{
    const auto r = drawStatusBox(g, c, frame % 2 == 1).reduced(9.0f, 6.0f);
    switch (frame / 2)
    {
    case 0:
        bolt(g, r);
        break;
    case 1:
        clock(g, r.withSizeKeepingCentre(r.getHeight(), r.getHeight()), 1.8f);
        break;
    case 2:
        lowcutCurve(g, r, 2.0f);
        break;
    case 3:
        transfer(g, r, true, 2.0f);
        break;
    default:
        transfer(g, r, false, 2.0f);
        break;
    }
}

// The equaliser: a curve with a bell and a dip.
void drawConfigStatusEq(Graphics& g, Rectangle<float> c, int frame, int)
{
    const auto r = drawStatusBox(g, c, frame == 1).reduced(8.0f, 7.0f);
    juce::Path p;
    const int steps = 40;
    for (int i = 0; i <= steps; ++i)
    {
        const float t = static_cast<float>(i) / static_cast<float>(steps);
        const float bell = std::exp(-std::pow((t - 0.3f) / 0.1f, 2.0f)) - 0.8f * std::exp(-std::pow((t - 0.7f) / 0.08f, 2.0f));
        const float y = r.getCentreY() - bell * r.getHeight() * 0.5f;
        const float x = r.getX() + t * r.getWidth();
        if (i == 0)
            p.startNewSubPath(x, y);
        else
            p.lineTo(x, y);
    }
    g.strokePath(p, juce::PathStrokeType(2.0f));
}

// One rack panel per effect type code: brushed front, a display and a row
// of knobs whose count and hue follow the code, so that neighbouring
// effects look apart.
void drawEffectPictures(Graphics& g, Rectangle<float> c, int frame, int)
{
    const auto panel = c.reduced(1.0f);
    const Colour hue = Colour::fromHSV(static_cast<float>(frame % 12) / 12.0f, 0.45f, 0.55f, 1.0f);
    g.setGradientFill(juce::ColourGradient(hue.brighter(0.3f), 0.0f, panel.getY(), hue.darker(0.8f), 0.0f,
                                           panel.getBottom(), false));
    g.fillRoundedRectangle(panel, 3.0f);
    g.setColour(Colour(0xff0c0c0c));
    g.drawRoundedRectangle(panel, 3.0f, 1.0f);
    for (float sx : { panel.getX() + 5.0f, panel.getRight() - 9.0f })
        for (float sy : { panel.getY() + 5.0f, panel.getBottom() - 9.0f })
            g.fillEllipse(sx, sy, 4.0f, 4.0f);
    const Rectangle<float> display(panel.getX() + 16.0f, panel.getY() + 10.0f, 56.0f, 22.0f);
    g.setColour(Colour(0xff102030));
    g.fillRect(display);
    g.setColour(accent);
    g.drawText(juce::String(frame + 1).paddedLeft('0', 2), display, juce::Justification::centred, false);
    const int knobs = 3 + frame % 4;
    const float left = panel.getX() + 84.0f;
    const float pitch = (panel.getRight() - 12.0f - left) / static_cast<float>(knobs);
    for (int k = 0; k < knobs; ++k)
    {
        const float cx = left + pitch * (static_cast<float>(k) + 0.5f);
        const float cy = panel.getCentreY() + (k % 2 == 0 ? -6.0f : 8.0f);
        const float r = 8.0f;
        g.setColour(Colour(0xff1a1a1a));
        g.fillEllipse(cx - r, cy - r, 2 * r, 2 * r);
        g.setColour(Colour(0xffededed));
        const float a = -2.3f + 4.6f * static_cast<float>((frame * 7 + k * 5) % 11) / 10.0f;
        g.drawLine(cx, cy, cx + std::sin(a) * (r - 2.0f), cy - std::cos(a) * (r - 2.0f), 1.5f);
    }
}

// ---- Channel tab ----

namespace
{
// A rounded tile: dark with a grey symbol while off, lit in the switch's
// colour with a dark symbol while on. Returns the symbol's area.
Rectangle<float> drawTile(Graphics& g, Rectangle<float> c, bool lit, Colour litFill, Colour litInk, Colour litFrame)
{
    const auto tile = c.reduced(2.0f);
    g.setColour(lit ? litFill : Colour(0xff2a2a2a));
    g.fillRoundedRectangle(tile, 7.0f);
    g.setColour(lit ? litFrame : Colour(0xff4b4b4b));
    g.drawRoundedRectangle(tile, 7.0f, 2.0f);
    g.setColour(lit ? litInk : grey);
    return tile.reduced(9.0f);
}

struct TileLook
{
    const char* text; // null for the drawn symbols
    juce::uint32 fill, ink, frame;
};

// Link L and R, phantom, phase, delay, low cut, LR, M/C, position.
const TileLook tiles[] = {
    { "L", 0xfff3e9d2, 0xffff8c1a, 0xffff8c1a },   { "R", 0xfff3e9d2, 0xffff8c1a, 0xffff8c1a },
    { "48V", 0xffd93030, 0xff5a0c0c, 0xffd93030 }, { nullptr, 0xff2bb3a8, 0xff10302e, 0xff2bb3a8 },
    { nullptr, 0xff3cb44b, 0xffc8f5c8, 0xff3cb44b }, { nullptr, 0xff35c9e0, 0xff0d2f35, 0xff35c9e0 },
    { "LR", 0xffff9a1f, 0xff2a1600, 0xffff9a1f },  { "M/C", 0xffff9a1f, 0xff2a1600, 0xffff9a1f },
    { "PRE", 0xff35c9e0, 0xff0d2f35, 0xff35c9e0 },
};
} // namespace

void drawDetailButtons(Graphics& g, Rectangle<float> c, int frame, int)
{
    const TileLook& look = tiles[frame / 2];
    const auto r = drawTile(g, c, frame % 2 == 1, Colour(look.fill), Colour(look.ink), Colour(look.frame));
    if (look.text != nullptr)
    {
        text(g, look.text, r.expanded(6.0f), std::strlen(look.text) > 2 ? 12.0f : 18.0f);
        return;
    }
    switch (frame / 2)
    {
    case 3: // phase
        g.drawEllipse(r, 2.5f);
        g.drawLine(r.getRight() + 2.0f, r.getY() - 2.0f, r.getX() - 2.0f, r.getBottom() + 2.0f, 2.5f);
        break;
    case 4: // delay: a delta and a t
        text(g, juce::CharPointer_UTF8("\xce\x94t"), r.expanded(6.0f), 17.0f);
        break;
    default: // low cut
        lowcutCurve(g, r, 2.5f);
        break;
    }
}

// FX over two jack plugs, grey or magenta, on a transparent ground.
void drawDetailInsert(Graphics& g, Rectangle<float> c, int frame, int)
{
    g.setColour(frame == 1 ? Colour(0xffe040c0) : grey);
    text(g, "FX", c.withHeight(c.getHeight() * 0.55f), 10.0f);
    for (float x : { c.getX() + 7.0f, c.getRight() - 11.0f })
    {
        g.fillRoundedRectangle(x, c.getY() + 16.0f, 4.0f, 9.0f, 1.5f);
        g.fillRect(x + 1.0f, c.getY() + 13.0f, 2.0f, 3.0f);
    }
}

// A power symbol, grey or blue.
void drawDetailSendOn(Graphics& g, Rectangle<float> c, int frame, int)
{
    g.setColour(frame == 1 ? accent : grey);
    const auto r = c.reduced(8.0f);
    juce::Path ring;
    const float pi = juce::MathConstants<float>::pi;
    ring.addCentredArc(r.getCentreX(), r.getCentreY(), r.getWidth() / 2, r.getHeight() / 2, 0.0f, 0.2f * pi, 1.8f * pi,
                       true);
    g.strokePath(ring, juce::PathStrokeType(2.5f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
    g.drawLine(r.getCentreX(), r.getY() - 2.0f, r.getCentreX(), r.getCentreY(), 2.5f);
}
