// The routing patch pages built headless on a whole console tree: their rows,
// labels and controls, the grid's row callbacks, the physical connection of
// the main outputs, the connected AES50 devices and the installed card.
#include "routing/RoutRouting.h"
#include "routing/routhardware.h"
#include "widgets/signaltap.h"

#include "common/fresh_trees.h"
#include "common/gui_environment.h"
#include "common/peer_mouse.h"
#include "common/records.h"
#include "model/builtin.h"
#include "widgets/slider_mouse.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <functional>
#include <memory>
#include <set>
#include <vector>

namespace
{
const juce::Colour accent(0xff63a9ff);
const juce::Colour grey(0xff808080);
const juce::Colour white(0xffededed);
const juce::Colour footnote(0xffbdbbba);
// Row height of the grid in pixels, and the measure the expected positions below are built from.
constexpr int m = 21;

// The page, counting its paints.
class CountingPage : public RoutRouting
{
public:
    using RoutRouting::RoutRouting;
    // Counting here is how settle() and repaintsOnDelivery() learn that a repaint request has
    // really led to a paint.
    void paint(juce::Graphics& g) override
    {
        ++paints;
        RoutRouting::paint(g);
    }
    int paints = 0;
};

// Equal but for the rounding of blending.
bool near(juce::Colour a, juce::Colour b)
{
    // Allows a difference of 2 in each channel and ignores alpha: a red of 0x63 matches 0x65 but
    // not 0x66.
    return std::abs(a.getRed() - b.getRed()) <= 2 && std::abs(a.getGreen() - b.getGreen()) <= 2 &&
           std::abs(a.getBlue() - b.getBlue()) <= 2;
}

// Looks for an exact match, alpha included, so it suits flat areas and the solid parts of text but
// not blended edges. The area's right and bottom edges are excluded.
bool hasColour(const juce::Image& image, juce::Rectangle<int> area, juce::Colour colour)
{
    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
            if (image.getPixelAt(x, y) == colour)
                return true;
    return false;
}

// How many distinct colours an area holds: a plain panel has one or two
// (its edge), a picture many.
int colourCount(const juce::Image& image, juce::Rectangle<int> area)
{
    // The set keeps one entry for each ARGB value, so its size is the number of distinct colours.
    std::set<juce::uint32> colours;
    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
            colours.insert(image.getPixelAt(x, y).getARGB());
    return static_cast<int>(colours.size());
}
} // namespace

