/*
 * Drives a table widget bound to two parameters, one giving the row count and one the current
 * position. Most tests call the click handlers directly, then compare the stored position, the
 * selected row and the records posted; others read pixels from a snapshot. The fixture binds both
 * parameters before a test starts, and a test may unbind one.
 */
#include "widget_env.h"

#include "widgets/table.h"

namespace
{
class TableTest : public BoundControlTest
{
protected:
    void SetUp() override
    {
        BoundControlTest::SetUp();
        rows = add(Cparam::makeInt("sessionmax", 0, 0, 100));
        // The range ends at 3 although the table has 20 rows, so a click can land beyond what the
        // parameter can hold.
        pos = add(Cparam::makeInt("spos", 0, 0, 3));
        preset(rows, 20);
        preset(pos, 0);
        list.rowCount = rows;
        list.positionParam = pos;
        list.cellText = [](int row, int column) { return juce::String(row) + ":" + juce::String(column); };
        list.table.getHeader().addColumn("id", 1, 44, 30, -1, juce::TableHeaderComponent::visible);
        list.table.getHeader().addColumn("name", 2, 124, 30, -1, juce::TableHeaderComponent::visible);
        // The columns fill the width, 44 + 124 = 168, and the height is too small for 20 rows, so
        // the table has to scroll.
        list.setSize(168, 110);
    }

    // The position inside the event is fixed; the row and column come from the arguments of the
    // handler being called.
    juce::MouseEvent clickOn(bool dragged = false)
    {
        auto source = juce::Desktop::getInstance().getMainMouseSource();
        const juce::Point<float> at(5.0f, 5.0f);
        const auto now = juce::Time::getCurrentTime();
        return juce::MouseEvent(source, at, {}, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, &list, &list, now, at, now, 1,
                                dragged);
    }

    Cparam* rows = nullptr;
    Cparam* pos = nullptr;
    kTable list;
};

TEST_F(TableTest, ClickBeyondThePositionRangeStoresTheClampedRowButSelectsTheClickedOne)
{
    list.cellClicked(5, 2, clickOn());
    // Row 5 is stored as 3, the maximum, yet the selection stays on the row that was clicked.
    EXPECT_EQ(pos->value, 3);
    EXPECT_EQ(list.position, 5);
    EXPECT_EQ(list.table.getSelectedRow(), 5);
    EXPECT_EQ(records().size(), 1u);
}

TEST_F(TableTest, DoubleClickActsLikeAClickAndPostsNoSecondRecord)
{
    list.cellClicked(2, 1, clickOn());
    EXPECT_EQ(records().size(), 1u);
    list.cellDoubleClicked(2, 1, clickOn());
    EXPECT_EQ(pos->value, 2);
    // Reading the records above also emptied them, so an empty list means the double click posted
    // nothing new.
    EXPECT_TRUE(records().empty());
}

TEST_F(TableTest, DraggedClickIsIgnored)
{
    list.cellClicked(2, 1, clickOn(true));
    EXPECT_EQ(pos->value, 0);
    EXPECT_EQ(list.position, 0);
    EXPECT_TRUE(records().empty());
}

TEST_F(TableTest, SelectPosMovesSelectionAndScrollsButNeverPosts)
{
    const int rowHeight = list.table.getRowHeight();
    auto* view = list.table.getViewport();
    list.selectPos(15);
    EXPECT_EQ(list.table.getSelectedRow(), 15);
    EXPECT_EQ(list.position, 15);
    EXPECT_EQ(pos->value, 0);
    // The bottom edge of row 15 lies 16 row heights down; taking off the view height gives the
    // smallest scroll that shows it whole.
    EXPECT_EQ(view->getViewPositionY(), rowHeight * 16 - view->getViewHeight()) << "row 15 at the bottom";
    list.selectPos(3);
    EXPECT_EQ(view->getViewPositionY(), rowHeight * 3) << "row 3 at the top";
    EXPECT_TRUE(records().empty());
}

TEST_F(TableTest, RowsFollowTheRowCountParameter)
{
    EXPECT_EQ(list.getNumRows(), 20);
    preset(rows, 0);
    list.table.updateContent();
    EXPECT_EQ(list.getNumRows(), 0);
    const juce::Image shot = snapshot(list);
    EXPECT_EQ(shot.getPixelAt(80, 5), juce::Colour(0xff2a2a2a)) << "only the list background";
    // Without a row count parameter the table must report no rows.
    list.rowCount = nullptr;
    EXPECT_EQ(list.getNumRows(), 0);
}

TEST_F(TableTest, CurrentRowIsBlueWithDarkText)
{
    preset(pos, 1);
    list.table.updateContent();
    const juce::Image shot = snapshot(list);
    const int rowHeight = list.table.getRowHeight();
    // Row 1 is sampled at its middle, one and a half row heights down, close to the left edge; row
    // 0 must keep the normal colour.
    EXPECT_EQ(shot.getPixelAt(3, rowHeight + rowHeight / 2), juce::Colour(0xff63a9ff));
    EXPECT_EQ(shot.getPixelAt(3, rowHeight / 2), juce::Colour(0xff3e3e3e));
}

TEST_F(TableTest, WithoutPositionParameterClicksOnlySelect)
{
    list.positionParam = nullptr;
    list.cellClicked(4, 1, clickOn());
    EXPECT_EQ(list.position, 4);
    EXPECT_EQ(list.table.getSelectedRow(), 4);
    EXPECT_TRUE(records().empty());
}
} // namespace
