// The slider half of DefaultLookAndFeel: fader caps, level and pan bars,
// hanging and meter bars, the automix pointer and the rotary knobs. A slider
// picks its drawing by style, by name and by marker values of its thumb
// colour.
#include "widgets/artwork.h"
#include "widgets/lookandfeel.h"

#include <algorithm>

using juce::Colour;
using juce::ColourGradient;
using juce::Graphics;
using juce::Slider;

namespace
{
// Serves as a marker as well as a colour: a bar with this background is drawn as a pan bar, and a
// slider or rotary knob with this thumb colour is not drawn.
constexpr uint32_t transparentBlack = 0x00000000;

bool isHorizontalStyle(Slider::SliderStyle style)
{
    return style == Slider::LinearHorizontal || style == Slider::LinearBar || style == Slider::TwoValueHorizontal
        || style == Slider::ThreeValueHorizontal;
}

// The literal is translated before the comparison, so a slider matches only if its name was set to
// the translated text.
bool named(const Slider& slider, const char* name) { return slider.getName() == TRANS(name); }

void fillTriangle(Graphics& g, juce::Point<float> a, juce::Point<float> b, juce::Point<float> c, Colour colour)
{
    juce::Path p;
    p.addTriangle(a, b, c);
    g.setColour(colour);
    g.fillPath(p);
}

// Stretches the whole picture into the given rectangle. The opacity is set first because drawImage
// applies the opacity of the current fill, which an earlier translucent colour would have lowered.
void drawCap(Graphics& g, const char* picture, int x, int y, int w, int h)
{
    const juce::Image image = artwork_image(picture);
    g.setOpacity(1.0f);
    g.drawImage(image, x, y, w, h, 0, 0, image.getWidth(), image.getHeight());
}
} // namespace

// Chooses the drawing in a fixed order. The two bar styles are finished here and return before the
// thumb colour is tested for transparency, so a transparent thumb hides only the other styles.
// Those get a track and then a thumb, except that sliders named main, knob or lcr go without the
// track.
void DefaultLookAndFeel::drawLinearSlider(Graphics& g, int x, int y, int width, int height, float pos, float minPos,
                                          float maxPos, Slider::SliderStyle style, Slider& slider)
{
    const Colour thumb = ownColour(slider, Slider::thumbColourId);
    if (style == Slider::LinearBar)
    {
        const Colour background = ownColour(slider, Slider::backgroundColourId);
        g.fillAll(background);
        const Colour fill =
            ownColour(slider, Slider::rotarySliderFillColourId).withMultipliedSaturation(slider.isEnabled() ? 1.0f : 0.5f);
        if (background.getARGB() != transparentBlack)
        {
            g.setColour(fill);
            // At the lowest position pos equals x and there is nothing to fill. The fill stays one
            // pixel clear of the top and bottom edges, where the outline goes.
            if (pos > static_cast<float>(x))
                g.fillRect(juce::Rectangle<float>(static_cast<float>(x), static_cast<float>(y + 1),
                                                  pos - static_cast<float>(x), static_cast<float>(height - 2)));
        }
        else
            drawPanBar(g, y, width, height, pos, fill, slider);
        // Drawn last so that it lies over the fill, and around the whole component, not just the
        // slider area passed in.
        g.setColour(ownColour(slider, Slider::rotarySliderOutlineColourId));
        g.drawRect(juce::Rectangle<float>(0, 0, static_cast<float>(slider.getWidth()),
                                          static_cast<float>(slider.getHeight())),
                   1.0f);
        return;
    }
    if (style == Slider::LinearBarVertical)
    {
        drawVerticalBar(g, x, width, height, pos, thumb);
        return;
    }
    if (thumb.getARGB() == transparentBlack)
        return;
    if (!(named(slider, "main") || named(slider, "knob") || named(slider, "lcr")))
        drawLinearSliderBackground(g, x, y, width, height, pos, minPos, maxPos, style, slider);
    drawLinearSliderThumb(g, x, y, width, height, pos, minPos, maxPos, style, slider);
}

