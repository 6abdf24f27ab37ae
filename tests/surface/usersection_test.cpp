// The section of the user and DCA spill windows on its own: its size and
// where its strips stand, the spill bank's width, which records and meter
// values reach which strips, and the Move, Edit and DCA buttons.
#include "surface_env.h"
#include "view_standin.h"

#include "common/callout_boxes.h"

#include "surface/UserSection.h"

#include "model/userbank.h"
#include "widgets/metercontrol.h"
#include "widgets/userchannelselect.h"
#include "widgets/userdcaselect.h"

#include <array>
#include <utility>

namespace
{
using Rect = juce::Rectangle<int>;

// A slot with this value leaves its column blank: bank { 5, gap, 50 } shows strip 5, an empty
// column and strip 50.
constexpr int gap = Cuserbank::emptySlot;
constexpr int userBank = 6;
constexpr int spillBank = UserSection::dcaSpillBank;

// The view, as far as the section asks it to fit its window.
class FittingView : public ViewStandIn
{
public:
    // The width is cut to whole pixels, so the tests can compare it exactly. Requests stay in
    // order, and fits.back() is the latest.
    void fitBankWindow(int bank, float width) override { fits.emplace_back(bank, static_cast<int>(width)); }

    std::vector<std::pair<int, int>> fits;
};

// triggerClick posts its click as a message, so a test must let the message loop run for these 20
// ms before it checks the result.
void pump() { juce::MessageManager::getInstance()->runDispatchLoopUntil(20); }

void closeCallOutBoxes()
{
    // The loop runs after the closing so that messages it posts are handled before the caller goes
    // on.
    callout_closeAll();
    pump();
}

class UserSectionTest : public StripAreaTest
{
protected:
    // The boxes close while the section that opened them still exists, and the section goes before
    // the base class takes down what it was built on.
    void TearDown() override
    {
        closeCallOutBoxes();
        user.reset();
        StripAreaTest::TearDown();
    }

    // Calling records() last drops the changes made so far, so a later deliverToSection() hands
    // over just what the test changes afterwards. Presets therefore belong before this call.
    void build(int bank)
    {
        user = std::make_unique<UserSection>(&view, bank);
        user->initUserSection();
        records();
    }

    // Offers the waiting records to the section as the dispatch does while
    // its window is open, then the rebindings they asked for.
    void deliverToSection()
    {
        // Handling a record can cause new ones, so rounds go on until one finds nothing waiting.
        // The limit of 20 turns an endless exchange into a failed test instead of a hang.
        for (int round = 0; round < 20; ++round)
        {
            std::vector<sMSG> waiting = records();
            if (waiting.empty())
                return;
            for (sMSG& r : waiting)
                user->processMessage(&r);
            // Rebinding waits until the whole round has been offered; records it causes are picked
            // up by the next round.
            for (int k = 0; k < UserSection::strips; ++k)
                user->upper(k)->rebindIfPending();
        }
        ADD_FAILURE() << "records kept coming";
    }

    // The message carries a bare pointer, so the compiler cannot check the array against the
    // batch. The tests pass floats for batches 0, 2 and 5 and shorts for batch 16.
    void offerMeters(int batch, void* values)
    {
        sMSG m;
        m.kind = MSG_METERS;
        m.type = 1;
        m.index = static_cast<uint16_t>(batch);
        m.payload = values;
        user->processMessage(&m);
    }

    // The strips shown, by column: -1 for a blank column.
    std::vector<int> shownColumns() const
    {
        std::vector<int> columns(static_cast<size_t>(user->count), -1);
        // Columns are 47 wide and start at x = 2, so a strip at x = 96 lands in column (96 - 2) /
        // 47 = 2.
        for (int s = 0; s < UserSection::strips; ++s)
            if (const ChannelStrip* strip = user->lower(s); strip->isVisible())
                columns[static_cast<size_t>((strip->getX() - 2) / UserSection::columnWidth)] = s;
        return columns;
    }

    // Bits count from 0, and the bits already set stay, so a channel can belong to several DCAs:
    // dca 1 adds 1 << 1 = 2 to each mask.
    static void setMembers(int dca, std::initializer_list<int> channels)
    {
        for (int j : channels)
        {
            Cparam* bits = root->strips[j]->grp->dca;
            preset(bits, bits->value | (1 << dca));
        }
    }

