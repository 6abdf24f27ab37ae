#include "widgets/barpainter.h"

#include "widgets/metercontrol.h"

#include <algorithm>
#include <cstring>

namespace
{
// Bars already inside a container look for their painter again.
void findPainterWithin(juce::Component& c)
{
    for (juce::Component* child : c.getChildren())
    {
        if (auto* bar = dynamic_cast<kMeter*>(child))
            bar->parentHierarchyChanged();
        findPainterWithin(*child);
    }
}
} // namespace

MeterBarPainter& MeterBarPainter::attach(juce::Component& container)
{
    auto* painter = new MeterBarPainter(container);
    container.setCachedComponentImage(painter);
    findPainterWithin(container);
    return *painter;
}

MeterBarPainter::~MeterBarPainter()
{
    for (kMeter* bar : bars)
    {
        bar->painter = nullptr;
        bar->changePending = false;
    }
}

MeterBarPainter* MeterBarPainter::above(const juce::Component& bar)
{
    for (const juce::Component* c = bar.getParentComponent(); c != nullptr; c = c->getParentComponent())
        if (auto* painter = dynamic_cast<MeterBarPainter*>(c->getCachedComponentImage()))
            return painter;
    return nullptr;
}

void MeterBarPainter::add(kMeter& bar)
{
    bar.painter = this;
    bar.place = {};
    bars.push_back(&bar);
}

void MeterBarPainter::remove(kMeter& bar)
{
    bar.painter = nullptr;
    bar.changePending = false;
    bars.erase(std::remove(bars.begin(), bars.end(), &bar), bars.end());
    pending.erase(std::remove(pending.begin(), pending.end(), &bar), pending.end());
}

void MeterBarPainter::repaintBar(kMeter& bar, juce::Rectangle<int> area)
{
    const juce::Range<int> rows = area.getIntersection(bar.getLocalBounds()).getVerticalRange();
    if (!bar.changePending)
    {
        bar.changePending = true;
        bar.repaintedRows = rows;
        pending.push_back(&bar);
    }
    else
        bar.repaintedRows = bar.repaintedRows.getUnionWith(rows);
    barRepainting = true;
    // Where the bar was last found to paint alone, nothing between it and
    // the container clips, hides or keeps pictures: the repaint starts at
    // the container, without the walk up through the bar's owners.
    if (bar.place.stamp == stamp && bar.place.alone)
        container.repaint(area.getIntersection(bar.getLocalBounds()) + bar.place.area.getPosition());
    else
        bar.repaint(area);
    barRepainting = false;
}

bool MeterBarPainter::invalidateAll()
{
    forgetPlaces();
    return true;
}

bool MeterBarPainter::invalidate(const juce::Rectangle<int>&)
{
    if (!barRepainting)
        forgetPlaces();
    return true;
}

bool MeterBarPainter::paintsPlainly(const juce::Component& c)
{
    return c.isVisible() && !c.isTransformed() && c.getAlpha() == 1.0f && c.getComponentEffect() == nullptr;
}

// Up from the bar to the container, each component's later siblings, from
// the last one down, must keep off the bar; the one that gives the bar its
// overlay may lie over it.
void MeterBarPainter::findPlace(kMeter& bar) const
{
    kMeter::Place& place = bar.place;
    place = {};
    place.stamp = stamp;
    if (bar.getNumChildComponents() != 0 || bar.getCachedComponentImage() != nullptr)
        return;
    juce::Rectangle<int> area = bar.getBounds();
    for (const juce::Component* c = &bar;;)
    {
        const juce::Component* parent = c->getParentComponent();
        if (parent == nullptr || !paintsPlainly(*c) || !parent->getLocalBounds().contains(area)
            || (c != &bar && c->getCachedComponentImage() != nullptr))
            return;
        for (auto later = parent->getChildren().end(); *--later != c;)
        {
            const juce::Component& other = **later;
            if (!other.isVisible() || (!other.getBounds().intersects(area) && !other.isTransformed()))
                continue;
            if (place.giver != nullptr || !bar.overlaidBy(other))
                return;
            place.giver = &other;
        }
        if (parent == &container)
        {
            place.area = area;
            place.top = c;
            place.alone = true;
            return;
        }
        area += parent->getPosition();
        c = parent;
    }
}

bool MeterBarPainter::paintsAlone(kMeter& bar, const juce::Graphics& g, Alone& a)
{
    if (!bar.keepsShown())
        return false;
    if (bar.place.stamp != stamp)
        findPlace(bar);
    const kMeter::Place& place = bar.place;
    if (!place.alone || (place.giver != nullptr && !(bar.overlaidBy(*place.giver) && bar.drawsOverlay(g))))
        return false;
    a = { &bar, place.area, place.area.withTop(place.area.getY() + bar.repaintedRows.getStart())
                                .withHeight(bar.repaintedRows.getLength()),
          place.top };
    return true;
}

