// The de-esser and limiter editors as a user sees them: where each control
// sits and what it shows in each mode, the de-esser's M/S switch, the
// gain-reduction lamps and the meter records that feed them.
#include "editor_fixture.h"

#include "effects/GrLeds.h"
#include "effects/fxeditors.h"
#include "widgets/artwork.h"
#include "widgets/buttoncontrol.h"
#include "widgets/rotarycontrol.h"

#include <limits>

namespace
{
// The downcast is unchecked, so the content passed in must really be a SpecEditor. Callers in
// these tests pass what openEditor returned.
SpecEditor& spec(CEffectContent& e) { return static_cast<SpecEditor&>(e); }

// The lamps of a meter, lit or not, from index 0.
template <class Meter> std::vector<bool> litLamps(const Meter& m)
{
    std::vector<bool> lit;
    for (const auto& led : m.leds)
        lit.push_back(led->lit);
    return lit;
}

// Both ends of the range are lit: lampsLit(7, 4, 6) lights lamps 4, 5 and 6 of seven. A range
// whose end lies before its start lights nothing. The indexing is unchecked, so from must not be
// negative and to must stay below count.
std::vector<bool> lampsLit(int count, int from, int to)
{
    std::vector<bool> lit(static_cast<size_t>(count), false);
    for (int i = from; i <= to; ++i)
        lit[static_cast<size_t>(i)] = true;
    return lit;
}

// Whether area of the editor shows exactly the background with picture frame
// drawn at the area's corner (an empty name: the background alone).
bool shows(juce::Component& editor, const char* background, const char* picture, int frame,
           juce::Rectangle<int> area)
{
    // The expected picture has the editor's full size, so one pair of coordinates addresses the
    // same spot in both images. It starts transparent, so a place the background does not reach
    // compares as transparent.
    juce::Image expected(juce::Image::ARGB, editor.getWidth(), editor.getHeight(), true);
    {
        juce::Graphics g(expected);
        g.drawImageAt(artwork_image(background), 0, 0);
        if (picture != nullptr)
            g.drawImageAt(artwork_frame(picture, frame), area.getX(), area.getY());
    }
    // The snapshot paints child components too, so a control or lamp reaching into the area would
    // make the comparison fail; callers pick areas that hold nothing but artwork. Converting to
    // ARGB gives both images the same pixel format before colours are compared.
    const juce::Image shot = editor.createComponentSnapshot(editor.getLocalBounds()).convertedToFormat(juce::Image::ARGB);
    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
            if (shot.getPixelAt(x, y) != expected.getPixelAt(x, y))
                return false;
    return true;
}

// ---- De-esser lamps ----------------------------------------------------------

TEST(DeEsserMeter, LevelsFallToTheLowerLampAtEachThreshold)
{
    // A smaller value means more reduction and gives a lower lamp number only towards 1.0. A value
    // equal to a threshold already belongs to the next level: 0.81 is level 0, 0.8 is level 1.
    // Zero, negative values and NaN all end at level 7, one past the last of the seven lamps,
    // which stands for nothing lit.
    const std::pair<float, int> cases[] = {
        { 1.0f, 0 },  { 0.81f, 0 }, { 0.8f, 1 },  { 0.5f, 2 },  { 0.3f, 3 },   { 0.2f, 4 },
        { 0.1f, 5 },  { 0.05f, 6 }, { 0.02f, 6 }, { 0.01f, 7 }, { 0.0f, 7 },   { -1.0f, 7 },
        { std::numeric_limits<float>::quiet_NaN(), 7 },
    };
    for (const auto& [v, level] : cases)
        EXPECT_EQ(Cdeessermtr::level(v), level) << v;
}

// The steps run on one meter, and what a value lights depends on the state before it, so their
// order matters: 0.9 lights lamps 1 to 6 the first time and lamps 0 to 6 when repeated. A fill of
// 6 is ambiguous by itself, since both 0.03 and 0.0 leave it there, one with lamp 6 lit and the
// other with none. That is why the lamps are compared as well as the fill.
TEST(DeEsserMeter, LitPartFollowsTheValuesOneStepBehind)
{
    struct Step
    {
        float v;
        int fill;
        std::vector<bool> lit;
    };
    const std::vector<bool> none(7, false);
    const Step steps[] = {
        { 0.9f, 0, lampsLit(7, 1, 6) },  // a rise lights down to the lamp above its level
        { 0.9f, 0, lampsLit(7, 0, 6) },  // the same level again lights its own lamp
        { 0.0f, 6, none },               // no reduction darkens every lamp
        { 0.25f, 3, lampsLit(7, 4, 6) }, // level 3
        { 0.6f, 1, lampsLit(7, 2, 6) },  // level 1 from level 3
        { 0.03f, 6, lampsLit(7, 6, 6) }, // back to level 6: lamps 1-5 go dark, lamp 6 stays
        { 0.0f, 6, none },
    };
    // A new meter starts in the state that a value of 0.0 leaves behind: fill 6 with no lamp lit.
    // The first step is therefore a rise from rest.
    Cdeessermtr m(0);
    EXPECT_EQ(m.fill, 6);
    EXPECT_EQ(litLamps(m), none) << "unlit at first";
    for (const Step& s : steps)
    {
        SCOPED_TRACE(s.v);
        m.setGR(s.v);
        EXPECT_EQ(m.fill, s.fill);
        EXPECT_EQ(litLamps(m), s.lit);
    }
}

TEST(DeEsserMeter, ArcsOfLampsCurveAwayFromTheirKnobs)
{
    struct Case
    {
        int meter;
        int firstType;
        juce::Point<int> first, last;
    };
    // The meter number chooses two things separately. Meters 0 and 2 use lamp types 10 to 16,
    // meters 1 and 3 use 17 to 23; meters 0 and 1 run from the upper left to the lower right, 2
    // and 3 from the upper right to the lower left. The two directions are not exact mirrors, as x
    // goes from 0 to 41 in one and from 40 to 0 in the other.
    const Case cases[] = {
        { 0, 10, { 0, 0 }, { 41, 40 } },
        { 1, 17, { 0, 0 }, { 41, 40 } },
        { 2, 10, { 40, 0 }, { 0, 40 } },
        { 3, 17, { 40, 0 }, { 0, 40 } },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.meter);
        Cdeessermtr m(c.meter);
        m.setBounds(0, 0, 50, 50);
        // A wrong count has to stop the test here, because the loop and the look at lamp 3 below
        // index the vector unchecked.
        ASSERT_EQ(m.leds.size(), 7u);
        for (int k = 0; k < 7; ++k)
        {
            EXPECT_EQ(m.leds[static_cast<size_t>(k)]->type, c.firstType + k);
            EXPECT_EQ(m.leds[static_cast<size_t>(k)]->getWidth(), 8);
        }
        EXPECT_EQ(m.leds.front()->getPosition(), c.first);
        EXPECT_EQ(m.leds.back()->getPosition(), c.last);
        // The middle lamp tells the curve from a straight line. Halfway between the end lamps
        // would be about (20, 20); (12, 28) bulges to the lower left for meters 0 and 1, and (28,
        // 28) to the lower right for meters 2 and 3.
        EXPECT_EQ(m.leds[3]->getPosition(), juce::Point<int>(c.meter < 2 ? 12 : 28, 28));
    }
}

