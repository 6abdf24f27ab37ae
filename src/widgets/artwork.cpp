#include "widgets/artwork.h"

#include <R60Artwork.h>

#include <atomic>
#include <cstring>
#include <iterator>
#include <mutex>
#include <vector>

namespace
{
std::atomic<int> decodedPictures{ 0 };

// The pixels of an embedded PNG, decoded the first time anything reads,
// draws or draws into them. Most pictures are fetched by widgets as they are
// built, and many of those widgets are never shown: decoding them all was a
// seventh of the work at start.
class LatePicture : public juce::ImagePixelData
{
public:
    LatePicture(const char* png, int size, int width, int height)
        : ImagePixelData(juce::Image::ARGB, width, height), data(png), bytes(size)
    {
    }

    std::unique_ptr<juce::LowLevelGraphicsContext> createLowLevelContext() override
    {
        return pixels().createLowLevelContext();
    }
    Ptr clone() override { return juce::Image(decoded()).createCopy().getPixelData(); }
    std::unique_ptr<juce::ImageType> createType() const override { return std::make_unique<juce::SoftwareImageType>(); }
    void initialiseBitmapData(juce::Image::BitmapData& bitmap, int x, int y,
                              juce::Image::BitmapData::ReadWriteMode mode) override
    {
        pixels().initialiseBitmapData(bitmap, x, y, mode);
    }

private:
    juce::ImagePixelData& pixels() { return *decoded().getPixelData(); }

    // A picture that does not decode to its stated size and format shows as
    // empty rather than reading past its pixels.
    const juce::Image& decoded()
    {
        std::call_once(once, [this] {
            juce::MemoryInputStream in(data, static_cast<size_t>(bytes), false);
            juce::Image image = juce::PNGImageFormat().decodeImage(in);
            if (image.isValid() && image.getWidth() == width && image.getHeight() == height)
                image = image.convertedToFormat(pixelFormat);
            else
                image = juce::Image(pixelFormat, width, height, true, juce::SoftwareImageType());
            picture = image;
            ++decodedPictures;
        });
        return picture;
    }

    const char* const data;
    const int bytes;
    std::once_flag once;
    juce::Image picture;
};

// A PNG's size from its header; false when the data is no PNG.
bool pngSize(const char* data, int size, int& width, int& height)
{
    static const unsigned char signature[] = { 0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n' };
    constexpr int headerEnd = 24;
    if (data == nullptr || size < headerEnd || std::memcmp(data, signature, sizeof(signature)) != 0)
        return false;
    const auto word = [data](int at) {
        const auto* b = reinterpret_cast<const unsigned char*>(data + at);
        return static_cast<int>((static_cast<unsigned>(b[0]) << 24) | (b[1] << 16) | (b[2] << 8) | b[3]);
    };
    width = word(16);
    height = word(20);
    return width > 0 && height > 0;
}

juce::Image makePicture(const char* name)
{
    int size = 0;
    const juce::String resource = juce::String(name) + "_png";
    const char* data = R60Artwork::getNamedResource(resource.toRawUTF8(), size);
    int width = 0;
    int height = 0;
    if (!pngSize(data, size, width, height))
        return {};
    return juce::Image(new LatePicture(data, size, width, height));
}
} // namespace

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
    const ArtworkEntry* e = artwork_find(name);
    if (e == nullptr)
        return {};
    static std::mutex guard;
    static std::vector<juce::Image> pictures(std::size(artwork_table));
    const std::lock_guard<std::mutex> lock(guard);
    juce::Image& picture = pictures[static_cast<size_t>(e - artwork_table)];
    if (picture.isNull())
        picture = makePicture(name);
    return picture;
}

int artwork_decoded() { return decodedPictures.load(); }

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
