// kFader and FxFader: binding, user edits by drag and wheel, the value
// bubble, and where an effect fader paints its cap.
#include "console_tree.h"
#include "slider_mouse.h"
#include "widget_env.h"

#include "model/guiprefs.h"
#include "widgets/buttoncontrol.h"
#include "widgets/fadercontrol.h"

namespace
{
// Fixture for both fader kinds. The tests share the link globals and the tree's mouse wheel
// preference, so SetUp and TearDown each put these back to a known state. Tests bind a parameter,
// act with the mouse, then check its value and what records() hands over. Reading records() also
// empties it, so a bare call discards messages from earlier steps.
class FaderTest : public BoundControlTest
{
protected:
    void SetUp() override
    {
        BoundControlTest::SetUp();
        linkFlag = false;
        linkParam = nullptr;
        tree = useConsoleTree();
        tree->guiprefs->mousewheeloff->value = 0;
    }
    void TearDown() override
    {
        // Undone before the base fixture's own teardown, while the tree is still there to write
        // to. A test that switched the wheel off would otherwise leave it off.
        tree->guiprefs->mousewheeloff->value = 0;
        linkFlag = false;
        linkParam = nullptr;
        root = nullptr;
        BoundControlTest::TearDown();
    }

    // A level fader of 1024 steps at value, bound to a 40 x 200 fader.
    Cparam* boundLevel(kFader& f, int value)
    {
        Cparam* p = add(Cparam::makeFader("fader", 0, 1023));
        // The value is set before binding because setParam reads it into the slider. Neither step
        // posts, so a test starts with no messages of its own setup.
        preset(p, value);
        f.setBounds(0, 0, 40, 200);
        f.setParam(p);
        return p;
    }

