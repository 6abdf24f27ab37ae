// The combinator editor as a user sees it: its controls on the shown side
// and the selected band, the band selection and the solo that moves with
// it, the three meter modes and what each meter record lights, the gain
// pointers and the crossover map.
#include "editor_fixture.h"

#include "effects/fxcombi.h"
#include "effects/fxeditors.h"
#include "model/fxunit.h"
#include "widgets/buttoncontrol.h"
#include "widgets/rotarycontrol.h"

#include <cmath>
#include <set>

namespace
{
constexpr int stereo = 59;
constexpr int dual = 60;
// Added to a side A parameter number to reach the same parameter of side B: the meter mode is 28
// on side A and 29 + 28 = 57 on side B.
constexpr int sideB = 29;

// Controls in their order.
constexpr int lockButton = 11;
constexpr int soloButton = 14;
// The areas count down the screen while bands count up, so band b is control firstBandArea + 5 -
// b: band 5 is control 16 and band 1 is control 20.
constexpr int firstBandArea = 16; // band 5 at the top
constexpr int meterArea = 21;
constexpr int sideButton = 22;

// Parameters of one side.
constexpr int SOLOBD = 1;
constexpr int XOSPC = 8;
// The gain and lock of band 1. Each further band lies three parameters on, so band 3 has its gain
// at 14 + 6 = 20 and band 5 has its lock at 15 + 12 = 27.
constexpr int GAIN1 = 14;
constexpr int LOCK1 = 15;
constexpr int METERSEL = 28;

using Lit = std::set<int>;

// Collects the whole set of lit lamps, so a comparison fails on a lamp too many as well as on a
// missing one. A dark meter gives an empty set.
Lit litLeds(const Ccombimtr& m)
{
    Lit lit;
    for (int i = 0; i < Ccombimtr::leds; ++i)
        if (m.isLit(i))
            lit.insert(i);
    return lit;
}

// Both ends are included. When from is above to the set is empty, which the peak test relies on:
// index 21 asks for range(22, 20), a dark meter.
Lit range(int from, int to)
{
    Lit r;
    for (int i = from; i <= to; ++i)
        r.insert(i);
    return r;
}

// A linear level of d dB.
float level(double dB) { return static_cast<float>(std::pow(10.0, dB / 20.0)); }

// ---------------------------------------------------------------- the meter alone

TEST(CombiMeter, TwentyOneLampsOfTheBandsTypeDownAColumn)
{
    for (int band = 0; band < 5; ++band)
    {
        Ccombimtr m(band);
        m.setBounds(0, 0, 13, 126);
        ASSERT_EQ(m.getNumChildComponents(), Ccombimtr::leds);
        for (int i = 0; i < Ccombimtr::leds; ++i)
        {
            const auto* led = dynamic_cast<gui_meter_led*>(m.getChildComponent(i));
            ASSERT_NE(led, nullptr);
            EXPECT_EQ(led->type, 5 + band);
            // Lamps are 5 high at a pitch of 6, so LED 20 starts at 120 and ends at 125, just
            // inside the meter's height of 126. LED 0 is at the top.
            EXPECT_EQ(led->getBounds(), juce::Rectangle<int>(0, 6 * i, 13, 5)) << i;
            EXPECT_FALSE(led->lit);
        }
        // A new meter rests with its fill at the bottom LED, the same state that silence and
        // clrMeter return it to.
        EXPECT_EQ(m.fillPosition(), 20);
    }
}

// One gain and reduction with the lamps they must light. The gain only places the marker; v,
// negative for a reduction, decides how far the light runs down from it.
struct ReductionCase
{
    float gainDb;
    float v;
    Lit lit;
};

TEST(CombiMeter, ReductionLightsTheMarkerAndTheLampsDownToTheReduction)
{
    // Distances count from the marker, not from the top: v = -1 lights five lamps below it, -0.5
    // two and -0.25 one. With the marker at 1, -0.5 therefore lights LEDs 1 to 3.
    const ReductionCase cases[] = {
        { 0.0f, -1.0f, range(10, 15) },   // marker 10 and five below
        { 0.0f, 0.0f, { 10 } },            // no reduction: the marker only
        { 0.0f, 2.0f, { 10 } },            // a rise never lights above the marker
        { 10.0f, -0.5f, range(1, 3) },     // marker 1
        { -10.0f, -3.0f, { 20 } },         // marker 20 at the bottom
        { 5.0f, -10.0f, range(6, 20) },    // the reduction stops at LED 20
        { -4.5f, -0.25f, range(15, 16) },  // c = -5: marker 15
    };
    for (const ReductionCase& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.gainDb << " dB, v " << c.v);
        Ccombimtr m(0);
        m.showReduction(combi_markerIndex(c.gainDb), c.v);
        EXPECT_EQ(litLeds(m), c.lit);
    }
}

