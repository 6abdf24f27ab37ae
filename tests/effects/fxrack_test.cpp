// The effects rack tabs and the effect type chooser: what a tab builds and
// where, the tile it paints, the routing choices and the insert-point rule,
// the buttons, the analyser rebinding and the chooser's rows and clicks.
#include "rack_fixture.h"

#include "common/callout_boxes.h"

#include "effects/FxRackSelect.h"
#include "model/prefs.h"
#include "widgets/artwork.h"
#include "widgets/graph_env.h"
#include "widgets/latin1.h"

#include <cstdlib>

namespace
{
// Drives the rack tabs and the type chooser by calling their handlers or setting their boxes, then
// checks the parameters, queue records and painted pixels that result. Page 0 starts at slot 0 and
// page 1 at slot 4, so column k stands for slot firstSlot + k. Tests that count writes empty the
// queue first, so that just the step under test is counted. Messages are pumped after a call-out
// box is opened or closed and before the tests look at the open boxes, as is done here.
void closeCallOutBoxes()
{
    callout_closeAll();
    pumpMessages();
}

class FxRackTest : public RackTest
{
protected:
    // A test that stops at a failed assertion can leave a box open. Closing it here, before the
    // base class tears down, keeps a chooser from still being open during that teardown.
    void TearDown() override
    {
        if (haveDisplay())
            closeCallOutBoxes();
        RackTest::TearDown();
    }
};

TEST_F(FxRackTest, ColumnsHoldTheirSlotsWidgetsAndPanels)
{
    const struct
    {
        int page;
        int firstSlot;
        int routingItems;
        const char* lastRouting;
        int typeItems;
        const char* firstType;
    } cases[] = { { 0, 0, 18, "Main M/C", 61, "Hall Reverb" }, { 1, 4, 57, "Main MC", 34, "Dual Graphic EQ" } };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.page);
        Cchanfx& r = rack(c.page);
        EXPECT_EQ(r.firstSlot, c.firstSlot);
        for (int k = 0; k < Cchanfx::columns; ++k)
        {
            const int n = c.firstSlot + k;
            auto& col = column(c.page, k);
            EXPECT_EQ(col.typeBox.param, root->fxunits[n]->type);
            EXPECT_EQ(col.typeBox.getNumItems(), c.typeItems);
            EXPECT_EQ(col.typeBox.getItemText(0), juce::String(c.firstType));
            // The type parameter holds a position in the slot's own list, not an effect code: 0 is
            // code 0, Hall Reverb, in slot 0 but code 24, Dual Graphic EQ, in slot 4.
            EXPECT_EQ(col.typeBox.getSelectedItemIndex(), 0);
            EXPECT_FALSE(col.typeBox.getWantsKeyboardFocus());
            for (juce::ComboBox* box : { &col.routingA, &col.routingB })
            {
                EXPECT_EQ(box->getNumItems(), c.routingItems);
                EXPECT_EQ(box->getItemText(c.routingItems - 1), juce::String(c.lastRouting));
                EXPECT_EQ(box->getSelectedId(), 1);
            }
            for (iButton* lamp : { &col.insertA, &col.insertB, &col.returnA, &col.returnB })
                EXPECT_FALSE(lamp->isVisible());
            EXPECT_EQ(col.typeButton.getButtonText(), "Type");
            EXPECT_EQ(col.tapButton.getButtonText(), "Tap");
            EXPECT_TRUE(col.pictureButton.getButtonText().isEmpty());
            ASSERT_NE(pFxInfoLeft[static_cast<size_t>(n)], nullptr);
            ASSERT_NE(pFxInfoRight[static_cast<size_t>(n)], nullptr);
            EXPECT_FALSE(pFxInfoLeft[static_cast<size_t>(n)]->isRight());
            EXPECT_TRUE(pFxInfoRight[static_cast<size_t>(n)]->isRight());
        }
    }
    EXPECT_STREQ(fxsource_txt[1], "Bus 01");
    // Channel n stands at index n, so Ch 05 is 5 in the routing test below; the buses start right
    // after Ch 32.
    EXPECT_STREQ(fxinsert_txt[32], "Ch 32");
    EXPECT_STREQ(fxinsert_txt[33], "Bus 01");
    EXPECT_STREQ(fxinsert_txt[49], "Mtx 1");
}

