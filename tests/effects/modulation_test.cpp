// The modulation editors as a user sees them: the seven-segment readouts,
// the modulation delay's lamp groups and readouts, the chorus family's
// knobs and the combined delay editors' readouts over their knobs.
#include "editor_fixture.h"

#include "effects/SevenSeg.h"
#include "effects/fxeditors.h"
#include "model/fxunit.h"
#include "widgets/artwork.h"
#include "widgets/buttoncontrol.h"
#include "widgets/rotarycontrol.h"

#include <osc/OscReceivedElements.h>

#include <array>
#include <cstring>
#include <string>
#include <vector>

namespace
{
using Cells = std::array<int, 4>;
// Shorthand for the blank and minus cells, so that an expected row reads from left to right like
// the four-digit display.
constexpr int E = SEG_EMPTY;
constexpr int M = SEG_MINUS;

// One raw readout state and the four cells it must turn into.
struct CellCase
{
    int digits;
    // Number of cells to the left of the decimal point: 2 leaves two decimals, 3 leaves one, and 4
    // puts the point past the last cell, so none shows.
    int point;
    bool negative;
    Cells cells;
};

TEST(SevenSegReadout, CellsFollowTheBlankingRules)
{
    // Leading zeros go blank, but with two decimals the zero just before the point stays: 50 at
    // point 2 reads 0.50, while 50 at point 3 reads 5.0. A plain 0 keeps its last cell. The minus
    // takes the leftmost cell even from a digit, so negative 3100 at point 2 shows minus, 1, 0, 0
    // and the 3 is lost.
    const CellCase cases[] = {
        { 5000, 2, false, { 5, 0, 0, 0 } }, { 50, 2, false, { E, 0, 5, 0 } }, { 201, 4, false, { E, 2, 0, 1 } },
        { 3000, 4, false, { 3, 0, 0, 0 } }, { 30, 4, false, { E, E, 3, 0 } }, { 0, 4, false, { E, E, E, 0 } },
        { 50, 4, true, { M, E, 5, 0 } },    { 5, 4, true, { M, E, E, 5 } },   { 38, 2, true, { M, 0, 3, 8 } },
        { 50, 3, false, { E, E, 5, 0 } },   { 100, 3, false, { E, 1, 0, 0 } }, { 3100, 2, true, { M, 1, 0, 0 } },
    };
    for (const CellCase& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.digits << " point " << c.point << " negative " << c.negative);
        // The fields are set by hand, so this checks the cell layout apart from the conversions
        // that normally fill them.
        Cgreen7seg r(0);
        r.digits = c.digits;
        r.point = c.point;
        r.negative = c.negative;
        EXPECT_EQ(r.cells(), c.cells);
    }
}

TEST(SevenSegReadout, StartsAtZeroWithoutPointAndIgnoresTheMouse)
{
    Cmoddel7seg r(2);
    // A fresh readout holds digits 0, which the blanking rules turn into a single zero on the
    // right.
    EXPECT_EQ(r.cells(), (Cells{ E, E, E, 0 }));
    EXPECT_EQ(r.getWidth(), 48);
    EXPECT_EQ(r.getHeight(), 18);
    // Starts as true so that the check below can pass only if the readout really reports false.
    bool self = true;
    bool children = true;
    r.getInterceptsMouseClicks(self, children);
    EXPECT_FALSE(self);
}

