// What the surface is sent for a state and a change, recorded from a fake
// communicator.
#include "surfacefixture.h"

#include "midi/SurfaceRemote.h"
#include "model/channel.h"
#include "model/chblocks.h"
#include "model/config.h"
#include "model/fxunit.h"
#include "model/guiprefs.h"
#include "model/prefs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace
{
using Bytes = std::vector<uint8_t>;

// Builds the 15-byte message for one display cell: seven header bytes ending in the position, six
// characters padded with blanks or cut to fit, then '|' and 0xF7. Positions step by 7, so strip 2
// is at 14 in the upper row and at 56 + 14 = 70 in the lower one.
Bytes cell(int position, const std::string& text)
{
    Bytes m = { 0xF0, 0, 0, 0x66, 0x14, 0x12, static_cast<uint8_t>(position) };
    for (size_t i = 0; i < 6; ++i)
        m.push_back(static_cast<uint8_t>(i < text.size() ? text[i] : ' '));
    m.push_back('|');
    m.push_back(0xF7);
    return m;
}

// Copies of the 64-byte rows handed to the callback below. They live at namespace scope so that
// the lambda needs no capture, and they outlast a single test, which is why the constructor
// empties them.
std::vector<Bytes> rows;

class SurfaceRemoteTest : public SurfaceFixture
{
protected:
    SurfaceRemoteTest() : SurfaceFixture([](const uint8_t* row) { rows.emplace_back(row, row + 64); })
    {
        rows.clear();
    }

    // The last ring position sent for surface strip k, -1 for none.
    int lastRing(int k) const
    {
        // Later messages overwrite earlier ones, so the result is where the ring ends up, not each
        // step on the way.
        int position = -1;
        for (const Bytes& m : com.sent)
            if (m.size() == 3 && m[0] == 0xB0 && m[1] == 0x30 + k)
                position = m[2];
        return position;
    }

};

TEST_F(SurfaceRemoteTest, LinearBankAtTheEndShowsTheDcas)
{
    // 72 is the index of the first DCA, so the eight surface strips are exactly DCA1 to DCA8.
    local->midi->channel->setInt(72);
    com.sent.clear();
    remote.updateFaderbank();
    for (int i = 0; i < 8; ++i)
        EXPECT_TRUE(sent(cell(7 * i, "DCA" + std::to_string(i + 1)))) << "strip " << i;
}

// Slots 0-4 hold strips 10-14, so strip 12 is found at surface strip 2, and slot 0 reads Ch11
// because names count from 1. Slots 5-7 must be sent blanks in both rows and a fader at 0, or the
// surface would keep showing the previous bank there.
TEST_F(SurfaceRemoteTest, UserBankSlotsPastItsCountAreBlank)
{
    Cuserbank* bank = root->guiprefs->bank[5];
    bank->count->setInt(5);
    for (int s = 0; s < 5; ++s)
        bank->channel[s]->setInt(10 + s);
    root->guiprefs->midibank->setInt(1);
    com.sent.clear();
    remote.updateFaderbank();
    EXPECT_EQ(remote.checkChannel(12), 2);
    EXPECT_TRUE(sent(cell(0, "Ch11")));
    for (int i = 5; i < 8; ++i)
    {
        EXPECT_TRUE(sent(cell(7 * i, ""))) << "strip " << i;
        EXPECT_TRUE(sent(cell(56 + 7 * i, ""))) << "strip " << i;
        EXPECT_TRUE(sent({ static_cast<uint8_t>(0xE0 + i), 0, 0 })) << "strip " << i;
    }
    // The parameter trees are global, so a changed setting is put back for the tests that follow.
    root->guiprefs->midibank->setInt(0);
}

TEST_F(SurfaceRemoteTest, FirstChannelNamesItsCell)
{
    remote.updateFaderbank();
    // The bytes are spelled out instead of built with cell(), so that a mistake in the helper
    // cannot hide one in the message.
    EXPECT_TRUE(sent({ 0xF0, 0, 0, 0x66, 0x14, 0x12, 0, 'C', 'h', '0', '1', ' ', ' ', 0x7C, 0xF7 }));
}

// Positions run from 1 to 11 and 6 is reserved for the exact middle: pan 50 of 0-100 gives 6,
// while 49 gives 5 and 51 gives 7. Both ends must reach the outermost positions, for trim (0-144)
// as well as for pan.
TEST_F(SurfaceRemoteTest, RingsLightOneLedWithAnExactCentre)
{
    struct Case
    {
        int mode;
        int index;
        int position;
    };
    const Case cases[] = {
        { 2, 50, 6 }, { 2, 49, 5 }, { 2, 51, 7 }, { 2, 100, 11 }, { 2, 0, 1 }, { 0, 144, 11 }, { 0, 0, 1 },
    };
    for (const Case& c : cases)
    {
        local->midi->encoder->setInt(c.mode);
        Cparam* p = c.mode == 2 ? root->strips[0]->mix->pan : root->strips[0]->preamp->trim;
        p->setInt(c.index);
        com.sent.clear();
        // -1 marks the ring as unknown, so the position is sent whatever the previous case left on
        // it.
        rmt_enc[0] = -1;
        if (c.mode == 2)
            remote.checkPan(0, p);
        else
            remote.checkTrim(0, p);
        EXPECT_EQ(lastRing(0), c.position) << "mode " << c.mode << " index " << c.index;
    }
}

// With sends on the fader and the bank at 48, fader 0 shows the level of send 0 of strip 0 and not
// the fader of strip 48.
TEST_F(SurfaceRemoteTest, SendLevelOnTheFader)
{
    root->strips[0]->mix->sends[0]->level->setInt(160);
    root->stat->sendsonfader->setInt(1);
    local->midi->channel->setInt(48);
    com.sent.clear();
    remote.updateFaderbank();
    // A fader position has 14 bits, sent low seven first: 16282 = 127 * 128 + 26, so the data
    // bytes are 26 and 127.
    EXPECT_TRUE(sent({ 0xE0, 16282 & 0x7F, 16282 >> 7 }));
    root->stat->sendsonfader->setInt(0);
}

TEST_F(SurfaceRemoteTest, HardMuteFlashesWhileTheGroupIsOn)
{
    root->prefs->hardmute->setInt(1);
    // The mute group membership is a bit mask: 2 is bit 1, which belongs to muteGroups[1]. The
    // strip itself stays on, so only the group can light the button.
    root->strips[0]->grp->mute->setInt(2);
    root->strips[0]->mix->on->setInt(1);
    root->config->muteGroups[1]->setInt(1);
    com.sent.clear();
    remote.checkMute(0, true);
    // Velocity 1 is the flashing state, as against 127 for steady light and 0 for dark. rmt_mixon
    // remembers it as 2.
    EXPECT_TRUE(sent({ 0x90, 16, 1 }));
    EXPECT_EQ(rmt_mixon[0], 2);
    root->config->muteGroups[1]->setInt(0);
    com.sent.clear();
    remote.checkMute(0, true);
    EXPECT_TRUE(sent({ 0x90, 16, 0 }));
    root->prefs->hardmute->setInt(0);
    root->strips[0]->grp->mute->setInt(0);
}

TEST_F(SurfaceRemoteTest, DcaMuteFlashesWhileAMemberDcaIsOff)
{
    root->prefs->dcamute->setInt(1);
    // Also a bit mask: 4 is bit 2, so the strip belongs to dcas[2], and switching that DCA off is
    // enough to make the strip's mute button flash.
    root->strips[0]->grp->dca->setInt(4);
    root->dcas[2]->on->setInt(0);
    com.sent.clear();
    remote.checkMute(0, true);
    EXPECT_TRUE(sent({ 0x90, 16, 1 }));
    root->dcas[2]->on->setInt(1);
    com.sent.clear();
    remote.checkMute(0, true);
    EXPECT_TRUE(sent({ 0x90, 16, 0 }));
    root->prefs->dcamute->setInt(0);
    root->strips[0]->grp->dca->setInt(0);
}

// Strip 20 is not among the strips 0-7 on the surface, so there is no new button to light. The old
// one must still go dark, and the remembered position becomes -1.
TEST_F(SurfaceRemoteTest, SelectingAStripOffTheSurfaceDarkensSelect)
{
    remote.checkSelidx(3);
    EXPECT_TRUE(sent({ 0x90, 24 + 3, 127 }));
    com.sent.clear();
    remote.checkSelidx(20);
    EXPECT_TRUE(sent({ 0x90, 24 + 3, 0 }));
    EXPECT_EQ(rmt_selidx, -1);
}

TEST_F(SurfaceRemoteTest, EffectPageBeyondTheParameterCountIsCleared)
{
    Cfxunit* fx = root->fxunits[0];
    int type = fx->type->min;
    // The upper bound is tested first, so the definition table is not read for a type past the
    // maximum. If no type has 10 parameters the loop ends at max + 1, which the assertion below
    // catches.
    while (type <= fx->type->max && Cfxdsp::fxdefs[fx_code(fx->index, type)].count != 10)
        ++type;
    ASSERT_LE(type, fx->type->max) << "an effect with 10 parameters";
    fx->type->setInt(type);
    // The page starts at parameter 8, so of ten parameters only 8 and 9 are left, for encoders 0
    // and 1. Encoders 2-7 have nothing to show.
    local->midi->fxparam->setInt(8);
    local->midi->effect->setInt(1);
    com.sent.clear();
    remote.updateEncoderbank();
    for (int i = 0; i < 8; ++i)
    {
        // The comparison works both ways: a blank cell is required from encoder 2 on and forbidden
        // on the first two.
        EXPECT_EQ(sent(cell(7 * i, "")), i >= 2) << "encoder " << i;
        if (i >= 2)
        {
            EXPECT_EQ(lastRing(i), 0) << "encoder " << i;
        }
    }
    local->midi->effect->setInt(0);
    local->midi->fxparam->setInt(0);
}

// The ten digits, leftmost first, as the last messages for each digit.
std::string digits(const std::vector<Bytes>& sent)
{
    // A digit that was never sent stays '?', so a missing message fails the comparison instead of
    // passing as a blank.
    std::string d(10, '?');
    for (const Bytes& m : sent)
        if (m.size() == 3 && m[0] == 0xB0 && m[1] >= 0x40 && m[1] <= 0x49)
            d[9 - (m[1] - 0x40)] = static_cast<char>(m[2] < 0x20 ? m[2] + 0x40 : m[2]);
    return d;
}

// Sources count from 1, and a block covers eight of them. Source 5 is the fifth in block 0, so
// with A 9-16 routed there it reads A13 (9 + 4). Source 35 is the third auxiliary input and is
// looked up in block 4.
TEST_F(SurfaceRemoteTest, SevenSegmentShowsTheInputSource)
{
    struct Case
    {
        int selected;
        int source;
        int block; // the routing block that holds the source
        int value;
        const char* shown;
    };
    const Case cases[] = {
        { 4, 5, 0, 0, "CH 5      " },  // its own local input: no label
        { 4, 5, 0, 5, "CH 5   A13" },  // AES50 A 9-16
        { 4, 3, 0, 0, "CH 5  IN03" },  // local input 3
        { 4, 5, 0, 20, "CH 5      " }, // a block value without a letter
        { 4, 35, 4, 2, "CH 5   A03" },
        { 4, 35, 4, 7, "CH 5      " }, // an auxiliary remap without a letter
        { 4, 0, 0, 0, "CH 5      " },  // source off
    };
    Crouting* const* blocks = root->config->routing->blocks;
    for (const Case& c : cases)
    {
        // A block that does not reach this value cannot hold the case, so it is passed over.
        if (c.value > blocks[c.block]->max)
            continue;
        root->strips[c.selected]->config->source->setInt(c.source);
        blocks[c.block]->setInt(c.value);
        root->stat->selidx->setInt(c.selected);
        com.sent.clear();
        remote.update7seg();
        EXPECT_EQ(digits(com.sent), c.shown) << "source " << c.source << " block value " << c.value;
        blocks[c.block]->setInt(0);
    }
}
} // namespace

