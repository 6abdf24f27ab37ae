/*
 * Paints the artwork for a set of rack-effect front panels and for the switches, lamps and badges
 * that go with them, using JUCE drawing calls. The panel painters fill their cell with a screwed
 * rack plate, then put fields, knob scales and captions at fixed coordinates, so they expect a
 * cell whose top left is at 0, 0. The control painters work from the cell they are given and pick
 * their look from the frame number. Nothing is kept between calls, and paint order matters: later
 * shapes cover earlier ones.
 */
#include "shapingpics.h"

#include "fxpanels.h"

namespace
{
using juce::Colour;
using juce::Graphics;
using juce::Justification;
using juce::Rectangle;

// Opaque near-white used for captions on dark or coloured ground; the first byte of the value is
// alpha. Panels with a pale plate pass their own dark colour for the title instead.
const Colour ink(0xffe8e8e8);
const Colour fieldColour(0xff141414);

// A rack unit of one colour, lighter at the top, with a rim and four screws.
void drawUnit(Graphics& g, Rectangle<float> c, Colour colour)
{
    // Both gradient points have x 0, so the shading runs straight down, from the top edge of this
    // cell to its bottom edge.
    g.setGradientFill(juce::ColourGradient(colour.brighter(0.2f), 0.0f, c.getY(), colour.darker(0.5f), 0.0f,
                                           c.getBottom(), false));
    g.fillRoundedRectangle(c, 4.0f);
    g.setColour(colour.darker(0.9f));
    // A stroke is centred on its path, so the half-pixel inset keeps the 1 px rim wholly inside
    // the cell.
    g.drawRoundedRectangle(c.reduced(0.5f), 4.0f, 1.0f);
    // Screw centres sit 8 px in from each edge. With a radius of 3 a screw covers 5 to 11 px from
    // the edge, so panel content has to stay clear of the corners.
    for (const float x : { c.getX() + 8.0f, c.getRight() - 8.0f })
        for (const float y : { c.getY() + 8.0f, c.getBottom() - 8.0f })
        {
            g.setColour(Colour(0xff8a8a8a));
            g.fillEllipse(x - 3.0f, y - 3.0f, 6.0f, 6.0f);
            g.setColour(Colour(0xff2a2a2a));
            g.drawLine(x - 2.0f, y, x + 2.0f, y, 1.0f);
        }
}

// Dark plate on which light captions stay readable. The 1.5 px frame is centred on the edge of r
// and so reaches 0.75 px beyond it.
void drawField(Graphics& g, Rectangle<float> r, Colour frame = Colour(0xff3a3a3a))
{
    g.setColour(fieldColour);
    g.fillRoundedRectangle(r, 5.0f);
    g.setColour(frame);
    g.drawRoundedRectangle(r, 5.0f, 1.5f);
}

void drawText(Graphics& g, Rectangle<float> r, const char* text, float size, Colour colour,
              Justification where = Justification::centred, bool bold = true)
{
    // The box is rounded to whole pixels because drawFittedText takes integers. Text that is too
    // wide may wrap to a second line, the limit passed here, and is squeezed if it still doesn't
    // fit. Keep the strings plain ASCII, which juce::String expects of a const char*.
    g.setColour(colour);
    g.setFont(juce::Font(size, bold ? juce::Font::bold : juce::Font::plain));
    g.drawFittedText(text, r.toNearestInt(), where, 2);
}

// Light captions on a dark field.
struct Label
{
    // Top left of the caption box in panel coordinates, not relative to a field. The text is
    // centred in the box, so widening it to the right also moves the text.
    float x;
    float y;
    float width;
    float height;
    const char* text;
    float size;
};

// N is deduced from the array, so rows can be added to a caption table without touching a count.
template <size_t N> void drawLabels(Graphics& g, const Label (&labels)[N])
{
    for (const Label& l : labels)
        drawText(g, Rectangle<float>(l.x, l.y, l.width, l.height), l.text, l.size, ink);
}

struct Scale
{
    // Top left of the knob's square; its side is not stored here but passed to drawScales, so
    // knobs in one table share a size. Whole-number literals are fine in these tables, but a
    // computed coordinate must already be float, since braces reject narrowing.
    float x;
    float y;
    const char* caption;
    const char* low;
    const char* high;
};

// Unlike drawLabels this takes a plain pointer, so count must match the table by hand: 12 for the
// mood panel, 9 for the tremolo, 3 for each half of a split unit.
void drawScales(Graphics& g, const Scale* scales, int count, float size)
{
    for (int i = 0; i < count; ++i)
        drawKnobScale(g, Rectangle<float>(scales[i].x, scales[i].y, size, size), scales[i].caption, scales[i].low,
                      scales[i].high);
}

// A button of the dimensional chorus: raised when released, inset and
// darker when pressed in.
void drawPushButton(Graphics& g, Rectangle<float> c, int frame, Colour colour)
{
    // Frame 1 alone means pressed; any other number draws the released button.
    const bool pressed = frame == 1;
    // The extra 1 px inset on each side makes the button look sunk: a 30 px wide cell gives a 27
    // px body when released and 25 px when pressed.
    const auto body = c.reduced(pressed ? 2.5f : 1.5f);
    const Colour face = pressed ? colour.darker(0.35f) : colour;
    // Released, the top edge is lightened to catch the light. Pressed, brighter(0) leaves the
    // already darkened face as it is, so the highlight goes.
    g.setGradientFill(juce::ColourGradient(face.brighter(pressed ? 0.0f : 0.3f), 0.0f, body.getY(),
                                           face.darker(0.3f), 0.0f, body.getBottom(), false));
    g.fillRoundedRectangle(body, 2.0f);
    g.setColour(Colour(0xff050505));
    g.drawRoundedRectangle(body, 2.0f, 1.0f);
}

// A square switch whose lamp window lights in colour.
void drawLampSwitch(Graphics& g, Rectangle<float> c, int frame, Colour colour)
{
    const auto body = c.reduced(1.0f);
    g.setGradientFill(juce::ColourGradient(Colour(0xff5a5a5a), 0.0f, body.getY(), Colour(0xff262626), 0.0f,
                                           body.getBottom(), false));
    g.fillRoundedRectangle(body, 2.0f);
    g.setColour(Colour(0xff0a0a0a));
    g.drawRoundedRectangle(body, 2.0f, 1.0f);
    // darker(2.5) divides each colour channel by 3.5, taking a full 255 down to about 73, so the
    // unlit window keeps a dim tint of its lit colour.
    g.setColour(frame == 1 ? colour : colour.darker(2.5f));
    g.fillRoundedRectangle(body.reduced(4.0f), 1.5f);
}
} // namespace