// ---- De-esser editor ---------------------------------------------------------

// Controls of the de-esser in their order.
enum DeEsserControl
{
    // Knobs take the even indexes 0 to 6 and each one's indicator the odd index after it, so the
    // tests reach pair k as 2 * k and 2 * k + 1. Indexes 2 and 3 belong to the second pair and
    // have no name here.
    KNOB_1 = 0,
    INDICATOR_1 = 1,
    KNOB_3 = 4,
    INDICATOR_3 = 5,
    KNOB_4 = 6,
    INDICATOR_4 = 7,
    VOICE_1 = 8,
    VOICE_2 = 9,
    MS_BUTTON = 10,
};

class DeEsserEditor : public EditorTest
{
protected:
    // The de-esser of code on the slot, every parameter at 0 ("MS" in "ST").
    void open(int code, int ms = 0)
    {
        // The code is set first, so that the values go to the parameters of the wanted effect.
        // They are set before the editor is opened because it chooses its bindings and labels from
        // the mode it finds in parameter 5.
        setCode(slot, code);
        for (int k = 0; k < 6; ++k)
            par(slot, k)->setInt(k == 5 ? ms : 0);
        editor = openEditor(slot, code);
        ASSERT_NE(editor, nullptr);
    }

    // The cast is dereferenced directly, so control must be the index of a knob: 0, 2, 4 or 6.
    FxRotary& knob(int control) { return *dynamic_cast<FxRotary*>(spec(*editor).control(control)); }
    FxButton& button(int control) { return *dynamic_cast<FxButton*>(spec(*editor).control(control)); }

