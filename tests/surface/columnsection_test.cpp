// The bus, matrix and DCA sections on their own: where each column stands,
// which meter value reaches which bar, how change records refresh the
// graphs, switches, pan bars and strips, and the selection frame.
#include "surface_env.h"

#include "surface/BusSection.h"
#include "surface/DcaSection.h"
#include "surface/MatrixSection.h"

#include <array>
#include <string>

namespace
{
// Builds the four column sections without a window and feeds them change records and meter batches
// by hand. A test changes the model, deliverToSections() offers the waiting records to each
// section in turn, and the test checks that the right column reacted and its neighbours did not.
// Meters bypass the records: offerMeters() hands a batch straight to one section and litMeters()
// reads back which bars rose. Columns are found by position, strips by global index, and the two
// differ most in the matrix section, where Main M/C (71) stands before Main LR (70).
constexpr int mainStereo = 70;
constexpr int mainMono = 71;
// The accent colour: the dynamics curve of a column whose dynamics are on, and the selection
// frame. The grey below is the curve when they are off.
const juce::Colour blue(0xff63a9ff);
const juce::Colour grey(0xff808080);

Cchannel* channel(int strip) { return root->strips[strip]; }

// Adds the sections to the strip area fixture. They are built after the base fixture is set up and
// must be gone before it is torn down.
class ColumnSectionTest : public StripAreaTest
{
protected:
    void SetUp() override
    {
        StripAreaTest::SetUp();
        bus1 = std::make_unique<BusSection>(nullptr, 0);
        bus2 = std::make_unique<BusSection>(nullptr, 1);
        matrix = std::make_unique<MatrixSection>(nullptr);
        dcas = std::make_unique<DcaSection>(nullptr);
        // Drops whatever building the sections left waiting, so a test sees only the records of
        // its own changes.
        records();
    }

    void TearDown() override
    {
        // Released here, in reverse order of building, because the members themselves would be
        // destroyed only after the base TearDown() had run.
        dcas.reset();
        matrix.reset();
        bus2.reset();
        bus1.reset();
        StripAreaTest::TearDown();
    }

    // Borrowed pointers for looping over the sections; the fixture keeps ownership.
    std::array<ColumnSection*, 4> all() const { return { bus1.get(), bus2.get(), matrix.get(), dcas.get() }; }

    // The waiting records, offered to every section.
    void deliverToSections()
    {
        for (sMSG& r : records())
            for (ColumnSection* s : all())
            {
                // Each section gets its own copy, so a section that alters the record cannot
                // affect what the next one sees. The copy is shallow: a payload pointer is shared.
                sMSG copy = r;
                s->processMessage(&copy);
            }
    }