TEST(CombiMeter, ReductionDarkensWhatAShallowerReductionLeaves)
{
    // One meter takes all three values, so lamps left over from a deeper reduction would show up
    // in the later sets.
    Ccombimtr m(2);
    m.showReduction(10, -2.0f);
    EXPECT_EQ(litLeds(m), range(10, 20));
    m.showReduction(10, -0.5f);
    EXPECT_EQ(litLeds(m), range(10, 12));
    m.showReduction(10, 0.0f);
    EXPECT_EQ(litLeds(m), Lit{ 10 });
}

// After every record exactly LEDs L + 1 to 20 are lit, whichever way the
// level moved; LED 0 never lights.
TEST(CombiMeter, PeakLightsExactlyTheLampsAboveItsLevelIndex)
{
    // The levels rise and fall in turn, so both lighting and darkening are exercised. At 0 dB the
    // index is 0 and LEDs 1 to 20 light; at -60 dB it is 21, past the last LED, and none do.
    const struct
    {
        double dB;
        int index;
    } steps[] = { { -37, 15 }, { -46, 18 }, { -9, 5 }, { 0, 0 }, { -1, 1 }, { -29, 12 }, { -60, 21 }, { -3, 2 } };
    Ccombimtr m(4);
    for (const auto& s : steps)
    {
        SCOPED_TRACE(s.dB);
        // Checks the table's index against the meter's own scale first, so a wrong index is not
        // mistaken for a wrong lamp.
        ASSERT_EQ(combi_peakIndex(level(s.dB)), s.index);
        m.showPeak(level(s.dB));
        EXPECT_EQ(litLeds(m), range(s.index + 1, 20));
        // The fill cannot go below the bottom LED, so index 21 is held at 20.
        EXPECT_EQ(m.fillPosition(), std::min(s.index, 20));
    }
}

TEST(CombiMeter, PeakSilenceDarkensAllAndReturnsTheFillToTheBottom)
{
    // Zero and negative levels have no value in dB, and 1e-9 is -180 dB, far below the scale. All
    // three must count as silence.
    for (const float v : { 0.0f, -0.5f, 1e-9f })
    {
        Ccombimtr m(1);
        // Lights the full column first, so that silence has something to darken.
        m.showPeak(1.0f);
        ASSERT_EQ(litLeds(m), range(1, 20));
        m.showPeak(v);
        EXPECT_TRUE(litLeds(m).empty()) << v;
        EXPECT_EQ(m.fillPosition(), 20);
    }
}

TEST(CombiMeter, BalanceLightsOneLampOrNoneOffTheScale)
{
    // LED 10 is the centre; a negative v moves up towards LED 0 and a positive one down towards
    // LED 20. The ends are tested from both sides: 1.66 still lights LED 20 and 1.75 nothing, -1.8
    // lights LED 0 and -2.0 nothing.
    const struct
    {
        float v;
        Lit lit;
    } cases[] = { { 0.0f, { 10 } },   { -1.0f, { 5 } },  { 1.0f, { 16 } }, { 1.66f, { 20 } },
                  { 1.75f, {} },       { 100.0f, {} },    { -1.8f, { 0 } }, { -2.0f, {} } };
    Ccombimtr m(3);
    for (const auto& c : cases)
    {
        // The same meter is used throughout, so each value must also put out the lamp of the one
        // before.
        m.showBalance(c.v);
        EXPECT_EQ(litLeds(m), c.lit) << c.v;
    }
    m.clrMeter();
    EXPECT_TRUE(litLeds(m).empty());
    EXPECT_EQ(m.fillPosition(), 20);
}