    // Hands the editor a change record for one slot parameter directly, without going through the
    // queue. The parameter must already hold its new value. The result tells whether the editor
    // took the record.
    bool deliver(int parameter)
    {
        sMSG m = changeRecord(par(slot, parameter));
        return editor->processMessage(&m);
    }

    // The left and right labels are neighbouring frames of one strip, so n names the pair: 0 for
    // the dual units, 2 for stereo and 4 for M/S. Both places must match, which catches a label
    // that changed on one side only.
    bool showsUnits(int n)
    {
        return shows(*editor, "deesser", "deesserunits", n, { 187, 62, 34, 7 }) &&
               shows(*editor, "deesser", "deesserunits", n + 1, { 527, 62, 34, 7 });
    }

    const int slot = 2;
    std::unique_ptr<CEffectContent> editor;
};

TEST_F(DeEsserEditor, ControlsInTheirPlacesBoundByMode)
{
    struct Case
    {
        int code;
        int ms;
        int knobParams[4];
        int rightVoice;
        bool msButton;
    };
    // With code 42 in stereo mode the right-hand knobs repeat parameters 0 and 1, and in M/S mode
    // they take 2 and 3. Code 43 binds them to 2 and 3 without a switch. Parameter 5 is the M/S
    // switch for code 42 but the right voice for code 43, so its meaning depends on the code.
    const Case cases[] = {
        { 42, 0, { 0, 1, 0, 1 }, 4, true },
        { 42, 1, { 0, 1, 2, 3 }, 4, true },
        { 43, 0, { 0, 1, 2, 3 }, 5, false },
    };
    const juce::Point<int> knobs[4] = { { 108, 50 }, { 266, 50 }, { 448, 50 }, { 604, 50 } };
    const juce::Point<int> indicators[4] = { { 167, 80 }, { 221, 80 }, { 507, 80 }, { 561, 80 } };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "code " << c.code << " ms " << c.ms);
        open(c.code, c.ms);
        SpecEditor& e = spec(*editor);
        ASSERT_EQ(e.controlCount(), 11);
        for (int k = 0; k < 4; ++k)
        {
            SCOPED_TRACE(k);
            Cparam* p = par(slot, c.knobParams[k]);
            EXPECT_EQ(e.control(2 * k)->getBounds(), juce::Rectangle<int>(knobs[k].x, knobs[k].y, 35, 35));
            EXPECT_EQ(e.control(2 * k + 1)->getBounds(),
                      juce::Rectangle<int>(indicators[k].x, indicators[k].y, 18, 18));
            EXPECT_EQ(knob(2 * k).rotary.param, p);
            EXPECT_EQ(button(2 * k + 1).param, p);
        }
        EXPECT_EQ(button(VOICE_1).getBounds(), juce::Rectangle<int>(194, 80, 18, 18));
        EXPECT_EQ(button(VOICE_2).getBounds(), juce::Rectangle<int>(534, 80, 18, 18));
        EXPECT_EQ(button(VOICE_1).param, par(slot, 4));
        EXPECT_EQ(button(VOICE_2).param, par(slot, c.rightVoice));
        EXPECT_EQ(button(MS_BUTTON).isVisible(), c.msButton);
        if (c.msButton)
        {
            EXPECT_EQ(button(MS_BUTTON).getBounds(), juce::Rectangle<int>(366, 80, 18, 18));
            EXPECT_EQ(button(MS_BUTTON).param, par(slot, 5));
        }
        const auto meters = childrenOf<Cdeessermtr>(*editor);
        ASSERT_EQ(meters.size(), 4u);
        // Places are looked up by the meter's own number, so the order of the child components
        // does not matter. From left to right the arcs are 0, 2, 1 and 3: each unit has one of the
        // first two meters at its left knob and one of the last two at its right knob.
        const juce::Point<int> meterAt[4] = { { 77, 64 }, { 417, 64 }, { 282, 64 }, { 622, 64 } };
        for (const Cdeessermtr* m : meters)
            EXPECT_EQ(m->getBounds(), juce::Rectangle<int>(meterAt[m->meter].x, meterAt[m->meter].y, 50, 50));
    }
    EXPECT_TRUE(takeRecords(queue).empty()) << "binding shows values without posting";
}

