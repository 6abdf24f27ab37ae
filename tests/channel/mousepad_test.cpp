// The strip move pad: which slot a press picks, how a drag reorders the
// bank, the empty last slot that drops out, and the sort flag.
#include "channel_env.h"

#include "model/guiprefs.h"
#include "surface/MousePad.h"

namespace
{
juce::MouseEvent mouseAt(juce::Component& c, float x, float downX, bool dragged)
{
    auto source = juce::Desktop::getInstance().getMainMouseSource();
    const auto now = juce::Time::getCurrentTime();
    return juce::MouseEvent(source, { x, 10.0f }, {}, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, &c, &c, now, { downX, 10.0f },
                            now, 1, dragged);
}

// A press at downX, a drag to upX and the release there.
void dragAcross(MousePad& pad, float downX, float upX)
{
    pad.mouseDown(mouseAt(pad, downX, downX, false));
    pad.mouseDrag(mouseAt(pad, upX, downX, true));
    pad.mouseUp(mouseAt(pad, upX, downX, true));
}

float columnMiddle(int slot) { return static_cast<float>(slot * MousePad::columnWidth + 20); }

constexpr int bank = 6;

class MousePadTest : public ChannelTest
{
protected:
    void SetUp() override
    {
        ChannelTest::SetUp();
        quietly(local->activechannelsort, 0);
    }

    std::unique_ptr<MousePad> padOver(const std::vector<int>& strips)
    {
        setBank(bank, strips);
        auto pad = std::make_unique<MousePad>(bank);
        pad->setBounds(0, 0, static_cast<int>(strips.size()) * MousePad::columnWidth, 660);
        return pad;
    }
};

struct MoveCase
{
    std::vector<int> before;
    int from;
    int to;
    std::vector<int> after; // the first slots of the bank, as many as before
    int count;
};

TEST_F(MousePadTest, DragMovesTheSlotAndShiftsTheOnesBetween)
{
    const MoveCase cases[] = {
        { { 3, 7, 9, 12 }, 0, 2, { 7, 9, 3, 12 }, 4 },
        { { 3, 7, 9, 12 }, 3, 1, { 3, 12, 7, 9 }, 4 },
        { { 3, 7, 9, 12 }, 1, 0, { 7, 3, 9, 12 }, 4 },
        // The empty slot that ends up last drops out of the bank.
        { { 3, 80, 9, 80 }, 1, 3, { 3, 9, 80, 0 }, 3 },
        // Back on the press column, or beyond the used slots: no move.
        { { 3, 7, 9, 12 }, 2, 2, { 3, 7, 9, 12 }, 4 },
        { { 3, 7, 9, 12 }, 1, 5, { 3, 7, 9, 12 }, 4 },
    };
    for (const MoveCase& c : cases)
    {
        SCOPED_TRACE(::testing::Message() << c.from << " to " << c.to);
        auto pad = padOver(c.before);
        dragAcross(*pad, columnMiddle(c.from), columnMiddle(c.to));
        EXPECT_EQ(bankSlots(bank, static_cast<int>(c.before.size())), c.after);
        EXPECT_EQ(root->guiprefs->bank[bank]->count->value, c.count);
        EXPECT_EQ(pad->getWidth(), c.count * MousePad::columnWidth);
        EXPECT_EQ(local->activechannelsort->value, 1);
        EXPECT_EQ(pad->from, -1);
        EXPECT_EQ(pad->to, -1);
        // The bank's count is announced after a move even when it stayed.
        const auto params = notified();
        const bool moved = c.before != c.after;
        const bool countAnnounced =
            std::find(params.begin(), params.end(), root->guiprefs->bank[bank]->count) != params.end();
        EXPECT_EQ(countAnnounced, moved);
        if (moved)
        {
            EXPECT_EQ(params.back(), root->guiprefs->bank[bank]->count);
        }
    }
}

TEST_F(MousePadTest, PressPicksTheColumnTwoPixelsIn)
{
    auto pad = padOver({ 3, 7, 9, 12 });
    for (auto [x, slot] : { std::pair{ 0, 0 }, std::pair{ 48, 0 }, std::pair{ 49, 1 }, std::pair{ 95, 1 },
                            std::pair{ 96, 2 } })
    {
        SCOPED_TRACE(x);
        pad->mouseDown(mouseAt(*pad, static_cast<float>(x), static_cast<float>(x), false));
        EXPECT_EQ(pad->from, slot);
        pad->mouseDrag(mouseAt(*pad, columnMiddle(slot + 1), static_cast<float>(x), true));
        EXPECT_EQ(pad->to, slot + 1);
        pad->mouseUp(mouseAt(*pad, static_cast<float>(x), static_cast<float>(x), true));
    }
}

TEST_F(MousePadTest, DeletingThePadEndsTheSort)
{
    auto pad = padOver({ 3, 7 });
    dragAcross(*pad, columnMiddle(0), columnMiddle(0));
    EXPECT_EQ(local->activechannelsort->value, 1);
    pad.reset();
    EXPECT_EQ(local->activechannelsort->value, 0);
}
} // namespace
