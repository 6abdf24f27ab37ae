// The painter that paints changed meter bars without the framework's walk:
// what the window shows after each level change, painted through it, must
// be what the framework paints; it must leave to the framework every bar
// that something else draws over or that does not show, and every other
// dirty area.
#include "common/same_picture.h"
#include "meter_link.h"
#include "widget_env.h"

#include "widgets/barpainter.h"

#include <functional>

namespace
{
// Collects the areas repainted under the component it is attached to, in
// its coordinates: what the window would paint next.
struct DirtyAreas : juce::CachedComponentImage
{
    void paint(juce::Graphics&) override {}
    bool invalidateAll() override
    {
        whole = true;
        return true;
    }
    bool invalidate(const juce::Rectangle<int>& area) override
    {
        areas.add(area);
        return true;
    }
    void releaseResources() override {}

    juce::RectangleList<int> areas;
    bool whole = false;
};

// A see-through component that draws a translucent band over its top.
struct Band : juce::Component
{
    Band() { setInterceptsMouseClicks(false, false); }
    void paint(juce::Graphics& g) override
    {
        ++paints;
        draw(g);
    }
    static void draw(juce::Graphics& g)
    {
        g.setColour(juce::Colour(0x80f0a020));
        g.fillRect(0, 0, 40, 16);
    }
    int paints = 0;
};

// A band over a bar that hands the bar what it draws there and, while the
// bar draws that, leaves the bar's area alone (as a strip's block switch
// does).
struct OverlayBand : Band
{
    void paint(juce::Graphics& g) override
    {
        ++paints;
        const juce::Rectangle<int> area = getLocalArea(bar, bar->getLocalBounds());
        juce::Image over(juce::Image::ARGB, area.getWidth(), area.getHeight(), true);
        {
            juce::Graphics o(over);
            o.setOrigin(-area.getPosition());
            draw(o);
        }
        bar->setOverlay(over, *this);
        const juce::Graphics::ScopedSaveState state(g);
        if (bar->drawsOverlay(g))
            g.excludeClipRegion(area);
        draw(g);
    }
    kMeter* bar = nullptr;
};

// A patterned component, so that painting it where it should not be (or
// not where it should) shows.
struct Stripes : juce::Component
{
    void paint(juce::Graphics& g) override
    {
        g.fillAll(colour);
        g.setColour(juce::Colour(0xff707070));
        for (int y = 0; y < getHeight(); y += 3)
            g.fillRect(0, y, getWidth(), 1);
    }
    juce::Colour colour{ 0xff203040 };
};

// frame > section (with the painter) > holder > bar on a flat backdrop,
// the frame recording what is repainted.
struct Scene
{
    Scene()
    {
        frame.setBounds(0, 0, 70, 110);
        frame.setVisible(true);
        section.setBounds(5, 5, 60, 100);
        section.setOpaque(true);
        section.colour = juce::Colour(0xff302010);
        holder.setBounds(10, 10, 30, 80);
        bar.setBounds(12, 8, 6, 64);
        bar.colour = juce::Colour(0x8000ec27);
        bar.setBackdrop(juce::Colour(0xff101418));
        frame.addAndMakeVisible(section);
        section.addAndMakeVisible(holder);
        holder.addAndMakeVisible(bar);
        MeterBarPainter::attach(section);
        frame.setCachedComponentImage(dirty);
    }

    // The frame as the framework paints it alone, the painter left out.
    juce::Image byFramework()
    {
        juce::Image shot(juce::Image::ARGB, frame.getWidth(), frame.getHeight(), true);
        juce::Graphics g(shot);
        g.reduceClipRegion(section.getBounds());
        g.setOrigin(section.getPosition());
        section.paintEntireComponent(g, false);
        return shot;
    }

    // Paints what was repainted since the last time (and the whole frame
    // with it when asked) into the window's picture, cleared there first as
    // the window clears it.
    void paintDirty(juce::Image& screen, bool wholeFrame)
    {
        juce::RectangleList<int> areas = dirty->areas;
        if (wholeFrame || dirty->whole)
            areas.add(frame.getLocalBounds());
        dirty->areas.clear();
        dirty->whole = false;
        for (const auto& area : areas)
            screen.clear(area);
        if (areas.isEmpty())
            return;
        juce::Graphics g(screen);
        g.reduceClipRegion(areas);
        frame.paintEntireComponent(g, false);
    }

    juce::Component frame;
    Stripes section;
    Stripes holder;
    kMeter bar{ 0 };
    DirtyAreas* dirty = new DirtyAreas;
};

const float levels[] = { -12.3f, -3.7f, -40.1f, -41.0f, -20.55f, 0.0f, -79.9f, -60.25f, -5.5f };

class MeterBarPainterTest : public ::testing::Test
{
protected:
    LinkUp link;
};
} // namespace

