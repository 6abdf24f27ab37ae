// kRotary and FxRotary: which frame of the film strip a value shows, and
// the knob's user edits.
#include "console_tree.h"
#include "slider_mouse.h"
#include "widget_env.h"

#include "model/guiprefs.h"
#include "widgets/artwork.h"
#include "widgets/buttoncontrol.h"
#include "widgets/rotarycontrol.h"

namespace
{
// Adds a console tree and a cleared linkFlag to the bound-control set-up. The base class is set up
// first and torn down last, so its parts are there for as long as the tree is in use.
class RotaryTest : public BoundControlTest
{
protected:
    void SetUp() override
    {
        BoundControlTest::SetUp();
        linkFlag = false;
        tree = useConsoleTree();
    }
    void TearDown() override
    {
        // One test switches the wheel off in the tree; this puts it back whether or not that test
        // passed.
        tree->guiprefs->mousewheeloff->value = 0;
        linkFlag = false;
        root = nullptr;
        BoundControlTest::TearDown();
    }

    // The parameter runs from 0 to steps, which makes steps + 1 values; steps 0 leaves a single
    // one.
    Cparam* param(int steps, int value)
    {
        Cparam* p = add(Cparam::makeInt("par", 0, 0, steps));
        preset(p, value);
        return p;
    }

