// The strip area: which strips a bank shows in which column, the DCA spill
// bank, moving the selection through the active bank, and building the
// strips only as they come into the frame.
#include "surface_env.h"

#include "common/same_picture.h"

#include "model/userbank.h"
#include "widgets/my_Viewport.h"

#include <functional>
#include <numeric>

namespace
{
constexpr int gap = Cuserbank::emptySlot;
constexpr int userBank = 6;
constexpr int spillBank = FaderSection::dcaSpillBank;

std::vector<int> range(int from, int to)
{
    std::vector<int> r(static_cast<size_t>(to - from + 1));
    std::iota(r.begin(), r.end(), from);
    return r;
}

std::vector<int> operator+(std::vector<int> a, const std::vector<int>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

using FaderSectionTest = StripAreaTest;

TEST_F(FaderSectionTest, DefaultBanksShowTheirStripsInOrder)
{
    struct Case
    {
        int bank;
        std::vector<int> columns;
    };
    const Case cases[] = {
        { 0, range(0, 31) },
        { 1, range(0, 15) + range(72, 79) },
        { 2, range(16, 31) + range(72, 79) },
        { 3, range(32, 47) + range(60, 63) },
        { 4, range(48, 69) },
        { 5, range(0, 79) },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.bank);
        showBank(c.bank);
        EXPECT_EQ(shownColumns(), c.columns);
        EXPECT_EQ(section->getWidth(), static_cast<int>(c.columns.size()) * 47);
        EXPECT_EQ(section->getHeight(), 686);
    }
    showBank(1);
    EXPECT_EQ(section->getWidth(), 1128);
    // Upper and lower strip share the column; the lower overlaps by 2 pixels.
    EXPECT_EQ(section->areaOf(*section->upper(72)), juce::Rectangle<int>(16 * 47, 0, 47, 306));
    EXPECT_EQ(section->areaOf(cs(72)), juce::Rectangle<int>(16 * 47, 304, 47, 374));
    EXPECT_FALSE(cs(20).isVisible());
    EXPECT_FALSE(section->upper(20)->isVisible());
}

TEST_F(FaderSectionTest, UserBanksWithGapsAndRepeats)
{
    struct Case
    {
        const char* what;
        std::vector<int> slots;
        std::vector<int> columns;
    };
    const Case cases[] = {
        { "a strip listed twice shows in its later column", { 3, 5, 3 }, { -1, 5, 3 } },
        { "an empty slot leaves a blank column", { 1, gap, 2 }, { 1, -1, 2 } },
        { "an empty bank is no columns wide", {}, {} },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        presetBank(userBank, c.slots);
        showBank(0);
        showBank(userBank);
        EXPECT_EQ(shownColumns(), c.columns);
        EXPECT_EQ(section->getWidth(), static_cast<int>(c.slots.size()) * 47);
    }
}

TEST_F(FaderSectionTest, TheSpillBankListsTheActiveDcaAndItsMembers)
{
    // DCA 3 has no members: the DCA alone.
    preset(prefs()->activedca, 2);
    showBank(spillBank);
    EXPECT_EQ(shownColumns(), std::vector<int>{ 74 });

    // Joining DCA 3 while the spill bank shows respills it at once, in
    // strip order.
    for (int strip : { 40, 5, 60 })
        root->strips[strip]->grp->dca->setInt(1 << 2);
    deliver();
    EXPECT_EQ(shownColumns(), (std::vector<int>{ 74, 5, 40, 60 }));

    // Another DCA: its own members only.
    root->strips[9]->grp->dca->setInt(1 << 6);
    prefs()->activedca->setInt(6);
    deliver();
    EXPECT_EQ(shownColumns(), (std::vector<int>{ 78, 9 }));
    EXPECT_EQ(bank(spillBank)->count->value, 2);
}

TEST_F(FaderSectionTest, NextPreviousFirstAndLastMoveTheSelection)
{
    struct Case
    {
        const char* what;
        int bank;
        int position;
        int step;
        int selection;
        int positionAfter;
    };
    // Bank 1: channels 1-16 in slots 0-15, DCAs in slots 16-23. Strip 40,
    // selected before each step, is in none of the banks used.
    constexpr int away = 40;
    const Case cases[] = {
        { "next selects the strip of the next slot", 1, 3, 1, 4, 4 },
        { "previous", 1, 3, -1, 2, 2 },
        { "next onto a DCA moves only the position", 1, 15, 1, away, 16 },
        { "next on the last slot does nothing", 1, 23, 1, away, 23 },
        { "previous on slot 0 does nothing", 1, 0, -1, away, 0 },
        { "first", 1, 9, FaderSection::firstSlot, 0, 0 },
        { "last is a DCA: position only", 1, 2, FaderSection::lastSlot, away, 23 },
        { "last on a bank of channels", 0, 2, FaderSection::lastSlot, 31, 31 },
        { "any other step does nothing", 1, 3, 2, away, 3 },
        { "first on a bank starting with a DCA: position only", userBank, 2, FaderSection::firstSlot, away, 0 },
    };
    presetBank(userBank, { 73, 4, 5 });
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        showBank(c.bank);
        preset(root->stat->selidx, away);
        preset(prefs()->activechannel, c.position);
        section->setActiveChannelStrip(c.step);
        deliver();
        EXPECT_EQ(root->stat->selidx->value, c.selection);
        EXPECT_EQ(prefs()->activechannel->value, c.positionAfter);
    }
}

