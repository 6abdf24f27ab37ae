/*
 * Paints a button in layers: a dark tile, a half-transparent outline and then a picture chosen by
 * number. Positions are grid units on a 72-wide cell, multiplied by unit and added to the cell's
 * origin by hand. The picture helpers set no colour, so drawUserButton must set the ink before it
 * calls them.
 */
#include "userart.h"

namespace
{
using juce::Colour;
using juce::Graphics;
using juce::Rectangle;

juce::PathStrokeType roundStroke(float width)
{
    return juce::PathStrokeType(width, juce::PathStrokeType::curved, juce::PathStrokeType::rounded);
}

void drawEdit(Graphics& g, Rectangle<float> c, float unit)
{
    for (int k = 0; k < 3; ++k)
        g.fillRoundedRectangle(c.getX() + (14.0f + 10.0f * static_cast<float>(k)) * unit, c.getY() + 14.0f * unit,
                               5.0f * unit, 34.0f * unit, 2.0f * unit);
    // The pencil is built lying along the x axis, turned 45 degrees about its own origin and only
    // then moved to 30, 60. Its tip at -4, 0 ends near 27.2, 62.8, at the lower left.
    const auto pencil = juce::AffineTransform::rotation(-juce::MathConstants<float>::pi / 4.0f)
                            .translated(c.getX() + 30.0f * unit, c.getY() + 60.0f * unit);
    juce::Path body;
    body.addRectangle(6.0f * unit, -4.0f * unit, 30.0f * unit, 8.0f * unit);
    body.addTriangle(4.0f * unit, -4.0f * unit, 4.0f * unit, 4.0f * unit, -4.0f * unit, 0.0f);
    g.fillPath(body, pencil);
}

void drawMove(Graphics& g, Rectangle<float> c, float unit)
{
    g.fillRoundedRectangle(c.getX() + 31.0f * unit, c.getY() + 14.0f * unit, 10.0f * unit, 44.0f * unit, 3.0f * unit);
    juce::Path arrows;
    const float y = c.getY() + 36.0f * unit;
    for (const float dir : { -1.0f, 1.0f })
    {
        // dir mirrors the arrow about the centre: the tips stand at grid x 10 and 62, and the
        // barbs go 7 units back towards the strip.
        const float tip = c.getCentreX() + dir * 26.0f * unit;
        const float base = c.getCentreX() + dir * 10.0f * unit;
        arrows.startNewSubPath(base, y);
        arrows.lineTo(tip, y);
        arrows.startNewSubPath(tip - dir * 7.0f * unit, y - 7.0f * unit);
        arrows.lineTo(tip, y);
        arrows.lineTo(tip - dir * 7.0f * unit, y + 7.0f * unit);
    }
    g.strokePath(arrows, roundStroke(4.0f * unit));
}

void drawUpper(Graphics& g, Rectangle<float> c, float unit)
{
    for (int k = 0; k < 2; ++k)
    {
        const float x = c.getX() + (18.0f + 22.0f * static_cast<float>(k)) * unit;
        g.fillRoundedRectangle(x, c.getY() + 12.0f * unit, 14.0f * unit, 22.0f * unit, 3.0f * unit);
        g.drawRoundedRectangle(x, c.getY() + 38.0f * unit, 14.0f * unit, 22.0f * unit, 3.0f * unit, 2.0f * unit);
    }
}
} // namespace

void drawUserButton(Graphics& g, Rectangle<float> c, int picture, Colour ink)
{
    const float unit = c.getWidth() / 72.0f;
    g.setColour(Colour(0xff3e3e3e));
    g.fillRoundedRectangle(c.reduced(2.0f * unit), 8.0f * unit);
    g.setColour(ink.withAlpha(0.5f));
    g.drawRoundedRectangle(c.reduced(3.0f * unit), 8.0f * unit, 2.0f * unit);
    // Back to full ink, since the outline left the colour at half alpha.
    g.setColour(ink);
    switch (picture)
    {
    case 0:
        drawEdit(g, c, unit);
        break;
    case 1:
        drawMove(g, c, unit);
        break;
    default:
        drawUpper(g, c, unit);
        break;
    }
}