TEST_F(FxRackTest, LayoutPlacesReturnLampsOnPageZeroOnly)
{
    auto& col0 = column(0, 2);
    EXPECT_EQ(col0.tapButton.getBounds(), juce::Rectangle<int>(582, 270, 68, 24));
    EXPECT_EQ(col0.typeBox.getBounds(), juce::Rectangle<int>(496, 32, 202, 24));
    // Columns are 246 pixels wide, so column 2 starts at 492 and its picture at 492 + 4 = 496.
    EXPECT_EQ(col0.pictureButton.getBounds(), juce::Rectangle<int>(496, 60, 240, 67));
    EXPECT_EQ(col0.meterB.getBounds(), juce::Rectangle<int>(686, 128, 41, 170));
    EXPECT_EQ(col0.returnA.getBounds(), juce::Rectangle<int>(654, 170, 24, 24));
    EXPECT_EQ(col0.returnB.getBounds(), juce::Rectangle<int>(654, 200, 24, 24));
    auto& col1 = column(1, 2);
    // On page 1 insertB stands where returnB stands on page 0, and the return lamps are not
    // placed, which leaves their bounds empty.
    EXPECT_EQ(col1.insertB.getBounds(), juce::Rectangle<int>(654, 200, 24, 24));
    EXPECT_TRUE(col1.returnA.getBounds().isEmpty());
    EXPECT_TRUE(col1.returnB.getBounds().isEmpty());
}

// Opaque pixels of tile compared with shot at (left, top), every third
// pixel, allowing for the light veil of the picture button over the tile;
// returns how many matched, failing at the first that differs.
int tileMatches(const juce::Image& shot, const juce::Image& tile, int left, int top)
{
    const auto near = [](juce::Colour a, juce::Colour b) {
        return std::abs(a.getRed() - b.getRed()) <= 16 && std::abs(a.getGreen() - b.getGreen()) <= 16
               && std::abs(a.getBlue() - b.getBlue()) <= 16;
    };
    int matched = 0;
    for (int y = 0; y < tile.getHeight(); y += 3)
        for (int x = 0; x < tile.getWidth(); x += 3)
        {
            // A pixel that is not fully opaque shows what lies beneath it, so its colour in the
            // shot cannot be foretold from the tile.
            if (tile.getPixelAt(x, y).getAlpha() != 255)
                continue;
            if (!near(shot.getPixelAt(left + x, top + y), tile.getPixelAt(x, y)))
            {
                ADD_FAILURE() << "differs at " << x << "," << y;
                return matched;
            }
            ++matched;
        }
    return matched;
}

// Both racks with their widgets, also for a person to look at
// (test-output/): every column shows the tile of its own slot's effect under
// its widgets (the pitch shifter's differs from the others), and the
// chooser's rows the tiles of the slot's types.
TEST_F(FxRackTest, RacksPaintForALook)
{
    // Slot 2 must differ from its neighbour for the comparison on page 0; left alone, both would
    // show the same effect.
    setCode(2, 12);
    for (int page : { 0, 1 })
    {
        SCOPED_TRACE(page);
        const juce::Image shot = snapshot(rack(page));
        EXPECT_TRUE(writePng(shot, "fxrack_page" + juce::String(page) + ".png"));
        for (int k = 0; k < Cchanfx::columns; ++k)
        {
            SCOPED_TRACE(k);
            const juce::Image tile = Cchanfx::rackTile(root->fxunits[rack(page).firstSlot + k]->code());
            const juce::Rectangle<int> at = column(page, k).pictureButton.getBounds();
            // A tile of 240 by 67 gives at most 80 x 23 = 1840 samples, so a count above 500 shows
            // that a good part of it was opaque and compared.
            EXPECT_GT(tileMatches(shot, tile, at.getX(), at.getY()), 500);
        }
        if (page == 0)
        {
            const juce::Rectangle<int> shifter = column(0, 2).pictureButton.getBounds();
            const juce::Rectangle<int> reverb = column(0, 1).pictureButton.getBounds();
            int differs = 0;
            for (int y = 0; y < shifter.getHeight(); ++y)
                for (int x = 0; x < shifter.getWidth(); ++x)
                    differs += shot.getPixelAt(shifter.getX() + x, shifter.getY() + y)
                               != shot.getPixelAt(reverb.getX() + x, reverb.getY() + y);
            EXPECT_GT(differs, 50);
        }
    }
    Cfxrackselect chooser(0);
    const juce::Image list = snapshot(chooser);
    EXPECT_TRUE(writePng(list, "fxrack_chooser.png"));
    // Below the list's 2-pixel outline, one pixel into the cell; the second
    // row, as the first carries the selection frame.
    const int cellLeft = 2 + 2, secondRowTop = 2 + 2 + Cfxrackselect::rowHeight;
    // The second row is position 1, which in slot 0 is code 5, Ambience. Rows are 68 high, so its
    // cell starts at 2 + 2 + 68 = 72 and the tile at 73.
    EXPECT_GT(tileMatches(list, Cchanfx::rackTile(fx_code(0, 1)), cellLeft + 1, secondRowTop + 1), 500);
}