// The steps go from the strip the strips show selected, whatever position
// was kept from an earlier run or another bank; a position the steps moved
// onto a DCA beside the selection is stepped on from.
TEST_F(FaderSectionTest, StepsGoFromTheStripShownSelected)
{
    struct Case
    {
        const char* what;
        int bank;
        int selection;
        int position;
        std::vector<int> steps;
        int selectionAfter;
        int positionAfter;
    };
    const Case cases[] = {
        { "next, the position from an earlier run", 0, 0, 5, { 1 }, 1, 1 },
        { "previous, the position from an earlier run", 0, 10, 2, { -1 }, 9, 9 },
        { "next, the position on a DCA of another bank", 2, 19, 19, { 1 }, 20, 4 },
        { "onto the DCAs and on", 1, 15, 15, { 1, 1 }, 15, 17 },
        { "onto a DCA and back twice", 1, 15, 15, { 1, -1, -1 }, 14, 14 },
        { "next, the selection not in the bank", 0, 40, 5, { 1 }, 6, 6 },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        showBank(c.bank);
        preset(root->stat->selidx, c.selection);
        preset(prefs()->activechannel, c.position);
        for (const int step : c.steps)
        {
            section->setActiveChannelStrip(step);
            deliver();
        }
        EXPECT_EQ(root->stat->selidx->value, c.selectionAfter);
        EXPECT_EQ(prefs()->activechannel->value, c.positionAfter);
        // The strips show a selection that changed.
        if (c.selectionAfter != c.selection)
        {
            EXPECT_TRUE(cs(c.selectionAfter).selected);
        }
    }
}

// First and last on a bank without slots have no slot to read.
TEST_F(FaderSectionTest, FirstAndLastOnAnEmptyBankDoNothing)
{
    presetBank(userBank, {});
    bank(userBank)->channel[0]->value = 7;
    showBank(userBank);
    for (int step : { FaderSection::firstSlot, FaderSection::lastSlot, 1 })
    {
        preset(root->stat->selidx, 3);
        preset(prefs()->activechannel, 0);
        section->setActiveChannelStrip(step);
        EXPECT_TRUE(records().empty()) << step;
        EXPECT_EQ(root->stat->selidx->value, 3);
    }
}

TEST_F(FaderSectionTest, ASelectionMovesThePositionToItsSlot)
{
    showBank(2);
    root->stat->selidx->setInt(20);
    deliver();
    EXPECT_EQ(prefs()->activechannel->value, 4);
    EXPECT_TRUE(cs(20).selected);
    EXPECT_FALSE(cs(0).selected);
}

// The strip area in a frame as wide as the main view's, with its bar over
// the strips: columns 0-19 show.
class FramedStripAreaTest : public StripAreaTest
{
protected:
    static constexpr int frameWidth = 940;

