/*
 * Paints whole rack panels with their printed scales and titles, and the separate strips of knobs,
 * switches and side buttons that go with them. A panel function first calls drawPanel, which moves
 * the origin to the cell's corner; the numbers after that are panel pixels, and the frame picks
 * the model or its title. The smaller pictures skip that step and work from the cell itself.
 * Printed scales and knob pointers both take their directions from knobAngle and onArc, so a
 * change to either moves marks and pointers together. Frames that index a table are not checked
 * and must stay within its length.
 */
#include "tonepanels.h"

#include "fxpanels.h"

#include <cmath>
#include <initializer_list>

namespace
{
using juce::Colour;
using juce::Graphics;
using juce::Justification;
using juce::Rectangle;

constexpr float pi = juce::MathConstants<float>::pi;

const Colour ktecBlue(0xff5d7488);
const Colour ktecInk(0xfff1f1ea);
const Colour cream(0xffeee4c8);
const Colour darkInk(0xff1c1c1c);

// A knob's box on a panel with its caption and end values.
struct ScaledKnob
{
    // The box is in panel pixels from the top left corner. drawScale uses every field, while
    // drawStepLabels reads the box and the caption but not low and high.
    float x;
    float y;
    float w;
    float h;
    const char* caption;
    const char* low;
    const char* high;
};

void drawScale(Graphics& g, const ScaledKnob& k, Colour ink)
{
    const Rectangle<float> box(k.x, k.y, k.w, k.h);
    const auto centre = box.getCentre();
    // The radius follows the height, not the width, so a box wider than it is high still gets a
    // round scale. A height of 51 gives 26.5, with long ticks ending at 30.5 and short ones at 29.
    const float r = k.h * 0.5f + 1.0f;
    g.setColour(ink.withAlpha(0.8f));
    for (int i = 0; i < 11; ++i)
    {
        const float a = knobAngle(i, 11);
        // Ticks 0, 5 and 10 are the long ones: both ends and the middle.
        const bool major = i % 5 == 0;
        g.drawLine(juce::Line<float>(onArc(centre, r, a), onArc(centre, r + (major ? 4.0f : 2.5f), a)),
                   major ? 1.5f : 1.0f);
    }
    g.setColour(ink);
    g.setFont(juce::Font(9.0f));
    // The end values hang 6 pixels outside the box on both sides. For a box at x 84 that is 50
    // wide, the low value starts at 78 and the high one ends at 140, leaving a gap of 12 in the
    // middle.
    const float labelY = box.getBottom() - 1.0f;
    g.drawText(k.low, Rectangle<float>(box.getX() - 6.0f, labelY, k.w * 0.5f, 10.0f), Justification::centredLeft,
               false);
    g.drawText(k.high, Rectangle<float>(centre.x + 6.0f, labelY, k.w * 0.5f, 10.0f), Justification::centredRight,
               false);
    g.setFont(juce::Font(10.5f, juce::Font::bold));
    // The caption area is 90 wide whatever the knob's size, so on closely spaced panels
    // neighbouring areas overlap and the words themselves must be short enough not to meet.
    g.drawText(k.caption, Rectangle<float>(centre.x - 45.0f, labelY + 9.0f, 90.0f, 12.0f), Justification::centred,
               false);
}

void drawScales(Graphics& g, std::initializer_list<ScaledKnob> knobs, Colour ink)
{
    for (const ScaledKnob& k : knobs)
        drawScale(g, k, ink);
}

// Value labels around a stepped control, at the frames of its pointer strip.
void drawStepLabels(Graphics& g, const ScaledKnob& k, int firstFrame, std::initializer_list<const char*> labels,
                    Colour ink)
{
    const Rectangle<float> box(k.x, k.y, k.w, k.h);
    const auto centre = box.getCentre();
    g.setColour(ink);
    g.setFont(juce::Font(9.0f));
    // Labels stand 6 frames apart on a 51-frame strip. To centre n labels on the middle frame, 25,
    // the first must be 25 - 3 * (n - 1): 16 for four labels, 13 for five and 7 for seven. The
    // last frame used must not pass 50.
    int frame = firstFrame;
    for (const char* label : labels)
    {
        // The point on the arc becomes the middle of a 24 by 10 text area, so long and short
        // labels sit evenly round the knob.
        const auto at = onArc(centre, k.h * 0.5f + 8.0f, knobAngle(frame, 51));
        g.drawText(label, Rectangle<float>(at.x - 12.0f, at.y - 5.0f, 24.0f, 10.0f), Justification::centred, false);
        frame += 6;
    }
    g.setFont(juce::Font(10.5f, juce::Font::bold));
    g.drawText(k.caption, Rectangle<float>(centre.x - 45.0f, box.getBottom() + 6.0f, 90.0f, 12.0f),
               Justification::centred, false);
}

void drawCaption(Graphics& g, Rectangle<float> r, const char* text, Colour ink, float size = 10.5f)
{
    g.setColour(ink);
    g.setFont(juce::Font(size, juce::Font::bold));
    g.drawText(text, r, Justification::centred, false);
}

void drawScrew(Graphics& g, juce::Point<float> c)
{
    g.setColour(Colour(0xffb8b8b0));
    g.fillEllipse(c.x - 5.0f, c.y - 5.0f, 10.0f, 10.0f);
    g.setColour(Colour(0xff4a4a48));
    g.drawLine(c.x - 3.5f, c.y - 3.5f, c.x + 3.5f, c.y + 3.5f, 1.2f);
}

// A flat panel in a colour with two screws at each side; the cell's origin
// becomes (0, 0), so one drawing serves every frame of a stack.
Rectangle<float> drawPanel(Graphics& g, Rectangle<float> cell, Colour colour)
{
    // The origin is still moved on return, so callers must draw in panel coordinates and not add
    // the cell's position again. Whoever draws several panels with one Graphics has to save and
    // restore its state around each. The position is cut to whole pixels.
    g.setOrigin(cell.getPosition().toInt());
    const Rectangle<float> c(0.0f, 0.0f, cell.getWidth(), cell.getHeight());
    // The gradient runs from lighter at the top to darker at the bottom, over the panel's full
    // height.
    g.setGradientFill(
        juce::ColourGradient(colour.brighter(0.15f), 0.0f, 0.0f, colour.darker(0.25f), 0.0f, c.getBottom(), false));
    g.fillRect(c);
    g.setColour(colour.darker(0.7f));
    g.drawRect(c, 1.0f);
    for (const float x : { 16.0f, c.getRight() - 16.0f })
        for (const float y : { 16.0f, c.getBottom() - 16.0f })
            drawScrew(g, { x, y });
    return c;
}

void drawNamePlate(Graphics& g, Rectangle<float> r, const char* name)
{
    g.setColour(Colour(0xff1e2328));
    g.fillRoundedRectangle(r, 3.0f);
    // This gold stays set for the name as well as the rim.
    g.setColour(Colour(0xffc8b478));
    g.drawRoundedRectangle(r.reduced(2.0f), 2.0f, 1.0f);
    g.setFont(juce::Font(r.getHeight() * 0.42f, juce::Font::bold));
    g.drawText(name, r, Justification::centred, false);
}

void drawKtecOne(Graphics& g)
{
    // Each box is the place of one knob, so moving a knob on the panel means changing its entry
    // here; ticks, end values and caption follow from it.
    drawScales(g,
               { { 84, 25, 50, 51, "GAIN", "-12", "+12" },
                 { 182, 25, 50, 51, "LO BOOST", "0", "10" },
                 { 282, 25, 50, 51, "LO ATT", "0", "10" },
                 { 428, 25, 50, 51, "HI BOOST", "0", "10" },
                 { 528, 25, 50, 51, "HI ATT", "0", "10" },
                 { 355, 124, 50, 51, "HI BANDWIDTH", "0", "10" } },
               ktecInk);
    // The selector points left, up and right.
    g.setColour(ktecInk);
    g.setFont(juce::Font(9.0f));
    // The three numbers surround the point (672, 53), on the sides that drawAttenSelector's frames
    // 0, 1 and 2 point to. The caption below is centred on the same x.
    g.drawText("5", Rectangle<float>(634.0f, 48.0f, 12.0f, 10.0f), Justification::centred, false);
    g.drawText("10", Rectangle<float>(660.0f, 16.0f, 24.0f, 10.0f), Justification::centred, false);
    g.drawText("20", Rectangle<float>(698.0f, 48.0f, 14.0f, 10.0f), Justification::centred, false);
    drawCaption(g, { 627.0f, 84.0f, 90.0f, 12.0f }, "ATT SEL", ktecInk);
    // Four labels from frame 16 fall on 16, 22, 28 and 34; the seven on the next line run from 7
    // to 43. Adding or removing a value means changing the first frame too, or the set is no
    // longer centred.
    drawStepLabels(g, { 230, 122, 56, 56, "LO FREQ", "", "" }, 16, { "20", "30", "60", "100" }, ktecInk);
    drawStepLabels(g, { 476, 122, 56, 56, "HI FREQ", "", "" }, 7, { "3", "4", "5", "8", "10", "12", "16" },
                   ktecInk);
    drawCaption(g, { 148.0f, 180.0f, 60.0f, 12.0f }, "IN", ktecInk);
    drawCaption(g, { 640.0f, 188.0f, 70.0f, 12.0f }, "TRANSF", ktecInk);
    // OFF goes on the left and ON on the right because drawKtecTransformer leans left in frame 0
    // and right in frame 1.
    drawCaption(g, { 628.0f, 146.0f, 24.0f, 10.0f }, "OFF", ktecInk, 8.5f);
    drawCaption(g, { 700.0f, 146.0f, 24.0f, 10.0f }, "ON", ktecInk, 8.5f);
    drawNamePlate(g, { 30.0f, 180.0f, 110.0f, 24.0f }, "PROGRAM EQ 1");
}

void drawKtecFive(Graphics& g)
{
    drawScales(g,
               { { 91, 26, 50, 51, "GAIN", "-12", "+12" },
                 { 240, 125, 50, 51, "LO BOOST", "0", "10" },
                 { 356, 125, 50, 51, "MID CUT", "0", "10" },
                 { 472, 125, 50, 51, "HI BOOST", "0", "10" } },
               ktecInk);
    // Both stepped controls have five values, so both start at frame 13 and end at 37.
    drawStepLabels(g, { 237, 23, 56, 56, "LO FREQ", "", "" }, 13, { "200", "300", "500", "700", "1000" }, ktecInk);
    drawStepLabels(g, { 469, 23, 56, 56, "HI FREQ", "", "" }, 13, { "1.5", "2", "3", "4", "5" }, ktecInk);
    // The mid frequency turns through the whole strip.
    const ScaledKnob mid{ 353, 23, 56, 56, "MID FREQ", "200", "7" };
    drawScale(g, mid, ktecInk);
    drawCaption(g, { 141.0f, 181.0f, 60.0f, 12.0f }, "IN", ktecInk);
    drawCaption(g, { 642.0f, 189.0f, 70.0f, 12.0f }, "TRANSF", ktecInk);
    drawCaption(g, { 630.0f, 147.0f, 24.0f, 10.0f }, "OFF", ktecInk, 8.5f);
    drawCaption(g, { 702.0f, 147.0f, 24.0f, 10.0f }, "ON", ktecInk, 8.5f);
    drawNamePlate(g, { 590.0f, 30.0f, 140.0f, 28.0f }, "PROGRAM EQ 5");
}

// A letter centred on a rounded plate.
void drawLetterButton(Graphics& g, Rectangle<float> c, const char* letter, Colour ink, Colour paper)
{
    const auto plate = c.reduced(1.0f);
    g.setColour(paper);
    g.fillRoundedRectangle(plate, 3.0f);
    // The rim is derived from the plate's colour, so it suits each unit without a colour of its
    // own.
    g.setColour(paper.darker(0.5f));
    g.drawRoundedRectangle(plate, 3.0f, 1.0f);
    g.setColour(ink);
    g.setFont(juce::Font(c.getHeight() * 0.7f, juce::Font::bold));
    g.drawText(letter, c, Justification::centred, false);
}

void drawSideLetters(Graphics& g, Rectangle<float> c, int frame, Colour ink, Colour paper)
{
    // Any frame other than 0 gives B.
    drawLetterButton(g, c, frame == 0 ? "A" : "B", ink, paper);
}

// A ring lamp: the dark ring alone, or the ring round a lit green lamp.
void drawRingLamp(Graphics& g, Rectangle<float> c, int frame, Colour ring)
{
    const auto outer = c.reduced(1.0f);
    g.setColour(ring);
    g.fillEllipse(outer);
    // Taking 22 percent off each side leaves a lamp 56 percent as wide as the ring. The dark disc
    // is painted in both states, and the lit one is a pixel smaller all round, so a dark line
    // still parts it from the ring.
    const auto lamp = outer.reduced(outer.getWidth() * 0.22f);
    g.setColour(Colour(0xff101010));
    g.fillEllipse(lamp);
    if (frame == 1)
    {
        g.setGradientFill(juce::ColourGradient(Colour(0xffb6ff8a), lamp.getCentreX(), lamp.getY(),
                                               Colour(0xff1f9a18), lamp.getCentreX(), lamp.getBottom(), false));
        g.fillEllipse(lamp.reduced(1.0f));
    }
}

void drawTitle(Graphics& g, Rectangle<float> r, const char* text, Colour ink, float size)
{
    g.setColour(ink);
    g.setFont(juce::Font(size, juce::Font::bold | juce::Font::italic));
    g.drawText(text, r, Justification::centredLeft, false);
}
} // namespace

