// mFader: the bar beside the fader scale, strip selection by fader, the
// automix slider, the drag extent and the strip scale.
#include "common/same_picture.h"
#include "console_tree.h"
#include "meter_link.h"
#include "slider_mouse.h"
#include "widget_env.h"

#include "model/guiprefs.h"
#include "widgets/meterfadercontrol.h"

#include <cmath>

namespace
{
// Amplitude for a level in dB, which is what setMeter takes: 20 dB is a factor of ten, so -20
// gives 0.1 and 0 gives 1.
float linear(float dB) { return std::pow(10.0f, dB / 20.0f); }

// The lit share of a bar, worked out from its dark part: 41 dark pixels of 123 give 82 / 123 =
// 2/3. The limit holds the result within 0 to 1 when the dark height lies outside the bar. The bar
// must have been laid out first, since its height is the divisor.
float lit(const kMeter& bar)
{
    const float h = static_cast<float>(bar.getHeight());
    return juce::jlimit(0.0f, 1.0f, (h - bar.darkHeight) / h);
}

class MeterFaderTest : public BoundControlTest
{
protected:
    void SetUp() override
    {
        BoundControlTest::SetUp();
        tree = useConsoleTree();
    }
    void TearDown() override
    {
        // The tests write these values straight into the tree, so they go back to 0 here and no
        // test hands its preferences or its selected strip on to another.
        tree->prefs->autosel->value = 0;
        tree->guiprefs->fdrfine->value = 0;
        tree->guiprefs->mousewheeloff->value = 0;
        tree->stat->selidx->value = 0;
        root = nullptr;
        BoundControlTest::TearDown();
    }

