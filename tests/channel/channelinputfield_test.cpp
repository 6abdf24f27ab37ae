// The header column of the channel pages: the scribble of the shown strip,
// its default name below a named scribble, and the two meters.
#include "channel_env.h"

#include "channel/ChannelInputfield.h"
#include "model/chblocks.h"

namespace
{
// Checks what the header column shows for a strip, by binding it with setParams and reading its
// public parts or the pixels of a snapshot. SetUp builds the header on strip 0; tests rebind it or
// build a second one. Strip names sit in the root model, so TearDown clears the two that tests
// set.
class ChannelInputfieldTest : public ChannelTest
{
protected:
    void SetUp() override
    {
        ChannelTest::SetUp();
        header = std::make_unique<ChannelInputfield>(&view, 0);
        header->setSize(80, 306);
    }

    void TearDown() override
    {
        for (int s : { 0, 6 })
            root->strips[s]->config->nameText->setString("", 0);
        notified();
        header.reset();
        ChannelTest::TearDown();
    }

    static void name(int strip, const char* text)
    {
        root->strips[strip]->config->nameText->setString(text, static_cast<int>(std::strlen(text)));
    }

    // Pixels of the caption line under the scribble that stand out from
    // the header's dark fill.
    int captionPixels()
    {
        const juce::Image picture = snapshot(*header);
        int lit = 0;
        for (int y = 58; y < 74; ++y)
            for (int x = 0; x < header->getWidth(); ++x)
                lit += picture.getPixelAt(x, y).getBrightness() > 0.5f ? 1 : 0;
        return lit;
    }

    FakeMainView view;
    std::unique_ptr<ChannelInputfield> header;
};

TEST_F(ChannelInputfieldTest, DefaultNameShowsInTheScribbleOrUnderANamedOne)
{
    header->setParams(6);
    // Strip indices count from zero, so strip 6 reads Ch 07; an unnamed strip has it in the
    // scribble and leaves the caption line empty.
    EXPECT_EQ(header->nameField.name, "Ch 07");
    EXPECT_EQ(captionPixels(), 0);

    name(6, "Kick");
    header->setParams(6);
    EXPECT_EQ(header->nameField.name, "Kick");
    EXPECT_GT(captionPixels(), 0);
    writePng(snapshot(*header), "channelinputfield.png");
}

TEST_F(ChannelInputfieldTest, BuiltShowingStripZerosNameOrABlank)
{
    // Built on an unnamed strip, the field holds one space rather than the default name that
    // setParams puts there.
    EXPECT_EQ(header->nameField.name, " ");
    name(0, "Lead");
    const ChannelInputfield named(&view, 0);
    EXPECT_EQ(named.nameField.name, "Lead");
    EXPECT_EQ(named.nameField.colour, 0);
    EXPECT_TRUE(named.nameField.iconMode);
}

TEST_F(ChannelInputfieldTest, MetersStandAtTheFloorAfterRebindingAndOnlyOutIsLabelled)
{
    // Raises both meters first, so that the floor checked below comes from setParams and not from
    // a fresh meter.
    header->inMeter.setMeter(0, 1.0f);
    header->outMeter.setMeter(0, 0.5f);
    header->setParams(3);
    for (const gMeter* m : { &header->inMeter, &header->outMeter })
    {
        EXPECT_EQ(m->type, 0);
        EXPECT_FLOAT_EQ(m->level[0], -70.0f);
        EXPECT_TRUE(m->lightColours);
    }
    EXPECT_FALSE(header->inMeter.levelLabels);
    EXPECT_TRUE(header->outMeter.levelLabels);
    // The two meters overlap: the first spans x 2 to 42 and the second starts at 36.
    EXPECT_EQ(header->inMeter.getBounds(), juce::Rectangle<int>(2, 70, 41, 205));
    EXPECT_EQ(header->outMeter.getBounds(), juce::Rectangle<int>(36, 70, 41, 205));
}
} // namespace