    std::unique_ptr<BusSection> bus1;
    std::unique_ptr<BusSection> bus2;
    std::unique_ptr<MatrixSection> matrix;
    std::unique_ptr<DcaSection> dcas;
};

// The batch number travels in the record's index. The payload is untyped because batch 16 carries
// shorts and the others floats; it points at the caller's array, which has to live until the call
// returns.
void offerMeters(ColumnSection& s, int batch, void* values)
{
    sMSG m;
    m.kind = MSG_METERS;
    m.type = 1;
    m.index = static_cast<uint16_t>(batch);
    m.payload = values;
    s.processMessage(&m);
}

// Every meter of a section that shows more than its floor: "3 bar 1" for a
// fader bar, "3 reduction" for a gain-reduction bar; then all back down.
std::vector<std::string> litMeters(ColumnSection& s)
{
    std::vector<std::string> lit;
    for (int k = 0; k < SectionSpec::columns; ++k)
    {
        ColumnSection::Column& c = s.columns[static_cast<size_t>(k)];
        mFader& fader = c.channelStrip->fader;
        for (int bar = 0; bar < 2; ++bar)
        {
            if (fader.level[bar] > fader.holdFloor())
                lit.push_back(std::to_string(k) + " bar " + std::to_string(bar));
            // Lowering each bar after reading it lets the next call report only what rose since
            // this one.
            fader.level[bar] = fader.holdFloor();
        }
        // DCA columns have no dynamics, so the pointer is checked before each use.
        if (c.dyn != nullptr && c.dyn->meter.level[0] > c.dyn->meter.floor())
            lit.push_back(std::to_string(k) + " reduction");
        if (c.dyn != nullptr)
            c.dyn->meter.initMeter();
    }
    return lit;
}

TEST_F(ColumnSectionTest, ColumnsStandWhereTheirTablesSay)
{
    struct Case
    {
        ColumnSection* section;
        const char* name;
        int width;
        int height;
        std::array<int, 8> strips;
        std::array<int, 8> lefts;
        int stripTop;
    };
    // Columns are 47 pixels apart from 2: column 7 starts at 2 + 7 * 47 = 331. The matrix section
    // leaves 18 more before its two mains, 302 instead of 284, and is wider by the same 18 pixels,
    // 399 instead of 381.
    const std::array<int, 8> plain{ 2, 49, 96, 143, 190, 237, 284, 331 };
    const Case cases[] = {
        { bus1.get(), "Bus Section", 381, 470, { 48, 49, 50, 51, 52, 53, 54, 55 }, plain, 94 },
        { bus2.get(), "Bus Section", 381, 470, { 56, 57, 58, 59, 60, 61, 62, 63 }, plain, 94 },
        { matrix.get(), "Matrix Section", 399, 470, { 64, 65, 66, 67, 68, 69, 71, 70 },
          { 2, 49, 96, 143, 190, 237, 302, 349 }, 94 },
        { dcas.get(), "DCA Section", 381, 378, { 72, 73, 74, 75, 76, 77, 78, 79 }, plain, 2 },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.section->getName(), c.name);
        EXPECT_EQ(c.section->getBounds(), juce::Rectangle<int>(0, 0, c.width, c.height));
        for (size_t k = 0; k < 8; ++k)
        {
            SCOPED_TRACE(k);
            const ColumnSection::Column& col = c.section->columns[k];
            const int left = c.lefts[k];
            EXPECT_EQ(col.channelStrip->strip, c.strips[k]);
            EXPECT_EQ(col.channelStrip->getBounds(), juce::Rectangle<int>(left, c.stripTop, 47, 374));
            // Only the DCA strips start at the top, at 2; the others leave 94 pixels for the
            // graphs and the pan, so the strip's top tells whether a column has graphs.
            const bool graphs = c.stripTop != 2;
            // These stop the test on a mismatch, since the checks below go through the pointers.
            ASSERT_EQ(col.eqGraph != nullptr, graphs);
            ASSERT_EQ(col.dyn != nullptr, graphs);
            if (!graphs)
                continue;
            EXPECT_EQ(col.eqGraph->getBounds(), juce::Rectangle<int>(left + 2, 4, 43, 32));
            EXPECT_EQ(col.eqSwitch->getBounds(), col.eqGraph->getBounds());
            EXPECT_EQ(col.dyn->onSwitch.getBounds(), juce::Rectangle<int>(left + 2, 39, 43, 32));
            // Graph and meter share the switch's area side by side: 39 + 4 = 43 pixels, the meter
            // starting at left + 2 + 39.
            EXPECT_EQ(col.dyn->graph.getBounds(), juce::Rectangle<int>(left + 2, 39, 39, 32));
            EXPECT_EQ(col.dyn->meter.getBounds(), juce::Rectangle<int>(left + 41, 39, 4, 32));
            // Buses have a pan; of the matrix section only Main LR, its balance.
            const bool panned = c.strips[k] < 64 || c.strips[k] == mainStereo;
            ASSERT_EQ(col.pan != nullptr, panned);
            if (panned)
            {
                // The pan fills the space down to the strip: 75 + 19 = 94.
                EXPECT_EQ(col.pan->getBounds(), juce::Rectangle<int>(left + 2, 75, 43, 19));
            }
        }
    }
    // A window cannot stretch a section.
    matrix->setBounds(1, 26, 500, 300);
    // The new position is taken, the size is not: 500 by 300 stays 399 by 470.
    EXPECT_EQ(matrix->getBounds(), juce::Rectangle<int>(1, 26, 399, 470));
}