// Each test starts from trees with known routing values and builds its page with pageOf(). Changes
// then travel as they do in the program: a parameter posts a record to the queue, the test hands
// it to the page, and the message loop lets the page paint.
class RoutingPageTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ui::qmain = &queue;
        freshTrees_build();
        // Points into the tree, so it is valid only until the trees are deleted; rebuild() renews
        // it by running SetUp() again.
        cfg = root->config->routing;
        for (Crouting* b : cfg->blocks)
            freshTrees_preset(b, 0);
        freshTrees_preset(cfg->routswitch, 0);
        for (Cuserslot* s : root->config->userrout->out)
            freshTrees_preset(s, 0);
        for (Coutputs* o : root->outputs)
        {
            freshTrees_preset(o->src, 0);
            // Taps start at 8, so that a tap set by a click, such as the 4 in the default tap
            // test, can be told from an untouched one.
            freshTrees_preset(o->pos, 8);
            // An output may have no invert parameter.
            if (o->invert != nullptr)
                freshTrees_preset(o->invert, 0);
        }
        freshTrees_preset(local->routing->routtapsel, 0);
    }

    void TearDown() override
    {
        TearDownTrees();
        ui::qmain = nullptr;
        // The console model is global and outlives the trees, so a model chosen by one test would
        // otherwise carry over into the next.
        Kmdl = 0;
    }

    // Kept apart from TearDown() so that rebuild() can renew the trees without touching the
    // console model.
    void TearDownTrees()
    {
        // The page is a child of host and shows the trees, so it goes first. The queue is emptied
        // before the trees are deleted, so that no record of their parameters is left for a later
        // delivery.
        page.reset();
        host.reset();
        takeRecords(queue);
        freshTrees_delete();
    }

    // The page of type on the desktop, so that its repaints are painted.
    CountingPage& makePage(int type, int width = 1800)
    {
        // Destroys the previous page, so references returned earlier, and those to its controls,
        // must not be used after another call.
        page.reset();
        host = std::make_unique<juce::Component>();
        host->setBounds(0, 0, width, 700);
        page = std::make_unique<CountingPage>(type);
        page->setBounds(host->getLocalBounds());
        host->addAndMakeVisible(*page);
        host->addToDesktop(0);
        host->setVisible(true);
        return *page;
    }

    // Offers every record waiting in the queue to the page, as the routing
    // window does, and lets the page paint.
    void deliverRecords()
    {
        // Each record is copied because processMessage() takes a pointer it may write through.
        // Records posted meanwhile stay in the queue for a later call.
        for (sMSG r : takeRecords(queue))
            page->processMessage(&r);
        pumpMessages(60);
    }

    // Lets the window system's first paints of a new page pass.
    void settle()
    {
        // No paint count equals -1, so at least one turn runs. The loop ends once 150 ms pass
        // without a paint, or after 20 turns, about three seconds.
        int last = -1;
        for (int turn = 0; turn < 20 && page->paints != last; ++turn)
        {
            last = page->paints;
            pumpMessages(150);
        }
    }

    // Whether the records waiting in the queue make the page paint again:
    // a repaint may come late on a busy machine, so a paint is waited for,
    // and after none the page is given as long again.
    bool repaintsOnDelivery()
    {
        // The count is read before the records are handed over, so a paint at any moment after
        // that is noticed.
        const int before = page->paints;
        for (sMSG r : takeRecords(queue))
            page->processMessage(&r);
        // Returns early when a paint comes. A page that rightly stays still costs the full second,
        // which is why the result is worked out anew below.
        pumpUntil([&] { return page->paints > before; }, 1000);
        return page->paints > before;
    }

    // The centre of a cell of the page's grid, in the grid's coordinates.
    juce::Point<float> gridCell(int column, int row) const
    {
        // Needs pageType, which pageOf() sets. Two header rows lie above row 0, so with m = 21 row
        // 2 is centred at y = 42 + 42 + 10 = 94.
        const int cw = RoutControl::columnWidthFor(pageType, m);
        return { static_cast<float>(column * cw + cw / 2), static_cast<float>(2 * m + row * m + m / 2) };
    }

    // Both trees and the page from scratch, so that a change can be made again.
    void rebuild()
    {
        // Runs the fixture's own steps again. The page is gone afterwards, so a test must call
        // pageOf() before it uses one.
        TearDownTrees();
        SetUp();
    }

    CountingPage& pageOf(int type, int width = 1800)
    {
        // Stored before the page is built because gridCell() takes the column width from it;
        // calling makePage() directly would leave the old type in place.
        pageType = type;
        return makePage(type, width);
    }

    CmessageQueue queue{ nullptr, nullptr };
    Croutingcfg* cfg = nullptr;
    // Declared before page, so that the child is destroyed before its parent even without
    // TearDown().
    std::unique_ptr<juce::Component> host;
    std::unique_ptr<CountingPage> page;
    int pageType = 0;
};

TEST_F(RoutingPageTest, RowsAndColumnsFollowThePageAndTheConsoleModel)
{
    struct Case
    {
        int type, model, rows, columns;
    };
    // Only the XLR page, type 3, is tried on several models: it has four rows on models 0 and 1,
    // two on 2, 3, 4 and 6, and none on 5, 7 and 8.
    const Case cases[] = {
        { 0, 0, 4, 24 },  { 1, 0, 12, 36 }, { 2, 0, 4, 36 },  { 3, 0, 4, 36 },  { 3, 1, 4, 36 },
        { 3, 2, 2, 36 },  { 3, 3, 2, 36 },  { 3, 4, 2, 36 },  { 3, 6, 2, 36 },  { 3, 5, 0, 36 },
        { 3, 7, 0, 36 },  { 3, 8, 0, 36 },  { 4, 0, 16, 78 }, { 6, 0, 8, 78 },  { 7, 0, 16, 78 },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "type " << c.type << " model " << c.model);
        // Must be set before the page is built, as the page takes its size from the model's row
        // count.
        Kmdl = c.model;
        auto& p = pageOf(c.type);
        const int cw = RoutControl::columnWidthFor(c.type, m);
        // The two extra rows are the header and the extra pixel closes the last line. Four rows
        // give 6 * 21 + 1 = 127, the same as the 4 * 21 + 43 expected for the component's height.
        EXPECT_EQ(p.grid().gridBounds(), juce::Rectangle<int>(c.columns * cw + 1, (c.rows + 2) * m + 1));
        EXPECT_EQ(p.grid().getHeight(), c.rows * m + 43);
        EXPECT_EQ(p.view().getBounds(), juce::Rectangle<int>(100, 10, c.columns * cw + 20, c.rows * m + 62));
        snapshot(p); // a page without rows paints too
    }
}

