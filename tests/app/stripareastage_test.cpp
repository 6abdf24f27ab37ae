// The strip-area stage: meter routing to the strip meters and the automix
// gains, which strips a change record reaches, and the bank and selection
// follow-up.
#include "dispatch_fixture.h"

#include "model/guiprefs.h"
#include "widgets/metercontrol.h"

#include <functional>

namespace
{
// Each test hands the stage one record and compares what RecordingStrips wrote down. Logs are
// compared as whole lists, so the order of calls, repeats and missing entries all count.
class StripAreaStageTest : public DispatchTest
{
protected:
    // Bank 0 is the active one at the start of each test; the selection and bank count tests rely
    // on it when they edit bank[0].
    void SetUp() override
    {
        DispatchTest::SetUp();
        root->guiprefs->activebank->setInt(0);
        notified();
    }
    void TearDown() override
    {
        // The automix test installs its own link answer and does not put it back, so it is cleared
        // here for whichever test ran.
        meter_connected = nullptr;
        DispatchTest::TearDown();
    }

    // The log is emptied first, so the result holds only what this one record caused. The
    // parameter's value is not touched: a test that needs a certain value sets it before the call.
    Log offer(Cparam* p)
    {
        sMSG m = noticeOf(p);
        strips.log.clear();
        stage.processMessage(&m);
        return strips.log;
    }
    // The pointer carries neither type nor length, so a mismatch would still compile: the tests
    // pass 96 shorts for batch 16 and 96 floats for the other batches. Results are read afterwards
    // from strips.
    void offerMeters(int batch, const void* values)
    {
        sMSG m = records_meterBatch(batch, values);
        strips.log.clear();
        stage.processMessage(&m);
    }

    // Both ends are included: names("CS", 48, 79) gives 32 entries. A first above last gives an
    // empty log.
    static Log names(const char* prefix, int first, int last)
    {
        Log l;
        for (int k = first; k <= last; ++k)
            l.push_back(prefix + std::to_string(k));
        return l;
    }
    // Mixer strip before channel strip for each number, both ends included. The slot without a
    // mixer strip contributes its channel strip alone.
    static Log pairs(int first, int last)
    {
        Log l;
        for (int k = first; k <= last; ++k)
        {
            if (k != RecordingStrips::emptyMixerSlot)
                l.push_back("MS" + std::to_string(k));
            l.push_back("CS" + std::to_string(k));
        }
        return l;
    }
    // Keeps order and duplicates. The bus name case needs this: MS50 and CS50 are expected once at
    // the front and again inside the full run of pairs.
    static Log join(std::initializer_list<Log> parts)
    {
        Log l;
        for (const Log& p : parts)
            l.insert(l.end(), p.begin(), p.end());
        return l;
    }

    // Declared before the stage, which is given its address: members are built in this order and
    // destroyed in reverse, so the strips outlast the stage.
    RecordingStrips strips;
    StripAreaStage stage{ &strips };
};

TEST_F(StripAreaStageTest, AutomixGainsOfBatch16)
{
    struct Case
    {
        short value;
        float dB;
    };
    // The rows fit -12 - value / 256, held between -12 and 0 dB: -1024 gives -12 + 4 = -8, -3072
    // gives exactly 0, -4000 would pass 0 and stops there, and 300 would fall below -12 and stops
    // there.
    const Case cases[] = {
        { 0, -12.0f }, { -1024, -8.0f }, { -3072, 0.0f }, { -4000, 0.0f }, { -32768, 0.0f }, { 300, -12.0f },
    };
    meter_connected = [] { return true; };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.value);
        std::array<short, 96> s{};
        // The gains are the last eight of the 96 values, entries 88 to 95.
        for (int i = 0; i < 8; ++i)
            s[static_cast<size_t>(88 + i)] = c.value;
        offerMeters(16, s.data());
        for (int i = 0; i < 8; ++i)
            EXPECT_FLOAT_EQ(strips.CS(i).gain, c.dB);
        // Only channels 1 to 8 carry automix gains.
        EXPECT_EQ(strips.CS(8).gain, 99.0f);
    }
    // While the link is down every gain shows -12 dB.
    meter_connected = [] { return false; };
    std::array<short, 96> s{};
    // With the link up this value gives 0 dB, so the -12 below can only come from the link state.
    s[88] = -3072;
    offerMeters(16, s.data());
    EXPECT_FLOAT_EQ(strips.CS(0).gain, -12.0f);
    EXPECT_FLOAT_EQ(dispatch_automixGain(-1024, false), -12.0f);
}

TEST_F(StripAreaStageTest, Batch16FeedsTheMixerStripMeters)
{
    std::array<short, 96> s{};
    // Each value gives away its own index, so a strip fed from the wrong entry shows which one it
    // got.
    for (size_t k = 0; k < s.size(); ++k)
        s[k] = static_cast<short>(1000 + k);
    offerMeters(16, s.data());
    for (int i = 0; i < 32; ++i)
    {
        EXPECT_EQ(strips.MS(i).meters[0], 1000 + i);
        EXPECT_EQ(strips.MS(i).meters[1], 1032 + i);
    }
    // Entries 64 to 87 go to the second meter of strips 48 to 71, and the first stays 0. The last
    // one read here, 87, lies just below the automix gains.
    for (int j = 0; j < 24; ++j)
    {
        EXPECT_EQ(strips.MS(48 + j).meters[0], 0);
        EXPECT_EQ(strips.MS(48 + j).meters[1], 1064 + j);
    }
    for (int i = 32; i < 48; ++i)
        EXPECT_EQ(strips.MS(i).meters, (std::array<short, 2>{ { 0, 0 } }));
}

