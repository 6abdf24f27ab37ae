// The embedded pictures: each shows as the PNG it was made from, pixel for
// pixel, and is decoded only when first read or drawn, and only once.
#include "widget_env.h"

#include "widgets/artwork.h"

#include <R60Artwork.h>

#include <cstring>
#include <vector>

namespace
{
juce::Image pngOf(const char* name)
{
    int size = 0;
    // Resource names cannot hold a dot, so the file name's ".png" shows up as "_png". An unknown
    // name gives a null pointer, which is returned as an invalid image for the caller to check.
    const char* data = R60Artwork::getNamedResource((juce::String(name) + "_png").toRawUTF8(), size);
    return data == nullptr ? juce::Image() : juce::ImageFileFormat::loadFrom(data, static_cast<size_t>(size));
}

// The format is compared first because equal bytes mean equal pixels only when both images lay
// them out alike.
bool samePixels(const juce::Image& a, const juce::Image& b)
{
    if (a.getFormat() != b.getFormat() || a.getWidth() != b.getWidth() || a.getHeight() != b.getHeight())
        return false;
    const juce::Image::BitmapData pa(a, juce::Image::BitmapData::readOnly);
    const juce::Image::BitmapData pb(b, juce::Image::BitmapData::readOnly);
    // Rows are compared one at a time, and just width times pixelStride bytes of each, since a row
    // may be padded at its end with bytes that belong to no pixel.
    for (int y = 0; y < a.getHeight(); ++y)
        if (std::memcmp(pa.getLinePointer(y), pb.getLinePointer(y), static_cast<size_t>(a.getWidth() * pa.pixelStride)) != 0)
            return false;
    return true;
}

// The picture drawn over a grey ground, as a widget draws it.
juce::Image drawn(const juce::Image& picture)
{
    juce::Image canvas(juce::Image::ARGB, picture.getWidth(), picture.getHeight(), true);
    juce::Graphics g(canvas);
    g.fillAll(juce::Colour(0xff808080));
    g.drawImageAt(picture, 0, 0);
    return canvas;
}

// Frames are equal parts of the picture, side by side when across is set and stacked otherwise.
// With across set, width 130 and 2 frames, frame 1 is the area at x 65, 65 wide and of full
// height.
juce::Rectangle<int> frameArea(const ArtworkEntry& e, int frame)
{
    const int w = e.across ? e.width / e.frames : e.width;
    const int h = e.across ? e.height : e.height / e.frames;
    return { e.across ? frame * w : 0, e.across ? 0 : frame * h, w, h };
}

std::vector<ArtworkEntry> entries()
{
    int count = 0;
    const ArtworkEntry* first = artwork_entries(count);
    return { first, first + count };
}

TEST(Artwork, EveryPictureAndFrameIsItsPngPixelForPixel)
{
    for (const ArtworkEntry& e : entries())
    {
        SCOPED_TRACE(e.name);
        const juce::Image png = pngOf(e.name);
        ASSERT_TRUE(png.isValid());
        const juce::Image picture = artwork_image(e.name);
        EXPECT_TRUE(samePixels(picture, png));
        EXPECT_TRUE(samePixels(drawn(picture), drawn(png)));
        // Frames are compared as drawn on the grey ground, so it is the visible result that has to
        // match, however a frame refers to its picture.
        for (int f = 0; f < e.frames; ++f)
            EXPECT_TRUE(samePixels(drawn(artwork_frame(e.name, f)), drawn(png.getClippedImage(frameArea(e, f))))) << f;
    }
    EXPECT_FALSE(artwork_image("nosuchpicture").isValid());
    EXPECT_FALSE(artwork_frame("knob65", 65).isValid());
}

TEST(Artwork, PicturesAreDecodedWhenFirstDrawnAndOnlyOnce)
{
    const std::vector<ArtworkEntry> all = entries();
    // Run on its own (as ctest runs it), no picture was decoded before.
    const int before = artwork_decoded();
    // Two images are kept for each picture, the whole and its last frame, so that the drawing
    // below can show that both share one decoding.
    std::vector<juce::Image> pictures;
    for (const ArtworkEntry& e : all)
    {
        pictures.push_back(artwork_image(e.name));
        pictures.push_back(artwork_frame(e.name, e.frames - 1));
    }
    // Fetching an image must not decode it; the drawing below does.
    EXPECT_EQ(artwork_decoded(), before);
    for (int round = 0; round < 2; ++round)
    {
        for (const juce::Image& p : pictures)
            drawn(p);
        // The total is the number of pictures, not twice that, and the second round adds nothing.
        // It holds as well when the test above has already decoded them all in the same process.
        EXPECT_EQ(artwork_decoded(), static_cast<int>(all.size())) << round;
    }
}
} // namespace
