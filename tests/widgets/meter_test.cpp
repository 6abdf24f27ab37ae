// Level, gain-reduction and automix meters: ballistics, the lit height of a
// bar, the console link, bad meter values and the LED lamps.
#include "meter_link.h"
#include "widget_env.h"

#include "widgets/gradmetercontrol.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace
{
constexpr int barHeight = 140;

// A meter of the given type laid out so that its bar is barHeight high.
std::unique_ptr<gMeter> meter(GradMeterType type, int bars = 1)
{
    auto m = std::make_unique<gMeter>(type);
    m->barCount = bars;
    m->setSize(40, barHeight + m->topMargin + 2);
    return m;
}

float lit(const kMeter& bar) { return (static_cast<float>(bar.getHeight()) - bar.darkHeight) / static_cast<float>(bar.getHeight()); }

float linear(float dB) { return std::pow(10.0f, dB / 20.0f); }

class MeterTest : public ::testing::Test
{
protected:
    LinkUp link;
};

TEST_F(MeterTest, LevelsInDecibels)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    struct Case
    {
        float lin;
        float dB;
    };
    const Case cases[] = {
        { 1.0f, 0.0f },      { 0.1f, -20.0f },     { 0.0f, -127.0f },   { 5e-7f, -127.0f }, { -1.0f, -127.0f },
        { nan, -127.0f },    { -inf, -127.0f },    { inf, 20.0f },      { 1e30f, 20.0f },   { 2.0f, 6.0206f },
    };
    for (const auto& c : cases)
        EXPECT_NEAR(meter_dB(c.lin), c.dB, 1e-3) << c.lin;
}

TEST_F(MeterTest, LevelMeterRisesAtOnceAndFallsAtMostThreeDecibels)
{
    auto m = meter(1);
    m->level[0] = -20.0f;
    std::vector<float> fall;
    for (int i = 0; i < 20; ++i)
    {
        m->setMeter(0, 0.0f);
        fall.push_back(m->level[0]);
    }
    for (int i = 0; i < 17; ++i)
        EXPECT_FLOAT_EQ(fall[i], -23.0f - 3.0f * i) << i;
    EXPECT_FLOAT_EQ(fall[17], -71.0f);
    EXPECT_FLOAT_EQ(fall[19], -71.0f);
    EXPECT_FLOAT_EQ(m->bars[0]->darkHeight, barHeight);

    m->setMeter(0, linear(-5.0f));
    EXPECT_NEAR(m->level[0], -5.0f, 1e-4);
}

TEST_F(MeterTest, SmallFallsStepOneDecibelOrHold)
{
    struct Case
    {
        float from;
        float to;
        float shown;
    };
    const Case cases[] = { { -10.0f, -11.5f, -11.0f }, { -10.0f, -10.5f, -10.0f }, { -10.0f, -12.9f, -11.0f },
                           { -10.0f, -13.5f, -13.0f }, { -71.0f, -80.0f, -71.0f } };
    for (const auto& c : cases)
    {
        auto m = meter(0);
        m->level[0] = c.from;
        m->setMeter(0, linear(c.to));
        EXPECT_NEAR(m->level[0], c.shown, 1e-4) << c.from << " receiving " << c.to;
    }
}

// With the floor -70 the top 10 dB take twice the space: 0 dB full, -10 dB
// at 5/7, -60 dB empty.
TEST_F(MeterTest, LevelBarHeight)
{
    struct Case
    {
        float dB;
        float lit;
    };
    const Case cases[] = { { 0.0f, 1.0f }, { -10.0f, 5.0f / 7 }, { -30.0f, 3.0f / 7 }, { -60.0f, 0.0f }, { 6.0f, 1.0f } };
    for (const auto& c : cases)
    {
        auto m = meter(1);
        m->setMeter(0, linear(c.dB));
        EXPECT_NEAR(std::min(lit(*m->bars[0]), 1.0f), c.lit, 1e-3) << c.dB;
    }
}

