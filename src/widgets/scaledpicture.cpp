#include "widgets/scaledpicture.h"

#include <algorithm>
#include <vector>

namespace
{
// Enough for a button's pictures at rest, under the pointer, pressed and
// disabled; the oldest copy makes way for a new one.
constexpr size_t maxCopies = 4;

class ScaledCopies : public juce::ReferenceCountedObject
{
public:
    juce::Image find(const juce::Image& picture, int width, int height, float opacity) const
    {
        for (const auto& c : copies)
            if (c.source.getPixelData() == picture.getPixelData() && c.scaled.getWidth() == width
                && c.scaled.getHeight() == height && c.opacity == opacity)
                return c.scaled;
        return {};
    }

    juce::Image add(const juce::Image& picture, int width, int height, float opacity)
    {
        if (copies.size() >= maxCopies)
            copies.erase(copies.begin());
        // The source is held so that its pixel data cannot be freed and a
        // new picture take its address.
        copies.push_back({ picture, resampled(picture, width, height, opacity), opacity });
        return copies.back().scaled;
    }

private:
    // Blending onto transparent pixels keeps the resampled pixels exactly,
    // with the opacity already applied as the direct drawing applies it.
    static juce::Image resampled(const juce::Image& picture, int width, int height, float opacity)
    {
        juce::Image scaled(juce::Image::ARGB, width, height, true, juce::SoftwareImageType());
        juce::Graphics g(scaled);
        g.setOpacity(opacity);
        const juce::Rectangle<float> area(0.0f, 0.0f, static_cast<float>(width), static_cast<float>(height));
        g.drawImageTransformed(picture,
                               juce::RectanglePlacement(juce::RectanglePlacement::stretchToFit)
                                   .getTransformToFit(picture.getBounds().toFloat(), area),
                               false);
        return scaled;
    }

    struct Copy
    {
        juce::Image source;
        juce::Image scaled;
        float opacity;
    };
    std::vector<Copy> copies;
};

// A ratio of 2^k keeps the resampler's fixed-point source positions free of
// rounding, wherever the picture lands.
bool powerOfTwoRatio(int a, int b)
{
    const int large = std::max(a, b);
    const int small = std::min(a, b);
    if (large % small != 0)
        return false;
    const int ratio = large / small;
    return ratio <= 256 && (ratio & (ratio - 1)) == 0;
}

bool copyPays(const juce::Image& picture, int width, int height)
{
    return width > 0 && height > 0 && picture.getFormat() == juce::Image::ARGB
        && (picture.getWidth() != width || picture.getHeight() != height) && powerOfTwoRatio(picture.getWidth(), width)
        && powerOfTwoRatio(picture.getHeight(), height);
}

// A context at scale 1 whose transform is a whole-pixel translation places
// a copy's pixels where the direct drawing puts them; a component transform
// on the way may add a fraction of a pixel.
bool wholePixelContext(juce::Graphics& g, const juce::Component& owner)
{
    if (g.getInternalContext().getPhysicalPixelScaleFactor() != 1.0f)
        return false;
    for (const juce::Component* c = &owner; c != nullptr; c = c->getParentComponent())
        if (c->isTransformed())
            return false;
    return true;
}
} // namespace

juce::Image scaledPicture(juce::Graphics& g, juce::Component& owner, const juce::Image& picture, int width, int height,
                          float opacity)
{
    if (!copyPays(picture, width, height) || !wholePixelContext(g, owner))
        return {};
    static const juce::Identifier key("scaledPictures");
    auto& properties = owner.getProperties();
    auto* copies = dynamic_cast<ScaledCopies*>(properties[key].getObject());
    if (copies == nullptr)
    {
        copies = new ScaledCopies();
        properties.set(key, copies);
    }
    const juce::Image found = copies->find(picture, width, height, opacity);
    return found.isValid() ? found : copies->add(picture, width, height, opacity);
}
