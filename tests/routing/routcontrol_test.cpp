// The routing grid driven through its mouse handlers, with stand-alone row
// parameters behind its callbacks.
#include "grid_fixture.h"

#include "common/records.h"

#include "routing/routlabels.h"
#include "widgets/signaltap.h"
#include "widgets/slider_mouse.h"

namespace
{
const juce::ModifierKeys left = juce::ModifierKeys::leftButtonModifier;
const juce::ModifierKeys commandLeft = juce::ModifierKeys(juce::ModifierKeys::commandModifier |
                                                          juce::ModifierKeys::leftButtonModifier);
const juce::ModifierKeys right = juce::ModifierKeys::rightButtonModifier;
// The colour of a mark in the active set, and below it that of the other set or of a slot that is
// off.
const juce::Colour accent(0xff63a9ff);
const juce::Colour grey(0xff808080);

struct PageShape
{
    int type, rows, columns, width, height;
};
} // namespace

TEST_F(GridTest, PagesGetTheirSizeFromTypeRowsAndColumns)
{
    // The height counts two header rows besides the given rows, and both directions have one pixel
    // more for the closing line. Type 0 with 4 rows is 6 * 21 + 1 = 127 high; type 3 with no rows
    // keeps just its headers, 43 high.
    const PageShape shapes[] = {
        { 0, 4, 24, 24 * 40 + 1, 6 * 21 + 1 },   { 1, 12, 36, 36 * 34 + 1, 14 * 21 + 1 },
        { 3, 0, 36, 36 * 34 + 1, 2 * 21 + 1 },   { 4, 16, 78, 78 * 21 + 1, 18 * 21 + 1 },
        { 6, 8, 78, 78 * 21 + 1, 10 * 21 + 1 },  { 9, 8, 21, 21 * 34 + 1, 10 * 19 + 1 },
        { 10, 12, 26, 26 * 34 + 1, 14 * 19 + 1 }, { 12, 8, 9, 9 * 17 + 1, 10 * 19 + 1 },
    };
    for (const auto& s : shapes)
    {
        SCOPED_TRACE(s.type);
        makeGrid(s.type, s.rows, s.columns);
        EXPECT_EQ(grid->gridBounds(), juce::Rectangle<int>(s.width, s.height));
    }
}

// Plain division would not do for the headers: at y = 41, (41 - 42) / 21 is 0 in C++ and would
// name the first grid row.
TEST_F(GridTest, HeaderRowsHoldNoRow)
{
    makeGrid(RoutControl::inputs, 4, 24);
    // Every pixel line of both header rows, the last one just above the
    // first grid row included.
    for (int y = 0; y < 2 * m; ++y)
        EXPECT_EQ(grid->rowAt(y), -1) << y;
    EXPECT_EQ(grid->rowAt(2 * m), 0);
    // The closing line belongs to the last cell. With a height of 127, y = 126 gives (126 - 42) /
    // 21 = 4, one past the end, so the result has to be held at 3; the last pixel column is held
    // at 23 in the same way.
    EXPECT_EQ(grid->rowAt(grid->getHeight() - 1), 3);
    EXPECT_EQ(grid->columnAt(0), 0);
    EXPECT_EQ(grid->columnAt(grid->getWidth() - 1), 23);

    const auto over = cellCentre(5, -1);
    grid->mouseMove(mouseEventOn(*grid, over, {}, over, false));
    // Over a header the column still follows the mouse, while no row does.
    EXPECT_EQ(grid->hoverRowIndex(), -1);
    EXPECT_EQ(grid->hoverColumn(), 5);
    grid->mouseExit(mouseEventOn(*grid, over, {}, over, false));
    EXPECT_EQ(grid->hoverColumn(), -1);
}

TEST_F(GridTest, PressOnAHeaderChangesNothing)
{
    // One type of each kind: inputs, another block grid, an output grid and a user detail grid
    // with its 9 columns. A row of -1 must not get through to the fixture's callbacks, which would
    // use it as a vector index.
    for (const int type : { 0, 1, 4, 11 })
    {
        SCOPED_TRACE(type);
        makeGrid(type, 4, type == 11 ? 9 : 24);
        for (const int headerRow : { -2, -1 })
        {
            press(3, headerRow);
            press(3, headerRow, right);
        }
        EXPECT_TRUE(takeRecords(queue).empty());
        EXPECT_FALSE(grid->isTimerRunning());
    }
}

