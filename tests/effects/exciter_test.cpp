// The enhancer, exciter, guitar amp and tube stage editors: the parameters
// each side's knobs and switch edit, the side button of the dual codes, and
// the dual enhancer following its page by itself.
#include "editor_fixture.h"

#include "common/gui_environment.h"
#include "effects/fxeditors.h"
#include "model/fxunit.h"
#include "widgets/buttoncontrol.h"
#include "widgets/rotarycontrol.h"

namespace
{
// The cast is unchecked, so an editor passed here must really be a SpecEditor.
SpecEditor& described(CEffectContent& e) { return static_cast<SpecEditor&>(e); }
// Gives null when control k is not an FxRotary. The tests use the result without checking it, so k
// must stay below the unit's knob count.
FxRotary* knobOf(CEffectContent& e, int k) { return dynamic_cast<FxRotary*>(described(e).control(k)); }
FxButton* buttonOf(CEffectContent& e, int i) { return dynamic_cast<FxButton*>(described(e).control(i)); }
Cparam* layer(int fx) { return local->effects[fx]->fxlayer; }

// Controls are numbered knobs first, then the switch if there is one, then the side button. Code
// 34 has knobs at 0 to 5, the switch at 6 and the side button at 7.
struct Unit
{
    int code;
    int knobs;
    bool hasSwitch;
    // False does not mean that no side button exists: code 33 is expected to build one and keep it
    // hidden.
    bool hasSide;
};

constexpr Unit units[] = {
    { 31, 8, true, false }, { 32, 7, true, true },  { 33, 6, true, false }, { 34, 6, true, true },
    { 35, 8, true, false }, { 36, 8, true, true },  { 37, 10, false, false }, { 38, 10, false, true },
};

// A code missing from the table yields the entry for 31 instead of failing, so a new code must be
// added to units before it is tested.
const Unit& unitOf(int code)
{
    for (const Unit& u : units)
        if (u.code == code)
            return u;
    return units[0];
}

// The index just after the knobs and the switch: 6 + 1 = 7 for code 34, 10 + 0 = 10 for code 38.
// For code 31 it is one past the last control.
int sideControl(const Unit& u) { return u.knobs + (u.hasSwitch ? 1 : 0); }

using ToneUnits = EditorTest;

TEST_F(ToneUnits, EachSideEditsItsOwnParameters)
{
    struct Case
    {
        int code;
        int page;
        int firstKnob; // knob k edits firstKnob + k
        // -1 for the codes without a switch; the hasSwitch test below keeps it from being passed
        // to par.
        int switchParam;
    };
    // Side B starts where side A's parameters end. Code 34 has six knobs and a switch on each
    // side, so A takes 0 to 6, B starts at 7 and its switch is 7 + 6 = 13. Code 38 has no switch,
    // so its B starts at 10.
    const Case cases[] = {
        { 31, 0, 0, 8 },  { 32, 0, 0, 7 },  { 32, 1, 8, 15 }, { 33, 0, 0, 6 }, { 34, 0, 0, 6 },
        { 34, 1, 7, 13 }, { 35, 0, 0, 8 },  { 36, 0, 0, 8 },  { 36, 1, 9, 17 }, { 37, 0, 0, -1 },
        { 38, 1, 10, -1 }, { 34, 2, 7, 13 }, { 36, 3, 9, 17 }, // any page past the first is side B
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "code " << c.code << " page " << c.page);
        const Unit& u = unitOf(c.code);
        const auto editor = openEditor(0, c.code);
        ASSERT_NE(editor, nullptr);
        editor->setParams(0, c.page, c.code);
        for (int k = 0; k < u.knobs; ++k)
            EXPECT_EQ(knobOf(*editor, k)->rotary.param, par(0, c.firstKnob + k)) << k;
        if (u.hasSwitch)
        {
            EXPECT_EQ(buttonOf(*editor, u.knobs)->param, par(0, c.switchParam));
        }
        // Every class but the stereo enhancer's serves a dual code and builds a side button.
        EXPECT_EQ(described(*editor).controlCount(), sideControl(u) + (c.code == 31 ? 0 : 1));
    }
}

TEST_F(ToneUnits, KnobsAndButtonsInTheirPlaces)
{
    using R = juce::Rectangle<int>;
    struct Case
    {
        int code;
        int control;
        R bounds;
    };
    const Case cases[] = {
        { 31, 0, R(151, 47, 37, 37) },  { 31, 7, R(627, 47, 37, 37) },  { 31, 8, R(99, 55, 21, 21) },
        { 32, 0, R(151, 47, 37, 37) },  { 32, 1, R(287, 47, 37, 37) },  { 32, 6, R(627, 47, 37, 37) },
        { 32, 7, R(99, 55, 21, 21) },   { 32, 8, R(48, 48, 35, 32) },   { 34, 0, R(174, 38, 58, 57) },
        { 34, 5, R(609, 38, 58, 57) },  { 34, 6, R(100, 50, 25, 27) },  { 34, 7, R(44, 46, 39, 39) },
        { 36, 2, R(204, 50, 54, 47) },  { 36, 7, R(506, 50, 54, 47) },  { 36, 8, R(578, 50, 26, 26) },
        { 36, 9, R(658, 20, 19, 20) },  { 38, 4, R(500, 38, 54, 48) },  { 38, 6, R(350, 131, 54, 48) },
        { 38, 9, R(575, 131, 54, 48) }, { 38, 10, R(40, 14, 37, 40) },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "code " << c.code << " control " << c.control);
        const auto editor = openEditor(1, c.code);
        EXPECT_EQ(described(*editor).control(c.control)->getBounds(), c.bounds);
        EXPECT_TRUE(described(*editor).control(c.control)->isVisible());
    }
}