void drawMoodPanel(Graphics& g, Rectangle<float> c, int, int)
{
    drawUnit(g, c, Colour(0xff202226));
    drawField(g, Rectangle<float>(40.0f, 22.0f, 580.0f, 176.0f), Colour(0xff3d7bd8));
    // Two rows of six knobs, 99 px apart across and 83 px down. The last column ends at 553 + 42 =
    // 595, inside the field's right edge at 620.
    const Scale scales[12] = {
        { 58, 44, "speed", "", "" },    { 157, 44, "depth", "", "" },     { 256, 44, "reso", "", "" },
        { 355, 44, "base", "", "" },    { 454, 44, "mode", "HP", "Notch" }, { 553, 44, "mix", "", "" },
        { 58, 127, "wave", "", "" },    { 157, 127, "phase", "", "" },    { 256, 127, "env mod", "", "" },
        { 355, 127, "attack", "", "" }, { 454, 127, "release", "", "" },  { 553, 127, "drive", "", "" },
    };
    drawScales(g, scales, 12, 42.0f);
    drawText(g, Rectangle<float>(630.0f, 30.0f, 110.0f, 34.0f), "mood", 26.0f, Colour(0xff6aa8ff));
    // BP and LP are the positions between the HP and Notch ends of the mode knob, placed by hand
    // around its upper right because a Scale holds just two end marks. The other captions lie to
    // the right of the field, directly on the plate.
    const Label labels[] = {
        { 470, 28, 20, 10, "BP", 8 },      { 486, 36, 20, 10, "LP", 8 },        { 626, 100, 17, 12, "2", 10 },
        { 684, 100, 17, 12, "4", 10 },     { 636, 131, 55, 12, "poles", 10 },   { 622, 154, 24, 12, "off", 10 },
        { 680, 154, 24, 12, "on", 10 },    { 626, 185, 75, 12, "sidechain", 10 },
    };
    drawLabels(g, labels);
}