namespace
{
// The first call brings a new name and sends both cells directly. The next two change only the
// value, so their text must go to the row callback while the fader still moves at once.
TEST_F(SurfaceRemoteTest, FlippedValueChangesGoToTheDeferredRow)
{
    Cfxunit* fx = root->fxunits[0];
    local->midi->effect->setInt(1);
    local->midi->par2fdr->setInt(1);
    const Cfxpar* p = fx->pars[0];
    const int steps = static_cast<int>(p->valueCount());
    com.sent.clear();
    rows.clear();
    remote.checkFxpar(0, 0, steps);
    const size_t cellsForName = std::count_if(com.sent.begin(), com.sent.end(), [](const Bytes& m) { return m.size() == 15; });
    EXPECT_EQ(cellsForName, 2u) << "a new name goes out as both cells at once";
    EXPECT_TRUE(sent({ 0xE0, 0, 0 }));
    com.sent.clear();
    remote.checkFxpar(0, 1, steps);
    remote.checkFxpar(0, 2, steps);
    EXPECT_TRUE(std::none_of(com.sent.begin(), com.sent.end(), [](const Bytes& m) { return m.size() == 15; }));
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows.back()[0], 0xF0);
    // 0x38 is 56, the start of the lower row. Seven header bytes and six characters put the first
    // '|' at index 13, and 7 + 56 characters put the end byte at 63.
    EXPECT_EQ(rows.back()[6], 0x38);
    EXPECT_EQ(rows.back()[13], '|');
    EXPECT_EQ(rows.back()[63], 0xF7);
    // Value 2 is scaled to the 14-bit range with integer division. With 101 steps it would be
    // 32768 / 101 = 324, sent as 68 and 2.
    const int position = 2 * 16384 / steps;
    EXPECT_TRUE(sent({ 0xE0, static_cast<uint8_t>(position & 0x7F), static_cast<uint8_t>(position >> 7) }));
    local->midi->par2fdr->setInt(0);
    local->midi->effect->setInt(0);
}