// The lit point is drawn into the cell of its place: the pixels under the
// point cells match the lit or dark point picture.
TEST(SevenSegReadout, PaintsThePointItsFieldNames)
{
    const juce::Image lit = artwork_frame("sevenpoint", 1);
    const juce::Image dark = artwork_frame("sevenpoint", 0);
    // The pixel compared below has to differ between the two pictures; if it did not, the checks
    // would pass whichever point was lit.
    ASSERT_NE(lit.getPixelAt(1, 1), dark.getPixelAt(1, 1));
    Cgreen7seg r(0);
    r.digits = 38;
    r.point = 2;
    // Same size as the readout, so component coordinates are also pixel coordinates in the image.
    juce::Image shot(juce::Image::ARGB, 48, 18, true);
    {
        juce::Graphics g(shot);
        r.paint(g);
    }
    // The sampled pixels lie 12 apart, one for each place: place 1 at x = 12, place 2 at 24, place
    // 3 at 36. With point 2 the middle one must be lit and its neighbours dark.
    EXPECT_EQ(shot.getPixelAt(12, 17), dark.getPixelAt(1, 1));
    EXPECT_EQ(shot.getPixelAt(24, 17), lit.getPixelAt(1, 1));
    EXPECT_EQ(shot.getPixelAt(36, 17), dark.getPixelAt(1, 1));
}

// Input and expected raw fields for both conversion tests; kind selects the scaling rule and x is
// the parameter's value.
struct FillCase
{
    int kind;
    float x;
    int digits;
    int point;
    bool negative;
};

TEST(SevenSegReadout, ModulationDelayConversion)
{
    // Kind 2 keeps two decimals below 100, so 1.07 becomes 107 at point 2, and drops them from 100
    // on, so 100 becomes 100 at point 4. Kind 1 keeps one decimal for small values: 5.0 becomes 50
    // at point 3. Kind 3 shows whole numbers, 30.4 as 30. A negative x gives digits 0 with the
    // sign set, and kind 0 gives a plain 0 for 42.
    const FillCase cases[] = {
        { 2, 1.0f, 100, 2, false },   { 2, 99.0f, 9900, 2, false }, { 2, 100.0f, 100, 4, false },
        { 2, 1.07f, 107, 2, false },  { 2, 300.0f, 300, 4, false }, { 1, 10.0f, 100, 3, false },
        { 1, 5.0f, 50, 3, false },    { 1, 150.0f, 150, 4, false }, { 3, 30.4f, 30, 4, false },
        { 2, -1.0f, 0, 2, true },     { 0, 42.0f, 0, 4, false },
    };
    for (const FillCase& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind << " x " << c.x);
        Cmoddel7seg r(c.kind);
        // A leftover number, so that the rows expecting 0 fail if set() leaves the digits alone
        // instead of clearing them.
        r.digits = 1234;
        r.set(c.x);
        EXPECT_EQ(r.digits, c.digits);
        EXPECT_EQ(r.point, c.point);
        EXPECT_EQ(r.negative, c.negative);
    }
}

TEST(SevenSegReadout, GreenConversionByKind)
{
    // Kind 0 treats x as a position in a list: 2 gives 0.38, 6 gives 1.00, and 99 gives the same
    // result as 13, so positions past the end are held. Kind 1 shows thousandths of x with two
    // decimals, 9700 as 9.70. Kind 2 drops its decimals for large values, as 201 shows. Kind 4
    // splits off the sign, -60 becoming 60 with the minus set, and cuts fractions, 99.9 becoming
    // 99.
    const FillCase cases[] = {
        { 0, 2.0f, 38, 2, false },     { 0, 13.0f, 100, 2, true },  { 0, 6.0f, 100, 2, false },
        { 0, 99.0f, 100, 2, true },    { 1, 9700.0f, 970, 2, false }, { 2, 45.0f, 4500, 2, false },
        { 2, 201.0f, 201, 4, false },  { 2, 15.1f, 1510, 2, false }, { 3, 30.0f, 30, 4, false },
        { 4, -60.0f, 60, 4, true },    { 4, -80.0f, 80, 4, true },  { 4, 99.9f, 99, 4, false },
    };
    for (const FillCase& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind << " x " << c.x);
        Cgreen7seg r(c.kind);
        green7seg_fill(r, c.x);
        EXPECT_EQ(r.digits, c.digits);
        EXPECT_EQ(r.point, c.point);
        EXPECT_EQ(r.negative, c.negative);
    }
}