void drawTremoloPanel(Graphics& g, Rectangle<float> c, int, int)
{
    drawUnit(g, c, Colour(0xff2f7a3c));
    drawText(g, Rectangle<float>(18.0f, 40.0f, 130.0f, 60.0f), "Stereo Tremolo", 18.0f, ink);
    drawField(g, Rectangle<float>(150.0f, 26.0f, 395.0f, 170.0f));
    // Five columns 77 px apart; the top row fills four of them and leaves the place above RELEASE
    // free.
    const Scale scales[9] = {
        { 167, 43, "SPEED", "", "" },    { 244, 43, "PHASE", "", "" },    { 321, 43, "WAVE", "Tri", "Squ" },
        { 398, 43, "DEPTH", "", "" },    { 167, 138, "ENV SPD", "", "" }, { 244, 138, "ENV DPTH", "", "" },
        { 321, 138, "ATTACK", "", "" },  { 398, 138, "HOLD", "", "" },    { 475, 138, "RELEASE", "", "" },
    };
    drawScales(g, scales, 9, 35.0f);
}

void drawImagerPanel(Graphics& g, Rectangle<float> c, int, int)
{
    drawUnit(g, c, Colour(0xff7c7f84));
    drawText(g, Rectangle<float>(16.0f, 30.0f, 78.0f, 60.0f), "STEREO\nIMAGER", 13.0f, Colour(0xff151515));
    drawField(g, Rectangle<float>(90.0f, 20.0f, 590.0f, 100.0f));
    const char* const captions[7] = { "BALANCE", "MONO PAN", "STEREO PAN", "SHV GAIN", "SHV FREQ", "SHV Q",
                                      "OUT GAIN" };
    // The knob cells are 38 by 34, so drawKnobScale is called directly; drawScales can only make
    // squares. The seventh starts at 103 + 87 * 6 = 625 and ends at 663, within the field's edge
    // at 680.
    for (int k = 0; k < 7; ++k)
        drawKnobScale(g, Rectangle<float>(103.0f + 87.0f * static_cast<float>(k), 50.0f, 38.0f, 34.0f), captions[k],
                      "", "");
}

void drawEdisonPanel(Graphics& g, Rectangle<float> c, int, int)
{
    drawUnit(g, c, Colour(0xffe6e6e2));
    drawText(g, Rectangle<float>(14.0f, 30.0f, 72.0f, 60.0f), "Edison\nEX1", 15.0f, Colour(0xff202020));
    drawField(g, Rectangle<float>(88.0f, 8.0f, 590.0f, 117.0f));
    const Label labels[] = {
        { 95, 10, 40, 12, "On", 9.5f },       { 85, 61, 60, 12, "M/S Input", 9.5f },
        { 610, 61, 64, 12, "M/S Output", 9.5f }, { 300, 10, 162, 12, "Phase Correlation Meter", 9.5f },
        { 296, 32, 30, 10, "MONO", 8 },       { 366, 32, 14, 10, "90", 8 },
        { 440, 32, 22, 10, "180", 8 },
    };
    drawLabels(g, labels);
    const char* const captions[5] = { "St Spread", "LMF Spread", "Balance", "Center Dist", "Output Gain" };
    for (int k = 0; k < 5; ++k)
        drawKnobScale(g, Rectangle<float>(186.0f + 87.0f * static_cast<float>(k), 57.0f, 38.0f, 34.0f), captions[k],
                      "", "");
    // Row of eleven unlit meter lamps, 14 px apart from 304 to 458. The MONO and 180 captions are
    // centred under the first and last, at 311 and 451. Inset and corner radius match
    // drawCorrelationLamp, so moving or resizing one calls for the same change in the other.
    for (int i = 0; i < 11; ++i)
    {
        const Rectangle<float> lamp(304.0f + 14.0f * static_cast<float>(i), 23.0f, 14.0f, 7.0f);
        g.setColour(Colour(0xff050505));
        g.fillRect(lamp);
        g.setColour(Colour(0xff2c2c2c));
        g.fillRoundedRectangle(lamp.reduced(1.5f), 1.0f);
    }
}

