// Set-up of the routing grid tests: a small table of stand-alone row
// parameters behind the grid's callbacks, the editor's routing node for the
// default tap and the user block selections, and a queue that takes the
// change records the grid and the chooser post.
#pragma once

#include "routing/RoutControl.h"
#include "routing/TapSelector.h"

#include "common/gui_environment.h"
#include "model/local.h"
#include "model/logic.h"
#include "model/os_msg.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

// The grid, counting its paints.
class CountingGrid : public RoutControl
{
public:
    using RoutControl::RoutControl;
    void paint(juce::Graphics& g) override
    {
        ++paints;
        RoutControl::paint(g);
    }
    int paints = 0;
};

class GridTest : public ::testing::Test
{
protected:
    static constexpr int slots = 48;

    void SetUp() override;
    void TearDown() override;

    // A grid of type with the row count and column count of its page and
    // the label height of the routing pages (the user pages: 19).
    CountingGrid& makeGrid(int type, int rows, int columns);
    // Centre of a cell in the grid's coordinates; row -1 and -2 are the
    // two header rows.
    juce::Point<float> cellCentre(int column, int row) const;
    void press(int column, int row, juce::ModifierKeys mods = juce::ModifierKeys::leftButtonModifier);
    void release(int column, int row);

    // Records posted for p since the last call; every waiting record is taken.
    int recordsFor(const Cparam* p);
    // Marks a value stored and valid without posting anything.
    void preset(Cparam* p, int value);
    // The tap chooser open in a call-out box, or null.
    static TapSelector* openChooser();
    static void closeChoosers();

    Croutnode routing;
    // Rows' parameters by callback: position (active set), the other
    // record/play set, the output sources, taps and phase inverts, and
    // the user routing slots.
    Cnode rowsNode{ "rows", NODE_CH, 1 };
    std::vector<Cparam*> blocks, otherSet, sources, taps, phases, userSlots;
    CmessageQueue queue{ nullptr, nullptr };
    std::unique_ptr<CountingGrid> grid;
    // The grid lives on the desktop so that the call-out boxes it opens
    // have a place.
    std::unique_ptr<juce::Component> host;
    int gridType = 0;
    int m = 21;

private:
    std::vector<std::unique_ptr<Cparam>> owned;
    std::vector<Cparam*> makeRow(const char* name, int count, int min, int max);
};