TEST_F(FxRackTest, PaintsTheTileOfTheSlotsCode)
{
    constexpr int pitchShifter = 12;
    ASSERT_EQ(latin1_toString(effect_name[pitchShifter]), "Stereo Pitch Shifter");
    setCode(1, pitchShifter);
    juce::Image shot(juce::Image::ARGB, 984, 306, true);
    {
        juce::Graphics g(shot);
        // Calling paint directly draws the rack without its child widgets, so there is no button
        // veil and the pixels below must match exactly.
        rack(0).paint(g);
    }
    // The artwork is one strip of 67-pixel tiles in code order, so code 12 starts at 804. The clip
    // is cut here by hand and not through rackTile, which checks the arrangement as well.
    const juce::Image tile = artwork_image("fxrack").getClippedImage({ 0, 67 * pitchShifter, 240, 67 });
    const juce::Image other = Cchanfx::rackTile(fx_code(1, 0));
    int differsFromOther = 0;
    for (int y = 0; y < 67; y += 3)
        for (int x = 0; x < 240; x += 3)
        {
            const auto drawn = shot.getPixelAt(246 + 4 + x, 60 + y);
            // The rounded corners let the rack's black show through.
            if (tile.getPixelAt(x, y).getAlpha() != 255)
                continue;
            ASSERT_EQ(drawn, tile.getPixelAt(x, y)) << x << "," << y;
            differsFromOther += drawn != other.getPixelAt(x, y);
        }
    // Without a difference from the tile of code 0 the exact match above would prove nothing about
    // which code was painted.
    EXPECT_GT(differsFromOther, 0);
    EXPECT_FALSE(Cchanfx::rackTile(61).isValid());
}

TEST_F(FxRackTest, RoutingChoicesWriteSourcesAndInsertPoints)
{
    // Page 0: the boxes write the slot's sources.
    column(0, 1).routingB.setSelectedItemIndex(17, juce::sendNotificationSync);
    EXPECT_EQ(root->fxunits[1]->source->r->value, 17);
    column(0, 1).routingA.setSelectedItemIndex(3, juce::sendNotificationSync);
    EXPECT_EQ(root->fxunits[1]->source->l->value, 3);

    // Page 1: FX6 B shows Ch 05; choosing it on FX5 A clears every box
    // showing it and writes fx5L alone.
    constexpr int ch05 = 5;
    // Set without notification, so the box shows Ch 05 but nothing is written; the 9 below must
    // survive, as it is another point.
    column(1, 1).routingB.setSelectedItemIndex(ch05, juce::dontSendNotification);
    column(1, 3).routingA.setSelectedItemIndex(9, juce::dontSendNotification);
    takeRecords(queue);
    column(1, 0).routingA.setSelectedItemIndex(ch05, juce::sendNotificationSync);
    EXPECT_EQ(column(1, 1).routingB.getSelectedItemIndex(), 0);
    // The box chosen from also goes back to item 0; the choice itself is kept in the insert point.
    EXPECT_EQ(column(1, 0).routingA.getSelectedItemIndex(), 0);
    EXPECT_EQ(column(1, 3).routingA.getSelectedItemIndex(), 9);
    EXPECT_EQ(insertPoint(4, 0)->value, ch05);
    auto records = takeRecords(queue);
    EXPECT_EQ(writes(records, insertPoint(4, 0)), 1);
    // Clearing a box changes just what it shows and must not write slot 5's insert point.
    EXPECT_EQ(writes(records, insertPoint(5, 1)), 0);

    // The same point again writes nothing.
    column(1, 0).routingA.setSelectedItemIndex(ch05, juce::sendNotificationSync);
    // The box was back at item 0, so selecting Ch 05 was a real change of the box; the repeat has
    // to be recognised by the handler.
    EXPECT_EQ(writes(takeRecords(queue), insertPoint(4, 0)), 0);
    // Box B keeps its own last choice.
    column(1, 0).routingB.setSelectedItemIndex(ch05, juce::sendNotificationSync);
    EXPECT_EQ(insertPoint(4, 1)->value, ch05);
}