// A page narrower than its grid: the user drags the view's bar to its right
// end and clicks the last column (the talkback source) where the window
// shows it. The pointer goes through the window, which finds the bar and
// the cell itself.
TEST_F(RoutingPageTest, ANarrowPageScrollsToItsLastColumnAndRoutesIt)
{
    // 78 columns of 21 pixels and the closing line make 1639, far more than the 790 that a 900
    // pixel page leaves between its left margin of 100 and right margin of 10.
    const int gridWidth = 78 * m + 1;
    auto& p = pageOf(RoutControl::out16, 900);
    settle();
    EXPECT_EQ(p.view().getWidth(), 790);
    EXPECT_EQ(p.grid().getWidth(), gridWidth);
    const juce::ScrollBar& bar = p.view().getHorizontalScrollBar();
    ASSERT_TRUE(bar.isShowing());
    EXPECT_FALSE(p.view().getVerticalScrollBar().isShowing());
    EXPECT_GE(bar.getY(), p.grid().getHeight()) << "the bar lies under the grid";

    juce::ComponentPeer* window = host->getPeer();
    ASSERT_NE(window, nullptr);
    PeerMouse mouse;
    // The thumb starts right of the bar's left button, which is as long as
    // the bar is thick.
    const auto thumbStart =
        host->getLocalPoint(&bar, juce::Point<int>(bar.getHeight() + 4, bar.getHeight() / 2)).toFloat();
    // A move without a button comes first to place the pointer, then the press, two drags and the
    // release. The second drag goes well past the bar's end, so the view must stop at its limit.
    const auto left = juce::ModifierKeys(juce::ModifierKeys::leftButtonModifier);
    mouse.post(*window, thumbStart, {});
    mouse.post(*window, thumbStart, left);
    mouse.post(*window, thumbStart.translated(400.0f, 0.0f), left);
    mouse.post(*window, thumbStart.translated(900.0f, 0.0f), left);
    mouse.post(*window, thumbStart.translated(900.0f, 0.0f), {});
    // The bar tells the view on the message loop's next turn.
    pumpMessages(100);
    // The furthest position is the grid's width less the visible width, here 1639 - 790 = 849.
    EXPECT_EQ(p.view().getViewPositionX(), gridWidth - p.view().getViewWidth());

    // The cell's centre is at x = 77 * 21 + 10 = 1627 in the grid. Scrolled by 849 it lies at 778
    // in the view and 878 in the window, inside the page's 900 pixels.
    const auto lastCell = host->getLocalPoint(&p.grid(), gridCell(77, 0).toInt()).toFloat();
    ASSERT_TRUE(p.view().getBounds().contains(lastCell.toInt()));
    mouse.click(*window, lastCell, {});
    // On an output page the source is one less than the clicked column, so column 77 gives 76.
    EXPECT_EQ(root->outputs[0]->src->value, 76);
}

