// The program equaliser editors: which parameter each control shows on
// either side, the stepped frames, the IN toggle and lamp lit together, and
// the side label that names and switches the shown side.
#include "rack_fixture.h"

#include "common/gui_environment.h"
#include "effects/fxeditors.h"
#include "model/fxunit.h"
#include "widgets/artwork.h"
#include "widgets/buttoncontrol.h"
#include "widgets/rotarycontrol.h"

namespace
{
// For both equalisers the dual code, with sides A and B, directly follows the single one.
constexpr int eq1 = 44;
constexpr int eq1Dual = 45;
constexpr int eq5 = 46;
constexpr int eq5Dual = 47;

// Controls after the knobs: IN toggle, pilot lamp, transformer, side area.
constexpr int eq1Knobs = 9;
// As controls count from 0, the knob count is also the index of the IN toggle: here 7, then lamp
// 8, transformer 9 and side area 10. Stepped switches count as knobs.
constexpr int eq5Knobs = 7;

SpecEditor& described(CEffectContent& e) { return static_cast<SpecEditor&>(e); }
FxRotary* knobOf(CEffectContent& e, int i) { return dynamic_cast<FxRotary*>(described(e).control(i)); }
// Null if control i is not a button of this type; the side area is reached through juce::Button
// instead.
FxButton* buttonOf(CEffectContent& e, int i) { return dynamic_cast<FxButton*>(described(e).control(i)); }
// The slot's parameter that holds the shown side, 0 for A and 1 for B.
Cparam* layer(int fx) { return local->effects[fx]->fxlayer; }

using ProgramEq = EditorTest;

TEST_F(ProgramEq, EachSideBindsItsOwnParameters)
{
    struct Case
    {
        int code;
        int page;
        std::vector<int> knobs; // parameter of each knob or switch, in building order
        int on;
        int transf;
    };
    // Knobs are listed in building order, so the parameter numbers jump. Side B repeats side A at
    // a fixed distance: 11 for the first equaliser, where 1 becomes 12 and 10 becomes 21, and 9
    // for the second, where 1 becomes 10 and 8 becomes 17.
    const Case cases[] = {
        { eq1, 0, { 1, 2, 4, 6, 8, 9, 3, 5, 7 }, 0, 10 },
        { eq1Dual, 0, { 1, 2, 4, 6, 8, 9, 3, 5, 7 }, 0, 10 },
        { eq1Dual, 1, { 12, 13, 15, 17, 19, 20, 14, 16, 18 }, 11, 21 },
        { eq5, 0, { 1, 2, 4, 6, 3, 5, 7 }, 0, 8 },
        { eq5Dual, 1, { 10, 11, 13, 15, 12, 14, 16 }, 9, 17 },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "code " << c.code << " page " << c.page);
        const auto editor = openEditor(0, c.code);
        ASSERT_NE(editor, nullptr);
        // Binds again with the wanted page, so that the side B rows do not depend on the page
        // openEditor starts with.
        editor->setParams(0, c.page, c.code);
        const int knobs = static_cast<int>(c.knobs.size());
        for (int i = 0; i < knobs; ++i)
            EXPECT_EQ(knobOf(*editor, i)->rotary.param, par(0, c.knobs[static_cast<size_t>(i)])) << i;
        // Toggle and lamp share one parameter, which is why they light together and either can
        // switch the side.
        EXPECT_EQ(buttonOf(*editor, knobs)->param, par(0, c.on)) << "IN toggle";
        EXPECT_EQ(buttonOf(*editor, knobs + 1)->param, par(0, c.on)) << "pilot lamp";
        EXPECT_EQ(buttonOf(*editor, knobs + 2)->param, par(0, c.transf)) << "transformer";
    }
}

