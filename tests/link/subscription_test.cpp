// The subscription manager against the console stand-in, its loop driven
// turn by turn on a step clock.
#include "linkfixture.h"
#include "common/effect_slots.h"
#include "link/TickNeed.h"
#include "standin/ConsoleStandin.h"

#include <cstring>
#include <functional>

using namespace linktest;

namespace
{
constexpr juce::uint32 t0 = 100000;

class Subscriptions : public LinkFixture
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(console.start()) << "run inside a private network namespace";
        connect();
        fakeNow = t0;
        subs.ticked = 0;
        subs.keepalive = t0;
    }

    // A tick turn at time t.
    void at(juce::uint32 t)
    {
        fakeNow = t;
        subs.ticked = t - OscSub::tickMs;
        subs.turn();
    }

    std::vector<Parsed> sent(const char* address, size_t atLeast, int timeoutMs = 1000)
    {
        console.waitFor(address, atLeast, timeoutMs);
        std::vector<Parsed> out;
        for (const standin::Received& r : console.receivedWith(address))
            out.emplace_back(r.bytes);
        return out;
    }

    size_t countOf(const char* address, int settleMs = 50)
    {
        juce::Thread::sleep(settleMs);
        return console.countOf(address);
    }

    standin::ConsoleStandin console;
};
} // namespace

TEST_F(Subscriptions, MeterRequestSelectorsAndRates)
{
    root->stat->selidx->setInt(7);
    root->guiprefs->updrate[1]->setInt(1);
    subs.send_metersrequest(0);
    subs.send_metersrequest(5);
    subs.send_metersrequest(15);
    subs.send_metersrequest(17);
    const auto requests = sent("/batchsubscribe", 3);
    ASSERT_EQ(requests.size(), 3u);
    const std::vector<std::string> batch0 = { "meters/0", "/meters/0" };
    EXPECT_EQ(requests[0].strings, batch0);
    EXPECT_EQ(requests[0].ints, (std::vector<int>{ 7, 7, 1 }));
    EXPECT_EQ(requests[1].ints, (std::vector<int>{ 3, 0, 1 })) << "batch 5 ignores the selection";
    EXPECT_EQ(requests[2].ints, (std::vector<int>{ 7, 7, 2 })) << "batch 15 uses the analyser's rate";
    EXPECT_EQ(countOf("/batchsubscribe"), 3u);
    EXPECT_EQ(subscription_on[5], 1u);
    EXPECT_EQ(subscription_time[5], t0);

    com.connected = false;
    subs.send_metersrequest(2);
    subs.send_formatsubscribe(OscSub::statesId, states_path, OscSub::statesCount, 0, 0, 4);
    EXPECT_EQ(subscription_on[2], 0u);
    EXPECT_EQ(countOf("/batchsubscribe"), 3u);
    EXPECT_EQ(countOf("/formatsubscribe"), 0u);
}

TEST_F(Subscriptions, RenewalThenAFullRequestEverySixthTurn)
{
    subs.send_metersrequest(5);
    at(t0 + 2000);
    EXPECT_EQ(countOf("/renew"), 0u) << "renewed only once more than 2 s have passed";
    juce::uint32 t = t0;
    for (int renewal = 1; renewal <= 5; ++renewal)
    {
        t += 2001;
        at(t);
        const auto renews = sent("/renew", static_cast<size_t>(renewal));
        ASSERT_EQ(renews.size(), static_cast<size_t>(renewal));
        EXPECT_EQ(renews.back().strings, std::vector<std::string>{ "meters/5" });
    }
    t += 2001;
    at(t);
    EXPECT_EQ(sent("/batchsubscribe", 2).size(), 2u);
    EXPECT_EQ(countOf("/renew"), 5u);
    EXPECT_EQ(subscription_on[5], 2u);
    for (int renewal = 0; renewal < 4; ++renewal)
        at(t += 2001);
    EXPECT_EQ(sent("/renew", 9).size(), 9u);
    at(t += 2001);
    EXPECT_EQ(sent("/batchsubscribe", 3).size(), 3u);
}