TEST_F(RoutingPageTest, RowCallbacksReachTheTreeParameters)
{
    Coutputs* const* out = root->outputs;
    struct Case
    {
        int type, row;
        Cparam* expected;
    };
    // Type 99 asks for the input set that is not active. Type 1 switches from port A to port B at
    // row 6, and type 6 jumps from outputs[21] to outputs[38] after its sixth row. A row outside
    // the page, or a type without rows, gives nullptr.
    const Case cases[] = {
        { 0, 0, cfg->blocks[Croutingcfg::IN_FIRST] },      { 0, 3, cfg->blocks[Croutingcfg::IN_FIRST + 3] },
        { 0, 4, nullptr },                                 { 99, 2, cfg->blocks[Croutingcfg::PLAY_FIRST + 2] },
        { 1, 0, cfg->blocks[Croutingcfg::AES50A_FIRST] },  { 1, 5, cfg->blocks[Croutingcfg::AES50A_FIRST + 5] },
        { 1, 6, cfg->blocks[Croutingcfg::AES50B_FIRST] },  { 1, 11, cfg->blocks[Croutingcfg::AES50B_FIRST + 5] },
        { 1, 12, nullptr },                                { 2, 3, cfg->blocks[Croutingcfg::CARD_FIRST + 3] },
        { 3, 1, cfg->blocks[Croutingcfg::OUT_FIRST + 1] }, { 3, 4, nullptr },
        { 4, 0, out[0]->src },                             { 4, 15, out[15]->src },
        { 4, 16, nullptr },                                { 6, 5, out[21]->src },
        { 6, 6, out[38]->src },                            { 6, 7, out[39]->src },
        { 6, 8, nullptr },                                 { 7, 0, out[22]->src },
        { 7, 15, out[37]->src },                           { 5, 0, nullptr },
        { 4, -1, nullptr },
    };
    for (const Case& c : cases)
        EXPECT_EQ(RoutRouting::cbroutpos(c.type, c.row), c.expected) << c.type << " row " << c.row;

    // The play set is active: the two input sets trade places.
    freshTrees_preset(cfg->routswitch, 1);
    EXPECT_EQ(RoutRouting::cbroutpos(0, 1), cfg->blocks[Croutingcfg::PLAY_FIRST + 1]);
    EXPECT_EQ(RoutRouting::cbroutpos(99, 1), cfg->blocks[Croutingcfg::IN_FIRST + 1]);

    // A positive type asks for the tap and the same type negated for the invert parameter. Pages
    // that route whole blocks have neither and give nullptr.
    const Case taps[] = {
        { 4, 2, out[2]->pos },     { -4, 2, out[2]->invert }, { 6, 7, out[39]->pos },
        { -6, 6, out[38]->invert }, { 7, 3, out[25]->pos },    { -7, 3, out[25]->invert },
        { 0, 0, nullptr },         { 1, 0, nullptr },         { -1, 0, nullptr },
        { 4, 16, nullptr },
    };
    for (const Case& c : taps)
        EXPECT_EQ(RoutRouting::cbrouttap(c.type, c.row), c.expected) << c.type << " row " << c.row;
}

TEST_F(RoutingPageTest, MainOutputsReachAConnectorThroughTheXlrBlocks)
{
    struct Case
    {
        const char* what;
        int model;
        std::array<int, 4> xlr;          // choices of the four XLR blocks
        std::vector<std::pair<int, int>> slots; // user output slot, source number
        std::vector<int> connected;      // main outputs 1-16
    };
    // Choices 20 and 21 carry main outputs 1-8 and 9-16, and 26 carries user outputs 1-8. A block
    // takes only the four lines matching its own position, so block 5-8 on choice 26 ignores slot
    // 0 but uses slots 4 and 7. Sources 169 to 184 are main outputs 1 to 16: 175 - 168 = 7, while
    // 168 and 185 fall just outside.
    const Case cases[] = {
        { "block 5-8 on main outputs 1-8", 0, { 0, 20, 0, 0 }, {}, { 5, 6, 7, 8 } },
        { "block 1-4 on main outputs 1-8", 0, { 20, 0, 0, 0 }, {}, { 1, 2, 3, 4 } },
        { "block 13-16 on main outputs 9-16", 0, { 0, 0, 0, 21 }, {}, { 13, 14, 15, 16 } },
        { "block 1-4 on user outputs 1-8", 0, { 26, 0, 0, 0 }, { { 0, 175 } }, { 7 } },
        { "block 5-8 takes user outputs 5-8", 0, { 0, 26, 0, 0 }, { { 0, 170 }, { 4, 169 }, { 7, 184 } },
          { 1, 16 } },
        { "user outputs 41-48", 0, { 31, 0, 0, 0 }, { { 40, 172 }, { 44, 173 } }, { 4 } },
        { "user output that is no main output", 0, { 26, 0, 0, 0 }, { { 0, 185 }, { 1, 168 } }, {} },
        { "two blocks on this model", 2, { 0, 0, 20, 21 }, {}, {} },
        { "model without XLR blocks", 5, { 20, 20, 21, 21 }, {}, {} },
        { "model 8 has none either", 8, { 20, 0, 0, 0 }, {}, {} },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        Kmdl = c.model;
        // All four blocks and every user slot are set again for each case, so nothing is carried
        // over from the case before.
        for (int k = 0; k < 4; ++k)
            freshTrees_preset(cfg->blocks[Croutingcfg::OUT_FIRST + k], c.xlr[static_cast<size_t>(k)]);
        for (Cuserslot* s : root->config->userrout->out)
            freshTrees_preset(s, 0);
        for (const auto& [slot, source] : c.slots)
            freshTrees_preset(root->config->userrout->out[slot], source);
        // The braces start every output as not connected; the listed numbers count from 1 and the
        // array from 0.
        RoutRouting::Connected expected{};
        for (int o : c.connected)
            expected[static_cast<size_t>(o - 1)] = true;
        EXPECT_EQ(RoutRouting::anaassign(), expected);
    }
}

