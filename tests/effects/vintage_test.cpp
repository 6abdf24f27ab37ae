// The vintage editors as a user sees them. The vintage reverb: faders that
// follow the page, LED columns that show every continuous parameter on
// either page, the input lamps from the slot's meters and the switch
// lamps. The vintage room: readouts that format their parameter and edit it
// when dragged, and LED bar meters walked to the level.
#include "common/gui_environment.h"
#include "editor_fixture.h"

#include "effects/fxeditors.h"
#include "effects/fxvintage.h"
#include "widgets/artwork.h"
#include "widgets/buttoncontrol.h"

#include <array>

namespace
{
// Opens each vintage editor on one slot and checks it from outside: child positions, drawn pixels,
// and the records that pass in and out. Parameter changes reach an editor in two steps, first the
// write to the parameter, then a change record handed to processMessage, so tests can look at the
// state between them. Binding with setParams is the other way in and refreshes from the current
// values. Edits made on a control are checked through the queue, which is emptied beforehand so
// that earlier writes aren't counted. Single widgets are also tested alone, without an editor.
SpecEditor& spec(CEffectContent& editor) { return static_cast<SpecEditor&>(editor); }

// ---- Vintage reverb -------------------------------------------------------

constexpr int vintageReverb = 9;
// Controls: the lamps, then the faders.
enum ReverbControl : int
{
    // The values are control indexes of the editor's spec. Tests loop over 0 to 2 as the input
    // lamps and reach the four faders as FADER_0 + j, so the order matters.
    LAMP_0DB = 0,
    LAMP_6DB = 1,
    LAMP_12DB = 2,
    LAMP_VINTAGE = 3,
    LAMP_REAR = 4,
    LAMP_FRONT = 5,
    FADER_0 = 6,
};

class VintageReverb : public EditorTest
{
protected:
    void SetUp() override
    {
        EditorTest::SetUp();
        editor = openEditor(slot, vintageReverb);
        // A fatal failure in SetUp keeps the test body from running, so the tests may use editor
        // and index columns without checking again.
        ASSERT_NE(editor, nullptr);
        // Pointers to children the editor owns, in child order; the column numbers in the tests
        // are positions in this list.
        columns = childrenOf<Cledrnd>(*editor);
        ASSERT_EQ(columns.size(), 8u);
    }

    // The cast is dereferenced unchecked, so j must be one of the LAMP values.
    FxButton& lamp(int j) { return *dynamic_cast<FxButton*>(spec(*editor).control(j)); }
    FxFader& fader(int j) { return *dynamic_cast<FxFader*>(spec(*editor).control(FADER_0 + j)); }

    // Whether the lamp looks lit: a bright middle pixel as drawn.
    bool looksLit(int j)
    {
        // Judges the picture and not the toggle state, so a lamp with the right state but the
        // wrong picture is caught.
        const juce::Image shot = snapshot(lamp(j));
        return shot.getPixelAt(shot.getWidth() / 2, shot.getHeight() / 2).getBrightness() > 0.6f;
    }

    // Hands the editor a change record for the parameter as it stands now; the result tells
    // whether the editor took it.
    bool deliver(int parameter)
    {
        sMSG m = changeRecord(par(slot, parameter));
        return editor->processMessage(&m);
    }

    // Gives the parameter a display value and hands the editor its record.
    void change(int parameter, float value)
    {
        par(slot, parameter)->setFloat(value);
        deliver(parameter);
    }

    bool inputs(float left, float right)
    {
        // Eight slots of four floats, the two inputs first. Slot 2 has its inputs at 8 and 9, and
        // the neighbour's 1.0 goes to 12, where reading the wrong slot would light all three
        // lamps.
        float batch[32] = {};
        batch[4 * slot] = left;
        batch[4 * slot + 1] = right;
        batch[4 * ((slot + 1) % 8)] = 1.0f; // another slot's input counts for nothing
        sMSG m = records_meterBatch(9, batch);
        return editor->processMessage(&m);
    }

