#include "widgets/picturesahead.h"

#include <algorithm>
#include <system_error>

namespace
{
constexpr unsigned maxWorkers = 4;

// The picture a button shows until the pointer comes: lit while toggled on.
void addPicture(const juce::ImageButton& button, std::vector<juce::Image>& out)
{
    const juce::Image picture = button.getToggleState() ? button.getDownImage() : button.getNormalImage();
    if (picture.isValid())
        out.push_back(picture);
}

// clip is the part of window that parent's ancestors leave in view, in
// window's coordinates: buttons scrolled out of a viewport are passed over.
void collect(const juce::Component& parent, const juce::Component& window, juce::Rectangle<int> clip,
             std::vector<juce::Image>& out)
{
    for (const auto* child : parent.getChildren())
    {
        if (!child->isVisible())
            continue;
        const auto area = clip.getIntersection(window.getLocalArea(child, child->getLocalBounds()));
        if (area.isEmpty())
            continue;
        if (const auto* button = dynamic_cast<const juce::ImageButton*>(child))
            addPicture(*button, out);
        collect(*child, window, area, out);
    }
}
} // namespace

PicturesAhead::PicturesAhead(juce::Component& window)
{
    collect(window, window, window.getLocalBounds(), shown);
    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    const size_t count = std::min<size_t>({ shown.size(), maxWorkers, cores > 1 ? cores - 1 : 1 });
    // Without a worker the paint decodes what is left, as it would anyway.
    try
    {
        for (size_t i = 0; i < count; ++i)
            workers.emplace_back([this] { decodeUntilDone(); });
    }
    catch (const std::system_error&)
    {
    }
}

PicturesAhead::~PicturesAhead()
{
    for (auto& w : workers)
        w.join();
}

// Reading a picture's pixels decodes it; reading does not change it.
void PicturesAhead::decodeUntilDone()
{
    for (size_t i = next++; i < shown.size(); i = next++)
        const juce::Image::BitmapData pixels(shown[i], juce::Image::BitmapData::readOnly);
}
