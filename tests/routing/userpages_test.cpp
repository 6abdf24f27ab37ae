// The user patch pages built headless on fresh trees: the names and taps the
// slot list shows, the slots behind the grids, the block selection by a
// press on the overview, and the layout.
#include "routing/RoutUser.h"
#include "routing/routlabels.h"

#include "common/fresh_trees.h"
#include "common/gui_environment.h"
#include "model/config.h"
#include "model/outputs.h"
#include "widgets/slider_mouse.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
class UserPageTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The queue is in place before the trees are built, and the global pointer is cleared
        // again in TearDown because the queue dies with the fixture.
        ui::qmain = &queue;
        freshTrees_build();
    }
    void TearDown() override
    {
        // The page works on the parameters of the trees, so it has to go before they are deleted.
        page.reset();
        freshTrees_delete();
        ui::qmain = nullptr;
    }

    RoutUser& makePage(int type)
    {
        // A second call replaces the page, so a reference returned earlier must not be used after
        // it.
        page = std::make_unique<RoutUser>(type);
        page->setSize(1000, 560);
        return *page;
    }

    CmessageQueue queue{ nullptr, nullptr };
    std::unique_ptr<RoutUser> page;
};

TEST_F(UserPageTest, EveryUserSourceNumberHasItsName)
{
    // From 169 on, a number stands for a console output and takes the name of that output's
    // source. Main output 2 is 170, Corda output 2 is 186 and the first two aux outputs are 201
    // and 202, so these four need known sources first.
    root->outputs[1]->src->setInt(6);   // main output 2: "MixBus 03"
    root->outputs[23]->src->setInt(26); // Corda output 2: "DirOut Ch 01"
    root->outputs[16]->src->setInt(20); // aux output 1: "Matrix 1"
    root->outputs[17]->src->setInt(0);  // aux output 2: off
    const struct
    {
        int number;
        const char* name;
    } cases[] = {
        { 0, "" },
        { 1, "Local In 1" },
        { 32, "Local In 32" },
        { 33, "AES50-A 1" },
        { 80, "AES50-A 48" },
        { 81, "AES50-B 1" },
        { 128, "AES50-B 48" },
        { 129, "Card 1" },
        { 160, "Card 32" },
        { 161, "Aux In 1" },
        { 166, "Aux In 6" },
        { 167, "Talkback Int" },
        { 168, "Talkback Ext" },
        { 170, "MixBus 03" },
        { 186, "DirOut Ch 01" },
        { 201, "Matrix 1" },
        { 202, "" },
        { 207, "Monitor L" },
        { 208, "Monitor R" },
        { 209, "Matrix 1" }, // read by its remainder, like 201
    };
    for (const auto& c : cases)
        EXPECT_EQ(RoutUser::getPatchText(c.number), juce::String(c.name)) << c.number;
}

TEST_F(UserPageTest, TheTapOfTheFeedingOutputShowsOnlyForStripSources)
{
    Coutputs* main2 = root->outputs[1];
    // The tap position stays at 6 for the whole table, so an empty tap text can only come from the
    // source. Sources 73 and 74 are the two sides of the limit: the last strip source and the
    // first one without a tap.
    main2->pos->setInt(6); // "Pre Fader"
    const struct
    {
        int source;
        const char* name;
        const char* tap;
    } cases[] = {
        { 6, "MixBus 03", "PreFdr" },
        { 73, "DirOut Fx 4R", "PreFdr" },
        { 74, "Monitor L", "" },
        { 76, "Talkback", "" },
        { 0, "", "" },
    };
    for (const auto& c : cases)
    {
        main2->src->setInt(c.source);
        // Number 170 is main output 2, so each pass reads back the source just set.
        EXPECT_EQ(RoutUser::getPatchText(170), juce::String(c.name)) << c.source;
        EXPECT_EQ(RoutUser::tapText(170), juce::String(c.tap)) << c.source;
    }
    EXPECT_EQ(RoutUser::tapText(5), juce::String()) << "an input has no tap";
    EXPECT_EQ(RoutUser::tapText(207), juce::String()) << "nor has the monitor";
}