    Croot* tree = nullptr;
    LinkUp link;
};

TEST_F(MeterFaderTest, StripBarFollowsTheFaderScale)
{
    struct Case
    {
        float dB;
        float lit;
    };
    // Each third of the bar covers a different span: 0 to -10 dB, -10 to -30 and -30 to -70. So
    // -20 lies halfway through the middle third, 1/3 + 1/6 = 1/2, and -50 halfway through the
    // lowest, 1/6. Levels above 0 fill the bar, and those below -70 leave it empty.
    const Case cases[] = { { 0.0f, 1.0f },         { 3.0f, 1.0f },         { -5.0f, 5.0f / 6 }, { -10.0f, 2.0f / 3 },
                           { -20.0f, 1.0f / 2 },   { -30.0f, 1.0f / 3 },   { -50.0f, 1.0f / 6 }, { -70.0f, 0.0f },
                           { -90.0f, 0.0f } };
    for (const MeterFaderType type : { 0, 3, 4 })
        for (const auto& c : cases)
        {
            // Each level gets a new fader because a bar falls by 3 dB per call: one kept from the
            // -20 case would show -23 instead of -30.
            mFader f(type);
            f.setSize(40, 300);
            f.setMeter(0, linear(c.dB));
            // For type 0 the bar is 123 pixels high, so a pixel is about 0.008 of it. The
            // tolerance is finer than that, so the dark height has to keep its fraction: at -5 dB
            // it is 20.5 pixels.
            EXPECT_NEAR(lit(f.barA), c.lit, 2e-3) << "type " << type << " at " << c.dB;
        }
}

TEST_F(MeterFaderTest, PlainDecibelBars)
{
    struct Case
    {
        MeterFaderType type;
        float dB;
        float lit;
    };
    // These bars are even in dB. Type 1 spans 80 dB, so -20 leaves 60 / 80 = 0.75 lit; type 2
    // spans 60 dB, so -20 leaves 40 / 60.
    const Case cases[] = { { 1, -20.0f, 0.75f }, { 1, -80.0f, 0.0f }, { 2, -20.0f, 2.0f / 3 }, { 2, -60.0f, 0.0f } };
    for (const auto& c : cases)
    {
        mFader f(c.type);
        f.setSize(40, 200);
        f.setMeter(0, linear(c.dB));
        EXPECT_NEAR(lit(f.barA), c.lit, 2e-3) << c.type << " at " << c.dB;
    }
}

TEST_F(MeterFaderTest, BarsFallThreeDecibelsDownToTheHoldFloor)
{
    struct Case
    {
        MeterFaderType type;
        float hold;
    };
    for (const auto& c : { Case{ 0, -71.0f }, Case{ 1, -80.0f } })
    {
        mFader f(c.type);
        f.setSize(40, 300);
        // Written directly, so that the fall starts from an exact level.
        f.level[1] = -50.0f;
        std::vector<float> fall;
        // Fifteen steps of 3 dB would take -50 down to -95, past both floors. Type 0 reaches -71
        // on the seventh call and type 1 reaches -80 on the tenth; the calls after that must leave
        // the level where it is.
        for (int i = 0; i < 15; ++i)
        {
            f.setMeter(1, 0.0f);
            fall.push_back(f.level[1]);
        }
        EXPECT_FLOAT_EQ(fall[0], -53.0f);
        EXPECT_FLOAT_EQ(fall[1], -56.0f);
        EXPECT_FLOAT_EQ(fall[14], c.hold) << c.type;
    }
}

TEST_F(MeterFaderTest, OfflineBarsStayEmptyAndBadValuesAreSilence)
{
    mFader f(0);
    f.barCount = 2;
    f.setSize(40, 300);
    // With the link down even a full-scale reading must light nothing, and the level stays at -70,
    // the bottom of the strip scale.
    link.up = false;
    f.setMeter(0, 1.0f);
    EXPECT_FLOAT_EQ(f.level[0], -70.0f);
    EXPECT_FLOAT_EQ(lit(f.barA), 0.0f);
    EXPECT_FLOAT_EQ(lit(f.barB), 0.0f);

    link.up = true;
    // NaN fails every comparison, so it needs handling of its own to end up as -70. Infinity fills
    // the bar instead, and the dark height must stay finite for the painting.
    f.setMeter(0, std::nanf(""));
    f.setMeter(1, INFINITY);
    f.setMeter(2, 1.0f); // no such bar
    EXPECT_FLOAT_EQ(f.level[0], -70.0f);
    EXPECT_FLOAT_EQ(lit(f.barB), 1.0f);
    EXPECT_TRUE(std::isfinite(f.barB.darkHeight));
    snapshot(f);
}

TEST_F(MeterFaderTest, AutomixGainBar)
{
    mFader f(0);
    // Set before the size, because the layout is what places the automix parts.
    f.amixShown = true;
    f.setSize(40, 300);
    // The gain counts in steps of 1/256 dB: -1536 / 256 = -6, which lights half of the bar.
    f.setAmixMeter(-1536);
    EXPECT_FLOAT_EQ(f.amixLevel, -6.0f);
    EXPECT_NEAR(lit(f.barC), 0.5f, 1e-5);
    // A resize parks the bar; the same gain shows again with the next record.
    f.setSize(40, 310);
    EXPECT_FLOAT_EQ(lit(f.barC), 0.0f);
    f.setAmixMeter(-1536);
    EXPECT_NEAR(lit(f.barC), 0.5f, 1e-5);
}

TEST_F(MeterFaderTest, MovingAStripFaderSelectsTheStripWhenAutoSelectIsOn)
{
    // Strips count from 0, so this is the strip that selidx names as 4 below.
    Cparam* fader5 = tree->strips[4]->mix->fader;
    for (const bool autosel : { false, true })
    {
        tree->prefs->autosel->value = autosel ? 1 : 0;
        tree->stat->selidx->value = 0;
        preset(fader5, 500);
        mFader f(0);
        f.setSize(40, 300);
        f.setParam(fader5);
        // Reading the records empties the list, so those read after the drag come from the drag
        // alone.
        records();
        mouseDragAlong(f.fader, { 12, 150 }, { { 12, 100 } });
        EXPECT_GT(fader5->value, 500);
        EXPECT_EQ(tree->stat->selidx->value, autosel ? 4 : 0);
        bool selPosted = false;
        // A record belongs to the selection only if its payload is that very parameter, so records
        // of the fader itself do not count.
        for (const sMSG& m : records())
            selPosted = selPosted || m.payload == tree->stat->selidx;
        EXPECT_EQ(selPosted, autosel);
    }
}

TEST_F(MeterFaderTest, AutomixSliderEditsOnlyWhileShown)
{
    Cparam* weight = add(Cparam::makeLin("weight", 0, 100, -12.0f, 12.0f, "%.1f", UNIT_DB));
    preset(weight, 50);
    mFader f(0);
    f.setSize(40, 300);
    f.setAmixParam(weight);
    EXPECT_EQ(f.amix.getMaxValue(), 100.0);
    // The hidden slider is already bound and has its range, yet a change that notifies must
    // neither reach the parameter nor post a record.
    f.amix.setValue(70.0, juce::sendNotificationSync);
    EXPECT_EQ(weight->value, 50);
    EXPECT_TRUE(records().empty());

    f.amixShown = true;
    // Called directly because the size stays the same: setSize would then skip the layout, and the
    // flag would have no effect yet.
    f.resized();
    EXPECT_TRUE(f.amix.isVisible());
    f.amix.setValue(80.0, juce::sendNotificationSync);
    EXPECT_EQ(weight->value, 80);
    EXPECT_EQ(records().size(), 1u);
    EXPECT_EQ(f.amix.getMinValue(), 0.0);
    EXPECT_EQ(f.amix.getMaxValue(), 100.0);

    // Rebinding to a longer range shows a value beyond the old end.
    Cparam* wide = add(Cparam::makeLin("wide", 1, 200, -12.0f, 12.0f, "%.1f", UNIT_DB));
    preset(wide, 150);
    // The range has to change before the value does: with the old end of 100 still in force the
    // slider would limit 150 to 100.
    f.setAmixParam(wide);
    EXPECT_EQ(f.amix.getValue(), 150.0);
    EXPECT_EQ(f.amix.getMaxValue(), 200.0);
}

TEST_F(MeterFaderTest, StripFaderDragExtent)
{
    struct Case
    {
        int fine;
        int height;
        int extent;
    };
    // The extent is how many pixels of dragging cover the whole range, so a larger one is finer. A
    // preference of 1 doubles the height, 2 * 300 = 600; 0 and 2 both take 36 off it, 300 - 36 =
    // 264. By that rule 37 is the smallest height that leaves an extent above 0.
    const Case cases[] = { { 1, 300, 600 }, { 0, 300, 264 }, { 2, 300, 264 }, { 0, 37, 1 } };
    for (const auto& c : cases)
    {
        tree->guiprefs->fdrfine->value = c.fine;
        mFader f(0);
        f.setSize(40, c.height);
        EXPECT_EQ(f.fader.getMouseDragSensitivity(), c.extent) << c.fine << "/" << c.height;
    }
}

TEST_F(MeterFaderTest, SlidersAndLayoutByType)
{
    struct Case
    {
        MeterFaderType type;
        const char* name;
        double maximum;
        juce::Rectangle<int> fader;
        juce::Rectangle<int> barA;
    };
    // For type 0 the bar starts at x = 32, just where the slider ends (8 + 24). For the other
    // types here it stands within the slider's bounds and is 18 pixels shorter than the whole
    // control, 300 - 18 = 282.
    const Case cases[] = {
        { 0, "main", 4096, { 8, 1, 24, 300 }, { 32, 90, 2, 123 } },
        { 1, "knob", 4096, { 11, 0, 26, 300 }, { 22, 9, 8, 282 } },
        { 3, "knob", 4096, { 11, 0, 28, 300 }, { 22, 9, 8, 282 } },
        { 4, "lcr", 161, { 0, 0, 40, 300 }, { 12, 9, 8, 282 } },
    };
    for (const auto& c : cases)
    {
        mFader f(c.type);
        f.setSize(40, 300);
        EXPECT_EQ(f.fader.getName(), c.name);
        EXPECT_EQ(f.fader.getMaximum(), c.maximum);
        EXPECT_EQ(f.fader.getBounds(), c.fader) << c.type;
        EXPECT_EQ(f.barA.getBounds(), c.barA) << c.type;
        EXPECT_EQ(f.selected, c.type == 0);
    }
    // With two bars, bar A moves one pixel left to columns 31 and 32, and bar B takes 34 and 35.
    // Bar A then lies over the slider's last column, 31, which matters for the opaque bars tested
    // further down.
    mFader stereo(0);
    stereo.barCount = 2;
    stereo.setSize(40, 300);
    EXPECT_EQ(stereo.barA.getBounds(), juce::Rectangle<int>(31, 90, 2, 123));
    EXPECT_EQ(stereo.barB.getBounds(), juce::Rectangle<int>(34, 90, 2, 123));
    EXPECT_TRUE(stereo.barB.isVisible());
    EXPECT_FALSE(stereo.amix.isVisible());
    EXPECT_EQ(stereo.amix.getName(), "auto");
}

TEST_F(MeterFaderTest, WheelSwitchFollowsThePreference)
{
    mFader f(0);
    EXPECT_TRUE(f.fader.isScrollWheelEnabled());
    tree->guiprefs->mousewheeloff->value = 1;
    // The resize brings a new layout, after which both sliders must follow the changed preference.
    f.setSize(40, 300);
    EXPECT_FALSE(f.fader.isScrollWheelEnabled());
    EXPECT_FALSE(f.amix.isScrollWheelEnabled());
}

TEST_F(MeterFaderTest, BindingAndRefreshPostNothing)
{
    Cparam* p = add(Cparam::makeFader("fader", 0, 1023));
    preset(p, 700);
    mFader f(3);
    // Binding replaces the range the type starts with, 4096 for type 3, by the parameter's own and
    // then shows its value.
    f.setParam(p);
    EXPECT_EQ(f.fader.getMaximum(), 1023.0);
    EXPECT_EQ(f.fader.getValue(), 700.0);
    preset(p, 100);
    // The preset changed the parameter without telling the slider; resetValue brings the two back
    // in step. Neither this nor the binding is an edit by the user, so no record may result.
    f.resetValue();
    EXPECT_EQ(f.fader.getValue(), 100.0);
    EXPECT_TRUE(records().empty());

    mFader unbound(3);
    // With no parameter bound, a moved slider has nothing to write to and must cope with that.
    unbound.fader.setValue(10.0, juce::sendNotificationSync);
    EXPECT_TRUE(records().empty());
}

// Ticks of the strip scale lie at c + k * 10.375; the 0 dB tick (k = 4) and
// the bottom tick (k = 16) are the only ones on a narrow fader.
TEST_F(MeterFaderTest, NarrowStripScaleDrawsOnlyTheZeroAndBottomTicks)
{
    struct Case
    {
        int width;
        std::vector<int> ticks;
    };
    const Case cases[] = { { 20, { 4, 16 } }, { 40, { 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16 } } };
    for (const auto& c : cases)
    {
        mFader f(0);
        f.setSize(c.width, 300);
        juce::Image image(juce::Image::ARGB, c.width, 300, true);
        {
            juce::Graphics g(image);
            // Calling paint alone leaves the children out, so the slider cannot cover the column
            // that is read below.
            f.paint(g);
        }
        // The scale is 16 * 10.375 = 166 pixels high and centred, which puts its top at 67. The 0
        // dB tick is at 67 + 41 = 108, its 41.5 cut to a whole pixel, and the bottom tick at 233.
        const int top = (300 - 166) / 2;
        for (int k = 0; k <= 16; ++k)
        {
            const int y = top + static_cast<int>(k * 10.375f);
            const bool drawn = image.getPixelAt(13, y).getARGB() == 0xffededed;
            const bool expected = std::find(c.ticks.begin(), c.ticks.end(), k) != c.ticks.end();
            EXPECT_EQ(drawn, expected) << "width " << c.width << " tick " << k;
        }
    }
}
// The fader on the strip's grey as the window shows it: its own painting,
// then its children; with `seeThrough` the bars are made see-through after
// the fader's painting handed them their backdrops.
juce::Image stripPicture(mFader& f, bool seeThrough)
{
    juce::Image picture(juce::Image::ARGB, f.getWidth(), f.getHeight(), true);
    juce::Graphics g(picture);
    g.fillAll(juce::Colour(0xff212121));
    // The fader and its children are painted separately, not in one paintEntireComponent call, so
    // that the backdrops can be taken away in between.
    f.paint(g);
    if (seeThrough)
        for (kMeter* bar : { &f.barA, &f.barB })
            bar->setBackdrop(juce::Image());
    for (int i = 0; i < f.getNumChildComponents(); ++i)
    {
        juce::Component& child = *f.getChildComponent(i);
        if (!child.isVisible())
            continue;
        // Puts the origin back after each child; otherwise the offsets would add up.
        const juce::Graphics::ScopedSaveState state(g);
        g.setOrigin(child.getPosition());
        child.paintEntireComponent(g, false);
    }
    return picture;
}

TEST_F(MeterFaderTest, StripBarsOnTheirOwnBlackAreOpaqueAndLookTheSame)
{
    struct Case
    {
        int bars;
        bool automix;
        bool opaque; // the fader's black holds the bar and no slider reaches over it
    };
    const Case cases[] = { { 1, false, true }, { 1, true, false }, { 2, false, false }, { 2, true, false } };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(juce::String(c.bars) + (c.automix ? " automix" : ""));
        mFader f(0);
        f.barCount = c.bars;
        f.amixShown = c.automix;
        f.setSize(40, 200);
        // Both levels end partway up, so lit and dark parts are both compared: -13.3 lights 2/3 -
        // 3.3 / 60, about 0.61.
        f.setMeter(0, linear(-13.3f));
        f.setMeter(1, linear(-4.1f));
        const juce::Image shown = stripPicture(f, false);
        // Checked between the two pictures: the first painting hands out the backdrop, and the
        // second takes it away again.
        EXPECT_EQ(f.barA.isOpaque(), c.opaque);
        EXPECT_FALSE(f.barB.isOpaque());
        const juce::Image seenThrough = stripPicture(f, true);
        int differing = 0;
        for (int y = 0; y < shown.getHeight(); ++y)
            for (int x = 0; x < shown.getWidth(); ++x)
                differing += shown.getPixelAt(x, y) != seenThrough.getPixelAt(x, y) ? 1 : 0;
        EXPECT_EQ(differing, 0);
    }
    // Other faders' bars lie over their slider's cap: always see-through.
    for (const MeterFaderType type : { 1, 2, 3, 4 })
    {
        mFader f(type);
        f.setSize(40, 200);
        stripPicture(f, false);
        EXPECT_FALSE(f.barA.isOpaque()) << type;
    }
}
// The master strip's pair of bars beside the fader's black: the slider
// reaches under bar A, the strip's grey under both. Within an opaque owner
// they take what the window shows under them and become opaque; a whole
// paint must then look as it does with the same bars see-through, after a
// level change, after the slider moved under a bar and after the strip
// under them changed colour.
struct Strip : juce::Component
{
    Strip()
    {
        addAndMakeVisible(fader);
        // The count comes before the bounds, because the layout places the bars by it.
        fader.barCount = 2;
        fader.setBounds(4, 20, 40, 200);
    }
    void paint(juce::Graphics& g) override
    {
        g.setColour(grey);
        // A pixel is left free along each edge, so the owner's colour shows there and the strip
        // cannot count as opaque.
        g.fillRect(1, 1, getWidth() - 2, getHeight() - 2);
    }
    juce::Colour grey{ 0xff212121 };
    mFader fader{ 0 };
};

