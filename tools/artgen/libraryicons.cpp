/*
 * Draws the library window's section buttons and page tabs as vector symbols. Section buttons
 * first paint a plate, which hands back the colour that reads well on it, and then put a word or a
 * curve on top in that colour. Tabs have no plate: one shared routine draws the symbol for the
 * frame, and the plain and lit versions differ only in the colour passed in.
 */
#include "libraryicons.h"
#include <cmath>

namespace
{
using juce::Colour;
using juce::Graphics;
using juce::Rectangle;

const Colour accent(0xff63a9ff);

// The plate with its symbol's colour: a grey ring when off, a blue fill
// when on, so the two read apart even at half size.
Colour drawPlate(Graphics& g, Rectangle<float> c, bool on)
{
    const auto plate = c.reduced(2.0f);
    g.setColour(on ? accent : Colour(0xff2a2a2a));
    g.fillRoundedRectangle(plate, 5.0f);
    g.setColour(on ? accent.brighter(0.4f) : Colour(0xff8a8a8a));
    g.drawRoundedRectangle(plate.reduced(1.0f), 5.0f, 2.0f);
    return on ? Colour(0xff111111) : Colour(0xffb4b4b4);
}

juce::PathStrokeType stroke(float width)
{
    return juce::PathStrokeType(width, juce::PathStrokeType::curved, juce::PathStrokeType::rounded);
}

void drawWord(Graphics& g, Rectangle<float> c, const char* word)
{
    g.setFont(juce::Font(juce::Font::getDefaultSansSerifFontName(), 15.0f, juce::Font::bold));
    g.drawText(word, c, juce::Justification::centred, false);
}

// A low-cut slope: flat on the right, falling to the left.
void drawLowCut(Graphics& g, Rectangle<float> c)
{
    const auto r = c.reduced(9.0f, 10.0f);
    juce::Path p;
    p.startNewSubPath(r.getX(), r.getBottom());
    // The control point lies on the top edge, so the curve arrives level and runs into the flat
    // part without a kink.
    p.quadraticTo(r.getX() + r.getWidth() * 0.35f, r.getY(), r.getCentreX(), r.getY());
    p.lineTo(r.getRight(), r.getY());
    g.strokePath(p, stroke(2.5f));
}
} // namespace

void drawLibrarySections(Graphics& g, Rectangle<float> c, int frame, int)
{
    // Frames come in pairs, off then on, and the pair number picks the section. Frame 5 is lit (5
    // % 2 = 1) and belongs to section 5 / 2 = 2, the null entry, which stands for the low-cut
    // curve.
    g.setColour(drawPlate(g, c, frame % 2 == 1));
    static const char* const words[] = { "HA", "DLY", nullptr, "GATE", "DYN" };
    const char* word = words[(frame / 2) % 5];
    if (word == nullptr)
        drawLowCut(g, c);
    else
        drawWord(g, c, word);
}

void drawLibrarySectionEq(Graphics& g, Rectangle<float> c, int frame, int)
{
    g.setColour(drawPlate(g, c, frame == 1));
    // A bell between two shelves, as the equaliser's curve looks.
    const auto r = c.reduced(10.0f, 9.0f);
    juce::Path p;
    p.startNewSubPath(r.getX(), r.getBottom() - 4.0f);
    // Control points share the height of the end they belong to, so the curve is level at both
    // ends and at its peak, where the two halves meet smoothly.
    p.cubicTo(r.getX() + r.getWidth() * 0.2f, r.getBottom() - 4.0f, r.getX() + r.getWidth() * 0.3f, r.getY(),
              r.getCentreX(), r.getY());
    p.cubicTo(r.getX() + r.getWidth() * 0.7f, r.getY(), r.getX() + r.getWidth() * 0.8f, r.getBottom(), r.getRight(),
              r.getBottom());
    g.strokePath(p, stroke(2.5f));
}

namespace
{
void drawLibraryTab(Graphics& g, Rectangle<float> c, int frame, Colour colour)
{
    // Symbols are laid out on a grid 72 units wide. The same unit serves both axes, so shapes keep
    // their proportions, but a cell lower than it is wide may cut them off.
    const float u = c.getWidth() / 72.0f;
    const auto at = [&c, u](float x, float y) { return juce::Point<float>(c.getX() + x * u, c.getY() + y * u); };
    g.setColour(colour);
    juce::Path p;
    if (frame == 0)
    {
        // Three fader tracks with their caps at different heights.
        const float caps[3] = { 40.0f, 24.0f, 48.0f };
        for (int i = 0; i < 3; ++i)
        {
            const float x = 18.0f + 18.0f * static_cast<float>(i);
            p.startNewSubPath(at(x, 12.0f));
            p.lineTo(at(x, 60.0f));
            // Caps are filled at once, while the tracks wait in the path for the stroke at the end
            // and so run over them.
            g.fillRoundedRectangle(at(x - 7.0f, caps[i] - 4.0f).x, at(0, caps[i] - 4.0f).y, 14.0f * u, 8.0f * u, 2.0f * u);
        }
    }
    else if (frame == 1)
    {
        // A decaying sine wave.
        p.startNewSubPath(at(8.0f, 36.0f));
        for (int i = 1; i <= 56; ++i)
        {
            const float x = 8.0f + static_cast<float>(i);
            // Falls from almost 1 to 0.2 at the last step, so the swing shrinks from about 22
            // units to 4.4. At 0.45 radians a step one wave takes about 14 steps, giving four
            // waves.
            const float fade = 1.0f - static_cast<float>(i) / 70.0f;
            p.lineTo(at(x, 36.0f - 22.0f * fade * std::sin(static_cast<float>(i) * 0.45f)));
        }
    }
    else
    {
        // A 3 x 3 grid with arrows into it from the left and out at the bottom.
        for (int i = 0; i <= 3; ++i)
        {
            // Grid lines at 24, 36, 48 and 60, used for rows and columns alike.
            const float v = 24.0f + 12.0f * static_cast<float>(i);
            p.startNewSubPath(at(24.0f, v));
            p.lineTo(at(60.0f, v));
            p.startNewSubPath(at(v, 24.0f));
            p.lineTo(at(v, 60.0f));
        }
        p.startNewSubPath(at(6.0f, 12.0f));
        p.lineTo(at(18.0f, 12.0f));
        p.lineTo(at(14.0f, 8.0f));
        p.startNewSubPath(at(18.0f, 12.0f));
        p.lineTo(at(14.0f, 16.0f));
        p.startNewSubPath(at(12.0f, 24.0f));
        p.lineTo(at(12.0f, 64.0f));
        p.lineTo(at(8.0f, 60.0f));
        p.startNewSubPath(at(12.0f, 64.0f));
        p.lineTo(at(16.0f, 60.0f));
    }
    g.strokePath(p, stroke(3.0f * u));
}
} // namespace

void drawLibraryTabs(Graphics& g, Rectangle<float> c, int frame, int)
{
    drawLibraryTab(g, c, frame, Colour(0xffb4b4b4));
}
void drawLibraryTabsLit(Graphics& g, Rectangle<float> c, int frame, int) { drawLibraryTab(g, c, frame, accent); }
