#include "fxpanels.h"

#include <cmath>

namespace
{
using juce::Colour;
using juce::Graphics;
using juce::Rectangle;

constexpr float pi = juce::MathConstants<float>::pi;
constexpr float sweepStart = -0.75f * pi;
constexpr float sweep = 1.5f * pi;

const Colour ink(0xffe8e8e8);
const Colour dimInk(0xff9a9a9a);

juce::Point<float> onArc(juce::Point<float> centre, float radius, float angle)
{
    return { centre.x + radius * std::sin(angle), centre.y - radius * std::cos(angle) };
}

} // namespace

// The face of a rack unit: brushed black with a lighter rim and four screws.
void drawRackFace(Graphics& g, Rectangle<float> r)
{
    g.setGradientFill(juce::ColourGradient(Colour(0xff262626), 0.0f, r.getY(), Colour(0xff0b0b0b), 0.0f,
                                           r.getBottom(), false));
    g.fillRoundedRectangle(r, 4.0f);
    g.setColour(Colour(0xff4a4a4a));
    g.drawRoundedRectangle(r.reduced(0.5f), 4.0f, 1.0f);
    for (const float x : { r.getX() + 9.0f, r.getRight() - 9.0f })
        for (const float y : { r.getY() + 9.0f, r.getBottom() - 9.0f })
        {
            g.setColour(Colour(0xff5a5a5a));
            g.fillEllipse(x - 3.5f, y - 3.5f, 7.0f, 7.0f);
            g.setColour(Colour(0xff1a1a1a));
            g.drawLine(x - 2.5f, y, x + 2.5f, y, 1.0f);
        }
}

void drawKnobScale(Graphics& g, Rectangle<float> knob, const char* caption, const char* low, const char* high,
                   int ticks)
{
    const auto centre = knob.getCentre();
    const float r = knob.getHeight() * 0.5f + 1.0f;
    g.setColour(dimInk);
    for (int i = 0; i < ticks; ++i)
    {
        const float a = sweepStart + sweep * static_cast<float>(i) / static_cast<float>(ticks - 1);
        const bool major = i == 0 || i == ticks - 1 || i == ticks / 2;
        g.drawLine(juce::Line<float>(onArc(centre, r, a), onArc(centre, r + (major ? 4.0f : 2.5f), a)),
                   major ? 1.5f : 1.0f);
    }
    g.setFont(juce::Font(8.5f));
    g.setColour(ink);
    const float labelY = knob.getBottom() - 1.0f;
    const float labelW = knob.getWidth() * 0.5f;
    g.drawText(low, Rectangle<float>(knob.getX() - 2.0f, labelY, labelW, 10.0f), juce::Justification::centredLeft,
               false);
    g.drawText(high, Rectangle<float>(knob.getCentreX() + 2.0f, labelY, labelW, 10.0f),
               juce::Justification::centredRight, false);
    g.setFont(juce::Font(11.0f, juce::Font::bold));
    g.drawText(caption, Rectangle<float>(centre.x - 40.0f, labelY + 9.0f, 80.0f, 12.0f), juce::Justification::centred,
               false);
}

namespace
{
// A backlit blue display with a legend.
void drawDisplay(Graphics& g, Rectangle<float> r, const char* text)
{
    g.setColour(Colour(0xff050505));
    g.fillRoundedRectangle(r.expanded(3.0f), 4.0f);
    g.setGradientFill(juce::ColourGradient(Colour(0xff3f8fe8), 0.0f, r.getY(), Colour(0xff1b4f9c), 0.0f,
                                           r.getBottom(), false));
    g.fillRoundedRectangle(r, 3.0f);
    g.setColour(Colour(0xfff2f8ff));
    g.setFont(juce::Font(r.getHeight() * 0.45f, juce::Font::bold));
    g.drawText(text, r, juce::Justification::centred, false);
}

// A small round knob drawn onto a panel, pointing at angle.
void drawPanelKnob(Graphics& g, juce::Point<float> centre, float r, float angle)
{
    g.setGradientFill(juce::ColourGradient(Colour(0xff505050), centre.x, centre.y - r, Colour(0xff0e0e0e), centre.x,
                                           centre.y + r, false));
    g.fillEllipse(centre.x - r, centre.y - r, 2 * r, 2 * r);
    g.setColour(Colour(0xff000000));
    g.drawEllipse(centre.x - r, centre.y - r, 2 * r, 2 * r, 1.0f);
    g.setColour(ink);
    g.drawLine(juce::Line<float>(onArc(centre, r * 0.3f, angle), onArc(centre, r * 0.9f, angle)), 2.0f);
}

Rectangle<float> knobBox(float x, float y, float size) { return { x, y, size * 54.0f / 47.0f, size }; }
} // namespace

