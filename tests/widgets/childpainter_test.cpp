// The painter that tests a container's children against the clip's
// rectangles: whatever the clip, what it paints must be what the framework
// paints, and a child the clip's rectangles do not meet is not painted.
#include "common/same_picture.h"
#include "widget_env.h"

#include "widgets/childpainter.h"

#include <memory>
#include <vector>

namespace
{
// Paints a colour and a stripe, so that any part painted wrongly shows, and
// counts its paints. It draws only inside itself, as one painting unclipped
// must.
struct Patch : juce::Component
{
    explicit Patch(juce::Colour c) : colour(c) {}
    void paint(juce::Graphics& g) override
    {
        ++paints;
        g.setColour(colour);
        g.fillRect(getLocalBounds());
        g.setColour(juce::Colour(0xff707070));
        g.fillRect(0, getHeight() / 2, getWidth(), 1);
    }
    juce::Colour colour;
    int paints = 0;
};

// Draws a translucent mark over its children.
struct Marked : Patch
{
    using Patch::Patch;
    void paintOverChildren(juce::Graphics& g) override
    {
        g.setColour(juce::Colour(0x60ff00ff));
        g.fillRect(2, 2, 12, 6);
    }
};

// The container: a column of opaque buttons down the left, see-through
// children that hold opaque and see-through ones, one reaching under an
// opaque sibling, one turned, one painting unclipped, one translucent, one
// hidden; and a mark over all of it.
struct Container : Marked
{
    Container() : Marked(juce::Colour(0xff202428))
    {
        setOpaque(true);
        setVisible(true);
        setBounds(0, 0, 200, 160);
        for (int k = 0; k < 8; ++k)
            add(std::make_unique<Patch>(juce::Colour(0xff406080)), { 2, 4 + 19 * k, 30, 16 }, true);
        Patch& holder = add(std::make_unique<Marked>(juce::Colour(0x80a04020)), { 40, 10, 70, 90 }, false);
        auto inner = std::make_unique<Patch>(juce::Colour(0xff30a030));
        inner->setOpaque(true);
        inner->setBounds(10, 20, 20, 30);
        holder.addAndMakeVisible(*inner);
        children.push_back(std::move(inner));
        add(std::make_unique<Patch>(juce::Colour(0x8020a0a0)), { 100, 30, 60, 40 }, false);
        add(std::make_unique<Patch>(juce::Colour(0xff8080c0)), { 120, 50, 60, 50 }, true);
        add(std::make_unique<Patch>(juce::Colour(0xffc0c040)), { 60, 110, 30, 30 }, false)
            .setTransform(juce::AffineTransform::rotation(0.3f, 75.0f, 125.0f));
        add(std::make_unique<Patch>(juce::Colour(0xffc04040)), { 100, 110, 20, 20 }, false)
            .setPaintingIsUnclipped(true);
        add(std::make_unique<Patch>(juce::Colour(0xff40c0c0)), { 130, 110, 30, 30 }, true).setAlpha(0.5f);
        add(std::make_unique<Patch>(juce::Colour(0xffffffff)), { 170, 110, 20, 20 }, true).setVisible(false);
    }
    Patch& add(std::unique_ptr<Patch> child, juce::Rectangle<int> bounds, bool opaque)
    {
        child->setBounds(bounds);
        child->setOpaque(opaque);
        addAndMakeVisible(*child);
        children.push_back(std::move(child));
        return *children.back();
    }
    juce::Image paintedIn(const juce::RectangleList<int>& clip)
    {
        juce::Image shot(juce::Image::ARGB, getWidth(), getHeight(), true);
        juce::Graphics g(shot);
        g.reduceClipRegion(clip);
        if (auto* painter = getCachedComponentImage())
            painter->paint(g);
        else
            paintEntireComponent(g, false);
        return shot;
    }
    std::vector<std::unique_ptr<Patch>> children;
};

TEST(ChildrenInClipPainterTest, PaintsWhatTheFrameworkPaints)
{
    const std::vector<juce::RectangleList<int>> clips = {
        juce::RectangleList<int>(juce::Rectangle<int>(0, 0, 200, 160)),
        // Scattered small areas, as meters leave them: their bounds meet
        // nearly every child.
        [] {
            juce::RectangleList<int> l;
            for (int k = 0; k < 12; ++k)
                l.add({ 35 + 13 * k, 5 + 11 * k, 3, 4 });
            l.add({ 190, 2, 4, 150 });
            return l;
        }(),
        // Inside an opaque child alone; across the turned one; on the
        // translucent and the unclipped ones; over the mark.
        juce::RectangleList<int>(juce::Rectangle<int>(52, 32, 6, 6)),
        juce::RectangleList<int>(juce::Rectangle<int>(55, 105, 40, 40)),
        juce::RectangleList<int>(juce::Rectangle<int>(95, 105, 50, 20)),
        juce::RectangleList<int>(juce::Rectangle<int>(0, 0, 20, 10)),
    };
    Container framework;
    Container painted;
    ChildrenInClipPainter::attach(painted);
    for (size_t i = 0; i < clips.size(); ++i)
        EXPECT_TRUE(samePicture(painted.paintedIn(clips[i]), framework.paintedIn(clips[i]))) << "clip " << i;
    // A corner of one child, inside and just outside it, with a far-off
    // area that makes the clip's bounds meet every child.
    for (int k = 0; k < painted.getNumChildComponents(); ++k)
    {
        const juce::Rectangle<int> child = painted.getChildComponent(k)->getBounds();
        for (const juce::Point<int> corner : { child.getTopLeft(), child.getBottomRight() - juce::Point<int>(1, 1) })
            for (const int out : { 0, 1 })
            {
                const int step = corner == child.getTopLeft() ? -out : out;
                const juce::Point<int> at = corner + juce::Point<int>(step, step);
                juce::RectangleList<int> clip(juce::Rectangle<int>(at.x, at.y, 1, 1));
                clip.add({ 198, 158, 2, 2 });
                EXPECT_TRUE(samePicture(painted.paintedIn(clip), framework.paintedIn(clip)))
                    << "child " << k << " at " << at.toString();
            }
    }
}

TEST(ChildrenInClipPainterTest, ChildrenTheClipDoesNotMeetAreNotPainted)
{
    Container c;
    ChildrenInClipPainter::attach(c);
    // Areas above and below the button column's buttons, never on one.
    juce::RectangleList<int> clip;
    clip.add({ 5, 1, 3, 2 });
    clip.add({ 5, 155, 3, 2 });
    clip.add({ 190, 2, 4, 4 });
    c.paintedIn(clip);
    for (int k = 0; k < 8; ++k)
        EXPECT_EQ(c.children[static_cast<size_t>(k)]->paints, 0) << "button " << k;
    EXPECT_EQ(c.paints, 1);
}
} // namespace