TEST_F(StripAreaStageTest, FaderMetersOfBatches0And2And5)
{
    std::array<float, 96> v{};
    // Hundredths, so the two decimals in the log are the index: 0.24 is entry 24.
    for (size_t k = 0; k < v.size(); ++k)
        v[k] = static_cast<float>(k) / 100.0f;
    auto meter = [&](int strip, int channel, size_t value) {
        return "CS" + std::to_string(strip) + " meter " + std::to_string(channel) + " " +
               juce::String(v[value], 2).toStdString();
    };
    offerMeters(0, v.data());
    Log expected;
    for (int i = 0; i < 70; ++i)
        expected.push_back(meter(i, 0, static_cast<size_t>(i)));
    EXPECT_EQ(strips.log, expected);

    // From this batch a single value is used, entry 24, for strip 71.
    offerMeters(2, v.data());
    EXPECT_EQ(strips.log, Log{ meter(71, 0, 24) });

    offerMeters(5, v.data());
    expected.clear();
    for (int k = 0; k < 8; ++k)
        expected.push_back(meter(72 + k, 0, static_cast<size_t>(16 + k)));
    // Strip 70 has two channels, fed from entries 24 and 25, and comes after strips 72 to 79 in
    // the log.
    expected.push_back(meter(70, 0, 24));
    expected.push_back(meter(70, 1, 25));
    EXPECT_EQ(strips.log, expected);

    for (int batch : { 1, 3, 6, 11, 15 })
    {
        offerMeters(batch, v.data());
        EXPECT_TRUE(strips.log.empty()) << batch;
    }
}

TEST_F(StripAreaStageTest, SoloSwitchReachesItsOwnStripAndEveryStripFromTheBusesOn)
{
    EXPECT_EQ(offer(root->stat->solosw[10]), join({ { "CS10" }, names("CS", 48, 79) }));
    // Strip 60 lies within 48 to 79 already, so it is expected once and not a second time at the
    // front.
    EXPECT_EQ(offer(root->stat->solosw[60]), names("CS", 48, 79));
}

// Both functions are called inside the loop, one row at a time; what names the row when a check
// fails.
struct StripCase
{
    const char* what;
    std::function<Cparam*()> param;
    std::function<Log()> reached;
};

TEST_F(StripAreaStageTest, ChangeRecordsReachTheStripsThatShowThem)
{
    using T = StripAreaStageTest;
    // Strip numbers follow the parameter's place: strips[50] is strip 50, dcas[2] is 72 + 2 = 74,
    // the main stereo is 70. The order within a row matters too: a channel name reaches MS5 before
    // CS5, a send level CS3 before MS3.
    const StripCase cases[] = {
        { "gate", [] { return root->strips[5]->gate->on; }, [] { return Log{ "MS5" }; } },
        { "bus EQ", [] { return root->strips[50]->eq->on; }, [] { return Log{ "MS50" }; } },
        { "channel name", [] { return root->strips[5]->config->nameText; }, [] { return Log{ "MS5", "CS5" }; } },
        { "mix fader", [] { return root->strips[40]->mix->fader; }, [] { return Log{ "MS40", "CS40" }; } },
        { "bus name", [] { return root->strips[50]->config->nameText; },
          [] { return T::join({ { "MS50", "CS50" }, T::pairs(0, 79) }); } },
        { "DCA name", [] { return root->dcas[2]->config->nameText; },
          [] { return T::join({ { "CS74" }, T::pairs(0, 79) }); } },
        { "main stereo name", [] { return root->mainst->config->nameText; },
          [] { return Log{ "MS70", "CS70" }; } },
        { "DCA fader", [] { return root->dcas[0]->fader; }, [] { return T::names("CS", 0, 79); } },
        { "mute group", [] { return root->config->muteGroups[0]; }, [] { return T::names("CS", 0, 79); } },
        { "preamp", [] { return root->strips[3]->preamp->trim; }, [] { return T::names("MS", 0, 78); } },
        { "insert switch", [] { return root->strips[3]->insert->on; }, [] { return Log{ "MS3" }; } },
        { "insert position", [] { return root->strips[3]->insert->pos; }, [] { return Log{}; } },
        { "send level", [] { return root->strips[3]->mix->sends[4]->level; }, [] { return Log{ "CS3", "MS3" }; } },
        { "send switch", [] { return root->strips[3]->mix->sends[4]->on; }, [] { return Log{ "MS3" }; } },
        { "bus send level", [] { return root->strips[50]->mix->sends[0]->level; }, [] { return Log{ "MS50" }; } },
        { "automix of channel 5", [] { return root->strips[4]->automix->weight; }, [] { return Log{ "CS4" }; } },
        { "automix of channel 9", [] { return root->strips[8]->automix->weight; }, [] { return Log{}; } },
        { "fine faders", [] { return root->guiprefs->fdrfine; }, [] { return T::names("CS", 0, 79); } },
        { "mouse wheel", [] { return root->guiprefs->mousewheeloff; },
          [] {
              // Built by hand because names() cannot add the suffix that marks a layout call.
              Log l;
              for (int k = 0; k < 80; ++k)
                  l.push_back("CS" + std::to_string(k) + " layout");
              return l;
          } },
        { "active bank", [] { return root->guiprefs->activebank; }, [] { return Log{ "init" }; } },
        { "active DCA", [] { return root->guiprefs->activedca; }, [] { return Log{ "init" }; } },
    };
    for (const StripCase& c : cases)
    {
        SCOPED_TRACE(c.what);
        Cparam* p = c.param();
        // ASSERT ends the test here, so a null parameter never gets as far as offer().
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(offer(p), c.reached());
    }
}