TEST_F(SurfaceRemoteTest, SwitchedOffTheRemoteForgetsWhatWasSentAndSendsNothing)
{
    // These values differ from the ones expected below, so a variable that is not reset shows up.
    rmt_solo[3] = 1;
    rmt_fader[3] = 700;
    rmt_masterfader = 5;
    com.sent.clear();
    midi_mc_activate(false);
    EXPECT_TRUE(com.sent.empty());
    EXPECT_FALSE(rmt_on);
    EXPECT_EQ(rmt_solo[3], -1);
    EXPECT_EQ(rmt_fader[3], 0);
    EXPECT_EQ(rmt_masterfader, 0);
    EXPECT_EQ(midi_check_channel(0), -1) << "no strip is on a surface that is off";
}

TEST_F(SurfaceRemoteTest, SwitchedOnTheRemoteStartsAtPanOnTheFirstBankWithTheMasterFader)
{
    // Switching off first makes the later call a real change from off to on. Bank, encoder mode
    // and effect are then moved away from their starting values.
    midi_mc_activate(false);
    local->midi->channel->setInt(16);
    local->midi->encoder->setInt(4);
    local->midi->effect->setInt(3);
    root->mainst->mix->fader->setInt(600);
    com.sent.clear();
    midi_mc_activate(true);
    EXPECT_TRUE(rmt_on);
    EXPECT_EQ(local->midi->channel->value, 0);
    EXPECT_EQ(local->midi->effect->value, 0);
    EXPECT_EQ(local->midi->encoder->value, 2);
    for (int i = 0; i < 8; ++i)
        EXPECT_TRUE(sent({ 0x90, static_cast<uint8_t>(24 + i), 0 })) << "SELECT " << i;
    // The master fader has to come last. 600 * 16 = 9600 = 75 * 128, so its data bytes are 0 and
    // 75.
    EXPECT_EQ(com.sent.back(), (Bytes{ 0xE8, (600 * 16) & 0x7F, ((600 * 16) >> 7) & 0x7F }));
}