TEST(CombiMeter, CrossoverEdgesFollowTheSpacing)
{
    // Spacing 0 puts the edges at even steps of 33. A positive spacing moves them all right and a
    // negative one left, while -0.4 is too small to move any of them.
    const struct
    {
        float spacing;
        std::array<int, 4> edges;
    } cases[] = { { 0.0f, { 33, 66, 99, 132 } },   { 50.0f, { 53, 92, 124, 149 } },
                  { -50.0f, { 21, 45, 75, 113 } }, { -0.4f, { 33, 66, 99, 132 } } };
    for (const auto& c : cases)
        EXPECT_EQ(combi_crossoverEdges(c.spacing), c.edges) << c.spacing;
}

// ---------------------------------------------------------------- the editor

class CombiEditor : public EditorTest
{
protected:
    void SetUp() override
    {
        EditorTest::SetUp();
        // The view parameters belong to the shared model and outlive an editor, so page, band
        // selection and button states are put back to 0 on all four slots before each test.
        for (int fx = 0; fx < 4; ++fx)
        {
            Cfxnode* v = view(fx);
            for (Cparam* p : { v->fxlayer, v->fxcombisel, v->fxbtn[0], v->fxbtn[1], v->fxbtn[2] })
                p->setInt(0);
        }
        // Drops the records waiting after the reset, so that the first settle of a test does not
        // deliver them to its editor.
        takeRecords(queue);
    }

    static Cfxnode* view(int fx) { return local->effects[fx]; }

    // The editor of code on slot fx showing page.
    std::unique_ptr<SpecEditor> open(int fx, int code, int page = 0)
    {
        // The page is stored in the model before the editor is made, so that it agrees with the
        // page given to setParams below.
        view(fx)->fxlayer->setInt(page);
        auto made = openEditor(fx, code);
        // The cast is unchecked: code must be one whose editor is a SpecEditor. Ownership leaves
        // the first pointer here and is taken up again by the one returned.
        auto* editor = static_cast<SpecEditor*>(made.release());
        editor->setParams(fx, page, code);
        takeRecords(queue);
        return std::unique_ptr<SpecEditor>(editor);
    }

    // The meters in child order, which the tests take as band order: element 0 is band 1. The
    // editor owns them, so the pointers are good only while it lives.
    static std::vector<Ccombimtr*> meters(SpecEditor& editor)
    {
        std::vector<Ccombimtr*> found;
        for (juce::Component* c : editor.getChildren())
            if (auto* m = dynamic_cast<Ccombimtr*>(c))
                found.push_back(m);
        return found;
    }

    // Offers the editor what its changes posted until nothing more comes.
    void settle(SpecEditor& editor) { ASSERT_TRUE(records_deliver(queue, editor)); }

    // Clicks a control that must be a juce::Button, then settles, so that the checks that follow
    // see the result of the records the click caused.
    void clickArea(SpecEditor& editor, int control)
    {
        click(*static_cast<juce::Button*>(editor.control(control)));
        settle(editor);
    }

    // Meter batch 14 with every value v.
    static void feed(SpecEditor& editor, float v)
    {
        // The record points at these values without copying them, so they must stay alive until
        // processMessage returns. Filling all 80 serves whichever slot and side the editor shows.
        std::vector<float> values(80, v);
        sMSG m = records_meterBatch(14, values.data());
        editor.processMessage(&m);
    }