TEST_F(RoutingPageTest, UnconnectedMainOutputsAreStarredAndExplained)
{
    // Model 5 has no XLR blocks, so no main output can reach a connector and each of the 16 labels
    // needs its star.
    Kmdl = 5;
    auto& p = pageOf(RoutControl::out16);
    const juce::Image image = snapshot(p);
    writePng(image, "routing-out16.png");
    for (int r = 0; r < 16; ++r)
        EXPECT_TRUE(p.rowLabel(r).startsWith("*")) << r;
    // The footnote starts at 16 * 21 + 116 = 452, below the grid's last row.
    const int footTop = 16 * m + 116;
    EXPECT_TRUE(hasColour(image, { 10, footTop, 500, 36 }, footnote));

    // Every output on a connector: no star and no footnote.
    Kmdl = 0;
    // The four blocks together cover all 16 outputs: 20 gives 1-4 and 5-8 to the first two, 21
    // gives 9-12 and 13-16 to the others.
    freshTrees_preset(cfg->blocks[Croutingcfg::OUT_FIRST + 0], 20);
    freshTrees_preset(cfg->blocks[Croutingcfg::OUT_FIRST + 1], 20);
    freshTrees_preset(cfg->blocks[Croutingcfg::OUT_FIRST + 2], 21);
    freshTrees_preset(cfg->blocks[Croutingcfg::OUT_FIRST + 3], 21);
    // The page is the same one as before, so it has to be painted again before rowLabel() can show
    // the new connections.
    const juce::Image connected = snapshot(p);
    EXPECT_EQ(p.rowLabel(0), "1: Off");
    EXPECT_FALSE(hasColour(connected, { 10, footTop, 500, 36 }, footnote));
}

TEST_F(RoutingPageTest, RowLabelsNameTheSourceOfEachOutput)
{
    root->strips[49]->config->nameText->setString("Wedges", 6);
    root->strips[70]->config->nameText->setString("PA", 2);
    root->strips[3]->config->nameText->setString("Kick", 4);
    Kmdl = 0;
    // Connects main outputs 1-4 only, which is why rows 0 to 2 are expected without a star while
    // row 4 reads "*5: Off".
    freshTrees_preset(cfg->blocks[Croutingcfg::OUT_FIRST], 20);
    freshTrees_preset(root->outputs[1]->src, 5);   // mix bus 2, strip 49
    freshTrees_preset(root->outputs[2]->src, 2);   // main right
    freshTrees_preset(root->outputs[16]->src, 0);  // aux output 1
    freshTrees_preset(root->outputs[17]->src, 29); // direct out of channel 4
    freshTrees_preset(root->outputs[23]->src, 76);
    freshTrees_preset(root->outputs[24]->src, 74);
    struct Case
    {
        int type, row;
        const char* label;
    };
    const Case cases[] = {
        { 4, 0, "1: Off" },        { 4, 1, "2: Wedges" },    { 4, 2, "3: PA" },
        { 4, 4, "*5: Off" },       { 6, 0, "1: Insert" },    { 6, 1, "2: Kick" },
        { 6, 6, "AES/EBU L" },     { 6, 7, "AES/EBU R" },    { 7, 0, "1: Off" },
        { 7, 1, "2: Talkback" },   { 7, 2, "3: Monitor L" }, { 0, 2, "Channel 17-24" },
        { 1, 7, "AES50-B 9-16" },  { 1, 5, "AES50-A 41-48" }, { 2, 3, "Outputs 25-32" },
        { 3, 2, "Outputs 9-12" },
    };
    for (const Case& c : cases)
    {
        // A new page for each case, even when the type repeats, so no label or star is left from
        // an earlier one.
        auto& p = pageOf(c.type);
        snapshot(p); // the Out 1-16 page works out its stars while painting
        EXPECT_EQ(p.rowLabel(c.row), c.label) << c.type << " row " << c.row;
    }
}