void drawWaveDesignerPanel(Graphics& g, Rectangle<float> c, int, int)
{
    drawUnit(g, c, Colour(0xff2d56a6));
    drawText(g, Rectangle<float>(14.0f, 30.0f, 90.0f, 60.0f), "Wave Designer", 17.0f, ink);
    const char* const halves[2] = { "A", "B" };
    for (int half = 0; half < 2; ++half)
    {
        // Left edge of the half's first knob, from which everything else in the half is measured.
        // The fields run from 114 to 366 and from 440 to 692.
        const float left = half == 0 ? 140.0f : 466.0f;
        drawField(g, Rectangle<float>(left - 26.0f, 18.0f, 252.0f, 96.0f), Colour(0xff9fb8e8));
        drawText(g, Rectangle<float>(left - 22.0f, 22.0f, 16.0f, 16.0f), halves[half], 13.0f, ink);
        const Scale scales[3] = { { left, 37, "ATTACK", "-100", "+100" },
                                  { left + 80.0f, 37, "SUSTAIN", "-100", "+100" },
                                  { left + 160.0f, 37, "GAIN", "-24", "+24" } };
        drawScales(g, scales, 3, 35.0f);
    }
}

void drawSoundMaxerPanel(Graphics& g, Rectangle<float> c, int, int)
{
    drawUnit(g, c, Colour(0xff8b8d90));
    drawText(g, Rectangle<float>(672.0f, 30.0f, 80.0f, 60.0f), "SOUND MAXER", 15.0f, Colour(0xff151515));
    const char* const halves[2] = { "A", "B" };
    for (int half = 0; half < 2; ++half)
    {
        // Each half is 288 px wide, so a shift of 296 leaves an 8 px gap: the plates cover 82 to
        // 370 and 378 to 666, just short of the title at 672.
        const float shift = 296.0f * static_cast<float>(half);
        g.setColour(Colour(0xff8e1a16));
        g.fillRoundedRectangle(Rectangle<float>(82.0f + shift, 16.0f, 288.0f, 104.0f), 4.0f);
        drawText(g, Rectangle<float>(86.0f + shift, 72.0f, 40.0f, 20.0f), halves[half], 16.0f, ink);
        drawText(g, Rectangle<float>(92.0f + shift, 47.0f, 30.0f, 11.0f), "IN", 9.0f, ink);
        const Scale scales[3] = { { 141.0f + shift, 44, "LO CONTOUR", "0", "10" },
                                  { 224.0f + shift, 44, "PROCESS", "0", "10" },
                                  { 307.0f + shift, 44, "GAIN", "-12", "+12" } };
        drawScales(g, scales, 3, 46.0f);
    }
}

