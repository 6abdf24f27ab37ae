/*
 * Paints the delay units' faces and their small state pictures straight into a JUCE graphics
 * context, with no state kept between calls. Each background first lays down a shaded face with
 * its title, then walks a local table of knob corners to draw rings and captions, then adds its
 * own extras. Knob, screen and lamp-label positions are absolute pixels, so they fit the face when
 * the cell starts at 0, 0. The animated pictures read the frame number as a state: a routing
 * diagram chosen modulo three, and a lamp lit in frame 1.
 */
#include "delaypanels.h"

#include <iterator>

namespace
{
using juce::Colour;
using juce::Graphics;
using juce::Justification;
using juce::Rectangle;

const Colour screenGreen(0xff1f7a3a);
const Colour screenInk(0xffc8ffd2);
const Colour darkCaption(0xffdadada);
const Colour greyCaption(0xff202020);

// One table entry per knob. The text pointer is borrowed, which suits the string literals used in
// the tables here.
struct Caption
{
    float x, y; // the knob's top-left corner
    const char* text;
};

// A unit face with a shaded band at the top and its title in it.
void drawUnit(Graphics& g, Rectangle<float> r, Colour top, Colour bottom, const char* title, Colour titleInk)
{
    // Both gradient points have x at 0, so the shading runs purely from top to bottom.
    g.setGradientFill(juce::ColourGradient(top, 0.0f, r.getY(), bottom, 0.0f, r.getBottom(), false));
    g.fillRect(r);
    g.setColour(bottom.darker(0.6f));
    g.drawRect(r, 2.0f);
    g.setColour(titleInk);
    g.setFont(juce::Font(15.0f, juce::Font::bold));
    g.drawText(title, Rectangle<float>(r.getX() + 14.0f, r.getY() + 8.0f, 300.0f, 20.0f), Justification::centredLeft,
               false);
}

// Captions under knobs of the given size, with a ring of ticks behind each.
void drawCaptions(Graphics& g, const Caption* captions, int count, float size, Colour ink)
{
    for (int i = 0; i < count; ++i)
    {
        const Caption& c = captions[i];
        // For a 41 pixel knob at 111, 55 the ring spans 108 to 155 across and the caption box 86.5
        // to 176.5. Boxes of knobs 74 pixels apart overlap, so a caption must stay shorter than
        // its box to keep clear of its neighbour.
        const Rectangle<float> knob(c.x, c.y, size, size);
        g.setColour(ink.withAlpha(0.45f));
        g.drawEllipse(knob.expanded(3.0f), 1.0f);
        g.setColour(ink);
        g.setFont(juce::Font(10.0f, juce::Font::bold));
        g.drawText(c.text, Rectangle<float>(knob.getCentreX() - 45.0f, knob.getBottom() + 3.0f, 90.0f, 12.0f),
                   Justification::centred, false);
    }
}

// The green face of the feed-mode screen with an arrow from a to b.
void arrow(Graphics& g, juce::Point<float> a, juce::Point<float> b)
{
    // Filled in whatever colour the caller has set; the shaft is 1.2 wide and the head 5 by 5.
    juce::Path p;
    p.addArrow(juce::Line<float>(a, b), 1.2f, 5.0f, 5.0f);
    g.fillPath(p);
}

// One channel's path on the screen: filter, filter, delay block, at row y.
void drawPath(Graphics& g, Rectangle<float> r, float y, const char* name)
{
    g.setFont(juce::Font(9.0f, juce::Font::bold));
    g.drawText(name, Rectangle<float>(r.getX() + 3.0f, y - 6.0f, 10.0f, 12.0f), Justification::centred, false);
    // Offsets from the cell's left edge. The blocks cover 18 to 40, 46 to 68 and 76 to 106.
    const float boxes[] = { 18.0f, 46.0f, 76.0f };
    const char* const labels[] = { "LC", "HC", "DLY" };
    for (int i = 0; i < 3; ++i)
    {
        const Rectangle<float> box(r.getX() + boxes[i], y - 7.0f, i == 2 ? 30.0f : 22.0f, 14.0f);
        g.drawRect(box, 1.0f);
        g.drawText(labels[i], box, Justification::centred, false);
        // Adding 22 to the previous offset gives that block's right edge, because just the last
        // block is wider and nothing follows it in the loop. The arrows bridge 40 to 46 and 68 to
        // 76.
        if (i > 0)
            arrow(g, { r.getX() + boxes[i - 1] + 22.0f, y }, { box.getX(), y });
    }
    // The output arrow starts at 106, the delay block's right edge (76 + 30), so a change to that
    // block's offset or width must be repeated here.
    arrow(g, { r.getX() + 106.0f, y }, { r.getRight() - 4.0f, y });
}
} // namespace

