/*
 * Paints the backgrounds, switches and labels of a de-esser and a limiter editor, one frame per
 * call. The two backgrounds set most of their parts at fixed pixel positions, so they fit only a
 * cell that starts at (0, 0) and has the size they were laid out for; the small pictures follow
 * their cell. Nearly all lettering goes through text(), and the three round buttons share
 * drawLampButton and differ only in colour. No state is kept here, but colour, gradient and font
 * remain set on the Graphics, so each step sets what it needs before it draws.
 */
#include "reducerpics.h"

#include "fxpanels.h"

namespace
{
using juce::Colour;
using juce::Graphics;
using juce::Justification;
using juce::Rectangle;

const Colour ink(0xffe8e8e8);
const Colour dimInk(0xff9a9a9a);
const Colour deesserFace(0xff3a4652);
const Colour limiterFace(0xffb8bcc0);

// The string must be plain ASCII, as juce::String expects of a char pointer. The last argument of
// drawText turns the ellipsis off, so a caption a little too wide is not shortened with dots.
void text(Graphics& g, Rectangle<float> r, const char* s, float size, Colour colour, bool bold = true,
          Justification j = Justification::centred)
{
    g.setColour(colour);
    g.setFont(juce::Font(size, bold ? juce::Font::bold : juce::Font::plain));
    g.drawText(s, r, j, false);
}

// A round lamp button in the middle of its cell, dim or lit.
void drawLampButton(Graphics& g, Rectangle<float> c, Colour colour, bool lit)
{
    // Of the 2 pixel margin the dark rim takes one, and the other stays empty.
    const Rectangle<float> lamp = c.reduced(2.0f);
    g.setColour(Colour(0xff0a0a0a));
    g.fillEllipse(lamp.expanded(1.0f));
    // Lowering only the brightness keeps the hue, so a dim lamp still shows which colour it will
    // light up in.
    const Colour face = lit ? colour : colour.withMultipliedBrightness(0.3f);
    g.setGradientFill(juce::ColourGradient(face.brighter(lit ? 0.6f : 0.1f), lamp.getCentreX(), lamp.getY(), face,
                                           lamp.getCentreX(), lamp.getBottom(), false));
    g.fillEllipse(lamp);
}

// One de-esser unit between x and x + width.
void drawDeEsserUnit(Graphics& g, float x, float width, float knobLow, float knobHigh, float buttonsX)
{
    const Rectangle<float> unit(x, 20.0f, width, 170.0f);
    g.setGradientFill(juce::ColourGradient(deesserFace.brighter(0.2f), 0.0f, unit.getY(), deesserFace.darker(0.5f),
                                           0.0f, unit.getBottom(), false));
    g.fillRoundedRectangle(unit, 5.0f);
    g.setColour(deesserFace.darker(0.9f));
    g.drawRoundedRectangle(unit.reduced(0.5f), 5.0f, 1.0f);
    text(g, { x, 24.0f, width, 18.0f }, "Dual-Band De-Esser", 14.0f, ink);
    drawKnobScale(g, { knobLow, 50.0f, 35.0f, 35.0f }, "", "0", "50");
    drawKnobScale(g, { knobHigh, 50.0f, 35.0f, 35.0f }, "", "0", "50");
    g.setColour(ink);
    g.setFont(juce::Font(10.0f, juce::Font::bold));
    // The box starts 30 left of a knob 35 wide and is 95 wide, which centres it on the knob: with
    // knobLow at 108 it runs from 78 to 173, around 125.5.
    g.drawFittedText("Lo-Band\nReduction", Rectangle<int>(static_cast<int>(knobLow) - 30, 120, 95, 26),
                     Justification::centred, 2);
    g.drawFittedText("Hi-Band\nReduction", Rectangle<int>(static_cast<int>(knobHigh) - 30, 120, 95, 26),
                     Justification::centred, 2);
    // Captions are centred 9 pixels right of each button's x and 27 apart, at 176, 203 and 230
    // when buttonsX is 167. Neighbouring boxes overlap by 7 pixels, so longer words could run into
    // each other.
    const char* const captions[3] = { "Lo", "Male", "Hi" };
    for (int i = 0; i < 3; ++i)
        text(g, { buttonsX + 27.0f * static_cast<float>(i) - 8.0f, 100.0f, 34.0f, 10.0f }, captions[i], 8.5f, dimInk);
}
} // namespace

void drawDeEsser(Graphics& g, Rectangle<float> c, int, int)
{
    drawRackFace(g, c);
    // The knobs and buttons sit 48, 206 and 107 pixels into this unit but 36, 192 and 95 into the
    // next, so they are passed in and cannot be worked out from x.
    drawDeEsserUnit(g, 60.0f, 278.0f, 108.0f, 266.0f, 167.0f);
    drawDeEsserUnit(g, 412.0f, 278.0f, 448.0f, 604.0f, 507.0f);
}

// Frame 1 is lit and any other number gives the dim lamp; the voice and M/S buttons follow the
// same rule.
void drawDeEsserBand(Graphics& g, Rectangle<float> c, int frame, int)
{
    drawLampButton(g, c, Colour(0xffff8c1a), frame == 1);
}

void drawDeEsserVoice(Graphics& g, Rectangle<float> c, int frame, int)
{
    drawLampButton(g, c, Colour(0xffffe030), frame == 1);
}

void drawDeEsserMs(Graphics& g, Rectangle<float> c, int frame, int)
{
    drawLampButton(g, c, Colour(0xff3a9cff), frame == 1);
}

