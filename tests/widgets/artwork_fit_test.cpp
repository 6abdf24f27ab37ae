// Generated pictures against the places the pages show them: every drawn
// pixel lands inside its panel or cell, and no lettering runs off its
// picture or into a neighbouring field.
#include "widget_env.h"

#include "widgets/artwork.h"

#include <functional>
#include <string>

namespace
{
// The smallest rectangle holding every pixel of the image that passes.
juce::Rectangle<int> inkOf(const juce::Image& image, const std::function<bool(juce::Colour)>& ink)
{
    juce::Rectangle<int> found;
    bool any = false;
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            if (ink(image.getPixelAt(x, y)))
            {
                const juce::Rectangle<int> pixel(x, y, 1, 1);
                found = any ? found.getUnion(pixel) : pixel;
                any = true;
            }
    return found;
}

bool drawn(juce::Colour c) { return c.getAlpha() > 0; }

// Where a picture is shown: a frame drawn at (x, y), scaled by 1/shrink,
// must keep its drawn pixels inside the room given in the same coordinates.
struct Fit
{
    const char* picture;
    int frame;
    int x;
    int y;
    int shrink;
    juce::Rectangle<int> room;
    const char* where;
};

juce::Rectangle<int> shownInk(const Fit& f)
{
    const juce::Image image = artwork_frame(f.picture, f.frame);
    const juce::Rectangle<int> ink = inkOf(image, drawn);
    const int right = (ink.getRight() + f.shrink - 1) / f.shrink;
    const int bottom = (ink.getBottom() + f.shrink - 1) / f.shrink;
    return juce::Rectangle<int>::leftTopRightBottom(f.x + ink.getX() / f.shrink, f.y + ink.getY() / f.shrink,
                                                    f.x + right, f.y + bottom);
}

TEST(ArtworkFit, PicturesStayInsideTheirPanelsAndCells)
{
    std::vector<Fit> fits = {
        // The graphic equaliser's band captions, the last one ("20k") whole.
        { "geqbands", 0, 0, 0, 1, { 0, 0, 645, 29 }, "inside the band strip" },
        // The routing window's Card panel (90, 190, 480, 140), picture at
        // (130, 212).
        { "cardplates", 0, 130, 212, 1, { 90, 190, 480, 140 }, "routing card panel" },
        // The vintage room readout (120 x 22): points at x 15, 35, 55, y 20,
        // between the digit cells (12 wide, 20 apart).
        { "vroompoint", 1, 15, 20, 1, { 12, 0, 8, 22 }, "between digits 1 and 2" },
        { "vroompoint", 0, 55, 20, 1, { 52, 0, 8, 22 }, "between digits 3 and 4" },
        // The limiter's lamp cell is 13 x 5; each state is half the picture.
        { "ledlarge", 0, 0, 0, 1, { 0, 0, 13, 10 }, "two limiter lamp cells" },
    };
    // The setup window's card page: panel (40, 30, 440, 100), picture at
    // (60, 42), 2 pixels kept clear at the panel's edges.
    for (int card = 0; card < 13; ++card)
        fits.push_back({ "cardplates", card, 60, 42, 1, { 42, 32, 436, 96 }, "setup card panel" });
    // The personal-mixer page's device panels (80, 332, 200, 168) with the
    // column at (106, 338): one-slot devices in slot 2, two-slot ones in
    // slot 1, at half size; the routing window's panels are taller.
    for (int device = 0; device < 12; ++device)
        fits.push_back({ "aesdevsmall", device, 106, 338 + 140, 2, { 80, 332, 200, 168 }, "one slot, third slot" });
    for (int device = 0; device < 10; ++device)
        fits.push_back({ "aesdevlarge", device, 106, 338 + 70, 2, { 80, 332, 200, 168 }, "two slots from the second" });

    for (const Fit& f : fits)
    {
        ASSERT_TRUE(artwork_frame(f.picture, f.frame).isValid()) << f.picture;
        const juce::Rectangle<int> shown = shownInk(f);
        EXPECT_TRUE(f.room.contains(shown)) << f.picture << " frame " << f.frame << " (" << f.where << "): drawn at "
                                            << shown.toString() << ", room " << f.room.toString();
    }
    // Each state of the lamp fills at most one cell.
    const juce::Image lamp = artwork_image("ledlarge");
    EXPECT_LE(lamp.getHeight() / 2, 5);
}

// Lettering: the "20k" under the last band is as tall as the "16k" before
// it, and the "EX1" panel's title keeps clear of the dark field at x 88
// (looked for left of the field's outline).
TEST(ArtworkFit, LetteringIsNotSqueezedOrCut)
{
    const juce::Image bands = artwork_image("geqbands");
    const auto bandInk = [&bands](int k) {
        const juce::Rectangle<int> column(3 + 21 * k, 0, 11, bands.getHeight());
        return inkOf(bands.getClippedImage(column.getIntersection(bands.getBounds())), drawn);
    };
    EXPECT_EQ(bandInk(30).getWidth(), bandInk(29).getWidth()) << "20k against 16k";
    EXPECT_GT(bandInk(30).getWidth(), 4);

    const juce::Image edison = artwork_image("edison");
    const auto dark = [](juce::Colour c) { return c.getAlpha() > 0 && c.getBrightness() < 0.5f; };
    const juce::Rectangle<int> title = inkOf(edison.getClippedImage({ 10, 20, 76, 80 }), dark);
    EXPECT_FALSE(title.isEmpty());
    EXPECT_LE(10 + title.getRight(), 82) << "the title runs up to the field";
}
} // namespace