void MeterBarPainter::paint(juce::Graphics& g)
{
    // A bar's backdrop painted from the components around it: the changed
    // bars wait for the window's paint.
    if (meter_paintingBeneath())
    {
        container.paintEntireComponent(g, false);
        return;
    }
    taken.swap(pending);
    pending.clear();
    for (kMeter* bar : taken)
        bar->changePending = false;
    alone.clear();
    if (paintsPlainly(container) && g.getInternalContext().getPhysicalPixelScaleFactor() == 1.0f)
    {
        const juce::Rectangle<int> clip = g.getClipBounds();
        Alone a;
        for (kMeter* bar : taken)
            if (paintsAlone(*bar, g, a) && clip.intersects(a.repainted))
                alone.push_back(a);
    }
    if (alone.empty())
        container.paintEntireComponent(g, false);
    else
        paintAlone(g);
}

// The bars are taken in groups, one for each child of the container that
// holds some: the container's clip is a long list, which each fill of a bar
// would go through several times, and cutting it down to one bar's area
// goes through it as well. Cut down to the group's child once, it is short.
void MeterBarPainter::paintAlone(juce::Graphics& g)
{
    std::sort(alone.begin(), alone.end(), [](const Alone& a, const Alone& b) { return a.top < b.top; });
    const auto groupEnd = [this](auto from) {
        return std::find_if(from, alone.end(), [from](const Alone& a) { return a.top != from->top; });
    };
    // Whether the clip holds anything but the bars: outside their groups'
    // children first, then inside each.
    bool rest;
    {
        const juce::Graphics::ScopedSaveState state(g);
        for (auto group = alone.begin(); group != alone.end(); group = groupEnd(group))
            g.excludeClipRegion(group->top->getBounds());
        rest = !g.isClipEmpty();
    }
    for (auto group = alone.begin(); group != alone.end();)
    {
        const auto end = groupEnd(group);
        const juce::Graphics::ScopedSaveState inGroup(g);
        if (g.reduceClipRegion(group->top->getBounds()))
        {
            if (!rest)
            {
                const juce::Graphics::ScopedSaveState state(g);
                for (auto a = group; a != end; ++a)
                    g.excludeClipRegion(a->repainted);
                rest = !g.isClipEmpty();
            }
            paintGroup(g, group, end);
        }
        group = end;
    }
    if (!rest)
        return;
    const juce::Graphics::ScopedSaveState state(g);
    for (const Alone& a : alone)
        g.excludeClipRegion(a.repainted);
    container.paintEntireComponent(g, false);
}

// The group's bars are copied into one picture, at their places in the
// group's child, and filled from it in one go: a fill per bar costs far
// more than copying its rows. The fill is the one a bar's own paint makes
// (its kept pixels as the brush, within the clip), so the pixels are the
// same.
void MeterBarPainter::paintGroup(juce::Graphics& g, std::vector<Alone>::iterator from,
                                 std::vector<Alone>::iterator to)
{
    const juce::Rectangle<int> top = from->top->getBounds();
    if (!together.isValid() || together.getWidth() < top.getWidth() || together.getHeight() < top.getHeight())
        together = juce::Image(juce::Image::RGB, std::max(top.getWidth(), together.getWidth()),
                               std::max(top.getHeight(), together.getHeight()), false);
    const juce::Rectangle<int> clip = g.getClipBounds();
    juce::RectangleList<int> rows;
    {
        const juce::Image::BitmapData out(together, juce::Image::BitmapData::writeOnly);
        for (auto a = from; a != to; ++a)
        {
            const juce::Rectangle<int> shownRows = clip.getIntersection(a->repainted);
            if (shownRows.isEmpty())
                continue;
            a->bar->updateShown();
            const juce::Image::BitmapData in(a->bar->shown, juce::Image::BitmapData::readOnly);
            const auto rowBytes = static_cast<size_t>(shownRows.getWidth() * in.pixelStride);
            for (int y = shownRows.getY(); y < shownRows.getBottom(); ++y)
                std::memcpy(out.getPixelPointer(shownRows.getX() - top.getX(), y - top.getY()),
                            in.getPixelPointer(shownRows.getX() - a->area.getX(), y - a->area.getY()), rowBytes);
            rows.add(shownRows);
        }
    }
    const juce::Graphics::ScopedSaveState state(g);
    if (!g.reduceClipRegion(rows))
        return;
    g.setFillType(juce::FillType(together, juce::AffineTransform::translation(top.getPosition().toFloat())));
    g.fillRect(rows.getBounds());
}