void drawRackKnob(Graphics& g, Rectangle<float> c, int frame, int frames)
{
    const float proportion = frames > 1 ? static_cast<float>(frame) / static_cast<float>(frames - 1) : 0.0f;
    const float angle = sweepStart + proportion * sweep;
    const auto centre = c.getCentre();
    const float r = std::min(c.getWidth(), c.getHeight()) * 0.5f - 3.0f;

    g.setColour(Colour(0x60000000));
    g.fillEllipse(centre.x - r, centre.y - r + 2.0f, 2 * r, 2 * r);
    g.setGradientFill(juce::ColourGradient(Colour(0xff3c3c3c), centre.x, centre.y - r, Colour(0xff050505), centre.x,
                                           centre.y + r, false));
    g.fillEllipse(centre.x - r, centre.y - r, 2 * r, 2 * r);
    g.setColour(Colour(0xff000000));
    g.drawEllipse(centre.x - r, centre.y - r, 2 * r, 2 * r, 1.2f);
    const float inner = r * 0.72f;
    g.setGradientFill(juce::ColourGradient(Colour(0xff2a2a2a), centre.x, centre.y - inner, Colour(0xff111111),
                                           centre.x, centre.y + inner, false));
    g.fillEllipse(centre.x - inner, centre.y - inner, 2 * inner, 2 * inner);

    juce::Path pointer;
    pointer.addRoundedRectangle(-1.5f, -r + 2.0f, 3.0f, r * 0.6f, 1.0f);
    g.setColour(Colour(0xffffffff));
    g.fillPath(pointer, juce::AffineTransform::rotation(angle).translated(centre.x, centre.y));
}

void drawPitchStereo(Graphics& g, Rectangle<float> c, int, int)
{
    drawRackFace(g, c);
    // The upper part: mix, the display and the decoration at the right.
    g.setColour(Colour(0xff3a3a3a));
    g.drawLine(c.getX() + 4.0f, 112.0f, c.getRight() - 4.0f, 112.0f, 1.5f);
    drawKnobScale(g, knobBox(44.0f, 30.0f, 47.0f), "MIX", "0", "100");
    drawDisplay(g, Rectangle<float>(180.0f, 30.0f, 300.0f, 50.0f), "STEREO PITCH");
    for (int i = 0; i < 3; ++i)
        drawPanelKnob(g, { 560.0f + 55.0f * static_cast<float>(i), 48.0f }, 14.0f, -0.6f + 0.6f * static_cast<float>(i));
    for (int i = 0; i < 4; ++i)
    {
        const Rectangle<float> button(530.0f + 50.0f * static_cast<float>(i), 78.0f, 36.0f, 14.0f);
        g.setColour(Colour(0xff303030));
        g.fillRoundedRectangle(button, 2.0f);
        g.setColour(Colour(i == 0 ? 0xffd03030 : 0xff5a1a1a));
        g.fillRoundedRectangle(button.reduced(12.0f, 5.0f), 1.0f);
    }
    // The lower part: one voice.
    const char* const captions[] = { "SEMI", "CENT", "DELAY", "LO CUT", "HI CUT" };
    const char* const lows[] = { "-12", "-50", "0", "10Hz", "2k" };
    const char* const highs[] = { "+12", "+50", "500ms", "500", "20k" };
    for (int k = 0; k < 5; ++k)
        drawKnobScale(g, knobBox(106.0f + 61.0f * static_cast<float>(k), 128.0f, 47.0f), captions[k], lows[k],
                      highs[k]);
}

void drawPitchDual(Graphics& g, Rectangle<float> c, int, int)
{
    drawRackFace(g, c);
    g.setColour(ink);
    g.setFont(juce::Font(16.0f, juce::Font::bold));
    g.drawText("DUAL PITCH", Rectangle<float>(16.0f, 14.0f, 120.0f, 22.0f), juce::Justification::centredLeft, false);
    const char* const captions[] = { "SEMI", "CENT", "DELAY", "GAIN", "PAN" };
    const char* const lows[] = { "-12", "-50", "1", "-12", "L" };
    const char* const highs[] = { "+12", "+50", "500", "+12", "R" };
    for (int row = 0; row < 2; ++row)
    {
        const float top = row == 0 ? 24.0f : 120.0f;
        g.setColour(Colour(0xff5c5c5c));
        g.drawRoundedRectangle(Rectangle<float>(134.0f, top - 16.0f, 496.0f, 84.0f), 5.0f, 1.2f);
        for (int k = 0; k < 5; ++k)
        {
            const juce::String caption = juce::String(captions[k]) + " " + juce::String(row + 1);
            drawKnobScale(g, Rectangle<float>(157.0f + 99.0f * static_cast<float>(k), top, 45.0f, 45.0f),
                          caption.toRawUTF8(), lows[k], highs[k]);
        }
    }
    drawKnobScale(g, Rectangle<float>(57.0f, 81.0f, 45.0f, 45.0f), "HI CUT", "2k", "20k");
    drawKnobScale(g, Rectangle<float>(650.0f, 81.0f, 45.0f, 45.0f), "MIX", "0", "100");
}