TEST_F(RoutingPageTest, PagesRepaintOnTheRecordsOfWhatTheyShow)
{
    struct Case
    {
        const char* what;
        std::function<void()> change;
        // Read with the same index as types below, so both must keep the same order; there is no
        // page 5 in either.
        std::array<bool, 7> repaints; // pages 0, 1, 2, 3, 4, 6, 7
    };
    // The changes look up root and cfg when they are called, not when the table is made, so they
    // reach the new trees after rebuild().
    const Case cases[] = {
        { "an output source", [] { root->outputs[3]->src->setInt(9); }, { true, true, true, true, true, true, true } },
        { "a routing block", [this] { cfg->blocks[Croutingcfg::CARD_FIRST]->setInt(3); },
          { true, true, true, true, true, true, true } },
        { "an AES50 port", [] { root->stat->aes50A->setString("AB", 2); },
          { true, true, true, true, true, false, false } },
        { "a strip's name", [] { root->strips[50]->config->nameText->setString("Band", 4); },
          { false, false, false, false, false, false, true } },
        { "the installed card", [] { root->stat->kcardtype->setInt(4); },
          { false, false, true, false, false, false, false } },
        { "something else", [] { root->stat->selidx->setInt(5); }, { false, false, false, false, false, false, false } },
    };
    const int types[] = { 0, 1, 2, 3, 4, 6, 7 };
    for (size_t i = 0; i < std::size(types); ++i)
    {
        pageOf(types[i]);
        for (const Case& c : cases)
        {
            SCOPED_TRACE(testing::Message() << c.what << " on page " << types[i]);
            // The first paints of a new page, or late ones from the previous case, would otherwise
            // be counted as an answer to this change.
            settle();
            takeRecords(queue);
            c.change();
            EXPECT_EQ(repaintsOnDelivery(), c.repaints[i]);
        }
        rebuild();
    }
}

TEST_F(RoutingPageTest, AModifiedPressOnTheInputsGridRoutesTheInactiveSet)
{
    auto& p = pageOf(RoutControl::inputs);
    const auto at = gridCell(5, 2);
    // The record set is active after SetUp(), so the right button must write to the play block and
    // leave the record block at 0.
    p.grid().mouseDown(mouseEventOn(p.grid(), at, juce::ModifierKeys::rightButtonModifier, at, false));
    EXPECT_EQ(cfg->blocks[Croutingcfg::PLAY_FIRST + 2]->value, 5);
    EXPECT_EQ(cfg->blocks[Croutingcfg::IN_FIRST + 2]->value, 0);

    const auto plain = gridCell(3, 1);
    // A plain left press writes to the active set; on this page the column number is the block's
    // value.
    p.grid().mouseDown(mouseEventOn(p.grid(), plain, juce::ModifierKeys::leftButtonModifier, plain, false));
    EXPECT_EQ(cfg->blocks[Croutingcfg::IN_FIRST + 1]->value, 3);
}

TEST_F(RoutingPageTest, TheConsoleSwitchingTheInputSetRecoloursRemapsAndMarks)
{
    // Both sets get a source for the same row, so row 0 carries two marks whose colours can trade
    // places.
    freshTrees_preset(cfg->blocks[Croutingcfg::IN_FIRST], 2);
    freshTrees_preset(cfg->blocks[Croutingcfg::PLAY_FIRST], 5);
    auto& p = pageOf(RoutControl::inputs);
    // A point inside the mark of row 0: for column 2 it is x = 2 * 40 + 21 = 101, and y = 42 + 11
    // = 53.
    const auto markAt = [](int column) { return juce::Point<int>(column * 40 + 7 + 14, 2 * m + 4 + 7); };
    const auto markColour = [&](int column) {
        const juce::Image image = p.grid().createComponentSnapshot(p.grid().getLocalBounds(), true, 1.0f);
        const auto at = markAt(column);
        return image.getPixelAt(at.x, at.y);
    };
    EXPECT_TRUE(near(markColour(2), accent));
    EXPECT_TRUE(near(markColour(5), grey));
    EXPECT_EQ(p.recordRemap()->findColour(juce::ComboBox::textColourId), accent);
    EXPECT_EQ(p.playRemap()->findColour(juce::ComboBox::textColourId), white);
    EXPECT_TRUE(p.recordPlay()->buttons[0]->getToggleState());

    takeRecords(queue);
    // Writes the value and calls notify() by hand instead of setInt(), to stand for a change that
    // comes from the console.
    cfg->routswitch->value = 1;
    cfg->routswitch->notify(cfg->routswitch);
    deliverRecords();
    EXPECT_TRUE(near(markColour(5), accent));
    EXPECT_TRUE(near(markColour(2), grey));
    // The remap boxes have to follow the switch as well: the accent colour marks the box of the
    // active set.
    EXPECT_EQ(p.recordRemap()->findColour(juce::ComboBox::textColourId), white);
    EXPECT_EQ(p.playRemap()->findColour(juce::ComboBox::textColourId), accent);
    EXPECT_TRUE(p.recordPlay()->buttons[1]->getToggleState());
    EXPECT_FALSE(p.recordPlay()->buttons[0]->getToggleState());
}