TEST_F(Subscriptions, FormattedSubscriptionsAndUnsubscribe)
{
    subs.send_formatsubscribe(35, states_path, 1, 0, 0, 4);
    subs.subscribeStates();
    subs.subscribeSolo();
    const auto formats = sent("/formatsubscribe", 2);
    ASSERT_EQ(formats.size(), 2u);
    EXPECT_EQ(formats[0].strings.size(), 23u);
    EXPECT_EQ(formats[0].strings[0], "hidden/states");
    EXPECT_EQ(formats[0].strings[22], "/-stat/urec/rtime");
    EXPECT_EQ(formats[0].ints, (std::vector<int>{ 0, 0, 4 }));
    EXPECT_EQ(formats[1].strings, (std::vector<std::string>{ "hidden/solo", "/-stat/solosw/**" }));
    EXPECT_EQ(formats[1].ints, (std::vector<int>{ 1, 80, 20 }));

    subs.send_unsubscribe(OscSub::soloId);
    const auto unsubscribed = sent("/unsubscribe", 1);
    ASSERT_EQ(unsubscribed.size(), 1u);
    EXPECT_EQ(unsubscribed[0].strings, std::vector<std::string>{ "hidden/solo" });
    EXPECT_EQ(subscription_on[OscSub::soloId], 0u);
    EXPECT_EQ(subscription_on[OscSub::statesId], 1u);
}

TEST_F(Subscriptions, TicksEveryFiftyOneMillisecondsWhileANeedIsHeld)
{
    sink.clear();
    at(t0 + 100);
    settle();
    EXPECT_EQ(sink.count(MSG_TICK), 0) << "nothing needs them";
    {
        TickNeed blinking;
        blinking.set(true);
        for (const juce::uint32 t : { t0 + 200, t0 + 250, t0 + 251 })
        {
            fakeNow = t;
            subs.turn();
        }
        settle();
        EXPECT_EQ(sink.count(MSG_TICK), 2);
    }
    at(t0 + 400);
    settle();
    EXPECT_EQ(sink.count(MSG_TICK), 2) << "the need went with its holder";
}

