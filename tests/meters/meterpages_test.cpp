// The meter window's pages as the dispatch's meter stage feeds them: level
// pages from their batches, the strip numbers' colours, and the automix
// page's meters, group toggles, colours and weight faders.
#include "common/fresh_trees.h"
#include "common/gui_environment.h"
#include "common/peer_mouse.h"
#include "common/records.h"
#include "meter_pictures.h"

#include "app/ToolStages.h"
#include "link/OscCom.h"
#include "meters/MeterPageSet.h"

#include "model/config.h"
#include "widgets/striptext.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace
{
// The initializer registers the environment before main() runs, and GoogleTest takes ownership of
// it. The variable exists only to make that happen.
[[maybe_unused]] auto* const environment = ::testing::AddGlobalTestEnvironment(new GuiEnvironment);

// The pages with the tab the test shows.
class ShownPages : public MeterPageSet
{
public:
    int shownTab() const override { return tab; }
    // Only records the tab and resets no meters; showTab() below does both.
    void selectTab(int t) override { tab = t; }

    int tab = channelTab;
};

class MeterPagesTest : public ::testing::Test
{
protected:
    // The queue is set before the pages are made, and the stage gets its target before the first
    // batch can be fed. Each test starts with the link up.
    void SetUp() override
    {
        freshTrees_build();
        ui::qmain = &queue;
        pages = std::make_unique<ShownPages>();
        stage.setTarget(pages.get());
        setLinkUp(true);
    }
    // The stage drops its target before the pages are destroyed, and the global pointers are
    // cleared because the link and the queue they point to die with the fixture.
    void TearDown() override
    {
        stage.setTarget(nullptr);
        pages.reset();
        setLinkUp(false);
        meter_connected = nullptr;
        osc_comm = nullptr;
        ui::qmain = nullptr;
        freshTrees_delete();
    }

    // Switches both signs of a connection together, the link's own flag and the check the meters
    // call, so that they can't disagree. The unary plus turns each lambda into a plain function
    // pointer; two different lambda types could not share one conditional expression.
    void setLinkUp(bool up)
    {
        link.connected = up;
        osc_comm = &link;
        meter_connected = up ? +[] { return true; } : +[] { return false; };
    }

    // Offers the waiting records to the stage, and those they cause.
    void deliver() { EXPECT_TRUE(records_deliver(queue, stage)) << "records kept coming"; }
    // Sets a parameter as the console or a control would and carries the resulting records to the
    // pages, so the caller can check the display at once.
    void change(Cparam* p, int value)
    {
        p->setInt(value);
        deliver();
    }
    // Takes an untyped pointer because batch 16 holds shorts and the others used here hold floats.
    // The caller must supply an array long enough for the batch.
    void feed(int batch, const void* values)
    {
        sMSG m = records_meterBatch(batch, values);
        stage.processMessage(&m);
    }
    // The tab is set first so that the stage passes on that tab's batch; initMeters() then puts
    // the tab's meters on their floor.
    void showTab(int tab)
    {
        pages->tab = tab;
        pages->initMeters(tab);
    }
    // Shows the tab's level page at the meter window's size, fed levels of
    // many heights (base^(i % period)), each bar cut mid-row.
    MeterPage& showFedLevelPage(int tab, float base, int period)
    {
        showTab(tab);
        MeterPage& page = *pages->levelPage(tab);
        page.setSize(806, 434);
        std::array<float, 96> values;
        // With base 10^-0.37 each step lowers the level by 7.4 dB: index 0 gives 0 dB, index 1
        // gives -7.4, index 2 gives -14.8. A period of 23 starts again at 0 dB with index 23, so
        // neighbours differ and the deepest values fall below the floor.
        for (size_t i = 0; i < values.size(); ++i)
            values[i] = std::pow(base, static_cast<float>(i % static_cast<size_t>(period)));
        // Turns a tab into its batch, tab 0 into batch 1 and so on. It covers the four level
        // pages; the automix tab would read past the end.
        const int batches[] = { 1, 2, 3, 4 };
        feed(batches[tab], values.data());
        return page;
    }

    static float shown(const MeterPage& page, int i) { return page.meters[static_cast<size_t>(i)]->level[0]; }

    // The colour of the numbers with this text whose box starts at x.
    static std::vector<juce::Colour> numberColours(const MeterPage& page, const char* text, int x)
    {
        // The text alone is not enough, since a "3" stands for both a bus and a matrix; the left
        // edge tells them apart. The result has one entry for each row that repeats the number, so
        // its length can be checked too.
        std::vector<juce::Colour> colours;
        for (const MeterPage::Number& n : page.numbers())
            if (n.text == text && n.box.getX() == x)
                colours.push_back(n.colour);
        return colours;
    }

    // The stage, the link and the pages all work with these records, so the queue is declared
    // first and destroyed last.
    CmessageQueue queue{ nullptr, nullptr };
    osc::OscCom link;
    MeterStage stage;
    std::unique_ptr<ShownPages> pages;
};

// The two number colours, compared exactly.
const juce::Colour white(0xffededed);
const juce::Colour red(0xffff4242);

TEST_F(MeterPagesTest, PagesHoldTheirMetersWhereTheyBelong)
{
    struct Case
    {
        int tab;
        int index;
        int left;
        int top;
        int width;
        bool labelled; // level labels on a level meter, reduction labels on the others
    };
    // Meters of width 24 or 34 take the extra 10 when they carry labels; those of width 38 keep it
    // either way. Neighbours on the channel page touch: meter 15 starts at 370 and ends at 394,
    // where meter 16 begins, and that one ends at 428, where meter 17 begins.
    const Case cases[] = {
        { 0, 15, 370, 20, 24, false },  { 0, 16, 394, 20, 34, true },   { 0, 17, 428, 20, 24, false },
        { 0, 47, 366, 160, 38, true },  { 0, 48, 400, 160, 38, false }, { 0, 79, 366, 290, 38, true },
        { 1, 0, 30, 30, 34, true },     { 1, 1, 64, 30, 24, false },    { 1, 23, 704, 30, 24, false },
        { 1, 24, 630, 30, 34, true },   { 1, 40, 396, 200, 38, true },  { 1, 39, 372, 200, 38, false },
        { 1, 47, 686, 200, 38, true },  { 1, 48, 636, 200, 38, true },  { 2, 7, 304, 30, 24, false },
        { 2, 14, 506, 30, 34, true },   { 2, 15, 536, 30, 24, false },  { 2, 21, 668, 30, 24, false },
        { 3, 57, 428, 280, 24, false }, { 3, 79, 678, 150, 24, false }, { 3, 80, 722, 150, 34, true },
    };
    const int counts[] = { 96, 49, 22, 82 };
    for (int tab = 0; tab < 4; ++tab)
    {
        MeterPage& page = *pages->levelPage(tab);
        // The positions in the table hold for this size, so each page gets it before the cases are
        // checked.
        page.setSize(806, 434);
        EXPECT_EQ(static_cast<int>(page.meters.size()), counts[tab]) << tab;
    }
    for (const Case& c : cases)
    {
        SCOPED_TRACE(juce::String(c.tab) + " " + juce::String(c.index));
        const MeterPage& page = *pages->levelPage(c.tab);
        const gMeter& m = *page.meters[static_cast<size_t>(c.index)];
        // The meters sit in rows inside the page, so their own positions are relative to a row;
        // getLocalArea() converts them to the page.
        EXPECT_EQ(page.getLocalArea(&m, m.getLocalBounds()), juce::Rectangle<int>(c.left, c.top, c.width, 100));
        // A meter has a flag for each kind of label, and the kind of meter decides which one
        // counts.
        EXPECT_EQ(m.isLevelMeter() ? m.levelLabels : m.grLabels, c.labelled);
        if (!m.isLevelMeter())
        {
            EXPECT_TRUE(m.lightColours);
        }
    }
    // The effects returns' bars stand in pairs 20 pixels apart.
    const auto bar = [&](int i) {
        const gMeter& m = *pages->returns.meters[static_cast<size_t>(i)];
        // A bar's place within its meter depends on the labels, so it is added to the meter's
        // place within its row.
        return m.getX() + m.bars[0]->getX();
    };
    // Meter 14 starts at 506 and meter 15 at 536, 30 apart, yet the bars are 20 apart, because the
    // bar of the labelled meter 14 stands 10 further in. From one pair to the next it is 44.
    EXPECT_EQ(bar(15) - bar(14), 20);
    EXPECT_EQ(bar(17) - bar(16), 20);
    EXPECT_EQ(bar(16) - bar(14), 44);
}

TEST_F(MeterPagesTest, ChannelPageFromBatchOne)
{
    // Silent levels, no gain reduction.
    std::array<float, 96> values;
    values.fill(1.0f);
    // The first 32 places are levels, where 0 is silence. The rest are gain reductions, where 1.0
    // means none, so the page starts entirely at rest.
    std::fill(values.begin(), values.begin() + 32, 0.0f);
    values[15] = 1.0f;
    // As a gain, 0.125 is -18.06 dB. The channel page's reduction meter rises from its floor by
    // that amount: -60 + 18.06 = -41.94.
    values[47] = 0.125f;
    feed(1, values.data());
    EXPECT_FLOAT_EQ(shown(pages->input, 15), 0.0f);
    // Channel 16's gate reduction, -18 dB below the 60 dB floor.
    EXPECT_NEAR(shown(pages->input, 47), -41.94f, 0.01f);
    // The neighbours at 14 and 46 must stay down, which shows that each value reaches its own
    // meter and no other.
    EXPECT_FLOAT_EQ(shown(pages->input, 14), -70.0f);
    EXPECT_FLOAT_EQ(shown(pages->input, 46), -60.0f);

    // Another page's batch while "Channel" shows changes nothing.
    pages->initMeters(MeterTarget::channelTab);
    values.fill(1.0f);
    feed(3, values.data());
    feed(2, values.data());
    // Both the shown page and the page batch 3 belongs to must stay at rest: a batch of another
    // tab is dropped, not stored for later.
    for (const auto& m : pages->input.meters)
        EXPECT_EQ(m->level[0], m->floor());
    for (const auto& m : pages->returns.meters)
        EXPECT_EQ(m->level[0], m->floor());
}

TEST_F(MeterPagesTest, MixBusPageLevelsAndReductions)
{
    showTab(MeterTarget::mixBusTab);
    struct Case
    {
        int index;
        float value;
        float dB;
    };
    // Reduction meters here run from -18 to 0: a gain of 1.0 stays at -18, and 0.5 gives -18 +
    // 6.02 = -11.98. For 0.125 the sum would be +0.06, which stops at 0. The rows for 22 and 24
    // are plain levels, where 0.0 rests on -70.
    for (const Case c : { Case{ 22, 1.0f, 0.0f }, Case{ 47, 1.0f, -18.0f }, Case{ 47, 0.125f, 0.0f },
                          Case{ 48, 0.5f, -11.98f }, Case{ 24, 0.0f, -70.0f } })
    {
        SCOPED_TRACE(c.index);
        // Meter 47 appears twice, so the meters go back to their floor before each row.
        pages->initMeters(MeterTarget::mixBusTab);
        std::array<float, 49> values{};
        values[static_cast<size_t>(c.index)] = c.value;
        feed(2, values.data());
        EXPECT_NEAR(shown(pages->output, c.index), c.dB, 0.01f);
    }
}

TEST_F(MeterPagesTest, InOutPageTakesAllItsValues)
{
    showTab(MeterTarget::inOutTab);
    std::array<float, 82> values;
    values.fill(1.0f);
    feed(4, values.data());
    // One value per meter at full level, so a single meter missed by the page's distribution of
    // the batch would still be at its floor.
    for (size_t i = 0; i < pages->io.meters.size(); ++i)
        EXPECT_FLOAT_EQ(pages->io.meters[i]->level[0], 0.0f) << i;
}

// Gathers plain pointers in batch order for the picture helpers. The page keeps ownership, so the
// list must not outlive it.
std::vector<gMeter*> metersOf(MeterPage& page)
{
    std::vector<gMeter*> meters;
    for (const auto& m : page.meters)
        meters.push_back(m.get());
    return meters;
}

TEST_F(MeterPagesTest, BarsAreOpaqueAndThePagesLookTheSame)
{
    for (int tab = 0; tab < 4; ++tab)
    {
        SCOPED_TRACE(tab);
        // Levels and reductions at many heights, each bar cut mid-row.
        MeterPage& page = showFedLevelPage(tab, std::pow(10.0f, -0.37f), 23);
        const std::vector<gMeter*> meters = metersOf(page);
        // The see-through picture comes first because the meters keep the last backdrop given, and
        // the opacity check below needs the opaque one.
        const juce::Image seenThrough = meterPicture(page, meters, juce::Colours::transparentBlack);
        const juce::Image opaque = meterPicture(page, meters, juce::Colour(0xff111111));
        EXPECT_TRUE(meterPicture_barsOpaque(meters));
        EXPECT_EQ(meterPicture_differing(opaque, seenThrough), 0);
    }
    // As built, the page gives its meters its own dark field.
    Meterio fresh;
    fresh.setSize(806, 434);
    // The picture itself is dropped; what counts is the paint, which hands the bars their
    // pictures. No backdrop is set by the test here.
    fresh.createComponentSnapshot(fresh.getLocalBounds(), true, 1.0f);
    EXPECT_TRUE(meterPicture_barsOpaque(metersOf(fresh)));
}

// The meters stand in rows that paint the page beneath them: each page looks
// as the page painted first with every meter painted over it in batch order.
TEST_F(MeterPagesTest, MetersInRowsLookAsOverThePageItself)
{
    for (int tab = 0; tab < 4; ++tab)
    {
        SCOPED_TRACE(tab);
        MeterPage& page = showFedLevelPage(tab, std::pow(10.0f, -0.29f), 19);
        const juce::Image shown = meterPicture(page, metersOf(page), juce::Colour(0xff111111));

        // Starts fully cleared, so whatever paintPage() leaves out would show as a difference.
        juce::Image expected(juce::Image::ARGB, page.getWidth(), page.getHeight(), true);
        juce::Graphics g(expected);
        page.paintPage(g);
        for (const auto& m : page.meters)
        {
            // Restores clip and origin after each meter. Without it the clips would shrink to the
            // overlap of all the meters so far and the offsets would add up.
            const juce::Graphics::ScopedSaveState state(g);
            const juce::Rectangle<int> area = page.getLocalArea(m.get(), m->getLocalBounds());
            // The clip is set before the origin moves because the area is in page coordinates.
            g.reduceClipRegion(area);
            g.setOrigin(area.getPosition());
            // Paints the meter with its bars and other children, which paint() alone would leave
            // out.
            m->paintEntireComponent(g, false);
        }
        EXPECT_EQ(meterPicture_differing(shown, expected), 0);
    }
}

// Keeps what a page asks to repaint, as a window does, and paints it as a
// window does: the page clipped to all the rectangles of a frame at once,
// over what it showed before.
class FramePainter : public juce::CachedComponentImage
{
public:
    // Keeps a reference only, so the component must outlive the painter.
    explicit FramePainter(juce::Component& c) : owner(c) {}

    // Left empty because paintFrame() and createComponentSnapshot() both paint the component
    // directly and do not go through its cached image.
    void paint(juce::Graphics&) override {}
    bool invalidateAll() override { return invalidate(owner.getLocalBounds()); }
    // Collects the area, cut to the component. Returning false tells JUCE to pass the repaint no
    // further, so the areas gather here until the next frame.
    bool invalidate(const juce::Rectangle<int>& area) override
    {
        asked.add(area.getIntersection(owner.getLocalBounds()));
        return false;
    }
    void releaseResources() override {}

    // Paints onto the picture left by the frames before, clipped to the collected areas. Something
    // that changed without asking for a repaint therefore stays stale in screen and shows up
    // against a whole paint.
    void paintFrame(juce::Image& screen)
    {
        juce::LowLevelGraphicsSoftwareRenderer context(screen, {}, asked);
        juce::Graphics g(context);
        owner.paintEntireComponent(g, true);
        // Cleared only after the paint, which uses the list as its clip; the next frame then
        // starts with no areas.
        asked.clear();
    }

private:
    juce::Component& owner;
    juce::RectangleList<int> asked;
};

// Frame after frame of moving levels, each meter's scale reached into by its
// neighbour's bar, and now and then an area of the page repainted whole: the
// areas a window repaints give what a whole paint gives.
TEST_F(MeterPagesTest, RepaintedFramesLookAsWholePaints)
{
    for (int tab = 0; tab < 4; ++tab)
    {
        SCOPED_TRACE(tab);
        MeterPage& page = showFedLevelPage(tab, std::pow(10.0f, -0.37f), 23);
        // JUCE ignores repaint requests from a component that is not visible, so no areas would be
        // collected otherwise.
        page.setVisible(true);
        auto* frames = new FramePainter(page);
        // The page takes ownership of the painter here. The plain pointer stays good until the
        // cached image is set to null at the end of the pass, which deletes it.
        page.setCachedComponentImage(frames);
        // The first screen is a whole paint, since the frames that follow only paint over parts of
        // it.
        juce::Image screen = page.createComponentSnapshot(page.getLocalBounds(), true, 1.0f);
        for (int frame = 0; frame < 24; ++frame)
        {
            SCOPED_TRACE(frame);
            std::array<float, 96> values;
            for (size_t i = 0; i < values.size(); ++i)
            {
                // The phase moves by 0.7 each frame and by 1 from meter to meter, so the bars rise
                // and fall out of step.
                const float phase = 0.7f * static_cast<float>(frame) + static_cast<float>(i);
                // The sine puts the exponent between -3 and 0, so the values run from 0.001 to 1,
                // or -60 to 0 dB.
                values[i] = std::pow(10.0f, -3.0f + 1.5f * (1.0f + std::sin(phase)));
            }
            const int batches[] = { 1, 2, 3, 4 };
            feed(batches[tab], values.data());
            // Happens in frames 4, 9, 14 and 19. Frame 4 repaints from (160, 168); in frame 19,
            // 760 wraps to 60 and 703 to 103, giving (60, 123). These areas cut across meters
            // wherever they fall.
            if (frame % 5 == 4)
                page.repaint(40 * frame % 700, 20 + 37 * frame % 300, 90, 60);
            frames->paintFrame(screen);
            const juce::Image whole = page.createComponentSnapshot(page.getLocalBounds(), true, 1.0f);
            // Stops at the first frame that differs, because each later frame is painted over this
            // one and would carry the same difference along.
            ASSERT_EQ(meterPicture_differing(screen, whole), 0);
        }
        page.setCachedComponentImage(nullptr);
    }
}

TEST_F(MeterPagesTest, DisconnectedLevelMetersStayAtTheirFloor)
{
    // Takes the link down after the pages are built, so the stage still gets the batch and the
    // values of 1.0 must have no effect.
    setLinkUp(false);
    std::array<float, 96> values;
    values.fill(1.0f);
    feed(1, values.data());
    for (const auto& m : pages->input.meters)
        EXPECT_EQ(m->level[0], m->floor());
}

TEST_F(MeterPagesTest, MutedStripsTurnTheirNumbersRed)
{
    struct Case
    {
        int tab;
        int strip;
        const char* number;
        int x;
        int count;         // numbers with that text at that place
        bool red;
    };
    // Several rows come in pairs that share a strip or a number. Strip 50 turns bus 3 red but not
    // matrix 3, which strip 66 does; strip 40 colours the number of effects return 1, while its
    // right side, strip 41, does not.
    const Case cases[] = {
        { 1, 50, "3", 88, 2, true },   // bus 3, both rows
        { 1, 50, "3", 512, 2, false }, // matrix 3
        { 1, 66, "3", 512, 2, true },
        { 1, 70, "LR", 690, 2, true },
        { 1, 71, "M/C", 640, 2, true },
        { 2, 33, "2", 304, 1, true },  // auxiliary input 2
        { 2, 33, "2", 104, 1, false }, // send 2 stays white
        { 2, 41, "1", 524, 1, false }, // right side of effects return 1
        { 2, 40, "1", 524, 1, true },
        { 0, 16, "17", 404, 1, true },
        { 3, 16, "17", 404, 1, false }, // "In/Out" never colours
    };
    // Every strip that can be muted starts switched on, so a red number can only come from the
    // strip under test. Strips without a mix section or an on switch are skipped.
    for (Cchannel* strip : root->strips)
        if (strip->mix != nullptr && strip->mix->on != nullptr)
            freshTrees_preset(strip->mix->on, 1);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(juce::String(c.tab) + " strip " + juce::String(c.strip) + " " + c.number);
        showTab(c.tab);
        Cparam* on = root->strips[c.strip]->mix->on;
        change(on, 0);
        const std::vector<juce::Colour> colours = numberColours(*pages->levelPage(c.tab), c.number, c.x);
        // Comparing whole lists checks the count along with the colour: a number missing from one
        // of the two rows fails even if the other has turned red.
        EXPECT_EQ(colours, std::vector<juce::Colour>(static_cast<size_t>(c.count), c.red ? red : white));
        // Switching the strip on again must bring white back, and leaves the next row with nothing
        // muted.
        change(on, 1);
        EXPECT_EQ(numberColours(*pages->levelPage(c.tab), c.number, c.x),
                  std::vector<juce::Colour>(static_cast<size_t>(c.count), white));
    }
}