void drawKtecPanels(Graphics& g, Rectangle<float> cell, int frame, int)
{
    // Must come before the lettering: it paints over the whole cell and sets the origin that the
    // fixed coordinates below count from.
    drawPanel(g, cell, ktecBlue);
    if (frame == 0)
        drawKtecOne(g);
    else
        drawKtecFive(g);
}

void drawKtecSide(Graphics& g, Rectangle<float> c, int frame, int)
{
    static const char* const labels[] = { "A", "B", "Stereo" };
    // The same shade as the top of the panel's gradient, so the label blends with the panel.
    g.setColour(ktecBlue.brighter(0.15f));
    g.fillRect(c);
    g.setColour(ktecInk);
    g.drawRoundedRectangle(c.reduced(4.0f, 5.0f), 3.0f, 1.0f);
    // The longer third word gets a smaller font to fit the frame that the single letters share.
    g.setFont(juce::Font(frame == 2 ? 13.0f : 16.0f, juce::Font::bold));
    g.drawText(labels[frame], c, Justification::centred, false);
}

void drawPointerKnob(Graphics& g, Rectangle<float> c, int frame, int frames)
{
    const auto centre = c.getCentre();
    // The 4 pixels left free hold the pointer, which passes the rim by 2, and the shadow, which is
    // shifted 2 down. In a 50 by 51 cell the radius is 21 and the pointer ends at 23, short of the
    // ticks that start at 26.5 round a box of that size.
    const float r = std::min(c.getWidth(), c.getHeight()) * 0.5f - 4.0f;
    const float angle = knobAngle(frame, frames);
    g.setColour(Colour(0x60000000));
    g.fillEllipse(centre.x - r, centre.y - r + 2.0f, 2 * r, 2 * r);
    g.setGradientFill(juce::ColourGradient(Colour(0xff474747), centre.x, centre.y - r, Colour(0xff080808), centre.x,
                                           centre.y + r, false));
    g.fillEllipse(centre.x - r, centre.y - r, 2 * r, 2 * r);
    g.setColour(Colour(0xffffffff));
    g.drawLine(juce::Line<float>(centre, onArc(centre, r + 2.0f, angle)), 2.5f);
}

