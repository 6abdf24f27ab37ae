/*
 * Draws the faces and moving parts of three compressor editors, Fair, Leisure and Ultimo, one
 * frame per call. Each panel function paints a background with titles, scales, meter frames and
 * captions at fixed pixel positions, while knobs, switches, needles, keys and plates are separate
 * pictures with cells of their own. Two-state parts compare the frame with 0 or 1; rotating parts
 * turn the frame into an angle between the first and last frame. Sizes and positions in the panels
 * therefore have to agree with the parts laid over them.
 */
#include "comppics.h"

#include "fxpanels.h"

#include <cmath>

namespace
{
using juce::Colour;
using juce::Graphics;
using juce::Justification;
using juce::Rectangle;

const Colour ink(0xffe8e8e8);
const Colour darkInk(0xff1a1a1a);
// The lit colour of the Fair and Leisure keys, and the lower end of the lit Ultimo button's
// gradient.
const Colour amber(0xffffb030);

// Sets the context's colour and font and does not restore them, so shapes drawn after a caption
// need their own setColour.
void drawText(Graphics& g, const char* text, Rectangle<float> r, float size, Colour colour,
              Justification where = Justification::centred)
{
    g.setColour(colour);
    g.setFont(juce::Font(size, juce::Font::bold));
    g.drawText(text, r, where, false);
}

void drawPanel(Graphics& g, Rectangle<float> c, Colour top, Colour bottom)
{
    g.setGradientFill(juce::ColourGradient(top, 0.0f, c.getY(), bottom, 0.0f, c.getBottom(), false));
    g.fillRoundedRectangle(c, 4.0f);
    g.setColour(bottom.darker(0.6f));
    // Inset by half a pixel so that the 1 px rim lies wholly inside the cell instead of being cut
    // in half at its edge.
    g.drawRoundedRectangle(c.reduced(0.5f), 4.0f, 1.0f);
}

// A dark frame around a needle meter's window, captioned below.
void drawMeterBezel(Graphics& g, Rectangle<float> window, const char* caption)
{
    g.setColour(Colour(0xff0c0c0c));
    // The dark fill covers the window as well, not just the border, so the window stays black
    // until a needle picture is drawn there.
    g.fillRoundedRectangle(window.expanded(5.0f), 5.0f);
    g.setColour(Colour(0xff8c8c8c));
    g.drawRoundedRectangle(window.expanded(5.0f), 5.0f, 1.2f);
    // The caption box starts 7 px below the window, 2 px clear of the frame's 5 px margin, and is
    // 20 px wider on each side so that a long caption fits.
    drawText(g, caption, { window.getX() - 20.0f, window.getBottom() + 7.0f, window.getWidth() + 40.0f, 12.0f },
             10.0f, ink);
}

// A key of two halves, the second one lit in the on frame, the first otherwise.
void drawTwoWayKey(Graphics& g, Rectangle<float> c, const char* first, const char* second, bool secondLit,
                   Colour lit)
{
    const auto key = c.reduced(1.0f);
    g.setColour(Colour(0xff202020));
    g.fillRoundedRectangle(key, 3.0f);
    // The key is split along its longer side: a wide or square key has its halves side by side, a
    // tall one has them stacked.
    const bool across = key.getWidth() >= key.getHeight();
    const auto a = across ? key.withWidth(key.getWidth() * 0.5f) : key.withHeight(key.getHeight() * 0.5f);
    const auto b = across ? a.translated(a.getWidth(), 0.0f) : a.translated(0.0f, a.getHeight());
    // The letters follow the shorter side of a half. A 42 by 22 cell gives a 40 by 20 key, halves
    // of 20 by 20 and letters of 20 * 0.75 = 15.
    const float size = std::min(a.getHeight(), a.getWidth()) * 0.75f;
    for (const bool isSecond : { false, true })
    {
        const auto half = (isSecond ? b : a).reduced(1.5f);
        // True for exactly one of the two passes, so one half is lit whatever the state.
        const bool on = isSecond == secondLit;
        g.setColour(on ? lit : Colour(0xff3a3a3a));
        g.fillRoundedRectangle(half, 2.0f);
        drawText(g, isSecond ? second : first, half, size, on ? darkInk : ink);
    }
}

// An engraved plate naming a variant.
void drawPlate(Graphics& g, Rectangle<float> c, const char* text, Colour plate, Colour letters)
{
    const auto r = c.reduced(1.0f);
    g.setColour(plate);
    g.fillRoundedRectangle(r, 3.0f);
    g.setColour(plate.darker(0.5f));
    g.drawRoundedRectangle(r, 3.0f, 1.0f);
    // Letters take 70 percent of the plate's height up to a limit of 14: a 10 px plate gets 7,
    // while plates from 20 px upwards stay at 14.
    drawText(g, text, r, std::min(r.getHeight() * 0.7f, 14.0f), letters);
}

// The rectangle a scale is drawn around, with its caption and the labels for its two ends.
struct Knob
{
    float x, y, w, h;
    const char* caption;
    const char* low;
    const char* high;
};

// Takes a braced list, so a panel can state its knobs as a table. The order of the fields in Knob
// is the order of the values in each row.
void drawScales(Graphics& g, std::initializer_list<Knob> knobs)
{
    for (const Knob& k : knobs)
        drawKnobScale(g, { k.x, k.y, k.w, k.h }, k.caption, k.low, k.high);
}
} // namespace

