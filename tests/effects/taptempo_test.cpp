// Tap tempo on the effects rack: the taps a slot's Tap buttons take, the
// tempo written to the effect's time or rate, and the buttons' blinking.
#include "rack_fixture.h"

#include "effects/FxInfoBox.h"
#include "effects/SpecEditor.h"
#include "link/LinkClock.h"
#include "link/TickNeed.h"
#include "model/guiprefs.h"
#include "widgets/rotarycontrol.h"

#include <cmath>

namespace
{
// Drives the rack's tap tempo against a hand-set clock, so intervals are exact and no test waits.
// Each test puts an effect in a slot with useEffect, presses Tap through tapAfter, then reads the
// parameter and the slot's record in fxtapbtn. Blinking is observed by blinksDuring, which moves
// the same clock on and delivers ticks. Since both helpers advance clockNow, time spent watching
// blinks counts towards the next tap's interval.
constexpr int hallReverb = 0;
constexpr int stereoChorus = 10;
constexpr int stereoDelay = 20;
constexpr int threeTap = 21;
constexpr int fourTap = 22;

juce::uint32 clockNow = 0;
juce::uint32 testClock() { return clockNow; }

class TapTempoTest : public RackTest
{
protected:
    void SetUp() override
    {
        RackTest::SetUp();
        // A skip in the base SetUp returns from that call alone, so this one has to leave by
        // itself before touching root.
        if (IsSkipped())
            return;
        osc::setClock(testClock);
        clockNow = 1000000;
        // With tapflash at 0 the blinking is expected to end after six; the last test turns it on.
        root->guiprefs->tapflash->setInt(0);
        deliverQueued();
    }

    void TearDown() override
    {
        osc::setClock(nullptr);
        RackTest::TearDown();
    }

    // Slot fx (on the page-0 tab) given code, as the console would.
    void useEffect(int fx, int code)
    {
        // The type parameter stores a position that depends on the slot, not the effect code
        // itself.
        root->fxunits[fx]->type->setInt(fx_position(fx, code));
        rack(0);
        deliverQueued();
    }

    // A tap after ms, its writes handed on as the main view would.
    void tapAfter(int fx, juce::uint32 ms)
    {
        // The clock moves before the press, so ms is the gap since the last press unless ticks ran
        // in between.
        clockNow += ms;
        tapButtonPressed(fx);
        deliverQueued();
    }

    // Ticks for ms; how often both Tap buttons of fx lit up together, or
    // -1 when they ever differed.
    int blinksDuring(int fx, int ms)
    {
        juce::Button& onRack = column(0, fx).tapButton;
        juce::Button& onPanel = *pFxInfoLeft[static_cast<size_t>(fx)]->tapButton;
        int blinks = 0;
        // Starts as unlit, so buttons already lit at the first tick count as one blink.
        bool lit = false;
        for (int t = 0; t < ms; t += 50)
        {
            clockNow += 50;
            sMSG tick{};
            tick.kind = MSG_TICK;
            tick.type = 3;
            deliver(tick);
            if (onRack.getToggleState() != onPanel.getToggleState())
                return -1;
            // Counts changes from dark to lit; a blink lasting several 50 ms steps still counts
            // once.
            if (onRack.getToggleState() && !lit)
                ++blinks;
            lit = onRack.getToggleState();
        }
        return blinks;
    }
};

TEST_F(TapTempoTest, DelayTimeFromTheSecondTapThenTheMeanOfFourWithinTenPercent)
{
    const struct
    {
        // The first interval fills the whole history of four, so 540 gives (500 + 500 + 500 + 540)
        // / 4 = 510. 560 is 12% off the mean of 500: the history is emptied and the 500 already
        // written stays.
        juce::uint32 third;
        float value; // ms after the third tap
    } cases[] = { { 540, 510.0f }, { 560, 500.0f } };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.third);
        useEffect(0, stereoDelay);
        Cparam* time = par(0, 1);
        // A value no tap here would produce, so a write by the first tap would show.
        time->setFloat(1000.0f);
        deliverQueued();
        tapAfter(0, 60000);
        EXPECT_FLOAT_EQ(time->getFloat(), 1000.0f) << "the first tap after a pause only starts timing";
        tapAfter(0, 500);
        // The stored integer is one less than the milliseconds here.
        EXPECT_EQ(time->value, 499);
        EXPECT_FLOAT_EQ(time->getFloat(), 500.0f);
        tapAfter(0, 500);
        tapAfter(0, c.third);
        EXPECT_FLOAT_EQ(time->getFloat(), c.value);
        EXPECT_EQ(fxtapbtn[0].intervals[0] == 0, c.third == 560) << "an out-of-tolerance tap empties the history";
    }
}