// The cast is unchecked, so pass only editors that really are a SpecEditor.
SpecEditor& described(CEffectContent& e) { return static_cast<SpecEditor&>(e); }
// Gives null when control k is not a rotary, which callers can assert on.
FxRotary* knobOf(CEffectContent& e, int k) { return dynamic_cast<FxRotary*>(described(e).control(k)); }
// The lamps follow the ten knobs, so lamp j is control 10 + j. Lamps 0-3 show parameter 1, lamp 4
// shows parameter 7 and lamps 5-7 show parameter 8.
FxButton* lampOf(CEffectContent& e, int j) { return dynamic_cast<FxButton*>(described(e).control(10 + j)); }

using ModulationDelay = EditorTest;

TEST_F(ModulationDelay, ControlsInTheirPlacesOnTheirParameters)
{
    const auto editor = openEditor(0, 19);
    ASSERT_NE(editor, nullptr);
    struct Place
    {
        int control;
        Cparam* param;
        juce::Rectangle<int> bounds;
    };
    // The knobs skip parameters 1, 7 and 8, which the lamps show instead; from control 1 on, the
    // control number therefore differs from the parameter number. For the lamps the table lists
    // the two ends of both rows of four, and these are bound to the slot's fxbtn switches rather
    // than to numbered parameters.
    const Place places[] = {
        { 0, par(0, 0), { 48, 130, 55, 50 } },   { 1, par(0, 2), { 121, 130, 55, 50 } },
        { 2, par(0, 3), { 195, 130, 55, 50 } },  { 3, par(0, 4), { 268, 130, 55, 50 } },
        { 4, par(0, 5), { 384, 130, 55, 50 } },  { 5, par(0, 6), { 457, 130, 55, 50 } },
        { 6, par(0, 9), { 573, 130, 55, 50 } },  { 7, par(0, 10), { 646, 130, 55, 50 } },
        { 8, par(0, 11), { 86, 30, 55, 50 } },   { 9, par(0, 12), { 610, 30, 55, 50 } },
        { 10, local->effects[0]->fxbtn[0], { 170, 25, 29, 30 } },
        { 13, local->effects[0]->fxbtn[3], { 266, 25, 29, 30 } },
        { 14, local->effects[0]->fxbtn[4], { 170, 57, 29, 30 } },
        { 17, local->effects[0]->fxbtn[7], { 266, 57, 29, 30 } },
    };
    // Ten knobs and eight lamps; the readouts are children of the editor but do not count as
    // controls.
    EXPECT_EQ(described(*editor).controlCount(), 18);
    for (const Place& p : places)
    {
        SCOPED_TRACE(p.control);
        EXPECT_EQ(described(*editor).boundParam(p.control), p.param);
        EXPECT_EQ(described(*editor).control(p.control)->getBounds(), p.bounds);
    }
    // The readouts are told apart by their order among the children, and the later tests rely on
    // the same indices.
    const auto readouts = childrenOf<Cmoddel7seg>(*editor);
    ASSERT_EQ(readouts.size(), 3u);
    EXPECT_EQ(readouts[0]->getBounds(), juce::Rectangle<int>(342, 62, 48, 18));
    EXPECT_EQ(readouts[1]->getBounds(), juce::Rectangle<int>(422, 62, 48, 18));
    EXPECT_EQ(readouts[2]->getBounds(), juce::Rectangle<int>(496, 62, 48, 18));
    EXPECT_EQ(readouts[2]->kind, 1);
}

// What the console hears of p: its address and value, as the queue sends it.
std::string heard(const Cparam* p)
{
    // The received message points into this buffer, so the address is copied into a string before
    // the function returns.
    char buffer[1500];
    const int n = p->getOscMessage(buffer);
    const osc::ReceivedMessage m(osc::ReceivedPacket(buffer, n));
    const auto a = m.ArgumentsBegin();
    // A first argument that is not an int32 becomes a question mark, which then fails the
    // comparison with the expected text.
    return std::string(m.AddressPattern()) + " " + (a->IsInt32() ? std::to_string(a->AsInt32()) : "?");
}