TEST_F(DeEsserEditor, KnobsStayInFrontOfTheArcsThatOverlapThem)
{
    open(42);
    SpecEditor& e = spec(*editor);
    // The arc of meter 0 covers the lower left of knob 1.
    const juce::Point<int> overlap(112, 80);
    // getComponentAt finds nothing in an invisible component, so the editor must be visible before
    // it is asked. The point lies in both rectangles: meter 0 covers x 77 to 127 and y 64 to 114,
    // knob 1 covers x 108 to 143 and y 50 to 85.
    e.setVisible(true);
    juce::Component* hit = e.getComponentAt(overlap);
    // The search returns the deepest component at the point, which may be a child of the knob
    // instead of the knob itself.
    EXPECT_TRUE(hit == &knob(KNOB_1) || knob(KNOB_1).isParentOf(hit));
    for (const Cdeessermtr* m : childrenOf<Cdeessermtr>(*editor))
        for (int k = 0; k < 4; ++k)
            EXPECT_GT(e.getIndexOfChildComponent(e.control(2 * k)), e.getIndexOfChildComponent(m));
}

TEST_F(DeEsserEditor, StereoUnitsFollowOneAnotherUntilMsSplitsThem)
{
    open(42);
    ASSERT_TRUE(showsUnits(2)) << "LEFT and RIGHT";
    EXPECT_TRUE(shows(*editor, "deesser", "deessermslabel", 0, { 350, 67, 49, 9 }));

    // Turning knob 1 changes "Low"; its record moves knob 3 too.
    knob(KNOB_1).rotary.setValue(20, juce::sendNotificationSync);
    EXPECT_EQ(par(slot, 0)->value, 20);
    EXPECT_FALSE(takeRecords(queue).empty()) << "the console hears the change";
    EXPECT_TRUE(deliver(0));
    EXPECT_EQ(knob(KNOB_3).currentFrame, knob(KNOB_1).currentFrame);
    // Equal frames would also be seen if neither knob had moved, so this rules out both resting at
    // 0.
    EXPECT_GT(knob(KNOB_3).currentFrame, 0);
    EXPECT_TRUE(button(INDICATOR_1).getToggleState());
    EXPECT_TRUE(button(INDICATOR_3).getToggleState());
    // Indicator 4 shows parameter 1 in stereo mode, which is still 0, so a change of parameter 0
    // must leave it dark.
    EXPECT_FALSE(button(INDICATOR_4).getToggleState());

    // Switching to "MS" binds the right unit to the side bands.
    button(MS_BUTTON).triggerClick();
    // triggerClick only posts the click as a message. Until the messages are pumped the parameter
    // still has its old value.
    pumpMessages();
    EXPECT_EQ(par(slot, 5)->value, 1);
    EXPECT_TRUE(deliver(5));
    EXPECT_TRUE(button(MS_BUTTON).getToggleState());
    EXPECT_EQ(knob(KNOB_3).rotary.param, par(slot, 2));
    EXPECT_EQ(knob(KNOB_4).rotary.param, par(slot, 3));
    EXPECT_EQ(button(INDICATOR_3).param, par(slot, 2));
    EXPECT_EQ(button(INDICATOR_4).param, par(slot, 3));
    // Knob 3 was showing 20 a moment ago. It drops to frame 0 because rebinding shows the newly
    // bound parameter 2, which open() set to 0.
    EXPECT_EQ(knob(KNOB_3).currentFrame, 0) << "shows \"LowS\"";
    EXPECT_FALSE(button(INDICATOR_3).getToggleState());
    EXPECT_TRUE(showsUnits(4)) << "MIDDLE and SIDES";

    // Now "Low" moves the left unit only.
    par(slot, 0)->setInt(40);
    EXPECT_TRUE(deliver(0));
    EXPECT_EQ(knob(KNOB_3).currentFrame, 0);

    // And back to "ST".
    par(slot, 5)->setInt(0);
    EXPECT_TRUE(deliver(5));
    EXPECT_EQ(knob(KNOB_3).rotary.param, par(slot, 0));
    // The record with value 40 arrived while knob 3 was bound to parameter 2 and did not move it.
    // Equal frames now show that rebinding reads the parameter's present value and does not wait
    // for another record.
    EXPECT_EQ(knob(KNOB_3).currentFrame, knob(KNOB_1).currentFrame);
    EXPECT_TRUE(button(INDICATOR_3).getToggleState());
    EXPECT_TRUE(showsUnits(2));
}

