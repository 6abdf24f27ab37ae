/*
 * Draws the tab icons of a routing window and the loudspeaker pictures of its setup page.
 * drawRoutingTabIcon sets the ink once and hands over to one helper per icon; these helpers share
 * a grid of 72 units, given as an origin and a unit size, and rely on that ink being set. The
 * loudspeaker pictures choose their own colours. Types and models share cabinetFront and caption
 * and take their names from the speaker_model table, where column 0 of a row names the type and
 * the columns after it name its models.
 */
#include "routingart.h"

#include "routing/speakermodels.h"

#include <cmath>

namespace
{
using juce::Colour;
using juce::Graphics;
using juce::Path;
using juce::PathStrokeType;
using juce::Rectangle;

const Colour paper(0xffededed);
const Colour cabinet(0xff2a2a2a);
const Colour grille(0xff4b4b4b);
const Colour blue(0xff63a9ff);

// Curved joints and rounded ends keep the corners of thick lines free of notches and spikes.
PathStrokeType stroke(float width) { return PathStrokeType(width, PathStrokeType::curved, PathStrokeType::rounded); }

juce::Font bold(float height)
{
    return juce::Font(juce::Font::getDefaultSansSerifFontName(), height, juce::Font::bold);
}

// A bracket open to one side with an arrow going into it (in) or out of it.
void bracketArrow(Graphics& g, float x0, float y0, float u, bool in)
{
    Path bracket;
    bracket.startNewSubPath(x0 + 40 * u, y0 + 10 * u);
    bracket.lineTo(x0 + 60 * u, y0 + 10 * u);
    bracket.lineTo(x0 + 60 * u, y0 + 46 * u);
    bracket.lineTo(x0 + 40 * u, y0 + 46 * u);
    g.strokePath(bracket, stroke(4 * u));
    Path arrow;
    // Swapping the two ends turns the arrow round. Either way it passes through the bracket's open
    // left side at y 28, halfway between the arms at 10 and 46.
    const float from = in ? 8 * u : 50 * u;
    const float to = in ? 50 * u : 8 * u;
    arrow.addArrow({ x0 + from, y0 + 28 * u, x0 + to, y0 + 28 * u }, 4 * u, 14 * u, 12 * u);
    g.fillPath(arrow);
    g.setFont(bold(16 * u));
    g.drawText(in ? "IN" : "OUT", Rectangle<float>(x0, y0 + 50 * u, 72 * u, 20 * u), juce::Justification::centred);
}

void cardStack(Graphics& g, float x0, float y0, float u)
{
    // Each card behind lies 8 units further right and up, 16 for the last. They are outlines only,
    // so the lines of the rear cards show through the front one.
    for (int i = 2; i >= 0; --i)
    {
        const float d = static_cast<float>(i) * 8 * u;
        g.drawRoundedRectangle(x0 + 10 * u + d, y0 + 26 * u - d, 40 * u, 30 * u, 3 * u, 3.5f * u);
    }
    g.fillRect(x0 + 16 * u, y0 + 46 * u, 10 * u, 4 * u);
}

void xlrConnector(Graphics& g, float x0, float y0, float u)
{
    g.drawEllipse(x0 + 10 * u, y0 + 10 * u, 52 * u, 52 * u, 4 * u);
    // These are the centres of the three pins; each dot is 10 units across, so 5 is taken off to
    // reach its corner.
    for (const auto& [px, py] : { std::pair{ 24.0f, 30.0f }, std::pair{ 48.0f, 30.0f }, std::pair{ 36.0f, 48.0f } })
        g.fillEllipse(x0 + (px - 5) * u, y0 + (py - 5) * u, 10 * u, 10 * u);
    g.fillRect(x0 + 32 * u, y0 + 6 * u, 8 * u, 8 * u);
}

void deltaT(Graphics& g, float x0, float y0, float u)
{
    g.setFont(bold(44 * u));
    // The two escaped bytes are the Greek capital delta in UTF-8, which a plain char pointer may
    // not carry into a juce::String. The escape ends at the t only because t is no hex digit; a
    // letter from a to f there would be read as part of it.
    g.drawText(juce::String::fromUTF8("\xce\x94t"), Rectangle<float>(x0, y0 + 8 * u, 72 * u, 56 * u),
               juce::Justification::centred);
}

// A wedge cabinet on a pole with a tripod foot.
void speakerOnStand(Graphics& g, float x0, float y0, float u)
{
    g.drawRoundedRectangle(x0 + 22 * u, y0 + 4 * u, 28 * u, 36 * u, 3 * u, 3.5f * u);
    g.drawEllipse(x0 + 29 * u, y0 + 20 * u, 14 * u, 14 * u, 2.5f * u);
    g.fillEllipse(x0 + 33 * u, y0 + 9 * u, 6 * u, 6 * u);
    Path stand;
    stand.startNewSubPath(x0 + 36 * u, y0 + 40 * u);
    stand.lineTo(x0 + 36 * u, y0 + 58 * u);
    stand.lineTo(x0 + 20 * u, y0 + 68 * u);
    // A new sub-path from the foot of the pole, since carrying on from the left foot would draw a
    // line across to the right one.
    stand.startNewSubPath(x0 + 36 * u, y0 + 58 * u);
    stand.lineTo(x0 + 52 * u, y0 + 68 * u);
    g.strokePath(stand, stroke(3.5f * u));
}

// A front view: one driver per size step, a horn above for the tops, two
// drivers side by side for the subwoofers.
void cabinetFront(Graphics& g, Rectangle<float> c, int type, int variant)
{
    // Types 1 to 4 are tops and 5 upwards subwoofers. A top grows from 0.60 of the cell's width at
    // type 1 to 0.72 at type 4.
    const bool sub = type >= 5;
    const float w = c.getWidth() * (sub ? 0.8f : 0.56f + 0.04f * static_cast<float>(type));
    const float h = c.getHeight() * (sub ? 0.55f : 0.7f);
    // The tall box ends at 78 percent of the cell's height. The caption takes the lowest 40
    // pixels, so a cell lower than about 182 would have the two overlap.
    const Rectangle<float> box(c.getCentreX() - w / 2, c.getY() + c.getHeight() * 0.08f, w, h);
    g.setColour(cabinet);
    g.fillRoundedRectangle(box, 8);
    g.setColour(paper);
    g.drawRoundedRectangle(box, 8, 3);
    const int drivers = sub ? 2 : 1;
    // Each driver is 0.72 of its share of the width at most, so two side by side do not touch. In
    // a cell of 100 by 200 a type 1 box is 60 by 140 and r is 21.6, while a subwoofer gets 14.4.
    const float r = std::min(box.getWidth() / static_cast<float>(drivers), box.getHeight()) * 0.36f;
    for (int d = 0; d < drivers; ++d)
    {
        const float cx = box.getX() + box.getWidth() * (static_cast<float>(d) + 0.5f) / static_cast<float>(drivers);
        const float cy = box.getBottom() - r * 1.3f;
        g.setColour(grille);
        g.fillEllipse(cx - r, cy - r, 2 * r, 2 * r);
        g.setColour(paper);
        g.drawEllipse(cx - r, cy - r, 2 * r, 2 * r, 2);
        g.fillEllipse(cx - r * 0.25f, cy - r * 0.25f, r * 0.5f, r * 0.5f);
    }
    if (!sub)
    {
        // The horn is 0.30, 0.35, 0.40 or 0.45 of the box's width, so variants four apart look the
        // same. Subwoofers have no horn and ignore the variant.
        const float hw = box.getWidth() * (0.3f + 0.05f * static_cast<float>(variant % 4));
        g.setColour(blue);
        g.fillRoundedRectangle(box.getCentreX() - hw / 2, box.getY() + 10, hw, 14, 4);
    }
}

void caption(Graphics& g, Rectangle<float> c, const char* text)
{
    g.setColour(paper);
    g.setFont(bold(24));
    // c is this function's own copy, so cutting the strip off it leaves the caller's rectangle
    // whole.
    g.drawText(text, c.removeFromBottom(40), juce::Justification::centred);
}

// The EQ curves: gain over frequency, as a sketch.
float curveOf(int preset, float f)
{
    // f runs from 0 at the left to 1 at the right, and a positive result means a lift. The smile,
    // for example, gives 0.4 at both ends and -0.2 in the middle; the wavy line makes just under
    // two full turns.
    switch (preset)
    {
    case 0: // Live: a lift in the lows and the presence range
        return 0.5f * std::exp(-std::pow((f - 0.15f) / 0.12f, 2.0f)) + 0.4f * std::exp(-std::pow((f - 0.7f) / 0.1f, 2.0f));
    case 1: // Speech: a lifted mid band, cut lows
        return 0.6f * std::exp(-std::pow((f - 0.55f) / 0.15f, 2.0f)) - 0.5f * std::exp(-f / 0.1f);
    case 2: // Playback: the smile
        return 0.6f * std::pow(2 * f - 1, 2.0f) - 0.2f;
    default: // User: a wavy line
        return 0.35f * std::sin(f * 12.0f);
    }
}
} // namespace

