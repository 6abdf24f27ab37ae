// The tap chooser in its call-out box: the list, the frame on the current
// value and a choice by click.
#include "grid_fixture.h"

#include "widgets/signaltap.h"
#include "widgets/popup.h"

namespace
{
void click(juce::Button& b)
{
    // triggerClick only posts the click to the message queue, so the messages must be pumped
    // before a test can read its effect.
    b.triggerClick();
    pumpMessages();
}
} // namespace

class TapSelectorTest : public GridTest
{
protected:
    // Opens a chooser for tap in a call-out box beside a host window.
    juce::Component::SafePointer<TapSelector> launch(Cparam* tap)
    {
        anchor = std::make_unique<juce::Component>();
        anchor->setBounds(100, 100, 40, 20);
        anchor->addToDesktop(0);
        anchor->setVisible(true);
        auto chooser = std::make_unique<TapSelector>(tap);
        // The SafePointer is taken before the chooser is moved into the box, as the unique_ptr is
        // empty afterwards. It turns null when the chooser is deleted, which is how the tests see
        // the box close.
        juce::Component::SafePointer<TapSelector> shown(chooser.get());
        popup_launch(std::move(chooser), *anchor);
        pumpUntil([] { return openChooser() != nullptr; });
        return shown;
    }

    void TearDown() override
    {
        // The anchor goes after the base teardown, since a box launched beside it may still be
        // open when a test ends.
        GridTest::TearDown();
        anchor.reset();
    }

    std::unique_ptr<juce::Component> anchor;
};

TEST(SignalTap, PairsColoursAndMarks)
{
    // Pairs 2 to 4 take scribble colours 3 to 5 as they are; the red and
    // the green of pairs 0 and 1 are toned by the contrast.
    EXPECT_EQ(signaltap_colour(4), juce::Colour(0xffe6fb33));
    EXPECT_EQ(signaltap_colour(7), juce::Colour(0xff0060ff));
    EXPECT_EQ(signaltap_colour(8), juce::Colour(0xfffb33f4));
    for (const int tap : { 0, 2 })
    {
        // Two neighbouring taps make a pair and share a colour: tap / 2 is the pair, so 0 and 1
        // match, as do 2 and 3.
        EXPECT_EQ(signaltap_colour(tap), signaltap_colour(tap + 1));
        EXPECT_NE(signaltap_colour(tap), juce::Colour(tap == 0 ? 0xfffb3333 : 0xff63ff67));
    }
    EXPECT_NE(signaltap_colour(0), signaltap_colour(2));
    EXPECT_FALSE(signaltap_isDot(8));
    EXPECT_TRUE(signaltap_isDot(3));
    EXPECT_STREQ(taps_txt[4], "Post EQ");
    EXPECT_STREQ(sigtap_txt[7], "PreFdr +M");
    EXPECT_STREQ(tappos_txt[7], "Pre Fdr + Mute");
}

TEST_F(TapSelectorTest, NineRowsOfClickAreas)
{
    TapSelector chooser(taps[0]);
    EXPECT_EQ(chooser.getBounds().getWidth(), 136);
    EXPECT_EQ(chooser.getBounds().getHeight(), 194);
    EXPECT_TRUE(chooser.isAlwaysOnTop());
    for (int i = 0; i < TapSelector::rowCount; ++i)
    {
        // The rows touch without gaps: the last one, i = 8, starts at 4 + 168 = 172 and ends at
        // 193, just inside the height of 194.
        EXPECT_EQ(chooser.rowButton(i).getBounds(), juce::Rectangle<int>(4, 4 + 21 * i, 130, 21));
        EXPECT_EQ(chooser.rowButton(i).getName(), "tapBtn");
    }
}

TEST_F(TapSelectorTest, ChoosingStoresTheValueAndCloses)
{
    struct Case
    {
        // Row 2 on a value of 8 is a change and leaves one record; row 4 on a value of 4 changes
        // nothing and must leave none.
        int before, row, after, records;
    } cases[] = { { 8, 2, 2, 1 }, { 4, 4, 4, 0 } };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.row);
        preset(taps[0], c.before);
        auto shown = launch(taps[0]);
        ASSERT_NE(shown.getComponent(), nullptr);
        click(shown->rowButton(c.row));
        EXPECT_EQ(taps[0]->value, c.after);
        EXPECT_EQ(recordsFor(taps[0]), c.records);
        EXPECT_TRUE(pumpUntil([&] { return shown.getComponent() == nullptr; }));
    }
}

TEST_F(TapSelectorTest, ARowAboveTheMaximumStoresTheMaximum)
{
    // Six entries give a maximum of 5, while the chooser still has its nine rows, so row 8 has to
    // be held to 5.
    std::unique_ptr<Cparam> shortTap(Cparam::makeEnum("tap", 0, taps_txt, 6));
    preset(shortTap.get(), 0);
    auto shown = launch(shortTap.get());
    ASSERT_NE(shown.getComponent(), nullptr);
    click(shown->rowButton(8));
    EXPECT_EQ(shortTap->value, 5);
    // The parameter is local to this test, so the chooser pointing at it must be closed before it
    // is destroyed.
    closeChoosers();
}

TEST_F(TapSelectorTest, FrameFollowsTheParameter)
{
    preset(taps[0], 1);
    TapSelector chooser(taps[0]);
    const auto frameAt = [&](int value) {
        const auto image = snapshot(chooser);
        // The sampled pixel lies on the frame just above the row's button: for value 1 it is y =
        // 22, while the button starts at y = 25.
        return image.getPixelAt(60, 21 * value + 1) == juce::Colour(0xff63a9ff);
    };
    EXPECT_TRUE(frameAt(1));
    writePng(snapshot(chooser), "routing-tapselector.png");
    // The console changes the tap while the list is open.
    preset(taps[0], 6);
    EXPECT_TRUE(frameAt(6));
    EXPECT_FALSE(frameAt(1));
    EXPECT_EQ(chooser.currentValue(), 6);
}