void drawAttenSelector(Graphics& g, Rectangle<float> c, int frame, int)
{
    const float angles[] = { -0.5f * pi, 0.0f, 0.5f * pi };
    const auto centre = c.getCentre();
    // The head is built around (0, 0) pointing up, so that it can be turned about its own middle
    // and only then moved to the cell's centre. Moving it first would swing it round the cell's
    // corner instead.
    juce::Path head;
    head.addEllipse(-9.0f, -9.0f, 18.0f, 18.0f);
    head.addTriangle(-6.0f, -4.0f, 6.0f, -4.0f, 0.0f, -24.0f);
    g.setColour(Colour(0xff121212));
    g.fillPath(head, juce::AffineTransform::rotation(angles[frame]).translated(centre.x, centre.y));
    g.setColour(Colour(0xffffffff));
    // Takes the same angle as the head and stops at 20, inside the point that reaches 24.
    g.drawLine(juce::Line<float>(centre, onArc(centre, 20.0f, angles[frame])), 1.5f);
}

void drawKtecToggle(Graphics& g, Rectangle<float> c, int frame, int)
{
    const auto centre = c.getCentre();
    g.setColour(Colour(0xffc9c9c2));
    g.fillEllipse(centre.x - 9.0f, centre.y - 9.0f, 18.0f, 18.0f);
    g.setColour(Colour(0xff5a5a56));
    g.drawEllipse(centre.x - 9.0f, centre.y - 9.0f, 18.0f, 18.0f, 1.0f);
    // The lever's round end has a radius of 4, so this inset makes it just touch the edge of the
    // cell.
    const float tipY = frame == 1 ? c.getY() + 4.0f : c.getBottom() - 4.0f;
    g.setColour(Colour(0xffe8e8e0));
    g.drawLine(centre.x, centre.y, centre.x, tipY, 5.0f);
    g.fillEllipse(centre.x - 4.0f, tipY - 4.0f, 8.0f, 8.0f);
}