void drawRackTile(Graphics& g, Rectangle<float> c, int frame, int)
{
    drawRackFace(g, c.reduced(1.0f));
    // The tiles tell the effects apart by the number on the display and a
    // row of knobs whose count follows the code.
    drawDisplay(g, Rectangle<float>(c.getX() + 22.0f, c.getY() + 14.0f, 92.0f, 24.0f),
                ("FX " + juce::String(frame).paddedLeft('0', 2)).toRawUTF8());
    const int knobs = 2 + frame % 4;
    for (int i = 0; i < knobs; ++i)
        drawPanelKnob(g, { c.getX() + 136.0f + 22.0f * static_cast<float>(i), c.getY() + 26.0f }, 8.0f,
                      -1.2f + 0.6f * static_cast<float>(i));
    g.setColour(Colour(0xff3a3a3a));
    g.drawLine(c.getX() + 20.0f, c.getY() + 50.0f, c.getRight() - 20.0f, c.getY() + 50.0f, 1.0f);
}

void drawRackLamp(Graphics& g, Rectangle<float> c, int frame, int)
{
    const auto lamp = c.reduced(c.getWidth() * 0.18f);
    g.setColour(Colour(0xff1a1a1a));
    g.fillEllipse(lamp.expanded(1.5f));
    g.setColour(frame == 1 ? Colour(0xff63a9ff) : Colour(0xff3a3a3a));
    g.fillEllipse(lamp);
    g.setColour(Colour(0xff000000));
    g.drawEllipse(lamp, 1.0f);
}

namespace
{
// A rounded square key, grey or lit blue, with its symbol drawn in path
// coordinates of a 72 x 72 cell.
void drawPanelKey(Graphics& g, Rectangle<float> c, int frame, const juce::Path& symbol)
{
    const auto key = c.reduced(4.0f);
    g.setColour(frame == 1 ? Colour(0xff63a9ff) : Colour(0xff3a3a3a));
    g.fillRoundedRectangle(key, 10.0f);
    g.setColour(Colour(0xff111111));
    g.drawRoundedRectangle(key, 10.0f, 2.0f);
    g.setColour(frame == 1 ? Colour(0xff111111) : ink);
    g.strokePath(symbol, juce::PathStrokeType(5.0f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded),
                 juce::AffineTransform::translation(c.getX(), c.getY()));
}

// An arrow between the tray and the top: down into the tray, or up out of it.
juce::Path trayArrow(bool down)
{
    juce::Path p;
    p.startNewSubPath(18.0f, 44.0f);
    p.lineTo(18.0f, 54.0f);
    p.lineTo(54.0f, 54.0f);
    p.lineTo(54.0f, 44.0f);
    const float tip = down ? 44.0f : 16.0f;
    const float tail = down ? 16.0f : 44.0f;
    const float barb = down ? -10.0f : 10.0f;
    p.startNewSubPath(36.0f, tail);
    p.lineTo(36.0f, tip);
    p.startNewSubPath(26.0f, tip + barb);
    p.lineTo(36.0f, tip);
    p.lineTo(46.0f, tip + barb);
    return p;
}
} // namespace

void drawPanelSave(Graphics& g, Rectangle<float> c, int frame, int) { drawPanelKey(g, c, frame, trayArrow(true)); }

void drawPanelLoad(Graphics& g, Rectangle<float> c, int frame, int) { drawPanelKey(g, c, frame, trayArrow(false)); }

void drawPanelLink(Graphics& g, Rectangle<float> c, int frame, int)
{
    juce::Path p;
    p.addRoundedRectangle(12.0f, 28.0f, 28.0f, 16.0f, 8.0f);
    p.addRoundedRectangle(32.0f, 28.0f, 28.0f, 16.0f, 8.0f);
    drawPanelKey(g, c, frame, p);
}