// After a turn the thread sleeps until the earliest thing due, and never
// for less than the time to the next tick turn.
TEST_F(Subscriptions, SleepsUntilTheNextThingDue)
{
    constexpr juce::uint32 now = t0 + 1000;
    const auto justTurned = [this] { subs.ticked = now - 10; };
    TickNeed need;
    const struct
    {
        const char* what;
        std::function<void()> arrange;
        juce::uint32 sleepMs;
    } cases[] = {
        { "the keep-alive alone", [] {}, 1001 },
        { "a renewal before it", [] { subscription_on[5] = 1, subscription_time[5] = now - 1500; }, 501 },
        { "a renewal overdue", [] { subscription_on[5] = 3, subscription_time[5] = t0 - 5000; }, 1 },
        { "the heartbeat's silence", [this] { subs.heartbeat = now - 1300; }, 701 },
        { "a silent heartbeat, just after a turn", [&] { subs.heartbeat = t0 - 5000, justTurned(); }, 41 },
        { "a tick needed, just after a turn", [&] { need.set(true), justTurned(); }, 41 },
        { "a node request", [&] { local_requestNode("fx/1/par"), justTurned(); }, 41 },
        { "a node request while offline", [&] { local_requestNode("fx/1/par"), com.connected = false; }, 1001 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        fakeNow = now;
        subs.ticked = 0;
        subs.heartbeat = 0;
        std::fill(std::begin(subscription_on), std::end(subscription_on), 0u);
        need.set(false);
        std::string drained;
        while (local_takeNodeRequest(drained))
            continue;
        com.connected = true;
        c.arrange();
        EXPECT_EQ(subs.sleepMs(), c.sleepMs);
    }
}

TEST_F(Subscriptions, KeepAliveConnectedAndDiscoveryWhileNot)
{
    subs.send_metersrequest(0);
    at(t0 + 2001);
    EXPECT_EQ(sent("/kremote", 1).size(), 1u);
    com.connected = false;
    at(t0 + 4002);
    at(t0 + 6003);
    at(t0 + 6100);
    EXPECT_EQ(sent("/kinfo", 2).size(), 2u);
    EXPECT_EQ(console.receivedWith("/kinfo")[0].bytes.size(), 12u);
    EXPECT_EQ(countOf("/renew"), 1u) << "only the renewal made while connected";
    EXPECT_EQ(countOf("/kremote"), 1u);
}

// The receive thread stamps a status blob as it arrives, which may be just
// after the tick turn read the clock: that is no silence at all.
TEST_F(Subscriptions, HeartbeatStampedAfterTheTurnReadTheClockIsNoSilence)
{
    console.setSilent(true);
    subs.heartbeat = t0 + 1;
    at(t0);
    EXPECT_TRUE(com.connected.load());
    EXPECT_EQ(countOf("/formatsubscribe"), 0u);
}

TEST_F(Subscriptions, HeartbeatResubscribesThenLosesTheConnection)
{
    console.setSilent(true);
    subs.heartbeat = t0;
    at(t0 + 2000);
    EXPECT_EQ(countOf("/formatsubscribe"), 0u);
    at(t0 + 2001);
    at(t0 + 2060);
    EXPECT_EQ(sent("/formatsubscribe", 4).size(), 4u) << "states and solo at every tick turn";
    at(t0 + 10000);
    EXPECT_TRUE(com.connected.load());
    at(t0 + 10001);
    EXPECT_FALSE(com.connected.load());
    EXPECT_EQ(subs.heartbeat.load(), 0u);
    const auto unsubscribed = sent("/unsubscribe", 1);
    ASSERT_EQ(unsubscribed.size(), 1u);
    EXPECT_EQ(unsubscribed[0].argumentCount, 0);
    EXPECT_TRUE(alerts.calls.empty()) << "the question is asked on the message thread, not here";
    pump(50);
    EXPECT_EQ(alerts.calls, std::vector<std::string>{ "ask" });
    EXPECT_EQ(local->setup->network->status->value, 0);

    const size_t kinfoBefore = console.countOf("/kinfo");
    at(t0 + 12100);
    EXPECT_EQ(sent("/kinfo", kinfoBefore + 1).size(), kinfoBefore + 1);
}

TEST_F(Subscriptions, SilenceWhileNotConnectedOnlyRestartsTheWatch)
{
    com.connected = false;
    subs.heartbeat = t0;
    at(t0 + 10001);
    EXPECT_EQ(subs.heartbeat.load(), t0 + 10001);
    pump(30);
    EXPECT_TRUE(alerts.calls.empty());
    EXPECT_EQ(console.countOf("/unsubscribe"), 0u);
}

TEST_F(Subscriptions, LostConnectionWithAutoReconnect)
{
    root->guiprefs->autoconnect->setInt(1);
    local->setup->network->status->setInt(2);
    subs.heartbeat = t0;
    at(t0 + 10001);
    EXPECT_FALSE(com.connected.load());
    EXPECT_EQ(local->tryreconnect->value, 1);
    EXPECT_EQ(local->setup->network->status->value, 0);
    EXPECT_EQ(subs.heartbeat.load(), t0 + 10001);
    pump(50);
    EXPECT_EQ(alerts.calls, std::vector<std::string>{ "notice" });
}

TEST_F(Subscriptions, NodeRequestsOneAtATimeAndNoneDuringATransfer)
{
    console.setSilent(true); // unanswered, a request stays outstanding
    local_requestNode("fx/1/par");
    local_requestNode("fx/2/par");
    at(t0 + 100);
    auto requests = sent("/node", 1);
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].strings, std::vector<std::string>{ "fx/1/par" });
    EXPECT_TRUE(osc::message_request_flag);
    EXPECT_STREQ(local->nodereqeuest->getStringRef(), "");

    com.transferRunning = true;
    at(t0 + 200);
    com.transferRunning = false;
    local_requestNode("fx/3/par");
    com.connected = false;
    at(t0 + 300);
    EXPECT_STREQ(local->nodereqeuest->getStringRef(), "fx/3/par") << "kept while offline";
    com.connected = true;
    at(t0 + 400);
    requests = sent("/node", 2);
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[1].strings, std::vector<std::string>{ "fx/3/par" });
}