    Croot* tree = nullptr;
};

TEST_F(FaderTest, ConstructionFollowsTheType)
{
    struct Case
    {
        kFaderType type;
        juce::Slider::SliderStyle style;
        uint32_t thumb;
    };
    // The effect type's thumb has zero alpha: FxFader paints the cap for it.
    const Case cases[] = {
        { kFaderVertical, juce::Slider::LinearVertical, 0xff212121 },
        { kFaderHorizontal, juce::Slider::LinearHorizontal, 0xff212121 },
        { kFaderEffect, juce::Slider::LinearVertical, 0x00000000 },
    };
    for (const auto& c : cases)
    {
        kFader f(c.type);
        EXPECT_EQ(f.getName(), "kFader");
        EXPECT_EQ(f.getSliderStyle(), c.style);
        EXPECT_EQ(f.findColour(juce::Slider::thumbColourId).getARGB(), c.thumb);
        // The range before any parameter is bound; setParam replaces it.
        EXPECT_EQ(f.getMaximum(), 4096.0);
        EXPECT_EQ(f.getInterval(), 1.0);
        EXPECT_EQ(f.getVelocitySensitivity(), 0.2);
        EXPECT_FALSE(f.getSliderSnapsToMousePosition());
        EXPECT_EQ(f.getMouseDragSensitivity(), 250);
        EXPECT_EQ(f.getTextBoxPosition(), juce::Slider::NoTextBox);
    }
}

TEST_F(FaderTest, BindingSizesTheRangeByValueCountAndPostsNothing)
{
    kFader f(kFaderVertical);
    // Hidden first, so the visibility check below proves that binding shows the fader.
    f.setVisible(false);
    boundLevel(f, 300);
    EXPECT_EQ(f.getMinimum(), 0.0);
    EXPECT_EQ(f.getMaximum(), 1023.0);
    EXPECT_EQ(f.getValue(), 300.0);
    EXPECT_TRUE(f.isVisible());

    Cparam* level = add(Cparam::makeLevel("level", 1, 160));
    f.setParam(level);
    EXPECT_EQ(f.getMaximum(), 160.0);
    f.setParam(nullptr);
    EXPECT_EQ(f.param, nullptr);
    EXPECT_TRUE(records().empty());
}

TEST_F(FaderTest, PlainDragMovesRelativeToThePressAcross250Pixels)
{
    struct Case
    {
        kFaderType type;
        juce::Point<float> from;
        juce::Point<float> to;
        // With a range of 1023 over 250 pixels, 25 pixels are 102.3 steps: 602.3 rounds to 602 and
        // 397.7 to 398. The last case drags a horizontal fader straight up, across its axis, so it
        // stays at 500.
        int value;
    };
    // A press anywhere does not jump; 25 pixels up (or right) add a tenth of
    // the range, 25 pixels down (or left) take it away.
    const Case cases[] = {
        { kFaderVertical, { 20, 180 }, { 20, 155 }, 602 },  { kFaderVertical, { 20, 20 }, { 20, 45 }, 398 },
        { kFaderHorizontal, { 5, 20 }, { 30, 20 }, 602 },   { kFaderHorizontal, { 5, 20 }, { 5, 0 }, 500 },
    };
    for (const auto& c : cases)
    {
        kFader f(c.type);
        Cparam* p = boundLevel(f, 500);
        mouseDragAlong(f, c.from, { c.to });
        EXPECT_EQ(p->value, c.value) << c.type;
        const auto posted = records();
        // A value still at 500 means no edit, hence no message; a single move that changes it
        // posts exactly one.
        EXPECT_EQ(posted.size(), c.value == 500 ? 0u : 1u);
        for (const sMSG& m : posted)
            EXPECT_EQ(m.payload, p);
    }
    // Only the effect type marks its edits for linking; the two types dragged here must leave the
    // flag alone.
    EXPECT_FALSE(linkFlag);
}

TEST_F(FaderTest, ModifierDragIsFinerThanAPlainDrag)
{
    kFader f(kFaderVertical);
    Cparam* p = boundLevel(f, 500);
    // 120 pixels up: a plain drag would add 491.
    mouseDragAlong(f, { 20, 190 }, { { 20, 150 }, { 20, 110 }, { 20, 70 } }, juce::ModifierKeys::ctrlModifier);
    // Bounds instead of an exact value: the drag must still raise the value, but by less than 50,
    // about a tenth of the plain drag's 491.
    EXPECT_GT(p->value, 500);
    EXPECT_LT(p->value, 550);
}

TEST_F(FaderTest, EffectFaderMarksTheDragsThatChangeItsValue)
{
    kFader f(kFaderEffect);
    Cparam* p = boundLevel(f, 500);
    // Up to 602 and back to 500. The end value equals the start, yet the flag must be set because
    // the value changed on the way.
    mouseDragAlong(f, { 20, 100 }, { { 20, 75 }, { 20, 100 } });
    EXPECT_EQ(p->value, 500);
    EXPECT_TRUE(linkFlag);
    EXPECT_EQ(linkParam, p);

    // The console moved the value and the page has not refreshed the fader:
    // a drag onto that value changes nothing and posts nothing, so it must
    // not mark the edit, or the console's next value would pass for the
    // user's and be copied to the linked half.
    linkFlag = false;
    linkParam = nullptr;
    // The slider still holds 500 while the parameter is now 602. The next drag of 25 pixels brings
    // the slider to 602 as well, so there is nothing to change.
    preset(p, 602);
    records();
    mouseDragAlong(f, { 20, 100 }, { { 20, 75 } });
    EXPECT_EQ(p->value, 602);
    EXPECT_TRUE(records().empty());
    EXPECT_FALSE(linkFlag);
    EXPECT_EQ(linkParam, nullptr);
}

TEST_F(FaderTest, UnboundFaderChangesNothing)
{
    // The effect type is used because it is the one that could set the link flag; without a
    // parameter it must not.
    kFader f(kFaderEffect);
    f.setBounds(0, 0, 40, 200);
    mouseDragAlong(f, { 20, 100 }, { { 20, 50 } });
    EXPECT_FALSE(linkFlag);
    EXPECT_TRUE(records().empty());
}

TEST_F(FaderTest, WheelMovesFifteenPercentUnlessSwitchedOff)
{
    kFader f(kFaderVertical);
    Cparam* p = boundLevel(f, 500);
    mouseWheel(f, 1.0f);
    // 15 percent of 1023 is 153.45, and 653.45 rounds to 653.
    EXPECT_EQ(p->value, 653);

    tree->guiprefs->mousewheeloff->value = 1;
    records();
    // A marker text: if the ignored wheel turn still refreshed the bubble, it would be
    // overwritten.
    f.bubble->setText("untouched");
    mouseWheel(f, 1.0f);
    EXPECT_EQ(p->value, 653);
    EXPECT_EQ(f.getValue(), 653.0);
    EXPECT_TRUE(records().empty());
    EXPECT_EQ(f.bubble->getText(), "untouched");
}

TEST_F(FaderTest, BubbleTextIsTheParameterTextWithItsUnit)
{
    static const char* const modes[] = { "Off", "Gate", "Duck" };
    kFader f(kFaderVertical);
    Cparam* fader = boundLevel(f, 512);
    char text[32];
    // The expected text comes from the parameter itself, so the test fixes only the added unit and
    // not the dB scale.
    fader->getString(text);
    EXPECT_EQ(f.getTextFromValue(512.0), juce::String(text) + " dB");

    // Another index is formed without touching the parameter.
    Cparam* other = add(Cparam::makeFader("other", 1, 1023));
    // A second parameter with the same maximum supplies the text expected for 256, leaving the
    // bound one at 512.
    preset(other, 256);
    other->getString(text);
    // The fraction is dropped, not rounded: 256.7 reads as 256.
    EXPECT_EQ(f.getTextFromValue(256.7), juce::String(text) + " dB");
    EXPECT_EQ(fader->value, 512);
    EXPECT_EQ(f.getTextFromValue(5000.0), f.getTextFromValue(1023.0)); // clamped to max
    EXPECT_EQ(f.getTextFromValue(-3.0), f.getTextFromValue(0.0));

    Cparam* mode = add(Cparam::makeEnum("mode", 2, modes, 3));
    preset(mode, 0);
    f.setParam(mode);
    // The space before the unit remains even though this parameter has no unit to show.
    EXPECT_EQ(f.getTextFromValue(2.0), "Duck ");
    EXPECT_TRUE(records().empty());

    kFader unbound(kFaderVertical);
    EXPECT_EQ(unbound.getTextFromValue(100.0), "100");
}

TEST_F(FaderTest, HoverShowsTheBubbleWithoutPosting)
{
    if (!haveDisplay())
        GTEST_SKIP() << "the bubble is a desktop window";
    kFader f(kFaderVertical);
    Cparam* p = boundLevel(f, 500);
    preset(p, 700); // a console change the page has not shown yet
    hoverIn(f);
    EXPECT_TRUE(f.bubble->isOnDesktop());
    EXPECT_TRUE(f.bubble->isVisible());
    // The bubble shows the slider's own 500, not the parameter's 700, and hovering alters neither.
    EXPECT_EQ(f.bubble->getText(), f.getTextFromValue(500.0));
    EXPECT_EQ(p->value, 700);
    EXPECT_TRUE(records().empty());
    hoverOut(f);
    EXPECT_FALSE(f.bubble->isOnDesktop());
}

// Counts how often a component is shown.
struct ShowCounter : juce::ComponentListener
{
    // The callback comes for hiding too, so only a change that leaves the component visible
    // counts.
    void componentVisibilityChanged(juce::Component& c) override { shown += c.isVisible() ? 1 : 0; }
    int shown = 0;
};

// Moves the display's pointer as a user's mouse does (another client of
// the display); false without xdotool.
bool movePointer(juce::Point<int> to)
{
    juce::ChildProcess tool;
    return tool.start(juce::StringArray{ "xdotool", "mousemove", juce::String(to.x), juce::String(to.y) })
           && tool.waitForProcessToFinish(10000) && tool.getExitCode() == 0;
}

TEST_F(FaderTest, PointerRestingOnAnEdgeShowsTheBubbleOnce)
{
    // The pointer is tried only when there is a display. The move also parks it at 50, 50, outside
    // the window opened below.
    if (!haveDisplay() || !movePointer({ 50, 50 }))
        GTEST_SKIP() << "needs the real pointer (xdotool) and windows";
    kFader f(kFaderVertical);
    boundLevel(f, 500);
    juce::Component window;
    window.setBounds(400, 300, 200, 400);
    // Leaves 80 pixels of window on either side of the fader and 100 above and below it.
    f.setTopLeftPosition(80, 100);
    window.addAndMakeVisible(f);
    window.addToDesktop(0);
    window.setVisible(true);
    pumpMessages(200);

    ShowCounter counter;
    f.bubble->addComponentListener(&counter);
    // Right and bottom lie one past the last pixel, so the edge points below subtract 1 to stay on
    // the fader.
    const auto area = f.getScreenBounds();
    // The framework's bubble reaches over the edge it faces; each edge in
    // turn, so the one it faces is among them.
    const juce::Point<int> edges[] = { { area.getCentreX(), area.getY() },
                                       { area.getCentreX(), area.getBottom() - 1 },
                                       { area.getX(), area.getCentreY() },
                                       { area.getRight() - 1, area.getCentreY() } };
    for (const auto at : edges)
    {
        movePointer({ 50, 50 });
        // The bubble must be gone before the counter is reset, or the previous edge's showing
        // could mix with this one's.
        pumpUntil([&] { return !f.bubble->isVisible(); }, 2000);
        counter.shown = 0;
        movePointer(at);
        pumpUntil([&] { return f.bubble->isVisible(); }, 2000);
        // Keeps running after the bubble first appears, so that hiding and showing again would
        // raise the count above 1.
        pumpMessages(400);
        SCOPED_TRACE(at.toString());
        EXPECT_EQ(counter.shown, 1);
        EXPECT_TRUE(f.bubble->isVisible());
        // A bubble under the pointer would take the pointer from the fader, so it has to keep
        // clear of it.
        EXPECT_FALSE(f.bubble->getBounds().contains(at));
    }
    // The counter is destroyed before the fader and its bubble, so it must be unregistered first.
    f.bubble->removeComponentListener(&counter);
    movePointer({ 50, 50 });
    pumpMessages(100);
}

// ---------------------------------------------------------------- FxFader

TEST_F(FaderTest, EffectFaderTakesItsGeometryFromTheType)
{
    struct Case
    {
        FadType type;
        int value;
        juce::Rectangle<int> inner;
        float perStep;
        int cap;
    };
    const Case cases[] = {
        { 5, 80, { 0, 0, 47, 114 }, 0.6f, 48 },   { 5, 160, { 0, 0, 47, 114 }, 0.6f, 0 },
        { 5, 0, { 0, 0, 47, 114 }, 0.6f, 96 },    { 4, 80, { 0, 0, 19, 126 }, 102.0f / 160, 51 },
        { 8, 0, { 0, 10, 41, 180 }, 142.0f / 160, 142 }, { 11, 40, { 0, 8, 20, 146 }, 109.0f / 160, 82 },
        { 2, 80, { 0, 0, 17, 182 }, 150.0f / 160, 75 },
    };
    for (const auto& c : cases)
    {
        FxFader fx(c.type, 160, 0);
        // The same outer size for every type, so the differing inner bounds can only come from the
        // type.
        fx.setSize(60, 200);
        Cparam* p = add(Cparam::makeInt("par", 0, 0, 160));
        preset(p, c.value);
        fx.setParam(p);
        EXPECT_EQ(fx.fader.getBounds(), c.inner) << c.type;
        EXPECT_FLOAT_EQ(fx.pixelsPerStep, c.perStep) << c.type;
        EXPECT_EQ(fx.topValue, 160);
        // The image is dropped; the call is there to paint before shownValue and capOffset are
        // read.
        snapshot(fx);
        EXPECT_EQ(fx.shownValue, c.value);
        // The cap's distance from the top is the steps below the maximum times pixelsPerStep,
        // rounded: type 11 at 40 gives 120 * 109 / 160 = 81.75, so 82.
        EXPECT_EQ(fx.capOffset(), c.cap) << c.type;
    }
    EXPECT_TRUE(records().empty());
}

TEST_F(FaderTest, EffectFaderBeforeBindingAndItsRefusals)
{
    EXPECT_FLOAT_EQ(FxFader(5, 160, 0).pixelsPerStep, 0.6f);
    // The step follows the maximum given to the constructor: type 4 has 102 pixels of travel, and
    // 102 / 60 is 1.7. Type 1 gets no step at all.
    EXPECT_FLOAT_EQ(FxFader(4, 60, 0).pixelsPerStep, 1.7f);
    EXPECT_FLOAT_EQ(FxFader(1, 160, 0).pixelsPerStep, 0.0f);

    Cparam* p = add(Cparam::makeInt("par", 0, 0, 160));
    FxFader hidden(0, 160, 0);
    // Shown first, so that the check proves setParam hides type 0 as well as refusing the
    // parameter.
    hidden.setVisible(true);
    hidden.setParam(p);
    EXPECT_FALSE(hidden.isVisible());
    EXPECT_EQ(hidden.fader.param, nullptr);

    FxFader unknown(12, 160, 0);
    unknown.setParam(p);
    EXPECT_EQ(unknown.fader.param, nullptr);
    EXPECT_EQ(unknown.fader.getBounds(), juce::Rectangle<int>());

    // A negative type is refused like one that is too large: no inner bounds and a step of zero.
    FxFader negative(-1, 160, 0);
    negative.setParam(p);
    EXPECT_EQ(negative.fader.getBounds(), juce::Rectangle<int>());
    EXPECT_FLOAT_EQ(negative.pixelsPerStep, 0.0f);
}

// Type 3 paints its own scale; type 4 leaves the scale to the page.
TEST_F(FaderTest, EqualiserFaderPaintsOnlyItsCap)
{
    Cparam* p = add(Cparam::makeInt("par", 0, 0, 60));
    preset(p, 60); // cap at the top, the lower scale free
    FxFader withScale(3, 60, 0);
    FxFader capOnly(4, 60, 0);
    int painted[2] = {};
    FxFader* faders[] = { &withScale, &capOnly };
    for (int i = 0; i < 2; ++i)
    {
        faders[i]->setSize(19, 126);
        faders[i]->setParam(p);
        const juce::Image image = snapshot(*faders[i]);
        // Starts below the cap, which sits at the top for value 60 of 60, so any pixel counted
        // belongs to the scale.
        for (int y = 40; y < 126; ++y)
            for (int x = 0; x < 19; ++x)
                painted[i] += image.getPixelAt(x, y).getAlpha() > 0 ? 1 : 0;
        // Without this check, a fader that painted nothing would also pass the zero count for type
        // 4.
        EXPECT_GT(image.getPixelAt(9, 13).getAlpha(), 0) << "the cap at the top";
    }
    EXPECT_GT(painted[0], 100);
    EXPECT_EQ(painted[1], 0);
}
} // namespace