void drawRoutingTabIcon(Graphics& g, Rectangle<float> c, int icon, Colour ink)
{
    // The shorter side sets the scale, but the origin is the cell's corner, so in an oblong cell
    // the icon sits at the top left and is not centred.
    const float u = std::min(c.getWidth(), c.getHeight()) / 72.0f;
    const float x0 = c.getX();
    const float y0 = c.getY();
    g.setColour(ink);
    switch (icon)
    {
    case 0: bracketArrow(g, x0, y0, u, true); break;
    case 1: bracketArrow(g, x0, y0, u, false); break;
    case 2: cardStack(g, x0, y0, u); break;
    case 3: xlrConnector(g, x0, y0, u); break;
    case 4: deltaT(g, x0, y0, u); break;
    // Icon 5 lands here, and so does any number without a case.
    default: speakerOnStand(g, x0, y0, u); break;
    }
}

// Two plates of the series' name: a large one for the heading, a small one
// for the foot of the page.
void drawSpeakerLogo(Graphics& g, Rectangle<float> c, int frame, int)
{
    const Rectangle<float> plate = c.reduced(4);
    g.setColour(frame == 0 ? blue : grille);
    g.fillRoundedRectangle(plate, 12);
    g.setColour(paper);
    g.setFont(bold(plate.getHeight() * (frame == 0 ? 0.7f : 0.4f)));
    g.drawText(frame == 0 ? "uV" : "uV SERIES", plate, juce::Justification::centred);
}