void drawDeEsserBadge(Graphics& g, Rectangle<float> c, int frame, int)
{
    const Rectangle<float> badge = c.reduced(2.0f);
    g.setGradientFill(juce::ColourGradient(Colour(0xffd8d8d8), 0.0f, badge.getY(), Colour(0xff8a8a8a), 0.0f,
                                           badge.getBottom(), false));
    g.fillRoundedRectangle(badge, 4.0f);
    g.setColour(Colour(0xff202020));
    g.drawRoundedRectangle(badge, 4.0f, 1.0f);
    // The large line takes 3 to 25 pixels below the badge's top and the small one 25 to 39. With
    // the margins, the cell must be at least 43 high to hold both.
    text(g, badge.withHeight(22.0f).translated(0.0f, 3.0f), frame == 0 ? "DES" : "DES2", 16.0f, Colour(0xff1a1a1a));
    text(g, badge.withTrimmedTop(25.0f).withHeight(14.0f), frame == 0 ? "stereo" : "dual", 10.0f,
         Colour(0xff303030), false);
}

// Frame 0 is the dual plate here but the stereo one in drawDeEsserBadge, so one mode needs
// different frame numbers in the two.
void drawDeEsserPlate(Graphics& g, Rectangle<float> c, int frame, int)
{
    g.setColour(Colour(0xff101010));
    g.fillRoundedRectangle(c, 2.0f);
    text(g, c, frame == 0 ? "DUAL MONO" : "STEREO", 9.0f, ink);
}

void drawDeEsserUnits(Graphics& g, Rectangle<float> c, int frame, int)
{
    const char* const labels[6] = { "A", "B", "LEFT", "RIGHT", "MIDDLE", "SIDES" };
    // A frame outside 0 to 5 falls back to the first label, so the array is not read past its
    // ends.
    text(g, c.withY(c.getY() - 1.0f).withHeight(9.0f), labels[frame >= 0 && frame < 6 ? frame : 0], 7.5f, ink);
}

void drawDeEsserMsLabel(Graphics& g, Rectangle<float> c, int, int)
{
    text(g, c.withY(c.getY() - 1.0f).withHeight(11.0f), "M/S Process", 8.5f, ink);
}

void drawLimiter(Graphics& g, Rectangle<float> c, int, int)
{
    // Only the face follows the cell; the parts drawn after it use absolute coordinates.
    g.setGradientFill(juce::ColourGradient(limiterFace.brighter(0.2f), 0.0f, c.getY(), limiterFace.darker(0.3f), 0.0f,
                                           c.getBottom(), false));
    g.fillRoundedRectangle(c, 4.0f);
    g.setColour(Colour(0xff5a5e62));
    g.drawRoundedRectangle(c.reduced(0.5f), 4.0f, 1.0f);
    const Colour dark(0xff1a1c1e);
    text(g, { 18.0f, 176.0f, 300.0f, 22.0f }, "Precision Limiter", 17.0f, dark, true, Justification::centredLeft);
    text(g, { 70.0f, 86.0f, 80.0f, 12.0f }, "STEREO LINK", 9.0f, dark);
    text(g, { 70.0f, 164.0f, 80.0f, 12.0f }, "AUTO GAIN", 9.0f, dark);
    // Fader slots and captions.
    const float faderX[6] = { 181.0f, 262.0f, 417.0f, 493.0f, 569.0f, 645.0f };
    const char* const captions[6] = { "INPUT GAIN", "OUTPUT GAIN", "SQUEEZE", "KNEE", "ATTACK", "RELEASE" };
    for (int k = 0; k < 6; ++k)
    {
        g.setColour(Colour(0xff2a2c2e));
        g.fillRoundedRectangle(faderX[k] - 4.0f, 24.0f, 28.0f, 154.0f, 3.0f);
        text(g, { faderX[k] - 26.0f, 182.0f, 72.0f, 12.0f }, captions[k], 8.5f, dark);
    }
    // The GR meter: a dark window behind both columns, the scale between them.
    g.setColour(Colour(0xff101010));
    g.fillRoundedRectangle(330.0f, 20.0f, 50.0f, 122.0f, 3.0f);
    text(g, { 330.0f, 144.0f, 50.0f, 12.0f }, "GR", 10.0f, dark);
    text(g, { 332.0f, 21.0f, 19.0f, 11.0f }, "L", 8.0f, ink);
    text(g, { 359.0f, 21.0f, 19.0f, 11.0f }, "R", 8.0f, ink);
    for (int i = 0; i < 6; ++i)
    {
        // The figures 3 to 18 stand 20 pixels apart, centred on y 34 to 134, so the last one ends
        // at 138, inside the window that closes at 142.
        const float y = 34.0f + 20.0f * static_cast<float>(i);
        // The temporary String lives until the whole call has finished, so the raw pointer stays
        // valid while text() draws.
        text(g, { 347.0f, y - 4.0f, 16.0f, 8.0f }, juce::String(3 * (i + 1)).toRawUTF8(), 6.5f, dimInk, false);
    }
}

void drawLimiterButton(Graphics& g, Rectangle<float> c, int frame, int)
{
    // The dark edge takes 1 of the 1.5 pixels, which leaves half a pixel free around the switch.
    const Rectangle<float> face = c.reduced(1.5f);
    g.setColour(Colour(0xff202020));
    g.fillRoundedRectangle(face.expanded(1.0f), 3.0f);
    const Colour colour = frame == 1 ? Colour(0xff38e048) : Colour(0xff8e9296);
    g.setGradientFill(juce::ColourGradient(colour.brighter(0.3f), 0.0f, face.getY(), colour.darker(0.3f), 0.0f,
                                           face.getBottom(), false));
    g.fillRoundedRectangle(face, 2.5f);
}
