// The analyser graph frame by frame: peak hold, automatic gain with its
// pauses, the source label, bar heights and the spectrogram rows.
#include "graph_env.h"

#include "widgets/rta_curve.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace
{
int16_t frame[CrtaCurve::bands];

const int16_t* frameSource() { return frame; }

void fillFrame(int level) { std::fill(std::begin(frame), std::end(frame), static_cast<int16_t>(level)); }

class Analyser : public GraphTreeTest
{
protected:
    void SetUp() override
    {
        GraphTreeTest::SetUp();
        curve.setSize(400, 140);
        for (int k = 0; k <= CrtaCurve::bands; ++k)
            curve.edges[k] = k * curve.getWidth() / CrtaCurve::bands;
        curve.scale = curve.getHeight() * 128 / 35;
        curve.offset = 0;
        curve.dataSource = frameSource;
        root->prefs->rta->peakhold->setInt(0);
        root->stat->rtasource->setInt(0);
        lastup = false;
        fillFrame(-20000);
    }

    // One analyser frame: new data, then a paint into a scratch image.
    juce::Image show()
    {
        curve.newData = true;
        return paintNow();
    }

    juce::Image paintNow()
    {
        juce::Image image(juce::Image::ARGB, curve.getWidth(), curve.getHeight(), true);
        juce::Graphics g(image);
        curve.paint(g);
        return image;
    }

    CrtaCurve curve;
};
} // namespace

TEST_F(Analyser, PeakHoldTwoSecondsStaysFortyFramesThenFalls)
{
    root->prefs->rta->peakhold->setInt(2); // "2s"
    fillFrame(-256);
    show();
    EXPECT_EQ(curve.peak[7], -256);
    fillFrame(-20000);
    for (int f = 1; f < 40; ++f)
    {
        show();
        ASSERT_EQ(curve.peak[7], -256) << "frame " << f;
    }
    show();
    EXPECT_EQ(curve.peak[7], -256 - 25);
    show();
    EXPECT_EQ(curve.peak[7], -256 - 50);
    // A louder band takes the peak back and starts a new hold.
    fillFrame(0);
    show();
    EXPECT_EQ(curve.peak[7], 0);
    EXPECT_EQ(curve.hold[7], 0);
}

TEST_F(Analyser, PeakHoldOffFollowsTheLevelWithoutMarks)
{
    fillFrame(-1000);
    show();
    fillFrame(-3000);
    show();
    EXPECT_EQ(curve.peak[0], -3000);
    EXPECT_EQ(curve.marker[0], -1);
}

TEST_F(Analyser, MarkerIsDrawnAFrameLateAboveTheBar)
{
    root->prefs->rta->peakhold->setInt(1);
    fillFrame(0); // full scale: a full bar
    auto image = show();
    EXPECT_EQ(curve.marker[3], curve.getHeight());
    fillFrame(-35 * 256 / 2); // half the range
    image = show();
    const int x = curve.edges[3] + 1;
    const juce::Colour mark = image.getPixelAt(x, 0);
    EXPECT_GT(mark.getAlpha(), 0);
    EXPECT_EQ(mark.getRed(), 0x80);
    EXPECT_EQ(mark.getGreen(), 0xff);
    const int barTop = curve.getHeight() - curve.getHeight() / 2;
    EXPECT_EQ(image.getPixelAt(x, barTop + 2).getARGB(), curve.bar.getARGB());
    EXPECT_EQ(image.getPixelAt(x, barTop - 10).getAlpha(), 0);
}

TEST_F(Analyser, BarHeightsOverTheRange)
{
    struct
    {
        int level; // 1/256 dB
        int height;
    } const cases[] = { { 10 * 256, 140 }, { 0, 140 }, { -35 * 256, 0 }, { -40 * 256, -20 }, { -175 * 128 / 5, 70 } };
    for (const auto& c : cases)
    {
        int previous = 0;
        EXPECT_EQ(curve.stepBand(0, c.level, 140, 0, previous), std::min(140, c.height)) << c.level;
    }
    fillFrame(0);
    auto image = show();
    EXPECT_EQ(image.getPixelAt(200, 0).getARGB(), curve.bar.getARGB());
    fillFrame(-35 * 256);
    image = show();
    EXPECT_EQ(image.getPixelAt(200, 139).getAlpha(), 0);
}

TEST_F(Analyser, OpacityScalesTheBars)
{
    curve.opacity = 0.5f;
    fillFrame(0);
    const auto image = show();
    EXPECT_EQ(image.getPixelAt(200, 100).getAlpha(), 128);
}