// ------------------------------------------------------------------ automix

class AutomixPageTest : public MeterPagesTest
{
protected:
    // The automix page belongs to the same set of pages, so the inherited fixture feeds it through
    // the same stage.
    MeterAutomix& automix() { return pages->automix; }
    MeterAutomix::Channel& channel(int k) { return automix().strips[static_cast<size_t>(k)]; }
    static Cparam* group(int k) { return root->strips[k]->automix->group; }
    static Cparam* weight(int k) { return root->strips[k]->automix->weight; }
};

TEST_F(AutomixPageTest, GainMetersFromBatchSixteen)
{
    showTab(MeterTarget::channelTab); // the automix page follows whatever tab shows
    struct Case
    {
        short value;
        float dB;
    };
    // A value is a reduction in 1/256 dB, and the meter shows -12 plus its size. -1536 gives -12 +
    // 6 = -6 and -3072 gives -12 + 12 = 0. -4096 would give +4 and stops at 0.
    for (const Case c : { Case{ -3072, 0.0f }, Case{ 0, -12.0f }, Case{ -4096, 0.0f }, Case{ -1536, -6.0f } })
    {
        SCOPED_TRACE(c.value);
        std::array<short, 96> s{};
        // Places 88 to 95 hold the gains of the eight automix channels. The first and last are
        // set, and channel 1, fed 0 from place 89, must stay at -12.
        s[88] = c.value;
        s[95] = c.value;
        feed(16, s.data());
        EXPECT_FLOAT_EQ(channel(0).gain.level[0], c.dB);
        EXPECT_FLOAT_EQ(channel(7).gain.level[0], c.dB);
        EXPECT_FLOAT_EQ(channel(1).gain.level[0], -12.0f);
    }
    // Selecting the tab returns only the gain meters to -12.
    std::array<float, 70> levels{};
    // Raises the fader meter of channel 2 through batch 0 while place 90 raises its gain meter, so
    // the reset below has both to act on.
    levels[2] = 1.0f;
    feed(0, levels.data());
    std::array<short, 96> s{};
    s[90] = -3072;
    feed(16, s.data());
    pages->initMeters(MeterTarget::automixTab);
    EXPECT_FLOAT_EQ(channel(2).gain.level[0], -12.0f);
    EXPECT_FLOAT_EQ(channel(2).fader.level[0], 0.0f);
}

