// FaderScale: where each scale puts its labels and ticks.
#include "widget_env.h"

#include "widgets/faderscale.h"

#include <algorithm>

namespace
{
using Marks = std::vector<FaderScale::Mark>;

// A mark without text is a tick. Order is kept, so the indices used in the tests follow the order
// in which marks() lists them.
Marks ticks(const Marks& all)
{
    Marks out;
    std::copy_if(all.begin(), all.end(), std::back_inserter(out), [](const auto& m) { return m.text.isEmpty(); });
    return out;
}

// The counterpart of ticks(). A text of blanks is not empty and therefore counts as a label.
Marks labels(const Marks& all)
{
    Marks out;
    std::copy_if(all.begin(), all.end(), std::back_inserter(out), [](const auto& m) { return m.text.isNotEmpty(); });
    return out;
}

TEST(FaderScale, DivisionsByType)
{
    // Indexed by type. Type 9 has a division count too, although it yields no marks.
    const int expected[] = { 6, 5, 6, 6, 6, 5, 8, 6, 6, 6, 6, 6 };
    for (int type = 0; type < 12; ++type)
        EXPECT_EQ(FaderScale(type).divisions, expected[type]) << type;
    EXPECT_TRUE(FaderScale(0).lightColours);
}

TEST(FaderScale, FaderLevelScaleAtHeight90)
{
    FaderScale s(6);
    s.setSize(40, 90);
    // The height is shared by one part more than there are divisions: 90 / (8 + 1) = 10.
    EXPECT_FLOAT_EQ(s.spacing, 10.0f);
    const Marks all = s.marks();
    const Marks t = ticks(all);
    ASSERT_EQ(t.size(), 9u);
    for (int i = 0; i < 9; ++i)
    {
        // The 0 dB line, step 2, starts at x = 4 and runs through the space its missing label
        // leaves. The others start at 16, just right of the 15-pixel labels.
        const int left = i == 2 ? 4 : 16;
        EXPECT_EQ(t[i].bounds, juce::Rectangle<int>(left, 5 + 10 * i, 40 - left, 1)) << i;
    }
    const Marks l = labels(all);
    const char* const texts[] = { "10", "5", "-5", "-10", "-20", "-30", "-50", "-oo" };
    // A label is 11 high and its top is 5 above its tick, which centres it on the line. The jump
    // from 10 to 30 is the unlabelled step.
    const int tops[] = { 0, 10, 30, 40, 50, 60, 70, 80 };
    ASSERT_EQ(l.size(), 8u); // the 0 dB step has no label
    for (int i = 0; i < 8; ++i)
    {
        EXPECT_EQ(l[i].text, texts[i]);
        EXPECT_EQ(l[i].bounds, juce::Rectangle<int>(0, tops[i], 15, 11));
        EXPECT_EQ(l[i].justification, juce::Justification::centredRight);
    }
}

TEST(FaderScale, LowCutScaleStartsBelowItsTopLine)
{
    FaderScale s(3);
    s.setSize(60, 70); // spacing 10
    const Marks all = s.marks();
    const Marks l = labels(all);
    ASSERT_EQ(l.size(), 6u);
    EXPECT_EQ(l[0].text, "230 Hz");
    // Labels take the right half here. Top 10 plus 5 is the y of the first tick, 15, one spacing
    // below the top line.
    EXPECT_EQ(l[0].bounds, juce::Rectangle<int>(30, 10, 30, 11));
    const Marks t = ticks(all);
    ASSERT_EQ(t.size(), 7u);
    EXPECT_EQ(t[0].bounds, juce::Rectangle<int>(0, 15, 30, 1));
    EXPECT_EQ(t.back().bounds, juce::Rectangle<int>(0, 5, 45, 1)); // the top line
}

TEST(FaderScale, OwnerTextsBesideTicks)
{
    const char* const times[] = { "16s", "8s", "4s", "2s", "1s", "0.5s" };
    FaderScale s(10);
    s.labelWidth = 20;
    s.labels = times;
    s.setSize(50, 70);
    const Marks all = s.marks();
    const Marks l = labels(all);
    ASSERT_EQ(l.size(), 6u);
    EXPECT_EQ(l[5].text, "0.5s");
    // The label column is the rightmost labelWidth pixels, from 50 - 20 = 30. Ticks stop one pixel
    // short of it, at a width of 29.
    EXPECT_EQ(l[5].bounds, juce::Rectangle<int>(30, 50, 20, 11));
    EXPECT_EQ(l[0].justification, juce::Justification::centredLeft);
    const Marks t = ticks(all);
    ASSERT_EQ(t.size(), 7u);
    EXPECT_EQ(t[0].bounds, juce::Rectangle<int>(0, 5, 29, 1));
    // The closing line at the bottom has no label beside it, so it may run on into the label
    // column.
    EXPECT_EQ(t.back().bounds, juce::Rectangle<int>(0, 65, 35, 1));

    // Without owner texts the scale must cope with a null pointer and give no labels.
    s.labels = nullptr;
    EXPECT_TRUE(labels(s.marks()).empty());
}

// On this scale a mark sits higher than even spacing would put it, by one pixel per step: label 1
// by 1 and tick 2 by 2.
TEST(FaderScale, GainScalesClimbAndExtraLines)
{
    FaderScale eq(1);
    eq.setSize(40, 60); // 5 divisions, spacing 10
    const Marks l = labels(eq.marks());
    ASSERT_EQ(l.size(), 6u); // a blank label is a text like any other
    EXPECT_EQ(l[1].bounds, juce::Rectangle<int>(0, 14, 15, 11)); // trunc(s) - 1 + 5
    const Marks t = ticks(eq.marks());
    EXPECT_EQ(t[2].bounds, juce::Rectangle<int>(16, 28, 24, 1)); // trunc(2 s) + 10 - 2
    // The extra line comes last in the list and starts further left than the ticks, at 4 instead
    // of 16.
    EXPECT_EQ(t.back().bounds, juce::Rectangle<int>(4, 37, 36, 1));

    FaderScale gain(0);
    gain.setSize(40, 70);
    EXPECT_EQ(ticks(gain.marks()).back().bounds, juce::Rectangle<int>(4, 55, 36, 1));
}

// At width 4 only the lines that need no room beside the labels remain.
TEST(FaderScale, NarrowScalesKeepOnlyTheirFullWidthLines)
{
    struct Case
    {
        int type;
        size_t ticks;
    };
    const Case cases[] = { { 0, 0 }, { 1, 0 }, { 2, 1 }, { 3, 0 }, { 4, 0 }, { 5, 0 },
                           { 6, 0 }, { 7, 0 }, { 8, 0 }, { 10, 0 }, { 11, 7 } };
    for (const auto& c : cases)
    {
        FaderScale s(c.type);
        // The label column is wider than the scale itself, so type 10 has no room for ticks in
        // this loop.
        s.labelWidth = 10;
        s.setSize(4, 70);
        EXPECT_EQ(ticks(s.marks()).size(), c.ticks) << c.type;
    }
    // With a column of 2, the six ticks keep 4 - 2 - 1 = 1 pixel each. The longer closing line, 15
    // short of the width in the test of owner texts, does not fit.
    FaderScale owner(10);
    owner.labelWidth = 2;
    owner.setSize(4, 70);
    EXPECT_EQ(ticks(owner.marks()).size(), 6u);
}

TEST(FaderScale, UnknownTypesDrawNothing)
{
    // One value on either side of the range 0 to 11, and 9, the gap within it.
    for (const int type : { -1, 9, 12 })
    {
        FaderScale s(type);
        s.setSize(40, 90);
        EXPECT_TRUE(s.marks().empty()) << type;
    }
}

TEST(FaderScale, PaintUsesTheColourScheme)
{
    for (const bool light : { true, false })
    {
        FaderScale s(11);
        s.lightColours = light;
        s.setSize(20, 70);
        // Type 11 draws its lines over the full width, and with a spacing of 10 the first one is
        // at y = 5, so this pixel lies on a line in both schemes.
        EXPECT_EQ(snapshot(s).getPixelAt(10, 5).getARGB(), light ? 0xff8a8a8au : 0xff111111u);
    }
}
} // namespace