    // Declared before the section, which holds a pointer to it, so that it is destroyed after the
    // section.
    FittingView view;
    std::unique_ptr<UserSection> user;
};

TEST_F(UserSectionTest, SizeAndColumnsFollowTheBankAndItsUpperStrips)
{
    presetBank(userBank, { 5, gap, 50 });
    build(userBank);
    EXPECT_EQ(user->getName(), "User Section");
    // Hiding the upper strips later takes 306 off this height, 684 - 378, while the width stays at
    // 189.
    EXPECT_EQ(user->getBounds(), Rect(0, 0, 189, 684)) << "3 x 47 + 48 with the upper strips";
    EXPECT_EQ(shownColumns(), (std::vector<int>{ 5, -1, 50 })) << "an empty slot keeps its column";
    EXPECT_EQ(user->upper(5)->getBounds(), Rect(2, 2, 47, 306));
    EXPECT_EQ(user->lower(5)->getBounds(), Rect(2, 307, 47, 374));
    // An empty slot still counts towards the position: strip 50 is in the third slot, at 2 + 2 *
    // 47 = 96.
    EXPECT_EQ(user->lower(50)->getBounds(), Rect(96, 307, 47, 374));
    EXPECT_TRUE(user->upper(50)->isVisible());
    EXPECT_FALSE(user->upper(6)->isVisible());
    EXPECT_EQ(user->editButton.getBounds(), Rect(147, 6, 36, 36));
    EXPECT_EQ(user->moveButton.getBounds(), Rect(147, 58, 36, 36));
    EXPECT_EQ(user->upperToggle.getBounds(), Rect(147, 110, 36, 36));
    EXPECT_TRUE(user->upperToggle.getToggleState());

    // The toggle writes the bank's flag; its record hides the upper strips.
    user->upperToggle.triggerClick();
    // The click changes the bank's flag, but the layout follows when the record is delivered.
    pump();
    EXPECT_EQ(bank(userBank)->showmix->value, 0);
    deliverToSection();
    EXPECT_EQ(user->getBounds(), Rect(0, 0, 189, 378));
    EXPECT_FALSE(user->upper(5)->isVisible());
    EXPECT_EQ(user->lower(5)->getBounds(), Rect(2, 2, 47, 374));
    // One request is expected in all, so building the section asks for none. The toggle asks for
    // one although the width is unchanged.
    EXPECT_EQ(view.fits, (std::vector<std::pair<int, int>>{ { userBank, 189 } }));

    // Narrow banks keep the minimum width.
    const std::pair<int, int> widths[] = { { 0, 128 }, { 1, 128 }, { 2, 142 }, { 4, 236 } };
    // The sum is count * 47 + 48: counts 0 and 1 give 48 and 95, both raised to 128, while 2 gives
    // 142 and 4 gives 236.
    for (const auto& [count, width] : widths)
    {
        SCOPED_TRACE(count);
        bank(userBank)->count->setInt(count);
        deliverToSection();
        EXPECT_EQ(user->getWidth(), width);
        EXPECT_EQ(view.fits.back(), std::make_pair(userBank, width));
        EXPECT_EQ(user->editButton.getX(), width - 42);
    }
}

TEST_F(UserSectionTest, SpillWidthFollowsTheLargestDcaAndMembershipRespills)
{
    setMembers(0, { 0, 1, 2, 3, 4 });
    setMembers(1, { 10, 11 });
    preset(prefs()->activedca, 0);
    build(spillBank);
    // The DCA's own strip, 72 plus its index, stands first and its members follow in channel
    // order.
    EXPECT_EQ(shownColumns(), (std::vector<int>{ 72, 0, 1, 2, 3, 4 }));
    // The larger DCA has five members, which with its own strip makes six columns: 330.
    EXPECT_EQ(user->getWidth(), 6 * 47 + 48);

    // A smaller DCA keeps the width.
    prefs()->activedca->setInt(1);
    // DCA 1 fills three columns here, but the width still comes from the five members of DCA 0.
    deliverToSection();
    EXPECT_EQ(shownColumns(), (std::vector<int>{ 73, 10, 11 }));
    EXPECT_EQ(user->getWidth(), 330);
    EXPECT_EQ(view.fits.back(), std::make_pair(spillBank, 330));

    // A sixth member of DCA 1 widens it; a new member of the spilled DCA
    // shows at once.
    root->strips[20]->grp->dca->setInt(1);
    // The value is a mask, not a DCA number: 1 puts channel 20 into the first DCA, which is not
    // the one shown. Its six members and own strip make seven columns, 377.
    deliverToSection();
    EXPECT_EQ(user->getWidth(), 7 * 47 + 48);
    EXPECT_EQ(view.fits.back(), std::make_pair(spillBank, 377));
    // Mask 2 is the second DCA, the one being shown, so channel 12 joins the spill without
    // changing the width.
    root->strips[12]->grp->dca->setInt(2);
    deliverToSection();
    EXPECT_EQ(shownColumns(), (std::vector<int>{ 73, 10, 11, 12 }));
    EXPECT_EQ(user->getWidth(), 377);
}

TEST_F(UserSectionTest, ChangeRecordsReachOnlyTheStripsOfUsedSlots)
{
    // Bus master 0 binds the channel faders to sends[0], which is why the test changes that send
    // on each strip.
    preset(local->busmaster, 0);
    presetBank(userBank, { 5, 50 });
    build(userBank);
    Cchsend* channel5 = root->strips[5]->mix->sends[0];
    Cchsend* channel6 = root->strips[6]->mix->sends[0];
    Cchsend* bus3 = root->strips[50]->mix->sends[0];
    ASSERT_EQ(user->lower(5)->fader.faderParam, channel5->level) << "bus view of bus 1";

    // Three different levels make it visible if a value lands on the wrong strip.
    channel5->level->setInt(100);
    bus3->level->setInt(50);
    channel6->level->setInt(120);
    deliverToSection();
    EXPECT_EQ(static_cast<int>(user->lower(5)->fader.fader.getValue()), 100);
    EXPECT_EQ(user->upper(5)->sendBars[0]->getValue(), 100.0);
    EXPECT_EQ(user->upper(50)->sendBars[0]->getValue(), 50.0) << "a bus's send shows above";
    EXPECT_NE(user->upper(6)->sendBars[0]->getValue(), 120.0) << "channel 6 is not in the bank";
    EXPECT_NE(static_cast<int>(user->lower(6)->fader.fader.getValue()), 120);

    // The bus master reaches every strip below the buses, shown or not.
    local->busmaster->setInt(ChannelStrip::monoView);
    deliverToSection();
    // Of these strips the bank holds just 5; the others are hidden and must still follow.
    for (int s : { 0, 5, 47, 63 })
        EXPECT_EQ(user->lower(s)->bus, ChannelStrip::monoView) << s;
    EXPECT_EQ(user->lower(5)->fader.faderParam, root->strips[5]->mix->mlevel);
}

TEST_F(UserSectionTest, MetersReachEveryStripShownOrNot)
{
    // The link test is swapped for the length of this test. EXPECT checks go on after a failure,
    // so the last line still puts the saved one back.
    const auto wasConnected = meter_connected;
    meter_connected = [] { return true; };
    presetBank(userBank, { 0, 1, 2 });
    build(userBank);
    const auto lit = [](const ChannelStrip* s, int bar) { return s->fader.level[bar] > s->fader.holdFloor(); };

    std::array<float, 27> levels{};
    levels.fill(1.0f);
    offerMeters(5, levels.data());
    for (int k = 72; k < 80; ++k)
        EXPECT_TRUE(lit(user->lower(k), 0)) << "DCA strip " << k << " while no DCA is in the bank";
    EXPECT_TRUE(lit(user->lower(70), 0));
    EXPECT_TRUE(lit(user->lower(70), 1));
    EXPECT_FALSE(lit(user->lower(71), 0));

    std::array<float, 70> channels{};
    channels[40] = 1.0f;
    offerMeters(0, channels.data());
    EXPECT_TRUE(lit(user->lower(40), 0));
    // The same full levels now come as batch 2 and light strip 71, which batch 5 left dark.
    offerMeters(2, levels.data());
    EXPECT_TRUE(lit(user->lower(71), 0));

    // Automix gains: -12 dB while the link is down.
    std::array<short, 96> values{};
    values[88 + 3] = -768; // -9 dB
    offerMeters(16, values.data());
    EXPECT_FLOAT_EQ(user->lower(3)->fader.amixLevel, -9.0f);
    // The values offered are the same as before, so the change to -12 can come from the link
    // alone.
    meter_connected = [] { return false; };
    offerMeters(16, values.data());
    EXPECT_FLOAT_EQ(user->lower(3)->fader.amixLevel, -12.0f);
    meter_connected = wasConnected;
}

TEST_F(UserSectionTest, MovePadComesAndGoesWithItsToggleEditAndTheUpperStrips)
{
    presetBank(userBank, { 1, 2, 3 });
    build(userBank);
    user->moveButton.triggerClick();
    pump();
    ASSERT_NE(user->pad, nullptr);
    EXPECT_EQ(user->pad->bank, userBank);
    // The pad covers the three strip columns, 141 pixels, over both upper and lower strips, and
    // leaves the button column free.
    EXPECT_EQ(user->pad->getBounds(), Rect(2, 2, 3 * 47, 682));
    EXPECT_TRUE(user->pad->isVisible());

    // Edit takes the pad away before the bank editor opens.
    user->editButton.triggerClick();
    pump();
    EXPECT_EQ(user->pad, nullptr);
    EXPECT_FALSE(user->moveButton.getToggleState());
    ASSERT_EQ(callout_boxes().size(), 1u);
    const auto* editor = callout_content<UserChannelSelect>(callout_boxes()[0]);
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->bank, userBank);
    closeCallOutBoxes();

    user->moveButton.triggerClick();
    pump();
    ASSERT_NE(user->pad, nullptr);
    // Hiding the upper strips must take the pad away too, and release the Move button with it.
    bank(userBank)->showmix->setInt(0);
    deliverToSection();
    EXPECT_EQ(user->pad, nullptr);
    EXPECT_FALSE(user->moveButton.getToggleState());
    EXPECT_EQ(local->activechannelsort->value, 0);
}

TEST_F(UserSectionTest, TheSpillBanksMiddleButtonChoosesTheDca)
{
    build(spillBank);
    user->moveButton.triggerClick();
    pump();
    // In this bank the button opens a chooser instead of a pad, so it must not stay pressed.
    EXPECT_FALSE(user->moveButton.getToggleState());
    EXPECT_EQ(user->pad, nullptr);
    ASSERT_EQ(callout_boxes().size(), 1u);
    const auto* chooser = callout_content<UserDcaSelect>(callout_boxes()[0]);
    ASSERT_NE(chooser, nullptr);
    EXPECT_FALSE(chooser->spill) << "the strip area keeps its bank";
}
} // namespace