    const int slot = 2;
    std::unique_ptr<CEffectContent> editor;
    std::vector<Cledrnd*> columns;
};

TEST_F(VintageReverb, LampsFadersAndColumnsInTheirPlaces)
{
    const juce::Rectangle<int> lamps[6] = { { 37, 60, 9, 9 },  { 37, 72, 9, 9 },   { 37, 84, 9, 9 },
                                            { 37, 37, 9, 9 },  { 37, 119, 9, 9 }, { 37, 107, 9, 9 } };
    for (int j = 0; j < 6; ++j)
        EXPECT_EQ(lamp(j).getBounds(), lamps[j]) << "lamp " << j;
    const juce::Rectangle<int> faders[4] = { { 159, 10, 41, 180 }, { 289, 36, 41, 154 }, { 438, 36, 41, 154 },
                                             { 587, 36, 41, 154 } };
    for (int j = 0; j < 4; ++j)
        EXPECT_EQ(fader(j).getBounds(), faders[j]) << "fader " << j;
    struct Column
    {
        juce::Rectangle<int> bounds;
        // The kind selects the LED picture and the spacing; the LedColumn test below pins both.
        int kind;
        int count;
    };
    const Column expected[8] = { { { 143, 10, 9, 190 }, 0, 16 }, { { 204, 28, 9, 154 }, 1, 13 },
                                 { { 274, 69, 9, 118 }, 2, 4 },  { { 334, 69, 9, 118 }, 3, 4 },
                                 { { 424, 69, 9, 118 }, 2, 4 },  { { 484, 69, 9, 118 }, 3, 4 },
                                 { { 574, 69, 9, 118 }, 2, 4 },  { { 634, 69, 9, 118 }, 3, 4 } };
    for (int c = 0; c < 8; ++c)
    {
        SCOPED_TRACE(testing::Message() << "column " << c);
        EXPECT_EQ(columns[c]->getBounds(), expected[c].bounds);
        EXPECT_EQ(columns[c]->kind, expected[c].kind);
        EXPECT_EQ(columns[c]->count, expected[c].count);
    }
    EXPECT_EQ(lamp(LAMP_VINTAGE).param, par(slot, 3));
    // Rear and front share one parameter and show its two values. The input lamps have none,
    // because meter batches drive them.
    EXPECT_EQ(lamp(LAMP_REAR).param, par(slot, 4));
    EXPECT_EQ(lamp(LAMP_FRONT).param, par(slot, 4));
    for (const int j : { LAMP_0DB, LAMP_6DB, LAMP_12DB })
        EXPECT_EQ(lamp(j).param, nullptr) << j;
}

TEST_F(VintageReverb, FadersEditTheParametersOfTheirPage)
{
    // Parameter of each fader by page. 3 and 4 are missing because they belong to the lamps.
    const int pages[2][4] = { { 1, 8, 9, 2 }, { 0, 6, 7, 5 } };
    // Going 1, 0, 1 checks the binding in both directions, so a fader left on its old page's
    // parameter would show.
    for (const int page : { 1, 0, 1 })
    {
        editor->setParams(slot, page, vintageReverb);
        for (int j = 0; j < 4; ++j)
        {
            SCOPED_TRACE(testing::Message() << "page " << page << " fader " << j);
            EXPECT_EQ(fader(j).fader.param, par(slot, pages[page][j]));
            EXPECT_TRUE(fader(j).isVisible());
        }
    }
}

struct LedCase
{
    int parameter;
    float value;
    int column;
    // Counted from the top. A value below the last threshold gives the count itself, as parameter
    // 2 at 0 gives 4 in a column of four.
    int lit; // -1 or the LED count: none lit
};

// Higher values light LEDs nearer the top: parameter 7 lights LED 3 at 10000, LED 2 at 12000 and
// LED 0 at 20000. Parameter 5 has both signs, with 0.5 on LED 1, -0.5 on LED 2 and exactly 0 on
// none.
const LedCase ledCases[] = {
    { 5, 0.0f, 7, -1 },    { 5, 0.5f, 7, 1 },     { 5, -0.5f, 7, 2 },   { 5, 8.0f, 7, 0 },     { 5, -12.0f, 7, 3 },
    { 5, 12.0f, 7, 0 },    { 1, 4.5f, 0, 0 },     { 1, 0.4f, 0, 15 },   { 1, 2.0f, 0, 8 },     { 0, 0.0f, 1, 12 },
    { 0, 120.0f, 1, 0 },   { 7, 12000.0f, 5, 2 }, { 7, 10000.0f, 5, 3 }, { 7, 20000.0f, 5, 0 }, { 6, 10.0f, 3, 3 },
    { 6, 500.0f, 3, 0 },   { 8, 2.0f, 2, 0 },     { 8, 0.5f, 2, 3 },    { 9, 0.25f, 4, 3 },    { 9, 1.0f, 4, 0 },
    { 2, 0.0f, 6, 4 },     { 2, 100.0f, 6, 0 },   { 2, 50.0f, 6, 2 },
};

TEST_F(VintageReverb, EachColumnLightsTheLedOfTheFirstThresholdReached)
{
    // The table runs in full on both pages, since a column has to follow its parameter even when
    // no fader on the page edits it.
    for (const int page : { 0, 1 })
    {
        editor->setParams(slot, page, vintageReverb);
        for (const LedCase& c : ledCases)
        {
            SCOPED_TRACE(testing::Message() << "page " << page << " parameter " << c.parameter << " at " << c.value);
            change(c.parameter, c.value);
            EXPECT_EQ(columns[c.column]->lit, c.lit);
        }
    }
}

TEST_F(VintageReverb, BindingShowsEveryColumnWhateverThePage)
{
    // Written without delivering records, so the columns can learn these values only from
    // setParams. Parameters 0 and 5 have faders on page 1, while 1 and 2 don't.
    par(slot, 1)->setFloat(4.5f);   // Decay: column 0
    par(slot, 0)->setFloat(0.0f);   // PreDelay: column 1
    par(slot, 5)->setFloat(-12.0f); // Level: column 7
    par(slot, 2)->setFloat(100.0f); // Mod: column 6
    editor->setParams(slot, 1, vintageReverb);
    EXPECT_EQ(columns[0]->lit, 0);
    EXPECT_EQ(columns[1]->lit, 12);
    EXPECT_EQ(columns[7]->lit, 3);
    EXPECT_EQ(columns[6]->lit, 0);
}

TEST_F(VintageReverb, OnPageTwoADecayChangeMovesNoFaderButItsColumn)
{
    editor->setParams(slot, 1, vintageReverb);
    std::array<double, 4> before{};
    for (int j = 0; j < 4; ++j)
        before[static_cast<size_t>(j)] = fader(j).fader.getValue();
    par(slot, 1)->setFloat(4.5f);
    // The record is accepted although no fader on this page shows the parameter, because its
    // column does.
    EXPECT_TRUE(deliver(1));
    for (int j = 0; j < 4; ++j)
        EXPECT_DOUBLE_EQ(fader(j).fader.getValue(), before[static_cast<size_t>(j)]) << j;
    EXPECT_EQ(columns[0]->lit, 0);

    // PreDelay is fader 0's on this page: the fader follows its record.
    Cparam* preDelay = par(slot, 0);
    preDelay->setInt(preDelay->max);
    // Discards what setInt posted, so that the check at the end sees just the refresh. A refresh
    // that posted would echo the console's own change back to it.
    takeRecords(queue);
    EXPECT_TRUE(deliver(0));
    EXPECT_DOUBLE_EQ(fader(0).fader.getValue(), preDelay->max);
    EXPECT_EQ(columns[1]->lit, 0);
    EXPECT_TRUE(takeRecords(queue).empty()) << "a refresh posts nothing";
}

TEST_F(VintageReverb, OutputLightsFrontOrRearAndEitherLampSwitchesIt)
{
    // 0 is front and 1 is rear.
    Cparam* output = par(slot, 4);
    output->setInt(0);
    EXPECT_TRUE(deliver(4));
    EXPECT_TRUE(looksLit(LAMP_FRONT));
    EXPECT_FALSE(looksLit(LAMP_REAR));

    output->setInt(1);
    EXPECT_TRUE(deliver(4));
    EXPECT_FALSE(looksLit(LAMP_FRONT));
    EXPECT_TRUE(looksLit(LAMP_REAR));

    // Output is 1 here, so the front lamp's click brings it to 0 and the rear lamp's click back to
    // 1. Each click lands on the lamp that is dark at the time.
    for (const int j : { LAMP_FRONT, LAMP_REAR })
    {
        SCOPED_TRACE(j);
        const int was = output->value;
        takeRecords(queue);
        lamp(j).triggerClick();
        // triggerClick only posts a message; the click happens when the queue is pumped.
        pumpMessages();
        // The click's flash over, the lamp shows its toggle state again.
        lamp(j).setState(juce::Button::buttonNormal);
        EXPECT_EQ(output->value, 1 - was);
        EXPECT_EQ(postedFor(takeRecords(queue), output), 1) << "the console hears the change";
        // The record is delivered before looking, so both lamps have been refreshed, the clicked
        // one and its partner.
        EXPECT_TRUE(deliver(4));
        // Exactly one of the pair is lit, whichever it is.
        EXPECT_NE(looksLit(LAMP_FRONT), looksLit(LAMP_REAR));
    }
}

TEST_F(VintageReverb, VintageLampFollowsItsSwitch)
{
    par(slot, 3)->setInt(1);
    EXPECT_TRUE(deliver(3));
    EXPECT_TRUE(looksLit(LAMP_VINTAGE));
    par(slot, 3)->setInt(0);
    EXPECT_TRUE(deliver(3));
    EXPECT_FALSE(looksLit(LAMP_VINTAGE));
}

TEST_F(VintageReverb, InputLampsShowTheLouderInputInThreeSteps)
{
    struct Step
    {
        float left;
        float right;
        // In the order of the lamp indexes: 0 dB, 6 dB, 12 dB.
        bool lit[3];
    };
    // The louder side alone decides: 0.3 and 0.6 add up to 0.9, which would light all three, but
    // 0.6 lights two. 0.25 is about -12 dB and just lights the lowest lamp.
    const Step steps[] = {
        { 0.3f, 0.6f, { false, true, true } }, { 0.95f, 0.0f, { true, true, true } },
        { 0.9f, 0.2f, { true, true, true } },  { 0.2f, 0.25f, { false, false, true } },
        { 0.1f, 0.1f, { false, false, false } },
    };
    for (const Step& s : steps)
    {
        SCOPED_TRACE(testing::Message() << s.left << " / " << s.right);
        EXPECT_TRUE(inputs(s.left, s.right));
        for (int j = 0; j < 3; ++j)
            EXPECT_EQ(lamp(j).getToggleState(), s.lit[j]) << "lamp " << j;
    }
    float batch[32] = {};
    sMSG other = records_meterBatch(10, batch);
    // The same layout under another batch number is refused, so its zeros can't be taken for this
    // slot's levels.
    EXPECT_FALSE(editor->processMessage(&other)) << "another batch";
}

TEST_F(VintageReverb, InputLampsIgnoreClicks)
{
    // Leaves the first lamp dark and the other two lit, so a click is tried on both states.
    ASSERT_TRUE(inputs(0.3f, 0.6f));
    takeRecords(queue);
    for (int j = 0; j < 3; ++j)
    {
        const bool was = lamp(j).getToggleState();
        lamp(j).triggerClick();
        pumpMessages();
        EXPECT_EQ(lamp(j).getToggleState(), was) << j;
    }
    // The lamps have no parameter, so a click must not reach the console either.
    EXPECT_TRUE(takeRecords(queue).empty());
}

TEST(LedColumn, LightsOneLedAtItsSpacing)
{
    struct Case
    {
        int kind;
        int count;
        int lit;
        int litY; // top of the lit LED
    };
    // Kinds 0 and 1 are spaced about 11.67 pixels apart (15 LEDs down is 175, 3 down is 35), kinds
    // 2 and 3 are 29 apart (3 down is 87).
    const Case cases[] = { { 0, 16, 15, 175 }, { 1, 13, 3, 35 }, { 2, 4, 3, 87 }, { 3, 4, 1, 29 } };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.kind);
        Cledrnd column(c.kind, c.count);
        EXPECT_EQ(column.lit, -1);
        column.setSize(9, 190);
        column.setLit(c.lit);
        // Cleared to transparent, so the pixels read below come from the column's own paint.
        juce::Image image(juce::Image::ARGB, 9, 190, true);
        juce::Graphics g(image);
        column.paint(g);
        // Even kinds use the red picture and odd kinds the green one; frame 1 is lit and frame 0
        // dark.
        const char* const pictures = c.kind % 2 == 0 ? "vrevledred" : "vrevledgreen";
        const juce::Colour bright = artwork_frame(pictures, 1).getPixelAt(4, 4);
        const juce::Colour dark = artwork_frame(pictures, 0).getPixelAt(4, 4);
        EXPECT_EQ(image.getPixelAt(4, c.litY + 4), bright);
        // The top LED is sampled too, so a column that lights everything above the chosen LED
        // fails.
        EXPECT_EQ(image.getPixelAt(4, 4), c.lit == 0 ? bright : dark);

