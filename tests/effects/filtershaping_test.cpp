// The filter, panner, stereo and sound shaping editors as a user sees them:
// where their controls stand and what they show, the mood filter's lamps,
// the hidden tremolo knob, the stereo processor's correlation lamp row, both
// halves of the dual effects at once, the suboctaver's range switches and
// badges, and the dimensional chorus's OFF button.
#include "editor_fixture.h"

#include "common/peer_mouse.h"
#include "common/same_picture.h"
#include "effects/fxeditors.h"
#include "widgets/artwork.h"
#include "widgets/buttoncontrol.h"
#include "widgets/rotarycontrol.h"

#include <array>
#include <limits>

namespace
{
// Unchecked cast: the editor must be a SpecEditor. The two helpers below give null instead when
// the control is of another type.
SpecEditor& described(CEffectContent& e) { return static_cast<SpecEditor&>(e); }
FxButton* buttonOf(CEffectContent& e, int i) { return dynamic_cast<FxButton*>(described(e).control(i)); }
FxRotary* rotaryOf(CEffectContent& e, int i) { return dynamic_cast<FxRotary*>(described(e).control(i)); }

// Control index and parameter number are kept apart because they can differ: in the sound maxer,
// control 1 is parameter 4 and control 2 is parameter 1.
struct Place
{
    int code;
    int control;
    int parameter; // -1: none
    juce::Rectangle<int> bounds;
};

using FilterEditors = EditorTest;
using ShapingEditors = EditorTest;

TEST_F(FilterEditors, ControlsOfEveryClassInTheirPlacesOnTheirParameters)
{
    const Place places[] = {
        // Mood filter: knobs in two rows, the switches, then lamps 4, on and 2.
        { 41, 0, 0, { 58, 44, 42, 43 } },      { 41, 5, 5, { 553, 44, 42, 43 } },
        { 41, 6, 6, { 58, 127, 42, 43 } },     { 41, 11, 11, { 553, 127, 42, 43 } },
        { 41, 12, 12, { 642, 110, 43, 19 } },  { 41, 13, 13, { 642, 164, 43, 19 } },
        { 41, 14, -1, { 688, 114, 9, 9 } },    { 41, 15, -1, { 688, 168, 9, 9 } },
        { 41, 16, -1, { 630, 114, 9, 9 } },
        // Tremolo: four knobs above, five below.
        { 40, 0, 0, { 167, 43, 35, 35 } },     { 40, 3, 3, { 398, 43, 35, 35 } },
        { 40, 4, 4, { 167, 138, 35, 35 } },    { 40, 8, 8, { 475, 138, 35, 35 } },
        // Imager: one row of seven.
        { 39, 0, 0, { 103, 50, 38, 34 } },     { 39, 6, 6, { 625, 50, 38, 34 } },
        // Edison: switches On, M/S Input, M/S Output, then knobs on 3-7.
        { 56, 0, 0, { 106, 23, 18, 18 } },     { 56, 1, 1, { 106, 74, 18, 18 } },
        { 56, 2, 2, { 633, 74, 18, 18 } },     { 56, 3, 3, { 186, 57, 38, 34 } },
        { 56, 7, 7, { 534, 57, 38, 34 } },
        // Wave designer: half A, half B.
        { 29, 0, 0, { 140, 37, 35, 35 } },    { 29, 2, 2, { 300, 37, 35, 35 } },
        { 29, 3, 3, { 466, 37, 35, 35 } },    { 29, 5, 5, { 626, 37, 35, 35 } },
        // Sound maxer: the two switches, then the knobs.
        { 55, 0, 0, { 100, 32, 13, 13 } },    { 55, 1, 4, { 396, 32, 13, 13 } },
        { 55, 2, 1, { 141, 44, 46, 46 } },    { 55, 4, 3, { 307, 44, 46, 46 } },
        { 55, 5, 5, { 437, 44, 46, 46 } },    { 55, 7, 7, { 603, 44, 46, 46 } },
        // Suboctaver: on switches, range switches, then the knobs.
        { 57, 0, 0, { 166, 52, 18, 18 } },    { 57, 1, 5, { 166, 138, 18, 18 } },
        { 57, 2, 1, { 343, 43, 22, 37 } },    { 57, 3, 6, { 343, 129, 22, 37 } },
        { 57, 4, 2, { 254, 44, 35, 35 } },    { 57, 5, 3, { 394, 44, 35, 35 } },
        { 57, 6, 4, { 464, 44, 35, 35 } },    { 57, 7, 7, { 254, 130, 35, 35 } },
        { 57, 9, 9, { 464, 130, 35, 35 } },
        // Dimensional chorus: power, mode, dry, the mode switches and OFF.
        { 58, 0, 0, { 638, 48, 37, 62 } },    { 58, 1, 1, { 97, 28, 30, 23 } },
        { 58, 2, 2, { 97, 83, 30, 23 } },     { 58, 3, 3, { 193, 28, 30, 23 } },
        { 58, 6, 6, { 289, 28, 30, 23 } },    { 58, 7, -1, { 161, 28, 30, 23 } },
    };
    // Pairs of code and number of controls. The mood filter's 17 are twelve knobs, two switches
    // and three lamps; the suboctaver's 10 are four switches and six knobs. A code needs an entry
    // here for its places above to be checked.
    const int counts[][2] = { { 41, 17 }, { 40, 9 }, { 39, 7 }, { 56, 8 }, { 29, 6 }, { 55, 8 }, { 57, 10 }, { 58, 8 } };
    for (const auto& c : counts)
    {
        const auto editor = openEditor(1, c[0]);
        ASSERT_NE(editor, nullptr) << c[0];
        EXPECT_EQ(described(*editor).controlCount(), c[1]) << c[0];
        for (const Place& p : places)
        {
            if (p.code != c[0])
                continue;
            SCOPED_TRACE(testing::Message() << "code " << p.code << " control " << p.control);
            EXPECT_EQ(described(*editor).control(p.control)->getBounds(), p.bounds);
            // Controls without a parameter, such as the mood filter's lamps and the chorus's OFF
            // button, must report a null binding and not some neighbour's parameter.
            EXPECT_EQ(described(*editor).boundParam(p.control), p.parameter >= 0 ? par(1, p.parameter) : nullptr);
        }
    }
}

TEST_F(FilterEditors, WithTheRegistrysTablesEveryControlShows)
{
    for (const int code : { 39, 40, 41, 56, 29, 55, 57, 58 })
    {
        SCOPED_TRACE(code);
        const auto editor = openEditor(0, code);
        for (int i = 0; i < described(*editor).controlCount(); ++i)
        {
            EXPECT_TRUE(described(*editor).control(i)->isVisible()) << i;
            EXPECT_FALSE(described(*editor).control(i)->getBounds().isEmpty()) << i;
        }
        // Holds for the dual codes 29, 55 and 57 too, as both of their halves stand on one page.
        EXPECT_EQ(fx_pageCount(code), 1);
    }
}

// Slot 3 holds the stereo pitch shifter, six parameters: parameters 6 and
// up offer no choice there.
TEST_F(FilterEditors, AKnobWithoutChoiceIsHiddenOnlyOnTheTremolo)
{
    // The editor is first bound to slot 2, where all nine knobs get a parameter, and then moved to
    // slot 3. That earlier binding is what the hidden knobs 6 to 8 are expected to keep.
    const auto tremolo = openEditor(2, 40);
    setCode(3, 12);
    tremolo->setParams(3, 0, 40);
    for (int k = 0; k < 9; ++k)
    {
        SCOPED_TRACE(k);
        const auto* knob = dynamic_cast<FxRotary*>(described(*tremolo).control(k));
        EXPECT_EQ(knob->isVisible(), k < 6);
        EXPECT_EQ(knob->rotary.param, k < 6 ? par(3, k) : par(2, k)) << "a hidden knob keeps its old binding";
    }

    // The mood filter never binds such a knob: it keeps the size of a new knob.
    SpecEditor mood(Cfxmood);
    // This editor is made directly and has never been bound before, so a knob that is passed over
    // still has a null parameter and empty bounds. One that had been bound earlier could not show
    // this.
    mood.setParams(3, 0, 41);
    for (int k = 0; k < 12; ++k)
    {
        SCOPED_TRACE(k);
        EXPECT_EQ(mood.boundParam(k), k < 6 ? par(3, k) : nullptr);
        EXPECT_EQ(mood.control(k)->getBounds().isEmpty(), k >= 6);
    }
    EXPECT_EQ(mood.boundParam(12), par(3, 12)) << "the switches are bound without the test";
    EXPECT_EQ(mood.boundParam(13), par(3, 13));
}

using MoodFilter = EditorTest;

// Control indexes in the mood filter's editor. For the two switches they equal the parameter
// numbers as well; the lamps have no parameter.
constexpr int poleSwitch = 12;
constexpr int sideSwitch = 13;
constexpr int lamp4 = 14;
constexpr int lampOn = 15;
constexpr int lamp2 = 16;

// Switch 0, switch 1, lamp 4, lamp on, lamp 2.
std::array<bool, 5> moodLit(CEffectContent& e)
{
    return { buttonOf(e, poleSwitch)->getToggleState(), buttonOf(e, sideSwitch)->getToggleState(),
             buttonOf(e, lamp4)->getToggleState(), buttonOf(e, lampOn)->getToggleState(),
             buttonOf(e, lamp2)->getToggleState() };
}

// Lamp 4 and lamp 2 show the two states of the pole switch, so exactly one of them is lit, while
// lamp on copies the side chain switch.
TEST_F(MoodFilter, LampsFollowTheSwitchesFromTheConsole)
{
    struct Step
    {
        int poles;
        int sideChain;
        std::array<bool, 5> lit;
    };
    // From one step to the next just one switch changes, so a lamp that follows the wrong switch
    // shows up at once.
    const Step steps[] = {
        { 0, 0, { false, false, false, false, true } },
        { 1, 0, { true, false, true, false, false } },
        { 1, 1, { true, true, true, true, false } },
        { 0, 1, { false, true, false, true, true } },
    };
    const auto editor = openEditor(2, 41);
    for (const Step& s : steps)
    {
        SCOPED_TRACE(testing::Message() << "4-Pole " << s.poles << " SideChain " << s.sideChain);
        {
            ConsoleOrigin console;
            par(2, 12)->setInt(s.poles);
            par(2, 13)->setInt(s.sideChain);
        }
        ASSERT_TRUE(records_deliver(queue, *editor));
        EXPECT_EQ(moodLit(*editor), s.lit);
    }
}

TEST_F(MoodFilter, LampsAreSetWhenBoundAndFollowAClickOnTheSwitch)
{
    // Code and switches are set before the editor opens and nothing is delivered before the first
    // check, so the lamps seen there come from the binding itself.
    setCode(0, 41);
    {
        ConsoleOrigin scene;
        par(0, 12)->setInt(0);
        par(0, 13)->setInt(0);
    }
    const auto editor = openEditor(0, 41);
    EXPECT_EQ(moodLit(*editor), (std::array<bool, 5>{ false, false, false, false, true }));

    click(*buttonOf(*editor, poleSwitch));
    EXPECT_EQ(par(0, 12)->value, 1);
    // The lamps are read after the click's change record has gone back to the editor, the same way
    // a change from the console reaches them.
    ASSERT_TRUE(records_deliver(queue, *editor));
    EXPECT_EQ(moodLit(*editor), (std::array<bool, 5>{ true, false, true, false, false }));
}

TEST_F(MoodFilter, AClickOnALampChangesNothing)
{
    const auto editor = openEditor(1, 41);
    // With the pole switch on, lamp 4 is lit and lamp 2 is dark, so the loop clicks at least one
    // lamp in each state.
    par(1, 12)->setInt(1);
    ASSERT_TRUE(records_deliver(queue, *editor));
    const auto before = moodLit(*editor);
    for (const int lamp : { lamp4, lampOn, lamp2 })
    {
        SCOPED_TRACE(lamp);
        click(*buttonOf(*editor, lamp));
        // A click must neither post a parameter change nor flip the lamp's own toggle state, which
        // would make it disagree with its switch.
        EXPECT_TRUE(takeRecords(queue).empty());
        EXPECT_EQ(moodLit(*editor), before);
    }
}

using Edison = EditorTest;

// Top left corner of the lamp row in the editor. The lamps are 14 pixels apart, so position 10
// starts at x = 304 + 140 = 444.
constexpr int lampRowX = 304;
constexpr int lampRowY = 23;

// The position whose lamp shows a lit picture and the picture's frame (0
// green, 1 amber, 2 red); -1, -1 when none or more than one is lit.
std::pair<int, int> litLamp(CEffectContent& e)
{
    // The lamp is found from the picture alone: each of the 11 positions is compared pixel by
    // pixel with the three coloured frames, so the check also covers where the lamp is drawn.
    const juce::Image shot = snapshot(e);
    std::pair<int, int> found{ -1, -1 };
    int lit = 0;
    for (int position = 0; position < 11; ++position)
        for (int colour = 0; colour < 3; ++colour)
        {
            const juce::Image lamp = artwork_frame("edilamps", colour);
            bool same = true;
            // Both loops also test same, so a comparison ends at the first pixel that differs.
            for (int y = 0; y < lamp.getHeight() && same; ++y)
                for (int x = 0; x < lamp.getWidth() && same; ++x)
                    same = shot.getPixelAt(lampRowX + 14 * position + x, lampRowY + y) == lamp.getPixelAt(x, y);
            if (same)
            {
                found = { position, colour };
                ++lit;
            }
        }
    // A second match makes the result ambiguous, so it is reported like no match and a row with
    // two lit lamps fails the tests.
    return lit == 1 ? found : std::pair<int, int>{ -1, -1 };
}

TEST_F(Edison, TheMonoLampIsLitUntilMetersArrive)
{
    const auto editor = openEditor(2, 56);
    EXPECT_EQ(litLamp(*editor), (std::pair<int, int>{ 0, 0 }));
    EXPECT_TRUE(writePng(snapshot(*editor), "fx_edison.png"));
}

TEST_F(Edison, CorrelationLightsOneLampOfItsColour)
{
    const auto editor = openEditor(2, 56);
    struct Case
    {
        float value;
        int position;
        int colour;
    };
    // The position is (1 - v) x 11 cut to a whole number and held within 0 to 10. So 0.64 gives
    // 3.96 and position 3, still green, 0.63 gives 4.07 and position 4, amber, and 0.36 gives 7.04
    // and position 7, red. 0.0 gives 11 and is held at 10, 1.7 comes out negative and is held at
    // 0, and a NaN is expected at 0.
    const Case cases[] = {
        { 0.5f, 5, 1 },   { 1.0f, 0, 0 },  { 0.75f, 2, 0 }, { 0.64f, 3, 0 },  { 0.63f, 4, 1 },
        { 0.4f, 6, 1 },   { 0.36f, 7, 2 }, { 0.0f, 10, 2 }, { 1.7f, 0, 0 },   { -0.3f, 10, 2 },
        { -1.0e30f, 10, 2 }, { std::numeric_limits<float>::quiet_NaN(), 0, 0 },
    };
    // Ten values for each slot, one slot after the other: slot 2 starts at index 20 and slot 4 at
    // index 40.
    std::array<float, 80> values{};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.value);
        values.fill(0.25f);                  // the other slots' values
        values[20] = c.value;                // slot 2's first value
        sMSG m = records_meterBatch(14, values.data());
        // The return value is not checked here because some cases keep the position: -1.0e30
        // follows -0.3, and both stand at 10.
        editor->processMessage(&m);
        EXPECT_EQ(litLamp(*editor), (std::pair<int, int>{ c.position, c.colour }));
    }
}