void drawKtecTransformer(Graphics& g, Rectangle<float> c, int frame, int)
{
    const auto centre = c.getCentre().translated(0.0f, 6.0f);
    // 54 degrees to either side of straight up. The pointer is 20 long on a base of radius 15, so
    // its last 5 pixels stick out.
    const float angle = frame == 1 ? 0.3f * pi : -0.3f * pi;
    g.setColour(Colour(0xff101010));
    g.fillEllipse(centre.x - 15.0f, centre.y - 15.0f, 30.0f, 30.0f);
    g.setColour(Colour(0xffffffff));
    g.drawLine(juce::Line<float>(centre, onArc(centre, 20.0f, angle)), 3.0f);
}

void drawEnhancerPanels(Graphics& g, Rectangle<float> cell, int frame, int)
{
    drawPanel(g, cell, cream);
    // The three tables are read with the same index, so an entry added to one needs its partners
    // in the others and a new loop limit.
    const char* const captions[] = { "OUT GAIN", "SPREAD",   "BASS GAIN", "BASS FREQ",
                                     "MID GAIN", "MID Q",    "HI GAIN",   "HI FREQ" };
    const char* const lows[] = { "-12", "0", "0", "1", "0", "1", "0", "1" };
    const char* const highs[] = { "+12", "100", "100", "50", "100", "50", "100", "50" };
    // Knobs stand 68 pixels apart, from x 151 to 627. The second panel leaves out SPREAD, index 1,
    // but keeps its gap, so the other knobs have the same places on both panels.
    for (int k = 0; k < 8; ++k)
        if (frame == 0 || k != 1)
            drawScale(g, { 151.0f + 68.0f * static_cast<float>(k), 47, 37, 37, captions[k], lows[k], highs[k] },
                      darkInk);
    drawCaption(g, { 80.0f, 80.0f, 60.0f, 24.0f }, "SOLO MODE", darkInk, 9.0f);
    drawTitle(g, { 151.0f, 12.0f, 300.0f, 22.0f }, frame == 0 ? "Stereo Enhancer" : "Enhancer", darkInk, 17.0f);
}