struct Owner : juce::Component
{
    explicit Owner(bool opaque)
    {
        // This flag is the one difference between the two owners. Both fill their whole area in
        // paint, so their pictures can be compared pixel by pixel.
        setOpaque(opaque);
        setVisible(true);
        addAndMakeVisible(strip);
        setSize(60, 260);
        strip.setBounds(5, 10, 47, 240);
    }
    void paint(juce::Graphics& g) override { g.fillAll(juce::Colour(0xff2f2f2f)); }
    juce::Image picture()
    {
        juce::Image image(juce::Image::ARGB, getWidth(), getHeight(), true);
        juce::Graphics g(image);
        paintEntireComponent(g, false);
        return image;
    }
    Strip strip;
};

TEST_F(MeterFaderTest, BarsOverTheSliderShowWhatTheWindowShowsUnderThem)
{
    Owner kept(true);
    Owner seeThrough(false);
    // The steps build on one another: each changes what the one before left, and both owners go
    // through the same ones.
    const std::function<void(Owner&)> steps[] = {
        [](Owner&) {},
        [](Owner& o) {
            o.strip.fader.setMeter(0, linear(-2.0f));
            o.strip.fader.setMeter(1, linear(-31.0f));
        },
        // The cap beside bar A's rows, then far from them.
        [](Owner& o) { o.strip.fader.fader.setValue(1800.0); },
        [](Owner& o) { o.strip.fader.setMeter(0, linear(-7.5f)); },
        [](Owner& o) { o.strip.fader.fader.setValue(4000.0); },
        [](Owner& o) {
            o.strip.grey = juce::Colour(0xff3e3e3e);
            o.strip.repaint();
        },
        [](Owner& o) { o.strip.fader.setMeter(1, linear(-0.5f)); },
    };
    int step = 0;
    for (const auto& change : steps)
    {
        SCOPED_TRACE(step++);
        change(kept);
        change(seeThrough);
        // A first paint hands the bars their backdrops; the second is what
        // a level change alone then paints.
        kept.picture();
        EXPECT_TRUE(samePicture(kept.picture(), seeThrough.picture()));
        EXPECT_TRUE(kept.strip.fader.barA.isOpaque());
        EXPECT_TRUE(kept.strip.fader.barB.isOpaque());
        // Under an owner that is not opaque the bars have no solid ground to take over, so this
        // one serves as the reference.
        EXPECT_FALSE(seeThrough.strip.fader.barA.isOpaque());
    }
    // Bar A lies within the slider's bounds: the fader's own painting cannot
    // tell what lies under it.
    EXPECT_TRUE(kept.strip.fader.fader.getBounds().intersects(kept.strip.fader.barA.getBounds()));
}
} // namespace
