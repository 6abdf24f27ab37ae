// The scribble-strip pictures and the chooser that sets a strip's picture.
#include "popup_env.h"

#include "widgets/namefield.h"
#include "widgets/scribbles.h"

#include <set>

namespace
{
// The pixels of an image as one string, to tell pictures apart.
std::string pixels(const juce::Image& image)
{
    // Each pixel's ARGB value is followed by a comma so that neighbouring numbers can't run
    // together. The width and height are not part of the string, so it only tells apart pictures
    // of the same size, such as the 72x72 icons compared below.
    std::string out;
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            out += std::to_string(image.getPixelAt(x, y).getARGB()) + ",";
    return out;
}

void writePng(const juce::Image& image, const char* name)
{
    auto file = testOutputFolder().getChildFile(name);
    // A FileOutputStream opens an existing file at its end, so without the delete a second run
    // would append its PNG after the old one.
    file.deleteFile();
    juce::FileOutputStream out(file);
    juce::PNGImageFormat().writeImageToStream(image, out);
}

TEST(ScribbleIcons, OnlyPicturesOneTo73Exist)
{
    struct Case
    {
        int n;
        bool exists;
    };
    // The values sit on both sides of each limit, 0 and 1, then 73 and 74, with one more further
    // out at each end. A number out of range must give an invalid image from both lookups.
    const Case cases[] = { { -1, false }, { 0, false }, { 1, true }, { 37, true },
                           { 73, true },  { 74, false }, { 80, false } };
    for (const Case& c : cases)
        for (auto* lookup : { scribbles_getIcon, scribbles_getIconInverted })
        {
            const juce::Image image = lookup(c.n);
            EXPECT_EQ(image.isValid(), c.exists) << c.n;
            if (c.exists)
            {
                EXPECT_EQ(image.getWidth(), 72);
                EXPECT_EQ(image.getHeight(), 72);
            }
        }
}

TEST(ScribbleIcons, PicturesAreDistinctAndInvertedInInk)
{
    std::set<std::string> seen;
    for (int n = 1; n <= 73; ++n)
    {
        const juce::Image light = scribbles_getIcon(n);
        const juce::Image dark = scribbles_getIconInverted(n);
        // insert() reports false in second when the same pixels came up under an earlier number.
        // Only the inverted pictures go into the set.
        EXPECT_TRUE(seen.insert(pixels(dark)).second) << "picture " << n << " repeats another";
        int inked = 0;
        for (int y = 0; y < 72; ++y)
            for (int x = 0; x < 72; ++x)
            {
                const juce::Colour a = light.getPixelAt(x, y);
                const juce::Colour b = dark.getPixelAt(x, y);
                // This one is an ASSERT, so the first differing pixel ends the test instead of
                // reporting up to 5184 of them per picture.
                ASSERT_EQ(a.getAlpha(), b.getAlpha()) << n;
                // Ink colour is checked on fully opaque pixels only; translucent ones need just
                // the same alpha in both variants.
                if (a.getAlpha() == 255)
                {
                    ++inked;
                    EXPECT_EQ(a.getBrightness(), 0.0f);
                    EXPECT_EQ(b.getBrightness(), 1.0f);
                }
            }
        EXPECT_GT(inked, 200) << "picture " << n << " is hardly there";
    }
}

TEST(ScribbleIcons, SheetForLookingAt)
{
    // Both variants at full size, on a dark and on a coloured field.
    juce::Image sheet(juce::Image::ARGB, 11 * 80, 7 * 160, true);
    juce::Graphics g(sheet);
    for (int n = 1; n <= 73; ++n)
    {
        // Eleven cells to a row, each 80 wide and 160 high for the two variants. Picture 73 has
        // index 72, so it lands in column 6, row 6, at x 480 and y 960, and ends exactly at the
        // sheet's lower edge of 1120.
        const int x = (n - 1) % 11 * 80;
        const int y = (n - 1) / 11 * 160;
        g.setColour(juce::Colour(0xff111111));
        g.fillRect(x, y, 80, 80);
        g.drawImageAt(scribbles_getIconInverted(n), x + 4, y + 4);
        g.setColour(juce::Colour(0xff63ff67));
        g.fillRect(x, y + 80, 80, 80);
        g.drawImageAt(scribbles_getIcon(n), x + 4, y + 84);
    }
    writePng(sheet, "scribbleicons.png");
}

class ScribblesSelectTest : public PopupTest
{
protected:
    void SetUp() override
    {
        PopupTest::SetUp();
        // This index must stay the same as the one in icon(), which the tests use as the selected
        // strip's parameter.
        preset(root->stat->selidx, 4);
    }
    Cparam* icon() const { return root->strips[4]->config->icon; }
};

TEST_F(ScribblesSelectTest, ButtonsSetTheIconOfTheSelectedStrip)
{
    struct Case
    {
        int button;
        int icon;
    };
    // The first button takes the picture away; the last one has no picture
    // of its own and lands on the top value like the one before it.
    const Case cases[] = { { 0, 1 }, { 1, 2 }, { 11, 12 }, { 72, 73 }, { 73, 74 }, { 74, 74 } };
    for (const Case& c : cases)
    {
        // 30 is none of the expected results, so every case has to change the value to pass.
        preset(icon(), 30);
        ScribblesSelect chooser;
        click(*chooser.buttons[c.button]);
        EXPECT_EQ(icon()->value, c.icon) << "button " << c.button;
        // Button 74 is exempt because it shares value 74 with button 73.
        EXPECT_TRUE(chooser.buttons[c.button]->getToggleState() || c.button == 74);
        EXPECT_EQ(root->strips[3]->config->icon->value, 1) << "other strips keep theirs";
    }
}

TEST_F(ScribblesSelectTest, LayoutFollowsTheIconOfTheSelectedStrip)
{
    preset(icon(), 12);
    ScribblesSelect chooser;
    EXPECT_EQ(chooser.getWidth(), 642);
    EXPECT_EQ(chooser.getHeight(), 408);
    EXPECT_EQ(chooser.buttons.size(), 75);
    // Icon 12 belongs to button 11, one less than its value, and no other button may be lit.
    for (int k = 0; k < chooser.buttons.size(); ++k)
        EXPECT_EQ(chooser.buttons[k]->getToggleState(), k == 11) << k;
    EXPECT_EQ(chooser.buttons[11]->getBounds(), juce::Rectangle<int>(14, 71, 36, 36));
    // Eleven buttons to a row, 58 apart: 74 is 6 * 11 + 8, hence column 8 of row 6.
    EXPECT_EQ(chooser.buttons[74]->getBounds(), juce::Rectangle<int>(14 + 58 * 8, 13 + 58 * 6, 36, 36));

    const juce::Image image = snapshot(chooser);
    const juce::Colour frame(0xff63a9ff);
    // The two points are opposite corners of the 58-pixel cell around button 11, from 2,60 to
    // 59,117. The point 2,2 is the same corner of button 0's cell, which must not be framed.
    EXPECT_EQ(image.getPixelAt(2, 60), frame);
    EXPECT_EQ(image.getPixelAt(59, 117), frame);
    EXPECT_NE(image.getPixelAt(2, 2), frame);
    writePng(image, "scribblesselect.png");
}

TEST_F(ScribblesSelectTest, TheChooserClosesEvenWhenNothingChanges)
{
    if (!haveDisplay())
        GTEST_SKIP() << "needs a display";
    // Value 5 is button 4, the one clicked below, so the click picks what is already set.
    preset(icon(), 5);
    auto shown = launch(std::make_unique<ScribblesSelect>());
    ASSERT_NE(shown.getComponent(), nullptr);
    records();
    click(*static_cast<ScribblesSelect*>(shown.getComponent())->buttons[4]);
    pumpMessages(100);
    EXPECT_EQ(shown.getComponent(), nullptr);
    EXPECT_EQ(icon()->value, 5);
    // The value alone can't show this, as writing 5 over 5 leaves it at 5; the count shows that no
    // change was recorded either.
    EXPECT_EQ(recordsFor(icon()), 0);
}

TEST_F(ScribblesSelectTest, AScribbleFieldOpensTheChooserOnItsOwnStrip)
{
    if (!haveDisplay())
        GTEST_SKIP() << "needs a display";
    // Strip 9 differs from the strip 4 selected in SetUp, so the selection check below passes only
    // if the press moved it.
    preset(root->strips[9]->config->icon, 20);
    host = std::make_unique<juce::Component>();
    host->setBounds(100, 100, 100, 80);
    host->addToDesktop(0);
    host->setVisible(true);
    NameField field(9, true, false, false);
    field.setParams(9);
    field.setBounds(0, 0, 43, 60);
    host->addAndMakeVisible(field);
    const juce::Time now = juce::Time::getCurrentTime();
    const juce::Point<float> at(20.0f, 20.0f);
    // The handler is called directly with a made-up event inside the field, so the real pointer's
    // position doesn't matter.
    field.mouseDown(juce::MouseEvent(juce::Desktop::getInstance().getMainMouseSource(), at, {}, 0.0f, 0.0f, 0.0f,
                                     0.0f, 0.0f, &field, &field, now, at, now, 1, false));
    pumpMessages(100);
    EXPECT_EQ(root->stat->selidx->value, 9);
    ScribblesSelect* chooser = nullptr;
    // The box is a top-level desktop window and not a child of host, so it is looked for among the
    // desktop's components, with the chooser as its first child.
    for (int i = 0; i < juce::Desktop::getInstance().getNumComponents() && chooser == nullptr; ++i)
        if (auto* box = dynamic_cast<juce::CallOutBox*>(juce::Desktop::getInstance().getComponent(i)))
            chooser = dynamic_cast<ScribblesSelect*>(box->getChildComponent(0));
    ASSERT_NE(chooser, nullptr);
    EXPECT_TRUE(chooser->buttons[19]->getToggleState()) << "the chooser shows the pressed strip's picture";
    chooser->getParentComponent()->exitModalState(0);
    // Lets the closing box finish its work before the field goes away.
    pumpMessages(100);
    // The field is a local while host belongs to the fixture and outlives it, so it is detached
    // first.
    host->removeChildComponent(&field);
}

TEST_F(ScribblesSelectTest, ScribbleFieldsInIconModeForLookingAt)
{
    juce::Component panel;
    panel.setSize(8 * 47, 66);
    // Declared after panel so that the fields are destroyed first, while their parent still
    // exists.
    juce::OwnedArray<NameField> fields;
    const int colours[] = { 0, 1, 2, 3, 8, 9, 12, 15 };
    for (int i = 0; i < 8; ++i)
    {
        preset(root->strips[i]->config->color, colours[i]);
        // Gives icons 2, 11, 20 and so on up to 65, all within the 73 that have pictures.
        preset(root->strips[i]->config->icon, 2 + 9 * i);
        auto* f = fields.add(new NameField(i, true, false, false));
        f->setParams(i);
        f->setBounds(47 * i + 2, 2, 43, 62);
        panel.addAndMakeVisible(f);
    }
    writePng(snapshot(panel), "namefields.png");
}
} // namespace