TEST_F(MeterTest, GainReductionHangsFromTheTop)
{
    auto m = meter(3);
    m->setMeter(0, 0.5f);
    EXPECT_NEAR(m->level[0], -11.98f, 1e-2);
    EXPECT_NEAR(lit(*m->bars[0]), 6.02f / 18, 1e-3);

    m->setMeter(0, 2.0f); // gain above unity: no reduction
    EXPECT_FLOAT_EQ(m->level[0], -18.0f);
    EXPECT_FLOAT_EQ(lit(*m->bars[0]), 0.0f);

    m->setMeter(0, 0.0f); // a reduction beyond the range fills the bar
    EXPECT_FLOAT_EQ(m->level[0], 0.0f);
    EXPECT_FLOAT_EQ(lit(*m->bars[0]), 1.0f);
}

TEST_F(MeterTest, AutomixGain)
{
    struct Case
    {
        short gain;
        float level;
        float lit;
    };
    const Case cases[] = { { -1536, -6.0f, 0.5f }, { 0, -12.0f, 0.0f }, { -3072, 0.0f, 1.0f },
                           { 1000, -12.0f, 0.0f }, { -32768, 0.0f, 1.0f }, { -100, -11.609375f, 0.390625f / 12 } };
    for (const auto& c : cases)
    {
        auto m = meter(4);
        m->setAmixMeter(-768); // start from a bar that shows something
        m->setAmixMeter(c.gain);
        EXPECT_FLOAT_EQ(m->level[0], c.level) << c.gain;
        EXPECT_NEAR(lit(*m->bars[0]), c.lit, 1e-5) << c.gain;
    }
}

TEST_F(MeterTest, SixteenBitValues)
{
    auto m = meter(1);
    m->setS16Meter(7, 32767);
    EXPECT_NEAR(m->level[0], 0.0f, 1e-4);
    m->initMeter();
    m->setS16Meter(0, -32768);
    EXPECT_FLOAT_EQ(m->level[0], -70.0f);
}

TEST_F(MeterTest, OfflineMetersStayEmpty)
{
    link.up = false;
    auto level = meter(0, 2);
    level->setMeter(1, 1.0f);
    EXPECT_FLOAT_EQ(level->level[0], -70.0f);
    EXPECT_FLOAT_EQ(level->level[1], -70.0f);
    EXPECT_FLOAT_EQ(lit(*level->bars[1]), 0.0f);

    auto reduction = meter(2);
    reduction->setMeter(0, 0.001f);
    EXPECT_FLOAT_EQ(lit(*reduction->bars[0]), 0.0f);

    // The automix meter keeps what it computed but shows no bar.
    auto automix = meter(4);
    automix->setAmixMeter(-1536);
    EXPECT_FLOAT_EQ(automix->level[0], -6.0f);
    EXPECT_FLOAT_EQ(lit(*automix->bars[0]), 0.0f);
}

TEST_F(MeterTest, BadValuesNeverBreakTheDrawing)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    const float values[] = { nan, inf, -inf, 1e38f, -1e38f, std::numeric_limits<float>::denorm_min() };
    for (const GradMeterType type : { 0, 1, 2, 3, 4, 5, 6 })
    {
        auto m = meter(type, 2);
        m->resized();
        for (const float v : values)
        {
            m->setMeter(0, v);
            m->setMeter(1, v);
            m->setMeter(7, v); // no such bar
            for (const auto& bar : m->bars)
            {
                EXPECT_TRUE(std::isfinite(bar->darkHeight)) << type << " " << v;
                EXPECT_LE(bar->darkHeight, static_cast<float>(bar->getHeight()));
            }
            EXPECT_TRUE(std::isfinite(m->level[0]));
            snapshot(*m);
        }
    }
}

TEST_F(MeterTest, LayoutOfTheBars)
{
    struct Case
    {
        GradMeterType type;
        int bars;
        bool labels;
        juce::Rectangle<int> a;
        juce::Rectangle<int> b;
    };
    // Meters 100 high: top margin 5 gives bars from y 6, 93 high.
    const Case cases[] = {
        { 0, 1, true, { 15, 6, 12, 93 }, {} },        { 0, 2, true, { 12, 6, 8, 93 }, { 22, 6, 8, 93 } },
        { 1, 1, false, { 5, 6, 12, 93 }, {} },        { 1, 1, true, { 15, 6, 12, 93 }, {} },
        { 1, 2, false, { 3, 6, 8, 93 }, { 13, 6, 8, 93 } }, { 3, 1, true, { 10, 1, 10, 93 }, {} },
        { 5, 1, false, { 1, 1, 3, 98 }, {} },
    };
    for (const auto& c : cases)
    {
        gMeter m(c.type);
        m.barCount = c.bars;
        m.levelLabels = c.labels;
        m.setSize(40, 100);
        EXPECT_EQ(m.bars[0]->getBounds(), c.a) << c.type << "/" << c.bars;
        if (c.bars == 2)
        {
            EXPECT_EQ(m.bars[1]->getBounds(), c.b) << c.type;
        }
        EXPECT_FLOAT_EQ(m.bars[0]->darkHeight, static_cast<float>(c.a.getHeight())) << "parked empty";
    }
}