TEST_F(StripAreaStageTest, ChannelLinkReachesEveryPairChannelStripFirst)
{
    // The reverse of the order pairs() gives, hence a loop of its own.
    Log expected;
    for (int k = 0; k < 80; ++k)
    {
        expected.push_back("CS" + std::to_string(k));
        if (k != RecordingStrips::emptyMixerSlot)
            expected.push_back("MS" + std::to_string(k));
    }
    ASSERT_NE(root->strips[0]->link, nullptr);
    // The record is built here instead of through offer() so that its type can be checked before
    // the stage sees it.
    sMSG m = noticeOf(root->strips[0]->link);
    ASSERT_EQ(m.type, NODE_CHLINK);
    stage.processMessage(&m);
    EXPECT_EQ(strips.log, expected);
}

TEST_F(StripAreaStageTest, HeadAmpRoutingAndPreampFlagsRebindEveryMixerStrip)
{
    Log expected;
    for (int k = 0; k < 79; ++k)
        expected.push_back("MS" + std::to_string(k) + " rebind");
    EXPECT_EQ(offer(root->headamps[0]->gain), expected);
    // A console preference reaches every channel strip first.
    EXPECT_EQ(offer(root->prefs->haflags), join({ names("CS", 0, 79), expected }));
}

TEST_F(StripAreaStageTest, SelectionFollowsIntoTheActiveBank)
{
    Cuserbank* bank = root->guiprefs->bank[0];
    bank->count->setInt(3);
    bank->channel[0]->setInt(9);
    bank->channel[1]->setInt(12);
    bank->channel[2]->setInt(4);
    // Slot 3 is the first one past a count of 3, so strip 20 is stored in the bank but does not
    // belong to it.
    bank->channel[3]->setInt(20);
    root->guiprefs->activechannel->setInt(0);

    // Strip 4 sits in slot 2, so the active channel moves from 0 to 2.
    root->stat->selidx->setInt(4);
    EXPECT_EQ(offer(root->stat->selidx), join({ names("CS", 0, 79), { "repaint" } }));
    EXPECT_EQ(root->guiprefs->activechannel->value, 2);
    // A strip beyond the bank's count is not in the bank.
    root->stat->selidx->setInt(20);
    // The log is ignored; what counts is that the active channel keeps the 2 from the step before.
    offer(root->stat->selidx);
    EXPECT_EQ(root->guiprefs->activechannel->value, 2);
}

TEST_F(StripAreaStageTest, BankCountRebuildsOnlyWhileSorting)
{
    Cparam* count = root->guiprefs->bank[0]->count;
    local->activechannelsort->setInt(0);
    EXPECT_EQ(offer(count), Log{});
    local->activechannelsort->setInt(1);
    EXPECT_EQ(offer(count), Log{ "init" });
    // Another bank's count is not the active bank's.
    EXPECT_EQ(offer(root->guiprefs->bank[1]->count), Log{});
    local->activechannelsort->setInt(0);
}

TEST_F(StripAreaStageTest, DcaAssignmentRebuildsTheSpillBank)
{
    Cparam* dca = root->strips[6]->grp->dca;
    EXPECT_EQ(offer(dca), (Log{ "MS6", "CS6" }));
    root->guiprefs->activebank->setInt(8);
    // The same record as above, with only the active bank changed; the rebuild comes after the
    // strip's own updates. The parentheses keep the commas in the braces from splitting the
    // macro's arguments.
    EXPECT_EQ(offer(dca), (Log{ "MS6", "CS6", "init" }));
    root->guiprefs->activebank->setInt(0);
}

TEST_F(StripAreaStageTest, BusMasterShowsTheBusOnTheStripsBelowTheMatrices)
{
    // The value set here comes back in each log entry, which shows that the strips get the bus
    // number itself. Strips 64 and up must not appear.
    local->busmaster->setInt(5);
    Log expected;
    for (int k = 0; k < 64; ++k)
        expected.push_back("CS" + std::to_string(k) + " bus 5");
    EXPECT_EQ(offer(local->busmaster), expected);
}
} // namespace