// UDP loses datagrams: a node request left unanswered is asked again every
// 500 ms, twenty times in all, then given up and named in the log and a box.
// The thread wakes for each; the requests behind it wait, so that each can
// be asked again, and one that is answered is not asked again.
TEST_F(Subscriptions, AnUnansweredNodeRequestIsAskedAgainThenGivenUpAndNamed)
{
    console.setUnanswered({ "fx/1/par" });
    const auto asked = [this](const char* path) {
        juce::Thread::sleep(20);
        size_t n = 0;
        for (const standin::Received& r : console.receivedWith("/node"))
            n += r.arguments() == std::vector<std::string>{ path } ? 1 : 0;
        return n;
    };
    local_requestNode("fx/1/par");
    juce::uint32 now = t0 + 100;
    at(now);
    ASSERT_EQ(sent("/node", 1).size(), 1u);
    fakeNow = now + 100;
    EXPECT_EQ(subs.sleepMs(), 401u) << "the thread wakes to ask again";
    local_requestNode("fx/2/par");
    for (size_t sends = 1; sends < static_cast<size_t>(osc::OscCom::maxTries); ++sends)
    {
        at(now + osc::OscCom::resendMs);
        EXPECT_EQ(asked("fx/1/par"), sends) << "asked again before 500 ms passed";
        at(now += osc::OscCom::resendMs + 1);
        ASSERT_TRUE(console.waitFor("/node", sends + 1, 1000));
        EXPECT_EQ(asked("fx/2/par"), 0u) << "asked while the request before waits";
    }
    EXPECT_EQ(asked("fx/1/par"), 20u);
    ::testing::internal::CaptureStderr();
    at(now += osc::OscCom::resendMs + 1);
    const std::string errors = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(asked("fx/1/par"), 20u);
    EXPECT_NE(errors.find("the console did not answer 1 node: /fx/1/par"), std::string::npos) << errors;
    pump(50);
    EXPECT_EQ(alerts.calls, std::vector<std::string>{ "unanswered /fx/1/par" });

    // The next request goes, is answered, and is not asked again.
    ASSERT_TRUE(console.waitFor("/node", 21, 1000));
    EXPECT_EQ(asked("fx/2/par"), 1u);
    for (int waited = 0; osc::message_request_flag && waited < 2000; waited += 5)
        juce::Thread::sleep(5);
    at(now += 2 * osc::OscCom::resendMs);
    EXPECT_EQ(asked("fx/2/par"), 1u);
    EXPECT_EQ(alerts.calls.size(), 1u);
}

namespace
{
using namespace effect_slots;

// The effect slots' hooks as the program installs them: the subscription
// manager's node requests while the link is up.
class SlotRequests : public Subscriptions
{
protected:
    void SetUp() override
    {
        Subscriptions::SetUp();
        fx_hooks.connected = [] { return osc_comm != nullptr && osc_comm->connected.load(); };
        fx_hooks.requestNode = OscSub::requestNode;
    }
    void TearDown() override { fx_hooks = FxHooks{}; }

    // Where among everything the console received the first datagram to
    // address came; the count of all when none did.
    size_t firstOf(const std::string& address) const
    {
        const std::vector<standin::Received> all = console.received();
        size_t i = 0;
        while (i < all.size() && all[i].address != address)
            ++i;
        return i;
    }
};
} // namespace