TEST_F(TapTempoTest, RateIsTheInverseOfThePeriodAndTooQuickOrTooSlowTapsAreTold)
{
    useEffect(1, stereoChorus);
    Cparam* speed = par(1, 0);
    tapAfter(1, 60000);
    // One tap per 1000 ms is 1 Hz; the tolerance allows for the steps of the stored rate.
    tapAfter(1, 1000);
    EXPECT_NEAR(speed->getFloat(), 1.0f, 0.01f);
    const int written = speed->value;
    const FxTapRecord& tap = fxtapbtn[1];
    tapAfter(1, 150); // quicker than 5 Hz: only restarts the interval
    EXPECT_EQ(speed->value, written);
    // One accepted interval has filled the history, and the 150 ms tap must leave it so.
    for (const juce::uint32 i : tap.intervals)
        EXPECT_EQ(i, 1000u);
    tapAfter(1, 6000); // beyond the 5 s limit
    EXPECT_EQ(tap.intervals[0], 0u);
    EXPECT_EQ(speed->value, written);
}

TEST_F(TapTempoTest, EveryTapCapableCodeTapsItsOwnParameterOnly)
{
    // The editors show the tapped time on the knob of that parameter.
    const struct
    {
        int code;
        int tapped;
    } cases[] = { { stereoDelay, 1 }, { threeTap, 0 }, { fourTap, 0 } };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.code);
        useEffect(2, c.code);
        auto editor = fx_makeEditor(c.code);
        editor->setParams(2, 0, c.code);
        auto& spec = static_cast<SpecEditor&>(*editor);
        const auto* knob = dynamic_cast<FxRotary*>(spec.control(c.tapped));
        ASSERT_NE(knob, nullptr);
        // A neighbouring parameter that has to keep its value through the taps.
        const int other = c.tapped == 0 ? 1 : 0;
        const float untouched = par(2, other)->getFloat();
        tapAfter(2, 60000);
        tapAfter(2, 700);
        tapAfter(2, 700);
        EXPECT_NEAR(par(2, c.tapped)->getFloat(), 700.0f, 1.0f);
        EXPECT_FLOAT_EQ(par(2, other)->getFloat(), untouched);
        sMSG record = changeRecord(par(2, c.tapped));
        EXPECT_TRUE(editor->processMessage(&record));
        EXPECT_EQ(spec.boundParam(c.tapped), par(2, c.tapped));
    }
}

TEST_F(TapTempoTest, AnAcceptedTapBlinksBothButtonsSixTimesThenAReverbStopsThem)
{
    useEffect(0, stereoDelay);
    tapAfter(0, 60000);
    tapAfter(0, 400);
    ASSERT_EQ(fxtapbtn[0].blinkInterval, 400u);
    EXPECT_TRUE(TickNeed::anyHeld()) << "ticks are asked for while it blinks";
    // Six blinks of 400 ms take 2400 ms, so the remaining ticks show that no seventh follows.
    EXPECT_EQ(blinksDuring(0, 6000), 6);
    EXPECT_FALSE(column(0, 0).tapButton.getToggleState());
    EXPECT_FALSE(TickNeed::anyHeld()) << "and no longer after the sixth blink";

    // The 6000 ms of ticks plus 400 exceed the 5 s limit.
    tapAfter(0, 400); // long after the last: starts timing again
    tapAfter(0, 400);
    // Makes sure the blinking is still under way when the effect changes, otherwise the checks
    // below would prove nothing.
    ASSERT_GT(blinksDuring(0, 500), 0);
    useEffect(0, hallReverb);
    EXPECT_FALSE(TickNeed::anyHeld());
    EXPECT_FALSE(column(0, 0).tapButton.isVisible());
    EXPECT_FALSE(pFxInfoLeft[0]->tapButton->isVisible());
    EXPECT_EQ(fxtapbtn[0].tapped, nullptr);
    EXPECT_EQ(blinksDuring(0, 2000), 0);
}

TEST_F(TapTempoTest, TapFlashBlinksWithoutEndAndAShortTimeNotAtAll)
{
    root->guiprefs->tapflash->setInt(1);
    deliverQueued();
    useEffect(1, stereoDelay);
    tapAfter(1, 60000);
    tapAfter(1, 500);
    // One blink per 500 ms gives 10000 / 500 = 20, well past the usual six.
    EXPECT_EQ(blinksDuring(1, 10000), 20);
    EXPECT_TRUE(TickNeed::anyHeld());

    // Set directly, not tapped: the blink interval follows the parameter's value whatever changed
    // it.
    par(1, 1)->setFloat(100.0f);
    deliverQueued();
    EXPECT_EQ(fxtapbtn[1].blinkInterval, 0u) << "100 ms is too quick to blink";
    EXPECT_FALSE(TickNeed::anyHeld());
    EXPECT_EQ(blinksDuring(1, 2000), 0);
    EXPECT_TRUE(fxtapbtn[1].enabled) << "still tappable";
}
} // namespace