void drawSpeakerType(Graphics& g, Rectangle<float> c, int frame, int)
{
    // Frame 0 is type 1, since row 0 is not drawn. The frame is not checked against the table's
    // size.
    cabinetFront(g, c, frame + 1, 0);
    caption(g, c, speaker_model[frame + 1][0]);
}

void drawSpeakerEqCard(Graphics& g, Rectangle<float> c, int frame, int)
{
    static const char* const titles[] = { "Live", "Speech", "Playback", "User" };
    const Rectangle<float> card = c.reduced(6);
    g.setColour(cabinet);
    g.fillRoundedRectangle(card, 10);
    g.setColour(paper);
    g.drawRoundedRectangle(card, 10, 2);
    g.setFont(bold(26));
    Rectangle<float> area = card.reduced(10);
    // Removing the title strip also shrinks area, so the zero line and the curve are centred in
    // what remains below it. The titles must stay in the order of the cases in curveOf.
    g.drawText(titles[frame % 4], area.removeFromTop(36), juce::Justification::centred);
    g.setColour(grille);
    g.drawLine(area.getX(), area.getCentreY(), area.getRight(), area.getCentreY(), 1.5f);
    Path curve;
    constexpr int steps = 60;
    for (int i = 0; i <= steps; ++i)
    {
        const float f = static_cast<float>(i) / steps;
        const float x = area.getX() + f * area.getWidth();
        // Subtracted because y grows downwards. In an area 100 high a gain of 0.5 lifts the curve
        // by 22.5 pixels.
        const float y = area.getCentreY() - curveOf(frame, f) * area.getHeight() * 0.45f;
        if (i == 0)
            curve.startNewSubPath(x, y);
        else
            curve.lineTo(x, y);
    }
    g.setColour(blue);
    g.strokePath(curve, stroke(4));
}

void drawSpeakerModel(Graphics& g, Rectangle<float> c, int frame, int)
{
    int type = 1;
    // Starts at 1 because column 0 holds the type's own name.
    int model = frame + 1;
    // Turns a running number into a type and a column. A row with n entries has n - 1 models: if
    // type 1 had 4 entries, frame 3 would start as model 4, lose 3 and become model 1 of type 2.
    // The last type takes whatever is left, so the frame must be below the total number of models.
    while (type < speakerTypes && model >= speaker_modelEntries(type))
        model -= speaker_modelEntries(type++) - 1;
    cabinetFront(g, c, type, model);
    caption(g, c, speaker_model[type][model]);
}
