// Transfer curves of the dynamics and gate blocks, the envelope trapezoid
// and the key-filter response.
#include "graph_env.h"

#include "widgets/dyngraph.h"
#include "widgets/env_curve.h"
#include "widgets/time_curve.h"

#include <cmath>

namespace
{
// The output level in dB a height stands for, 60 or 80 dB per height.
double outputLevel(float height, int h, double range) { return -(height - 0.4) * range / h; }

// What the compressor curves draw for 6 nominal dB: a threshold of -30 lands at -30 x 6.0206 / 6,
// about -30.10 dB. The gate curves use their threshold unscaled.
constexpr double stepDb = 6.020599842071533;

// Each channel may be off by less than 40, which lets slightly blended line pixels pass. Alpha is
// not compared.
bool isColour(const juce::Image& image, int x, int y, juce::Colour c)
{
    const auto p = image.getPixelAt(x, y);
    return std::abs(p.getRed() - c.getRed()) < 40 && std::abs(p.getGreen() - c.getGreen()) < 40 &&
           std::abs(p.getBlue() - c.getBlue()) < 40;
}

// Writes the component at three times its size, for looking at; nothing is compared.
void savePicture(juce::Component& c, const char* name)
{
    juce::FileOutputStream out(testOutputFolder().getChildFile(name));
    // The stream opens an existing file at its end, so without the rewind and the truncation a new
    // picture would be added behind the old one.
    out.setPosition(0);
    out.truncate();
    juce::PNGImageFormat().writeImageToStream(snapshot(c).rescaled(c.getWidth() * 3, c.getHeight() * 3,
                                                                    juce::Graphics::lowResamplingQuality),
                                              out);
}
} // namespace

class DynGraph : public GraphTreeTest
{
protected:
    void SetUp() override
    {
        GraphTreeTest::SetUp();
        graph.setSize(110, 76);
    }

    // Writes the strip's parameters and nothing more; the graph shows them after the next
    // setDynDiag. The ratio is an index into cfratio, not the ratio itself.
    static void compressor(int strip, int mode, float thr, int ratio, float knee)
    {
        Cchcomp* dyn = root->strips[strip]->dyn;
        dyn->mode->setInt(mode);
        dyn->thr->setFloat(thr);
        dyn->ratio->setInt(ratio);
        dyn->knee->setFloat(knee);
    }

    // Counterpart for the gate block, to be followed by setGateDiag.
    static void gate(int strip, int mode, float thr, float range)
    {
        Cchgate* g = root->strips[strip]->gate;
        g->mode->setInt(mode);
        g->thr->setFloat(thr);
        g->range->setFloat(range);
    }

    Cdyngraph graph;
};

TEST_F(DynGraph, ThresholdZeroIsOneToOneForEveryRatio)
{
    const int h = graph.getHeight();
    for (int ratio = 0; ratio < ratioCount; ++ratio)
    {
        compressor(0, 0, 0.0f, ratio, 0.0f);
        graph.setDynDiag(0);
        // Heights count pixels down from the top, so a 1:1 curve falls by one per column: 76.4 in
        // column 0, 0.4 in column 76.
        for (int i = 0; i <= h; ++i)
            ASSERT_NEAR(graph.heights[i], static_cast<float>(h - i) + 0.4f, 1e-4f) << "ratio " << ratio << " i " << i;
    }
}

TEST_F(DynGraph, CompressorAndExpanderSlopes)
{
    const int h = 120;
    float heights[120];
    for (int ratio : { 3, 6, 11 })
    {
        const double r = cfratio[ratio];
        const double T = -30.0 * stepDb / 6.0; // the drawn threshold
        dyn_compressorHeights(heights, 120, h, 0, -30.0f, static_cast<float>(r), 0.0f);
        for (int i = 0; i < 120; ++i)
        {
            // Column 0 stands for -60 dB and column h for 0 dB, so at h = 120 each column is half
            // a decibel.
            const double v = (i / static_cast<double>(h) - 1.0) * 60.0;
            // Above the threshold the excess is divided by the ratio: at 4:1, 12 dB over comes out
            // as 3 dB over.
            const double expected = v <= T ? v : T + (v - T) / r;
            ASSERT_NEAR(outputLevel(heights[i], h, 60.0), expected, 1e-4) << "COMP ratio " << r << " at " << v;
        }
        dyn_compressorHeights(heights, 120, h, 1, -30.0f, static_cast<float>(r), 0.0f);
        for (int i = 0; i < 120; ++i)
        {
            const double v = (i / static_cast<double>(h) - 1.0) * 60.0;
            // Mode 1 works below the threshold and multiplies the distance instead. Rounding
            // errors are multiplied too, hence a tolerance of 1e-3 against 1e-4 above.
            const double expected = v >= T ? v : T + (v - T) * r;
            ASSERT_NEAR(outputLevel(heights[i], h, 60.0), expected, 1e-3) << "EXP ratio " << r << " at " << v;
        }
    }
}

