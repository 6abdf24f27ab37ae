// What a panel shows with its meters' bars drawing what lies under them
// (opaque) and with them seen through, for tests that the two are the same.
#pragma once

#include "widgets/gradmetercontrol.h"

#include <vector>

// The panel's picture once `under` is given to its meters as the colour
// beneath them: an opaque one makes their bars opaque, a transparent one
// see-through.
inline juce::Image meterPicture(juce::Component& panel, const std::vector<gMeter*>& meters, juce::Colour under)
{
    for (gMeter* m : meters)
        m->setBackdrop(under);
    juce::Image picture;
    // The first paint hands the bars their pictures; the second shows them.
    for (int i = 0; i < 2; ++i)
        picture = panel.createComponentSnapshot(panel.getLocalBounds(), true, 1.0f);
    return picture;
}

// Pixels that differ between two pictures of one size.
inline int meterPicture_differing(const juce::Image& a, const juce::Image& b)
{
    int differing = 0;
    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
            differing += a.getPixelAt(x, y) != b.getPixelAt(x, y) ? 1 : 0;
    return differing;
}

// Every shown bar of the meters is opaque.
inline bool meterPicture_barsOpaque(const std::vector<gMeter*>& meters)
{
    for (const gMeter* m : meters)
        for (const auto& bar : m->bars)
            if (bar->isOpaque() == bar->getBounds().isEmpty())
                return false;
    return true;
}