void drawFairPanel(Graphics& g, Rectangle<float> c, int, int)
{
    // All later positions are absolute and do not follow the cell, so the panel is meant for a
    // cell that starts at 0, 0.
    drawPanel(g, c, Colour(0xff5f7185), Colour(0xff2c3846));
    drawText(g, "FAIR COMPRESSOR", { 300.0f, 10.0f, 320.0f, 24.0f }, 18.0f, ink);
    drawMeterBezel(g, { 145.0f, 61.0f, 102.0f, 44.0f }, "GAIN REDUCTION");
    drawText(g, "ON", { 54.0f, 64.0f, 41.0f, 12.0f }, 10.0f, ink);
    drawText(g, "OFF", { 54.0f, 125.0f, 41.0f, 12.0f }, 10.0f, ink);
    drawScales(g, { { 307.0f, 52.0f, 91.0f, 91.0f, "INPUT", "-20", "0" },
                    { 435.0f, 52.0f, 91.0f, 91.0f, "THRESHOLD", "0", "10" },
                    { 651.0f, 56.0f, 49.0f, 48.0f, "OUTPUT", "-18", "6" } });
    // The time switch's positions around it, and the two small trims.
    const juce::Point<float> centre(589.5f, 87.5f);
    // Set once for the whole loop, which draws the digits directly and never changes the font.
    g.setFont(juce::Font(9.0f, juce::Font::bold));
    for (int i = 0; i < 6; ++i)
    {
        // Six digits have five gaps, hence the division by 5: digit 1 lies at the start of the
        // sweep and digit 6 at its end. The time switch computes its angle the same way, so with
        // six frames its frame 2 points at digit 3.
        const float a = knobSweepStart + knobSweep * static_cast<float>(i) / 5.0f;
        const auto p = onArc(centre, 46.0f, a);
        g.setColour(ink);
        // The 12 px box is moved back by half its size to centre the digit on the point of the
        // arc.
        g.drawText(juce::String(i + 1), Rectangle<float>(p.x - 6.0f, p.y - 6.0f, 12.0f, 12.0f), Justification::centred,
                   false);
    }
    drawText(g, "TIME CONSTANT", { 545.0f, 140.0f, 89.0f, 12.0f }, 10.0f, ink);
    drawText(g, "DC BIAS", { 428.0f, 163.0f, 60.0f, 12.0f }, 10.0f, ink, Justification::centredLeft);
    drawText(g, "BALANCE", { 557.0f, 163.0f, 70.0f, 12.0f }, 10.0f, ink, Justification::centredLeft);
}