TEST_F(Edison, OnlyAChangedPositionRepaintsAndOtherBatchesChangeNothing)
{
    const auto editor = openEditor(0, 56);
    std::array<float, 128> values{};
    values[0] = 0.5f;
    sMSG m = records_meterBatch(14, values.data());
    // The lamp moves from its starting position 0 to 5, so the editor reports that it has
    // something to repaint.
    EXPECT_TRUE(editor->processMessage(&m));
    values[0] = 0.52f; // (1 - v) x 11 = 5.28: still position 5
    EXPECT_FALSE(editor->processMessage(&m)) << "same position: nothing to repaint";
    for (const int batch : { 9, 10, 15 })
    {
        SCOPED_TRACE(batch);
        // A value of 1.0 would move the lamp to position 0 if one of these batches were taken for
        // the correlation, so a lamp still at 5 shows that they were ignored.
        values.fill(1.0f);
        sMSG other = records_meterBatch(batch, values.data());
        EXPECT_FALSE(editor->processMessage(&other));
        EXPECT_EQ(litLamp(*editor), (std::pair<int, int>{ 5, 1 }));
    }
}

// The editor on screen: a record that keeps the position paints nothing.
TEST_F(Edison, OnScreenTheSamePositionPaintsNothing)
{
    if (!haveDisplay())
        GTEST_SKIP() << "needs a display (run under xvfb-run)";
    // Counts the calls to paint and passes each one on, so the editor still draws as usual.
    struct Counting : SpecEditor
    {
        Counting() : SpecEditor(Cfxedison) {}
        void paint(juce::Graphics& g) override
        {
            ++paints;
            SpecEditor::paint(g);
        }
        int paints = 0;
    };
    // The slot's code is set by hand because this test builds its own editor and does not go
    // through openEditor.
    setCode(4, 56);
    Counting editor;
    editor.setParams(4, 0, 56);
    editor.setBounds(0, 0, 759, 133);
    editor.addToDesktop(juce::ComponentPeer::windowIsTemporary);
    editor.setVisible(true);
    ASSERT_TRUE(pumpUntil([&] { return editor.paints > 0; }));
    // Lets paints left over from opening the window finish before the count is read; a late one
    // would be mistaken for a repaint caused by the record.
    pumpMessages(100);

    std::array<float, 80> values{};
    // Index 40 is slot 4's first value. 0.0 moves the lamp from position 0 to the right end,
    // position 10, which must cause a paint.
    values[40] = 0.0f;
    sMSG m = records_meterBatch(14, values.data());
    int before = editor.paints;
    editor.processMessage(&m);
    EXPECT_TRUE(pumpUntil([&] { return editor.paints > before; })) << "a new position repaints";
    pumpMessages(100);
    before = editor.paints;
    values[40] = -0.5f; // still the right end
    editor.processMessage(&m);
    // An unwanted paint would arrive later through the message loop, so the loop has to run for a
    // while before an unchanged count means anything.
    pumpMessages(200);
    EXPECT_EQ(editor.paints, before);
    editor.removeFromDesktop();
}
TEST_F(ShapingEditors, DualEffectsShowBothHalvesOnOnePage)
{
    for (const int code : { 29, 55, 57 })
    {
        SCOPED_TRACE(code);
        EXPECT_TRUE(fx_isDual(code));
        EXPECT_EQ(fx_pageCount(code), 1);
        const auto editor = openEditor(0, code);
        // Half B's last parameter shows on the same page as half A's first.
        bool first = false;
        bool last = false;
        // Controls are not in parameter order in each of these editors, so both parameters are
        // searched for among all the controls.
        for (int i = 0; i < described(*editor).controlCount(); ++i)
        {
            first = first || described(*editor).boundParam(i) == par(0, 0);
            last = last || described(*editor).boundParam(i) == par(0, Cfxdsp::fxdefs[code].count - 1);
        }
        EXPECT_TRUE(first);
        EXPECT_TRUE(last);
    }
}

