#include "widget_env.h"

#include "widgets/artwork.h"
#include "widgets/picturesahead.h"

#include <memory>
#include <set>
#include <vector>

namespace
{
// Film strips of two frames or more, each its own picture.
std::vector<const ArtworkEntry*> strips(size_t count)
{
    int n = 0;
    const ArtworkEntry* all = artwork_entries(n);
    std::vector<const ArtworkEntry*> out;
    for (int i = 0; i < n && out.size() < count; ++i)
        if (all[i].frames >= 2)
            out.push_back(&all[i]);
    return out;
}

std::unique_ptr<juce::ImageButton> button(const ArtworkEntry& e, juce::Rectangle<int> bounds)
{
    auto b = std::make_unique<juce::ImageButton>();
    const juce::Image off = artwork_frame(e.name, 0);
    const juce::Image on = artwork_frame(e.name, 1);
    b->setImages(false, true, true, off, 1.0f, {}, off, 0.8f, {}, on, 1.0f, {});
    b->setBounds(bounds);
    return b;
}

// A window with buttons in view, one of them lit, and buttons hidden,
// beyond its edge or scrolled out of a frame that clips them.
struct Window
{
    explicit Window(const std::vector<const ArtworkEntry*>& s)
    {
        window.setSize(200, 100);
        frame.setBounds(50, 0, 100, 50);
        window.addAndMakeVisible(frame);
        const juce::Rectangle<int> place(0, 0, 20, 20);
        shown.push_back(button(*s[0], place));
        shown.push_back(button(*s[1], place.withX(10)));
        shown[1]->setToggleState(true, juce::dontSendNotification);
        window.addAndMakeVisible(*shown[0]);
        frame.addAndMakeVisible(*shown[1]);
        hidden.push_back(button(*s[2], place.withY(40)));
        hidden.push_back(button(*s[3], place.withX(210)));
        hidden.push_back(button(*s[4], place.withX(120)));
        window.addChildComponent(*hidden[0]);
        window.addAndMakeVisible(*hidden[1]);
        frame.addAndMakeVisible(*hidden[2]);
    }

    juce::Component window;
    juce::Component frame;
    std::vector<std::unique_ptr<juce::ImageButton>> shown, hidden;
};

TEST(PicturesAhead, DecodesOnceWhatTheButtonsInViewShow)
{
    const auto s = strips(5);
    ASSERT_EQ(s.size(), 5u);
    Window w(s);
    // Run on its own (as ctest runs it), no picture was decoded before.
    const int before = artwork_decoded();
    std::set<const void*> handed;
    {
        const PicturesAhead ahead(w.window);
        for (const juce::Image& p : ahead.pictures())
            handed.insert(p.getPixelData());
        // A paint meanwhile reads the same pictures: each is still
        // decoded once.
        for (const auto& b : w.shown)
            b->getNormalImage().getPixelAt(10, 10);
    }
    const std::set<const void*> expected{ w.shown[0]->getNormalImage().getPixelData(),
                                          w.shown[1]->getDownImage().getPixelData() };
    EXPECT_EQ(handed, expected);
    EXPECT_EQ(artwork_decoded(), before + 2);

    // The pixels are those of a picture decoded on the message thread.
    const juce::Image decodedHere = artwork_frame(s[0]->name, 1).createCopy();
    const juce::Image& ahead = w.shown[0]->getDownImage();
    ASSERT_EQ(ahead.getBounds(), decodedHere.getBounds());
    for (int y = 0; y < ahead.getHeight(); ++y)
        for (int x = 0; x < ahead.getWidth(); ++x)
            ASSERT_EQ(ahead.getPixelAt(x, y).getARGB(), decodedHere.getPixelAt(x, y).getARGB()) << x << "," << y;
    EXPECT_EQ(artwork_decoded(), before + 2);
}
} // namespace