void drawStereoDelay(Graphics& g, Rectangle<float> c, int, int)
{
    drawUnit(g, c, Colour(0xff2b2d31), Colour(0xff101113), "Stereo Delay", darkCaption);
    const Caption captions[] = {
        { 111, 55, "MIX" },        { 185, 55, "TIME (s)" },   { 453, 55, "FACTOR L" }, { 547, 55, "FACTOR R" },
        { 641, 55, "OFFSET LR" },  { 111, 123, "LO CUT" },    { 185, 123, "HI CUT" },  { 435, 123, "FEED LO CUT" },
        { 509, 123, "FEED L" },    { 583, 123, "FEED R" },    { 657, 123, "FEED HI CUT" },
    };
    drawCaptions(g, captions, static_cast<int>(std::size(captions)), 41.0f, darkCaption);
    // The black surround grows this rectangle by 6 on each side, to 248 to 407 across, which stays
    // clear of the knob rings on either side.
    const Rectangle<float> screen(254.0f, 57.0f, 147.0f, 110.0f);
    g.setColour(Colour(0xff000000));
    g.fillRoundedRectangle(screen.expanded(6.0f), 5.0f);
    g.setColour(Colour(0xff5a5a5a));
    g.drawRoundedRectangle(screen.expanded(6.0f), 5.0f, 1.5f);
    g.setColour(screenGreen);
    g.fillRect(screen);
}

void drawFeedModes(Graphics& g, Rectangle<float> c, int frame, int)
{
    // The order must match the switch below, since both are indexed by the frame modulo three.
    // Frame 3 shows the stereo picture again; the frame must not be negative.
    const char* const titles[] = { "STEREO FEED MODE", "CROSS FEED MODE", "MONO FEED MODE" };
    g.setColour(screenGreen);
    g.fillRect(c);
    g.setColour(screenInk);
    g.setFont(juce::Font(10.0f, juce::Font::bold));
    g.drawText(titles[frame % 3], Rectangle<float>(c.getX(), c.getY() + 4.0f, c.getWidth(), 12.0f),
               Justification::centred, false);
    // These are the heights of the left and right channels' rows, not horizontal positions.
    const float left = c.getY() + 38.0f;
    const float right = c.getY() + 80.0f;
    drawPath(g, c, left, "L");
    drawPath(g, c, right, "R");
    // The feedback taken from behind each delay block back to the inputs.
    const float tapX = c.getX() + 112.0f;
    // The tap lies 6 pixels past the delay block's end at 106, and the return point 4 pixels
    // before the first filter at 18, so vertical feedback lines miss the blocks.
    const float inX = c.getX() + 14.0f;
    juce::Path feed;
    switch (frame % 3)
    {
    case 0: // each side into itself
        for (const float y : { left, right })
        {
            // The loop dips to 12 below the row because the blocks reach 7 below it; the return
            // line thus passes under them.
            feed.startNewSubPath(tapX, y + 3.0f);
            feed.lineTo(tapX, y + 12.0f);
            feed.lineTo(inX, y + 12.0f);
            feed.lineTo(inX, y + 3.0f);
        }
        break;
    case 1: // each side into the other
        // The two diagonals run between the rows and cross there, each starting at one channel's
        // tap and ending at the other's input.
        feed.startNewSubPath(tapX, left + 3.0f);
        feed.lineTo(inX, right - 3.0f);
        feed.startNewSubPath(tapX, right - 3.0f);
        feed.lineTo(inX, left + 3.0f);
        break;
    default: // both summed into both
        // A vertical at the taps joins both outputs, a bar carries the sum back and a vertical at
        // the inputs splits it. The rows are fixed but the bar follows the cell's centre: in a
        // cell 110 high it lies 58 from the top, between the verticals' ends at 41 and 77.
        feed.startNewSubPath(tapX, left + 3.0f);
        feed.lineTo(tapX, right - 3.0f);
        feed.startNewSubPath(tapX, c.getCentreY() + 3.0f);
        feed.lineTo(inX, c.getCentreY() + 3.0f);
        feed.startNewSubPath(inX, left + 3.0f);
        feed.lineTo(inX, right - 3.0f);
        break;
    }
    g.strokePath(feed, juce::PathStrokeType(1.0f));
}

