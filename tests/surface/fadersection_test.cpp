// The strip area: which strips a bank shows in which column, the DCA spill
// bank, and moving the selection through the active bank.
#include "surface_env.h"

#include "model/userbank.h"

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
    EXPECT_EQ(section->upper(72)->getBounds(), juce::Rectangle<int>(16 * 47, 0, 47, 306));
    EXPECT_EQ(cs(72).getBounds(), juce::Rectangle<int>(16 * 47, 304, 47, 374));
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
} // namespace