TEST_F(GridTest, BlockGridsRouteTheRowToTheColumn)
{
    // Each case names the set that must change and the one that must not. Both kinds of modified
    // press switch sets on type 0, whereas type 1 treats a right press like a plain one.
    struct Case
    {
        int type;
        juce::ModifierKeys mods;
        std::vector<Cparam*>* changed;
        std::vector<Cparam*>* untouched;
    } cases[] = {
        { 0, left, &blocks, &otherSet },
        // A modified press routes the other record/play set.
        { 0, commandLeft, &otherSet, &blocks },
        { 0, right, &otherSet, &blocks },
        { 1, left, &blocks, &otherSet },
        { 1, right, &blocks, &otherSet },
        { 3, left, &blocks, &otherSet },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.type);
        makeGrid(c.type, 4, c.type == 0 ? 24 : 36);
        // The parameters survive from case to case, so row 2 goes back to 0; a 7 left behind would
        // turn the next press into no change and post no record.
        preset((*c.changed)[2], 0);
        preset((*c.untouched)[2], 0);
        press(7, 2, c.mods);
        // Block grids store the column as it is; the output grids have a phase column in front and
        // store one less.
        EXPECT_EQ((*c.changed)[2]->value, 7);
        EXPECT_EQ((*c.untouched)[2]->value, 0);
        EXPECT_EQ(recordsFor((*c.changed)[2]), 1);
    }
}

TEST_F(GridTest, ClickOnTheShownColumnPostsNothingButStillRepaints)
{
    makeGrid(RoutControl::card, 4, 36);
    preset(blocks[1], 9);
    ASSERT_TRUE(pumpUntil([this] { return grid->paints > 0; })); // the window's first paint
    // The first paint and whatever follows it are let through before the count restarts, so a
    // paint seen later belongs to the click.
    pumpMessages();
    grid->paints = 0;
    press(9, 1);
    EXPECT_EQ(recordsFor(blocks[1]), 0);
    EXPECT_EQ(blocks[1]->value, 9);
    EXPECT_TRUE(pumpUntil([this] { return grid->paints > 0; }));
    EXPECT_FALSE(grid->isTimerRunning());

    makeGrid(RoutControl::out16, 16, 78);
    preset(sources[4], 10);
    // Column 11 stands for source 10, which is already set.
    press(11, 4);
    EXPECT_EQ(recordsFor(sources[4]), 0);
    // On an output grid the press still starts the hold.
    EXPECT_TRUE(grid->isTimerRunning());
    release(11, 4);
    EXPECT_FALSE(grid->isTimerRunning());
}

TEST_F(GridTest, OutputClickRoutesAndAppliesTheDefaultTap)
{
    struct Case
    {
        // A selection of 0 leaves the row's tap alone, and n above 0 sets tap n - 1: 5 gives 4 and
        // 9 gives 8. The row starts at tap 3, which none of the nonzero cases yields, so each of
        // those must post a record.
        int routtapsel, tapAfter;
    } cases[] = { { 0, 3 }, { 5, 4 }, { 1, 0 }, { 9, 8 } };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.routtapsel);
        makeGrid(RoutControl::out16, 16, 78);
        preset(routing.routtapsel, c.routtapsel);
        preset(sources[6], 0);
        preset(taps[6], 3);
        press(20, 6);
        release(20, 6);
        EXPECT_EQ(sources[6]->value, 19);
        EXPECT_EQ(taps[6]->value, c.tapAfter);
        // This also empties the queue of the source's record, so the next case starts with nothing
        // waiting.
        EXPECT_EQ(recordsFor(taps[6]), c.tapAfter != 3 ? 1 : 0);
    }
}

TEST_F(GridTest, ModifiedPressOnAnOutputOpensTheChooserAndKeepsTheSource)
{
    for (const auto& mods : { commandLeft, right })
    {
        makeGrid(RoutControl::corda, 16, 78);
        preset(sources[2], 5);
        press(30, 2, mods);
        // Routing would have stored 29 for column 30.
        EXPECT_EQ(sources[2]->value, 5);
        EXPECT_FALSE(grid->isTimerRunning());
        // The chooser appears once messages run, not within the press itself.
        ASSERT_TRUE(pumpUntil([] { return openChooser() != nullptr; }));
        EXPECT_EQ(openChooser()->currentValue(), taps[2]->value);
        closeChoosers();
    }
    // Opening a chooser and closing it without a selection must leave no record behind.
    EXPECT_TRUE(takeRecords(queue).empty());
}