TEST_F(UserPageTest, GridRowsAreTheUserSlotsOfThePage)
{
    const Cuserrout* user = root->config->userrout;
    // Types 9 and 11 give the 32 input slots, types 10 and 12 the 48 output slots. The first row
    // past the end, and a type that is no user page such as 4, give null.
    EXPECT_EQ(RoutUser::cbuserpos(9, 31), user->in[31]);
    EXPECT_EQ(RoutUser::cbuserpos(11, 0), user->in[0]);
    EXPECT_EQ(RoutUser::cbuserpos(9, 32), nullptr);
    EXPECT_EQ(RoutUser::cbuserpos(10, 47), user->out[47]);
    EXPECT_EQ(RoutUser::cbuserpos(12, 3), user->out[3]);
    EXPECT_EQ(RoutUser::cbuserpos(12, 48), nullptr);
    EXPECT_EQ(RoutUser::cbuserpos(4, 0), nullptr);
}

TEST_F(UserPageTest, AnOverviewPressSelectsTheBlocksTheDetailGridShows)
{
    RoutUser& p = makePage(10);
    p.resized();
    RoutControl& overview = p.overviewGrid();
    // Column 23 and 24: the two Corda blocks; row 5: outputs 41-48.
    for (const int block : { 23, 24 })
    {
        // This is a point inside the cell: columns are 34 wide, so block 23 is hit at x = 799.
        // Below two header lines of 19 each block is two lines high, so row 5 starts at 38 + 190 =
        // 228 and is hit at y = 237.
        const juce::Point<float> at(static_cast<float>(block * 34 + 17), static_cast<float>(2 * 19 + 10 * 19 + 9));
        // If the column did not match, the press would select another block and the checks below
        // would mean nothing.
        ASSERT_EQ(overview.columnAt(juce::roundToInt(at.x)), block);
        overview.mouseDown(mouseEventOn(overview, at, juce::ModifierKeys::leftButtonModifier, at, false));
        overview.mouseUp(mouseEventOn(overview, at, {}, at, false));
        // On the output page the third offset holds the chosen column and the fourth the chosen
        // row block.
        EXPECT_EQ(local->routing->userxoffs[2]->value, block);
        EXPECT_EQ(local->routing->userxoffs[3]->value, 5);
        EXPECT_STREQ(routlabels_detailGroup(block), "Corda");
        // The detail grid shows eight channels of a block, so block 23 runs from 1 to 8 and block
        // 24 goes on from 9 to 16.
        EXPECT_STREQ(routlabels_detailLabel(block, 1), block == 23 ? "1" : "9");
        EXPECT_STREQ(routlabels_detailLabel(block, 8), block == 23 ? "8" : "16");
    }
    EXPECT_EQ(p.rowBlock(), 5);
}

TEST_F(UserPageTest, LayoutFollowsThePageType)
{
    const struct
    {
        int type;
        // The overview grows with the page: 4 row blocks of 8 make the 32 inputs and 6 make the 48
        // outputs, each block 38 high. The detail grid keeps its size and starts 18 below the
        // overview, for type 9 at 10 + 191 + 18 = 219.
        juce::Rectangle<int> overview, detail;
    } cases[] = {
        { 9, { 100, 10, 21 * 34 + 1, 4 * 38 + 39 }, { 367, 4 * 38 + 67, 154, 191 } },
        { 10, { 100, 10, 26 * 34 + 1, 6 * 38 + 39 }, { 362, 6 * 38 + 67, 154, 191 } },
    };
    for (const auto& c : cases)
    {
        RoutUser& p = makePage(c.type);
        EXPECT_EQ(p.overviewGrid().getBounds(), c.overview) << c.type;
        EXPECT_EQ(p.detailGrid().getBounds(), c.detail) << c.type;
        writePng(snapshot(p), juce::String("routing-userpage-") + juce::String(c.type) + ".png");
    }
}

} // namespace