// The console answers a request for a slot's values with the type it holds
// when the request comes: the request made inside a type change leaves only
// once the queue thread has sent the type, however soon this thread turns.
TEST_F(SlotRequests, ATypeChangesNodeRequestWaitsForTheTypeToGoOut)
{
    queue->stopThread(2000); // the type's change waits in the ring
    root->fxunits[1]->type->setInt(positionOf(1, "DLY"));
    at(t0 + 100);
    EXPECT_EQ(countOf("/node"), 0u) << "asked before the type went out";
    queue->startThread();
    settle();
    at(t0 + 200);
    ASSERT_EQ(sent("/node", 1).size(), 1u);
    EXPECT_EQ(sent("/node", 1)[0].strings, std::vector<std::string>{ "fx/2/par" });
    EXPECT_LT(firstOf("/fx/2/type"), firstOf("/node"));
}

// However the type changes, the console is asked once for the new type's
// values, after the type went out when the editor sends it, and the editor
// ends with the console's values: an edit, a scene recalled into the tree
// (applied by the queue thread) and a change made on the console.
TEST_F(SlotRequests, EveryWayOfChangingATypeEndsWithTheConsolesValues)
{
    ASSERT_TRUE(greetConsole(console));
    const struct
    {
        const char* what;
        const char* type;
        std::function<void(const std::string& line)> change;
        bool sent; // the editor tells the console the type
    } ways[] = {
        { "an edit", "DLY", [](const std::string&) { root->fxunits[1]->type->setInt(positionOf(1, "DLY")); }, true },
        { "a scene recall", "PLAT",
          [](const std::string& line) {
              auto* text = new char[line.size() + 1];
              std::memcpy(text, line.c_str(), line.size() + 1);
              root->enqueueUpdateBlock(text, static_cast<int>(line.size()), true);
          },
          true },
        { "the console", "3TAP", [this](const std::string& line) { ASSERT_TRUE(console.sendChange(line)); }, false },
    };
    const auto answered = [this] {
        return console.countOf("/node") > 0 && editorValues(1) == console.nodeLine("fx/2/par");
    };
    juce::uint32 now = t0;
    for (const auto& way : ways)
    {
        SCOPED_TRACE(way.what);
        settle();
        console.clearReceived();
        way.change(std::string("/fx/2/type ") + way.type + "\n");
        for (int turn = 0; turn < 100 && !answered(); ++turn)
        {
            pump(10);
            settle();
            at(now += 100);
        }
        EXPECT_EQ(console.getValue("/fx/2/type"), way.type);
        EXPECT_EQ(root->fxunits[1]->code(), fxalg_sequence[1][positionOf(1, way.type)]);
        EXPECT_EQ(console.countOf("/node"), 1u);
        EXPECT_EQ(editorValues(1), console.nodeLine("fx/2/par"));
        if (way.sent)
        {
            EXPECT_LT(firstOf("/fx/2/type"), firstOf("/node"));
        }
    }
}

TEST_F(Subscriptions, SoloStatesSentAndTheirEchoIgnoredOnce)
{
    root->stat->solosw[3]->setInt(1);
    subs.sendSolostates();
    EXPECT_EQ(local->sendsolo->value, 1);
    EXPECT_EQ(sent("/-stat/solosw/80", 1).size(), 1u);
    EXPECT_EQ(sent("/-stat/solosw/04", 1)[0].ints, std::vector<int>{ 1 });

    std::vector<juce::uint32> solo(80, 0);
    solo[0] = 1;
    deliver(blobPacket("hidden/solo", 80, solo));
    EXPECT_EQ(root->stat->solosw[0]->value, 0);
    EXPECT_EQ(local->sendsolo->value, 0);
    deliver(blobPacket("hidden/solo", 80, solo));
    EXPECT_EQ(root->stat->solosw[0]->value, 1);
    EXPECT_EQ(root->stat->solosw[3]->value, 0);
}