// Level after level, the window's picture, painted only where something
// was repainted (and in a second run also wholly, as after an expose), is
// what the framework paints, whatever lies around the bar.
TEST_F(MeterBarPainterTest, RepaintedFramesLookAsTheFrameworkPaintsThem)
{
    struct Case
    {
        const char* name;
        std::function<void(Scene&, std::vector<std::unique_ptr<juce::Component>>&)> arrange;
        // The framework's own paint of a translucent layer in part of its
        // area differs by rounding at the clip's edges from its whole paint:
        // such a case is judged on whole paints only.
        bool inParts = true;
    };
    const auto bandIn = [](juce::Component& parent, juce::Rectangle<int> bounds, auto& extras) {
        extras.push_back(std::make_unique<Band>());
        extras.back()->setBounds(bounds);
        parent.addAndMakeVisible(*extras.back());
    };
    const Case cases[] = {
        { "alone", [](Scene&, auto&) {} },
        { "a band over the bar beside it", [&](Scene& s, auto& e) { bandIn(s.holder, { 0, 30, 30, 20 }, e); } },
        { "a band over the bar's holder", [&](Scene& s, auto& e) { bandIn(s.section, { 15, 60, 40, 20 }, e); } },
        { "a band beside the bar only", [&](Scene& s, auto& e) { bandIn(s.holder, { 20, 0, 10, 80 }, e); } },
        { "the bar reaching out of its holder", [](Scene& s, auto&) { s.bar.setBounds(12, 40, 6, 64); } },
        { "the holder hidden", [](Scene& s, auto&) { s.holder.setVisible(false); } },
        { "the holder see-through", [](Scene& s, auto&) { s.holder.setAlpha(0.5f); }, false },
        { "a see-through bar", [](Scene& s, auto&) { s.bar.setBackdrop(juce::Colour(0x00000000)); } },
        { "a bar on a picture",
          [](Scene& s, auto&) {
              juce::Image beneath(juce::Image::ARGB, 6, 64, true);
              juce::Graphics(beneath).fillAll(juce::Colour(0xff404850));
              s.bar.setBackdrop(beneath);
          } },
        { "the overlay's giver over the bar",
          [](Scene& s, auto& e) {
              auto band = std::make_unique<OverlayBand>();
              band->bar = &s.bar;
              band->setBounds(0, 20, 30, 40);
              s.holder.addAndMakeVisible(*band);
              e.push_back(std::move(band));
          } },
    };
    for (const Case& c : cases)
        for (const bool wholeFrame : { false, true })
        {
            if (!wholeFrame && !c.inParts)
                continue;
            SCOPED_TRACE(testing::Message() << c.name << (wholeFrame ? ", whole frame" : ""));
            Scene scene;
            std::vector<std::unique_ptr<juce::Component>> extras;
            c.arrange(scene, extras);
            juce::Image screen = scene.byFramework();
            scene.paintDirty(screen, true);
            for (const float level : levels)
            {
                SCOPED_TRACE(level);
                scene.bar.showLevel(level);
                scene.paintDirty(screen, wholeFrame);
                EXPECT_TRUE(samePicture(screen, scene.byFramework()));
            }
        }
}

// A level change and another repaint in the same frame: the painter paints
// the bar and the framework the rest.
TEST_F(MeterBarPainterTest, OtherRepaintsInTheSameFrameArePaintedToo)
{
    Scene scene;
    Stripes label;
    label.setBounds(45, 70, 12, 20);
    scene.section.addAndMakeVisible(label);
    juce::Image screen = scene.byFramework();
    scene.paintDirty(screen, true);
    for (size_t i = 0; i < std::size(levels); ++i)
    {
        SCOPED_TRACE(levels[i]);
        scene.bar.showLevel(levels[i]);
        label.colour = juce::Colour(0xff000000 | static_cast<juce::uint32>(0x123456 * (i + 1)));
        label.repaint();
        scene.paintDirty(screen, false);
        EXPECT_TRUE(samePicture(screen, scene.byFramework()));
    }
}

// Where a bar lies is found again when something moves over it, shows or
// hides after it painted alone. (Components repaint where they move only
// in a window.)
TEST_F(MeterBarPainterTest, ABandMovedOverThePaintedBarIsPaintedOverIt)
{
    if (!haveDisplay())
        GTEST_SKIP() << "components repaint where they move only in a window";
    Scene scene;
    scene.frame.addToDesktop(0);
    Band band;
    band.setBounds(0, 0, 10, 10);
    scene.holder.addAndMakeVisible(band);
    juce::Image screen = scene.byFramework();
    scene.paintDirty(screen, true);
    const std::function<void()> changes[] = {
        [&] { band.setBounds(0, 40, 30, 20); },
        [&] { band.setVisible(false); },
        [&] { band.setVisible(true); },
        [&] { band.toBack(); },
        [&] { band.toFront(false); },
        [&] { scene.bar.setBounds(12, 0, 6, 64); },
    };
    for (size_t i = 0; i < std::size(changes); ++i)
    {
        SCOPED_TRACE(i);
        scene.bar.showLevel(levels[i]);
        scene.paintDirty(screen, false);
        changes[i]();
        scene.paintDirty(screen, false);
        scene.bar.showLevel(levels[i + 1]);
        scene.paintDirty(screen, false);
        EXPECT_TRUE(samePicture(screen, scene.byFramework()));
    }
    scene.frame.removeFromDesktop();
}

// What the painter is for: a level change paints the bar, and not the
// see-through neighbour over it that leaves the bar's area to the bar.
TEST_F(MeterBarPainterTest, ALevelChangePaintsNothingButTheBar)
{
    Scene scene;
    OverlayBand band;
    band.bar = &scene.bar;
    band.setBounds(0, 20, 30, 40);
    scene.holder.addAndMakeVisible(band);
    juce::Image screen = scene.byFramework();
    scene.paintDirty(screen, true);
    scene.paintDirty(screen, false); // the bar's repaint for the overlay it took
    band.paints = 0;
    for (const float level : levels)
    {
        scene.bar.showLevel(level);
        scene.paintDirty(screen, false);
    }
    EXPECT_EQ(band.paints, 0);
    EXPECT_TRUE(samePicture(screen, scene.byFramework()));
}