TEST_F(GridTest, ModifiedPressRoutesWhenTheTapIsNoNineValueChoice)
{
    // An output without a tap of its own (a tap parameter of another range)
    // is routed by any press.
    makeGrid(RoutControl::auxOut, 8, 78);
    Cparam* narrow = Cparam::makeInt("narrow", 0, 0, 4);
    std::unique_ptr<Cparam> owner(narrow);
    // The grid made before set the fixture's type and row height, which cellCentre still uses;
    // this one replaces it to get a tap callback of its own. It needs no host, as no call-out box
    // should open.
    grid = std::make_unique<CountingGrid>(
        routing, RoutControl::auxOut, 8, 78, 21, output16_txt, [this](int, int row) { return sources[row]; },
        [&](int t, int row) { return t < 0 ? phases[row] : narrow; });
    grid->setBounds(grid->gridBounds());
    press(12, 0, right);
    EXPECT_EQ(sources[0]->value, 11);
    // A chooser would open with a delay, so messages run before its absence means anything.
    pumpMessages(50);
    EXPECT_EQ(openChooser(), nullptr);
    grid.reset(); // its callback reads narrow
}

TEST_F(GridTest, HeldPressOpensTheChooserUnlessReleasedOrDragged)
{
    makeGrid(RoutControl::out16, 16, 78);
    press(40, 3);
    // The source is routed on the press, before it is known whether the press becomes a hold.
    EXPECT_EQ(sources[3]->value, 39);
    ASSERT_TRUE(grid->isTimerRunning());
    EXPECT_EQ(openChooser(), nullptr);
    ASSERT_TRUE(pumpUntil([] { return openChooser() != nullptr; }, 3000));
    EXPECT_FALSE(grid->isTimerRunning());
    closeChoosers();

    // Small moves keep the hold; the distance is rounded to whole pixels.
    struct Drag
    {
        float dx, dy;
        bool holds;
    } drags[] = { { 3, 4, true }, { 5.0f, 2.0f, true }, { 4, 4, false }, { 6, 0, false }, { 0, -7, false } };
    // A rounded distance of up to 5 keeps the hold: (5, 2) is 5.39 and rounds to 5, while (4, 4)
    // is 5.66, rounds to 6 and ends it. The direction does not matter.
    for (const auto& d : drags)
    {
        SCOPED_TRACE(juce::String(d.dx) + "," + juce::String(d.dy));
        const auto at = cellCentre(10, 5);
        grid->mouseDown(mouseEventOn(*grid, at, left, at, false));
        const auto to = at.translated(d.dx, d.dy);
        // The press point goes along as the mouse-down position, because the distance is measured
        // from there and not from the last move.
        grid->mouseDrag(mouseEventOn(*grid, to, left, at, true));
        EXPECT_EQ(grid->isTimerRunning(), d.holds);
        grid->mouseUp(mouseEventOn(*grid, to, {}, at, true));
        EXPECT_FALSE(grid->isTimerRunning());
    }
    // Waits longer than a whole hold, so that a timer which was stopped too late would still show
    // up as an open chooser.
    pumpMessages(RoutControl::holdMilliseconds + 100);
    EXPECT_EQ(openChooser(), nullptr);
}

TEST_F(GridTest, PhaseColumnFlipsOnEveryClick)
{
    makeGrid(RoutControl::out16, 16, 78);
    preset(sources[7], 12);
    // Each click must turn the value over and post one record. The source in the same row stays,
    // and column 0 starts no hold.
    for (const int expected : { 1, 0, 1 })
    {
        press(0, 7);
        release(0, 7);
        EXPECT_EQ(phases[7]->value, expected);
        EXPECT_EQ(recordsFor(phases[7]), 1);
    }
    EXPECT_EQ(sources[7]->value, 12);
    EXPECT_FALSE(grid->isTimerRunning());
}

TEST_F(GridTest, OverviewSelectsTheBlock)
{
    makeGrid(RoutControl::userOutOverview, 12, 26);
    // The column becomes the column block as it is, while two overview rows share one row block:
    // row 7 gives 7 / 2 = 3. The output overview writes entries 2 and 3 and leaves the input pair,
    // 0 and 1, alone.
    press(17, 7);
    EXPECT_EQ(routing.userxoffs[2]->value, 17);
    EXPECT_EQ(routing.userxoffs[3]->value, 3);
    EXPECT_EQ(routing.userxoffs[0]->value, 0);

    makeGrid(RoutControl::userInOverview, 8, 21);
    press(20, 2);
    // Row 2 gives row block 1 here by the same halving.
    EXPECT_EQ(routing.userxoffs[0]->value, 20);
    EXPECT_EQ(routing.userxoffs[1]->value, 1);
}

