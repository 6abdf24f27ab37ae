// The main and solo meter as the dispatch feeds it: batch 5's main values
// on the three meters, other batches ignored, and the window's show
// returning them to the floor.
#include "common/fresh_trees.h"
#include "common/records.h"
#include "meter_pictures.h"

#include <gtest/gtest.h>

#include "app/ToolStages.h"
#include "meters/MainSoloMeter.h"
#include "widgets/metercontrol.h"

#include <array>

namespace
{
// These indices subscript both meter.meters and the table of expected bounds below, so the rows of
// that table must stay in index order.
constexpr int mono = MainSoloMeterTarget::monoMeter;
constexpr int left = MainSoloMeterTarget::leftMeter;
constexpr int right = MainSoloMeterTarget::rightMeter;

class MainSoloMeterTest : public ::testing::Test
{
protected:
    // The previous connection check is saved before it is replaced, so that other tests get it
    // back. The replacement reports a live link, and the meter is attached last, once the trees
    // exist.
    void SetUp() override
    {
        freshTrees_build();
        savedConnected = meter_connected;
        meter_connected = [] { return true; };
        stage.setMainSoloMeter(&meter);
    }
    // The meter is detached first because it is declared after the stage and so is destroyed
    // before it; the stage would otherwise keep a pointer to a destroyed meter.
    void TearDown() override
    {
        stage.setMainSoloMeter(nullptr);
        meter_connected = savedConnected;
        freshTrees_delete();
    }

    void feed(int batch, std::array<float, 27>& values)
    {
        sMSG m = records_meterBatch(batch, values.data());
        stage.processMessage(&m);
    }

    float shown(int i) const { return meter.meters[static_cast<size_t>(i)].level[0]; }
    float floor() const { return meter.meters[0].floor(); }

    bool (*savedConnected)() = nullptr;
    AnalyserStage stage;
    MainSoloMeter meter;
};

TEST_F(MainSoloMeterTest, BatchFiveFeedsMonoLeftAndRight)
{
    EXPECT_EQ(floor(), -70.0f);
    // Places 24, 25 and 26 carry left, right and mono. A value v becomes 20 * log10(v) dB: 1.0
    // gives 0, 0.5 gives -6.02, and 0.0 rests on the floor of -70.
    std::array<float, 27> values{};
    values[24] = 1.0f;
    values[25] = 0.5f;
    values[26] = 0.0f;
    feed(5, values);
    EXPECT_FLOAT_EQ(shown(left), 0.0f);
    EXPECT_EQ(shown(mono), floor());
    EXPECT_NEAR(shown(right), -6.02f, 0.01f);

    // Only batch 5 moves them.
    values.fill(1.0f);
    // Had one of these batches been taken, its values of 1.0 would lift mono and right to 0 dB.
    // Left already stands there, so it could show nothing.
    for (int batch : { 2, 6, 11 })
        feed(batch, values);
    EXPECT_EQ(shown(mono), floor());
    EXPECT_NEAR(shown(right), -6.02f, 0.01f);
}

TEST_F(MainSoloMeterTest, LaidOutByTheTableAndResetForShowing)
{
    const juce::Rectangle<int> bounds[] = { { 10, 8, 41, 200 }, { 46, 8, 41, 200 }, { 76, 8, 41, 200 } };
    meter.setSize(128, 244);
    for (int i : { mono, left, right })
        EXPECT_EQ(meter.meters[static_cast<size_t>(i)].getBounds(), bounds[i]) << i;

    std::array<float, 27> values{};
    values.fill(1.0f);
    feed(5, values);
    // The bounds are spoiled on purpose, so the last check passes only if prepareShow() lays the
    // meters out again.
    meter.meters[left].setBounds(0, 0, 1, 1);
    meter.prepareShow();
    for (int i : { mono, left, right })
    {
        EXPECT_EQ(shown(i), floor()) << i;
        EXPECT_EQ(meter.meters[static_cast<size_t>(i)].level[1], floor()) << i;
    }
    EXPECT_EQ(meter.meters[left].getBounds(), bounds[left]);
}

TEST_F(MainSoloMeterTest, BarsAreOpaqueAndTheMeterLooksTheSame)
{
    meter.setSize(128, 244);
    std::array<float, 27> values{};
    // In decibels these are about -3.1, -13.6 and -29.6, so the three bars end at different
    // heights between floor and top.
    values[24] = 0.7f;
    values[25] = 0.21f;
    values[26] = 0.033f;
    feed(5, values);
    const std::vector<gMeter*> meters = { &meter.meters[0], &meter.meters[1], &meter.meters[2] };
    // The see-through picture is taken first because the backdrop of the last meterPicture() call
    // stays on the meters, and the opacity check needs the opaque one.
    const juce::Image seenThrough = meterPicture(meter, meters, juce::Colours::transparentBlack);
    const juce::Image opaque = meterPicture(meter, meters, juce::Colour(0xff111111));
    EXPECT_TRUE(meterPicture_barsOpaque(meters));
    EXPECT_EQ(meterPicture_differing(opaque, seenThrough), 0);
}
} // namespace