TEST_F(Analyser, NoDataSourceDrawsNothingAndKeepsTheFlag)
{
    curve.dataSource = nullptr;
    curve.showGrid = true;
    fillFrame(0);
    const auto image = show();
    EXPECT_TRUE(curve.newData);
    // Grid lines, but no bar colour anywhere.
    bool grid = false;
    for (int x = 0; x < image.getWidth(); ++x)
    {
        ASSERT_NE(image.getPixelAt(x, 130).getARGB(), curve.bar.getARGB());
        grid = grid || image.getPixelAt(x, 130).getARGB() == curve.grid.getARGB();
    }
    EXPECT_TRUE(grid);
    // With a source, a paint without new data draws no bars in bar mode.
    curve.dataSource = frameSource;
    curve.newData = false;
    const auto empty = paintNow();
    EXPECT_NE(empty.getPixelAt(200, 130).getARGB(), curve.bar.getARGB());
}

TEST_F(Analyser, AutomaticGainInBarModePausesOnATurn)
{
    curve.autoGain = true;
    curve.maxOffset = 60;
    fillFrame(-40 * 256); // quiet: the offset has to rise
    show();
    EXPECT_EQ(curve.offset, 64);
    EXPECT_TRUE(lastup);
    EXPECT_EQ(curve.countdown, 20); // the first step is a turn from "down"
    for (int f = 0; f < 20; ++f)
        show();
    EXPECT_EQ(curve.offset, 64);
    show();
    show();
    EXPECT_EQ(curve.offset, 192);

    fillFrame(-10 * 256); // now too loud on average: turn down, then wait
    show();
    EXPECT_EQ(curve.offset, 128);
    EXPECT_FALSE(lastup);
    for (int f = 0; f < 20; ++f)
        show();
    EXPECT_EQ(curve.offset, 128);
    show();
    EXPECT_EQ(curve.offset, 64);
    EXPECT_NEAR(root->prefs->rta->gain30->getFloat(), 0.0f, 1e-6f);

    // A band at full scale pulls the offset straight down to it.
    frame[50] = 100;
    show();
    EXPECT_EQ(curve.offset, -100);
    EXPECT_EQ(curve.countdown, 20);
}

TEST_F(Analyser, AutomaticGainStopsAtItsLimitsAndWritesThePreferences)
{
    curve.autoGain = true;
    curve.maxOffset = 1; // 256 units
    curve.offset = 256;
    lastup = true;
    fillFrame(-60 * 256);
    show();
    EXPECT_EQ(curve.offset, 256);
    curve.offset = 30 * 256 + 32;
    curve.maxOffset = 60;
    show();
    EXPECT_EQ(curve.offset, 30 * 256 + 96);
    EXPECT_EQ(root->prefs->rta->gain->value, 5);    // 30 dB in 6 dB steps
    EXPECT_EQ(root->prefs->rta->gain30->value, 10); // the top of 0 to 30
}

TEST_F(Analyser, SourceLabels)
{
    struct
    {
        int source;
        const char* name;
        const char* tap;
    } const cases[] = {
        { 0, "Ch01", "Pre" },   { 98, "Ch01", "Post" }, { 72, "Monitor", "" }, { 170, "Monitor", "" },
        { 70, "Main", "Pre" },  { 73, "Talk", "Pre" },  { 195, "GEQ8", "Post" }, { 47, "Fx4R", "Pre" },
        { 63, "Bs16", "Pre" },  { 196, "", "Post" },
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(CrtaCurve::sourceName(c.source), juce::String(c.name)) << c.source;
        EXPECT_EQ(CrtaCurve::sourceTap(c.source), juce::String(c.tap)) << c.source;
    }
    EXPECT_STREQ(rtasrctxt[72], "Mon");
}

TEST_F(Analyser, Palette)
{
    EXPECT_EQ(curve.palette[0], 0u);
    struct
    {
        int entry;
        juce::uint32 argb;
    } const cases[] = { { 1, 0xb0000005 },  { 49, 0xb00000fa },  { 50, 0xb00000ff }, { 99, 0xb000faff },
                        { 100, 0xb000fffa }, { 149, 0xb000ff00 }, { 150, 0xb000ff00 }, { 199, 0xb0faff00 },
                        { 200, 0xb0fffa00 }, { 249, 0xb0ff0000 } };
    for (const auto& c : cases)
        EXPECT_EQ(curve.palette[c.entry], c.argb) << c.entry;
}