    void SetUp() override
    {
        StripAreaTest::SetUp();
        stage.reset();
        section = std::make_unique<FaderSection>(nullptr);
        frame.setViewedComponent(section.get(), false);
        frame.setScrollBarsShown(false, true);
        frame.setScrollBarsOverContent(true);
        frame.setBounds(0, 0, frameWidth, 676);
        section->setSize(3760, 676);
        stage = std::make_unique<StripAreaStage>(section.get());
        section->initFaderSection();
        deliver();
    }

    void TearDown() override
    {
        frame.setViewedComponent(nullptr, false);
        StripAreaTest::TearDown();
    }

    void scrollToEnd() { frame.setViewPosition(section->getWidth() - frameWidth, 0); }

    bool built(int strip) const { return section->builtLower(strip) != nullptr && section->builtUpper(strip) != nullptr; }

    juce::kViewport frame;
};

// Two columns on each side of the frame are built ahead.
TEST_F(FramedStripAreaTest, OnlyStripsInOrNextToTheFrameAreBuiltUntilScrolledIntoView)
{
    for (int s = 0; s < StripAreaTarget::strips; ++s)
        EXPECT_EQ(built(s), s <= 21) << s;
    EXPECT_EQ(section->channelStrip(31), nullptr);
    EXPECT_EQ(section->mixerStrip(31), nullptr);

    scrollToEnd();
    for (int s = 22; s <= 31; ++s)
    {
        ASSERT_TRUE(built(s)) << s;
        EXPECT_TRUE(section->builtLower(s)->isVisible()) << s;
        EXPECT_TRUE(section->builtUpper(s)->isVisible()) << s;
        EXPECT_EQ(section->areaOf(*section->builtUpper(s)), juce::Rectangle<int>(s * 47, 0, 47, 306)) << s;
        EXPECT_EQ(section->areaOf(*section->builtLower(s)), juce::Rectangle<int>(s * 47, 304, 47, 374)) << s;
    }
    EXPECT_EQ(shownColumns(), range(0, 31));
    EXPECT_FALSE(built(32));
}

TEST_F(FramedStripAreaTest, ABankChangeBuildsTheStripsItBringsIntoTheFrame)
{
    showBank(4);
    EXPECT_EQ(shownColumns(), range(48, 69));
    for (int s = 0; s <= 21; ++s)
        EXPECT_FALSE(section->builtLower(s)->isVisible()) << s;

    showBank(5);
    scrollToEnd();
    // Strips 22-47 were never in or next to the frame; 48-69 were, in bank 4.
    EXPECT_EQ(shownColumns(), range(0, 21) + std::vector<int>(26, -1) + range(48, 79));
    EXPECT_EQ(section->areaOf(*section->builtLower(79)), juce::Rectangle<int>(79 * 47, 304, 47, 374));
    // A DCA strip has an empty upper strip.
    EXPECT_EQ(section->builtUpper(75)->getNumChildComponents(), 0);
}

// What lies over the strips (a channel move's pad) stays over those built
// later; the upper strip stays over the lower one where they overlap.
TEST_F(FramedStripAreaTest, StripsBuiltLaterLieBehindWhatCoversTheArea)
{
    juce::Component pad;
    section->addAndMakeVisible(pad);
    scrollToEnd();
    ASSERT_TRUE(built(31));
    // The strips lie in rows of the section.
    const auto place = [this](const juce::Component* strip) {
        return section->getIndexOfChildComponent(strip->getParentComponent());
    };
    EXPECT_LT(place(section->builtLower(31)), section->getIndexOfChildComponent(&pad));
    EXPECT_LT(place(section->builtUpper(31)), section->getIndexOfChildComponent(&pad));
    EXPECT_LT(place(section->builtLower(31)), place(section->builtUpper(31)));
    section->removeChildComponent(&pad);
}