        column.setLit(c.count); // one past the last: none lit
        juce::Image none(juce::Image::ARGB, 9, 190, true);
        juce::Graphics gn(none);
        column.paint(gn);
        // The same spot that was bright before must have gone dark again.
        EXPECT_EQ(none.getPixelAt(4, c.litY + 4), dark);
    }
}

// ---- Vintage room ---------------------------------------------------------

constexpr int vintageRoom = 8;
using Cells = std::array<int, 4>;
// Short names for the tables below. A cell holds its digit as 0 to 9 or one of these two, and the
// value also serves as the frame number in vroomdigits.
constexpr int E = SEG_EMPTY;
constexpr int M = SEG_MINUS;

struct FormatCase
{
    // Equals the room parameter's number, and decides the decimals and where the point goes.
    int kind;
    float x;
    int unit;
    Cells cells;
    // Counted in cells from the left, so { E, 2, 1, 6 } with 2 reads 2.16.
    int point; // after digit 1-3; 4 none
    int unitPicture;
};

TEST(RoomReadout, FormatsByKind)
{
    // Hertz of kind 9 are shown in kHz with two decimals: 10400 becomes 10.40, and 200 becomes
    // 0.20 with its leading zero kept. The sign has a cell of its own, so -0.5 keeps its minus
    // although its whole part is 0. Kind 8 stays in Hz and drops the fraction, 89.4 showing 89.
    const FormatCase cases[] = {
        { 1, 2.16f, UNIT_S, { E, 2, 1, 6 }, 2, UNIT_S },
        { 5, -3.5f, UNIT_DB, { M, E, 3, 5 }, 3, UNIT_DB },
        { 5, -0.5f, UNIT_DB, { M, E, 0, 5 }, 3, UNIT_DB },
        { 5, 0.0f, UNIT_DB, { E, E, 0, 0 }, 3, UNIT_DB },
        { 5, 12.0f, UNIT_DB, { E, 1, 2, 0 }, 3, UNIT_DB },
        { 9, 10400.0f, UNIT_HZ, { 1, 0, 4, 0 }, 2, UNIT_KHZ },
        { 9, 20000.0f, UNIT_HZ, { 2, 0, 0, 0 }, 2, UNIT_KHZ },
        { 9, 200.0f, UNIT_HZ, { E, 0, 2, 0 }, 2, UNIT_KHZ },
        { 0, 20.0f, UNIT_MS, { E, E, 2, 0 }, 4, UNIT_MS },
        { 0, 200.0f, UNIT_MS, { E, 2, 0, 0 }, 4, UNIT_MS },
        { 6, 0.1f, UNIT_NONE, { E, 0, 1, 0 }, 2, UNIT_NONE },
        { 7, 10.0f, UNIT_NONE, { 1, 0, 0, 0 }, 2, UNIT_NONE },
        { 1, 20.0f, UNIT_S, { 2, 0, 0, 0 }, 2, UNIT_S },
        { 4, 22.0f, UNIT_PERCENT, { E, E, 2, 2 }, 4, UNIT_PERCENT },
        { 8, 89.4f, UNIT_HZ, { E, E, 8, 9 }, 4, UNIT_HZ },
        { 2, 2.0f, UNIT_NONE, { E, E, E, 2 }, 4, UNIT_NONE },
    };
    for (const FormatCase& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind << " value " << c.x);
        Cval7seg r(c.kind);
        r.set(c.x, c.unit);
        EXPECT_EQ(r.cells(), c.cells);
        EXPECT_EQ(r.point, c.point);
        EXPECT_EQ(r.unitPicture, c.unitPicture);
        // Exact zero isn't negative and so shows no minus.
        EXPECT_EQ(r.negative, c.x < 0.0f);
    }
}