// Slot 2 holds a code with five parameters: the suboctaver's half B
// switches still bind, its half B knobs stay unbound and unseen.
TEST_F(ShapingEditors, SwitchesBindWithoutTheTestKnobsOnlyWithIt)
{
    setCode(2, 51);
    // The test rests on this count: with five parameters, 0 to 4 offer a choice, while the half B
    // switches on 5 and 6 and the knobs on 7 to 9 lie past the end.
    ASSERT_EQ(Cfxdsp::fxdefs[51].count, 5);
    // A new editor, so that a null parameter and empty bounds below mean the knob was passed over
    // and not that it lost an earlier binding.
    SpecEditor editor(Cfxsuboct);
    editor.setParams(2, 0, 57);
    for (const int i : { 0, 1, 2, 3 })
        EXPECT_NE(editor.boundParam(i), nullptr) << i;
    EXPECT_EQ(editor.boundParam(1), par(2, 5));
    EXPECT_EQ(editor.boundParam(3), par(2, 6));
    for (const int i : { 7, 8, 9 })
    {
        EXPECT_EQ(editor.boundParam(i), nullptr) << i;
        EXPECT_TRUE(editor.control(i)->getBounds().isEmpty()) << i;
    }
}

using Suboctaver = EditorTest;

TEST_F(Suboctaver, RangeShowsItsFrameAndDragsOnlyUpAndDown)
{
    const auto editor = openEditor(3, 57);
    Cparam* range = par(3, 1);
    // The range has three values: 0 is LO, 1 is MID and 2 is HI. The knob's frame number is
    // expected to equal the value.
    range->setInt(1);
    ASSERT_TRUE(records_deliver(queue, *editor));
    char text[16] = {};
    range->getString(text);
    EXPECT_STREQ(text, "MID");
    FxRotary* knob = rotaryOf(*editor, 2);
    EXPECT_EQ(knob->currentFrame, 1);
    // The vertical style makes the slider ignore sideways mouse movement; the drags below prove
    // the same with real mouse events.
    EXPECT_EQ(knob->rotary.getSliderStyle(), juce::Slider::RotaryVerticalDrag);
    EXPECT_EQ(rotaryOf(*editor, 4)->rotary.getSliderStyle(), juce::Slider::RotaryHorizontalVerticalDrag)
        << "the knobs keep their dragging";

    if (!haveDisplay())
        GTEST_SKIP() << "needs a display (run under xvfb-run)";
    editor->addToDesktop(juce::ComponentPeer::windowIsTemporary);
    editor->setVisible(true);
    juce::ComponentPeer* peer = editor->getPeer();
    ASSERT_NE(peer, nullptr);
    PeerMouse mouse;
    const auto left = juce::ModifierKeys::leftButtonModifier;
    // Moves to the start point, presses, goes the distance in four equal steps and lets go, then
    // delivers the records so that the knob's frame is up to date. The delivery result is not
    // checked, as a sideways drag is expected to change nothing.
    auto drag = [&](juce::Point<float> by) {
        // The middle of the first range switch, which stands at 343, 43 and is 22 by 37 pixels.
        const juce::Point<float> from(354.0f, 61.0f);
        mouse.post(*peer, from, {});
        mouse.post(*peer, from, juce::ModifierKeys(left));
        for (int step = 1; step <= 4; ++step)
            mouse.post(*peer, from + by * (static_cast<float>(step) / 4.0f), juce::ModifierKeys(left));
        mouse.post(*peer, from + by, {});
        records_deliver(queue, *editor);
    };
    drag({ 60.0f, 0.0f });
    EXPECT_EQ(range->value, 1) << "sideways changes nothing";
    drag({ -60.0f, 0.0f });
    EXPECT_EQ(range->value, 1);
    // The whole travel is 40 pixels for two steps, so 20 pixels make one step. Screen y grows
    // downwards, so a negative distance drags up and raises the value from 1 to 2.
    drag({ 0.0f, -20.0f });
    EXPECT_EQ(range->value, 2) << "half the travel up: MID to HI";
    EXPECT_EQ(knob->currentFrame, 2);
    // Twice the distance of the drag before and the other way, so the value goes down two steps,
    // from 2 to 0.
    drag({ 0.0f, 40.0f });
    EXPECT_EQ(range->value, 0) << "the whole travel down: to LO";
    EXPECT_EQ(knob->currentFrame, 0);
    editor->removeFromDesktop();
}