TEST_F(Analyser, SpectrogramRows)
{
    struct
    {
        int level;
        int index;
    } const cases[] = { { 2560, 249 }, { 0, 249 }, { -1, 248 }, { -30 * 256, 0 }, { -90 * 256, 0 }, { -15 * 256, 124 } };
    for (const auto& c : cases)
        EXPECT_EQ(CrtaCurve::spectrumIndex(c.level), c.index) << c.level;

    curve.spectrogram = true;
    curve.setSize(400, 140);
    curve.resized();
    ASSERT_EQ(curve.specImage.getWidth(), 400);
    ASSERT_EQ(curve.specImage.getHeight(), 140);
    fillFrame(0);
    show();
    EXPECT_GE(curve.specImage.getPixelAt(10, 139).getRed(), 250);
    fillFrame(-40 * 256);
    show();
    EXPECT_EQ(curve.specImage.getPixelAt(10, 139).getAlpha(), 0);
    EXPECT_GE(curve.specImage.getPixelAt(10, 138).getRed(), 250);
    // Without new data the picture stays as it is.
    paintNow();
    EXPECT_GE(curve.specImage.getPixelAt(10, 138).getRed(), 250);
    curve.clearSpecImage();
    EXPECT_EQ(curve.specImage.getPixelAt(10, 138).getAlpha(), 0);
}

TEST_F(Analyser, NarrowSpectrogramStillCountsEveryBand)
{
    curve.spectrogram = true;
    curve.autoGain = true;
    curve.setSize(60, 50);
    curve.resized();
    for (int k = 0; k <= CrtaCurve::bands; ++k)
        curve.edges[k] = k * 60 / CrtaCurve::bands;
    ASSERT_EQ(curve.edges[0], curve.edges[1]); // band 0 has no column
    fillFrame(-40 * 256);
    frame[0] = 500;
    show();
    EXPECT_EQ(curve.offset, -500);
    EXPECT_EQ(curve.countdown, 10);
}

TEST_F(Analyser, SpectrogramAutomaticGainTarget)
{
    curve.spectrogram = true;
    curve.autoGain = true;
    curve.resized();
    curve.offset = 256;
    fillFrame(-20 * 256); // louder than about -28 dB: lower the offset
    show();
    EXPECT_EQ(curve.offset, 192);
    fillFrame(-40 * 256);
    show();
    EXPECT_EQ(curve.offset, 256);
}

TEST_F(Analyser, OnItsOwnBackgroundTheGraphLooksAsOnItsOwnersBackground)
{
    curve.showGrid = true;
    curve.setSize(600, 240);
    root->stat->rtasource->setInt(98 + 5); // a name and "Post" in the corner
    const auto picture = [&] {
        juce::Image image(juce::Image::ARGB, 600, 240, true);
        juce::Graphics g(image);
        g.fillAll(curve.background);
        curve.newData = false;
        curve.paint(g);
        return image;
    };
    const juce::Image seenThrough = picture();
    curve.fillBackground();
    ASSERT_TRUE(curve.isOpaque());
    const juce::Image own = picture();
    int differing = 0;
    for (int y = 0; y < 240; ++y)
        for (int x = 0; x < 600; ++x)
            differing += own.getPixelAt(x, y) != seenThrough.getPixelAt(x, y) ? 1 : 0;
    EXPECT_EQ(differing, 0);
}

TEST_F(Analyser, Pictures)
{
    curve.showGrid = true;
    curve.setSize(600, 240);
    for (int k = 0; k <= CrtaCurve::bands; ++k)
        curve.edges[k] = k * 600 / CrtaCurve::bands;
    curve.scale = 240 * 128 / 60;
    curve.offset = 18 * 256;
    root->prefs->rta->peakhold->setInt(2);
    root->stat->rtasource->setInt(98 + 5);
    for (int f = 0; f < 12; ++f)
    {
        for (int k = 0; k < CrtaCurve::bands; ++k)
            frame[k] = static_cast<int16_t>(-256 * (30 + (k * 7 + f * 13) % 25) + (f < 6 ? 0 : -1500));
        show();
    }
    juce::Image picture(juce::Image::ARGB, 600, 240, true);
    {
        juce::Graphics g(picture);
        g.fillAll(juce::Colours::black);
        curve.newData = true;
        curve.paint(g);
    }
    juce::FileOutputStream out(testOutputFolder().getChildFile("rta_bars.png"));
    out.setPosition(0);
    out.truncate();
    juce::PNGImageFormat().writeImageToStream(picture, out);

    curve.spectrogram = true;
    curve.resized();
    for (int f = 0; f < 240; ++f)
    {
        for (int k = 0; k < CrtaCurve::bands; ++k)
            frame[k] = static_cast<int16_t>(-256 * (std::abs(k - 50 - (f % 40)) / 2 + 20));
        show();
    }
    juce::Image spectrum(juce::Image::ARGB, 600, 240, true);
    {
        juce::Graphics g(spectrum);
        g.fillAll(juce::Colours::black);
        curve.paint(g);
    }
    juce::FileOutputStream specOut(testOutputFolder().getChildFile("rta_spectrum.png"));
    specOut.setPosition(0);
    specOut.truncate();
    juce::PNGImageFormat().writeImageToStream(spectrum, specOut);
}