// The pan bar: two wedges meeting at the centre, the side the value leans to
// in the outline colour, and a value wedge growing from the centre.
void DefaultLookAndFeel::drawPanBar(Graphics& g, int y, int width, int height, float pos, Colour wedge,
                                    const Slider& slider)
{
    using P = juce::Point<float>;
    const float w = static_cast<float>(width);
    const float h = static_cast<float>(height);
    // The integer division and the added half put the centre in the middle of a pixel: widths 100
    // and 101 both give 50.5.
    const float cx = static_cast<float>(width / 2) + 0.5f;
    const float cy = static_cast<float>(height / 2) + 0.5f;
    const P centre(cx, cy);
    const Colour outline = ownColour(slider, Slider::rotarySliderOutlineColourId);
    const Colour dark(0xFF212121);
    const bool left = pos < cx;
    // Positions from cx to cx + 1 count as centred, so both halves stay dark and no value wedge is
    // drawn.
    const bool right = pos > cx + 1.0f;
    fillTriangle(g, { 1, 1 }, { 1, h + 1 }, centre, left ? outline : dark);
    fillTriangle(g, { w + 1, 1 }, { w + 1, h + 1 }, centre, right ? outline : dark);
    if (left || right)
    {
        // Half the height of the value wedge, in proportion to the distance from the centre, so
        // its edges run along those of the dark wedge. With width 100 and height 20, cx is 50.5
        // and cy 10.5; pos 25.25 is halfway out and gives 5.25.
        const float t = (left ? cx - pos : pos - cx) / cx * cy;
        fillTriangle(g, { pos, cy - t + 0.5f }, { pos, cy + t }, centre, wedge);
    }
    if (!slider.isEnabled() || height <= 0)
        return;
    g.setColour(Colour(0xFF5E5E5E));
    const int mark = static_cast<int>(pos);
    // The marker line is one pixel wide at the centre and two once the value leans, the second
    // pixel lying on the outer side.
    g.fillRect(mark, y, 1, height);
    if (left)
        g.fillRect(mark - 1, y, 1, height);
    else if (right)
        g.fillRect(mark + 1, y, 1, height);
}

// Vertical bars: a hanging bar attached to the top edge for the two hanging
// marker colours, else a meter-coloured bar that turns yellow to red in its
// top tenth.
void DefaultLookAndFeel::drawVerticalBar(Graphics& g, int x, int width, int height, float pos, Colour thumb)
{
    const float fx = static_cast<float>(x);
    const float w = static_cast<float>(width);
    const float h = static_cast<float>(height);
    const Colour yellow(0xFFFFFF00);
    const Colour red(0xFFFF0000);
    // These two thumb colours are switches: they select the hanging bar and its gradient. A meter
    // bar that used one of them as its own colour would be drawn hanging.
    if (thumb.getARGB() == 0xFFFF0000 || thumb.getARGB() == 0xFF2070FF)
    {
        if (thumb.getARGB() == 0xFFFF0000)
            g.setGradientFill(ColourGradient(Colour(transparentBlack), 0, -h, red, 0, h, false));
        else
            g.setGradientFill(ColourGradient(Colour(0xFF2070FF), 0, 0, Colour(look::accent), 0, h, false));
        // The bar hangs from y 0 and grows as pos falls: with a height of 100, pos 30 gives a
        // length of 71 and pos 100 a length of 1.
        g.fillRect(juce::Rectangle<float>(fx, 0, w, 1 + h - pos));
        return;
    }
    const float t1 = 0.1f * h;
    juce::Rectangle<float> main(fx, pos, w, 1 + h - pos);
    // Only a level inside the top tenth needs the second piece. With a height of 200 and pos 10,
    // the red piece covers 10 to 20 and the main piece starts at 20. The gradient is tied to the
    // bar's height and not to pos, so a rising level uncovers more red instead of stretching the
    // colours.
    if (pos < t1)
    {
        g.setGradientFill(ColourGradient(yellow, 0, t1, red, 0, 0, false));
        g.fillRect(juce::Rectangle<float>(fx, pos, w, t1 - pos));
        // The extra pixel makes this piece end at h + 1, the same bottom edge as the undivided
        // bar.
        main = { fx, t1, w, 0.9f * h + 1 };
    }
    g.setGradientFill(ColourGradient(thumb, 0, 0.9f * h, yellow, 0, 0.1f, false));
    g.fillRect(main);
}