TEST_F(DynGraph, KneeRoundsTheCornerOverItsWidth)
{
    // 60 pixels high: one dB per column, inputs -60 to +59 dB.
    const int h = 60;
    float hard[120];
    float soft[120];
    dyn_compressorHeights(hard, 120, h, 0, -30.0f, 4.0f, 0.0f);
    dyn_compressorHeights(soft, 120, h, 0, -30.0f, 4.0f, 5.0f);
    const double T = -30.0 * stepDb / 6.0;
    // 0.6 x 5 x 6.02 is about 18.06 dB, so the knee runs from about -48.2 to -12.0 dB. Outside it
    // the soft curve must be straight below and equal to the hard one above; inside, just the
    // threshold column is checked.
    const double width = 0.6 * 5 * stepDb; // about 18 dB either side
    for (int i = 0; i < 120; ++i)
    {
        const double v = i - 60.0;
        if (v < T - width)
        {
            EXPECT_NEAR(outputLevel(soft[i], h, 60.0), v, 1e-4) << v;
        }
        if (v > T + width)
        {
            EXPECT_NEAR(soft[i], hard[i], 1e-4) << v;
        }
    }
    // At the threshold the hard corner has not started; the knee has.
    const int atT = static_cast<int>(std::lround(T + 60.0));
    // The threshold falls on column 30, as -30.10 + 60 rounds to 30. The knee must already take
    // more than 2 dB there.
    EXPECT_NEAR(outputLevel(hard[atT], h, 60.0), atT - 60.0, 0.5);
    EXPECT_LT(outputLevel(soft[atT], h, 60.0), atT - 60.0 - 2.0);
}

TEST_F(DynGraph, GateModes)
{
    const int h = 80; // one dB per pixel
    float heights[120];
    const double T = -40.0;
    struct
    {
        const char* name;
        int mode;
        double below;  // output minus input below the threshold, as a function of v - T
        double above;
        // Extra dB of cut per dB below the threshold; 0 means the full range is applied at once.
        int slope;
    } const modes[] = {
        { "EXP2", 0, -30, 0, 1 }, { "EXP3", 1, -30, 0, 2 }, { "EXP4", 2, -30, 0, 3 },
        { "GATE", 3, -30, 0, 0 }, { "DUCK", 4, 0, -30, 0 },
    };
    for (const auto& m : modes)
    {
        dyn_gateHeights(heights, 120, h, m.mode, -40.0f, 30.0f);
        for (int i = 0; i < 120; ++i)
        {
            const double v = (i / static_cast<double>(h) - 1.0) * 80.0;
            double g = m.above;
            // The cut grows with the slope until it reaches the range. For EXP3 an input of -50 is
            // 10 dB under, cut by 20 and drawn at -70; at -60 the 40 dB due are held at 30, giving
            // -90.
            if (v < T)
                g = m.slope == 0 ? m.below : std::max(m.below, (v - T) * m.slope);
            ASSERT_NEAR(outputLevel(heights[i], h, 80.0), v + g, 1e-3) << m.name << " at " << v;
        }
    }
    // "GATE" with 60 dB range drops straight down at the threshold.
    dyn_gateHeights(heights, 120, h, 3, -40.0f, 60.0f);
    // Heights shrink as the level rises, so the steepest jump upwards is the most negative
    // difference between neighbouring columns.
    float drop = 0.0f;
    for (int i = 1; i < 120; ++i)
        drop = std::min(drop, heights[i] - heights[i - 1]);
    // The 60 dB of range plus the one dB the input rises over the column.
    EXPECT_NEAR(drop, -61.0f, 1e-3f);
}