TEST_F(DeEsserEditor, OpensInMsModeWhenTheSlotIsThere)
{
    // No record is delivered after opening, so the M/S look has to come from the parameter's value
    // at the first binding.
    open(42, 1);
    EXPECT_TRUE(showsUnits(4));
    EXPECT_TRUE(shows(*editor, "deesser", "deesserplate", 1, { 327, 106, 96, 12 })) << "STEREO";
    EXPECT_TRUE(shows(*editor, "deesser", "deesserbadge", 0, { 339, 7, 71, 47 }));
}

TEST_F(DeEsserEditor, DualUnitsAreIndependentWithoutMsButton)
{
    open(43);
    EXPECT_TRUE(showsUnits(0)) << "A and B";
    EXPECT_TRUE(shows(*editor, "deesser", nullptr, 0, { 350, 67, 49, 9 })) << "no M/S Process label";
    EXPECT_TRUE(shows(*editor, "deesser", "deesserplate", 0, { 327, 106, 96, 12 })) << "DUAL MONO";
    EXPECT_TRUE(shows(*editor, "deesser", "deesserbadge", 1, { 339, 7, 71, 47 }));

    // "MaleB" lights the right voice button alone and rebinds nothing.
    par(slot, 5)->setInt(1);
    // A record of parameter 5 switches the bindings for code 42. Here it must act as a plain voice
    // button, which the checks on knob 3 and the labels confirm.
    EXPECT_TRUE(deliver(5));
    EXPECT_TRUE(button(VOICE_2).getToggleState());
    EXPECT_FALSE(button(VOICE_1).getToggleState());
    EXPECT_EQ(knob(KNOB_3).rotary.param, par(slot, 2));
    EXPECT_TRUE(showsUnits(0));

    par(slot, 4)->setInt(1);
    EXPECT_TRUE(deliver(4));
    EXPECT_TRUE(button(VOICE_1).getToggleState());

    par(slot, 2)->setInt(50);
    EXPECT_TRUE(deliver(2));
    // Value 50 takes knob 3 to frame 64, while knob 1 stays at 0 because parameter 0 is not shared
    // with the right unit as it is in stereo mode.
    EXPECT_EQ(knob(KNOB_3).currentFrame, 64);
    EXPECT_EQ(knob(KNOB_1).currentFrame, 0);
}

TEST_F(DeEsserEditor, StereoVoiceButtonsLightTogether)
{
    open(42);
    par(slot, 4)->setInt(1);
    EXPECT_TRUE(deliver(4));
    EXPECT_TRUE(button(VOICE_1).getToggleState());
    EXPECT_TRUE(button(VOICE_2).getToggleState());
    // Both buttons are bound to parameter 4, which is 1 by now, so clicking the right one switches
    // the shared value back to 0.
    button(VOICE_2).triggerClick();
    pumpMessages();
    EXPECT_EQ(par(slot, 4)->value, 0) << "either button switches \"Male\"";
}

TEST_F(DeEsserEditor, BandIndicatorsOnlyShow)
{
    for (const int ms : { 0, 1 })
    {
        SCOPED_TRACE(ms);
        open(42, ms);
        // Rebinding by a record of "MS" leaves them display only too.
        EXPECT_TRUE(deliver(5));
        // Drops whatever has been queued so far, so that the check for an empty queue below speaks
        // of the clicks alone.
        takeRecords(queue);
        for (const int i : { INDICATOR_1, INDICATOR_3, INDICATOR_4 })
        {
            button(i).triggerClick();
            pumpMessages();
        }
        // open() set these parameters to 0, so an indicator that acted as a switch would leave a 1
        // behind.
        for (int k = 0; k < 4; ++k)
            EXPECT_EQ(par(slot, k)->value, 0) << k;
        EXPECT_TRUE(takeRecords(queue).empty());
    }
}