TEST_F(AutomixPageTest, DisconnectedMetersStayDown)
{
    setLinkUp(false);
    std::array<short, 96> s{};
    s[88] = -3072;
    feed(16, s.data());
    std::array<float, 70> levels;
    levels.fill(1.0f);
    feed(0, levels.data());
    EXPECT_FLOAT_EQ(channel(0).gain.level[0], -12.0f);
    // Fader meters have a floor of their own, holdFloor(), and must rest there while the link is
    // down.
    for (int k = 0; k < MeterAutomix::channels; ++k)
        EXPECT_EQ(channel(k).fader.level[0], channel(k).fader.holdFloor()) << k;

    // The same levels get through once the link is back, so it was the connection that held them
    // off.
    setLinkUp(true);
    feed(0, levels.data());
    EXPECT_FLOAT_EQ(channel(3).fader.level[0], 0.0f);
}

TEST_F(AutomixPageTest, GroupTogglesStepThroughTheGroups)
{
    // Starts in group Y; drawGroups() then brings the toggles in line with the preset value.
    freshTrees_preset(group(2), 2);
    automix().drawGroups();
    EXPECT_TRUE(channel(2).y.getToggleState());
    // A pointer to member lets a row name the toggle to press, whichever channel it is applied to.
    // group is the value expected afterwards: 0 for none, 1 for X, 2 for Y.
    struct Step
    {
        gButton MeterAutomix::Channel::*toggle;
        int group;
    };
    // "X" twice from Y: to X, then off; "Y" from X moves to Y.
    for (const Step s : { Step{ &MeterAutomix::Channel::x, 1 }, Step{ &MeterAutomix::Channel::x, 0 },
                          Step{ &MeterAutomix::Channel::y, 2 }, Step{ &MeterAutomix::Channel::x, 1 },
                          Step{ &MeterAutomix::Channel::y, 2 } })
    {
        SCOPED_TRACE(s.group);
        (channel(2).*s.toggle).triggerClick();
        // triggerClick() only posts the click, so the message loop has to run until the parameter
        // has changed. The toggles are compared after deliver(), once the change has come back to
        // the page.
        ASSERT_TRUE(pumpUntil([&] { return group(2)->value == s.group; }));
        deliver();
        EXPECT_EQ(channel(2).x.getToggleState(), s.group == 1);
        EXPECT_EQ(channel(2).y.getToggleState(), s.group == 2);
    }
}