// The scale is painted by the meter itself, its bars by their own paint.
TEST_F(MeterTest, ScaleTicks)
{
    struct Case
    {
        GradMeterType type;
        int x;
        std::vector<int> rows;
    };
    // Height 65: level meters space their ticks (65 - 5) / 14, the others
    // (65 - 5) / 6.
    const Case cases[] = {
        { 0, 14, { 5, 9, 13, 17, 22, 26, 30, 35, 39, 43, 47, 52, 56, 60, 64 } },
        { 2, 8, { 0, 10, 20, 30, 40, 50, 60 } },
        { 3, 8, { 0, 10, 20, 30, 40, 50, 60 } },
    };
    for (const auto& c : cases)
    {
        gMeter m(c.type);
        m.lightColours = true;
        m.setSize(40, 65);
        juce::Image image(juce::Image::ARGB, 40, 65, true);
        {
            juce::Graphics g(image);
            m.paint(g);
        }
        for (int y = 0; y < 65; ++y)
        {
            const bool tick = image.getPixelAt(c.x, y).getARGB() == 0xff8a8a8a;
            const bool expected = std::find(c.rows.begin(), c.rows.end(), y) != c.rows.end();
            EXPECT_EQ(tick, expected) << "type " << c.type << " row " << y;
        }
    }
    gMeter strip(5);
    strip.setSize(5, 40);
    EXPECT_EQ(snapshot(strip).getPixelAt(0, 0).getARGB(), 0xff000000u);
}

TEST_F(MeterTest, BarsDrawTheirKind)
{
    struct Case
    {
        int kind;
        bool topLit; // pixel row 5 of 100 with the bar half lit
        bool bottomLit;
    };
    const Case cases[] = { { 0, false, true }, { 2, false, true }, { 1, true, false }, { 3, true, false } };
    for (const auto& c : cases)
    {
        kMeter bar(c.kind);
        bar.setSize(4, 100);
        bar.darkHeight = 50.0f;
        const juce::Image image = snapshot(bar);
        EXPECT_EQ(image.getPixelAt(1, 5).getAlpha() > 0, c.topLit) << c.kind;
        EXPECT_EQ(image.getPixelAt(1, 95).getAlpha() > 0, c.bottomLit) << c.kind;
    }
    // A level in the top tenth turns red at the top.
    kMeter level(0);
    level.setSize(4, 100);
    level.darkHeight = 0.0f;
    const juce::Colour top = snapshot(level).getPixelAt(1, 0);
    EXPECT_GT(top.getRed(), 200);
    EXPECT_LT(top.getGreen(), 60);
}

// A bar's window: what its components ask it to paint again (the framework
// hands each repaint to the cached image of the window's component before
// the window) and the clip of each of its paints. The paints also hold what
// the X server asks for, such as an expose of the whole window when the
// screen saver comes or goes, which no component asked for.
struct PaintedArea : juce::Component
{
    struct Requests : juce::CachedComponentImage
    {
        explicit Requests(PaintedArea& w) : window(w) {}
        // The window's own component is painted by the window, never
        // through its cached image.
        void paint(juce::Graphics&) override {}
        bool invalidateAll() override { return invalidate(window.getLocalBounds()); }
        bool invalidate(const juce::Rectangle<int>& area) override
        {
            window.requested.push_back(area);
            return true;
        }
        void releaseResources() override {}
        PaintedArea& window;
    };