TEST_F(ColumnSectionTest, MeterValuesReachTheirColumns)
{
    meter_connected = [] { return true; };
    struct Case
    {
        ColumnSection* section;
        int batch;
        // Index of the one value raised in the batch. Bus levels in batch 5 count from 0, so 11 is
        // bus 12, column 11 - 8 = 3 of the second section; the DCAs follow from 16, so 18 is
        // column 2. In the batch 16 rows that light a bar the index is the strip plus 16: strip 61
        // reads 77, Main LR 86.
        int value;
        std::vector<std::string> lit;
    };
    const Case cases[] = {
        { bus1.get(), 5, 3, { "3 bar 0" } },
        { bus2.get(), 5, 11, { "3 bar 0" } },
        { bus2.get(), 5, 3, {} },
        { bus1.get(), 0, 50, {} }, // the strip area's bus meters are not these
        { bus1.get(), 16, 66, { "2 reduction" } },
        { bus2.get(), 16, 77, { "5 reduction" } },
        { matrix.get(), 0, 66, { "2 bar 0" } },
        { matrix.get(), 0, 48, {} },
        { matrix.get(), 2, 24, { "6 bar 0" } },
        { matrix.get(), 5, 24, { "7 bar 0" } },
        { matrix.get(), 5, 25, { "7 bar 1" } },
        { matrix.get(), 16, 82, { "2 reduction" } },
        // Main LR is the last column but the first of the mains' values.
        { matrix.get(), 16, 86, { "7 reduction" } },
        { matrix.get(), 16, 87, { "6 reduction" } },
        { dcas.get(), 5, 18, { "2 bar 0" } },
        { dcas.get(), 5, 3, {} },
        { dcas.get(), 0, 74, {} },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.section->getName() + " batch " + juce::String(c.batch) + " value " + juce::String(c.value));
        // Level meters: silence but for one full-scale value; batch 16: no
        // reduction but for one of 20 dB.
        std::array<float, 96> levels{};
        std::array<short, 192> reductions{};
        // Full scale means no reduction, and 3277 is a tenth of 32767, which is 20 dB down.
        reductions.fill(32767);
        levels[static_cast<size_t>(c.value)] = 1.0f;
        reductions[static_cast<size_t>(c.value)] = 3277;
        // Called for its side effect: it clears the bars an earlier row may have raised.
        litMeters(*c.section);
        // One branch is cast to void* because short* and float* have no common type for the
        // conditional operator.
        offerMeters(*c.section, c.batch, c.batch == 16 ? static_cast<void*>(reductions.data()) : levels.data());
        EXPECT_EQ(litMeters(*c.section), c.lit);
    }
    // Put back so that the callback does not outlast this test.
    meter_connected = nullptr;
}