TEST_F(Suboctaver, BadgesOnEveryPaintWhateverTheSwitches)
{
    const auto editor = openEditor(0, 57);
    for (const int on : { 0, 1 })
    {
        SCOPED_TRACE(on);
        // Parameters 0 and 5 are the on switches of the two halves; they are set together, so the
        // badges are looked for with both halves off and with both on.
        par(0, 0)->setInt(on);
        par(0, 5)->setInt(on);
        ASSERT_TRUE(records_deliver(queue, *editor));
        const juce::Image shot = snapshot(*editor);
        EXPECT_TRUE(drawnAt(shot, artwork_frame("subbadges", 0), 200, 50));
        // The second badge stands 86 pixels below the first, the same distance as between the
        // controls of the two halves.
        EXPECT_TRUE(drawnAt(shot, artwork_frame("subbadges", 1), 200, 136));
    }
    EXPECT_TRUE(writePng(snapshot(*editor), "fx_suboctaver.png"));
}

using DimensionalChorus = EditorTest;

// The OFF button has no parameter of its own; its index follows controls 0 to 6, which are bound
// to the parameters of the same numbers.
constexpr int offButton = 7;

// Buttons 3-6 (the mode switches) and OFF.
std::array<bool, 5> modeRow(CEffectContent& e)
{
    return { buttonOf(e, 3)->getToggleState(), buttonOf(e, 4)->getToggleState(), buttonOf(e, 5)->getToggleState(),
             buttonOf(e, 6)->getToggleState(), buttonOf(e, offButton)->getToggleState() };
}