    PaintedArea() { setCachedComponentImage(new Requests(*this)); }
    void paint(juce::Graphics& g) override { areas.push_back(g.getClipBounds()); }
    // True when the paints since the list was last cleared covered area.
    bool painted(juce::Rectangle<int> area) const
    {
        juce::RectangleList<int> all;
        for (const auto& a : areas)
            all.add(a);
        return all.containsRectangle(area);
    }

    std::vector<juce::Rectangle<int>> areas;
    std::vector<juce::Rectangle<int>> requested;
};

TEST_F(MeterTest, ALevelChangeRepaintsOnlyTheRowsItChanges)
{
    if (!haveDisplay())
        GTEST_SKIP() << "repaints reach the screen only in a window";
    struct Case
    {
        int kind;
        float from, to; // dark heights of a 100-pixel bar
        int top, rows;  // rows repainted in the bar
    };
    const Case cases[] = {
        { 0, 60.0f, 40.0f, 40, 20 },   // rising bar up by 20 rows
        { 2, 40.0f, 42.5f, 40, 3 },    // down by a row and a half, cut rows included
        { 1, 60.0f, 40.0f, 40, 20 },   // hanging bar: its lit edge at 100 - d
        { 3, 100.0f, 99.5f, 0, 1 },    // the first half row of a hanging bar
        { 0, 150.0f, 120.0f, -1, 0 },  // beyond the bar either side: nothing
        { 0, -5.0f, -20.0f, -1, 0 },
    };
    PaintedArea owner;
    owner.setBounds(100, 100, 40, 140);
    owner.addToDesktop(0);
    owner.setVisible(true);
    ASSERT_TRUE(pumpUntil([&] { return !owner.areas.empty(); }));
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.kind);
        kMeter bar(c.kind);
        bar.setBounds(10, 20, 4, 100);
        bar.darkHeight = c.from;
        owner.areas.clear();
        owner.addAndMakeVisible(bar);
        ASSERT_TRUE(pumpUntil([&] { return owner.painted(bar.getBounds()); })) << "the bar reaches the window";
        owner.areas.clear();
        owner.requested.clear();
        // The same height as the bar's floor (-80) gives: v = d f / h.
        bar.showLevel(c.to * bar.floor / 100.0f);
        if (c.rows == 0)
        {
            EXPECT_TRUE(owner.requested.empty());
            continue;
        }
        juce::RectangleList<int> requested;
        for (const auto& area : owner.requested)
            requested.add(area);
        const juce::Rectangle<int> rows(10, 20 + c.top, 4, c.rows);
        EXPECT_EQ(requested.getBounds().toString(), rows.toString());
        EXPECT_TRUE(pumpUntil([&] { return owner.painted(rows); })) << "the rows reach the window";
    }
}

TEST_F(MeterTest, BarsOnTheirOwnBlackAreOpaqueAndPaintTheSamePicture)
{
    for (const GradMeterType type : { 0, 1, 2, 3, 4, 5, 6 })
        EXPECT_EQ(meter(type)->bars[0]->isOpaque(), type == 5 || type == 6) << type;

    // An opaque bar shows what the see-through one shows on the same black.
    for (const int kind : { 0, 1, 3 })
    {
        SCOPED_TRACE(kind);
        kMeter clear(kind), filled(kind);
        filled.setBackdrop(juce::Colours::black);
        juce::Image pictures[2];
        for (int i = 0; i < 2; ++i)
        {
            kMeter& bar = i == 0 ? clear : filled;
            bar.colour = juce::Colour(0x8000ec27);
            bar.setSize(3, 77);
            bar.darkHeight = 30.4f;
            pictures[i] = juce::Image(juce::Image::ARGB, 3, 77, true);
            juce::Graphics g(pictures[i]);
            g.fillAll(juce::Colours::black);
            bar.paintEntireComponent(g, false);
        }
        for (int y = 0; y < 77; ++y)
            EXPECT_EQ(pictures[0].getPixelAt(1, y).getARGB(), pictures[1].getPixelAt(1, y).getARGB()) << y;
    }
}