    // Sets p and hands the editor that one change. What the editor posts in answer stays in the
    // queue until settle is called, which tests of a chain of changes must do themselves.
    static void change(SpecEditor& editor, Cparam* p, int value)
    {
        p->setInt(value);
        sMSG r = changeRecord(p);
        editor.processMessage(&r);
    }

    static juce::Colour pixel(SpecEditor& editor, int x, int y)
    {
        // Paints the whole editor at scale 1, so x and y are plain editor coordinates and each
        // call sees the current state.
        return editor.createComponentSnapshot(editor.getLocalBounds(), true, 1.0f).getPixelAt(x, y);
    }
};

// Where a control lies and which parameter it is bound to. The parameter is counted within a side:
// control 9 has 14, which is parameter 29 + 14 = 43 when side B is shown.
struct PlaceCase
{
    int control;
    juce::Rectangle<int> bounds;
    int parameter; // of the side at band 1; -1 for a view-state control or none
};

const PlaceCase placeCases[] = {
    { 0, { 80, 27, 38, 34 }, 2 },     { 1, { 151, 27, 38, 34 }, 3 },   { 2, { 222, 27, 38, 34 }, 4 },
    { 3, { 293, 27, 38, 34 }, 6 },    { 4, { 364, 27, 38, 34 }, 8 },   { 5, { 435, 27, 38, 34 }, 10 },
    { 6, { 80, 121, 38, 34 }, 11 },   { 7, { 151, 121, 38, 34 }, 12 }, { 8, { 364, 121, 38, 34 }, 13 },
    { 9, { 435, 121, 38, 34 }, 14 },  { 10, { 268, 68, 7, 6 }, 5 },    { 11, { 411, 164, 7, 6 }, 15 },
    { 12, { 218, 123, 19, 13 }, 7 },  { 13, { 218, 136, 19, 13 }, 9 }, { 15, { 218, 162, 19, 13 }, 0 },
    { 16, { 280, 118, 13, 13 }, -1 }, { 20, { 280, 170, 13, 13 }, -1 }, { 21, { 506, 12, 190, 190 }, -1 },
};

TEST_F(CombiEditor, EveryControlInItsPlaceOnTheShownSide)
{
    const struct
    {
        int code, page, base;
    } sides[] = { { stereo, 0, 0 }, { dual, 0, 0 }, { dual, 1, sideB } };
    for (const auto& s : sides)
    {
        auto editor = open(1, s.code, s.page);
        for (const PlaceCase& c : placeCases)
        {
            SCOPED_TRACE(testing::Message() << "code " << s.code << " page " << s.page << " control " << c.control);
            EXPECT_EQ(editor->control(c.control)->getBounds(), c.bounds);
            if (c.parameter >= 0)
            {
                EXPECT_EQ(editor->boundParam(c.control), par(1, s.base + c.parameter));
            }
        }
        // The solo button is bound to a view parameter, not to one of the side's, so it is the
        // same on both sides and is checked apart from the table.
        EXPECT_EQ(editor->boundParam(soloButton), view(1)->fxbtn[2]);
        const auto found = meters(*editor);
        ASSERT_EQ(found.size(), 5u);
        for (int k = 0; k < 5; ++k)
            EXPECT_EQ(found[static_cast<size_t>(k)]->getBounds(), juce::Rectangle<int>(517 + 39 * k, 36, 13, 126));
    }
}

TEST_F(CombiEditor, OnlyTheDualShowsTheSideButtonAndItsPageFlipsTheSide)
{
    auto plain = open(0, stereo);
    EXPECT_FALSE(plain->control(sideButton)->isVisible());
    EXPECT_EQ(plain->boundParam(sideButton), nullptr);

    // Slot 2 was reset to page 0 in SetUp, so the dual opens on side A.
    auto editor = open(2, dual);
    auto* side = static_cast<FxButton*>(editor->control(sideButton));
    EXPECT_TRUE(side->isVisible());
    EXPECT_EQ(side->getBounds(), juce::Rectangle<int>(0, 88, 55, 36));
    EXPECT_FALSE(side->getToggleState()) << "opens on side A";
    EXPECT_EQ(editor->boundParam(0), par(2, 2));

    click(*side);
    // The click changes the page; the bindings are checked only after the resulting records have
    // gone back to the editor.
    settle(*editor);
    EXPECT_EQ(view(2)->fxlayer->value, 1);
    EXPECT_TRUE(side->getToggleState());
    for (const PlaceCase& c : placeCases)
    {
        if (c.parameter >= 0)
        {
            EXPECT_EQ(editor->boundParam(c.control), par(2, sideB + c.parameter)) << c.control;
        }
    }

    click(*side);
    settle(*editor);
    EXPECT_FALSE(side->getToggleState());
    EXPECT_EQ(editor->boundParam(0), par(2, 2));
}