TEST_F(ColumnSectionTest, DynamicsSwitchAndCurves)
{
    // Column 2 of the first bus section is strip 48 + 2 = 50.
    ColumnSection::Column& bus3 = bus1->columns[2];
    ASSERT_EQ(bus3.dyn->onSwitch.param, channel(50)->dyn->on);
    channel(50)->dyn->on->setInt(1);
    channel(51)->dyn->on->setInt(1);
    deliverToSections();
    EXPECT_TRUE(bus3.dyn->onSwitch.getToggleState());
    EXPECT_EQ(bus3.dyn->graph.line, blue);
    EXPECT_FLOAT_EQ(bus3.dyn->graph.strokeWidth, 2.2f);

    channel(50)->dyn->on->setInt(0);
    deliverToSections();
    EXPECT_FALSE(bus3.dyn->onSwitch.getToggleState());
    EXPECT_EQ(bus3.dyn->graph.line, grey);
    EXPECT_FLOAT_EQ(bus3.dyn->graph.strokeWidth, 1.0f);
    EXPECT_EQ(bus1->columns[3].dyn->graph.line, blue) << "other columns keep theirs";

    // A threshold change of Main LR recomputes column 7's curve and no
    // other: the marks left in the others stay.
    for (ColumnSection::Column& c : matrix->columns)
        c.dyn->graph.heights[5] = -1.0f;
    channel(mainStereo)->dyn->thr->setInt(channel(mainStereo)->dyn->thr->min);
    deliverToSections();
    // -1 is a mark that a recomputed curve overwrites, so a column still holding it was not
    // recomputed.
    for (size_t k = 0; k < 7; ++k)
        EXPECT_EQ(matrix->columns[k].dyn->graph.heights[5], -1.0f) << k;
    EXPECT_NE(matrix->columns[7].dyn->graph.heights[5], -1.0f);
    // Main M/C's is column 6.
    channel(mainMono)->dyn->thr->setInt(channel(mainMono)->dyn->thr->min);
    deliverToSections();
    // Column 6 still held its mark from the step before, as the loop above has just shown, so a
    // changed value here can come only from this threshold record.
    EXPECT_NE(matrix->columns[6].dyn->graph.heights[5], -1.0f);
    EXPECT_EQ(matrix->columns[5].dyn->graph.heights[5], -1.0f);
}

TEST_F(ColumnSectionTest, EqualiserSwitchAndBands)
{
    ColumnSection::Column& bus5 = bus1->columns[4];
    channel(52)->eq->on->setInt(1);
    deliverToSections();
    EXPECT_TRUE(bus5.eqSwitch->getToggleState());
    // Bit 0 of the mode is the equaliser's on state; the mask keeps other bits out of the
    // comparison.
    EXPECT_EQ(bus5.eqGraph->mode & 1, 1);
    channel(52)->eq->on->setInt(0);
    deliverToSections();
    EXPECT_FALSE(bus5.eqSwitch->getToggleState());
    EXPECT_EQ(bus5.eqGraph->mode & 1, 0);
    // A section built while the equaliser is off shows it off.
    BusSection later(nullptr, 0);
    // This section was built after the record had been delivered, so it can know the state only by
    // reading the model while it is built.
    EXPECT_FALSE(later.columns[4].eqSwitch->getToggleState());
    EXPECT_EQ(later.columns[4].eqGraph->mode & 1, 0);

    // A band's gain moves the response of its own bus, in its own column.
    Cpeqband* band = channel(61)->eq->bands[2];
    band->type->setInt(2); // a peak
    deliverToSections();
    // The response is read at the band's own frequency, where a peak has its full gain, so the
    // rise from raising the gain is largest there.
    const float f = band->f->getFloat();
    const double before = bus2->columns[5].eqGraph->levelAt(0, 6, f);
    const double neighbour = bus2->columns[4].eqGraph->levelAt(0, 6, f);
    band->g->setInt(band->g->max);
    deliverToSections();
    EXPECT_GT(bus2->columns[5].eqGraph->levelAt(0, 6, f), before + 6.0);
    // Exact equality is intended: an untouched neighbour must give the very same number again.
    EXPECT_EQ(bus2->columns[4].eqGraph->levelAt(0, 6, f), neighbour);
}

TEST_F(ColumnSectionTest, PanBarsFollowTheirPan)
{
    Cparam* balance = channel(mainStereo)->mix->pan;
    kFader& bar = *matrix->columns[7].pan;
    ASSERT_EQ(bar.param, balance);
    balance->setInt(10);
    deliverToSections();
    EXPECT_EQ(bar.getValue(), 10.0);
    // The division is done in integers before the cast, so a maximum of 100 would return to 50,
    // not 50.5.
    EXPECT_EQ(bar.getDoubleClickReturnValue(), static_cast<double>((balance->max + 1) / 2));

    Cparam* pan = channel(57)->mix->pan;
    pan->setInt(pan->max);
    deliverToSections();
    EXPECT_EQ(bus2->columns[1].pan->getValue(), static_cast<double>(pan->max));
    // deliverToSections() had already taken the waiting records, so one found now would have been
    // posted by a bar while it was being set, echoing the change back.
    EXPECT_EQ(records().size(), 0u) << "refreshing posts nothing";
}

