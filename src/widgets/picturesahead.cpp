#include "widgets/picturesahead.h"

#include "widgets/lookandfeel.h"

#include <algorithm>
#include <system_error>

namespace
{
constexpr unsigned maxWorkers = 2;

struct Found
{
    std::vector<juce::Image> pictures;
    std::vector<std::function<void()>> shadows;
};

// The picture a button shows until the pointer comes: lit while toggled on.
void addPicture(const juce::ImageButton& button, Found& out)
{
    const juce::Image picture = button.getToggleState() ? button.getDownImage() : button.getNormalImage();
    if (picture.isValid())
        out.pictures.push_back(picture);
}

// clip is the part of window that parent's ancestors leave in view, in
// window's coordinates: buttons scrolled out of a viewport are passed over.
void collect(juce::Component& parent, const juce::Component& window, juce::Rectangle<int> clip, Found& out)
{
    for (auto* child : parent.getChildren())
    {
        if (!child->isVisible())
            continue;
        const auto area = clip.getIntersection(window.getLocalArea(child, child->getLocalBounds()));
        if (area.isEmpty())
            continue;
        if (const auto* button = dynamic_cast<const juce::ImageButton*>(child))
            addPicture(*button, out);
        if (auto* tab = dynamic_cast<juce::TabBarButton*>(child))
            if (dynamic_cast<DefaultLookAndFeel*>(&tab->getLookAndFeel()) != nullptr)
                out.shadows.push_back(look::tabShadowAhead(*tab));
        collect(*child, window, area, out);
    }
}
} // namespace

PicturesAhead::PicturesAhead(juce::Component& window)
{
    Found found;
    collect(window, window, window.getLocalBounds(), found);
    shown = std::move(found.pictures);
    // Reading a picture's pixels decodes it; reading does not change it.
    for (const juce::Image& picture : shown)
        jobs.push_back([picture] { const juce::Image::BitmapData pixels(picture, juce::Image::BitmapData::readOnly); });
    jobs.insert(jobs.end(), found.shadows.begin(), found.shadows.end());

    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    const size_t count = std::min<size_t>({ jobs.size(), maxWorkers, cores > 1 ? cores - 1 : 1 });
    try
    {
        for (size_t i = 0; i < count; ++i)
            workers.emplace_back([this] { workUntilDone(); });
    }
    catch (const std::system_error&)
    {
    }
    // The paints wait for the shadows: without a worker they are made here.
    if (workers.empty())
        workUntilDone();
}

PicturesAhead::~PicturesAhead()
{
    for (auto& w : workers)
        w.join();
}

void PicturesAhead::workUntilDone()
{
    for (size_t i = next++; i < jobs.size(); i = next++)
        jobs[i]();
}