void drawThreeTapDelay(Graphics& g, Rectangle<float> c, int, int)
{
    drawUnit(g, c, Colour(0xffb9bcc0), Colour(0xff8d9096), "3-TAP DELAY", greyCaption);
    for (int group = 0; group < 4; ++group)
    {
        g.setColour(greyCaption.withAlpha(0.6f));
        // The frames start 151 pixels apart, the same step that separates matching knobs in the
        // table below, for example 169, 320, 471 and 622. Both must change together.
        g.drawRoundedRectangle(Rectangle<float>(122.0f + 151.0f * static_cast<float>(group), 36.0f, 140.0f, 160.0f),
                               6.0f, 1.2f);
    }
    const Caption captions[] = {
        { 169, 49, "TIME BASE" }, { 131, 129, "GAIN BASE" }, { 206, 129, "PAN BASE" }, { 320, 49, "FEED" },
        { 282, 129, "LO CUT" },   { 357, 129, "HI CUT" },    { 471, 49, "FACTOR A" },  { 433, 129, "GAIN A" },
        { 508, 129, "PAN A" },    { 622, 49, "FACTOR B" },   { 584, 129, "GAIN B" },   { 659, 129, "PAN B" },
    };
    drawCaptions(g, captions, static_cast<int>(std::size(captions)), 37.0f, greyCaption);
    g.setColour(greyCaption);
    g.setFont(juce::Font(10.0f, juce::Font::bold));
    g.drawText("X-FEED", Rectangle<float>(200.0f, 50.0f, 40.0f, 15.0f), Justification::centredRight, false);
    g.drawText("MONO", Rectangle<float>(200.0f, 70.0f, 40.0f, 15.0f), Justification::centredRight, false);
    // This label ends at 114, left of the first group's frame at 122, while the two above it lie
    // inside that frame.
    g.drawText("DRY", Rectangle<float>(74.0f, 140.0f, 40.0f, 15.0f), Justification::centredLeft, false);
}

void drawFourTapDelay(Graphics& g, Rectangle<float> c, int, int)
{
    drawUnit(g, c, Colour(0xffb9bcc0), Colour(0xff8d9096), "4-TAP DELAY", greyCaption);
    g.setColour(greyCaption);
    g.setFont(juce::Font(11.0f));
    g.drawText("RHYTHM DELAY", Rectangle<float>(c.getX() + 14.0f, c.getY() + 26.0f, 200.0f, 14.0f),
               Justification::centredLeft, false);
    // Columns are 100 pixels apart from 152, with rows at 49 and 129. Entries run down each
    // column, though drawing does not depend on their order.
    const Caption captions[] = {
        { 152, 49, "TIME BASE (TAP)" }, { 152, 129, "GAIN BASE" }, { 252, 49, "FEED" },     { 252, 129, "LO CUT" },
        { 352, 49, "SPREAD" },          { 352, 129, "HI CUT" },    { 452, 49, "FACTOR A" }, { 452, 129, "GAIN A" },
        { 552, 49, "FACTOR B" },        { 552, 129, "GAIN B" },    { 652, 49, "FACTOR C" }, { 652, 129, "GAIN C" },
    };
    drawCaptions(g, captions, static_cast<int>(std::size(captions)), 37.0f, greyCaption);
    g.setColour(greyCaption);
    g.setFont(juce::Font(10.0f, juce::Font::bold));
    const char* const lamps[] = { "X-FEED", "MONO", "DRY" };
    const float lampY[] = { 78.0f, 94.0f, 120.0f };
    for (int j = 0; j < 3; ++j)
        g.drawText(lamps[j], Rectangle<float>(68.0f, lampY[j], 60.0f, 15.0f), Justification::centredLeft, false);
}

void drawDelayLamp(Graphics& g, Rectangle<float> c, int frame, int)
{
    g.setColour(Colour(0xff1c1c1c));
    g.fillRect(c);
    const auto lamp = c.reduced(3.0f);
    // Any frame other than 1 shows the unlit grey.
    g.setColour(frame == 1 ? Colour(0xff41e05a) : Colour(0xff6a6a6a));
    g.fillEllipse(lamp);
    g.setColour(Colour(0xff000000));
    g.drawEllipse(lamp, 0.8f);
}
