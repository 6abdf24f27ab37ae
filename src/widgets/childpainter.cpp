/*
 * Paints a container and its children while leaving out what opaque children hide. Once attached
 * as the container's cached image, paint is called by the framework in place of its own drawing:
 * first the container's background where it still shows, then the children from back to front,
 * then the container's overlay. Clip changes are kept inside saved graphics states, so one step's
 * exclusions do not reach the next.
 */
#include "widgets/childpainter.h"

namespace
{
bool opaqueAndWhole(const juce::Component& c) { return c.isOpaque() && c.getAlpha() == 1.0f; }

// Leaves out of the clip what opaque children (and their opaque children,
// through see-through ones) cover within area (in c, at delta in g); true
// when anything was left out. Areas the clip does not meet are passed over.
bool excludeCovered(const juce::Component& c, juce::Graphics& g, juce::Rectangle<int> area, juce::Point<int> delta)
{
    bool excluded = false;
    for (int i = c.getNumChildComponents(); --i >= 0;)
    {
        const juce::Component& child = *c.getChildComponent(i);
        // The bounds of a transformed child do not say where it lands on the screen, so it counts
        // as covering nothing.
        if (!child.isVisible() || child.isTransformed())
            continue;
        const juce::Rectangle<int> covered = area.getIntersection(child.getBounds());
        if (covered.isEmpty() || !g.clipRegionIntersects(covered + delta))
            continue;
        if (opaqueAndWhole(child))
        {
            g.excludeClipRegion(covered + delta);
            excluded = true;
        }
        else if (excludeCovered(child, g, covered - child.getPosition(), child.getPosition() + delta))
            excluded = true;
    }
    return excluded;
}
} // namespace

void paintChildInParent(juce::Graphics& g, juce::Component& child)
{
    // The origin is not put back here, so the caller must hold a saved state. A child's own cached
    // image goes first, which lets nested containers with this painter use it too.
    g.setOrigin(child.getPosition());
    if (auto* cached = child.getCachedComponentImage())
        cached->paint(g);
    else
        child.paintEntireComponent(g, false);
}

void ChildrenInClipPainter::attach(juce::Component& container)
{
    // The container takes ownership of the painter and deletes it.
    container.setCachedComponentImage(new ChildrenInClipPainter(container));
}

void ChildrenInClipPainter::paint(juce::Graphics& g)
{
    // A container painted through a layer is the framework's to paint.
    if (container.getAlpha() != 1.0f || container.getComponentEffect() != nullptr)
    {
        // This call does not go through the cached image, so it cannot lead back into paint.
        container.paintEntireComponent(g, false);
        return;
    }
    {
        const juce::Graphics::ScopedSaveState state(g);
        // The background is skipped only when exclusions used up the clip, as when one opaque
        // child fills it.
        if (!(excludeCovered(container, g, g.getClipBounds(), {}) && g.isClipEmpty()))
            container.paint(g);
    }
    for (int i = 0; i < container.getNumChildComponents(); ++i)
        paintChild(g, i);
    const juce::Graphics::ScopedSaveState state(g);
    container.paintOverChildren(g);
}

void ChildrenInClipPainter::paintChild(juce::Graphics& g, int index)
{
    juce::Component& child = *container.getChildComponent(index);
    if (!child.isVisible())
        return;
    const juce::Graphics::ScopedSaveState state(g);
    if (child.isTransformed())
    {
        // The transform comes first, since the bounds used for clipping are in the untransformed
        // coordinates.
        g.addTransform(child.getTransform());
        if ((child.isPaintingUnclipped() && !g.isClipEmpty()) || g.reduceClipRegion(child.getBounds()))
            paintChildInParent(g, child);
        return;
    }
    if (!g.clipRegionIntersects(child.getBounds()))
        return;
    // Such a child may draw outside its bounds, so its clip is neither reduced to them nor cut by
    // siblings.
    if (child.isPaintingUnclipped())
    {
        paintChildInParent(g, child);
        return;
    }
    if (!g.reduceClipRegion(child.getBounds()))
        return;
    bool nothingClipped = true;
    // Higher indices lie in front and are painted later, so what they cover would be drawn for
    // nothing. A child wholly behind them ends with an empty clip and is not painted.
    for (int j = index + 1; j < container.getNumChildComponents(); ++j)
    {
        const juce::Component& sibling = *container.getChildComponent(j);
        if (sibling.isOpaque() && sibling.isVisible() && !sibling.isTransformed())
        {
            nothingClipped = false;
            g.excludeClipRegion(sibling.getBounds());
        }
    }
    if (nothingClipped || !g.isClipEmpty())
        paintChildInParent(g, child);
}