TEST_F(Subscriptions, SendParamAndTapeState)
{
    Cparam* fader = static_cast<Cparam*>(root->locateChild("ch/05/mix/fader"));
    fader->setInt(1023);
    ASSERT_TRUE(console.waitFor("/ch/05/mix/fader", 1, 1000)) << "the queue sends the change";
    settle();
    console.clearReceived();
    subs.sendParam(fader);
    subs.sendTapeState(3);
    EXPECT_EQ(sent("/ch/05/mix/fader", 1).size(), 1u);
    EXPECT_EQ(sent("/-stat/tape/state", 1)[0].ints, std::vector<int>{ 3 });
    com.connected = false;
    subs.sendParam(fader);
    EXPECT_EQ(countOf("/ch/05/mix/fader"), 1u);
}

TEST_F(Subscriptions, ThreadTicksAndStops)
{
    sink.clear();
    TickNeed blinking;
    blinking.set(true);
    subs.startThread();
    for (int waited = 0; sink.count(MSG_TICK) < 2 && waited < 3000; waited += 10)
    {
        fakeNow += 60;
        juce::Thread::sleep(10);
    }
    EXPECT_GE(sink.count(MSG_TICK), 2);
    EXPECT_TRUE(subs.stopThread(500));
}

// On the program's own clock, just past a keep-alive: the thread sleeps
// for 2 s, and what comes meanwhile wakes it.
TEST_F(Subscriptions, ANodeRequestOrATickNeedWakesTheSleepingThread)
{
    osc::setClock(nullptr);
    subs.startThread();
    ASSERT_EQ(sent("/kremote", 1, 4000).size(), 1u);
    const double asked = juce::Time::getMillisecondCounterHiRes();
    OscSub::requestNode("fx/1/par");
    ASSERT_EQ(sent("/node", 1, 1500).size(), 1u);
    EXPECT_LT(juce::Time::getMillisecondCounterHiRes() - asked, 1000.0);
    sink.clear();
    const double needed = juce::Time::getMillisecondCounterHiRes();
    TickNeed blinking;
    blinking.set(true);
    for (int waited = 0; sink.count(MSG_TICK) == 0 && waited < 1500; waited += 5)
        juce::Thread::sleep(5);
    EXPECT_LT(juce::Time::getMillisecondCounterHiRes() - needed, 1000.0);
    EXPECT_GT(sink.count(MSG_TICK), 0);
    EXPECT_TRUE(subs.stopThread(500));
}

TEST_F(Subscriptions, MetersAndStatusServedByTheStandIn)
{
    console.setMeterValues(5, std::vector<float>(27, 0.25f));
    ASSERT_TRUE(console.setValue("/-stat/tape/state", "#3"));
    subs.send_metersrequest(5);
    subs.subscribeStates();
    for (int waited = 0; (mainView.items.size() < 2 || subs.heartbeat == 0) && waited < 3000; waited += 5)
        pump(5);
    ASSERT_GE(mainView.items.size(), 2u);
    sMSG notice{};
    std::memcpy(&notice, mainView.items[0].bytes.data(), sizeof notice);
    EXPECT_EQ(notice.kind, MSG_METERS);
    EXPECT_EQ(notice.index, 5);
    float first;
    std::memcpy(&first, &osc::meterdata[5][0], sizeof first);
    EXPECT_EQ(first, 0.25f);
    EXPECT_EQ(subs.heartbeat.load(), t0);
    EXPECT_EQ(root->stat->tape->state->value, 3);

    // Blobs that must not be taken: a count that is not the batch's size, a
    // batch that does not exist, a states blob of 200 bytes; a valid blob of
    // batch 6 comes last.
    subs.send_unsubscribe(5);
    subs.send_unsubscribe(OscSub::statesId);
    pump(200);
    mainView.items.clear();
    subs.heartbeat = 1;
    using standin::ConsoleStandin;
    console.sendRaw(ConsoleStandin::blobDatagram("meters/5", 26, std::vector<uint32_t>(26)));
    console.sendRaw(ConsoleStandin::blobDatagram("meters/17", 48, std::vector<uint32_t>(48)));
    console.sendRaw(ConsoleStandin::blobDatagram("hidden/states", 49, std::vector<uint32_t>(49)));
    console.sendRaw(ConsoleStandin::blobDatagram("meters/6", 4, std::vector<uint32_t>(4)));
    ASSERT_TRUE(mainView.pumpUntil(1));
    pump(20);
    ASSERT_EQ(mainView.items.size(), 1u);
    std::memcpy(&notice, mainView.items[0].bytes.data(), sizeof notice);
    EXPECT_EQ(notice.index, 6);
    EXPECT_EQ(subs.heartbeat.load(), 1u);
}