TEST_F(GridTest, DetailGridSetsTheSlotInTheSelectedBlock)
{
    // A plain press on columns 1 to 8 stores the column plus 8 times the column block, so column 3
    // in block 4 gives 35. Column 0 switches the slot off, and so does a modified press on any
    // column tried here.
    struct Case
    {
        int column;
        juce::ModifierKeys mods;
        int expected;
    } cases[] = { { 3, left, 3 + 8 * 4 }, { 8, left, 8 + 8 * 4 }, { 0, left, 0 }, { 5, commandLeft, 0 },
                  { 5, right, 0 } };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.column);
        makeGrid(RoutControl::userInDetail, 8, 9);
        preset(routing.userxoffs[0], 4); // column block
        preset(routing.userxoffs[1], 2); // row block
        // The slot is the row plus 8 times the row block, 2 + 16 = 18. It starts at 99, which no
        // case expects, so the cases that store 0 also prove a change.
        preset(userSlots[2 + 16], 99);
        press(c.column, 2, c.mods);
        EXPECT_EQ(userSlots[2 + 16]->value, c.expected);
    }
    // The output detail grid reads the output pair.
    makeGrid(RoutControl::userOutDetail, 8, 9);
    // The far end of the range: row 7 in row block 5 is slot 47, the last of 48, and column 8 of
    // block 25 would reach 208, the highest value a slot takes. Column 1 gives 201.
    preset(routing.userxoffs[2], 25);
    preset(routing.userxoffs[3], 5);
    press(1, 7);
    EXPECT_EQ(userSlots[7 + 40]->value, 1 + 8 * 25);
}

// ------------------------------------------------------------------ paint

namespace
{
juce::Colour pixel(const juce::Image& image, juce::Point<float> at)
{
    return image.getPixelAt(juce::roundToInt(at.x), juce::roundToInt(at.y));
}

// Filled shapes come out of the renderer a step off their colour.
bool near(juce::Colour a, juce::Colour b)
{
    // Each colour channel may differ by 2; alpha is left out.
    const auto close = [](juce::uint8 x, juce::uint8 y) { return std::abs(int(x) - int(y)) <= 2; };
    return close(a.getRed(), b.getRed()) && close(a.getGreen(), b.getGreen()) && close(a.getBlue(), b.getBlue());
}
} // namespace

TEST_F(GridTest, DetailGridMarksOnlySourcesOfTheSelectedBlock)
{
    makeGrid(RoutControl::userInDetail, 8, 9);
    // Block 2 covers the values 17 to 24, so 21 falls on column 5. The value 57 is column 1 of
    // block 7, and drawing it at column 1 here would show a source that is not routed.
    preset(routing.userxoffs[0], 2);
    preset(routing.userxoffs[1], 0);
    preset(userSlots[0], 0);          // off: column 0 grey
    preset(userSlots[1], 16 + 5);     // column 5
    preset(userSlots[2], 8 * 7 + 1);  // another block: no mark
    const auto image = snapshot(*grid);
    writePng(image, "routing-userdetail.png");
    EXPECT_TRUE(near(pixel(image, cellCentre(0, 0)), grey));
    EXPECT_TRUE(near(pixel(image, cellCentre(5, 1)), accent));
    // Every column is looked at in both colours, since a foreign source must show neither as
    // routed nor as off.
    for (int c = 0; c < 9; ++c)
    {
        EXPECT_FALSE(near(pixel(image, cellCentre(c, 2)), accent)) << c;
        EXPECT_FALSE(near(pixel(image, cellCentre(c, 2)), grey)) << c;
    }
}