// Only the lit point and cells decide the pixels: a cell drawn blank looks
// like the blank picture.
TEST(RoomReadout, DrawsCellsPointAndUnitAtTheirPlaces)
{
    Cval7seg r(5);
    r.set(-3.5f, UNIT_DB);
    juce::Image image(juce::Image::ARGB, Cval7seg::width, Cval7seg::height, true);
    juce::Graphics g(image);
    r.paint(g);
    // Every picture lies whole inside the readout, the points between the
    // digit cells.
    const auto sameAs = [&](juce::Image picture, int x, int y) {
        // Pixels outside an image read as transparent, so without this check a picture partly off
        // the readout could still match where it is transparent.
        if (!image.getBounds().contains(picture.getBounds().translated(x, y)))
            return false;
        for (int py = 0; py < picture.getHeight(); ++py)
            for (int px = 0; px < picture.getWidth(); ++px)
                if (image.getPixelAt(x + px, y + py) != picture.getPixelAt(px, py))
                    return false;
        return true;
    };
    // -3.5 fills the cells with minus, blank, 3 and 5, placed 20 pixels apart.
    EXPECT_TRUE(sameAs(artwork_frame("vroomdigits", M), 0, 0));
    EXPECT_TRUE(sameAs(artwork_frame("vroomdigits", E), 20, 0));
    EXPECT_TRUE(sameAs(artwork_frame("vroomdigits", 3), 40, 0));
    EXPECT_TRUE(sameAs(artwork_frame("vroomdigits", 5), 60, 0));
    // Points sit at 15, 35 and 55. All three are drawn, but just the third uses the lit frame,
    // since this kind has one decimal.
    EXPECT_TRUE(sameAs(artwork_frame("vroompoint", 0), 15, 20));
    EXPECT_TRUE(sameAs(artwork_frame("vroompoint", 0), 35, 20));
    EXPECT_TRUE(sameAs(artwork_frame("vroompoint", 1), 55, 20));
    EXPECT_TRUE(sameAs(artwork_frame("vroomunits", UNIT_DB), 80, 10));
}