void DefaultLookAndFeel::drawLinearSliderBackground(Graphics& g, int x, int y, int width, int height, float, float,
                                                    float, Slider::SliderStyle style, Slider& slider)
{
    // The fill is worked out from the slider's value, not from the positions passed in, which are
    // left unnamed. The proportion takes the slider's skew into account.
    const float p = static_cast<float>(slider.valueToProportionOfLength(slider.getValue()));
    const Colour fill = ownColour(slider, Slider::rotarySliderFillColourId);
    const Colour track = ownColour(slider, Slider::trackColourId);
    const float fx = static_cast<float>(x);
    const float fy = static_cast<float>(y);
    const float w = static_cast<float>(width);
    const float h = static_cast<float>(height);
    if (isHorizontalStyle(style))
    {
        // The track takes 70 percent of the height, centred: a height of 20 gives a track of 14,
        // starting 3 below y.
        const float t = 0.7f * h;
        const float ty = fy + (h - t) / 2;
        const float onW = std::min(w, p * w);
        g.setColour(fill);
        g.fillRect(juce::Rectangle<float>(fx, ty, onW, t));
        g.setColour(track);
        g.fillRect(juce::Rectangle<float>(fx + onW, ty, w - onW, t));
        // A circle centred on the track's left end, so half of it lies left of x. It is painted
        // after the fill to cover its start, and it carries the slider's name as a label.
        const juce::Rectangle<float> endCap(fx - t / 2, ty, t, t);
        g.setColour(Colour(0xFF111111));
        g.fillEllipse(endCap);
        g.setColour(ownColour(slider, Slider::backgroundColourId));
        // Outlines only the part of the track beyond the value.
        g.drawRect(juce::Rectangle<float>(fx + onW, ty, w - onW, t), 1.0f);
        g.drawEllipse(endCap, 1.0f);
        g.setColour(fill);
        g.setFont(look::arial(t - 2));
        const int ti = static_cast<int>(t);
        g.drawText(slider.getName(), x - static_cast<int>(t / 2) + 1, static_cast<int>(ty) + 1, ti - 1, ti - 1,
                   juce::Justification::centred, false);
        return;
    }
    // This style has no track; its thumb, the automix pointer, is the whole drawing.
    if (style == Slider::ThreeValueVertical)
        return;
    const float t = 0.7f * w;
    const float tx = fx + (w - t) / 2;
    // The vertical track fills from the bottom: with a height of 100 and a proportion of 0.25, the
    // lower 25 pixels take the fill colour and the upper 75 the track colour.
    const float onH = std::min(h, p * h);
    g.setColour(fill);
    g.fillRect(juce::Rectangle<float>(tx, fy + h - onH, t, onH));
    g.setColour(track);
    g.fillRect(juce::Rectangle<float>(tx, fy, t, h - onH));
}

void DefaultLookAndFeel::drawLinearSliderThumb(Graphics& g, int x, int y, int width, int height, float pos,
                                               float minPos, float maxPos, Slider::SliderStyle style, Slider& slider)
{
    const bool active = slider.isEnabled() && (slider.isMouseOverOrDragging() || slider.isMouseButtonDown());
    Colour knob = ownColour(slider, Slider::thumbColourId)
                      .withMultipliedSaturation(!active && !slider.hasKeyboardFocus(false) ? 1.3f : 1.0f);
    if (active)
        knob = look::multipliedAlpha(knob, 0.7);
    // Lifts the small cap and the lcr line by one pixel when the value sits exactly at maxPos.
    const int atMax = pos == maxPos ? 1 : 0;

    switch (style)
    {
    case Slider::LinearHorizontal:
        // The cap shows only while the slider is in use; at rest the track alone shows the value.
        // With a height of 24 and pos 100 the cap covers 93 to 107, centred on pos.
        if (active)
            drawCap(g, "caphorz", static_cast<int>(pos) - height / 4 - 1, y, 15, 20);
        return;
    case Slider::LinearVertical:
        if (named(slider, "main"))
        {
            const int cx = x + static_cast<int>(0.5f * static_cast<float>(width));
            // Scales the travel down by 18 pixels to leave room for the tall cap: with a height of
            // 218, pos 109 becomes 100 and pos 218 becomes 200.
            const int yy = static_cast<int>(static_cast<float>(height - 18) * pos / static_cast<float>(height));
            drawCap(g, "capmain", cx - 12, yy - 10, 23, 40);
            g.setColour(knob);
            // Two marks in the knob colour, 9 pixels tall and 9 apart, one on each side of the
            // cap's middle.
            g.fillRect(cx - 2, yy - 4, 3, 9);
            g.fillRect(cx - 2, yy + 14, 3, 9);
        }
        else if (active || named(slider, "knob"))
            drawCap(g, "capsmall", x + 2, static_cast<int>(pos) - width / 4 + 1 - atMax, 28, 15);
        else if (named(slider, "lcr"))
        {
            g.setColour(knob);
            g.fillRect(x, static_cast<int>(pos) - 1 - atMax, width, 3);
        }
        return;
    case Slider::ThreeValueVertical:
        drawAutomixPointer(g, x, width, pos, knob);
        return;
    default:
        // The base class gets the slider but not the knob colour worked out above, so the changes
        // for use and focus do not reach these styles.
        LookAndFeel_V2::drawLinearSliderThumb(g, x, y, width, height, pos, minPos, maxPos, style, slider);
    }
}