void drawFairTime(Graphics& g, Rectangle<float> c, int frame, int frames)
{
    const auto centre = c.getCentre();
    // The 8 px margin leaves room for the pointer, whose tip reaches 4 px beyond the disc. A 64 px
    // cell gives a radius of 24 and a tip 28 px from the centre, 4 px short of the edge.
    const float r = std::min(c.getWidth(), c.getHeight()) * 0.5f - 8.0f;
    // Needs at least two frames, as the divisor is frames - 1.
    const float angle = knobSweepStart + knobSweep * static_cast<float>(frame) / static_cast<float>(frames - 1);
    g.setColour(Colour(0xff101010));
    g.fillEllipse(centre.x - r, centre.y - r, 2 * r, 2 * r);
    juce::Path pointer;
    // The pointer is built around the origin, aimed upwards, because y grows downwards and the tip
    // has a negative y.
    pointer.addTriangle(-7.0f, 6.0f, 7.0f, 6.0f, 0.0f, -r - 4.0f);
    pointer.addEllipse(-9.0f, -9.0f, 18.0f, 18.0f);
    g.setColour(Colour(0xffd8d0c0));
    // Rotation comes first and the move to the cell's centre second. The other way round, the
    // pointer would swing about the origin instead of turning in place.
    g.fillPath(pointer, juce::AffineTransform::rotation(angle).translated(centre.x, centre.y));
    g.setColour(darkInk);
    g.drawLine(juce::Line<float>(centre, onArc(centre, r, angle)), 2.0f);
}

// Scales with the shorter side of its cell, so one function can serve knobs of different sizes.
void drawChromeKnob(Graphics& g, Rectangle<float> c, int frame, int frames)
{
    const float angle = knobAngle(frame, frames);
    const auto centre = c.getCentre();
    const float r = std::min(c.getWidth(), c.getHeight()) * 0.5f - 1.5f;
    // The gradient runs from the upper left to the lower right of the knob, as if lit from above,
    // and stays put while the mark turns.
    g.setGradientFill(juce::ColourGradient(Colour(0xfff4f4f4), centre.x - r, centre.y - r, Colour(0xff6e6e6e),
                                           centre.x + r, centre.y + r, false));
    g.fillEllipse(centre.x - r, centre.y - r, 2 * r, 2 * r);
    g.setColour(Colour(0xff303030));
    g.drawEllipse(centre.x - r, centre.y - r, 2 * r, 2 * r, 1.0f);
    g.setColour(darkInk);
    // The mark runs from a quarter of the radius almost to the rim. Its width is 12 percent of the
    // radius but at least 1.5 px, so knobs with a radius below 12.5 keep a visible line.
    g.drawLine(juce::Line<float>(onArc(centre, r * 0.25f, angle), onArc(centre, r * 0.92f, angle)),
               std::max(1.5f, r * 0.12f));
}

void drawToggleSwitch(Graphics& g, Rectangle<float> c, int frame, int)
{
    const auto centre = c.getCentre();
    // The nut and the lever's thickness follow the cell's width, while the lever's reach follows
    // its height, so a taller cell only gets a longer lever.
    const float nut = c.getWidth() * 0.36f;
    g.setColour(Colour(0xff909090));
    g.fillEllipse(centre.x - nut, centre.y - nut, 2 * nut, 2 * nut);
    g.setColour(Colour(0xff2a2a2a));
    g.drawEllipse(centre.x - nut, centre.y - nut, 2 * nut, 2 * nut, 1.0f);
    const float reach = c.getHeight() * 0.42f;
    // Frame 1 puts the lever up, since a smaller y is higher; any other frame puts it down.
    const float tipY = frame == 1 ? centre.y - reach : centre.y + reach;
    g.setColour(Colour(0xffe0e0e0));
    g.drawLine(centre.x, centre.y, centre.x, tipY, c.getWidth() * 0.22f);
    g.fillEllipse(centre.x - nut * 0.7f, tipY - nut * 0.7f, nut * 1.4f, nut * 1.4f);
}