TEST_F(ProgramEq, ControlsInTheirPlaces)
{
    using R = juce::Rectangle<int>;
    struct Case
    {
        int code;
        std::vector<R> bounds; // in building order, the side area last
    };
    // Uses the dual codes, because the side area is hidden for the single ones and the loop
    // expects all controls visible.
    const Case cases[] = {
        { eq1Dual,
          { R(84, 25, 50, 51), R(182, 25, 50, 51), R(282, 25, 50, 51), R(428, 25, 50, 51), R(528, 25, 50, 51),
            R(646, 27, 52, 55), R(230, 122, 56, 56), R(355, 124, 50, 51), R(476, 122, 56, 56), R(164, 137, 28, 41),
            R(100, 147, 19, 18), R(650, 129, 51, 58), R(0, 0, 64, 32) } },
        { eq5Dual,
          { R(91, 26, 50, 51), R(237, 23, 56, 56), R(353, 23, 56, 56), R(469, 23, 56, 56), R(240, 125, 50, 51),
            R(356, 125, 50, 51), R(472, 125, 50, 51), R(157, 138, 28, 41), R(100, 147, 19, 18),
            R(652, 130, 51, 58), R(0, 0, 64, 32) } },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.code);
        const auto editor = openEditor(1, c.code);
        // Thirteen and eleven controls: the knobs, then toggle, lamp, transformer and side area.
        ASSERT_EQ(described(*editor).controlCount(), static_cast<int>(c.bounds.size()));
        for (size_t i = 0; i < c.bounds.size(); ++i)
        {
            EXPECT_EQ(described(*editor).control(static_cast<int>(i))->getBounds(), c.bounds[i]) << i;
            EXPECT_TRUE(described(*editor).control(static_cast<int>(i))->isVisible()) << i;
        }
    }
}

TEST_F(ProgramEq, SteppedControlsShowTheirFrames)
{
    struct Case
    {
        int code;
        int control;
        int parameter;
        std::vector<int> frames; // by value from 0
    };
    // The frames start at an offset and rise in equal steps: LoFreq of the first equaliser at
    // value 3 is 16 + 3 * 6 = 34, and MidFreq at value 10 is 10 * 5 = 50. The selector uses its
    // value as the frame.
    const Case cases[] = {
        { eq1, 6, 3, { 16, 22, 28, 34 } },                 // LoFreq
        { eq1, 8, 7, { 7, 13, 19, 25, 31, 37, 43 } },      // HiFreq
        { eq1, 5, 9, { 0, 1, 2 } },                        // HiAttenF on the selector
        { eq5, 1, 2, { 13, 19, 25, 31, 37 } },             // LoFreq
        { eq5, 3, 6, { 13, 19, 25, 31, 37 } },             // HiFreq
        { eq5, 2, 4, { 0, 5, 10, 15, 20, 25, 30, 35, 40, 45, 50 } }, // MidFreq, the last one short of 51
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "code " << c.code << " control " << c.control);
        const auto editor = openEditor(2, c.code);
        FxRotary* knob = knobOf(*editor, c.control);
        ASSERT_EQ(knob->rotary.param, par(2, c.parameter));
        // Makes sure that the table covers the parameter's whole range, with no value left
        // untested.
        ASSERT_EQ(knob->rotary.param->valueCount(), static_cast<int>(c.frames.size()));
        for (size_t v = 0; v < c.frames.size(); ++v)
        {
            {
                // Marks the change as the console's; the inner block ends that before the records
                // are delivered.
                ConsoleOrigin console;
                par(2, c.parameter)->setInt(static_cast<int>(v));
            }
            ASSERT_TRUE(records_deliver(queue, *editor));
            EXPECT_EQ(knob->currentFrame, c.frames[v]) << "value " << v;
        }
    }
}