TEST_F(DynGraph, SettersReadTheStripAndKeepTheirWidth)
{
    gate(4, 3, -20.0f, 40.0f);
    // At 80 pixels one column is one dB: column 50 is an input of -30, under the -20 threshold and
    // cut by 40, and column 70 is -10, which passes unchanged.
    graph.setSize(110, 80);
    graph.setGateDiag(4);
    EXPECT_NEAR(outputLevel(graph.heights[50], 80, 80.0), -30.0 - 40.0, 1e-3);
    EXPECT_NEAR(outputLevel(graph.heights[70], 80, 80.0), -10.0, 1e-3);

    // No gate on a bus, no dynamics on an auxiliary input: nothing changes.
    const float before = graph.heights[50];
    graph.setGateDiag(50);
    graph.setDynDiag(35);
    EXPECT_EQ(graph.heights[50], before);

    // With no width the compressor just set is not drawn into the heights: they read 110 - i, from
    // 110 in column 0 to 1 in column 109.
    Cdyngraph empty;
    empty.setSize(0, 76);
    compressor(0, 0, -40.0f, 11, 0.0f);
    empty.setDynDiag(0);
    EXPECT_EQ(empty.heights[0], 110.0f);
    EXPECT_EQ(empty.heights[109], 1.0f);

    Cdyngraph wide;
    // Wider than the heights array, so columns() must stop at maxColumns. The snapshot then paints
    // at that width, with no check on the picture.
    wide.setSize(400, 76);
    wide.setDynDiag(0);
    EXPECT_EQ(wide.columns(), Cdyngraph::maxColumns);
    snapshot(wide);
}

TEST_F(DynGraph, PointsAboveTheTopAreLeftOut)
{
    graph.setSize(110, 80);
    // Fills the heights directly, bypassing the setters: a flat line at 50 with a stretch at 0.5,
    // right at the top edge.
    for (int i = 0; i < Cdyngraph::maxColumns; ++i)
        graph.heights[i] = i >= 40 && i <= 60 ? 0.5f : 50.0f;
    const auto image = snapshot(graph);
    EXPECT_TRUE(isColour(image, 20, 50, graph.line));
    // Looks at the inside of the stretch only, away from the columns where the line breaks off and
    // resumes.
    for (int x = 45; x <= 58; ++x)
        EXPECT_FALSE(isColour(image, x, 1, graph.line)) << x;
    EXPECT_TRUE(isColour(image, 80, 50, graph.line));
}

TEST_F(DynGraph, Pictures)
{
    compressor(0, 0, -20.0f, 6, 3.0f);
    graph.setDynDiag(0);
    savePicture(graph, "dyn_compressor.png");
    gate(0, 1, -50.0f, 40.0f);
    graph.setGateDiag(0);
    savePicture(graph, "dyn_gate_exp3.png");
}

// ---- Envelope ----

TEST(EnvelopeShape, Widths)
{
    // With all times zero both edges meet in the middle of the 110 pixels, and the top lies 36
    // pixels above the bottom.
    const auto zero = envelope_shape(110, 76, 0, 0, 0);
    EXPECT_EQ(zero.left, 55);
    EXPECT_EQ(zero.right, 55);
    EXPECT_EQ(zero.top, 76 - 36);
    EXPECT_EQ(zero.attackWidth, 0);
    EXPECT_EQ(zero.releaseWidth, 0);
    // The longest times here give 36 pixels to each of the three parts; the hold part is centred,
    // so it runs from 37 to 73.
    const auto full = envelope_shape(110, 76, 120, 100, 100);
    EXPECT_EQ(full.attackWidth, 36);
    EXPECT_EQ(full.releaseWidth, 36);
    EXPECT_EQ(full.left, 55 - 18);
    EXPECT_EQ(full.right, 55 + 18);
}

