#include "linktest.h"

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

using linktest::Inbox;
using linktest::StandIn;

namespace
{
std::string pattern(size_t size, char fill) { return std::string(size, fill); }

class UdpTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(console.bound) << "run inside a private network namespace"; }

    // Opens the link on the stand-in and lets the stand-in learn its address.
    void open(UdpConnection& link)
    {
        link.initialiseSocket("127.0.0.1", 0);
        link.sendMessage("/kinfo\0\0", 8);
        ASSERT_EQ(console.receive(), std::string("/kinfo\0\0", 8));
    }
    void open() { open(udp); }

    Inbox inbox;
    StandIn console;
    UdpConnection udp{ &inbox };
};
} // namespace

TEST_F(UdpTest, PostsWholeDatagramsWhoseLengthIsAMultipleOfFour)
{
    open();
    struct
    {
        size_t size;
        bool posted;
    } const cases[] = { { 12, true }, { 13, false }, { 0, false }, { 1500, true },
                        { 1501, false }, { 1504, false }, { 4, true }, { 2, false } };
    std::vector<std::string> expected;
    char fill = 'a';
    for (const auto& c : cases)
    {
        const std::string datagram = pattern(c.size, fill++);
        console.reply(datagram);
        if (c.posted)
            expected.push_back(datagram);
    }
    const std::string last = "done";
    console.reply(last);
    expected.push_back(last);

    ASSERT_TRUE(inbox.pumpUntil(expected.size()));
    inbox.pumpUntil(expected.size() + 1, 50);
    ASSERT_EQ(inbox.items.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i)
    {
        EXPECT_EQ(inbox.items[i].type, MYMSG_DATAGRAM);
        EXPECT_EQ(inbox.items[i].bytes, expected[i]) << "datagram " << i;
        EXPECT_EQ(inbox.items[i].sender, "127.0.0.1") << "datagram " << i;
    }
}

TEST_F(UdpTest, SendsToTheConsolePortAndKeepsTheFirstTarget)
{
    udp.initialiseSocket("127.0.0.1", 4321);
    udp.initialiseSocket("127.0.0.2", 10023);
    EXPECT_EQ(udp.getRemoteHost(), "127.0.0.1");
    udp.sendMessage("/kinfo\0\0", 8);
    EXPECT_EQ(console.receive(), std::string("/kinfo\0\0", 8));
}

TEST_F(UdpTest, SendWithoutSocketDoesNothing)
{
    udp.sendMessage("/kinfo\0\0", 8);
    EXPECT_EQ(console.receive(100), "");
    open();
    udp.closeSocket();
    EXPECT_FALSE(udp.isOpen());
    udp.sendMessage("/kinfo\0\0", 8);
    EXPECT_EQ(console.receive(100), "");
    // Re-targeting: a closed link opens again and receives again.
    open();
    console.reply("back");
    ASSERT_TRUE(inbox.pumpUntil(1));
    EXPECT_EQ(inbox.items[0].bytes, "back");
}

