/*
 * Shows effect-page knobs as frames of a film strip and passes the user's moves on as edits. The
 * inner slider listens to itself, so a drag reaches sliderValueChanged, which hands it to edit.
 * setParam measures a frame, sets the slider's range and calls resetValue, which picks the frame
 * that paint copies. The picture follows the parameter only through resetValue, so call that
 * whenever the bound value changes.
 */
#include "widgets/rotarycontrol.h"

#include "model/logic.h"
#include "widgets/buttoncontrol.h"

#include <cstdint>

// ---------------------------------------------------------------- kRotary

kRotary::kRotary(kRotaryType rotaryType) : BoundSlider("kRotary", false), type(rotaryType)
{
    bubble = std::make_unique<PopupDisplayComponent>(*this);
    setSliderStyle(juce::Slider::RotaryHorizontalVerticalDrag);
    setColour(juce::Slider::thumbColourId, juce::Colour(0xff9f2f2f));
    setColour(juce::Slider::rotarySliderFillColourId, juce::Colour(0xfffdbb30));
    setColour(juce::Slider::rotarySliderOutlineColourId, juce::Colour(0x66000000));
    setColour(juce::Slider::textBoxTextColourId, juce::Colour(0xffffff00));
    setColour(juce::Slider::textBoxBackgroundColourId, juce::Colour(0xff000000));
    setVisible(true);
    addListener(this);
}

void kRotary::sliderValueChanged(juce::Slider* s)
{
    // A named object, so it lives until the edit below has returned.
    const LinkedEdit mark(param);
    edit(s);
}

// ---------------------------------------------------------------- FxRotary

namespace
{
// The strip is the knob's own copy: a page may change or drop its image.
juce::Image ownCopy(const juce::Image& image) { return image.isValid() ? image.createCopy() : juce::Image(); }
} // namespace

FxRotary::FxRotary(juce::Image image, int frames)
    : frameCount(frames), frameStep(1), frameOffset(0), strip(ownCopy(image))
{
    rotary.setColour(juce::Slider::thumbColourId, juce::Colour(0x00000000));
    addAndMakeVisible(rotary);
}

FxRotary::FxRotary(juce::Image image, int offset, int, int)
    : frameCount(51), frameStep(6), frameOffset(offset), strip(ownCopy(image))
{
    rotary.setColour(juce::Slider::thumbColourId, juce::Colour(0x00000000));
    addAndMakeVisible(rotary);
}

void FxRotary::setParam(Cparam* p)
{
    const bool haveImage = strip.isValid() && frameCount > 0;
    // Without an image the size is 0 by 0: nothing is drawn and the knob has no area to catch the
    // mouse.
    frameWidth = haveImage ? strip.getWidth() / frameCount : 0;
    frameHeight = haveImage ? strip.getHeight() : 0;
    rotary.param = p;
    if (p != nullptr)
    {
        // The range comes before the value, because a slider clamps its value to the range it has
        // at that moment.
        rotary.setRange(0.0, static_cast<double>(p->valueCount() - 1), 1.0);
        rotary.setTextBoxStyle(juce::Slider::NoTextBox, true, 0, 0);
        rotary.setColour(juce::Slider::thumbColourId, juce::Colour(0x00000000));
        // Silent, or sliderValueChanged would pass the shown value on as a user's edit.
        rotary.setValue(p->value, juce::dontSendNotification);
    }
    rotary.setBounds(0, 0, frameWidth, frameHeight);
    resetValue();
}

void FxRotary::resetValue()
{
    if (const Cparam* p = rotary.param)
    {
        rotary.setValue(p->value, juce::dontSendNotification);
        currentFrame = frameFor(p->value);
    }
    repaint();
}

// With a non-zero offset frameCount cancels out: offset 3, value 2 gives 2 * 6 * 51 / 51 + 3 = 15.
// Otherwise the step count divides: 51 frames, 101 steps, value 50 gives 2550 / 101 = 25. That
// case needs a bound parameter, which resetValue checks first.
int FxRotary::frameFor(int value) const
{
    const int divisor = frameOffset != 0 ? frameCount : rotary.param->stepCount();
    if (divisor <= 0)
        return 0;
    const int64_t frame = static_cast<int64_t>(value) * frameStep * frameCount / divisor + frameOffset;
    return static_cast<int>(juce::jlimit<int64_t>(0, std::max(frameCount - 1, 0), frame));
}

void FxRotary::paint(juce::Graphics& g)
{
    if (strip.isValid() && frameWidth > 0)
        g.drawImage(strip, 0, 0, frameWidth, frameHeight, currentFrame * frameWidth, 0, frameWidth, frameHeight);
}