TEST_F(AutomixPageTest, ConsoleChangesRecolourAndRelight)
{
    struct Case
    {
        int group;
        juce::uint32 colour;
    };
    // The group decides both the lit toggle and the colour of the weight knob. Ending on group 0
    // shows that leaving a group puts out both toggles and brings back the grey.
    for (const Case c : { Case{ 1, 0xff4a90e2 }, Case{ 2, 0xff4cf0fa }, Case{ 0, 0xffa0a5ab } })
    {
        SCOPED_TRACE(c.group);
        change(group(5), c.group);
        EXPECT_EQ(channel(5).x.getToggleState(), c.group == 1);
        EXPECT_EQ(channel(5).y.getToggleState(), c.group == 2);
        EXPECT_EQ(channel(5).weight.findColour(juce::Slider::rotarySliderFillColourId), juce::Colour(c.colour));
    }
    // Only the low three bits of a colour value choose the scribble colour.
    change(root->strips[4]->config->color, 9);
    // 9 is 1001 in binary, so its low three bits give 1.
    EXPECT_EQ(channel(4).fader.fader.findColour(juce::Slider::rotarySliderFillColourId), namecolour(1));

    // Index 1 is group Y's switch; X must stay unlit, which shows that the two are not mixed up.
    change(root->config->amixenable[1], 1);
    EXPECT_TRUE(automix().enableY.getToggleState());
    EXPECT_FALSE(automix().enableX.getToggleState());
    change(root->config->amixenable[1], 0);
    EXPECT_FALSE(automix().enableY.getToggleState());

    change(root->strips[6]->mix->fader, 700);
    EXPECT_EQ(channel(6).fader.fader.getValue(), 700.0);
    // Weights run in half decibels with 24 as zero, so 30 is (30 - 24) / 2 = +3.0 dB. The knob
    // shows the raw 30 and the box beside it the decibels.
    change(weight(6), 30);
    EXPECT_EQ(channel(6).weight.getValue(), 30.0);
    EXPECT_EQ(channel(6).weightBox.getText(), channel(6).weightBox.shownText());
    EXPECT_TRUE(channel(6).weightBox.getText().contains("+3.0"));
}