void drawCompNeedle(Graphics& g, Rectangle<float> c, int frame, int frames)
{
    g.setGradientFill(juce::ColourGradient(Colour(0xfffff3d0), c.getCentreX(), c.getY(), Colour(0xffe0c890),
                                           c.getCentreX(), c.getBottom(), false));
    g.fillRect(c);
    // The pivot lies 14 px below the cell, which makes the scale a shallow arc. With the radius of
    // height + 6, the arc's top is 14 - 6 = 8 px below the cell's upper edge at any height.
    const juce::Point<float> pivot(c.getCentreX(), c.getBottom() + 14.0f);
    const float r = c.getHeight() + 6.0f;
    const float sweep = 0.9f;
    g.setColour(darkInk);
    for (int i = 0; i <= 10; ++i)
    {
        // Eleven ticks run from -0.9 to 0.9 in steps of 0.18. Ticks 0, 5 and 10 are longer and
        // thicker, marking the ends and the middle.
        const float a = -sweep + 2.0f * sweep * static_cast<float>(i) / 10.0f;
        g.drawLine(juce::Line<float>(onArc(pivot, r - (i % 5 == 0 ? 9.0f : 5.0f), a), onArc(pivot, r, a)),
                   i % 5 == 0 ? 1.4f : 0.8f);
    }
    g.setColour(Colour(0xffc01810));
    // A straight chord from 0.54 to 0.9, which spans the last two divisions, ticks 8 to 10, just
    // inside the arc.
    g.drawLine(juce::Line<float>(onArc(pivot, r - 1.0f, sweep * 0.6f), onArc(pivot, r - 1.0f, sweep)), 2.0f);
    // Same range as the ticks, so the first frame points at the first tick and the last frame at
    // the last. Needs at least two frames, because of the divisor.
    const float a = -sweep + 2.0f * sweep * static_cast<float>(frame) / static_cast<float>(frames - 1);
    g.setColour(Colour(0xff101010));
    // Starts 16 px from the pivot, so the upright needle begins 2 px above the cell's lower edge,
    // and ends 2 px past the arc.
    g.drawLine(juce::Line<float>(onArc(pivot, 16.0f, a), onArc(pivot, r + 2.0f, a)), 1.3f);
}

// In these keys frame 1 lights the second letter and every other frame the first.
void drawFairAB(Graphics& g, Rectangle<float> c, int frame, int) { drawTwoWayKey(g, c, "A", "B", frame == 1, amber); }
void drawFairMS(Graphics& g, Rectangle<float> c, int frame, int) { drawTwoWayKey(g, c, "M", "S", frame == 1, amber); }
void drawLeisureAB(Graphics& g, Rectangle<float> c, int frame, int) { drawTwoWayKey(g, c, "A", "B", frame == 1, amber); }
void drawUltimoAB(Graphics& g, Rectangle<float> c, int frame, int)
{
    drawTwoWayKey(g, c, "A", "B", frame == 1, Colour(0xff5ab4ff));
}

void drawFairBadge(Graphics& g, Rectangle<float> c, int, int)
{
    drawPlate(g, c, "STEREO", Colour(0xffc8b070), darkInk);
}

void drawFairBadges(Graphics& g, Rectangle<float> c, int frame, int)
{
    // Unlike the single STEREO plate, this one has two frames: frame 0 reads M/S and any other
    // DUAL.
    drawPlate(g, c, frame == 0 ? "M/S" : "DUAL", Colour(0xffc8b070), darkInk);
}

void drawLeisureBadge(Graphics& g, Rectangle<float> c, int, int)
{
    drawPlate(g, c, "STEREO", Colour(0xff2a2a2a), ink);
}

void drawUltimoBadge(Graphics& g, Rectangle<float> c, int, int)
{
    drawPlate(g, c, "STEREO", Colour(0xff1e2a36), Colour(0xff5ab4ff));
}

