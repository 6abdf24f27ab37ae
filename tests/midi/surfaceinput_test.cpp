// The control-surface decoder, fed from a thread of its own as the
// framework's MIDI input thread feeds it, read back from the tree and from
// the feedback it causes.
#include "surfacefixture.h"

#include "midi/MidiCom.h"
#include "midi/SurfaceInput.h"
#include "midi/SurfaceRemote.h"
#include "model/channel.h"
#include "model/chblocks.h"
#include "model/config.h"
#include "model/fxunit.h"
#include "model/guiprefs.h"
#include "model/prefs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <thread>
#include <vector>

namespace
{
using Bytes = RecordingCom::Bytes;

// Filled by the hooks below. A user press is stored as set * 8 + button, so button 1 of set 1
// reads as 9.
std::vector<int> userPresses;
std::vector<int> tapePresses;

// Feeds raw messages to the decoder through an input callback of its own, without opening a
// device. The model tree outlives each test, so the constructor puts back the values that earlier
// tests may have changed. Display rows go to a sink that drops them; the feedback messages are
// recorded in com.
class SurfaceInputTest : public SurfaceFixture
{
protected:
    SurfaceInputTest() : SurfaceFixture([](const uint8_t*) {})
    {
        root->stat->screen->setInt(0);
        for (Cparam* sw : root->stat->solosw)
            sw->setInt(0);
        // With the solo options off, any linking or exclusiveness a test sees comes from the rule
        // it is testing.
        root->config->solo->exclusive->setInt(0);
        root->config->solo->followsolo->setInt(0);
        root->config->solo->followsel->setInt(0);
        local->midi->fxparam->setInt(0);
        std::fill(rmt_fxparam, rmt_fxparam + 9, 0);
        userPresses.clear();
        tapePresses.clear();
        surface_input_hooks.userButton = [](int set, int n) { userPresses.push_back(set * 8 + n); };
        surface_input_hooks.tapeButton = [](int button) { tapePresses.push_back(button); };
        callback.decoder = midi_surface_input;
    }

    // Clears the hooks so that later tests do not record into these vectors.
    ~SurfaceInputTest() override { surface_input_hooks = {}; }

    // Delivered on a thread of its own, as the framework does.
    void deliver(const juce::MidiMessage& message)
    {
        // The join makes the call synchronous, so a test can read the tree and the recorded
        // feedback straight afterwards.
        std::thread input([&] { callback.handleIncomingMidiMessage(nullptr, message); });
        input.join();
    }
    void deliver(int status, int d1, int d2) { deliver(juce::MidiMessage(status, d1, d2)); }
    // Sends the press without a release; a test that needs the release sends velocity 0 itself.
    void press(int note) { deliver(0x90, note, 127); }

    // Puts an effect of more than 16 parameters into slot (1-8).
    static void longEffect(int slot)
    {
        // Slots count from 1 and the array from 0. The type is set before code() is asked, since
        // the parameter count is looked up for the effect currently in the slot. FAIL leaves only
        // this helper, not the test that called it.
        Cfxunit* fx = root->fxunits[slot - 1];
        for (int t = fx->type->min; t <= fx->type->max; ++t)
        {
            fx->type->setInt(t);
            if (Cfxdsp::fxdefs[fx->code()].count > 16)
                return;
        }
        FAIL() << "no effect type with more than 16 parameters in slot " << slot;
    }