class VintageRoom : public EditorTest
{
protected:
    void SetUp() override
    {
        EditorTest::SetUp();
        editor = openEditor(slot, vintageRoom);
        ASSERT_NE(editor, nullptr);
        // Child order again: readout k is expected to be parameter k, which the first test below
        // confirms.
        readouts = childrenOf<Cval7seg>(*editor);
        meters = childrenOf<Cvntroommtr>(*editor);
        ASSERT_EQ(readouts.size(), 12u);
        ASSERT_EQ(meters.size(), 4u);
    }

    // Returns false when nothing on the page uses the parameter, which the freeze test relies on.
    bool deliver(int parameter)
    {
        sMSG m = changeRecord(par(slot, parameter));
        return editor->processMessage(&m);
    }

    const int slot = 1; // the room is offered on slots 1-4 only
    std::unique_ptr<CEffectContent> editor;
    std::vector<Cval7seg*> readouts;
    std::vector<Cvntroommtr*> meters;
};

TEST_F(VintageRoom, ReadoutsAndMetersInTheirPlacesOnTheirParameters)
{
    // Indexed by parameter and not by position on the panel, so the columns don't run in order.
    const juce::Point<int> places[12] = { { 181, 20 },  { 181, 67 },  { 181, 114 }, { 181, 161 },
                                          { 605, 114 }, { 605, 161 }, { 463, 20 },  { 463, 67 },
                                          { 605, 20 },  { 605, 67 },  { 463, 114 }, { 463, 161 } };
    for (int k = 0; k < 12; ++k)
    {
        SCOPED_TRACE(k);
        const Cval7seg& r = *readouts[static_cast<size_t>(k)];
        const Cparam* p = par(slot, k);
        EXPECT_EQ(r.kind, k);
        EXPECT_EQ(r.param, p);
        EXPECT_EQ(r.getBounds(), juce::Rectangle<int>(places[k].x, places[k].y, 120, 22));
        EXPECT_EQ(r.slider.getBounds(), juce::Rectangle<int>(0, 0, 100, 22));
        EXPECT_TRUE(r.slider.isVisible());
        EXPECT_EQ(r.slider.getName(), "Rotary");
        EXPECT_EQ(r.slider.getSliderStyle(), juce::Slider::RotaryHorizontalVerticalDrag);
        EXPECT_DOUBLE_EQ(r.slider.getMinimum(), 0.0);
        // The slider goes one step past the parameter's maximum; a drag to that end has to be
        // limited when stored.
        EXPECT_DOUBLE_EQ(r.slider.getMaximum(), p->max + 1.0);
        EXPECT_DOUBLE_EQ(r.slider.getValue(), p->value);
    }
    const int meterX[4] = { 53, 72, 104, 123 };
    for (int j = 0; j < 4; ++j)
    {
        // The 20 LEDs share 140 pixels, 7 each, so the last one starts at 19 * 7 = 133.
        EXPECT_EQ(meters[static_cast<size_t>(j)]->getBounds(), juce::Rectangle<int>(meterX[j], 44, 15, 140)) << j;
        EXPECT_EQ(meters[static_cast<size_t>(j)]->getChildComponent(19)->getBounds(),
                  juce::Rectangle<int>(0, 133, 15, 3));
    }
}