void drawExciterPanels(Graphics& g, Rectangle<float> cell, int frame, int)
{
    drawPanel(g, cell, Colour(0xffc4c8cc));
    // Both frames show these same six knobs, 87 pixels apart; the title is what tells the panels
    // apart.
    const ScaledKnob knobs[] = {
        { 174, 38, 58, 57, "TUNE", "1", "10k" },      { 261, 38, 58, 57, "PEAK", "0", "100" },
        { 348, 38, 58, 57, "ZERO FILL", "0", "100" }, { 435, 38, 58, 57, "TIMBRE", "-50", "50" },
        { 522, 38, 58, 57, "HARMONICS", "0", "100" }, { 609, 38, 58, 57, "MIX", "0", "100" },
    };
    for (const ScaledKnob& k : knobs)
        drawScale(g, k, darkInk);
    drawCaption(g, { 82.0f, 80.0f, 60.0f, 24.0f }, "SOLO MODE", darkInk, 9.0f);
    drawTitle(g, { 174.0f, 6.0f, 300.0f, 22.0f }, frame == 0 ? "Stereo Exciter" : "Exciter", darkInk, 17.0f);
}

void drawAmpPanels(Graphics& g, Rectangle<float> cell, int frame, int)
{
    drawPanel(g, cell, Colour(0xff202020));
    const char* const captions[] = { "PREAMP", "BUZZ", "PUNCH", "CRUNCH", "DRIVE", "LEVEL", "LOW", "HIGH" };
    // Listed one by one because the gaps alternate between 60 and 61 pixels, which a single step
    // could not give.
    const float xs[] = { 83, 143, 204, 264, 325, 385, 446, 506 };
    for (int k = 0; k < 8; ++k)
        drawScale(g, { xs[k], 50, 54, 47, captions[k], "", "" }, ktecInk); // too close for end values
    drawCaption(g, { 561.0f, 78.0f, 60.0f, 14.0f }, "CABINET", ktecInk, 9.5f);
    drawTitle(g, { 83.0f, 12.0f, 300.0f, 24.0f }, frame == 0 ? "Guitar Amp" : "Dual Guitar Amp",
              Colour(0xffe8c060), 19.0f);
}