TEST_F(ToneUnits, SideButtonShowsAndSwitchesTheDualCodesSide)
{
    for (const int code : { 34, 36, 38 })
    {
        SCOPED_TRACE(code);
        const Unit& u = unitOf(code);
        const auto editor = openEditor(2, code);
        FxButton* side = buttonOf(*editor, sideControl(u));
        ASSERT_NE(side, nullptr);
        EXPECT_TRUE(side->isVisible());
        EXPECT_FALSE(side->getToggleState());
        // The page is passed by hand and the layer parameter is set separately, since the button's
        // light is checked against the layer's record and not against the page.
        editor->setParams(2, 1, code);
        {
            ConsoleOrigin console;
            layer(2)->setInt(1);
        }
        ASSERT_TRUE(records_deliver(queue, *editor));
        EXPECT_TRUE(side->getToggleState()) << "lit on side B";

        struct Step
        {
            int before;
            int after;
        };
        // The step from 2 shows that a click takes a layer past the first back to 0, and does not
        // just count down by one.
        for (const Step s : { Step{ 1, 0 }, Step{ 0, 1 }, Step{ 2, 0 } })
        {
            layer(2)->setInt(s.before);
            // Takes the record of the change to s.before off the queue, so that the delivery below
            // is about the click.
            takeRecords(queue);
            click(*side);
            EXPECT_EQ(layer(2)->value, s.after) << "from " << s.before;
            ASSERT_TRUE(records_deliver(queue, *editor));
            EXPECT_EQ(side->getToggleState(), s.after > 0);
        }
    }
}

TEST_F(ToneUnits, StereoCodesHaveNoSideAndIgnoreThePage)
{
    for (const int code : { 33, 35, 37 })
    {
        SCOPED_TRACE(code);
        // Each stereo code is followed by its dual partner, and the partner's layout tells where
        // the side button would stand: 33 looks up 34 and gets control 7.
        const Unit& dual = unitOf(code + 1);
        const auto editor = openEditor(3, code);
        // Guards the index: control() is asked for the button only if the editor has built that
        // many controls.
        if (sideControl(dual) < described(*editor).controlCount())
        {
            EXPECT_FALSE(described(*editor).control(sideControl(dual))->isVisible());
        }
        for (const int value : { 1, 2 })
        {
            layer(3)->setInt(value);
            // The record is built by hand and passed straight to the editor, so its return value
            // can be checked: false means the layer's change was not taken up.
            sMSG m = changeRecord(layer(3));
            EXPECT_FALSE(editor->processMessage(&m)) << value;
            // A page from the host leaves a stereo code on its one side.
            editor->setParams(3, value, code);
            EXPECT_EQ(knobOf(*editor, 0)->rotary.param, par(3, 0)) << value;
        }
        // Puts the layer back so that the next code's editor opens on the first side again.
        layer(3)->setInt(0);
    }
}

TEST_F(ToneUnits, DualEnhancerRebindsOnItsPageRecord)
{
    const auto editor = openEditor(0, 32);
    const Unit& u = unitOf(32);
    FxButton* side = buttonOf(*editor, sideControl(u));
    struct Step
    {
        int page;
        int firstKnob;
    };
    // Pages 2 and 3 must land on the same parameters as page 1. No setParams call is made between
    // steps, so the rebinding comes from the delivered record alone.
    for (const Step s : { Step{ 1, 8 }, Step{ 0, 0 }, Step{ 2, 8 }, Step{ 3, 8 }, Step{ 0, 0 } })
    {
        SCOPED_TRACE(s.page);
        {
            ConsoleOrigin console;
            layer(0)->setInt(s.page);
        }
        ASSERT_TRUE(records_deliver(queue, *editor));
        for (int k = 0; k < u.knobs; ++k)
            EXPECT_EQ(knobOf(*editor, k)->rotary.param, par(0, s.firstKnob + k)) << k;
        EXPECT_EQ(buttonOf(*editor, u.knobs)->param, par(0, s.firstKnob + 7)) << "Solo";
        EXPECT_EQ(side->getToggleState(), s.page > 0);
        // The side button stays on the layer parameter while the knobs and Solo move between the
        // sides.
        EXPECT_EQ(side->param, layer(0));
    }
}

// A knob turned by the user edits the shown side's parameter.
TEST_F(ToneUnits, TurningAKnobEditsTheShownSide)
{
    const auto editor = openEditor(1, 38);
    editor->setParams(1, 1, 38);
    // Side B of code 38 starts at parameter 10, so knob 6 edits 10 + 6 = 16 there and parameter 6
    // on side A.
    Cparam* bassGain = par(1, 16);
    Cparam* sideA = par(1, 6);
    const int before = sideA->value;
    // Starting from the minimum makes the turn to the maximum a real change.
    bassGain->setInt(bassGain->min);
    // The synchronous notification runs the slider's listeners before setValue returns, so the
    // parameter can be read on the next line.
    knobOf(*editor, 6)->rotary.setValue(bassGain->max, juce::sendNotificationSync);
    EXPECT_EQ(bassGain->value, bassGain->max);
    EXPECT_EQ(sideA->value, before);
}

TEST_F(ToneUnits, PanelsLookRight)
{
    for (const Unit& u : units)
    {
        const auto editor = openEditor(2, u.code);
        // The layer and the page passed to setParams get the same value, so the picture shows the
        // dual codes on side B with button and knobs in agreement.
        layer(2)->setInt(u.hasSide ? 1 : 0);
        editor->setParams(2, layer(2)->value, u.code);
        // Only the writing of the file is checked; how the panel looks has to be judged by eye
        // from the picture.
        EXPECT_TRUE(writePng(snapshot(*editor), "fx_tone_" + juce::String(u.code) + ".png"));
    }
    layer(2)->setInt(0);
}
} // namespace