// The section paints through a few rows of strips: the picture is the
// section's black with each lower strip on it and each upper strip over
// those, blank columns included; a click between two switches still
// reaches the section.
TEST_F(FramedStripAreaTest, TheRowsPaintWhatTheStripsPaintOnTheSectionsBlack)
{
    presetBank(userBank, { 1, gap, 2, 3, 4, 5, 6, 7, gap, 9 });
    showBank(userBank);
    ASSERT_EQ(section->columnCount(), 10);
    EXPECT_LE(section->getNumChildComponents(), 2 * (StripAreaTarget::strips / FaderSection::columnsPerRow));

    const juce::Rectangle<int> area = section->getLocalBounds();
    juce::Image expected(juce::Image::RGB, area.getWidth(), area.getHeight(), true);
    {
        juce::Graphics g(expected);
        g.fillAll(juce::Colours::black);
        for (const bool upper : { false, true })
            for (int s = 0; s < StripAreaTarget::strips; ++s)
            {
                juce::Component* strip = upper ? static_cast<juce::Component*>(section->builtUpper(s))
                                               : static_cast<juce::Component*>(section->builtLower(s));
                if (strip == nullptr || !strip->isVisible())
                    continue;
                const juce::Graphics::ScopedSaveState saved(g);
                g.setOrigin(section->areaOf(*strip).getPosition());
                g.reduceClipRegion(strip->getLocalBounds());
                strip->paintEntireComponent(g, false);
            }
    }
    juce::Image shown(juce::Image::RGB, area.getWidth(), area.getHeight(), true);
    {
        juce::Graphics g(shown);
        section->paintEntireComponent(g, false);
    }
    EXPECT_TRUE(samePicture(shown, expected));

    const juce::Point<int> blank(47 + 20, 100);
    EXPECT_EQ(section->getComponentAt(blank), section.get());
}

// A strip not built yet misses the records of its changes; built, it shows
// them as a strip that was built all along does. Strip k (built) and strip
// 22 + k (not yet) are input channels alike and take the same change.
TEST_F(FramedStripAreaTest, AStripBuiltLateShowsWhatChangedBefore)
{
    struct Case
    {
        const char* what;
        std::function<void(int strip)> change;
        std::function<int(FaderSection&, int strip)> shown;
    };
    const Case cases[] = {
        { "fader", [](int s) { root->strips[s]->mix->fader->setInt(500); },
          [](FaderSection& f, int s) { return static_cast<int>(f.lower(s)->fader.fader.getValue()); } },
        { "on switch", [](int s) { root->strips[s]->mix->on->setInt(1 - root->strips[s]->mix->on->value); },
          [](FaderSection& f, int s) { return static_cast<int>(f.lower(s)->onSwitch.getToggleState()); } },
        { "solo", [](int s) { root->stat->solosw[s]->setInt(1); },
          [](FaderSection& f, int s) { return static_cast<int>(f.lower(s)->solo.getToggleState()); } },
        { "scribble colour", [](int s) { root->strips[s]->config->color->setInt(5); },
          [](FaderSection& f, int s) { return f.lower(s)->scribble.colour; } },
        { "equaliser on", [](int s) { root->strips[s]->eq->on->setInt(1 - root->strips[s]->eq->on->value); },
          [](FaderSection& f, int s) { return static_cast<int>(f.upper(s)->eqSwitch->getToggleState()); } },
        { "dynamics on", [](int s) { root->strips[s]->dyn->on->setInt(1 - root->strips[s]->dyn->on->value); },
          [](FaderSection& f, int s) { return static_cast<int>(f.upper(s)->dyn->onSwitch.getToggleState()); } },
        // The editor's bus master is no strip's own value: every strip shows
        // the send to bus 3 on its fader.
        { "bus master", [](int) { local->busmaster->setInt(2); },
          [](FaderSection& f, int s) { return static_cast<int>(f.lower(s)->sendOn.isVisible()); } },
    };
    int k = 0;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        const int early = k;
        const int late = 22 + k++;
        ASSERT_FALSE(built(late));
        const int before = c.shown(*section, early);
        c.change(early);
        c.change(late);
        deliver();
        EXPECT_NE(c.shown(*section, early), before);
        // Far enough that the late strip's column is the last built ahead.
        frame.setViewPosition((late - 1) * FaderSection::columnWidth - frameWidth, 0);
        ASSERT_TRUE(built(late));
        ASSERT_FALSE(built(late + 1));
        EXPECT_EQ(c.shown(*section, late), c.shown(*section, early));
    }
}
} // namespace
