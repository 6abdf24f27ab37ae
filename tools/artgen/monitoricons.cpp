/*
 * Draws one of three line pictures in a single colour, chosen by number. drawMonitorTabIcon sets
 * the colour, works out the scale and calls one helper. The helpers set no colour of their own and
 * place every point as the cell's corner plus a position on a 72-unit grid, so a picture scales
 * with its cell.
 */
#include "monitoricons.h"

#include <cmath>

namespace
{
using juce::Graphics;
using juce::Path;
using juce::PathStrokeType;
using juce::Rectangle;

PathStrokeType stroke(float width) { return PathStrokeType(width, PathStrokeType::curved, PathStrokeType::rounded); }

// A loudspeaker on the left, a tick on the right.
void speakerWithTick(Graphics& g, float x0, float y0, float u)
{
    Path cone;
    cone.startNewSubPath(x0 + 8 * u, y0 + 28 * u);
    cone.lineTo(x0 + 18 * u, y0 + 28 * u);
    cone.lineTo(x0 + 32 * u, y0 + 16 * u);
    cone.lineTo(x0 + 32 * u, y0 + 56 * u);
    cone.lineTo(x0 + 18 * u, y0 + 44 * u);
    cone.lineTo(x0 + 8 * u, y0 + 44 * u);
    cone.closeSubPath();
    g.fillPath(cone);
    Path tick;
    tick.startNewSubPath(x0 + 40 * u, y0 + 36 * u);
    tick.lineTo(x0 + 49 * u, y0 + 46 * u);
    tick.lineTo(x0 + 64 * u, y0 + 24 * u);
    g.strokePath(tick, stroke(5 * u));
}

// A headband over two ear cups, a microphone boom from the left cup.
void headset(Graphics& g, float x0, float y0, float u)
{
    const float pi = juce::MathConstants<float>::pi;
    Path band;
    // JUCE measures arc angles clockwise from the top, so this runs from the left over the top to
    // the right. The ends, at x 14 and 58 and y 38, fall inside the ear cups, which hide the
    // joins.
    band.addCentredArc(x0 + 36 * u, y0 + 38 * u, 22 * u, 24 * u, 0.0f, -0.5f * pi, 0.5f * pi, true);
    g.strokePath(band, stroke(4 * u));
    g.fillRoundedRectangle(x0 + 9 * u, y0 + 34 * u, 11 * u, 18 * u, 4 * u);
    g.fillRoundedRectangle(x0 + 52 * u, y0 + 34 * u, 11 * u, 18 * u, 4 * u);
    Path boom;
    boom.startNewSubPath(x0 + 14 * u, y0 + 52 * u);
    boom.quadraticTo(x0 + 16 * u, y0 + 62 * u, x0 + 30 * u, y0 + 62 * u);
    g.strokePath(boom, stroke(3 * u));
    g.fillEllipse(x0 + 29 * u, y0 + 58 * u, 8 * u, 8 * u);
}

// One period of a sine wave over a thin axis.
void sineWave(Graphics& g, float x0, float y0, float u)
{
    Path axis;
    axis.startNewSubPath(x0 + 8 * u, y0 + 36 * u);
    axis.lineTo(x0 + 64 * u, y0 + 36 * u);
    g.strokePath(axis, stroke(1.5f * u));
    Path wave;
    constexpr int steps = 48;
    for (int i = 0; i <= steps; ++i)
    {
        const float f = static_cast<float>(i) / steps;
        const float x = x0 + (8 + 56 * f) * u;
        // Screen y grows downwards, so the sine is subtracted to put its first half above the
        // axis. At step 12, f is 0.25 and the point is x 22, y 16, the crest.
        const float y = y0 + (36 - 20 * std::sin(f * 2 * juce::MathConstants<float>::pi)) * u;
        if (i == 0)
            wave.startNewSubPath(x, y);
        else
            wave.lineTo(x, y);
    }
    g.strokePath(wave, stroke(4.5f * u));
}
} // namespace

void drawMonitorTabIcon(Graphics& g, Rectangle<float> c, int icon, juce::Colour ink)
{
    g.setColour(ink);
    // The scale comes from the width alone, so the cell should be square; a lower one would let
    // the drawing run out of the bottom.
    const float u = c.getWidth() / 72.0f;
    switch (icon)
    {
    case 0:
        speakerWithTick(g, c.getX(), c.getY(), u);
        break;
    case 1:
        headset(g, c.getX(), c.getY(), u);
        break;
    default:
        sineWave(g, c.getX(), c.getY(), u);
        break;
    }
}