void drawSuboctaverPanel(Graphics& g, Rectangle<float> c, int, int)
{
    drawUnit(g, c, Colour(0xff6e1a1e));
    drawText(g, Rectangle<float>(20.0f, 70.0f, 120.0f, 60.0f), "Sub Octaver", 20.0f, ink);
    drawField(g, Rectangle<float>(150.0f, 28.0f, 372.0f, 166.0f));
    for (int half = 0; half < 2; ++half)
    {
        const float top = 44.0f + 86.0f * static_cast<float>(half);
        // Knobs follow a 70 px step, with the place at 324 skipped to make room for the range slot
        // and its marks.
        const Scale scales[3] = { { 254, top, "DIRECT", "MIN", "MAX" },
                                  { 394, top, "OCT1", "MIN", "MAX" },
                                  { 464, top, "OCT2", "MIN", "MAX" } };
        drawScales(g, scales, 3, 35.0f);
        g.setColour(Colour(0xff050505));
        // Empty slot for the range lever, starting 3 px above the knobs and ending 3 px below
        // them, at top + 38.
        g.fillRoundedRectangle(Rectangle<float>(341.0f, top - 3.0f, 26.0f, 41.0f), 3.0f);
        // Listed from the top down, which must agree with drawRangeSwitch, where the highest frame
        // stands at the top.
        const char* const marks[3] = { "HI", "MID", "LO" };
        for (int m = 0; m < 3; ++m)
            drawText(g, Rectangle<float>(367.0f, top - 2.0f + 13.0f * static_cast<float>(m), 24.0f, 11.0f), marks[m],
                     7.5f, ink, Justification::centredLeft, false);
        drawText(g, Rectangle<float>(335.0f, top + 37.0f, 40.0f, 11.0f), "RANGE", 9.0f, ink);
    }
}

void drawDimensionalPanel(Graphics& g, Rectangle<float> c, int, int)
{
    drawUnit(g, c, Colour(0xff121212));
    drawText(g, Rectangle<float>(90.0f, 15.0f, 44.0f, 12.0f), "STEREO", 9.0f, ink);
    drawText(g, Rectangle<float>(90.0f, 70.0f, 44.0f, 12.0f), "DRY", 9.0f, ink);
    const char* const modes[5] = { "OFF", "1", "2", "3", "4" };
    // Captions are 30 px wide at a 32 px step, so the five span 161 to 319, exactly the width of
    // the MODE box beneath them.
    for (int j = 0; j < 5; ++j)
        drawText(g, Rectangle<float>(161.0f + 32.0f * static_cast<float>(j), 53.0f, 30.0f, 12.0f), modes[j], 9.0f,
                 ink);
    drawText(g, Rectangle<float>(161.0f, 68.0f, 158.0f, 12.0f), "MODE", 9.5f, ink);
    drawText(g, Rectangle<float>(360.0f, 36.0f, 250.0f, 50.0f), "Dimensional Chorus", 22.0f, Colour(0xffd8241c));
}

void drawMoodSwitch(Graphics& g, Rectangle<float> c, int frame, int)
{
    drawLampSwitch(g, c, frame, Colour(0xff6aa8ff));
}

void drawMoodLamp(Graphics& g, Rectangle<float> c, int frame, int)
{
    g.setColour(Colour(0xff050505));
    g.fillEllipse(c.reduced(0.5f));
    // Frame 1 is lit; any other frame shows the dark red lens. The larger black disc drawn first
    // remains as a 1 px ring.
    g.setColour(frame == 1 ? Colour(0xffff3020) : Colour(0xff3a1210));
    g.fillEllipse(c.reduced(1.5f));
}

void drawGreenSwitch(Graphics& g, Rectangle<float> c, int frame, int) { drawLampSwitch(g, c, frame, Colour(0xff3ee05a)); }

void drawAmberSwitch(Graphics& g, Rectangle<float> c, int frame, int) { drawLampSwitch(g, c, frame, Colour(0xffffb020)); }

void drawCorrelationLamp(Graphics& g, Rectangle<float> c, int frame, int)
{
    const juce::uint32 colours[3] = { 0xff3ee05a, 0xffffb020, 0xffff3020 };
    g.setColour(Colour(0xff050505));
    g.fillRect(c);
    // Frames 0, 1 and 2 give green, amber and red. A number outside that range falls back to green
    // rather than reading past the table.
    g.setColour(Colour(colours[frame >= 0 && frame < 3 ? frame : 0]));
    g.fillRoundedRectangle(c.reduced(1.5f), 1.0f);
}

