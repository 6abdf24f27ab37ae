#include "widget_env.h"

#include "widgets/artwork.h"
#include "widgets/buttoncontrol.h"
#include "widgets/lookandfeel.h"

#include <memory>

namespace
{
using juce::Colour;
using juce::Image;

// A picture with every alpha and colour changing from pixel to pixel, so
// that any difference in resampling or blending shows.
Image ramps(int w, int h, int seed = 0)
{
    Image im(Image::ARGB, w, h, true);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            im.setPixelAt(x, y,
                          Colour(static_cast<juce::uint8>(x * 37 + y * 11 + seed), static_cast<juce::uint8>(y * 53),
                                 static_cast<juce::uint8>(x * y * 7), static_cast<juce::uint8>((x * 29 + y * 13 + seed) % 256)));
    return im;
}

// The button's parent: a patterned background under a button placed at an
// odd offset, so that translucent pixels blend with something and the
// picture lands away from the origin.
class Backdrop : public juce::Component
{
public:
    void paint(juce::Graphics& g) override
    {
        g.setGradientFill(juce::ColourGradient(Colour(0xff204060), 0.0f, 0.0f, Colour(0xffd0a040),
                                               static_cast<float>(getWidth()), static_cast<float>(getHeight()), false));
        g.fillAll();
    }
};

::testing::AssertionResult samePixels(const Image& actual, const Image& expected)
{
    if (actual.getBounds() != expected.getBounds())
        return ::testing::AssertionFailure() << "sizes differ";
    for (int y = 0; y < actual.getHeight(); ++y)
        for (int x = 0; x < actual.getWidth(); ++x)
            if (actual.getPixelAt(x, y) != expected.getPixelAt(x, y))
                return ::testing::AssertionFailure()
                    << "pixel " << x << "," << y << ": " << actual.getPixelAt(x, y).toDisplayString(true) << " not "
                    << expected.getPixelAt(x, y).toDisplayString(true);
    return ::testing::AssertionSuccess();
}

enum class Kind
{
    iButton,
    fxButton,
    holdButton,
    listButton // a plain picture button whose pointer-over state has an overlay colour
};

enum class State
{
    normal,
    over,
    down,
    lit,
    disabled
};

std::unique_ptr<juce::ImageButton> makeButton(Kind kind, const Image& off, const Image& on)
{
    const Colour none;
    switch (kind)
    {
    case Kind::iButton:
    {
        auto b = std::make_unique<iButton>();
        b->setImages(false, true, true, off, 1.0f, none, off, 0.8f, none, on, 1.0f, none);
        return b;
    }
    case Kind::fxButton: return std::make_unique<FxButton>(off, on);
    case Kind::holdButton: return std::make_unique<holdButton>(off, on);
    case Kind::listButton:
    {
        auto b = std::make_unique<juce::ImageButton>();
        b->setImages(false, true, true, off, 1.0f, none, off, 1.0f, Colour(0x28ffffff), on, 0.7f, none);
        return b;
    }
    }
    return {};
}

void setState(juce::ImageButton& b, State state)
{
    b.setEnabled(state != State::disabled);
    b.setToggleState(state == State::lit, juce::dontSendNotification);
    b.setState(state == State::over ? juce::Button::buttonOver
                                    : state == State::down ? juce::Button::buttonDown : juce::Button::buttonNormal);
}

class ScaledPictureTest : public ::testing::Test
{
protected:
    void place(juce::ImageButton& b, int w, int h)
    {
        backdrop.addAndMakeVisible(b);
        b.setBounds(7, 5, w, h);
        backdrop.setSize(w + 13, h + 11);
    }

    // The backdrop with the button drawn through the program's look, and
    // through the framework's own drawing that resamples at every paint.
    Image drawn(juce::ImageButton& b, float scale)
    {
        b.setLookAndFeel(nullptr);
        return backdrop.createComponentSnapshot(backdrop.getLocalBounds(), true, scale);
    }
    Image drawnTheOldWay(juce::ImageButton& b, float scale)
    {
        b.setLookAndFeel(&framework);
        Image im = backdrop.createComponentSnapshot(backdrop.getLocalBounds(), true, scale);
        b.setLookAndFeel(nullptr);
        return im;
    }