TEST_F(GridTest, OutputMarksShowTheTapAndThePhase)
{
    makeGrid(RoutControl::out16, 16, 78);
    preset(sources[0], 4);
    preset(taps[0], 5); // odd: a dot
    preset(sources[1], 4);
    preset(taps[1], 6); // even: a ring
    preset(phases[1], 1);
    // The remaining rows spread sources and taps over the saved picture; r * 5 reaches 75, still
    // within the range of a source.
    for (int r = 2; r < 16; ++r)
    {
        preset(sources[r], r * 5);
        preset(taps[r], r % signalTapCount);
    }
    const auto image = snapshot(*grid);
    writePng(image, "routing-out16.png");
    const float d = static_cast<float>(m - 7);
    // Source 4 is drawn in column 5, behind the phase column. The mark begins 4 pixels into the
    // cell and is d = 14 wide, so its centre is at x = 105 + 4 + 7 = 116.
    const auto markCentre = [&](int row) {
        return juce::Point<float>(5 * m + 4 + d / 2, 2 * m + row * m + 4 + d / 2);
    };
    EXPECT_TRUE(near(pixel(image, markCentre(0)), signaltap_colour(5)));
    EXPECT_EQ(pixel(image, markCentre(1)), juce::Colours::black);
    // The centre of a ring is empty, so its colour is sought near the rim, 6.5 pixels to the right
    // of the centre.
    EXPECT_TRUE(near(pixel(image, markCentre(1).translated(d / 2 - 0.5f, 0)), signaltap_colour(6)));
    // The phase-invert icon stands in column 0 of the inverted row only.
    EXPECT_EQ(pixel(image, cellCentre(0, 0)), juce::Colours::black);
    bool drawn = false;
    for (int y = 2 * m + m; y < 2 * m + 2 * m; ++y)
        for (int x = 1; x < m; ++x)
            drawn = drawn || image.getPixelAt(x, y) != juce::Colours::black;
    EXPECT_TRUE(drawn);
}

TEST_F(GridTest, InputsGridShowsTheOtherSetInGrey)
{
    makeGrid(RoutControl::inputs, 4, 24);
    preset(blocks[0], 2);
    preset(otherSet[0], 10);
    const auto image = snapshot(*grid);
    writePng(image, "routing-inputs.png");
    const float d = static_cast<float>(m - 7);
    const auto capsuleMiddle = [&](int v) {
        // Columns are 40 wide on this page: value 2 is probed at x = 80 + 7 + 14 = 101 and y = 42
        // + 4 + 7 = 53.
        return juce::Point<float>(v * 40 + 7 + d, 2 * m + 4 + d / 2);
    };
    // Both sets share the row, so the colour alone tells the active set from the other one.
    EXPECT_TRUE(near(pixel(image, capsuleMiddle(2)), accent));
    EXPECT_TRUE(near(pixel(image, capsuleMiddle(10)), grey));
}

TEST_F(GridTest, HeaderLabelsFollowTheGroupsOfEachType)
{
    // Every titled group lies within the grid and the groups do not overlap.
    const std::pair<int, int> typeColumns[] = { { 0, 24 }, { 1, 36 }, { 4, 78 }, { 6, 78 }, { 9, 21 }, { 10, 26 } };
    for (const auto& [type, columns] : typeColumns)
    {
        // Holds the first column not yet covered. A group may start later than this, leaving a
        // gap, but not earlier; the last group has to end on the last column.
        int next = 0;
        for (const auto& group : routlabels_groups(type))
        {
            EXPECT_GE(group.first, next) << type << " " << group.title;
            EXPECT_LE(group.first, group.last);
            next = group.last + 1;
        }
        EXPECT_EQ(next, columns) << type;
    }
    // Labels are indexed by grid column, so the run from 01 to 32 takes columns 27 to 58.
    EXPECT_STREQ(output16_txt[27], "01");
    EXPECT_STREQ(output16_txt[58], "32");
    EXPECT_STREQ(output16_txt[77], "TB");
    EXPECT_STREQ(AEScardXLR_txt[25], "1-6/T");
    EXPECT_STREQ(AEScardXLR_txt[35], "25-32");

    struct Detail
    {
        int block, column;
        const char* group;
        const char* label;
    } details[] = { { 0, 1, "Local", "1" },      { 5, 8, "AES50-A", "16" }, { 15, 8, "AES50-B", "48" },
                    { 20, 6, "Auxin", "6" },     { 20, 7, "Auxin", "TB" },  { 22, 1, "Out", "9" },
                    { 25, 8, "Aux", "M" },       { 24, 3, "Corda", "11" } };
    // The number on a label counts through its group and not through the block: block 22 is the
    // second one of Out, so its column 1 reads 8 + 1 = 9. Some columns carry letters instead, such
    // as TB in block 20.
    for (const auto& d : details)
    {
        EXPECT_STREQ(routlabels_detailGroup(d.block), d.group) << d.block;
        EXPECT_STREQ(routlabels_detailLabel(d.block, d.column), d.label) << d.block << " " << d.column;
    }
}