TEST_F(VintageRoom, BindingShowsTheDefaults)
{
    // The room's defaults: RevDelay 20 ms, Decay 2.16 s, Level 0 dB.
    EXPECT_EQ(readouts[0]->cells(), (Cells{ E, E, 2, 0 }));
    EXPECT_EQ(readouts[0]->unitPicture, UNIT_MS);
    EXPECT_EQ(readouts[1]->cells(), (Cells{ E, 2, 1, 6 }));
    EXPECT_EQ(readouts[1]->unitPicture, UNIT_S);
    EXPECT_EQ(readouts[5]->cells(), (Cells{ E, E, 0, 0 }));
    EXPECT_FALSE(readouts[5]->negative);
    EXPECT_EQ(readouts[9]->unitPicture, UNIT_KHZ);
}

TEST_F(VintageRoom, ARecordUpdatesItsReadoutAndSlider)
{
    Cparam* level = par(slot, 5);
    // Changes the parameter but tells the editor nothing yet.
    level->setFloat(-3.5f);
    EXPECT_NE(readouts[5]->cells(), (Cells{ M, E, 3, 5 })) << "the readout waits for the record";
    EXPECT_TRUE(deliver(5));
    EXPECT_EQ(readouts[5]->cells(), (Cells{ M, E, 3, 5 }));
    // The slider works in the parameter's stored integer, not in the decibels on display.
    EXPECT_DOUBLE_EQ(readouts[5]->slider.getValue(), level->value);
}