// A bar is painted straight from its owner's clip, which reaches beyond
// the bar: whatever it draws stays inside its own bounds, and inside them it
// draws what it draws painted alone.
TEST_F(MeterTest, BarsPaintedFromTheirOwnersClipDrawOnlyInsideThemselves)
{
    const juce::Colour ownerColour(0xff305070);
    juce::Image beneath(juce::Image::ARGB, 3, 77, true);
    juce::Graphics(beneath).fillAll(juce::Colour(0xff202020));
    for (const int kind : { 0, 1, 2, 3 })
        for (const int backdrop : { 0, 1, 2 }) // see-through, flat black, a picture
        {
            SCOPED_TRACE(testing::Message() << "kind " << kind << " backdrop " << backdrop);
            juce::Component owner;
            owner.setSize(20, 100);
            kMeter bar(kind);
            bar.setBounds(5, 10, 3, 77);
            owner.addAndMakeVisible(bar);
            if (backdrop == 1)
                bar.setBackdrop(juce::Colours::black);
            else if (backdrop == 2)
                bar.setBackdrop(beneath);
            bar.darkHeight = 30.4f;
            juce::Image inOwner(juce::Image::ARGB, 20, 100, true);
            {
                juce::Graphics g(inOwner);
                g.fillAll(ownerColour);
                owner.paintEntireComponent(g, false);
            }
            juce::Image alone(juce::Image::ARGB, 3, 77, true);
            {
                juce::Graphics g(alone);
                g.fillAll(ownerColour);
                bar.paintEntireComponent(g, false);
            }
            int differing = 0;
            for (int y = 0; y < 100; ++y)
                for (int x = 0; x < 20; ++x)
                {
                    const bool inBar = bar.getBounds().contains(x, y);
                    const juce::Colour expected = inBar ? alone.getPixelAt(x - 5, y - 10) : ownerColour;
                    differing += inOwner.getPixelAt(x, y) != expected ? 1 : 0;
                }
            EXPECT_EQ(differing, 0);
        }

    // A bar made narrower keeps the older, wider picture until its owner
    // paints again; it still draws nothing beside itself.
    juce::Component owner;
    owner.setSize(20, 100);
    kMeter bar(0);
    bar.setBounds(5, 10, 3, 77);
    owner.addAndMakeVisible(bar);
    bar.setBackdrop(beneath);
    bar.setSize(2, 77);
    juce::Image inOwner(juce::Image::ARGB, 20, 100, true);
    juce::Graphics g(inOwner);
    g.fillAll(ownerColour);
    owner.paintEntireComponent(g, false);
    for (int y = 0; y < 100; ++y)
        EXPECT_EQ(inOwner.getPixelAt(7, y), ownerColour) << y;
}

namespace
{
// A bar as plain image drawing shows it: the picture beneath, then the rows
// of the fully lit bar (a see-through bar at full level painted alone) with
// the cut row at its share.
juce::Image drawnAsImages(const kMeter& bar, const juce::Image& beneath, juce::Image::PixelFormat format,
                          juce::Colour under)
{
    const int w = bar.getWidth();
    const int h = bar.getHeight();
    kMeter full(bar.kind);
    full.colour = bar.colour;
    full.floor = bar.floor;
    full.setSize(w, h);
    full.darkHeight = 0.0f;
    juce::Image lit(juce::Image::ARGB, w, h, true);
    {
        juce::Graphics g(lit);
        full.paintEntireComponent(g, false);
    }
    juce::Image expected(format, w, h, true);
    juce::Graphics g(expected);
    g.fillAll(under);
    if (beneath.isValid())
        g.drawImage(beneath, 0, 0, w, h, 0, 0, w, h);
    const bool hangs = bar.kind == 1 || bar.kind == 3;
    const float dark = juce::jlimit(0.0f, static_cast<float>(h), bar.darkHeight);
    const float edge = hangs ? static_cast<float>(h) - dark : dark;
    const int row = static_cast<int>(std::floor(edge));
    const float cut = edge - static_cast<float>(row);
    const auto rows = [&](int top, int count) {
        if (count > 0)
            g.drawImage(lit, 0, top, w, count, 0, top, w, count);
    };
    if (hangs)
        rows(0, row);
    else
        rows(row + (cut > 0.0f ? 1 : 0), h - row - (cut > 0.0f ? 1 : 0));
    if (cut > 0.0f && row < h)
    {
        g.setOpacity(hangs ? cut : 1.0f - cut);
        rows(row, 1);
    }
    return expected;
}

// What lies beneath a 3 x 77 bar: a flat colour crossed by one grey row.
juce::Image pictureBeneath(juce::Colour under)
{
    juce::Image beneath(juce::Image::ARGB, 3, 77, true);
    juce::Graphics g(beneath);
    g.fillAll(under);
    g.setColour(juce::Colour(0xff8a8a8a));
    g.fillRect(0, 20, 3, 1);
    return beneath;
}

// The pixels of b's size in which a and b differ.
int differingPixels(const juce::Image& a, const juce::Image& b)
{
    int differing = 0;
    for (int y = 0; y < b.getHeight(); ++y)
        for (int x = 0; x < b.getWidth(); ++x)
            differing += a.getPixelAt(x, y) != b.getPixelAt(x, y) ? 1 : 0;
    return differing;
}
} // namespace

