#include "model/testtree.h"

#include "model/os_msg.h"

#include <gtest/gtest.h>

#include <osc/OscOutboundPacketStream.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <cstring>
#include <functional>
#include <future>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <unistd.h>

using testtree::Tree;

namespace
{
sMSG record(uint8_t kind, uint16_t index = 0, void* payload = nullptr)
{
    sMSG m{};
    m.kind = kind;
    m.index = index;
    m.payload = payload;
    return m;
}

// Collects what the queue forwards, as the main view would receive it.
class Collector : public CqueueOwner
{
public:
    void postRecord(const sMSG& r) override
    {
        const std::lock_guard<std::mutex> guard(lock);
        records.push_back(r);
    }

    std::vector<sMSG> waitFor(size_t count, int timeoutMs = 5000)
    {
        for (int waited = 0; waited < timeoutMs; waited += 2)
        {
            {
                const std::lock_guard<std::mutex> guard(lock);
                if (records.size() >= count)
                    return records;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        const std::lock_guard<std::mutex> guard(lock);
        return records;
    }

private:
    std::mutex lock;
    std::vector<sMSG> records;
};

// A received OSC message as the link hands it over: a heap copy.
sMSG oscPacket(const std::function<void(osc::OutboundPacketStream&)>& build)
{
    char buffer[1500];
    osc::OutboundPacketStream stream(buffer, sizeof buffer);
    build(stream);
    auto* copy = new char[stream.Size()];
    std::memcpy(copy, stream.Data(), stream.Size());
    return record(MSG_OSCPACKET, static_cast<uint16_t>(stream.Size()), copy);
}

class QueueTest : public ::testing::Test
{
protected:
    QueueTest() { ui::qmain = &queue; }
    ~QueueTest() override
    {
        queue.stopThread(2000);
        queue.setDerivedRules(nullptr);
        ui::qmain = nullptr;
    }

    Tree tree;
    Collector owner;
    CmessageQueue queue{ &owner, tree.root };
};

// ------------------------------------------------------------- derived hook
std::mutex derivedLock;
std::vector<sMSG> derived;
std::function<void(const sMSG&)> onDerived;

void recordDerived(const sMSG& r)
{
    {
        const std::lock_guard<std::mutex> guard(derivedLock);
        derived.push_back(r);
    }
    if (onDerived)
        onDerived(r);
}
} // namespace

TEST_F(QueueTest, DropsOnlyDuplicatesOfTheFourNewestWaitingRecords)
{
    sMSG r[5];
    for (int i = 0; i < 5; ++i)
        r[i] = record(MSG_NOTIFY, static_cast<uint16_t>(i));
    EXPECT_TRUE(queue.sendMessagePos(&r[0], true));
    EXPECT_FALSE(queue.sendMessagePos(&r[0], true));
    EXPECT_EQ(queue.waiting(), 1);
    sMSG taken;
    ASSERT_TRUE(queue.takeMessage(taken));
    EXPECT_TRUE(queue.sendMessagePos(&r[0], true)) << "records already taken are not compared";
    for (int i = 1; i < 4; ++i)
        queue.sendMessagePos(&r[i], true);
    EXPECT_FALSE(queue.sendMessagePos(&r[0], true)) << "fourth newest";
    queue.sendMessagePos(&r[4], true);
    EXPECT_TRUE(queue.sendMessagePos(&r[0], true)) << "fifth newest";
    EXPECT_EQ(queue.waiting(), 6);
    EXPECT_TRUE(queue.sendMessagePos(&r[0], false));
}

TEST_F(QueueTest, FullRingMakesPostersWaitUntilRoomOrStop)
{
    const int capacity = CmessageQueue::ringSize / CmessageQueue::recordSize - 1;
    for (int i = 0; i < capacity; ++i)
    {
        const sMSG r = record(MSG_TICK, static_cast<uint16_t>(i));
        ASSERT_TRUE(queue.sendMessagePos(&r, false));
    }
    EXPECT_EQ(queue.waiting(), 20479);

    const sMSG late = record(MSG_TICK, 60000);
    auto poster = std::async(std::launch::async, [&] { return queue.sendMessagePos(&late, false); });
    EXPECT_EQ(poster.wait_for(std::chrono::milliseconds(50)), std::future_status::timeout);
    sMSG taken;
    ASSERT_TRUE(queue.takeMessage(taken));
    ASSERT_EQ(poster.wait_for(std::chrono::seconds(5)), std::future_status::ready);
    EXPECT_TRUE(poster.get());
    EXPECT_EQ(queue.waiting(), 20479);

    queue.signalThreadShouldExit();
    EXPECT_FALSE(queue.sendMessagePos(&late, false));
    EXPECT_EQ(queue.waiting(), 20479);
}

// The editor posts a tick record about 20 times a second for as long as it
// runs, so every session goes round the whole ring. Its pages belong to the
// process from the start: going round must not make it grow.
TEST_F(QueueTest, GoingRoundTheRingDoesNotGrowResidentMemory)
{
    const auto residentKb = [] {
        long pages = 0, resident = 0;
        std::ifstream("/proc/self/statm") >> pages >> resident;
        return resident * (sysconf(_SC_PAGESIZE) / 1024);
    };
    // One record first: the code that posts and takes records comes into
    // memory with it, a page and its neighbours at a time.
    sMSG taken;
    const sMSG first = record(MSG_TICK, 0);
    ASSERT_TRUE(queue.sendMessagePos(&first, false));
    ASSERT_TRUE(queue.takeMessage(taken));
    const long before = residentKb();
    for (int i = 0; i < CmessageQueue::ringSize / CmessageQueue::recordSize; ++i)
    {
        const sMSG tick = record(MSG_TICK, static_cast<uint16_t>(i));
        ASSERT_TRUE(queue.sendMessagePos(&tick, false));
        ASSERT_TRUE(queue.takeMessage(taken));
    }
    EXPECT_LT(residentKb() - before, CmessageQueue::ringSize / 1024 / 8);
}

TEST_F(QueueTest, ForwardsInOrderAndShowsConsoleChangesAsNotifications)
{
    derived.clear();
    queue.setDerivedRules(recordDerived);
    queue.startThread();
    int payload = 0;
    const sMSG posted[] = { record(MSG_NOTIFY, 1, &payload), record(MSG_OSCNOTIFY, 2, &payload),
                            record(MSG_TICK, 3), record(MSG_METERS, 4) };
    for (const auto& r : posted)
        queue.sendMessagePos(&r, true);
    const auto got = owner.waitFor(4);
    ASSERT_EQ(got.size(), 4u);
    const char kinds[] = { 'N', 'N', 'T', 'M' };
    for (int i = 0; i < 4; ++i)
    {
        EXPECT_EQ(got[i].kind, kinds[i]);
        EXPECT_EQ(got[i].index, i + 1);
    }
    const std::lock_guard<std::mutex> guard(derivedLock);
    ASSERT_EQ(derived.size(), 2u);
    EXPECT_EQ(derived[1].index, 2);
}

TEST_F(QueueTest, AppliesConsoleValuesToANodeInOrder)
{
    queue.startThread();
    const auto mixPacket = [](osc::OutboundPacketStream& s) {
        s << osc::BeginMessage("/ch/01/mix") << osc::int32(1) << 0.75f << osc::EndMessage;
    };
    sMSG packet = oscPacket(mixPacket);
    queue.sendMessagePos(&packet, false);
    const auto got = owner.waitFor(2);
    EXPECT_EQ(tree.ch[0].mixOn->value, 1);
    EXPECT_EQ(tree.ch[0].fader->value, 767);
    ASSERT_EQ(got.size(), 2u);
    for (const auto& r : got)
    {
        EXPECT_EQ(r.kind, 'N');
        EXPECT_EQ(r.type, NODE_MIX);
    }
    EXPECT_EQ(got[0].payload, tree.ch[0].mixOn);
    EXPECT_EQ(got[1].payload, tree.ch[0].fader);

    // The same values again, a bundle and an unknown address change nothing.
    sMSG again = oscPacket(mixPacket);
    sMSG bundle = oscPacket([](osc::OutboundPacketStream& s) {
        s << osc::BeginBundleImmediate << osc::BeginMessage("/ch/01/mix/fader") << 0.1f << osc::EndMessage
          << osc::EndBundle;
    });
    sMSG unknown = oscPacket([](osc::OutboundPacketStream& s) {
        s << osc::BeginMessage("/ch/07/mix/fader") << 0.1f << osc::EndMessage;
    });
    sMSG marker = record(MSG_TICK, 99);
    for (const sMSG* r : { &again, &bundle, &unknown, &marker })
        queue.sendMessagePos(r, false);
    const auto after = owner.waitFor(3);
    ASSERT_EQ(after.size(), 3u);
    EXPECT_EQ(after[2].index, 99);
    EXPECT_EQ(tree.ch[0].fader->value, 767);
}

TEST_F(QueueTest, TextBlockAdvancesOneLineWhileOtherRecordsGoFirst)
{
    derived.clear();
    onDerived = [this](const sMSG& r) {
        if (r.payload == tree.ch[0].fader)
        {
            const sMSG tick = record(MSG_TICK, 7);
            queue.sendMessagePos(&tick, false);
        }
    };
    queue.setDerivedRules(recordDerived);
    queue.startThread();
    static const char text[] = "/ch/01/mix/fader -10\n\n/ch/01/dyn/thr -30\r\n/ch/01/preamp/trim 3";
    tree.root->enqueueUpdateBlock(text, static_cast<int>(sizeof text - 1), false);
    const auto got = owner.waitFor(4);
    onDerived = nullptr;
    ASSERT_EQ(got.size(), 4u);
    EXPECT_EQ(got[0].payload, tree.ch[0].fader);
    EXPECT_EQ(got[1].kind, 'T');
    EXPECT_EQ(got[2].payload, tree.ch[0].threshold);
    EXPECT_EQ(got[3].payload, tree.ch[0].trim);
    EXPECT_EQ(tree.ch[0].fader->value, 512);
}

TEST_F(QueueTest, OwnedTextBlockFromTheConsoleIsApplied)
{
    queue.startThread();
    const char reply[] = "/ch/02/config \"Bass\" 9 GN 12";
    auto* copy = new char[sizeof reply];
    std::memcpy(copy, reply, sizeof reply);
    tree.root->enqueueUpdateBlock(copy, static_cast<int>(sizeof reply - 1), true);
    owner.waitFor(4);
    EXPECT_STREQ(tree.ch[1].name->getStringRef(), "Bass");
    EXPECT_EQ(tree.ch[1].source->value, 12);
}

// The console's node replies and the echoes between them are applied in the
// order they came: a console block is applied whole at its turn, where an
// editor block lets the records posted after it go between its lines.
TEST_F(QueueTest, AConsoleBlockIsAppliedWholeBeforeTheEchoAfterIt)
{
    const char replies[] = "/ch/01/mix/fader -10\n/ch/02/config \"Bass\" 9 GN 12\n/ch/01/mix/fader -20\n";
    auto* copy = new char[sizeof replies];
    std::memcpy(copy, replies, sizeof replies);
    tree.root->enqueueConsoleBlock(copy, static_cast<int>(sizeof replies - 1));
    sMSG echo = oscPacket([](osc::OutboundPacketStream& s) {
        s << osc::BeginMessage("/ch/01/mix/fader") << 0.75f << osc::EndMessage;
    });
    queue.sendMessagePos(&echo, false);
    queue.startThread();
    // The fader twice, what the config line changes, the echo.
    owner.waitFor(6);
    const auto got = owner.waitFor(8, 100);
    ASSERT_GE(got.size(), 6u);
    EXPECT_EQ(tree.ch[0].fader->value, 767) << "a reply line came after the echo";
    EXPECT_STREQ(tree.ch[1].name->getStringRef(), "Bass");
    EXPECT_EQ(got.back().payload, tree.ch[0].fader);
}

// The queue thread's own posts must never wait for the queue thread.
TEST_F(QueueTest, QueueThreadPostingToItsFullRingDoesNotDeadlock)
{
    constexpr int burst = 25000;
    onDerived = [this](const sMSG& r) {
        if (r.index != 1)
            return;
        for (int i = 0; i < burst; ++i)
        {
            const sMSG tick = record(MSG_TICK, static_cast<uint16_t>(i + 2));
            queue.sendMessagePos(&tick, false);
        }
    };
    queue.setDerivedRules(recordDerived);
    queue.startThread();
    const sMSG start = record(MSG_NOTIFY, 1);
    queue.sendMessagePos(&start, false);
    const auto got = owner.waitFor(burst + 1, 20000);
    onDerived = nullptr;
    ASSERT_EQ(got.size(), static_cast<size_t>(burst + 1));
    for (int i = 1; i <= burst; ++i)
        ASSERT_EQ(got[i].index, i + 1) << "records keep their order";
}

namespace
{
// A connected link that holds each send until the test lets it go, and
// notes which parameters it was told were sent.
class HeldLink : public CqueueLink
{
public:
    bool isConnected() const override { return true; }
    void sendMessage(const void*, int) override
    {
        sending = true;
        while (!released)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    void parameterSent(const Cparam& p) override
    {
        const std::lock_guard<std::mutex> guard(lock);
        sent.push_back(&p);
    }

    std::atomic<bool> sending{ false };
    std::atomic<bool> released{ false };
    std::mutex lock;
    std::vector<const Cparam*> sent;
};

bool within(int timeoutMs, const std::function<bool()>& done)
{
    for (int waited = 0; !done() && waited < timeoutMs; waited += 1)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return done();
}
} // namespace

// A transfer asks whether every change posted so far has reached the
// console before it asks the console for its nodes: not while a change
// waits or is being sent, and only once the link was told it went.
TEST_F(QueueTest, DrainedOnlyOnceEveryPostedChangeWasSent)
{
    HeldLink link;
    queue.setLink(&link);
    queue.startThread();
    ASSERT_TRUE(within(2000, [this] { return queue.drained(); }));
    const sMSG change = record(MSG_NOTIFY, 0, tree.hadly);
    ASSERT_TRUE(queue.sendMessagePos(&change, false));
    EXPECT_FALSE(queue.drained()) << "waiting";
    ASSERT_TRUE(within(2000, [&link] { return link.sending.load(); }));
    EXPECT_FALSE(queue.drained()) << "being sent";
    link.released = true;
    EXPECT_TRUE(within(2000, [this] { return queue.drained(); }));
    {
        const std::lock_guard<std::mutex> guard(link.lock);
        EXPECT_EQ(link.sent, std::vector<const Cparam*>{ tree.hadly });
    }
    queue.stopThread(2000);
    queue.setLink(nullptr);
}

namespace
{
// A connected link that notes, in order, each parameter sent and each deed
// done after a change; while held it keeps the queue thread in a send.
class LoggingLink : public CqueueLink
{
public:
    bool isConnected() const override { return true; }
    void sendMessage(const void*, int) override
    {
        sending = true;
        while (held)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    void parameterSent(const Cparam& p) override { note(std::string("sent ") + p.name); }

    void note(const std::string& event)
    {
        const std::lock_guard<std::mutex> guard(lock);
        events.push_back(event);
    }
    std::vector<std::string> log()
    {
        const std::lock_guard<std::mutex> guard(lock);
        return events;
    }

    std::atomic<bool> held{ false };
    std::atomic<bool> sending{ false };

private:
    std::mutex lock;
    std::vector<std::string> events;
};

// A change made as a slot's type change makes it: stored, the deed asked
// for, then announced.
void changeThenAsk(CmessageQueue& queue, LoggingLink& link, Cparam* p, int value, const char* deed)
{
    p->value = value;
    queue.afterChangeOf(p, [&link, deed] { link.note(deed); });
    p->notify(p);
}
} // namespace

// A deed asked for inside a change is done once that change has gone out,
// and not sooner: not after other parameters' records, nor after a record of
// the same parameter taken before it was asked for (its value may have been
// read before the change). A change merged into a record still waiting goes
// out with that record, and the deed after it.
TEST_F(QueueTest, ADeedAskedForInAChangeIsDoneOnceTheChangeWentOut)
{
    LoggingLink link;
    queue.setLink(&link);
    Cparam* fader = tree.ch[0].fader;
    Cparam* pan = tree.ch[0].pan;

    fader->setInt(100);
    changeThenAsk(queue, link, pan, 10, "after pan");
    changeThenAsk(queue, link, fader, 200, "after fader"); // merged into the waiting record
    queue.startThread();
    ASSERT_TRUE(within(2000, [this] { return queue.drained(); }));
    EXPECT_EQ(link.log(), (std::vector<std::string>{ "sent fader", "after fader", "sent pan", "after pan" }));
    EXPECT_EQ(fader->value, 200);

    link.sending = false;
    link.held = true;
    fader->setInt(300);
    ASSERT_TRUE(within(2000, [&link] { return link.sending.load(); }));
    changeThenAsk(queue, link, fader, 400, "after the next fader");
    link.held = false;
    ASSERT_TRUE(within(2000, [this] { return queue.drained(); }));
    const std::vector<std::string> log = link.log();
    EXPECT_EQ(std::vector<std::string>(log.begin() + 4, log.end()),
              (std::vector<std::string>{ "sent fader", "sent fader", "after the next fader" }));
    queue.stopThread(2000);
    queue.setLink(nullptr);
}