void drawLeisurePanel(Graphics& g, Rectangle<float> c, int, int)
{
    drawPanel(g, c, Colour(0xff7d776c), Colour(0xff3e3a33));
    drawText(g, "LEISURE COMPRESSOR", { 240.0f, 12.0f, 290.0f, 24.0f }, 18.0f, ink);
    drawMeterBezel(g, { 334.0f, 72.0f, 102.0f, 44.0f }, "GAIN REDUCTION");
    drawScales(g, { { 192.0f, 103.0f, 50.0f, 50.0f, "GAIN", "0", "100" },
                    { 520.0f, 103.0f, 50.0f, 50.0f, "PEAK RED.", "0", "100" },
                    { 594.0f, 36.0f, 50.0f, 50.0f, "OUTPUT", "-18", "6" } });
    // The two x values stand for the left and right switch. Each 60 px caption box starts 19 px to
    // the left, so its text is centred on x + 11, and the upper and lower captions leave 41 px
    // free between them, from 126 to 167.
    for (const float x : { 99.0f, 642.0f })
    {
        // Any limit between 99 and 642 would do; it only tells the right switch from the left.
        const bool mode = x > 300.0f;
        drawText(g, mode ? "LIMIT" : "ON", { x - 19.0f, 114.0f, 60.0f, 12.0f }, 10.0f, ink);
        drawText(g, mode ? "COMPRESS" : "OFF", { x - 19.0f, 167.0f, 60.0f, 12.0f }, 10.0f, ink);
    }
}

void drawUltimoPanel(Graphics& g, Rectangle<float> c, int, int)
{
    drawRackFace(g, c);
    drawText(g, "ULTIMO COMPRESSOR", { 380.0f, 6.0f, 300.0f, 22.0f }, 16.0f, Colour(0xff5ab4ff));
    drawScales(g, { { 89.0f, 59.0f, 94.0f, 96.0f, "INPUT", "-48", "0" },
                    { 250.0f, 59.0f, 94.0f, 96.0f, "OUTPUT", "-48", "0" },
                    { 402.0f, 36.0f, 53.0f, 54.0f, "ATTACK", "1", "7" },
                    { 402.0f, 123.0f, 53.0f, 54.0f, "RELEASE", "1", "7" } });
    drawMeterBezel(g, { 549.0f, 76.0f, 102.0f, 44.0f }, "GAIN REDUCTION");
    drawText(g, "RATIO", { 474.0f, 28.0f, 50.0f, 12.0f }, 10.0f, ink);
    const char* const ratios[4] = { "4", "8", "12", "20" };
    // The ratios climb from the bottom: 4 is at y = 143 and 20 at 143 - 3 * 33 = 44. Aligning them
    // right puts them all against x = 500.
    for (int k = 0; k < 4; ++k)
        drawText(g, ratios[k], { 470.0f, 143.0f - 33.0f * static_cast<float>(k), 30.0f, 33.0f }, 11.0f, ink,
                 Justification::centredRight);
    const char* const keys[4] = { "METER", "ALL", "ON", "OFF" };
    // These run downwards, unlike the ratios, in the same 33 px steps: METER at 42 and OFF at 141.
    for (int k = 0; k < 4; ++k)
        drawText(g, keys[k], { 700.0f, 42.0f + 33.0f * static_cast<float>(k), 50.0f, 33.0f }, 10.0f, ink,
                 Justification::centredLeft);
}

void drawUltimoButton(Graphics& g, Rectangle<float> c, int frame, int)
{
    const auto key = c.reduced(1.0f);
    g.setColour(Colour(0xff050505));
    g.fillRoundedRectangle(key, 2.0f);
    const auto lamp = key.reduced(2.5f);
    // Both states use a top to bottom gradient, so the dark button still looks like an unlit lamp.
    // It carries no letters, as the panel picture holds the captions.
    g.setGradientFill(juce::ColourGradient(frame == 1 ? Colour(0xffffe0a0) : Colour(0xff3a2c18), lamp.getCentreX(),
                                           lamp.getY(), frame == 1 ? amber : Colour(0xff1c140a), lamp.getCentreX(),
                                           lamp.getBottom(), false));
    g.fillRoundedRectangle(lamp, 1.5f);
}