    Croot* tree = nullptr;
};

// A strip of frames pixels wide per frame, 10 high.
juce::Image filmStrip(int frames) { return juce::Image(juce::Image::ARGB, frames * 10, 10, true); }

TEST_F(RotaryTest, ValueShowsItsFrame)
{
    struct Case
    {
        int frames; // 0: the offset strip
        int offset;
        int steps;
        int value;
        int frame;
    };
    // A plain strip spreads the range over its frames: value 50 of 100 on 65 frames is 50 * 64 /
    // 100 = 32, and value 1 of 1 on 3 frames is the last, 2. The offset rows fit offset + 6 *
    // value, held at the last frame of 51: 16 + 12 = 28, 13 + 18 = 31, and 13 + 42 = 55 becomes
    // 50.
    const Case cases[] = {
        { 65, 0, 100, 50, 32 }, { 65, 0, 100, 100, 64 }, { 65, 0, 100, 0, 0 }, { 3, 0, 1, 0, 0 },
        { 3, 0, 1, 1, 2 },      { 0, 16, 5, 2, 28 },     { 0, 13, 6, 3, 31 },   { 0, 13, 6, 7, 50 },
        { 65, 0, 0, 0, 0 }, // a parameter of one value
    };
    for (const auto& c : cases)
    {
        const bool offsetStrip = c.frames == 0;
        auto knob = offsetStrip ? std::make_unique<FxRotary>(filmStrip(51), c.offset, 0, 0)
                                : std::make_unique<FxRotary>(filmStrip(c.frames), c.frames);
        knob->setParam(param(c.steps, c.value));
        EXPECT_EQ(knob->currentFrame, c.frame) << c.frames << " frames, value " << c.value;
        EXPECT_EQ(knob->frameWidth, 10);
        EXPECT_EQ(knob->rotary.getBounds(), juce::Rectangle<int>(0, 0, 10, 10));
        EXPECT_TRUE(records().empty()) << c.frames << " frames, value " << c.value;
    }
}

TEST_F(RotaryTest, StripIsAPrivateCopy)
{
    juce::Image image = filmStrip(3);
    FxRotary knob(image, 3);
    // Copies of a juce::Image share their pixels, so without a copy of its own the knob's strip
    // would turn red here too.
    image.setPixelAt(0, 0, juce::Colours::red);
    EXPECT_EQ(knob.strip.getPixelAt(0, 0).getAlpha(), 0);
}

TEST_F(RotaryTest, BindingNullSizesTheKnobAndKeepsTheFrame)
{
    FxRotary knob(filmStrip(65), 65);
    knob.setParam(param(100, 100));
    // Unbinding leaves the frame of value 100, the last of 65, in place.
    knob.setParam(nullptr);
    EXPECT_EQ(knob.rotary.param, nullptr);
    EXPECT_EQ(knob.rotary.getBounds(), juce::Rectangle<int>(0, 0, 10, 10));
    EXPECT_EQ(knob.currentFrame, 64);
}

TEST_F(RotaryTest, RefreshFollowsTheParameterWithoutPosting)
{
    FxRotary knob(filmStrip(65), 65);
    Cparam* p = param(100, 0);
    knob.setParam(p);
    preset(p, 50);
    knob.resetValue();
    EXPECT_EQ(knob.rotary.getValue(), 50.0);
    EXPECT_EQ(knob.currentFrame, 32);
    EXPECT_TRUE(records().empty());
}

TEST_F(RotaryTest, KnobSettingsAndTransparentThumb)
{
    FxRotary knob(filmStrip(65), 65);
    const kRotary& r = knob.rotary;
    EXPECT_EQ(r.getName(), "kRotary");
    EXPECT_EQ(r.getSliderStyle(), juce::Slider::RotaryHorizontalVerticalDrag);
    EXPECT_EQ(r.findColour(juce::Slider::thumbColourId).getARGB(), 0x00000000u);
    EXPECT_EQ(r.findColour(juce::Slider::rotarySliderFillColourId).getARGB(), 0xfffdbb30u);
    EXPECT_EQ(r.getVelocitySensitivity(), 1.0);
    EXPECT_TRUE(r.getRotaryParameters().stopAtEnd);
    EXPECT_TRUE(r.isVisible());
}

TEST_F(RotaryTest, TurningMarksTheEditEvenBackToTheStart)
{
    FxRotary knob(filmStrip(65), 65);
    Cparam* p = param(100, 50);
    knob.setParam(p);
    // Right and up both turn the knob up: 25 pixels are a tenth of the range.
    mouseDragAlong(knob.rotary, { 5, 5 }, { { 30, 5 } });
    // A tenth of the range of 100 is 10, so 50 becomes 60.
    EXPECT_EQ(p->value, 60);
    EXPECT_TRUE(linkFlag);
    EXPECT_EQ(records().size(), 1u);

    linkFlag = false;
    // Up 25 pixels and back again: the value ends where it began, yet the flag is set, because it
    // follows the gesture and not the difference in value.
    mouseDragAlong(knob.rotary, { 5, 5 }, { { 5, -20 }, { 5, 5 } });
    EXPECT_EQ(p->value, 60);
    EXPECT_TRUE(linkFlag);
}

TEST_F(RotaryTest, WheelIsIgnoredWhileSwitchedOff)
{
    FxRotary knob(filmStrip(65), 65);
    Cparam* p = param(100, 50);
    knob.setParam(p);
    mouseWheel(knob.rotary, 1.0f);
    // A wheel movement of 1.0 turns the knob by 15 of its 100 steps.
    EXPECT_EQ(p->value, 65);
    EXPECT_TRUE(linkFlag);

    linkFlag = false;
    tree->guiprefs->mousewheeloff->value = 1;
    // A marker text: if the ignored wheel still refreshed the bubble, it would be overwritten.
    knob.rotary.bubble->setText("untouched");
    mouseWheel(knob.rotary, 1.0f);
    EXPECT_EQ(p->value, 65);
    EXPECT_FALSE(linkFlag);
    EXPECT_EQ(knob.rotary.bubble->getText(), "untouched");
}

TEST_F(RotaryTest, UnboundKnobIgnoresGestures)
{
    FxRotary knob(filmStrip(65), 65);
    knob.setParam(nullptr);
    // Gives the knob an area for the drag to start in, whatever binding null did to its size.
    knob.rotary.setSize(10, 10);
    mouseDragAlong(knob.rotary, { 5, 5 }, { { 40, 5 } });
    EXPECT_FALSE(linkFlag);
    EXPECT_EQ(knob.rotary.getTextFromValue(3.0), juce::Slider().getTextFromValue(3.0));
}

// The frame drawn is the strip's rectangle of the current frame.
TEST_F(RotaryTest, PaintDrawsTheCurrentFrame)
{
    // Real artwork, because the frames of filmStrip are all transparent and a wrong one would look
    // the same.
    const juce::Image knob65 = artwork_image("knob65");
    ASSERT_TRUE(knob65.isValid());
    FxRotary knob(knob65, 65);
    // With 64 steps on 65 frames, value and frame number are equal.
    knob.setParam(param(64, 64));
    knob.setSize(knob.frameWidth, knob.frameHeight);
    const juce::Image shown = snapshot(knob);
    const juce::Image last = artwork_frame("knob65", 64);
    // Counted and checked once, so a wrong frame gives one failure and not one for each pixel.
    int differing = 0;
    for (int y = 0; y < shown.getHeight(); ++y)
        for (int x = 0; x < shown.getWidth(); ++x)
            differing += shown.getPixelAt(x, y) != last.getPixelAt(x, y) ? 1 : 0;
    EXPECT_EQ(differing, 0);
}
} // namespace