// The automix pointer: a five-sided arrow pointing left at the value, lit
// from above with the knob colour and shaded towards its tip.
void DefaultLookAndFeel::drawAutomixPointer(Graphics& g, int x, int width, float pos, Colour knob)
{
    const float d = static_cast<float>(width);
    // A square as wide as the slider area, centred on pos, with its top cut to a whole pixel.
    const juce::Rectangle<float> box(static_cast<float>(x), static_cast<float>(static_cast<int>(pos - d / 2)), d, d);
    juce::Path arrow;
    arrow.startNewSubPath(box.getCentreX(), box.getY());
    arrow.lineTo(box.getRight(), box.getY() + 0.6f * d);
    arrow.lineTo(box.getRight(), box.getBottom());
    arrow.lineTo(box.getX(), box.getBottom());
    arrow.lineTo(box.getX(), box.getY() + 0.6f * d);
    arrow.closeSubPath();
    // The path is built pointing up and turned a quarter anticlockwise about the centre of its
    // square, so it still fits the same box afterwards. The sloping 60 percent ends up on the
    // left, the straight 40 percent on the right.
    arrow.applyTransform(
        juce::AffineTransform::rotation(-juce::MathConstants<float>::halfPi, box.getCentreX(), box.getCentreY()));

    const Colour white = juce::Colours::white;
    // Laying the knob colour over white keeps the arrow opaque even where the knob colour is
    // translucent. The full tint comes 40 percent of the way down.
    ColourGradient light(white.overlaidWith(knob.withMultipliedAlpha(0.3f)), 0, box.getY(),
                         white.overlaidWith(knob.withMultipliedAlpha(0.3f)), 0, box.getBottom(), false);
    light.addColour(0.4, white.overlaidWith(knob));
    g.setGradientFill(light);
    g.fillPath(arrow);

    const Colour shadow = juce::Colours::black.withAlpha(0.5f * knob.getFloatAlpha());
    // A radial shade from the box centre with a radius of 0.7 d. For a width of 20 the radius is
    // 14: the first 7 pixels stay clear, the tip at 10 is faintly shaded and the two right
    // corners, at about 14, take the full shadow.
    ColourGradient shade(Colour(transparentBlack), box.getCentreX(), box.getCentreY(), shadow,
                         box.getX() - 0.2f * d, box.getCentreY(), true);
    shade.addColour(0.5, Colour(transparentBlack));
    shade.addColour(0.7, Colour(0x12000000));
    g.setGradientFill(shade);
    g.fillPath(arrow);

    g.setColour(shadow);
    g.strokePath(arrow, juce::PathStrokeType(1.0f));
}

void DefaultLookAndFeel::drawRotarySlider(Graphics& g, int x, int y, int width, int height, float proportion,
                                          float startAngle, float endAngle, Slider& slider)
{
    // The smaller side sets the radius, less 2 pixels that leave room for the outline: 41 by 50
    // gives 18.
    const float r = static_cast<float>(std::min(width / 2, height / 2) - 2);
    const float cx = static_cast<float>(x) + 0.5f * static_cast<float>(width);
    const float cy = static_cast<float>(y) + 0.5f * static_cast<float>(height);
    const float angle = startAngle + proportion * (endAngle - startAngle);
    const bool enabled = slider.isEnabled();
    const double f = enabled && slider.isMouseOverOrDragging() ? 1.0 : 0.7;
    // A disabled knob is half-transparent grey whatever its own colour; an enabled one brightens
    // from 0.7 to full alpha under the pointer or while dragged.
    const Colour colour =
        enabled ? look::replacedAlpha(ownColour(slider, Slider::rotarySliderFillColourId), f) : Colour(0x80808080);
    if (ownColour(slider, Slider::thumbColourId).getARGB() == transparentBlack)
        return;
    g.setColour(colour);
    juce::Path wedge;
    // The zero inner circle makes a full pie up to the value; the outline below spans the whole
    // range from startAngle to endAngle.
    wedge.addPieSegment(cx - r, cy - r, 2 * r, 2 * r, startAngle, angle, 0.0f);
    g.fillPath(wedge);
    juce::Path outline;
    outline.addPieSegment(cx - r, cy - r, 2 * r, 2 * r, startAngle, endAngle, 0.0f);
    // The line grows with the smaller side up to a limit of 1.5: a side of 20 gives 0.9, a side of
    // 40 already gives 1.5.
    const float thickness = std::min(std::min(width, height) * 0.45f, 15.0f) * 0.1f;
    g.strokePath(outline, juce::PathStrokeType(thickness));
}