TEST_F(ModulationDelay, EveryBindingAnnouncesTheThreeChoicesOnceWithTheirValues)
{
    setCode(1, 19);
    // Choices away from the defaults, as a console may hold them.
    struct Choice
    {
        int k;
        int value;
        const char* heard;
        int lamp;
    };
    // Addresses count from 1 where the indices count from 0: slot 1, parameter 7 is heard as
    // /fx/2/par/08. The lamp is the group's first lamp plus the value, so parameter 8 at 2 lights
    // 5 + 2 = 7; the single switch of parameter 7 is lamp 4.
    const Choice choices[] = { { 1, 2, "/fx/2/par/02 2", 2 }, { 7, 1, "/fx/2/par/08 1", 4 },
                               { 8, 2, "/fx/2/par/09 2", 7 } };
    for (const Choice& c : choices)
        par(1, c.k)->setInt(c.value);
    // Drops the records made by the setup, which would otherwise be counted as announcements.
    takeRecords(queue);
    // Built directly, so that the first binding happens inside the loop, after the queue was
    // emptied.
    SpecEditor editor(Cfxmoddelay);
    // The second round binds the same slot again and must announce as much as the first, neither
    // nothing nor double.
    for (int binding = 1; binding <= 2; ++binding)
    {
        SCOPED_TRACE(testing::Message() << "binding " << binding);
        editor.setParams(1, 0, 19);
        const std::vector<sMSG> posted = deliverAll(editor);
        for (const Choice& c : choices)
        {
            EXPECT_EQ(postedFor(posted, par(1, c.k)), 1) << "once, lamps and switches following included: " << c.k;
            EXPECT_EQ(heard(par(1, c.k)), c.heard);
            EXPECT_TRUE(lampOf(editor, c.lamp)->getToggleState()) << c.lamp;
        }
        // A parameter shown by a knob is not announced on binding; that is kept for the three
        // choices.
        EXPECT_EQ(postedFor(posted, par(1, 0)), 0);
        // The lamps left over: 0, 1 and 3 belong to the first group, 5 and 6 to the last.
        for (const int j : { 0, 1, 3, 5, 6 })
            EXPECT_FALSE(lampOf(editor, j)->getToggleState()) << j;
    }
}

TEST_F(ModulationDelay, ChoicesWaitingForTheConsoleAreNeitherWrittenNorAnnounced)
{
    // Connected: a type change leaves the parameters waiting for the console.
    struct Online
    {
        Online() { fx_hooks.connected = [] { return true; }; }
        // Clears the hook however the test ends, so that later tests do not run as if connected.
        ~Online() { fx_hooks.connected = nullptr; }
    } online;
    // Sets another effect first, so that the next call is a real change of type made while
    // connected.
    setCode(0, 3);
    setCode(0, 19);
    takeRecords(queue);
    SpecEditor editor(Cfxmoddelay);
    for (int binding = 1; binding <= 2; ++binding)
    {
        editor.setParams(0, 0, 19);
        const std::vector<sMSG> posted = deliverAll(editor);
        for (int k = 0; k < Cfxdsp::numParams; ++k)
            EXPECT_EQ(postedFor(posted, par(0, k)), 0) << "binding " << binding << " parameter " << k;
    }

    // The console's answer lights the lamps; nothing goes back.
    {
        // Values set while this object lives count as coming from the console. The block ends its
        // life before the records are delivered.
        const ConsoleOrigin console;
        par(0, 1)->setInt(1);
        par(0, 7)->setInt(1);
        par(0, 8)->setInt(1);
    }
    for (const sMSG& m : deliverAll(editor))
        for (const int k : { 1, 7, 8 })
        {
            // Delivery also brings records of other parameters, such as the lamps' own switches;
            // these are not judged here.
            if (m.payload != par(0, k))
                continue;
            EXPECT_EQ(m.kind, MSG_OSCNOTIFY) << "only the console's own record of " << k;
        }
    // The values are all 1, so the lamps are 0 + 1, then 4 for the switch, then 5 + 1.
    for (const int j : { 1, 4, 6 })
        EXPECT_TRUE(lampOf(editor, j)->getToggleState()) << j;
}

