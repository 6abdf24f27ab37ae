#include "widgets/artwork.h"

#include <R60Artwork.h>

#include <cstring>
#include <iterator>

const ArtworkEntry* artwork_entries(int& count)
{
    count = static_cast<int>(std::size(artwork_table));
    return artwork_table;
}

const ArtworkEntry* artwork_find(const char* name)
{
    for (const auto& e : artwork_table)
        if (std::strcmp(e.name, name) == 0)
            return &e;
    return nullptr;
}

juce::Image artwork_image(const char* name)
{
    if (artwork_find(name) == nullptr)
        return {};
    int size = 0;
    const juce::String resource = juce::String(name) + "_png";
    const char* data = R60Artwork::getNamedResource(resource.toRawUTF8(), size);
    if (data == nullptr)
        return {};
    return juce::ImageCache::getFromMemory(data, size);
}

juce::Image artwork_frame(const char* name, int frame)
{
    const ArtworkEntry* e = artwork_find(name);
    if (e == nullptr || frame < 0 || frame >= e->frames)
        return {};
    const juce::Image whole = artwork_image(name);
    if (!whole.isValid())
        return {};
    const int w = e->across ? e->width / e->frames : e->width;
    const int h = e->across ? e->height : e->height / e->frames;
    return whole.getClippedImage({ e->across ? frame * w : 0, e->across ? 0 : frame * h, w, h });
}