TEST_F(VintageRoom, FreezeChangesNothingOnThePage)
{
    std::vector<Cells> before;
    for (const Cval7seg* r : readouts)
        before.push_back(r->cells());
    // Parameter 12 is the one after the last readout's 11.
    par(slot, 12)->setInt(1);
    takeRecords(queue);
    EXPECT_FALSE(deliver(12));
    for (size_t k = 0; k < readouts.size(); ++k)
        EXPECT_EQ(readouts[k]->cells(), before[k]) << k;
    EXPECT_TRUE(takeRecords(queue).empty());
}

TEST_F(VintageRoom, DraggingAReadoutToTheTopStoresTheMaximum)
{
    for (int k = 0; k < 12; ++k)
    {
        SCOPED_TRACE(k);
        Cval7seg& r = *readouts[static_cast<size_t>(k)];
        Cparam* p = par(slot, k);
        // Starts at the other end, so reaching the maximum is a real change. The slider isn't told
        // and keeps its old position.
        p->setInt(p->min);
        takeRecords(queue);
        // Synchronous notification runs the edit inside setValue, so the result can be read on the
        // next line. The slider's end is max + 1, yet max is what must be stored.
        r.slider.setValue(r.slider.getMaximum(), juce::sendNotificationSync);
        EXPECT_EQ(p->value, p->max);
        EXPECT_EQ(postedFor(takeRecords(queue), p), 1) << "the console hears the change";

        // The same top again changes nothing and posts nothing.
        r.slider.setValue(r.slider.getMaximum() - 1.0, juce::dontSendNotification);
        r.slider.setValue(r.slider.getMaximum(), juce::sendNotificationSync);
        EXPECT_TRUE(takeRecords(queue).empty());

        // Near the other end the slider's 1 must land one step above the minimum.
        r.slider.setValue(1.0, juce::sendNotificationSync);
        EXPECT_EQ(p->value, p->min + 1);
    }
}

TEST_F(VintageRoom, ADragWithTheMouseEditsTheParameter)
{
    Cval7seg& r = *readouts[0];
    Cparam* p = par(slot, 0);
    const int before = p->value;
    takeRecords(queue);
    // Upwards and to the right raises the value.
    const juce::Point<float> start(50.0f, 11.0f);
    const juce::MouseInputSource source = juce::Desktop::getInstance().getMainMouseSource();
    // Builds an event at the given point that keeps the original press position, from which a drag
    // is measured.
    const auto event = [&](juce::Point<float> at) {
        return juce::MouseEvent(source, at, juce::ModifierKeys::leftButtonModifier, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f,
                                &r.slider, &r.slider, juce::Time::getCurrentTime(), start,
                                juce::Time::getCurrentTime(), 1, true);
    };
    // The press has to come first, since it sets the starting value the drag works from.
    r.slider.mouseDown(event(start));
    // Screen y grows downwards, so -60 is up. The release repeats the same point and must not post
    // a second record.
    r.slider.mouseDrag(event(start + juce::Point<float>(60.0f, -60.0f)));
    r.slider.mouseUp(event(start + juce::Point<float>(60.0f, -60.0f)));
    EXPECT_GT(p->value, before);
    EXPECT_EQ(postedFor(takeRecords(queue), p), 1);
}

