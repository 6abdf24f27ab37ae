/*
 * Supplies the parameters, the grid and the mouse events for the grid tests. SetUp fills the
 * parameter rows and publishes the queue through ui::qmain; makeGrid then wires a grid to those
 * rows by callbacks and puts it on the desktop. A test presses cells by column and row, and reads
 * the outcome from the parameter values and from the records waiting in the queue. The parameters
 * outlive each grid, so values carry over when a test makes several grids.
 */
#include "grid_fixture.h"

#include "routing/routlabels.h"
#include "widgets/signaltap.h"
#include "widgets/slider_mouse.h"

#include "common/records.h"

// The returned pointers are plain views; owned keeps the parameters alive until the fixture itself
// goes.
std::vector<Cparam*> GridTest::makeRow(const char* name, int count, int min, int max)
{
    std::vector<Cparam*> row;
    for (int i = 0; i < count; ++i)
    {
        owned.emplace_back(Cparam::makeInt(name, i, min, max));
        rowsNode.appendChild(owned.back().get());
        row.push_back(owned.back().get());
        preset(row.back(), 0);
    }
    return row;
}

void GridTest::SetUp()
{
    blocks = makeRow("block", 12, 0, 35);
    otherSet = makeRow("other", 4, 0, 23);
    sources = makeRow("src", 16, 0, 76);
    phases = makeRow("invert", 16, 0, 1);
    userSlots = makeRow("user", slots, 0, 208);
    for (int i = 0; i < 16; ++i)
    {
        owned.emplace_back(Cparam::makeEnum("pos", i, taps_txt, signalTapCount));
        rowsNode.appendChild(owned.back().get());
        taps.push_back(owned.back().get());
        preset(taps.back(), 8);
    }
    preset(routing.routtapsel, 0);
    for (Cparam* p : routing.userxoffs)
        preset(p, 0);
    ui::qmain = &queue;
}

void GridTest::TearDown()
{
    // Open choosers go first, while the grid that opened them still exists, and the queue is
    // withdrawn after the grid is gone.
    closeChoosers();
    grid.reset();
    host.reset();
    ui::qmain = nullptr;
    for (Cnode* c = routing.firstChild(); c != nullptr;)
    {
        // The sibling is fetched before the delete, since the node's link cannot be read
        // afterwards.
        Cnode* next = c->nextSibling();
        delete c;
        c = next;
    }
}

CountingGrid& GridTest::makeGrid(int type, int rows, int columns)
{
    const bool user = type >= RoutControl::userInOverview;
    gridType = type;
    m = user ? 19 : 21;
    // The order of the tests matters: the user types also satisfy the out16 comparison, so they
    // must be picked out before it.
    auto position = [this](int t, int row) -> Cparam* {
        if (t == RoutControl::otherRecordPlaySet)
            return otherSet[static_cast<size_t>(row)];
        if (t >= RoutControl::userInOverview)
            return userSlots[static_cast<size_t>(row)];
        if (t >= RoutControl::out16)
            return sources[static_cast<size_t>(row)];
        return blocks[static_cast<size_t>(row)];
    };
    // A negative type asks for the row's phase invert instead of its tap.
    auto tap = [this](int t, int row) -> Cparam* {
        return t < 0 ? phases[static_cast<size_t>(row)] : taps[static_cast<size_t>(row)];
    };
    const char* const* labels = type == RoutControl::inputs ? input_txt
                                : type <= RoutControl::xlr  ? AEScardXLR_txt
                                : type <= RoutControl::corda ? output16_txt
                                : user && type <= RoutControl::userOutOverview ? userrow_txt
                                                                               : number_txt;
    // User grids get an empty callback, as their rows have neither tap nor phase.
    grid = std::make_unique<CountingGrid>(routing, type, rows, columns, m, labels, position,
                                         user ? RoutControl::RowParam{} : RoutControl::RowParam(tap));
    grid->setBounds(grid->gridBounds());
    host = std::make_unique<juce::Component>();
    host->setBounds(grid->gridBounds().withPosition(50, 50));
    host->addAndMakeVisible(*grid);
    host->addToDesktop(0);
    host->setVisible(true);
    return *grid;
}

juce::Point<float> GridTest::cellCentre(int column, int row) const
{
    // With m = 21 and 21 pixel columns, column 20 of row 6 lies at x = 420 + 10 and y = 42 + 126 +
    // 10. Row -1 gives y = 42 - 21 + 10 = 31, inside the lower header row.
    const int cw = RoutControl::columnWidthFor(gridType, m);
    // Whole pixels, so that drag distances are exact.
    return { static_cast<float>(column * cw + cw / 2), static_cast<float>(2 * m + row * m + m / 2) };
}

void GridTest::press(int column, int row, juce::ModifierKeys mods)
{
    const auto at = cellCentre(column, row);
    grid->mouseDown(mouseEventOn(*grid, at, mods, at, false));
}

void GridTest::release(int column, int row)
{
    const auto at = cellCentre(column, row);
    grid->mouseUp(mouseEventOn(*grid, at, {}, at, false));
}

// Ask about one parameter per action: a second call for another parameter finds the queue already
// emptied and returns 0.
int GridTest::recordsFor(const Cparam* p)
{
    int n = 0;
    for (const sMSG& r : takeRecords(queue))
        n += r.payload == p ? 1 : 0;
    return n;
}

void GridTest::preset(Cparam* p, int value)
{
    p->value = value;
    p->valid = true;
}

TapSelector* GridTest::openChooser()
{
    auto& desktop = juce::Desktop::getInstance();
    for (int i = 0; i < desktop.getNumComponents(); ++i)
        if (auto* box = dynamic_cast<juce::CallOutBox*>(desktop.getComponent(i)))
            for (auto* child : box->getChildren())
                if (auto* chooser = dynamic_cast<TapSelector*>(child))
                    return chooser;
    return nullptr;
}

void GridTest::closeChoosers()
{
    auto& desktop = juce::Desktop::getInstance();
    for (int i = 0; i < desktop.getNumComponents(); ++i)
        if (auto* box = dynamic_cast<juce::CallOutBox*>(desktop.getComponent(i)))
            box->exitModalState(0);
    // Leaving the modal state does not remove the box at once, so messages run until it is gone;
    // otherwise the next search could find the old chooser.
    pumpUntil([] { return openChooser() == nullptr; });
}