TEST_F(CombiEditor, TheBandKnobsAndLockFollowTheSelectedBand)
{
    for (const int page : { 0, 1 })
    {
        auto editor = open(3, dual, page);
        const int s = page > 0 ? sideB : 0;
        for (int b = 1; b <= 5; ++b)
        {
            SCOPED_TRACE(testing::Message() << "page " << page << " band " << b);
            clickArea(*editor, firstBandArea + 5 - b);
            EXPECT_EQ(view(3)->fxcombisel->value, b - 1);
            // Each band has three parameters in a row. Band 1 of side A uses 13, 14 and 15; band 5
            // of side B uses 29 + 25 = 54, then 55 and 56.
            EXPECT_EQ(editor->boundParam(8), par(3, s + 10 + 3 * b));
            EXPECT_EQ(editor->boundParam(9), par(3, s + 11 + 3 * b));
            EXPECT_EQ(editor->boundParam(lockButton), par(3, s + 12 + 3 * b));
        }
    }
}

TEST_F(CombiEditor, ASelectionMovesAnActiveSoloAndLeavesNoneAlone)
{
    auto editor = open(0, stereo);
    Cparam* solo = par(0, SOLOBD);
    auto* soloLamp = static_cast<FxButton*>(editor->control(soloButton));

    // The solo parameter holds 0 for off or the band number from 1, while the selection counts
    // from 0. Solo 2 therefore selects 1, and selecting band 4 below gives selection 3 and solo 4.
    change(*editor, solo, 2); // "Bd2" from the console
    settle(*editor);
    EXPECT_EQ(view(0)->fxcombisel->value, 1) << "the soloed band is selected";
    EXPECT_TRUE(soloLamp->getToggleState());

    clickArea(*editor, firstBandArea + 1); // band 4
    EXPECT_EQ(view(0)->fxcombisel->value, 3);
    EXPECT_EQ(solo->value, 4) << "Bd4";
    EXPECT_EQ(view(0)->fxbtn[2]->value, 1);

    click(*soloLamp); // solo off
    settle(*editor);
    EXPECT_EQ(solo->value, 0);
    EXPECT_FALSE(soloLamp->getToggleState());

    clickArea(*editor, firstBandArea + 3); // band 2
    EXPECT_EQ(view(0)->fxcombisel->value, 1);
    EXPECT_EQ(solo->value, 0) << "a selection leaves OFF alone";

    // The last selection was band 2, made while solo was off, so switching solo on must pick up 2
    // and not the earlier 4.
    click(*soloLamp); // solo on, at the selected band
    settle(*editor);
    EXPECT_EQ(solo->value, 2);
    EXPECT_TRUE(soloLamp->getToggleState());
}