// A graph that takes its frames one by one repaints only the rows they
// change, in rectangles that cost no more than one over all of them; what
// the screen then holds is the picture a whole paint of each
// frame draws over its owner's background, with marks held, falling and
// cleared, on its own background (which it keeps as a picture) and over its
// owner's, on screens with and without alpha.
TEST_F(Analyser, TakenFramesRepaintOnlyWhatChangedAndLookAsWholePaints)
{
    const auto level = [](int k, int f) {
        if (f >= 14 && f < 17)
            return CrtaCurve::noLevel; // silence: bars and marks go
        // A spectrum drifting a band or so a frame, 8 dB lower from frame 8,
        // so that the marks fall.
        const double wave = std::sin(2.0 * juce::MathConstants<double>::pi * (k / 100.0 + f / 60.0));
        return static_cast<int>(-256 * (36 + 12 * wave + (f >= 8 ? 8 : 0)));
    };
    struct Case
    {
        bool ownBackground;
        juce::Image::PixelFormat screenFormat;
    };
    for (const Case& kind : { Case{ true, juce::Image::ARGB }, Case{ true, juce::Image::RGB },
                              Case{ false, juce::Image::ARGB }, Case{ false, juce::Image::RGB } })
    {
        const bool ownBackground = kind.ownBackground;
        SCOPED_TRACE(ownBackground ? "own background" : "owner's background");
        SCOPED_TRACE(kind.screenFormat == juce::Image::RGB ? "RGB screen" : "ARGB screen");
        root->prefs->rta->peakhold->setInt(1);
        CrtaCurve taking, whole;
        for (CrtaCurve* c : { &taking, &whole })
        {
            c->setSize(600, 240);
            for (int k = 0; k <= CrtaCurve::bands; ++k)
                c->edges[k] = k * 600 / CrtaCurve::bands;
            c->scale = 240 * 128 / 35;
            c->offset = 24 * 256;
            c->showGrid = true;
            c->dataSource = frameSource;
        }
        // The whole paints are drawn, see-through, over the owner's
        // background.
        if (ownBackground)
            taking.fillBackground();
        const auto paintInto = [](CrtaCurve& c, juce::Image& image, const juce::RectangleList<int>& area) {
            juce::Graphics g(image);
            g.reduceClipRegion(area);
            g.fillAll(c.background); // the owner's part, where the graph is see-through
            c.paint(g);
        };
        juce::Image screen(kind.screenFormat, 600, 240, true);
        int changedPixels = 0;
        // Now and then two frames come before a paint: it repaints what both
        // changed.
        juce::RectangleList<int> unpainted;
        for (int f = 0; f < 24; ++f)
        {
            const bool paintLater = f % 5 == 3;
            SCOPED_TRACE(f);
            for (int k = 0; k < CrtaCurve::bands; ++k)
                frame[k] = static_cast<int16_t>(std::max<int>(-32768, level(k, f)));
            if (f == 0)
            {
                taking.newData = true;
                paintInto(taking, screen, juce::Rectangle<int>(600, 240));
            }
            else
            {
                const juce::RectangleList<int> area = taking.stepShownBars();
                EXPECT_EQ(taking.hasFrameToDraw(), !area.isEmpty());
                // Each rectangle is cleared, sent and acknowledged on its own:
                // together they never cost more than one over all of them.
                int pixels = 0;
                for (const auto& r : area)
                    pixels += r.getWidth() * r.getHeight();
                const auto bounds = area.getBounds();
                EXPECT_LE(pixels + area.getNumRectangles() * CrtaCurve::rectangleCharge,
                          bounds.getWidth() * bounds.getHeight() + CrtaCurve::rectangleCharge);
                for (const auto& r : area)
                    changedPixels += r.getWidth() * r.getHeight();
                unpainted.add(area);
                if (!paintLater && !unpainted.isEmpty())
                {
                    paintInto(taking, screen, unpainted);
                    unpainted.clear();
                }
            }
            whole.newData = true;
            juce::Image expected(kind.screenFormat, 600, 240, true);
            paintInto(whole, expected, juce::Rectangle<int>(600, 240));
            if (paintLater)
                continue;
            int differing = 0;
            for (int y = 0; y < 240; ++y)
                for (int x = 0; x < 600; ++x)
                    differing += screen.getPixelAt(x, y) != expected.getPixelAt(x, y) ? 1 : 0;
            ASSERT_EQ(differing, 0);
        }
        // Silence and the drop repaint most of the graph, the drift little:
        // a fifth of the whole graph's repaints at most.
        EXPECT_LT(changedPixels, 23 * 600 * 240 / 5);
    }
}

