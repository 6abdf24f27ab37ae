// The pitch shifter editors as a user sees them: where each knob sits, which
// parameter it turns, and which records move it.
#include "editor_fixture.h"

#include "effects/fxeditors.h"

#include "widgets/rotarycontrol.h"

namespace
{
// One expected knob, with its control index and parameter index kept apart so that a crossed
// binding shows up.
struct KnobCase
{
    int code;
    int knob;
    int parameter;
    juce::Rectangle<int> bounds;
};

// Code 12 has a row of five with knob 5 set apart at the upper left. Code 13 has two rows of five,
// knobs 0-4 above and 6-10 below, with knob 5 at the far right and knob 11 at the far left between
// the rows.
const KnobCase knobCases[] = {
    { 12, 0, 0, { 106, 128, 54, 47 } }, { 12, 1, 1, { 167, 128, 54, 47 } }, { 12, 2, 2, { 228, 128, 54, 47 } },
    { 12, 3, 3, { 289, 128, 54, 47 } }, { 12, 4, 4, { 350, 128, 54, 47 } }, { 12, 5, 5, { 44, 30, 54, 47 } },
    { 13, 0, 0, { 157, 24, 45, 45 } },  { 13, 1, 1, { 256, 24, 45, 45 } },  { 13, 2, 2, { 355, 24, 45, 45 } },
    { 13, 3, 3, { 454, 24, 45, 45 } },  { 13, 4, 4, { 553, 24, 45, 45 } },  { 13, 5, 5, { 650, 81, 45, 45 } },
    { 13, 6, 6, { 157, 120, 45, 45 } }, { 13, 7, 7, { 256, 120, 45, 45 } }, { 13, 8, 8, { 355, 120, 45, 45 } },
    { 13, 9, 9, { 454, 120, 45, 45 } }, { 13, 10, 10, { 553, 120, 45, 45 } }, { 13, 11, 11, { 57, 81, 45, 45 } },
};

using PitchEditors = EditorTest;

// Null when control k is not a rotary; the editor itself must be a SpecEditor, as that cast is
// unchecked.
FxRotary* knob(CEffectContent& editor, int k)
{
    return dynamic_cast<FxRotary*>(static_cast<SpecEditor&>(editor).control(k));
}

TEST_F(PitchEditors, EveryKnobInItsPlaceOnItsParameter)
{
    for (const int code : { 12, 13 })
    {
        const auto editor = openEditor(0, code);
        ASSERT_NE(editor, nullptr) << code;
        // Catches extra controls, which the table loop would not notice.
        EXPECT_EQ(static_cast<SpecEditor&>(*editor).controlCount(), code == 12 ? 6 : 12);
        for (const KnobCase& c : knobCases)
        {
            if (c.code != code)
                continue;
            SCOPED_TRACE(testing::Message() << "code " << code << " knob " << c.knob);
            FxRotary* k = knob(*editor, c.knob);
            ASSERT_NE(k, nullptr);
            EXPECT_EQ(k->getBounds(), c.bounds);
            EXPECT_TRUE(k->isVisible());
            EXPECT_EQ(k->rotary.param, par(0, c.parameter));
        }
    }
    EXPECT_TRUE(takeRecords(queue).empty()) << "binding shows values without posting";
}

TEST_F(PitchEditors, ParameterBeyondTheEffectStaysUnboundAndUnseen)
{
    // The dual editor on a slot that holds the stereo effect: parameters 6-11
    // lie beyond its six and have the single value 0.
    setCode(1, 12);
    // The twelve-knob description is paired on purpose with a slot holding code 12.
    SpecEditor editor(Cfxdpitch);
    editor.setParams(1, 0, 12);
    // Gives the editor a size by hand, since it was not made by openEditor, so that the knobs get
    // their places.
    editor.setBounds(0, 0, 758, 238);
    for (int k = 0; k < 12; ++k)
    {
        SCOPED_TRACE(k);
        const bool used = k < 6;
        EXPECT_EQ(fx_hasChoice(par(1, k)), used);
        EXPECT_EQ(editor.boundParam(k), used ? par(1, k) : nullptr);
        // An unused knob collapses to zero size, which is how it goes unseen.
        EXPECT_EQ(editor.control(k)->getWidth(), used ? 45 : 0);
        EXPECT_EQ(editor.control(k)->getHeight(), used ? 45 : 0);
    }
}

TEST_F(PitchEditors, RecordsOfItsOwnKnobsOnly)
{
    // The other slot holds the same effect, so its parameter 6 differs from the watched one in
    // nothing but the slot.
    setCode(3, 13);
    const auto editor = openEditor(2, 13);
    FxRotary* upper = knob(*editor, 0);
    FxRotary* lower = knob(*editor, 6);
    const int upperFrame = upper->currentFrame;
    Cparam* p = par(2, 6);
    p->setInt(p->max);
    // The value is already at its maximum, but the picture must wait for the record; 64 is the
    // frame for the maximum.
    ASSERT_NE(lower->currentFrame, 64) << "the knob follows only the record";

    // Removes the record made by setInt, so that what is found after the refresh comes from the
    // refresh.
    takeRecords(queue);
    sMSG own = changeRecord(p);
    EXPECT_TRUE(editor->processMessage(&own));
    EXPECT_TRUE(takeRecords(queue).empty()) << "a refresh posts nothing";
    EXPECT_EQ(lower->currentFrame, 64);
    EXPECT_EQ(upper->currentFrame, upperFrame);

    // Set to the minimum, so that a knob wrongly following the other slot would leave frame 64.
    Cparam* other = par(3, 6);
    other->setInt(other->min);
    float meters[32] = { 1.0f };
    sMSG meter = records_meterBatch(9, meters);
    sMSG tick{};
    tick.kind = MSG_TICK;
    tick.type = 3;
    sMSG otherSlot = changeRecord(other);
    // Records of another slot, meters, ticks and a null pointer must all be refused with false and
    // move nothing.
    for (sMSG* m : { &otherSlot, &meter, &tick, static_cast<sMSG*>(nullptr) })
        EXPECT_FALSE(editor->processMessage(m));
    EXPECT_EQ(lower->currentFrame, 64);
    EXPECT_EQ(upper->currentFrame, upperFrame);
}

TEST_F(PitchEditors, ASecondBindingRebindsTheSameKnobsInPlace)
{
    setCode(5, 13);
    const auto editor = openEditor(4, 13);
    auto& spec = static_cast<SpecEditor&>(*editor);
    // Keeps the component addresses and places, to prove that rebinding reuses the controls
    // instead of building new ones.
    std::vector<juce::Component*> before;
    std::vector<juce::Rectangle<int>> places;
    for (int k = 0; k < spec.controlCount(); ++k)
    {
        before.push_back(spec.control(k));
        places.push_back(spec.control(k)->getBounds());
    }
    // Binds the same slot once more before moving to slot 5, so both a repeated and a changed
    // binding are covered.
    editor->setParams(4, 0, 13);
    editor->setParams(5, 0, 13);
    for (int k = 0; k < spec.controlCount(); ++k)
    {
        EXPECT_EQ(spec.control(k), before[static_cast<size_t>(k)]) << k;
        EXPECT_EQ(spec.control(k)->getBounds(), places[static_cast<size_t>(k)]) << k;
        EXPECT_EQ(spec.boundParam(k), par(5, k)) << k;
    }
}

TEST_F(PitchEditors, NoEditorOutsideTheCodes)
{
    // An unknown code must give a null pointer, not some default editor.
    for (const int code : { -1, 61 })
        EXPECT_EQ(fx_makeEditor(code), nullptr) << code;
}
} // namespace