TEST_F(CombiEditor, ClicksOnTheMeterAreaCycleTheModesAndClearTheMeters)
{
    auto editor = open(1, dual, 1);
    Cparam* mode = par(1, sideB + METERSEL);
    const int expected[] = { 1, 2, 0 }; // PEAK, SBC, GR
    for (const int next : expected)
    {
        SCOPED_TRACE(next);
        // Lights the lamps before every click, so that the dark meters afterwards are the work of
        // the mode change.
        feed(*editor, 0.5f);
        ASSERT_FALSE(litLeds(*meters(*editor)[0]).empty());
        clickArea(*editor, meterArea);
        EXPECT_EQ(mode->value, next);
        // The two view buttons mirror the mode: the first is on in mode 2, the second in mode 1,
        // and both are off in mode 0.
        EXPECT_EQ(view(1)->fxbtn[0]->value, next == 2 ? 1 : 0);
        EXPECT_EQ(view(1)->fxbtn[1]->value, next == 1 ? 1 : 0);
        for (Ccombimtr* m : meters(*editor))
            EXPECT_TRUE(litLeds(*m).empty());
    }
    EXPECT_EQ(par(1, METERSEL)->value, 0) << "side A keeps its mode";
}

TEST_F(CombiEditor, TheMeterAreaTakesTheClicksOverTheMetersTitleAndMap)
{
    auto editor = open(0, stereo);
    // getComponentAt finds nothing in a component that is not visible, so the editor is shown
    // first.
    editor->setVisible(true);
    // The points lie on the first meter, above the meters and below them on the map, all inside
    // the area's bounds.
    for (const juce::Point<int> at : { juce::Point<int>(520, 80), { 600, 22 }, { 600, 176 } })
        EXPECT_EQ(editor->getComponentAt(at), editor->control(meterArea)) << at.toString();
}

TEST_F(CombiEditor, TheModeMirrorsChooseTheMode)
{
    auto editor = open(2, stereo);
    Cparam* mode = par(2, METERSEL);
    change(*editor, view(2)->fxbtn[1], 1);
    settle(*editor);
    EXPECT_EQ(mode->value, 1);
    change(*editor, view(2)->fxbtn[0], 1);
    settle(*editor);
    EXPECT_EQ(mode->value, 2);
    EXPECT_EQ(view(2)->fxbtn[1]->value, 0);
    // Switching off the mirror of the current mode falls back to mode 0, where neither mirror is
    // on.
    change(*editor, view(2)->fxbtn[0], 0);
    settle(*editor);
    EXPECT_EQ(mode->value, 0);
}

TEST_F(CombiEditor, MeterRecordsReadTheShownSidesPositions)
{
    constexpr int fx = 2;
    for (const int page : { 0, 1 })
    {
        auto editor = open(fx, dual, page);
        par(fx, (page > 0 ? sideB : 0) + METERSEL)->setInt(1); // PEAK
        // The mode was set in the model without handing the editor a record, so its parameters are
        // set again to make it take the mode up.
        editor->setParams(fx, page, dual);
        std::vector<float> values(80, 0.0f);
        // A value's place is slot * 10 + side + 2 * (band - 1). For slot 2, band 3 is at 24 on
        // side A and 25 on side B; a wrong side would light band 5 instead.
        values[static_cast<size_t>(fx * 10 + page + 2 * 2)] = 1.0f; // band 3
        values[static_cast<size_t>(fx * 10 + (1 - page) + 2 * 4)] = 1.0f; // the other side's band 5
        sMSG m = records_meterBatch(14, values.data());
        EXPECT_TRUE(editor->processMessage(&m));
        const auto found = meters(*editor);
        for (int k = 0; k < 5; ++k)
            EXPECT_EQ(litLeds(*found[static_cast<size_t>(k)]), k == 2 ? range(1, 20) : Lit{})
                << "page " << page << " band " << k + 1;

        // A batch with another number is not the editor's, and it reports so by returning false.
        sMSG other = records_meterBatch(9, values.data());
        EXPECT_FALSE(editor->processMessage(&other));
    }
}