void drawTubePanels(Graphics& g, Rectangle<float> cell, int frame, int)
{
    const auto c = drawPanel(g, cell, Colour(0xfff4f2ee));
    const Colour red(0xffb01818);
    g.setColour(red);
    // Painted after drawPanel so that it covers the lower border. The bottom screws end 11 pixels
    // above the edge, so the 10-pixel band does not touch them.
    g.fillRect(Rectangle<float>(0.0f, c.getBottom() - 10.0f, c.getWidth(), 10.0f));
    // Six knobs in the upper row and four in the lower, which starts at x 350 and leaves the left
    // side free for the two titles.
    const ScaledKnob knobs[] = {
        { 125, 38, 54, 48, "DRIVE", "0", "100" },       { 200, 38, 54, 48, "EVEN", "0", "50" },
        { 275, 38, 54, 48, "ODD", "0", "50" },          { 350, 38, 54, 48, "GAIN", "-12", "+12" },
        { 500, 38, 54, 48, "LO CUT", "20", "200" },     { 575, 38, 54, 48, "HI CUT", "4k", "20k" },
        { 350, 131, 54, 48, "BASS GAIN", "-12", "+12" }, { 425, 131, 54, 48, "BASS FREQ", "50", "400" },
        { 500, 131, 54, 48, "TREBLE GAIN", "-12", "+12" }, { 575, 131, 54, 48, "TREBLE FREQ", "1k", "10k" },
    };
    for (const ScaledKnob& k : knobs)
        drawScale(g, k, red);
    drawTitle(g, { 40.0f, 130.0f, 290.0f, 26.0f }, frame == 0 ? "Tube Stage" : "Dual Tube Stage", red, 20.0f);
    drawTitle(g, { 40.0f, 156.0f, 290.0f, 22.0f }, "Overdrive", darkInk, 15.0f);
}

