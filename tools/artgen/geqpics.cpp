/*
 * Paints the fixed artwork of the equaliser windows: panel, screw, fader slot, divider, captions,
 * headings and side button. Each public function draws one picture straight into the cell it is
 * given and keeps nothing between calls. Only the side button looks at its frame number; the
 * others give the same picture for any frame. Two local helpers do the upright captions and the
 * headings: the first writes in the colour its caller has set, the second sets its own.
 */
#include "geqpics.h"

namespace
{
using juce::Colour;
using juce::Graphics;
using juce::Justification;
using juce::Rectangle;

const Colour outline(0xffededed);
const Colour field(0xff161718);
const Colour caption(0xffc8c8c8);
const Colour grey(0xff9a9a9a);

const char* const bandNames[31] = { "20",  "25",  "31.5", "40",  "50",  "63",  "80", "100", "125", "160", "200",
                                    "250", "315", "400",  "500", "630", "800", "1k", "1k25", "1k6", "2k", "2k5",
                                    "3k15", "4k", "5k",   "6k3", "8k",  "10k", "12k5", "16k", "20k" };

// Text written upwards, its baseline along the right edge of r.
void drawUpwards(Graphics& g, const juce::String& text, Rectangle<float> r, float size, Justification where)
{
    // Restores the transform and font on return; without it the quarter turns would add up over
    // the 31 calls for the band names.
    const juce::Graphics::ScopedSaveState saved(g);
    // Afterwards local x runs up from the bottom edge of r and local y runs right from its left
    // edge, so the text box takes the height of r as its width.
    g.addTransform(juce::AffineTransform::rotation(-juce::MathConstants<float>::halfPi)
                       .translated(r.getX(), r.getBottom()));
    g.setFont(juce::Font(size));
    g.drawText(text, Rectangle<float>(0.0f, 0.0f, r.getHeight(), r.getWidth()), where, false);
}

void drawHeading(Graphics& g, Rectangle<float> c, const char* text, float size)
{
    g.setColour(outline);
    g.setFont(juce::Font(size, juce::Font::bold));
    g.drawText(text, c, Justification::centred, false);
}
} // namespace

void drawGeqPanel(Graphics& g, Rectangle<float> c, int, int)
{
    g.setColour(outline);
    // The size is fixed; only the position comes from the cell.
    g.drawRect(c.getX(), c.getY(), 753.0f, 209.0f, 1.0f);
    // Two rows high with a one-pixel line, this frame has no inside and fills solid, making the
    // top edge three rows thick.
    g.drawRect(c.getX() + 1.0f, c.getY() + 1.0f, 751.0f, 2.0f, 1.0f);
    g.setColour(field);
    // Covers rows 3 to 207, so the outline in row 208 stays visible.
    g.fillRect(c.getX() + 1.0f, c.getY() + 3.0f, 751.0f, 205.0f);
}

void drawGeqScrew(Graphics& g, Rectangle<float> c, int, int)
{
    const auto head = c.reduced(1.0f);
    g.setGradientFill(juce::ColourGradient(Colour(0xffb0b0b0), head.getX(), head.getY(), Colour(0xff404040),
                                           head.getRight(), head.getBottom(), false));
    g.fillEllipse(head);
    g.setColour(Colour(0xff202020));
    const auto centre = head.getCentre();
    g.drawLine(centre.x - 5.0f, centre.y - 5.0f, centre.x + 5.0f, centre.y + 5.0f, 2.0f);
}

void drawGeqSlot(Graphics& g, Rectangle<float> c, int, int)
{
    // The cap's centre travels 102 pixels from the top value, 13 pixels down.
    constexpr float top = 13.0f;
    constexpr float travel = 102.0f;
    g.setColour(grey);
    for (int t = 0; t <= 12; ++t)
    {
        const float y = c.getY() + top + travel * static_cast<float>(t) / 12.0f;
        // Ticks lie 8.5 pixels apart and 0, 6 and 12 are the long ones; tick 6 falls at 13 + 51 =
        // 64, halfway along the travel.
        const float len = t % 6 == 0 ? 5.0f : 3.0f;
        g.fillRect(c.getX(), y, len, 1.0f);
        g.fillRect(c.getRight() - len, y, len, 1.0f);
    }
    g.setColour(Colour(0xff050505));
    g.fillRoundedRectangle(c.getCentreX() - 2.0f, c.getY() + top - 3.0f, 4.0f, travel + 6.0f, 2.0f);
}

void drawGeqDivider(Graphics& g, Rectangle<float> c, int, int)
{
    g.setColour(Colour(0xff2e3033));
    g.fillRect(c.withWidth(1.0f));
    g.setColour(Colour(0xff050505));
    g.fillRect(c.withTrimmedLeft(1.0f));
}

void drawGeqBands(Graphics& g, Rectangle<float> c, int, int)
{
    g.setColour(caption);
    // Names repeat every 21 pixels, so the last box (k = 30) spans 633 to 644. Right justification
    // becomes the top once turned, which lines up names of different lengths there.
    for (int k = 0; k < 31; ++k)
        drawUpwards(g, bandNames[k], Rectangle<float>(c.getX() + 21.0f * static_cast<float>(k) + 3.0f, c.getY(), 11.0f,
                                                      c.getHeight()),
                    9.0f, Justification::centredRight);
}

void drawGeqMaster(Graphics& g, Rectangle<float> c, int, int)
{
    g.setColour(caption);
    drawUpwards(g, "MASTER", c, 8.5f, Justification::centred);
}

void drawGeqHead(Graphics& g, Rectangle<float> c, int, int) { drawHeading(g, c, "STEREO GEQ", 22.0f); }

void drawGeqDualHead(Graphics& g, Rectangle<float> c, int, int) { drawHeading(g, c, "DUAL GEQ", 22.0f); }

void drawTeqHead(Graphics& g, Rectangle<float> c, int, int) { drawHeading(g, c, "Stereo TruEQ", 24.0f); }

void drawTeqDualHead(Graphics& g, Rectangle<float> c, int, int) { drawHeading(g, c, "Dual TruEQ", 24.0f); }

void drawGeqSide(Graphics& g, Rectangle<float> c, int frame, int)
{
    g.setColour(Colour(0xff2a2b2d));
    g.fillRoundedRectangle(c.reduced(1.0f), 3.0f);
    g.setColour(frame == 0 ? grey : outline);
    g.setFont(juce::Font(18.0f, juce::Font::bold));
    g.drawText(frame == 0 ? "A" : "B", c, Justification::centred, false);
}