TEST_F(RoutingPageTest, RemapChoicesAndTheSwitchEditTheirParameters)
{
    auto& p = pageOf(RoutControl::inputs);
    // The same offset finds the aux block in both sets, so the two boxes must be bound to
    // different parameters.
    Cparam* recordAux = cfg->blocks[Croutingcfg::IN_FIRST + Croutingcfg::AUX_BLOCK];
    Cparam* playAux = cfg->blocks[Croutingcfg::PLAY_FIRST + Croutingcfg::AUX_BLOCK];
    EXPECT_EQ(p.recordRemap()->getNumItems(), 16);
    EXPECT_EQ(p.recordRemap()->getItemText(15), "User In 1-6");

    // The synchronous notice runs the box's handler before the call returns, so the parameter can
    // be checked at once. The item index is the value written.
    p.playRemap()->setSelectedItemIndex(7, juce::sendNotificationSync);
    EXPECT_EQ(playAux->value, 7);
    EXPECT_EQ(recordAux->value, 0);

    // The console's change shows without being sent back.
    takeRecords(queue);
    recordAux->value = 12;
    recordAux->notify(recordAux);
    deliverRecords();
    EXPECT_EQ(p.recordRemap()->getSelectedItemIndex(), 12);
    // An empty queue shows that the box was updated silently; a notice from it would have set the
    // parameter and posted a record again.
    EXPECT_TRUE(takeRecords(queue).empty());

    p.recordPlay()->buttons[1]->triggerClick();
    // The click is only posted, so the loop must run until it arrives; the check after it reports
    // a wait that ran out.
    pumpUntil([&] { return cfg->routswitch->value == 1; });
    EXPECT_EQ(cfg->routswitch->value, 1);
}

TEST_F(RoutingPageTest, TheDefaultTapChoiceIsBoundToTheDefaultTap)
{
    auto& p = pageOf(RoutControl::auxOut);
    kCombobox& choice = *p.defaultTap();
    ASSERT_EQ(choice.getNumItems(), 10);
    EXPECT_EQ(choice.getItemText(0), "keep active tap");
    EXPECT_EQ(choice.getItemText(9), "Post Fader");
    // Item 0 keeps the tap, so items 1 to 9 stand for taps 0 to 8: item 5 makes the click below
    // write tap 4.
    choice.setSelectedItemIndex(5, juce::sendNotificationSync);
    EXPECT_EQ(local->routing->routtapsel->value, 5);

    // A grid click now sets the tap too, "Post EQ".
    const auto at = gridCell(10, 0);
    p.grid().mouseDown(mouseEventOn(p.grid(), at, juce::ModifierKeys::leftButtonModifier, at, false));
    // No release follows this press, so the grid's timer is stopped by hand before the message
    // loop runs again.
    p.grid().stopTimer();
    EXPECT_EQ(root->outputs[16]->src->value, 9);
    EXPECT_EQ(root->outputs[16]->pos->value, 4);

    takeRecords(queue);
    local->routing->routtapsel->setInt(0);
    deliverRecords();
    EXPECT_EQ(choice.getSelectedItemIndex(), 0);
    // Replaces the page that choice belongs to, so this has to stay the last step.
    EXPECT_EQ(pageOf(RoutControl::inputs).defaultTap(), nullptr);
}