TEST(RoomMeter, LightsTheLedsAboveTheLevel)
{
    struct Case
    {
        float v;
        int boundary;
    };
    // Walked from one level to the next, up and down.
    const Case cases[] = { { 1.0f, 0 },   { 0.5f, 5 },      { 0.0005f, 20 }, { 0.0f, 20 }, { 0.5f, 5 },
                           { 0.98f, 1 },  { 0.0011f, 19 },   { 2.0f, 0 },     { 4e-7f, 20 }, { 0.9f, 1 } };
    Cvntroommtr meter;
    meter.setBounds(0, 0, 15, 140);
    // A new meter is dark before it gets a level.
    for (int i = 0; i < Cvntroommtr::leds; ++i)
        EXPECT_FALSE(meter.isLit(i));
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.v);
        meter.setMeter(c.v);
        EXPECT_EQ(meter.boundary, c.boundary);
        // The boundary is the first lit LED: 0 lights all 20, 5 leaves the first five dark, and 20
        // lights none.
        for (int i = 0; i < Cvntroommtr::leds; ++i)
            EXPECT_EQ(meter.isLit(i), i >= c.boundary) << "LED " << i;
    }
}

TEST_F(VintageRoom, MetersShowTheSlotsInputsAndOutputs)
{
    float batch[32] = {};
    // The slot's two inputs, then its two outputs, one meter each. For slot 1 they fill places 4
    // to 7 of the batch.
    const float levels[4] = { 1.0f, 0.5f, 0.0005f, 0.0f };
    for (int j = 0; j < 4; ++j)
        batch[4 * slot + j] = levels[j];
    // Full level in the next slot, at place 8, would show as a boundary of 0 if the offset were
    // wrong.
    batch[4 * ((slot + 1) % 8)] = 1.0f;
    sMSG m = records_meterBatch(9, batch);
    EXPECT_TRUE(editor->processMessage(&m));
    const int boundaries[4] = { 0, 5, 20, 20 };
    for (int j = 0; j < 4; ++j)
        EXPECT_EQ(meters[static_cast<size_t>(j)]->boundary, boundaries[j]) << j;
}

TEST_F(VintageRoom, PanelIsPaintedFromItsPictures)
{
    juce::Image image(juce::Image::ARGB, 753, 209, true);
    juce::Graphics g(image);
    // Calls the editor's own paint, which leaves out its child components, so no readout or meter
    // covers the pictures.
    editor->paint(g);
    const juce::Colour frame(0xffededed);
    const juce::Colour fill(0xff23262e);
    EXPECT_EQ(image.getPixelAt(0, 100), frame);
    EXPECT_EQ(image.getPixelAt(752, 0), frame);
    EXPECT_EQ(image.getPixelAt(300, 205), fill);
    struct Place
    {
        const char* picture;
        // The corner must be the picture's own top left, because the comparison draws it from
        // there. The size may be cut short to stay clear of neighbours.
        juce::Rectangle<int> area; // within the picture's place, clear of other pictures
    };
    const Place places[] = { { "vroomscrew", { 4, 52, 20, 17 } },   { "vroomscrew", { 730, 142, 20, 17 } },
                             { "vroombay", { 28, 8, 130, 196 } },   { "vroomknob", { 314, 14, 118, 184 } },
                             { "vroomcolumn", { 443, 8, 143, 30 } } };
    for (const Place& p : places)
    {
        SCOPED_TRACE(p.picture);
        juce::Image expected(juce::Image::ARGB, p.area.getWidth(), p.area.getHeight(), true);
        juce::Graphics ge(expected);
        // Pictures with transparent parts let the panel show through, so the expected image needs
        // the same colour beneath.
        ge.fillAll(fill);
        ge.drawImageAt(artwork_image(p.picture), 0, 0);
        // Counting the differing pixels gives one failure with a number for each picture, instead
        // of one per pixel.
        int differ = 0;
        for (int y = 0; y < p.area.getHeight(); ++y)
            for (int x = 0; x < p.area.getWidth(); ++x)
                differ += image.getPixelAt(p.area.getX() + x, p.area.getY() + y) != expected.getPixelAt(x, y) ? 1 : 0;
        EXPECT_EQ(differ, 0);
    }
}
} // namespace