TEST_F(DeEsserEditor, MeterRecordsFeedTheSlotsFourArcs)
{
    open(42);
    // The batch holds four values for each slot, so slot 2 owns indexes 8 to 11 and meter k reads
    // index 8 + k. With 0.9 at index 10 only meter 2 may go to fill 0; the zeros give level 7,
    // which leaves the others at fill 6. Reading one place too far would bring 0.9 to meters 1 and
    // 3.
    float values[32] = {};
    for (int k = 0; k < 4; ++k)
        values[4 * slot + k] = k == 2 ? 0.9f : 0.0f;
    values[4 * slot + 4] = 0.9f; // the next slot's first arc
    sMSG m = records_meterBatch(10, values);
    EXPECT_TRUE(editor->processMessage(&m));
    for (const Cdeessermtr* meter : childrenOf<Cdeessermtr>(*editor))
    {
        SCOPED_TRACE(meter->meter);
        EXPECT_EQ(meter->fill, meter->meter == 2 ? 0 : 6);
    }

    // The same values under batch index 14 are refused, since that index carries the limiter's
    // meters.
    sMSG other = records_meterBatch(14, values);
    EXPECT_FALSE(editor->processMessage(&other));
    editor->setParams(slot, 0, 42);
    for (const Cdeessermtr* meter : childrenOf<Cdeessermtr>(*editor))
        EXPECT_EQ(meter->fill, meter->meter == 2 ? 0 : 6) << "binding keeps the lamps";
}

// ---- Limiter -----------------------------------------------------------------

TEST(LimiterMeter, OneLampPerStepOfTheValueFromTheTop)
{
    // The counts match the value times 192, rounded to the nearest whole number and held between 0
    // and 20. For example 0.0026 gives 0.499 and no lamp, 0.05 gives 9.6 and ten lamps, 0.1016
    // gives 19.5 and twenty. NaN counts as no reduction.
    const std::pair<float, int> cases[] = {
        { 0.0f, 0 },      { -0.5f, 0 },          { 0.0026f, 0 }, { 1.0f / 192, 1 }, { 0.05f, 10 },
        { 0.1016f, 20 },  { 0.5f, 20 },          { 1e30f, 20 },  { std::numeric_limits<float>::quiet_NaN(), 0 },
    };
    for (const auto& [v, n] : cases)
    {
        SCOPED_TRACE(v);
        Climitmtr column(0);
        // Lights 17 lamps first (0.09 times 192 is 17.28), so each case starts from a partly lit
        // column. The cases that expect 0 then prove that lamps are switched off, which a fresh
        // column could not show.
        column.setValue(0.09f);
        column.setValue(v);
        EXPECT_EQ(column.fill, n);
        EXPECT_EQ(litLamps(column), n > 0 ? lampsLit(20, 0, n - 1) : std::vector<bool>(20, false));
    }
}

TEST(LimiterMeter, SeventeenOfTwentyLampsFitTheColumn)
{
    Climitmtr column(1);
    column.setBounds(0, 0, 11, 101);
    ASSERT_EQ(column.leds.size(), 20u);
    int visible = 0;
    for (size_t i = 0; i < column.leds.size(); ++i)
    {
        EXPECT_EQ(column.leds[i]->type, 24);
        EXPECT_EQ(column.leds[i]->getBounds(), juce::Rectangle<int>(0, 6 * static_cast<int>(i), 13, 5));
        // Lamps are 13 wide in a column of 11, so none fits whole and the top left corner is
        // tested instead. Lamps start 6 apart: lamp 16 starts at 96 and ends at the column's
        // height of 101, while lamp 17 would start at 102.
        visible += column.getLocalBounds().contains(column.leds[i]->getPosition()) ? 1 : 0;
    }
    EXPECT_EQ(visible, 17);
}

class LimiterEditor : public EditorTest
{
protected:
    void SetUp() override
    {
        EditorTest::SetUp();
        editor = openEditor(slot, 30);
        ASSERT_NE(editor, nullptr);
    }

    // Picks the column by its order among the editor's children. The test of places checks that
    // child 0 is the one with column number 0.
    Climitmtr& column(int c) { return *childrenOf<Climitmtr>(*editor)[static_cast<size_t>(c)]; }

    const int slot = 5;
    std::unique_ptr<CEffectContent> editor;
};