// Every kind of bar, see-through and on a picture of what lies beneath, at
// levels that cut a row at many shares, onto the screen's pixel formats:
// the same pixels as plain image drawing gives.
TEST_F(MeterTest, BarsDrawTheSamePixelsAsTheirPicturesDrawnAsImages)
{
    const juce::Colour under(0xff101418);
    const juce::Image beneath = pictureBeneath(under);
    for (const juce::Image::PixelFormat format : { juce::Image::RGB, juce::Image::ARGB })
        for (const int kind : { 0, 1, 2, 3 })
            for (const bool onPicture : { false, true })
                for (float dark = -3.0f; dark <= 80.0f; dark += 3.37f)
                {
                    SCOPED_TRACE(testing::Message() << "format " << format << " kind " << kind << " on picture "
                                                    << onPicture << " dark " << dark);
                    kMeter bar(kind);
                    bar.colour = juce::Colour(0x8000ec27);
                    bar.setSize(3, 77);
                    if (onPicture)
                        bar.setBackdrop(beneath);
                    bar.darkHeight = dark;
                    const juce::Image expected = drawnAsImages(bar, onPicture ? beneath : juce::Image(), format, under);
                    juce::Image painted(format, 3, 77, true);
                    {
                        juce::Graphics g(painted);
                        g.fillAll(under);
                        bar.paintEntireComponent(g, false);
                    }
                    EXPECT_EQ(differingPixels(painted, expected), 0);
                }
}

// A bar on a backdrop keeps what it shows and redraws only the rows a level
// change moves: after every level of a sweep up and down, cutting rows at
// many shares (those at the framework's whole-blend threshold too), it
// shows what plain image drawing of that level shows.
TEST_F(MeterTest, BarsOnABackdropShowEachLevelOfASweepAsImagesDrawIt)
{
    const juce::Colour under(0xff101418);
    const juce::Image beneath = pictureBeneath(under);
    std::vector<float> darks;
    for (float d = -2.0f; d <= 79.0f; d += 0.37f)
        darks.push_back(d);
    for (float d = 79.0f; d >= -2.0f; d -= 1.13f)
        darks.push_back(d);
    for (const float share : { 0.0039f, 0.0059f, 0.008f, 0.5f, 0.992f, 0.996f })
        darks.push_back(40.0f + share);
    for (const juce::Image::PixelFormat format : { juce::Image::RGB, juce::Image::ARGB })
        for (const int kind : { 0, 1, 2, 3 })
            for (const bool onPicture : { false, true })
            {
                kMeter bar(kind);
                bar.colour = juce::Colour(0x8000ec27);
                bar.setSize(3, 77);
                if (onPicture)
                    bar.setBackdrop(beneath);
                else
                    bar.setBackdrop(under);
                ASSERT_TRUE(bar.isOpaque());
                for (const float dark : darks)
                {
                    SCOPED_TRACE(testing::Message() << "format " << format << " kind " << kind << " on picture "
                                                    << onPicture << " dark " << dark);
                    bar.showLevel(dark * bar.floor / 77.0f);
                    const juce::Image expected = drawnAsImages(bar, onPicture ? beneath : juce::Image(), format, under);
                    juce::Image painted(format, 3, 77, true);
                    {
                        juce::Graphics g(painted);
                        bar.paintEntireComponent(g, false);
                    }
                    ASSERT_EQ(differingPixels(painted, expected), 0);
                }
            }
}