namespace
{
uint32_t floatBits(float f)
{
    uint32_t bits;
    std::memcpy(&bits, &f, sizeof bits);
    return bits;
}

std::string meterBlob(int batch, float level)
{
    const int count = standin::batchSize[static_cast<size_t>(batch)];
    const std::string address = "meters/" + std::to_string(batch);
    return standin::ConsoleStandin::blobDatagram(address.c_str(), static_cast<uint32_t>(count),
                                                 std::vector<uint32_t>(static_cast<size_t>(count), floatBits(level)));
}

class MeterHandOver : public Subscriptions
{
protected:
    void SetUp() override
    {
        Subscriptions::SetUp();
        // The stand-in sends to whoever spoke last.
        ASSERT_TRUE(greetConsole(console));
    }

    // Sends the datagrams, then a status blob, and waits until the receive
    // thread has seen that blob (it notes the heartbeat at once), and so
    // everything before it, without letting the message thread run.
    void sendBeforeTheMessageThreadRuns(const std::vector<std::string>& datagrams)
    {
        subs.heartbeat = 0;
        for (const std::string& datagram : datagrams)
            ASSERT_TRUE(console.sendRaw(datagram));
        ASSERT_TRUE(console.sendRaw(standin::ConsoleStandin::blobDatagram("hidden/states", 0, std::vector<uint32_t>(50))));
        for (int waited = 0; subs.heartbeat == 0 && waited < 3000; waited += 2)
            juce::Thread::sleep(2);
        ASSERT_NE(subs.heartbeat.load(), 0u);
    }

    std::vector<int> meterRecordBatches() const
    {
        std::vector<int> batches;
        for (const Delivered& d : mainView.items)
        {
            sMSG record{};
            std::memcpy(&record, d.bytes.data(), sizeof record);
            if (record.kind == MSG_METERS)
                batches.push_back(record.index);
        }
        return batches;
    }

    float level(int batch) const
    {
        float value;
        std::memcpy(&value, &osc::meterdata[batch][0], sizeof value);
        return value;
    }
};
} // namespace

// Blobs that came while the message thread was busy: the pages get each
// batch once, with its newest levels, as the console sent them last.
TEST_F(MeterHandOver, BatchesThatCameTogetherReachThePagesOnceWithTheirNewestLevels)
{
    mainView.items.clear();
    sendBeforeTheMessageThreadRuns(
        { meterBlob(5, 0.25f), meterBlob(6, 0.1f), meterBlob(5, 0.5f), meterBlob(6, 0.2f), meterBlob(5, 0.75f) });
    ASSERT_TRUE(mainView.pumpUntil(2));
    pump(20);
    EXPECT_EQ(meterRecordBatches(), (std::vector<int>{ 5, 6 }));
    EXPECT_EQ(level(5), 0.75f);
    EXPECT_EQ(level(6), 0.2f);
}

// Levels that still waited when the link went down are not shown once it is
// up again: the meters start from silence.
TEST_F(MeterHandOver, LevelsWaitingWhenTheLinkWentDownDoNotComeBackWithIt)
{
    sendBeforeTheMessageThreadRuns({ meterBlob(5, 0.5f) });
    com.gooffline();
    com.connected = true;
    pump(50);
    EXPECT_EQ(level(5), 0.0f);
}