TEST_F(ModulationDelay, LampsActAsRadioGroupsBothWays)
{
    const auto editor = openEditor(2, 19);
    Cparam* factor = par(2, 1);
    Cparam* serial = par(2, 7);
    // Together with the line above this fixes a known start: lamp 0 lit and lamp 4 dark.
    factor->setInt(0);
    serial->setInt(0);
    ASSERT_TRUE(records_deliver(queue, *editor));
    ASSERT_TRUE(lampOf(*editor, 0)->getToggleState());

    // One click and the full state it must leave behind. The rows run in order on the same editor,
    // so each starts from the result of the one before.
    struct Click
    {
        int lamp;
        int factor;
        int serial;
        std::array<bool, 5> lit; // lamps 0-4
    };
    // Lamps 0-3 choose the factor equal to their own number, and a second click on the lit one
    // changes nothing. Lamp 4 is an independent toggle: its first click sets serial to 1, its
    // second back to 0, while the factor stays 2.
    const Click clicks[] = {
        { 0, 0, 0, { true, false, false, false, false } }, // the lit DLY lamp stays lit
        { 2, 2, 0, { false, false, true, false, false } },
        { 2, 2, 0, { false, false, true, false, false } },
        { 4, 2, 1, { false, false, true, false, true } },
        { 4, 2, 0, { false, false, true, false, false } },
        { 3, 3, 0, { false, false, false, true, false } },
    };
    for (const Click& c : clicks)
    {
        SCOPED_TRACE(testing::Message() << "lamp " << c.lamp);
        click(*lampOf(*editor, c.lamp));
        // A click changes the parameters and queues records; the lamps are compared after those
        // have been delivered.
        ASSERT_TRUE(records_deliver(queue, *editor));
        EXPECT_EQ(factor->value, c.factor);
        EXPECT_EQ(serial->value, c.serial);
        for (int j = 0; j < 5; ++j)
        {
            EXPECT_EQ(lampOf(*editor, j)->getToggleState(), c.lit[static_cast<size_t>(j)]) << j;
            // The switch parameter behind the lamp has to agree with the picture, since both stand
            // for the same choice.
            EXPECT_EQ(local->effects[2]->fxbtn[j]->value, c.lit[static_cast<size_t>(j)] ? 1 : 0) << j;
        }
    }
    char text[32] = {};
    factor->setInt(2);
    factor->getString(text);
    EXPECT_STREQ(text, "2/3");
}

TEST_F(ModulationDelay, ReverbTypeFromTheConsoleLightsOneLampAndShowsItsRow)
{
    const auto editor = openEditor(3, 19);
    // Empties the queue of what opening left behind, before the console's change is made.
    ASSERT_TRUE(records_deliver(queue, *editor));
    {
        ConsoleOrigin console;
        par(3, 8)->setInt(1);
    }
    ASSERT_TRUE(records_deliver(queue, *editor));
    char text[32] = {};
    par(3, 8)->getString(text);
    EXPECT_STREQ(text, "CLUB");
    // Lamps 5-7 stand for the values 0-2, so value 1 lights lamp 6 and no other.
    for (int j = 5; j < 8; ++j)
    {
        EXPECT_EQ(lampOf(*editor, j)->getToggleState(), j == 6) << j;
        EXPECT_EQ(local->effects[3]->fxbtn[j]->value, j == 6 ? 1 : 0) << j;
    }
    const juce::Image shot = snapshot(*editor);
    const juce::Image club = artwork_frame("moddelaytype", 1);
    // Counting the differing pixels gives one failure with a total instead of one for each of the
    // 79 by 16 pixels.
    int differing = 0;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 79; ++x)
            differing += shot.getPixelAt(493 + x, 43 + y) != club.getPixelAt(x, y) ? 1 : 0;
    EXPECT_EQ(differing, 0);
    EXPECT_TRUE(writePng(shot, "fx_moddelay_club.png"));
}