TEST_F(CombiEditor, AGainFromTheConsoleClearsItsMeterAndMovesItsPointerOnly)
{
    auto editor = open(1, stereo);
    ASSERT_EQ(view(1)->fxcombisel->value, 0);
    Cparam* gain3 = par(1, GAIN1 + 6);
    auto* knob10 = static_cast<FxRotary*>(editor->control(9));
    ASSERT_EQ(editor->boundParam(9), par(1, GAIN1));
    const double knobBefore = knob10->rotary.getValue();
    const juce::Colour band3(0xfffabeff);
    const int pointerX = 509 + 2 * 39 + 1;
    // The pointer rises three pixels for each gain step: value 20 is read at y = 98 and value 30
    // at y = 68.
    ASSERT_EQ(pixel(*editor, pointerX, 154 - 3 * gain3->value + 4), band3);

    feed(*editor, -1.0f);
    for (Ccombimtr* m : meters(*editor))
        ASSERT_FALSE(litLeds(*m).empty());
    change(*editor, gain3, 30);
    const auto found = meters(*editor);
    // Only band 3 goes dark. The other meters keep their lamps, as their own gains have not
    // changed.
    for (int k = 0; k < 5; ++k)
        EXPECT_EQ(litLeds(*found[static_cast<size_t>(k)]).empty(), k == 2) << k;
    EXPECT_EQ(pixel(*editor, pointerX, 154 - 3 * 30 + 4), band3);
    EXPECT_NE(pixel(*editor, pointerX, 154 - 3 * 20 + 4), band3);
    // Band 1 is still selected, so the gain knob stays bound to its gain and must not turn when
    // band 3 changes.
    EXPECT_EQ(editor->boundParam(9), par(1, GAIN1));
    EXPECT_EQ(knob10->rotary.getValue(), knobBefore);

    // The marker follows the new gain: +5 dB puts it at LED 6.
    feed(*editor, 0.0f);
    EXPECT_EQ(litLeds(*found[2]), Lit{ 6 });
}

TEST_F(CombiEditor, TheCrossoverMapRedrawsWithTheSpacing)
{
    auto editor = open(0, stereo);
    Cparam* spacing = par(0, XOSPC);
    const juce::Colour black(0xff000000);
    const struct
    {
        // Index 50 is spacing 50, index 25 is 0 and index 0 is -50, so the edges are those of the
        // calculation tested above.
        int index; // -50 + 2 index
        std::array<int, 4> edges;
    } cases[] = { { 50, { 53, 92, 124, 149 } }, { 25, { 33, 66, 99, 132 } }, { 0, { 21, 45, 75, 113 } } };
    for (const auto& c : cases)
    {
        change(*editor, spacing, c.index);
        // The map starts at x = 519 and row 177 crosses it, so edge 53 is read at x = 572.
        for (const int e : c.edges)
            EXPECT_EQ(pixel(*editor, 519 + e, 177), black) << spacing->getFloat() << " edge " << e;
        EXPECT_NE(pixel(*editor, 519 + c.edges[0] + 1, 177), black);
    }
    // The spacing is still -50 from the last case: offset 10 lies before the first edge at 21, and
    // 160 after the last at 113, so these are the colours of the outermost bands.
    EXPECT_EQ(pixel(*editor, 519 + 10, 177), juce::Colour(0xfff98487));
    EXPECT_EQ(pixel(*editor, 519 + 160, 177), juce::Colour(0xff00ccc9));
}

TEST_F(CombiEditor, BandLedsShowTheSelectionAndTheLocks)
{
    auto editor = open(3, stereo);
    // Reads the middle of a band's area: y is 176 for band 1 and 13 less for each band above, down
    // to 124 for band 5.
    const auto ledAt = [&](int band) { return pixel(*editor, 286, 170 - 13 * (band - 1) + 6); };
    const juce::Colour pink(0xfffabeff);
    clickArea(*editor, firstBandArea + 2); // band 3
    EXPECT_EQ(ledAt(3), pink);
    // Band 5 is neither selected nor locked here, so its colour serves as the reference for the
    // LED after unlocking.
    const juce::Colour dark = ledAt(5);
    change(*editor, par(3, LOCK1 + 3 * 4), 1); // band 5 locked
    EXPECT_EQ(ledAt(5), juce::Colour(0xff00ccc9));
    change(*editor, par(3, LOCK1 + 3 * 4), 0);
    EXPECT_EQ(ledAt(5), dark);
}
} // namespace