// The rows a frame changes are repainted as few rectangles as pay: bands
// side by side share one, bands far apart get one each, and a frame that
// changes nothing repaints nothing.
TEST_F(Analyser, ChangedBandsAreRepaintedInRectanglesThatPay)
{
    struct Case
    {
        const char* name;
        std::vector<int> bands; // raised by 1 dB
        std::vector<juce::Rectangle<int>> repainted;
    };
    // 6 pixels a band; 1 dB is 8 rows above the bars' tops at row 80.
    const Case cases[] = {
        { "nothing", {}, {} },
        { "one band", { 40 }, { { 240, 72, 6, 8 } } },
        { "neighbours", { 40, 41, 42 }, { { 240, 72, 18, 8 } } },
        { "a gap narrower than a rectangle's charge", { 40, 44 }, { { 240, 72, 30, 8 } } },
        { "far apart", { 5, 90 }, { { 30, 72, 6, 8 }, { 540, 72, 6, 8 } } },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        curve.setSize(600, 240);
        for (int k = 0; k <= CrtaCurve::bands; ++k)
            curve.edges[k] = k * 600 / CrtaCurve::bands;
        curve.scale = 240 * 128 / 30; // 8 rows a dB
        curve.offset = 0;
        fillFrame(-10 * 256); // the bars' tops at row 80
        show();
        show();
        for (const int k : c.bands)
            frame[k] = -9 * 256;
        const juce::RectangleList<int> area = curve.stepShownBars();
        EXPECT_EQ(curve.hasFrameToDraw(), !c.bands.empty());
        std::vector<juce::Rectangle<int>> got(area.begin(), area.end());
        std::sort(got.begin(), got.end(), [](auto a, auto b) { return a.getX() < b.getX(); });
        EXPECT_EQ(got, c.repainted);
    }
}

// takeFrame steps at once and repaints rows only on a graph that shows
// every bar it last drew; otherwise the whole graph is stepped at its paint.
TEST_F(Analyser, TakenFramesRepaintTheWholeGraphOnlyWhenTheyMust)
{
    if (!haveDisplay())
        GTEST_SKIP() << "a graph on screen needs a window";
    struct Case
    {
        const char* name;
        std::function<void(CrtaCurve&)> change;
        bool whole;
    };
    const Case cases[] = {
        { "drawn and on screen", [](CrtaCurve&) {}, false },
        { "hidden", [](CrtaCurve& c) { c.setVisible(false); }, true },
        { "spectrogram", [](CrtaCurve& c) { c.spectrogram = true; }, true },
        { "an expose took the bars", [](CrtaCurve& c) { snapshot(c); }, true },
        { "a new source in the corner", [](CrtaCurve&) { root->stat->rtasource->setInt(5); }, true },
        { "a new size", [](CrtaCurve& c) { c.setSize(300, 140); }, true },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        root->stat->rtasource->setInt(0);
        curve.fillBackground();
        curve.addToDesktop(0);
        curve.setVisible(true);
        fillFrame(-20 * 256);
        curve.newData = true;
        snapshot(curve);
        c.change(curve);
        fillFrame(-10 * 256);
        curve.takeFrame();
        EXPECT_EQ(curve.newData, c.whole);
        EXPECT_TRUE(curve.hasFrameToDraw());
        curve.removeFromDesktop();
        curve.setSize(400, 140);
        curve.spectrogram = false;
    }
}