void drawMaxerSwitch(Graphics& g, Rectangle<float> c, int frame, int)
{
    g.setColour(Colour(0xff101010));
    g.fillEllipse(c.reduced(0.5f));
    // The cap is inset 2 px further than the black disc, which leaves a dark collar around it in
    // both states.
    g.setColour(frame == 1 ? Colour(0xffff4a30) : Colour(0xff5a5a5a));
    g.fillEllipse(c.reduced(2.5f));
}

void drawRangeSwitch(Graphics& g, Rectangle<float> c, int frame, int frames)
{
    const auto slot = Rectangle<float>(c.getCentreX() - 3.0f, c.getY() + 3.0f, 6.0f, c.getHeight() - 6.0f);
    g.setColour(Colour(0xff000000));
    g.fillRoundedRectangle(slot, 2.0f);
    // Frame 0 (LO) at the bottom, the last (HI) at the top.
    const float travel = c.getHeight() - 16.0f;
    // Travel is the height less the 12 px lever and a 2 px margin at each end. In a cell 40 px
    // high with 3 frames it is 24, so the lever's top is at 26, 14 and 2 for frames 0, 1 and 2.
    // There must be at least two frames, since the step divides by frames - 1, and frame must lie
    // within 0 to frames - 1 to keep the lever in its cell.
    const float y = c.getY() + 2.0f + travel * (1.0f - static_cast<float>(frame) / static_cast<float>(frames - 1));
    const Rectangle<float> lever(c.getX() + 3.0f, y, c.getWidth() - 6.0f, 12.0f);
    g.setGradientFill(juce::ColourGradient(Colour(0xffe0e0e0), 0.0f, lever.getY(), Colour(0xff7a7a7a), 0.0f,
                                           lever.getBottom(), false));
    g.fillRoundedRectangle(lever, 2.0f);
    g.setColour(Colour(0xff202020));
    // Grip line across the middle of the lever, stopping 2 px short of each side.
    g.drawLine(lever.getX() + 2.0f, lever.getCentreY(), lever.getRight() - 2.0f, lever.getCentreY(), 1.0f);
}

void drawHalfBadge(Graphics& g, Rectangle<float> c, int frame, int)
{
    g.setColour(Colour(0xff1a1a1a));
    g.fillRoundedRectangle(c.reduced(0.5f), 3.0f);
    // Frame 0 is half A; every other frame reads B.
    drawText(g, c, frame == 0 ? "A" : "B", 15.0f, juce::Colours::white);
}

void drawDimensionalPower(Graphics& g, Rectangle<float> c, int frame, int)
{
    // The button goes down first because its fill would cover the lamp and the caption.
    drawPushButton(g, c, frame, Colour(0xff3a3a3a));
    const float cx = c.getCentreX();
    g.setColour(frame == 1 ? Colour(0xffff2a1a) : Colour(0xff4a1410));
    // Lamp and caption are placed from the cell, not from the button body, so they stay still when
    // the body shrinks on a press.
    g.fillEllipse(cx - 4.0f, c.getY() + 8.0f, 8.0f, 8.0f);
    drawText(g, Rectangle<float>(c.getX(), c.getBottom() - 22.0f, c.getWidth(), 12.0f), "POWER", 8.0f, ink);
}

void drawDimensionalGrey(Graphics& g, Rectangle<float> c, int frame, int)
{
    // The grey, yellow and red buttons differ in base colour alone; shape and pressed look come
    // from drawPushButton, so a change there alters all of them and the power button too.
    drawPushButton(g, c, frame, Colour(0xff9a9a9a));
}

void drawDimensionalYellow(Graphics& g, Rectangle<float> c, int frame, int)
{
    drawPushButton(g, c, frame, Colour(0xffe8c21e));
}

void drawDimensionalRed(Graphics& g, Rectangle<float> c, int frame, int)
{
    drawPushButton(g, c, frame, Colour(0xffc8241c));
}