class TimeCurve : public GraphTreeTest
{
protected:
    // Takes any node and finds the parameters by name, so one helper serves both the gate and the
    // dynamics block. The node must have all three children.
    static void times(Cnode* block, int attack, int hold, int release)
    {
        auto* first = static_cast<Cparam*>(block->locateChild("attack"));
        first->setInt(attack);
        static_cast<Cparam*>(block->locateChild("hold"))->setInt(hold);
        static_cast<Cparam*>(block->locateChild("release"))->setInt(release);
    }
};

TEST_F(TimeCurve, ZeroTimesDrawOneVerticalLine)
{
    times(root->strips[2]->gate, 0, 0, 0);
    CtimeCurve curve;
    curve.strip = 2;
    curve.setSize(110, 76);
    const auto image = snapshot(curve);
    // Row 60 lies below the shape's top at 40 and meets the line itself; row 2 lies above it and
    // can meet just the hold marks, which cover columns 54 and 55.
    EXPECT_TRUE(isColour(image, 55, 60, curve.stroke));
    EXPECT_TRUE(isColour(image, 55, 2, curve.stroke)); // hold marks, full height
    EXPECT_TRUE(isColour(image, 54, 2, curve.stroke));
    EXPECT_FALSE(isColour(image, 56, 2, curve.stroke));
    EXPECT_FALSE(isColour(image, 30, 60, curve.stroke));
}

TEST_F(TimeCurve, ReadsTheKindsBlock)
{
    times(root->strips[2]->gate, 0, 0, 0);
    // The two blocks get opposite extremes: had the gate been read, everything would sit at column
    // 55 and the marks near 37 and 73 would be missing.
    times(root->strips[2]->dyn, 120, 100, 100);
    CtimeCurve curve;
    curve.strip = 2;
    curve.kind = CtimeCurve::KIND_DYN;
    curve.setSize(110, 76);
    auto image = snapshot(curve);
    EXPECT_TRUE(isColour(image, 37, 2, curve.stroke));
    EXPECT_TRUE(isColour(image, 72, 2, curve.stroke));
    EXPECT_FALSE(isColour(image, 55, 60, curve.background)); // filled
    savePicture(curve, "envelope.png");

    curve.strip = 35; // an auxiliary input has neither block
    image = snapshot(curve);
    EXPECT_TRUE(isColour(image, 55, 60, curve.background));
    EXPECT_TRUE(isColour(image, 37, 2, curve.background));
}

// ---- Key filter ----

TEST(KeyFilterCurve, BandPassPeaksAtZeroDbOnTheMarker)
{
    CenvCurve curve;
    curve.setSize(200, 100);
    curve.stroke = juce::Colour(0xff63a9ff);
    curve.fill = juce::Colour(0x8063a9ff);
    curve.setCoeffs(4, 1000.0f); // "1.0"
    EXPECT_NEAR(filter_level(curve.coeffs, 1, 1000.0f), 0.0, 1e-6);
    // Frequency runs logarithmically over three decades from 20 Hz, so 1000 Hz lies at 200 x
    // log(50) / log(1000), column 113.
    const int marker = static_cast<int>(200 * std::log(1000.0 / 20.0) / std::log(1000.0));
    const auto image = snapshot(curve);
    // 0 dB lies at 30 % of the height; nothing of the curve above it.
    EXPECT_TRUE(isColour(image, marker, 30, curve.stroke));
    EXPECT_TRUE(isColour(image, marker, 5, curve.stroke)); // the marker line itself
    // Row 27 is three pixels above the 0 dB row. The marker's own column is left out, since its
    // line crosses that row.
    for (int x : { marker - 40, marker - 10, marker + 10, marker + 40 })
        EXPECT_FALSE(isColour(image, x, 27, curve.stroke)) << x;
    EXPECT_FLOAT_EQ(curve.levelY(0.0), 30.0f);
    // 20 dB take the 70 pixels below the 0 dB row, 3.5 per dB, so the 30 pixels above it hold 30 /
    // 3.5 = 8.571 dB.
    EXPECT_NEAR(curve.levelY(8.571), 0.0f, 0.01f);
    EXPECT_NEAR(curve.levelY(-20.0), 100.0f, 0.01f);

    juce::FileOutputStream out(testOutputFolder().getChildFile("keyfilter.png"));
    out.setPosition(0);
    out.truncate();
    juce::PNGImageFormat().writeImageToStream(image, out);
}