    midi::CMidiInputCb callback;
};

TEST_F(SurfaceInputTest, FaderSetsTheStripAndTheFeedbackAnswers)
{
    // The fader is set before the record is cleared, so feedback from this preparation cannot be
    // mistaken for the answer.
    root->strips[3]->mix->fader->setInt(0);
    com.sent.clear();
    // The low seven bits come first: 127 + 127 * 128 = 16383, and divided by 16 that is index
    // 1023.
    deliver(0xE3, 0x7F, 0x7F);
    EXPECT_EQ(root->strips[3]->mix->fader->value, 1023);
    // 16368 = index 1023 * 16, the surface's own move is not filtered.
    EXPECT_TRUE(sent({ 0xE3, 0x70, 0x7F }));
}

TEST_F(SurfaceInputTest, FadersReachMasterDcasAndSends)
{
    // The ninth fader is the master, strip 70, whatever the bank. 0x40 * 128 = 8192, and 8192 / 16
    // = 512.
    deliver(0xE8, 0, 0x40);
    EXPECT_EQ(root->strips[70]->mix->fader->value, 512);

    local->midi->channel->setInt(72);
    deliver(0xE2, 0, 0x20);
    EXPECT_EQ(root->dcas[2]->fader->value, 256);

    // Sends on fader with input 1 selected: the slots of the mix buses show
    // that input's sends.
    local->midi->channel->setInt(48);
    root->stat->sendsonfader->setInt(1);
    deliver(0xE1, 0x7F, 0x7F);
    // A send level has 161 steps, 0 to 160, so full travel gives 160 after the integer division.
    EXPECT_EQ(root->strips[0]->mix->sends[1]->level->value, 16383 * 161 / 16384);
}

TEST_F(SurfaceInputTest, MessagesAreIgnoredUnlessOnAndWhole)
{
    root->strips[0]->mix->fader->setInt(0);
    rmt_on = false;
    deliver(0xE0, 0x7F, 0x7F);
    rmt_on = true;
    deliver(juce::MidiMessage::channelPressureChange(1, 100)); // two bytes
    deliver(0xE9, 0x7F, 0x7F);                                   // pitch-bend on channel 10
    // Note 63 on channel 1 would change the screen to 2, so the screen value below shows that
    // channel 2 is ignored.
    deliver(0x91, 63, 127);                                      // note on channel 2
    EXPECT_EQ(root->strips[0]->mix->fader->value, 0);
    EXPECT_EQ(root->stat->screen->value, 0);
}

TEST_F(SurfaceInputTest, VpotDeltasAreSignedAndLimited)
{
    struct Case
    {
        int value;
        int delta;
    };
    // Bit 0x40 is the sign and the lower bits are the amount, limited to 3. So 0x45 is -5 cut to
    // -3, and 0x0F is 15 cut to 3.
    const Case cases[] = { { 0x45, -3 }, { 0x02, 2 }, { 0x41, -1 }, { 0x0F, 3 } };
    Cparam* pan = root->strips[0]->mix->pan;
    for (const Case& c : cases)
    {
        pan->setInt(50);
        deliver(0xB0, 0x10, c.value);
        EXPECT_EQ(pan->value, 50 + c.delta) << "value " << c.value;
    }
    EXPECT_EQ(rmt_enc_text[0], 1);
}

TEST_F(SurfaceInputTest, PanVpotOnAMatrixDoesNothing)
{
    local->midi->channel->setInt(64);
    // The matrix strip may have no pan at all. Both reads then give 0, and the check on
    // rmt_enc_text is the one that shows the turn had no effect.
    Cparam* pan = root->strips[64]->mix->pan;
    const int before = pan != nullptr ? pan->value : 0;
    deliver(0xB0, 0x10, 0x02);
    EXPECT_EQ(pan != nullptr ? pan->value : 0, before);
    EXPECT_EQ(rmt_enc_text[0], 0);
}

// Small turns add up in the caller's accumulator until they are worth a step. For a range of 0 to
// 1 the first 32 detents change nothing; the 33rd moves the value and empties the accumulator.
TEST_F(SurfaceInputTest, SteppedTurnOfATwoValuedChoiceNeeds33Detents)
{
    std::unique_ptr<Cparam> choice(Cparam::makeInt("choice", 0, 0, 1));
    choice->setInt(0);
    int32_t accumulator = 0;
    for (int i = 0; i < 32; ++i)
        midi_stepped_turn(choice.get(), accumulator, 1);
    EXPECT_EQ(choice->value, 0);
    midi_stepped_turn(choice.get(), accumulator, 1);
    EXPECT_EQ(choice->value, 1);
    EXPECT_EQ(accumulator, 0);

    std::unique_ptr<Cparam> wide(Cparam::makeInt("wide", 0, 0, 200));
    wide->setInt(100);
    // With 201 values no gathering is needed: a turn of -3 takes 100 straight to 97.
    midi_stepped_turn(wide.get(), accumulator, -3);
    EXPECT_EQ(wide->value, 97);
}

TEST_F(SurfaceInputTest, SameEffectKeyTwiceLeavesEffectModeOnTheFxHome)
{
    press(56);
    EXPECT_EQ(local->midi->effect->value, 3);
    // The effect mode and the page count slots from 1, with 0 meaning none, while actfx counts
    // from 0. F3 therefore gives 3, 3 and 2.
    EXPECT_EQ(root->stat->page[5]->value, 3);
    EXPECT_EQ(local->lib->actfx->value, 2);
    press(56);
    EXPECT_EQ(local->midi->effect->value, 0);
    EXPECT_EQ(local->midi->par2fdr->value, 0);
    EXPECT_EQ(root->stat->page[5]->value, 0);
    EXPECT_EQ(root->stat->screen->value, 5);
}

TEST_F(SurfaceInputTest, EffectKeysRememberThePageOfEachSlot)
{
    // The effect needs enough parameters for the page key to have somewhere to go; fxparam moves
    // on by 8.
    longEffect(3);
    press(56); // F3
    press(53); // SMPTE/BEATS: next page
    EXPECT_EQ(local->midi->fxparam->value, 8);
    press(58); // F5
    EXPECT_EQ(local->midi->fxparam->value, 0);
    press(56); // F3
    EXPECT_EQ(local->midi->fxparam->value, 8);
}

TEST_F(SurfaceInputTest, ScreenKeyTwiceGoesBackToChan)
{
    press(63);
    EXPECT_EQ(root->stat->screen->value, 2);
    press(63);
    EXPECT_EQ(root->stat->screen->value, 0);
}

TEST_F(SurfaceInputTest, SoloFollowsTheLinkedPartner)
{
    root->strips[0]->link->setInt(1);
    press(8);
    EXPECT_EQ(root->stat->solosw[0]->value, 1);
    EXPECT_EQ(root->stat->solosw[1]->value, 1);
    // The constructor does not reset the link, so it must be undone here for the tests that
    // follow.
    root->strips[0]->link->setInt(0);
}

// Key 8 + n solos the nth strip of the bank, so keys 10 and 12 mean switches 74 and 76. Only the
// later one stays on, although the exclusive option is off.
TEST_F(SurfaceInputTest, DcaSolosAreExclusive)
{
    local->midi->channel->setInt(72);
    press(10);
    press(12);
    for (int k = 72; k < 80; ++k)
        EXPECT_EQ(root->stat->solosw[k]->value, k == 76 ? 1 : 0) << "switch " << k;
}

TEST_F(SurfaceInputTest, OnlyAFullPressActs)
{
    deliver(0x90, 8, 100);
    EXPECT_EQ(root->stat->solosw[0]->value, 0);
}

TEST_F(SurfaceInputTest, EqVpotHeldTurnsTheBandType)
{
    local->midi->encoder->setInt(4);
    const Cpeqband* band = root->strips[0]->eq->bands[0];
    band->type->setInt(1);
    // The gain starts 10 above its minimum. Ending at 11 shows that only the turn after the
    // release moved it; the turn with the knob held went to the type.
    band->g->setInt(band->g->min + 10);
    deliver(0x90, 32, 127);
    deliver(0xB0, 0x10, 0x01);
    EXPECT_EQ(band->type->value, 2);
    deliver(0x90, 32, 0);
    deliver(0xB0, 0x10, 0x01);
    EXPECT_EQ(band->type->value, 2);
    EXPECT_EQ(band->g->value, band->g->min + 11);
}

TEST_F(SurfaceInputTest, ButtonsReachTheUserSetsAndTheTransport)
{
    // Set 1 is chosen first, so key 85 is reported as button 1 of that set.
    root->stat->userbank->setInt(1);
    press(85);
    press(91);
    press(94);
    EXPECT_EQ(userPresses, std::vector<int>{ 8 + 1 });
    EXPECT_EQ(tapePresses, (std::vector<int>{ 2, 1 }));

    press(45); // INSTRUMENT: user set C
    EXPECT_EQ(local->midi->encoder->value, 5);
    EXPECT_EQ(root->stat->userbank->value, 2);
}

TEST_F(SurfaceInputTest, GlobalViewAsksForTheHomeScreen)
{
    root->action->homescreen->setInt(0);
    press(51);
    EXPECT_EQ(root->action->homescreen->value, 1);
}

TEST_F(SurfaceInputTest, NavigationMovesPagesLayersAndTheUsbList)
{
    root->stat->screen->setInt(5);
    // Page 2 of screen 5 belongs to effect slot 2, which is effects[1], so DOWN has to change that
    // slot's layer.
    root->stat->page[5]->setInt(2);
    Cparam* layer = local->effects[1]->fxlayer;
    layer->setInt(0);
    press(97); // DOWN
    EXPECT_EQ(layer->value, 1);
    press(99); // RIGHT
    EXPECT_EQ(root->stat->page[5]->value, 3);

    root->stat->screen->setInt(7);
    Cparam* dirpos = local->rec->usb->dirpos;
    dirpos->setInt(3);
    press(97); // the cursor does not move the list
    EXPECT_EQ(dirpos->value, 3);
    // 0x41 is one step back in the same signed form as the V-Pots, taking the position from 3 to
    // 2.
    deliver(0xB0, 0x3C, 0x41); // jog counter-clockwise
    EXPECT_EQ(dirpos->value, 2);
}
} // namespace