// The mono view moves the bus strips to their mono level, while the matrix section ignores the bus
// master. With a single bus as master, here index 3, a bus strip returns to its own fader, as
// buses have no send to show.
TEST_F(ColumnSectionTest, BusMasterShowsItsSendsInTheBusStripsOnly)
{
    local->busmaster->setInt(ChannelStrip::monoView);
    deliverToSections();
    for (size_t k = 0; k < 8; ++k)
    {
        SCOPED_TRACE(k);
        EXPECT_EQ(bus1->columns[k].channelStrip->bus, ChannelStrip::monoView);
        EXPECT_EQ(bus2->columns[k].channelStrip->fader.faderParam, channel(56 + static_cast<int>(k))->mix->mlevel);
        EXPECT_EQ(matrix->columns[k].channelStrip->bus, ChannelStrip::normalView) << "matrices and mains stay";
    }
    local->busmaster->setInt(3);
    deliverToSections();
    EXPECT_EQ(bus2->columns[0].channelStrip->fader.faderParam, channel(56)->mix->fader);
}

// A DCA's name or colour reaches every DCA strip by binding all eight again.
TEST_F(ColumnSectionTest, DcaConfigRebindsEveryDcaStrip)
{
    // Unbinding the faders first makes the rebinding visible: a strip that was passed over would
    // still have a null parameter.
    for (ColumnSection::Column& c : dcas->columns)
        c.channelStrip->fader.setParam(nullptr);
    root->dcas[2]->config->nameText->setString("Drums", 5);
    deliverToSections();
    for (size_t k = 0; k < 8; ++k)
        EXPECT_EQ(dcas->columns[k].channelStrip->fader.faderParam, root->dcas[k]->fader) << k;

    // The DCA section ignores what it does not show.
    dcas->columns[0].channelStrip->fader.setParam(nullptr);
    channel(50)->dyn->on->setInt(0);
    root->stat->selidx->setInt(3);
    deliverToSections();
    // The null parameter set above survives, so neither the dynamics record nor the selection
    // caused a rebinding.
    EXPECT_EQ(dcas->columns[0].channelStrip->fader.faderParam, nullptr);
}

TEST_F(ColumnSectionTest, SelectionFramesTheGraphsOfItsColumn)
{
    struct Case
    {
        ColumnSection* section;
        int selected;
        // In the section's coordinates, and empty when the section does not show the selected
        // strip. Strip 59 is column 3 of the second bus section, so its frame starts at 2 + 3 * 47
        // = 143, and the first bus section has none for it.
        juce::Rectangle<int> frame;
    };
    const Case cases[] = {
        { matrix.get(), mainStereo, { 349, 2, 47, 100 } },
        { matrix.get(), mainMono, { 302, 2, 47, 100 } },
        { matrix.get(), 65, { 49, 2, 47, 100 } },
        { matrix.get(), 50, {} },
        { bus2.get(), 59, { 143, 2, 47, 100 } },
        { bus1.get(), 59, {} },
        { dcas.get(), 3, {} },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.selected);
        root->stat->selidx->setInt(c.selected);
        deliverToSections();
        EXPECT_EQ(c.section->selectionFrame(), c.frame);
    }
    // Painted in the accent colour, left of the graphs.
    root->stat->selidx->setInt(mainStereo);
    deliverToSections();
    const juce::Image picture = matrix->createComponentSnapshot(matrix->getLocalBounds());
    // x = 349 is the left edge of column 7's frame. The same edge of the unselected column 6, at
    // 302, stays black, and x = 0 lies left of the first column, in the section's border.
    EXPECT_EQ(picture.getPixelAt(349, 50), blue);
    EXPECT_EQ(picture.getPixelAt(302, 50), juce::Colours::black);
    EXPECT_EQ(picture.getPixelAt(0, 50), juce::Colour(0xffbdbbba));
}
} // namespace
