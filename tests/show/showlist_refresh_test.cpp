// A show list's rows follow the show while the list is on screen, wait while
// it is hidden (its window closed, its tab not in front) and catch up once
// when it is shown again, however many changes came meanwhile.
#include "common/gui_environment.h"

#include "show/showlist.h"

#include <gtest/gtest.h>

namespace
{
// Counts the row updates: the table asks for each visible cell's component
// whenever its rows are brought up to date.
class CountingList : public juce::TableListBoxModel
{
public:
    int getNumRows() override { return 100; }
    void paintRowBackground(juce::Graphics&, int, int, int, bool) override {}
    void paintCell(juce::Graphics&, int, int, int, int, bool) override {}
    juce::Component* refreshComponentForCell(int, int, bool, juce::Component* existing) override
    {
        ++cellUpdates;
        return existing;
    }

    int cellUpdates = 0;
};

class ShowListRefresh : public ::testing::Test
{
protected:
    ShowListRefresh()
    {
        table.getHeader().addColumn("Name", 1, 200);
        table.setModel(&model);
        table.setBounds(0, 0, 220, 200);
        page.setBounds(0, 0, 220, 200);
        page.addAndMakeVisible(table);
        tabs.addTab("Scenes", juce::Colours::black, &page, false);
        tabs.addTab("Other", juce::Colours::black, new juce::Component(), true);
        tabs.setBounds(0, 0, 240, 260);
        window.setContentNonOwned(&tabs, true);
    }
    ~ShowListRefresh() override { table.setModel(nullptr); }

    // The cell updates the requests cause.
    int updatesFor(int requests)
    {
        model.cellUpdates = 0;
        for (int i = 0; i < requests; ++i)
            rows.request();
        return model.cellUpdates;
    }

    void showWindow()
    {
        window.setVisible(true);
        window.addToDesktop();
    }

    CountingList model;
    juce::TableListBox table{ "list", nullptr };
    showlist::TableRefresh rows{ table };
    juce::Component page;
    juce::TabbedComponent tabs{ juce::TabbedButtonBar::TabsAtTop };
    juce::DocumentWindow window{ "Show", juce::Colours::black, 0, false };
};

TEST_F(ShowListRefresh, RowsOnScreenFollowEachRequestAtOnce)
{
    showWindow();
    ASSERT_TRUE(table.isShowing());
    EXPECT_GT(updatesFor(1), 0);
    const int one = updatesFor(1);
    EXPECT_EQ(updatesFor(3), 3 * one);
}

// A closed window, a tab behind another and a window that opens or a tab
// that comes to the front: the requests of the hidden stretch give one update
// when the rows show, none before.
TEST_F(ShowListRefresh, HiddenRowsCatchUpOnceWhenShown)
{
    EXPECT_EQ(updatesFor(2000), 0) << "window never shown";
    model.cellUpdates = 0;
    showWindow();
    ASSERT_TRUE(table.isShowing());
    const int onShow = model.cellUpdates;
    EXPECT_GT(onShow, 0);

    tabs.setCurrentTabIndex(1);
    ASSERT_FALSE(table.isShowing());
    EXPECT_EQ(updatesFor(500), 0) << "tab behind another";
    model.cellUpdates = 0;
    tabs.setCurrentTabIndex(0);
    EXPECT_EQ(model.cellUpdates, onShow);

    window.setVisible(false);
    EXPECT_EQ(updatesFor(500), 0) << "window closed";
    model.cellUpdates = 0;
    window.setVisible(true);
    EXPECT_EQ(model.cellUpdates, onShow);
}

// Shown without a request in between: nothing to catch up.
TEST_F(ShowListRefresh, NothingPendingNoUpdateOnShow)
{
    showWindow();
    updatesFor(1);
    window.setVisible(false);
    model.cellUpdates = 0;
    window.setVisible(true);
    EXPECT_EQ(model.cellUpdates, 0);
}
} // namespace