void drawSilverKnob(Graphics& g, Rectangle<float> c, int frame, int frames)
{
    const auto centre = c.getCentre();
    const float r = std::min(c.getWidth(), c.getHeight()) * 0.5f - 4.0f;
    g.setColour(Colour(0x50000000));
    g.fillEllipse(centre.x - r, centre.y - r + 2.0f, 2 * r, 2 * r);
    // The light falls from the upper left to the lower right, unlike the pointer knob, which is
    // shaded from top to bottom.
    g.setGradientFill(juce::ColourGradient(Colour(0xfff4f4f4), centre.x - r, centre.y - r, Colour(0xff8a8c90),
                                           centre.x + r, centre.y + r, false));
    g.fillEllipse(centre.x - r, centre.y - r, 2 * r, 2 * r);
    g.setColour(Colour(0xff5a5c60));
    g.drawEllipse(centre.x - r, centre.y - r, 2 * r, 2 * r, 1.0f);
    // At 0.7 of the radius the dot stays on the face: in a 37-pixel cell the radius is 14.5 and
    // the dot's outer edge lies at about 13.2.
    const auto dot = onArc(centre, r * 0.7f, knobAngle(frame, frames));
    g.setColour(Colour(0xff202020));
    g.fillEllipse(dot.x - 3.0f, dot.y - 3.0f, 6.0f, 6.0f);
}

void drawEnhancerSolo(Graphics& g, Rectangle<float> c, int frame, int)
{
    const auto square = c.reduced(2.0f);
    g.setColour(frame == 1 ? Colour(0xffe02020) : Colour(0xff9a9a9a));
    g.fillRect(square);
    g.setColour(Colour(0xff303030));
    g.drawRect(square, 1.0f);
}

void drawExciterSolo(Graphics& g, Rectangle<float> c, int frame, int) { drawRingLamp(g, c, frame, Colour(0xff8a8c90)); }

void drawAmpCabinet(Graphics& g, Rectangle<float> c, int frame, int) { drawRingLamp(g, c, frame, Colour(0xff4a4a4a)); }

void drawEnhancerSide(Graphics& g, Rectangle<float> c, int frame, int)
{
    // Ink and paper are the colours of the enhancer panel, so a change to either constant reaches
    // both pictures.
    drawSideLetters(g, c, frame, darkInk, cream);
}

void drawExciterSide(Graphics& g, Rectangle<float> c, int frame, int)
{
    drawSideLetters(g, c, frame, Colour(0xff3a3a3a), Colour(0xffdedede));
}

void drawAmpSide(Graphics& g, Rectangle<float> c, int frame, int)
{
    // Darkening black leaves it black, so the rim that drawLetterButton adds does not show on this
    // button.
    drawSideLetters(g, c, frame, Colour(0xffffffff), Colour(0xff000000));
}

void drawTubeSide(Graphics& g, Rectangle<float> c, int frame, int)
{
    // The paper is a little darker than the tube panel's own colour, which lets the button stand
    // out from it.
    drawSideLetters(g, c, frame, Colour(0xff8a1010), Colour(0xffe4e2de));
}