TEST_F(ProgramEq, OnLightsToggleAndLampTogether)
{
    for (const int code : { eq1Dual, eq5Dual })
    {
        SCOPED_TRACE(code);
        const auto editor = openEditor(3, code);
        // Shows side B, so that its own switch is the one tested.
        editor->setParams(3, 1, code);
        const int knobs = code == eq1Dual ? eq1Knobs : eq5Knobs;
        // Side B's switch lies one side's distance after parameter 0: 11 or 9.
        Cparam* on = par(3, code == eq1Dual ? 11 : 9);
        // Side A is switched on first, so that a click reaching the wrong side would be seen at
        // the end.
        par(3, 0)->setInt(1);
        FxButton* toggle = buttonOf(*editor, knobs);
        FxButton* lamp = buttonOf(*editor, knobs + 1);
        // Ends with 1, so that the click on the lamp below has something to switch off.
        for (const int value : { 1, 0, 1 })
        {
            {
                ConsoleOrigin console;
                on->setInt(value);
            }
            ASSERT_TRUE(records_deliver(queue, *editor));
            EXPECT_EQ(toggle->getToggleState(), value == 1);
            EXPECT_EQ(lamp->getToggleState(), value == 1);
        }
        // The user's click on the lamp switches the side off; the toggle follows.
        click(*lamp);
        // The toggle learns of the click on the lamp through the delivered record, not directly.
        ASSERT_TRUE(records_deliver(queue, *editor));
        EXPECT_EQ(on->value, 0);
        EXPECT_FALSE(toggle->getToggleState());
        EXPECT_FALSE(lamp->getToggleState());
        EXPECT_EQ(par(3, 0)->value, 1) << "side A untouched";
    }
}

TEST_F(ProgramEq, SideLabelNamesTheShownSide)
{
    struct Case
    {
        int code;
        int page;
        int frame; // A, B, Stereo
    };
    // The single codes show the Stereo frame; for the dual codes the frame equals the page.
    const Case cases[] = { { eq1, 0, 2 }, { eq5, 0, 2 }, { eq1Dual, 0, 0 }, { eq1Dual, 1, 1 }, { eq5Dual, 1, 1 } };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "code " << c.code << " page " << c.page);
        const auto editor = openEditor(0, c.code);
        editor->setParams(0, c.page, c.code);
        // The label fills the editor's top left corner, 64 by 32 pixels, so image and label share
        // the same coordinates.
        const juce::Image shot = snapshot(*editor);
        const juce::Image label = artwork_frame("ktecside", c.frame);
        int differing = 0;
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 64; ++x)
                differing += shot.getPixelAt(x, y) != label.getPixelAt(x, y) ? 1 : 0;
        EXPECT_EQ(differing, 0);
    }
}

TEST_F(ProgramEq, SideLabelFlipsTheDualCodesOnly)
{
    for (const int code : { eq1Dual, eq5Dual })
    {
        SCOPED_TRACE(code);
        const auto editor = openEditor(1, code);
        // The side area is built last, so its index follows from the count for either equaliser.
        auto* area = dynamic_cast<juce::Button*>(described(*editor).control(described(*editor).controlCount() - 1));
        ASSERT_NE(area, nullptr);
        struct Step
        {
            int before;
            int after;
        };
        // From 0 the click goes to 1, and from anything else back to 0, including 2 and 3, which
        // name no side here.
        for (const Step s : { Step{ 0, 1 }, Step{ 1, 0 }, Step{ 2, 0 }, Step{ 3, 0 } })
        {
            layer(1)->setInt(s.before);
            // Discards the record of the setup, so that the one counted below belongs to the
            // click.
            takeRecords(queue);
            click(*area);
            EXPECT_EQ(layer(1)->value, s.after) << "from " << s.before;
            EXPECT_EQ(takeRecords(queue).size(), 1u) << "one change, told once";
        }
    }
    for (const int code : { eq1, eq5 })
    {
        SCOPED_TRACE(code);
        const auto editor = openEditor(1, code);
        juce::Component* area = described(*editor).control(described(*editor).controlCount() - 1);
        // Hidden for the single codes; the click below is sent to it all the same and must leave
        // the side unchanged.
        EXPECT_FALSE(area->isVisible());
        layer(1)->setInt(0);
        click(*dynamic_cast<juce::Button*>(area));
        EXPECT_EQ(layer(1)->value, 0);
    }
}