TEST_F(SurfaceRemoteTest, EqModeShowsTheSelectedStripsBandsByItsBandCount)
{
    // Four bands below strip 48: encoders 2-3 show band 2; six bands from 48
    // on: they show band 3. The band shown gets the gain at its top.
    const struct
    {
        int strip;
        int band;
    } cases[] = { { 5, 1 }, { 50, 2 } };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.strip);
        Cchpeq* eq = root->strips[c.strip]->eq;
        // All bands go to mid gain, which puts a ring at 6. Only the band raised to its maximum
        // can then give 11, which shows which band encoder 2 displays.
        for (int b = 0; b < eq->bandCount; ++b)
            eq->bands[b]->g->setInt(eq->bands[b]->g->max / 2);
        eq->bands[c.band]->g->setInt(eq->bands[c.band]->g->max);
        root->stat->selidx->setInt(c.strip);
        local->midi->encoder->setInt(4);
        com.sent.clear();
        remote.updateEncoderbank();
        EXPECT_EQ(lastRing(2), 11);
        EXPECT_EQ(lastRing(0), 6);
        EXPECT_EQ(lastRing(4), 6);
        local->midi->encoder->setInt(2);
    }
}

TEST_F(SurfaceRemoteTest, GainModeShowsTheHeadAmpOrElseTheTrim)
{
    root->config->routing->blocks[Croutingcfg::IN_FIRST]->setInt(0);
    Cheadamp* h = root->headamps[0];
    h->model = 1;
    // Gain is put at its top and trim at its bottom, so the ring tells which of them is shown: 11
    // for the head amp, 1 for the trim once source 0 leaves the strip without one.
    h->gain->setInt(144);
    h->phantom->setInt(1);
    Cchannel* strip = root->strips[0];
    strip->preamp->trim->setInt(0);
    local->midi->encoder->setInt(0);
    for (const int source : { 1, 0 })
    {
        SCOPED_TRACE(source);
        strip->config->source->setInt(source);
        com.sent.clear();
        remote.updateFaderbank();
        EXPECT_EQ(lastRing(0), source == 1 ? 11 : 1) << "head amp gain, or the strip's trim";
        EXPECT_TRUE(sent({ 0x90, 0, static_cast<uint8_t>(source == 1 ? 127 : 0) })) << "REC/RDY shows phantom power";
    }
    h->model = 0;
    local->midi->encoder->setInt(2);
}

TEST_F(SurfaceRemoteTest, UserModesLetTheUserControlsDrawEveryEncoderAfresh)
{
    // Static storage lets the lambda below use both lists without a capture. It also keeps them
    // between runs, so they are cleared first.
    static std::vector<int> drawn;
    static std::vector<int> remembered;
    drawn.clear();
    remembered.clear();
    midi_user_encoder = [](int n) {
        drawn.push_back(n);
        // Taken at the moment of the call, this shows that the remembered position was already set
        // to -1 before the user control draws. The 3 written below makes that reset visible.
        remembered.push_back(rmt_enc[n]);
    };
    for (int& e : rmt_enc)
        e = 3;
    local->midi->encoder->setInt(1);
    remote.updateEncoderbank();
    midi_user_encoder = nullptr;
    local->midi->encoder->setInt(2);
    EXPECT_EQ(drawn, (std::vector<int>{ 0, 1, 2, 3, 4, 5, 6, 7 }));
    EXPECT_EQ(remembered, std::vector<int>(8, -1)) << "each is drawn whole";
}
} // namespace