TEST_F(AutomixPageTest, DoubleClickReturnsTheWeightToZeroDecibels)
{
    // 40 stands for +8 dB, well away from the 24 the double click must restore.
    change(weight(1), 40);
    MeterAutomix& page = automix();
    page.setBounds(0, 0, 810, 430);
    // Mouse events arrive through a window peer, so the page goes on the desktop by itself. That
    // also makes its own coordinates those of the peer, and the knob's centre can be used as it
    // is.
    page.addToDesktop(0);
    page.setVisible(true);
    ASSERT_NE(page.getPeer(), nullptr);
    PeerMouse mouse;
    // The last argument makes it two clicks, which the knob takes as a double click.
    mouse.click(*page.getPeer(), channel(1).weight.getBounds().getCentre().toFloat(), {}, 2);
    ASSERT_TRUE(pumpUntil([&] { return weight(1)->value == 24; }));
    // The edit reaches the queue like any other, on its way to the console.
    bool posted = false;
    // Takes the records out of the queue instead of delivering them, and looks for a notification
    // that carries this very parameter.
    for (const sMSG& r : takeRecords(queue))
        posted = posted || (r.kind == MSG_NOTIFY && r.payload == weight(1));
    EXPECT_TRUE(posted);
    // Ties the raw value to its meaning: 24 reads as exactly 0 dB.
    EXPECT_EQ(weight(1)->getFloat(), 0.0f);
    // Takes the page's window away before the fixture destroys the pages.
    page.removeFromDesktop();
}
} // namespace