void loadModes(int fx, std::array<int, 4> modes)
{
    ConsoleOrigin scene;
    // Entry j goes to parameter 3 + j, so { 0, 1, 0, 0 } turns on parameter 4 alone.
    for (int j = 0; j < 4; ++j)
        root->fxunits[fx]->pars[3 + j]->setInt(modes[static_cast<size_t>(j)]);
}

TEST_F(DimensionalChorus, OffTurnsTheLitModeSwitchOffWithOneChange)
{
    setCode(1, 58);
    loadModes(1, { 0, 1, 0, 0 });
    const auto editor = openEditor(1, 58);
    EXPECT_EQ(modeRow(*editor), (std::array<bool, 5>{ false, true, false, false, false }));

    click(*buttonOf(*editor, offButton));
    // The records are taken off the queue and not delivered to the editor, so the row checked
    // below, with the switch dark and OFF lit, has to come from the click itself.
    const auto posted = takeRecords(queue);
    // One record in all: the three mode switches that were already off get no change.
    EXPECT_EQ(posted.size(), 1u);
    EXPECT_EQ(postedFor(posted, par(1, 4)), 1);
    EXPECT_EQ(par(1, 4)->value, 0);
    EXPECT_EQ(modeRow(*editor), (std::array<bool, 5>{ false, false, false, false, true }));

    // OFF is not a toggle. Clicking it while lit leaves it lit and posts nothing.
    click(*buttonOf(*editor, offButton));
    EXPECT_TRUE(takeRecords(queue).empty()) << "a lit OFF changes nothing";
    EXPECT_TRUE(buttonOf(*editor, offButton)->getToggleState());

    // Turning a mode on while OFF is lit must darken OFF once the change record is delivered.
    click(*buttonOf(*editor, 5));
    EXPECT_EQ(par(1, 5)->value, 1);
    ASSERT_TRUE(records_deliver(queue, *editor));
    EXPECT_EQ(modeRow(*editor), (std::array<bool, 5>{ false, false, true, false, false }));
}