TEST_F(FxRackTest, TypeButtonOpensTheChooserOfItsSlotAndPictureTheWindow)
{
    auto& r0 = rack(0);
    r0.buttonClicked(&column(0, 2).typeButton);
    pumpMessages();
    auto boxes = callout_boxes();
    ASSERT_EQ(boxes.size(), 1u);
    Cfxrackselect* chooser = callout_content<Cfxrackselect>(boxes[0]);
    ASSERT_NE(chooser, nullptr);
    EXPECT_EQ(chooser->slot, 2);
    closeCallOutBoxes();
    EXPECT_TRUE(callout_boxes().empty());

    rack(1).buttonClicked(&column(1, 0).pictureButton);
    EXPECT_NE(fxpage[4], nullptr);
    for (int fx : { 0, 1, 2, 3, 5, 6, 7 })
        EXPECT_EQ(fxpage[static_cast<size_t>(fx)], nullptr) << fx;
}

TEST_F(FxRackTest, AnalyserRebindsOnlyAnOpenEqualiser)
{
    rack(0);
    rack(1);
    constexpr int graphicEq = 25;
    constexpr int notEq = 12;
    // The first three rows each lack one condition: a slot carrying the analyser, an open window,
    // an equaliser in it. The last two have them all.
    const struct
    {
        int rtaongeq;
        int code;
        bool open;
        bool rebinds;
    } cases[] = { { -1, graphicEq, true, false },
                  { 4, graphicEq, false, false },
                  { 1, notEq, true, false },
                  { 4, graphicEq, true, true },
                  { 1, 23, true, true } };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(::testing::Message() << c.rtaongeq << " code " << c.code);
        // -1 names no slot, so slot 4 is prepared instead, open and with an equaliser, which
        // leaves -1 as the only reason not to rebind.
        const int fx = c.rtaongeq >= 0 ? c.rtaongeq : 4;
        setCode(fx, c.code);
        if (c.open)
            Cchanfx::showEffectWindow(fx, true);
        // Set after the window is shown, as showing a slot again can put rtaongeq back to -1.
        root->prefs->rta->rtaongeq->setInt(c.rtaongeq);
        // Page 3 lies beyond every effect's pages: a rebinding brings it back.
        page(fx)->setInt(3);
        Cchanfx::checkRtaOnGeq();
        EXPECT_EQ(page(fx)->value, c.rebinds ? 0 : 3);
        // Row two needs slot 4 closed after row one opened it, so each row puts window and page
        // back.
        Cchanfx::showEffectWindow(fx, false);
        page(fx)->setInt(0);
    }
}

TEST_F(FxRackTest, ChooserListsTheOfferedEffects)
{
    const struct
    {
        int slot;
        int rows;
        const char* first;
    } cases[] = { { 4, 34, "Dual Graphic EQ" }, { 0, 61, "Hall Reverb" } };
    for (const auto& c : cases)
    {
        Cfxrackselect chooser(c.slot);
        EXPECT_EQ(chooser.getNumRows(), c.rows);
        EXPECT_EQ(latin1_toString(effect_name[fx_code(c.slot, 0)]), juce::String(c.first));
        EXPECT_EQ(chooser.list.getName(), "Effects rack");
        EXPECT_EQ(chooser.getWidth(), 450);
        EXPECT_EQ(chooser.getHeight(), 750);
        EXPECT_EQ(chooser.list.getRowHeight(), 68);
        EXPECT_TRUE(chooser.isAlwaysOnTop());
    }
}

TEST_F(FxRackTest, ChooserClicksSetTheTypeAndDoubleClickCloses)
{
    root->fxunits[4]->type->setInt(3);
    takeRecords(queue);
    // The box owns the chooser, so the pointer fetched below is good only until the box closes;
    // type belongs to the model and can still be read after that.
    auto& box = juce::CallOutBox::launchAsynchronously(std::make_unique<Cfxrackselect>(4), { 100, 100, 40, 24 },
                                                       nullptr);
    pumpMessages();
    Cfxrackselect* chooser = callout_content<Cfxrackselect>(&box);
    ASSERT_NE(chooser, nullptr);
    EXPECT_EQ(chooser->list.getSelectedRow(), 3);
    const auto click = mouseEvent(chooser->list, {});
    Cparam* type = root->fxunits[4]->type;

    chooser->cellClicked(3, 1, click);
    EXPECT_EQ(writes(takeRecords(queue), type), 0);
    chooser->cellClicked(5, 2, click);
    EXPECT_EQ(type->value, 5);
    EXPECT_EQ(writes(takeRecords(queue), type), 1);
    EXPECT_EQ(callout_boxes().size(), 1u);

    chooser->cellDoubleClicked(7, 1, click);
    EXPECT_EQ(type->value, 7);
    // Closing is completed by a message, so the box list is checked only after pumping.
    pumpMessages();
    EXPECT_TRUE(callout_boxes().empty());
}
} // namespace