TEST_F(RoutingPageTest, ALabelPressOnTheAes50PageScrollsToTheBlocksSource)
{
    auto& p = pageOf(RoutControl::aes50, 800);
    // How far the grid can scroll. Source 35, the last of 36 columns, maps to all of it and source
    // 18 to 18/35 of it.
    const int spare = p.grid().getWidth() - p.view().getWidth();
    const auto press = [&](int y) {
        // x = 50 is left of the view, which starts at 100, so the press lands on the labels and
        // not on the grid.
        const juce::Point<float> at(50.0f, static_cast<float>(y));
        p.mouseDown(mouseEventOn(p, at, juce::ModifierKeys::leftButtonModifier, at, false));
        return p.view().getViewPositionX();
    };
    freshTrees_preset(cfg->blocks[Croutingcfg::AES50A_FIRST + 3], 35);
    freshTrees_preset(cfg->blocks[Croutingcfg::AES50B_FIRST + 0], 18);
    // The labels start at 52, the view's top of 10 plus two header rows of 21. This press at 117
    // is in row 3; the next, at 198, is on the last line of row 6, the first block of port B.
    EXPECT_EQ(press(52 + 3 * m + 2), spare);
    EXPECT_EQ(press(52 + 6 * m + 20), juce::roundToInt(spare * 18 / 35.0));
    EXPECT_EQ(press(52 + 2 * m), 0);
    // The corner cell above the first label, its lowest line included, and
    // the space under the last label change nothing.
    press(52 + 6 * m);
    // With 12 rows the first line under the labels is 52 + 252 = 304. The view was just moved to
    // source 18, so a press wrongly taken for a label would shift it.
    for (const int y : { 12, 44, 51, 52 + 12 * m, 52 + 12 * m + 30 })
        EXPECT_EQ(press(y), juce::roundToInt(spare * 18 / 35.0)) << y;
    EXPECT_EQ(p.view().getViewPositionY(), 0);

    // Other pages do not scroll.
    auto& inputs = pageOf(RoutControl::inputs, 700);
    // Source 20 would move the view if this page scrolled too, so a position of 0 means something.
    freshTrees_preset(cfg->blocks[Croutingcfg::IN_FIRST], 20);
    const juce::Point<float> at(50.0f, 60.0f);
    inputs.mouseDown(mouseEventOn(inputs, at, juce::ModifierKeys::leftButtonModifier, at, false));
    EXPECT_EQ(inputs.view().getViewPositionX(), 0);
}

// ------------------------------------------------------------------ hardware

TEST_F(RoutingPageTest, TheInputsPageDrawsTheConnectedDevices)
{
    root->stat->aes50A->setString("BCJ", 3);
    root->stat->aes50B->setString("", 0);
    const juce::Image image = snapshot(pageOf(RoutControl::inputs));
    writePng(image, "routing-inputs.png");
    // Slots are 70 pixels apart, so slot 2 starts at y = 404. The left edge selects the port: 116
    // for the first and 532 for the second.
    const auto slot = [](int left, int s) { return juce::Rectangle<int>(left, 264 + 70 * s, 150, 30); };
    // A bare panel area has a single colour, so more than 8 means that a picture was drawn in the
    // slot.
    EXPECT_GT(colourCount(image, slot(116, 0)), 8);
    EXPECT_GT(colourCount(image, slot(116, 1)), 8); // the lower half of the two-slot device
    EXPECT_GT(colourCount(image, slot(116, 2)), 8);
    for (int s = 0; s < 3; ++s)
        EXPECT_EQ(colourCount(image, slot(532, s)), 1) << s;
}

TEST_F(RoutingPageTest, TheCardPageShowsTheInstalledCard)
{
    const juce::Rectangle<int> pictureArea(140, 222, 300, 80);
    for (const int card : { 0, 1, 10, 12, 13 })
    {
        SCOPED_TRACE(card);
        // Set before the page is built, so each card is shown by a new page.
        freshTrees_preset(root->stat->kcardtype, card);
        const juce::Image image = snapshot(pageOf(RoutControl::card));
        writePng(image, "routing-card-" + juce::String(card) + ".png");
        // This point lies outside the picture area and must be panel grey for every card, so a
        // page that painted nothing cannot pass with card 0.
        EXPECT_EQ(image.getPixelAt(100, 320), grey);
        if (card == 0)
            EXPECT_EQ(colourCount(image, pictureArea), 1);
        else
            EXPECT_GT(colourCount(image, pictureArea), 8);
    }
}