TEST_F(DimensionalChorus, OffSendsOneChangePerSwitchThatWasOn)
{
    setCode(0, 58);
    // Parameters 3, 5 and 6 are on and 4 is off, so three records are expected and none of them
    // for 4.
    loadModes(0, { 1, 0, 1, 1 });
    const auto editor = openEditor(0, 58);
    click(*buttonOf(*editor, offButton));
    const auto posted = takeRecords(queue);
    EXPECT_EQ(posted.size(), 3u);
    for (const int k : { 3, 5, 6 })
        EXPECT_EQ(postedFor(posted, par(0, k)), 1) << k;
}

TEST_F(DimensionalChorus, OffFollowsTheModesFromASceneAndTheConsole)
{
    setCode(2, 58);
    loadModes(2, { 0, 0, 0, 0 });
    const auto editor = openEditor(2, 58);
    // Nothing has been clicked or delivered yet: with all four modes off, binding alone lights
    // OFF.
    EXPECT_EQ(modeRow(*editor), (std::array<bool, 5>{ false, false, false, false, true })) << "lit once bound";

    {
        ConsoleOrigin console;
        par(2, 6)->setInt(1);
    }
    ASSERT_TRUE(records_deliver(queue, *editor));
    EXPECT_EQ(modeRow(*editor), (std::array<bool, 5>{ false, false, false, true, false }));

    // Power, mode and dry are plain switches.
    {
        ConsoleOrigin console;
        par(2, 0)->setInt(0);
    }
    ASSERT_TRUE(records_deliver(queue, *editor));
    EXPECT_FALSE(buttonOf(*editor, 0)->getToggleState());
    // Turning the power off does not count as a mode change. Parameter 6 is still on from the step
    // before, so OFF must stay dark.
    EXPECT_FALSE(buttonOf(*editor, offButton)->getToggleState());
    EXPECT_TRUE(writePng(snapshot(*editor), "fx_dimensional.png"));
}
} // namespace