TEST_F(LimiterEditor, FadersButtonsAndColumnsInTheirPlaces)
{
    SpecEditor& e = spec(*editor);
    ASSERT_EQ(e.controlCount(), 8);
    const int faderX[6] = { 181, 262, 417, 493, 569, 645 };
    for (int k = 0; k < 6; ++k)
    {
        SCOPED_TRACE(k);
        auto* fader = dynamic_cast<FxFader*>(e.control(k));
        ASSERT_NE(fader, nullptr);
        EXPECT_EQ(fader->type, 11);
        EXPECT_EQ(fader->getPosition(), juce::Point<int>(faderX[k], 27));
        // Control k is bound to parameter k throughout this editor, for the six faders here and
        // for the buttons 6 and 7 below.
        EXPECT_EQ(fader->fader.param, par(slot, k));
    }
    for (const auto& [i, y] : { std::pair{ 6, 58 }, std::pair{ 7, 136 } })
    {
        auto* b = dynamic_cast<FxButton*>(e.control(i));
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->getBounds(), juce::Rectangle<int>(97, y, 27, 27));
        EXPECT_EQ(b->param, par(slot, i));
    }
    ASSERT_EQ(childrenOf<Climitmtr>(*editor).size(), 2u);
    EXPECT_EQ(column(0).column, 0);
    EXPECT_EQ(column(0).getBounds(), juce::Rectangle<int>(336, 34, 11, 101));
    EXPECT_EQ(column(1).getBounds(), juce::Rectangle<int>(363, 34, 11, 101));
}

TEST_F(LimiterEditor, RecordsRefreshTheirControlOnly)
{
    SpecEditor& e = spec(*editor);
    auto* squeeze = dynamic_cast<FxFader*>(e.control(2));
    auto* autoGain = dynamic_cast<FxButton*>(e.control(7));
    par(slot, 2)->setInt(40);
    par(slot, 7)->setInt(1);
    // Setting the parameter does not move the fader. If the fader already stood at 40, the check
    // after the record would prove nothing.
    ASSERT_NE(squeeze->fader.getValue(), 40.0) << "the fader follows only the record";
    sMSG fader = changeRecord(par(slot, 2));
    sMSG button = changeRecord(par(slot, 7));
    EXPECT_TRUE(editor->processMessage(&fader));
    EXPECT_TRUE(editor->processMessage(&button));
    EXPECT_DOUBLE_EQ(squeeze->fader.getValue(), 40.0);
    EXPECT_TRUE(autoGain->getToggleState());

    // A parameter of another slot matches nothing and changes nothing.
    par(slot - 1, 2)->setInt(3);
    sMSG other = changeRecord(par(slot - 1, 2));
    EXPECT_FALSE(editor->processMessage(&other));
    EXPECT_DOUBLE_EQ(squeeze->fader.getValue(), 40.0);
    par(slot, 7)->setInt(0);
    par(slot, 2)->setInt(0);
}

TEST_F(LimiterEditor, MeterRecordsFillBothColumnsOfTheSlot)
{
    // The batch holds ten values for each slot and the two columns read the first two, so slot 5
    // uses indexes 50 and 51. By the lamp steps 0.05 lights 10 lamps, and 0.2 would give 38 but is
    // held at 20. The 0.01 beside them would light 2, so a wrong offset would show.
    float values[80] = {};
    values[slot * 10] = 0.05f;
    values[slot * 10 + 1] = 0.2f;
    values[slot * 10 + 2] = 0.01f;     // beyond the two columns
    values[(slot - 1) * 10 + 1] = 0.01f; // another slot's right column
    sMSG m = records_meterBatch(14, values);
    EXPECT_TRUE(editor->processMessage(&m));
    EXPECT_EQ(column(0).fill, 10);
    EXPECT_EQ(column(1).fill, 20);

    sMSG deesser = records_meterBatch(10, values);
    EXPECT_FALSE(editor->processMessage(&deesser));
    editor->setParams(slot, 0, 30);
    EXPECT_EQ(column(0).fill, 10) << "binding keeps the lamps";
    // A fill of 10 means lamps 0 to 9, counted from the top. Comparing the lamps as well shows
    // that binding again leaves them lit and not just the stored count.
    EXPECT_EQ(litLamps(column(0)), lampsLit(20, 0, 9));
}
} // namespace
