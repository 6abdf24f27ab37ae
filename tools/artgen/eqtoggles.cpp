/*
 * Draws the two EQ toggles as vector shapes, reading frame 1 as on and any other frame as off.
 * Sizes derive from the cell, while stroke widths and corner radii are fixed pixels.
 */
#include "eqtoggles.h"

using juce::Colour;

namespace
{
juce::Path powerSymbol(juce::Rectangle<float> r)
{
    const float radius = r.getWidth() * 0.5f;
    const auto centre = r.getCentre();
    juce::Path p;
    // The ring opens at the top, where the bar stands.
    const float gap = 0.6f;
    // JUCE measures arc angles clockwise from the top, so running from 0.6 to two pi minus 0.6
    // radians leaves an equal opening on both sides of the bar.
    p.addCentredArc(centre.x, centre.y, radius, radius, 0.0f, gap, juce::MathConstants<float>::twoPi - gap, true);
    p.startNewSubPath(centre.x, r.getY() - radius * 0.15f);
    p.lineTo(centre.x, centre.y);
    return p;
}
} // namespace

void drawEqFlat(juce::Graphics& g, juce::Rectangle<float> c, int frame, int)
{
    const bool on = frame == 1;
    const auto r = c.reduced(c.getWidth() * 0.28f);
    const juce::Path symbol = powerSymbol(r);
    if (on)
    {
        // The glow: wide faint strokes under the symbol.
        for (int i = 3; i >= 1; --i)
        {
            // Widths go 10, 7.5, 5, all centred on the symbol, so the faint layers add up towards
            // the middle and fade outwards.
            g.setColour(Colour(0xff63a9ff).withAlpha(0.12f));
            g.strokePath(symbol, juce::PathStrokeType(2.5f + 2.5f * static_cast<float>(i), juce::PathStrokeType::curved,
                                                      juce::PathStrokeType::rounded));
        }
    }
    g.setColour(on ? Colour(0xff9fd0ff) : Colour(0xff8a8a8a));
    g.strokePath(symbol, juce::PathStrokeType(3.0f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
}

void drawEqLowCut(juce::Graphics& g, juce::Rectangle<float> c, int frame, int)
{
    const bool on = frame == 1;
    const auto square = c.reduced(3.0f);
    g.setColour(on ? Colour(0xff3ff0ff) : Colour(0xff2a3440));
    g.fillRoundedRectangle(square, 6.0f);
    g.setColour(on ? Colour(0xff1f8c96) : Colour(0xff1b5a60));
    g.drawRoundedRectangle(square, 6.0f, 2.5f);
    // The slope rises from the lower left and runs flat to the right.
    const auto r = square.reduced(square.getWidth() * 0.2f);
    juce::Path slope;
    slope.startNewSubPath(r.getX(), r.getBottom());
    // The control point is level with the curve's end, so the curve arrives horizontally and joins
    // the flat part without a kink.
    slope.quadraticTo(r.getX() + r.getWidth() * 0.3f, r.getY(), r.getX() + r.getWidth() * 0.55f, r.getY());
    slope.lineTo(r.getRight(), r.getY());
    g.setColour(on ? Colour(0xff0d4f57) : Colour(0xff8a8a8a));
    g.strokePath(slope, juce::PathStrokeType(3.5f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
}