// A new side rebinds the same editor; the single code's area, hidden once,
// comes back for the dual code and goes again.
TEST_F(ProgramEq, OneEditorFollowsCodeAndSide)
{
    const auto editor = openEditor(2, eq1);
    juce::Component* area = described(*editor).control(described(*editor).controlCount() - 1);
    EXPECT_FALSE(area->isVisible());
    // The slot gets its new code before the editor is bound, so that the binding finds the
    // parameters of that code.
    setCode(2, eq1Dual);
    editor->setParams(2, 1, eq1Dual);
    EXPECT_TRUE(area->isVisible());
    EXPECT_EQ(knobOf(*editor, 0)->rotary.param, par(2, 12));
    editor->setParams(2, 0, eq1Dual);
    EXPECT_EQ(knobOf(*editor, 0)->rotary.param, par(2, 1));
    setCode(2, eq1);
    editor->setParams(2, 0, eq1);
    EXPECT_FALSE(area->isVisible());
    EXPECT_TRUE(writePng(snapshot(*editor), "fx_programeq1.png"));
    setCode(2, eq5Dual);
    // The other equaliser has a different set of controls, so it gets an editor of its own.
    const auto five = openEditor(2, eq5Dual);
    five->setParams(2, 1, eq5Dual);
    EXPECT_TRUE(writePng(snapshot(*five), "fx_programeq5_b.png"));
}

// The side switch through the rack: a click on the side label or button of
// an open window changes the slot's page, and the rack's change handling
// binds the same editor to the other side.
using SideSwitchInRack = RackTest;

TEST_F(SideSwitchInRack, ClickRebindsTheOpenEditorToTheOtherSide)
{
    struct Case
    {
        int code;
        int side;   // the side label's or button's control
        int sideB;  // parameter of the first knob on side B
    };
    // The last two codes are other effects with two sides; their first knob shows parameter 0,
    // while on the equalisers parameter 0 is the IN switch and the first knob shows 1. For the
    // equalisers the side control is the last one: 12 of 13 and 10 of 11.
    const Case cases[] = { { eq1Dual, 12, 12 }, { eq5Dual, 10, 10 }, { 34, 7, 7 }, { 32, 8, 8 } };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.code);
        setCode(0, c.code);
        // Starts on side A, as the first click below is expected to lead to B.
        page(0)->setInt(0);
        rack(0);
        deliverQueued();
        Cchanfx::showEffectWindow(0, true);
        // The window's content is looked up after delivery, when the request to show it has been
        // handled.
        deliverQueued();
        CEffectContent* editor = pFxContent[0].get();
        ASSERT_NE(editor, nullptr);
        ASSERT_EQ(knobOf(*editor, 0)->rotary.param, par(0, c.code >= eq1Dual ? 1 : 0));
        auto* side = dynamic_cast<juce::Button*>(described(*editor).control(c.side));
        ASSERT_NE(side, nullptr);
        // Two clicks, to side B and back, so both directions go through the rack.
        for (const int expected : { 1, 0 })
        {
            click(*side);
            // The click changes the page; the rack binds the editor anew while the queued records
            // are delivered.
            deliverQueued();
            EXPECT_EQ(page(0)->value, expected);
            // Stops if the rack replaced the editor, because the old pointer is used again on the
            // following lines.
            ASSERT_EQ(pFxContent[0].get(), editor) << "the same editor, bound anew";
            const int first = c.code >= eq1Dual ? 1 : 0;
            EXPECT_EQ(knobOf(*editor, 0)->rotary.param, par(0, expected == 1 ? c.sideB : first));
        }
        // Closes the window and delivers that too, so that the next code opens its own editor in
        // the slot.
        Cchanfx::showEffectWindow(0, false);
        deliverQueued();
    }
}
} // namespace