TEST_F(ModulationDelay, ReadoutsFollowTheirKnobs)
{
    const auto editor = openEditor(3, 19);
    const auto readouts = childrenOf<Cmoddel7seg>(*editor);
    ASSERT_EQ(readouts.size(), 3u);
    struct Step
    {
        int parameter;
        float value;
        int readout;
        Cells cells;
        int point;
    };
    // The values 1.0 and 100.0 fill the same cells, blank 1 0 0, and differ only in the point: 2
    // for 1.00 and 4 for 100. That is why the point is checked as well.
    const Step steps[] = {
        { 0, 1.0f, 0, { E, 1, 0, 0 }, 2 },  { 0, 99.0f, 0, { 9, 9, 0, 0 }, 2 }, { 0, 100.0f, 0, { E, 1, 0, 0 }, 4 },
        { 9, 10.0f, 2, { E, 1, 0, 0 }, 3 }, { 9, 5.0f, 2, { E, E, 5, 0 }, 3 },
    };
    for (const Step& s : steps)
    {
        SCOPED_TRACE(testing::Message() << "parameter " << s.parameter << " at " << s.value);
        Cparam* p = par(3, s.parameter);
        p->setFloat(s.value);
        // The record is built by hand and given straight to the editor, so its return value shows
        // whether it took the record.
        sMSG m = changeRecord(p);
        EXPECT_TRUE(editor->processMessage(&m));
        EXPECT_EQ(readouts[static_cast<size_t>(s.readout)]->cells(), s.cells);
        EXPECT_EQ(readouts[static_cast<size_t>(s.readout)]->point, s.point);
    }
    // The rate readout shows the speed; a feedback change touches no readout.
    Cparam* speed = par(3, 6);
    speed->setInt(speed->max);
    sMSG m = changeRecord(speed);
    editor->processMessage(&m);
    EXPECT_EQ(readouts[1]->digits, 1000);
    Cparam* feedback = par(3, 2);
    feedback->setInt(feedback->max);
    m = changeRecord(feedback);
    EXPECT_TRUE(editor->processMessage(&m));
    // Left from the table's last steps: 100.0 on readout 0 and 5.0 with one decimal, stored as 50,
    // on readout 2.
    EXPECT_EQ(readouts[0]->digits, 100);
    EXPECT_EQ(readouts[2]->digits, 50);
}

using ChorusEditors = EditorTest;

TEST_F(ChorusEditors, TwelveKnobsInTwoRowsAndTheChorusLacksItsLast)
{
    for (const int code : { 10, 11, 27 })
    {
        SCOPED_TRACE(code);
        const auto editor = openEditor(0, code);
        ASSERT_NE(editor, nullptr);
        for (int k = 0; k < 12; ++k)
        {
            FxRotary* knob = knobOf(*editor, k);
            ASSERT_NE(knob, nullptr);
            // Code 10 has no use for knob 11, yet the control exists, so the count is the same for
            // the three codes.
            const bool shown = code != 10 || k < 11;
            EXPECT_EQ(knob->isVisible(), shown) << k;
            if (shown)
            {
                // Six knobs to a row, 77 apart: knob 7 is in column 1 of the lower row, at x = 167
                // + 77 = 244 and y = 137.
                EXPECT_EQ(knob->getBounds(), juce::Rectangle<int>(167 + 77 * (k % 6), k < 6 ? 43 : 137, 35, 35)) << k;
                EXPECT_EQ(knob->rotary.param, par(0, k)) << k;
            }
        }
    }
}

TEST_F(ChorusEditors, AHiddenKnobStaysHidden)
{
    setCode(3, 11); // the flanger, with twelve parameters
    const auto editor = openEditor(2, 10);
    ASSERT_FALSE(knobOf(*editor, 11)->isVisible());
    // Binds an editor built for code 10 to a slot whose effect does use parameter 11. Visibility
    // must not follow the new slot.
    editor->setParams(3, 0, 11);
    EXPECT_FALSE(knobOf(*editor, 11)->isVisible());
    EXPECT_EQ(described(*editor).boundParam(11), par(3, 11)) << "bound all the same";
}