// During a transfer the answers reach the message thread in batches; the
// order holds across the switch back to single messages.
TEST_F(UdpTest, WhileBatchingDatagramsComeTogetherInOrderAndSinglyAfterwards)
{
    open();
    udp.setBatching(true);
    std::vector<std::string> expected;
    for (char fill = 'a'; fill < 'a' + 20; ++fill)
    {
        expected.push_back(pattern(8, fill));
        console.reply(expected.back());
    }
    ASSERT_TRUE(inbox.pumpUntil(expected.size()));
    EXPECT_EQ(inbox.batched, expected.size());
    EXPECT_GE(inbox.batches, 1u);

    console.reply(pattern(8, 'x'));
    udp.setBatching(false);
    console.reply(pattern(8, 'y'));
    expected.push_back(pattern(8, 'x'));
    expected.push_back(pattern(8, 'y'));
    ASSERT_TRUE(inbox.pumpUntil(expected.size()));
    ASSERT_EQ(inbox.items.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(inbox.items[i].bytes, expected[i]) << "datagram " << i;

    const size_t batchedBefore = inbox.batched;
    console.reply("last");
    ASSERT_TRUE(inbox.pumpUntil(expected.size() + 1));
    EXPECT_EQ(inbox.batched, batchedBefore) << "a datagram after batching ended came in a batch";
}

// Nothing arrives while the link is closed and opened again: the receive
// thread, asleep in the kernel, still notices each stop.
TEST_F(UdpTest, AnIdleLinkClosesAndOpensAgainAndAgain)
{
    for (int round = 0; round < 5; ++round)
    {
        open();
        // False when the thread had to be killed.
        EXPECT_TRUE(udp.stopThread(2000)) << "round " << round;
        udp.closeSocket();
    }
    open();
    console.reply("live");
    ASSERT_TRUE(inbox.pumpUntil(1));
    EXPECT_EQ(inbox.items[0].bytes, "live");
}

TEST_F(UdpTest, ConcurrentSendersProduceWholeDatagrams)
{
    open();
    constexpr int perThread = 60; // stays within the stand-in's receive buffer
    auto sender = [this](char fill) {
        for (int i = 0; i < perThread; ++i)
        {
            const std::string d = pattern(static_cast<size_t>(4 * (1 + i % 100)), fill);
            udp.sendMessage(d.data(), static_cast<int>(d.size()));
        }
    };
    std::thread a(sender, 'a');
    std::thread b(sender, 'b');
    int received = 0;
    bool whole = true;
    for (std::string d; !(d = console.receive(500)).empty(); ++received)
        whole = whole && d.find_first_not_of(d[0]) == std::string::npos;
    a.join();
    b.join();
    EXPECT_TRUE(whole) << "interleaved datagram";
    EXPECT_EQ(received, 2 * perThread);
}

// A flood that the message thread cannot take as fast as it comes: what a
// later datagram brings again is given up past the first bound, while the
// status heartbeat, node replies and upload acknowledgements still go
// through.
TEST_F(UdpTest, AFloodGivesUpEchoesButNotTheHeartbeat)
{
    open();
    const std::string echo("/ch/01/mix/fader\0\0\0\0,f\0\0\x3f\0\0\0", 28);
    const std::string kept[] = {
        std::string("hidden/states\0\0\0,b\0\0\0\0\0\0", 24),
        std::string("node\0\0\0\0,s\0\0/ch/01 ON\0\0\0\0", 24),
        std::string("/\0\0\0,s\0\0ch/01\0\0\0", 16),
    };
    constexpr int echoes = UdpConnection::backlogForEchoes + 100;
    for (int i = 0; i < echoes; ++i)
    {
        console.reply(echo);
        if (i % 20 == 19)
            juce::Thread::sleep(1); // within what the socket buffers
    }
    for (const std::string& d : kept)
        console.reply(d);
    for (int waited = 0; udp.droppedDatagrams() < 100 && waited < 3000; waited += 5)
        juce::Thread::sleep(5);
    juce::Thread::sleep(50);
    EXPECT_EQ(udp.droppedDatagrams(), 100);

    ASSERT_TRUE(inbox.pumpUntil(UdpConnection::backlogForEchoes + 3));
    inbox.pumpUntil(UdpConnection::backlogForEchoes + 4, 50);
    ASSERT_EQ(inbox.items.size(), static_cast<size_t>(UdpConnection::backlogForEchoes + 3));
    for (size_t i = 0; i < 3; ++i)
        EXPECT_EQ(inbox.items[UdpConnection::backlogForEchoes + i].bytes, kept[i]) << i;

    // Taken, the backlog is gone: echoes pass again.
    console.reply(echo);
    ASSERT_TRUE(inbox.pumpUntil(UdpConnection::backlogForEchoes + 4));
}

namespace
{
// Keeps, when allowed, the datagrams that start with "k", as a transfer
// keeps the console's answers for the queue; notes what it was offered and
// what it handed on.
class KeepingWatcher : public DatagramWatcher
{
public:
    bool datagramArrived(const MyMessage& datagram, bool mayKeep) override
    {
        const std::string bytes(static_cast<const char*>(datagram.payload.getData()), datagram.payload.getSize());
        const std::lock_guard<std::mutex> guard(lock);
        offered.push_back({ bytes, mayKeep });
        const bool keeps = bytes[0] == 'k';
        if (keeps && mayKeep)
            kept.push_back(bytes);
        return keeps;
    }

    bool keepHeld(const MyMessage& datagram) override
    {
        const std::lock_guard<std::mutex> guard(lock);
        kept.emplace_back(static_cast<const char*>(datagram.payload.getData()), datagram.payload.getSize());
        return true;
    }

    void heldReleased() override
    {
        const std::lock_guard<std::mutex> guard(lock);
        handedOn.insert(handedOn.end(), kept.begin(), kept.end());
        kept.clear();
    }

    struct Offer
    {
        std::string bytes;
        bool mayKeep;
    };
    std::vector<Offer> offers()
    {
        const std::lock_guard<std::mutex> guard(lock);
        return offered;
    }
    std::vector<std::string> released()
    {
        const std::lock_guard<std::mutex> guard(lock);
        return handedOn;
    }

private:
    std::mutex lock;
    std::vector<Offer> offered;
    std::vector<std::string> kept, handedOn;
};

// Waits (bounded) until the watcher handed on count datagrams.
bool releasedAtLeast(KeepingWatcher& watcher, size_t count)
{
    for (int waited = 0; watcher.released().size() < count && waited < 3000; waited += 2)
        juce::Thread::sleep(2);
    return watcher.released().size() >= count;
}

// Waits (bounded) until the watcher was offered count datagrams.
bool offeredAtLeast(KeepingWatcher& watcher, size_t count)
{
    for (int waited = 0; watcher.offers().size() < count && waited < 3000; waited += 2)
        juce::Thread::sleep(2);
    return watcher.offers().size() >= count;
}
} // namespace

// While batching, the watcher keeps what it wants once the message thread
// has taken everything posted before: what it keeps never reaches the
// message thread, and the hold ends by itself when nothing more comes, so
// nothing is lost or held for ever.
TEST_F(UdpTest, WhileBatchingTheWatcherKeepsWhatItWantsAndTheHoldEndsByItself)
{
    KeepingWatcher watcher;
    UdpConnection link(&inbox, &watcher);
    open(link);

    // Not batching: nothing may be kept, whatever the watcher says.
    console.reply("kno1");
    ASSERT_TRUE(inbox.pumpUntil(1));
    link.setBatching(true);
    const std::vector<std::string> answers{ "ka01", "pb02", "ka03", "ka04", "pb05", "ka06" };
    for (const std::string& answer : answers)
    {
        // One at a time, each handled before the next comes, as a
        // transfer's answers come.
        console.reply(answer);
        if (answer[0] == 'k')
            ASSERT_TRUE(releasedAtLeast(watcher, watcher.released().size() + 1)) << answer;
        else
            ASSERT_TRUE(inbox.pumpUntil(inbox.items.size() + 1)) << answer;
    }
    link.setBatching(false);
    console.reply("kno2");
    ASSERT_TRUE(inbox.pumpUntil(inbox.items.size() + 1));

    std::vector<std::string> posted;
    for (const auto& item : inbox.items)
        posted.push_back(item.bytes);
    EXPECT_EQ(posted, (std::vector<std::string>{ "kno1", "pb02", "pb05", "kno2" }));
    EXPECT_EQ(watcher.released(), (std::vector<std::string>{ "ka01", "ka03", "ka04", "ka06" }));
    for (const KeepingWatcher::Offer& offer : watcher.offers())
        EXPECT_EQ(offer.mayKeep, offer.bytes.rfind("kno", 0) != 0) << offer.bytes;
}

// Reads what the message thread has been posted, without waiting.
std::vector<std::string> postedNow(Inbox& inbox)
{
    inbox.pumpUntil(inbox.items.size() + 1, 20);
    std::vector<std::string> posted;
    for (const auto& item : inbox.items)
        posted.push_back(item.bytes);
    return posted;
}

// A datagram posted before the transfer and not yet taken by the message
// thread goes first: what comes after it is not kept (it would overtake it)
// until the message thread has caught up, and then it is.
TEST_F(UdpTest, NothingIsKeptAheadOfADatagramTheMessageThreadHasNotTaken)
{
    KeepingWatcher watcher;
    UdpConnection link(&inbox, &watcher);
    open(link);

    // Each is seen by the receive thread before the message thread runs.
    console.reply("pold");
    ASSERT_TRUE(offeredAtLeast(watcher, 1));
    link.setBatching(true);
    console.reply("ka01");
    console.reply("ka02");
    ASSERT_TRUE(offeredAtLeast(watcher, 3));
    // Long past the hold, they still wait behind the first.
    juce::Thread::sleep(static_cast<int>(UdpConnection::holdMs) * 10);
    EXPECT_TRUE(watcher.released().empty());
    ASSERT_TRUE(inbox.pumpUntil(1));
    ASSERT_TRUE(releasedAtLeast(watcher, 2));
    EXPECT_EQ(watcher.released(), (std::vector<std::string>{ "ka01", "ka02" }));

    console.reply("ka03");
    ASSERT_TRUE(releasedAtLeast(watcher, 3));
    EXPECT_EQ(watcher.released(), (std::vector<std::string>{ "ka01", "ka02", "ka03" }));
    EXPECT_EQ(postedNow(inbox), std::vector<std::string>{ "pold" });
    link.setBatching(false);
}

// A datagram the watcher does not want (a status blob in a transfer) goes to
// the message thread; the answers after it are kept again as soon as the
// message thread has taken it, not sent after it for the rest of the
// transfer.
TEST_F(UdpTest, AnswersAfterADatagramForTheMessageThreadAreKeptOnceItIsTaken)
{
    KeepingWatcher watcher;
    UdpConnection link(&inbox, &watcher);
    open(link);
    link.setBatching(true);

    console.reply("ka01");
    ASSERT_TRUE(releasedAtLeast(watcher, 1));
    // The message thread takes its datagram only after the answers behind
    // it came, as when it is busy painting.
    console.reply("pb02");
    console.reply("ka03");
    console.reply("ka04");
    ASSERT_TRUE(offeredAtLeast(watcher, 4));
    juce::Thread::sleep(static_cast<int>(UdpConnection::holdMs) * 10);
    EXPECT_EQ(watcher.released(), std::vector<std::string>{ "ka01" });
    ASSERT_TRUE(inbox.pumpUntil(1));
    ASSERT_TRUE(releasedAtLeast(watcher, 3));
    for (const char* answer : { "ka05", "ka06" })
    {
        console.reply(answer);
        ASSERT_TRUE(releasedAtLeast(watcher, watcher.released().size() + 1)) << answer;
    }
    link.setBatching(false);
    console.reply("kno7");
    ASSERT_TRUE(inbox.pumpUntil(2));

    EXPECT_EQ(postedNow(inbox), (std::vector<std::string>{ "pb02", "kno7" }));
    EXPECT_EQ(watcher.released(), (std::vector<std::string>{ "ka01", "ka03", "ka04", "ka05", "ka06" }));
}

namespace
{
// Gives a datagram that starts with "m" and a digit the slot of that digit,
// as the link object gives meter batches theirs; counts the datagrams the
// receive thread has seen.
class SlotWatcher : public DatagramWatcher
{
public:
    bool datagramArrived(const MyMessage&, bool) override { return false; }
    int latestSlot(const char* data, int length, const juce::String&, int) const override
    {
        ++seen;
        return length >= 2 && data[0] == 'm' && data[1] >= '0' && data[1] <= '9' ? data[1] - '0' : -1;
    }
    mutable std::atomic<size_t> seen{ 0 };
};

bool seenAtLeast(const SlotWatcher& watcher, size_t count)
{
    for (int waited = 0; watcher.seen < count && waited < 3000; waited += 2)
        juce::Thread::sleep(2);
    return watcher.seen >= count;
}

std::vector<std::string> bytesOf(const std::vector<juce::Message::Ptr>& datagrams)
{
    std::vector<std::string> bytes;
    for (const juce::Message::Ptr& d : datagrams)
    {
        const auto& my = static_cast<const MyMessage&>(*d);
        bytes.emplace_back(static_cast<const char*>(my.payload.getData()), my.payload.getSize());
    }
    return bytes;
}
} // namespace

// Datagrams of a slot that came while the message thread was busy reach it
// in one hand-over, the newest of each slot only, in slot order; the others
// keep their order, batching or not. Once taken, the slots are told of again.
TEST_F(UdpTest, SlotsHandOverTheirNewestDatagramsTogetherAndTheRestKeepsItsOrder)
{
    for (const bool batching : { false, true })
    {
        Inbox receiver;
        SlotWatcher watcher;
        UdpConnection link(&receiver, &watcher);
        open(link);
        link.setBatching(batching);
        const std::vector<std::string> sent{ "m1aa", "p001", "m2aa", "m1bb", "p002", "m1cc", "p003", "m2bb" };
        for (const std::string& datagram : sent)
            console.reply(datagram);
        ASSERT_TRUE(seenAtLeast(watcher, sent.size()));
        ASSERT_TRUE(receiver.pumpUntil(5));
        receiver.pumpUntil(6, 50);
        EXPECT_EQ(receiver.latestHandOvers, 1u) << "batching " << batching;
        // The hand-over was posted with the first of them.
        EXPECT_EQ(postedNow(receiver), (std::vector<std::string>{ "m1cc", "m2bb", "p001", "p002", "p003" }))
            << "batching " << batching;

        console.reply("m2cc");
        ASSERT_TRUE(receiver.pumpUntil(6));
        EXPECT_EQ(receiver.items.back().bytes, "m2cc");
        EXPECT_EQ(receiver.latestHandOvers, 2u);
        link.setBatching(false);
    }
}

// A window that takes the slots at each frame: nothing is posted for them
// while it does, and once its takes stop the slots are posted again.
TEST_F(UdpTest, SlotsTakenEachFrameCostNoMessageUntilTheTakesStop)
{
    SlotWatcher watcher;
    UdpConnection link(&inbox, &watcher);
    open(link);
    EXPECT_TRUE(link.takeLatest(true).empty());
    for (const char* datagram : { "m1aa", "m3aa", "m1bb", "p001" })
        console.reply(datagram);
    ASSERT_TRUE(seenAtLeast(watcher, 4));
    EXPECT_EQ(postedNow(inbox), std::vector<std::string>{ "p001" });
    EXPECT_EQ(inbox.latestHandOvers, 0u);
    EXPECT_EQ(bytesOf(link.takeLatest(true)), (std::vector<std::string>{ "m1bb", "m3aa" }));
    EXPECT_TRUE(link.takeLatest(true).empty());

    juce::Thread::sleep(static_cast<int>(FrameTakes::lapseMs) + 20);
    console.reply("m3bb");
    ASSERT_TRUE(inbox.pumpUntil(2));
    EXPECT_EQ(inbox.items.back().bytes, "m3bb");
    EXPECT_EQ(inbox.latestHandOvers, 1u);
}