// A bar on a backdrop in a window, level after level: the areas the window
// paints (as the framework asks for them after each change), painted one on
// another, give what a whole paint of the last level gives.
TEST_F(MeterTest, BarsOnABackdropInAWindowLookAsAWholePaintAfterEachLevel)
{
    if (!haveDisplay())
        GTEST_SKIP() << "repaints reach the screen only in a window";
    struct RecordingBar : kMeter
    {
        using kMeter::kMeter;
        void paint(juce::Graphics& g) override
        {
            areas.push_back(g.getClipBounds().getIntersection(getLocalBounds()));
            kMeter::paint(g);
        }
        std::vector<juce::Rectangle<int>> areas;
    };
    juce::Image beneath(juce::Image::ARGB, 4, 100, true);
    {
        juce::Graphics g(beneath);
        g.fillAll(juce::Colour(0xff101418));
        g.setColour(juce::Colour(0xff8a8a8a));
        for (int y = 5; y < 100; y += 10)
            g.fillRect(0, y, 4, 1);
    }
    const float levels[] = { -80.0f, -12.3f, -3.7f, -40.1f, -41.0f, -20.55f, 0.0f, -79.9f, -60.25f, -5.5f };
    for (const int kind : { 0, 1, 2, 3 })
        for (const bool onPicture : { false, true })
        {
            SCOPED_TRACE(testing::Message() << "kind " << kind << " on picture " << onPicture);
            juce::Component owner;
            owner.setBounds(100, 100, 40, 140);
            RecordingBar bar(kind);
            bar.colour = juce::Colour(0x8000ec27);
            bar.setBounds(10, 20, 4, 100);
            owner.addAndMakeVisible(bar);
            if (onPicture)
                bar.setBackdrop(beneath);
            else
                bar.setBackdrop(juce::Colour(0xff101418));
            owner.addToDesktop(0);
            owner.setVisible(true);
            ASSERT_TRUE(pumpUntil([&] { return !bar.areas.empty(); }));
            juce::Image screen(juce::Image::ARGB, 4, 100, true);
            for (const float level : levels)
            {
                SCOPED_TRACE(level);
                juce::Image whole(juce::Image::ARGB, 4, 100, true);
                {
                    juce::Graphics g(whole);
                    bar.paintEntireComponent(g, false);
                }
                // On a busy machine the window paints the last change late:
                // wait until its paints show the whole picture, or fail.
                const bool caughtUp = pumpUntil([&] {
                    for (const auto& area : bar.areas)
                    {
                        juce::Graphics g(screen);
                        g.reduceClipRegion(area);
                        bar.paintEntireComponent(g, false);
                    }
                    bar.areas.clear();
                    return differingPixels(screen, whole) == 0;
                }, 3000);
                EXPECT_TRUE(caughtUp) << differingPixels(screen, whole) << " pixels differ";
                bar.showLevel(level);
            }
            owner.removeFromDesktop();
        }
}

TEST_F(MeterTest, LampsByType)
{
    gui_meter_led plain(4);
    plain.setSize(6, 6);
    EXPECT_EQ(snapshot(plain).getPixelAt(3, 3).getARGB(), 0xff4d0000u);
    plain.lit = true;
    EXPECT_EQ(snapshot(plain).getPixelAt(3, 3).getARGB(), 0xffff0000u);

    struct Case
    {
        int type;
        int w;
        int h;
    };
    const Case images[] = { { 5, 13, 5 }, { 9, 13, 5 }, { 10, 8, 8 }, { 23, 8, 8 }, { 24, 11, 6 } };
    for (const auto& c : images)
    {
        gui_meter_led led(c.type);
        led.setSize(c.w, c.h);
        const juce::Colour off = snapshot(led).getPixelAt(c.w / 2, c.h / 2);
        led.lit = true;
        const juce::Colour on = snapshot(led).getPixelAt(c.w / 2, c.h / 2);
        EXPECT_GT(off.getAlpha(), 0) << c.type;
        EXPECT_GT(on.getBrightness(), off.getBrightness()) << c.type;
    }
    gui_meter_led none(25);
    none.setSize(8, 8);
    none.lit = true;
    EXPECT_EQ(snapshot(none).getPixelAt(4, 4).getAlpha(), 0);
}
} // namespace