using DualEditors = EditorTest;

TEST_F(DualEditors, KnobsInOneRowWithReadoutsAboveAllButTheMix)
{
    // The steps alternate unevenly between 57 and 58 pixels, so the positions are listed rather
    // than computed.
    const int knobX[12] = { 37, 94, 151, 208, 266, 323, 380, 437, 495, 552, 609, 667 };
    // The conversion for each readout, in knob order, with the kinds covered by the green
    // conversion test.
    const int kinds[11] = { 2, 0, 1, 3, 3, 4, 2, 3, 2, 3, 4 };
    for (const int code : { 17, 18 })
    {
        SCOPED_TRACE(code);
        const auto editor = openEditor(0, code);
        ASSERT_NE(editor, nullptr);
        for (int k = 0; k < 12; ++k)
        {
            EXPECT_EQ(knobOf(*editor, k)->getBounds(), juce::Rectangle<int>(knobX[k], 120, 49, 43)) << k;
            EXPECT_EQ(knobOf(*editor, k)->rotary.param, par(0, k)) << k;
        }
        const auto readouts = childrenOf<Cgreen7seg>(*editor);
        ASSERT_EQ(readouts.size(), 11u);
        for (int k = 0; k < 11; ++k)
        {
            // The readout starts two pixels left of its knob.
            EXPECT_EQ(readouts[static_cast<size_t>(k)]->getBounds(), juce::Rectangle<int>(knobX[k] - 2, 70, 48, 18));
            EXPECT_EQ(readouts[static_cast<size_t>(k)]->kind, kinds[k]) << k;
        }
    }
}

TEST_F(DualEditors, ReadoutsShowTheirParameters)
{
    const auto editor = openEditor(1, 17);
    const auto readouts = childrenOf<Cgreen7seg>(*editor);
    ASSERT_EQ(readouts.size(), 11u);
    struct Step
    {
        int parameter;
        const char* text; // as typed on the console
        Cells cells;
        int point;
    };
    // The text passes through parameter, record and conversion: "3/8" becomes 38 at point 2 and
    // shows 0.38, "45" becomes 4500 and shows 45.00, while "201" shows without decimals. "1X" is
    // shown with a minus in front of 1.00.
    const Step steps[] = {
        { 1, "3/8", { E, 0, 3, 8 }, 2 },  { 1, "1X", { M, 1, 0, 0 }, 2 },  { 5, "-60", { M, E, 6, 0 }, 4 },
        { 0, "45", { 4, 5, 0, 0 }, 2 },   { 0, "201", { E, 2, 0, 1 }, 4 }, { 3, "30", { E, E, 3, 0 }, 4 },
    };
    for (const Step& s : steps)
    {
        SCOPED_TRACE(testing::Message() << "parameter " << s.parameter << " " << s.text);
        Cparam* p = par(1, s.parameter);
        // Stops here if the text is refused, since the checks below would then look at the old
        // value.
        ASSERT_TRUE(p->setString(s.text, static_cast<int>(std::strlen(s.text))));
        sMSG m = changeRecord(p);
        EXPECT_TRUE(editor->processMessage(&m));
        EXPECT_EQ(readouts[static_cast<size_t>(s.parameter)]->cells(), s.cells);
        EXPECT_EQ(readouts[static_cast<size_t>(s.parameter)]->point, s.point);
    }

    // The mix has no readout, so its change must leave the eleven others exactly as they are now.
    std::vector<Cells> before;
    for (const Cgreen7seg* r : readouts)
        before.push_back(r->cells());
    Cparam* mix = par(1, 11);
    mix->setInt(mix->min);
    sMSG m = changeRecord(mix);
    EXPECT_TRUE(editor->processMessage(&m));
    // The knob itself does follow: the lowest value is frame 0.
    EXPECT_EQ(knobOf(*editor, 11)->currentFrame, 0);
    for (size_t k = 0; k < readouts.size(); ++k)
        EXPECT_EQ(readouts[k]->cells(), before[k]) << k;
}
} // namespace
