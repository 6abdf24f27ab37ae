// Paints a container as the framework does, but tests each child against the
// clip's rectangles before cutting the clip down to it.
//
// At meter rate the window's clip is a list of a few dozen small areas
// spread over the window, so its bounds meet nearly every child of a large
// container. The framework cuts the list down to each child whose bounds
// meet those bounds (a copy of the list and a pass over it, then nothing to
// paint for most) and excludes every opaque child's area from the
// container's own painting. Attached to such a container (through the
// framework's cached-image hook), this painter first asks whether the clip
// meets the child at all, a pass over the list without a copy, and skips
// what it does not meet. What is painted, and in which order, is the
// framework's.
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// Paints child, with g's origin at its parent, as the framework does: through
// the painter attached to it when it has one.
void paintChildInParent(juce::Graphics& g, juce::Component& child);

class ChildrenInClipPainter : public juce::CachedComponentImage
{
public:
    // Attaches a painter to the container, which owns it from then on.
    static void attach(juce::Component& container);

    void paint(juce::Graphics& g) override;
    bool invalidateAll() override { return true; }
    bool invalidate(const juce::Rectangle<int>&) override { return true; }
    void releaseResources() override {}

private:
    explicit ChildrenInClipPainter(juce::Component& c) : container(c) {}

    void paintChild(juce::Graphics& g, int index);

    juce::Component& container;
};