    juce::LookAndFeel_V3 framework;
    Backdrop backdrop;
};

TEST_F(ScaledPictureTest, PictureButtonsDrawTheSamePixelsAsTheResampledPicture)
{
    struct Case
    {
        Kind kind;
        int pictureW, pictureH;
        int buttonW, buttonH;
        float scale;
        bool fromCopy; // drawn from a resampled copy, not resampled at each paint
    };
    const Case cases[] = {
        { Kind::iButton, 72, 72, 36, 36, 1.0f, true }, // the main window's icons at half size
        { Kind::iButton, 70, 40, 35, 20, 1.0f, true },
        { Kind::iButton, 40, 40, 20, 20, 1.0f, true },
        { Kind::iButton, 14, 14, 28, 28, 1.0f, true },   // doubled
        { Kind::iButton, 72, 72, 30, 17, 1.0f, false },  // uneven ratio, kept in proportion and centred
        { Kind::iButton, 14, 14, 23, 23, 1.0f, false },  // enlarged by an uneven ratio
        { Kind::iButton, 15, 14, 15, 14, 1.0f, false },  // drawn at its own size
        { Kind::iButton, 72, 72, 36, 36, 1.25f, false }, // a scaled display
        { Kind::fxButton, 40, 24, 52, 30, 1.0f, false }, // its own size, centred
        { Kind::holdButton, 40, 40, 20, 20, 1.0f, true },
        { Kind::holdButton, 40, 40, 20, 20, 1.5f, false },
        { Kind::holdButton, 40, 40, 26, 26, 1.0f, false },
        { Kind::listButton, 70, 40, 35, 20, 1.0f, true }, // the pointer-over overlay drawn directly
        { Kind::listButton, 70, 40, 33, 21, 1.0f, false },
    };
    const State states[] = { State::normal, State::over, State::down, State::lit, State::disabled };
    for (const auto& c : cases)
    {
        const Image off = ramps(c.pictureW, c.pictureH);
        auto b = makeButton(c.kind, off, ramps(c.pictureW, c.pictureH, 101));
        place(*b, c.buttonW, c.buttonH);
        for (const State s : states)
        {
            setState(*b, s);
            // Twice: the first paint makes the copy, the second reuses it.
            for (int pass = 0; pass < 2; ++pass)
                EXPECT_TRUE(samePixels(drawn(*b, c.scale), drawnTheOldWay(*b, c.scale)))
                    << "kind " << static_cast<int>(c.kind) << ", " << c.pictureW << "x" << c.pictureH << " at "
                    << c.buttonW << "x" << c.buttonH << ", scale " << c.scale << ", state "
                    << static_cast<int>(s) << ", pass " << pass;
        }
        EXPECT_EQ(b->getProperties().contains("scaledPictures"), c.fromCopy)
            << c.pictureW << "x" << c.pictureH << " at " << c.buttonW << "x" << c.buttonH << ", scale " << c.scale;
    }
}

TEST_F(ScaledPictureTest, ArtworkIconsAtHalfSizeMatchTheResampledPicture)
{
    iButton b;
    const Image idle = artwork_frame("topbar", 0);
    const Image lit = artwork_frame("topbarlit", 0);
    ASSERT_TRUE(idle.isValid());
    b.setImages(false, true, true, idle, 1.0f, {}, idle, 0.8f, {}, lit, 1.0f, {});
    place(b, idle.getWidth() / 2, idle.getHeight() / 2);
    for (const State s : { State::normal, State::over, State::lit })
    {
        setState(b, s);
        EXPECT_TRUE(samePixels(drawn(b, 1.0f), drawnTheOldWay(b, 1.0f))) << static_cast<int>(s);
    }
}

// A copy belongs to one picture at one size: a resized button or a new
// picture is drawn afresh, not from the copy made before.
TEST_F(ScaledPictureTest, SizeOrPictureChangesRedrawFromTheNewPicture)
{
    iButton b;
    const Image first = ramps(72, 72);
    Image second(Image::ARGB, 72, 72, true);
    second.clear(second.getBounds(), Colour(0x80ff2000));
    const struct
    {
        int w, h;
        const Image* picture;
    } steps[] = { { 36, 36, &first },  { 18, 18, &first },  { 24, 30, &first },
                    { 36, 36, &first },  { 36, 36, &second }, { 18, 18, &second } };
    for (const auto& step : steps)
    {
        b.setImages(false, true, true, *step.picture, 1.0f, {}, *step.picture, 0.8f, {}, *step.picture, 1.0f, {});
        place(b, step.w, step.h);
        EXPECT_TRUE(samePixels(drawn(b, 1.0f), drawnTheOldWay(b, 1.0f))) << step.w << "x" << step.h;
    }
}
} // namespace
