#include "linktest.h"
#include "model/testtree.h"

#include "link/MyMessage.h"
#include "link/RecordPoster.h"
#include "model/os_msg.h"

#include <gtest/gtest.h>

#include <osc/OscOutboundPacketStream.h>
#include <osc/OscReceivedElements.h>

#include <atomic>
#include <cstring>
#include <thread>
#include <vector>

using linktest::Inbox;
using linktest::StandIn;
using testtree::Tree;

namespace
{
// What the OSC link object gives the queue: its connected flag and the
// datagram link.
class LinkUp : public CqueueLink
{
public:
    explicit LinkUp(UdpConnection& connection) : udp(connection) {}
    bool isConnected() const override { return connected; }
    // Sends whatever the flag says, so the decision to keep quiet while offline rests with the
    // queue; a wrong send then shows up at the console.
    void sendMessage(const void* data, int length) override { udp.sendMessage(data, length); }

    // Atomic because the test changes it while the queue's thread is running.
    std::atomic<bool> connected{ true };

private:
    UdpConnection& udp;
};

std::string address(const std::string& datagram)
{
    const osc::ReceivedPacket packet(datagram.data(), static_cast<osc::osc_bundle_element_size_t>(datagram.size()));
    return osc::ReceivedMessage(packet).AddressPattern();
}

class QueueLinkTest : public ::testing::Test
{
protected:
    QueueLinkTest()
    {
        local->add(Cparam::makeInt("x", 0, 0, 9));
        local->createPath();
        queue.setLink(&link);
        // Set only once both trees are built, so nothing posted while building them can land in
        // this queue and upset the record counts.
        ui::qmain = &queue;
    }
    ~QueueLinkTest() override
    {
        // The thread must end before the nodes go: records carry pointers to parameters, and the
        // queue could still be working on one that is being destroyed.
        queue.stopThread(2000);
        ui::qmain = nullptr;
        Tree::destroy(local);
    }

    void SetUp() override
    {
        // A fatal failure here skips the test body, so no test waits for datagrams on a port it
        // does not hold.
        ASSERT_TRUE(console.bound) << "run inside a private network namespace";
        udp.initialiseSocket("127.0.0.1", 0);
        queue.startThread();
    }

    // The order of these members matters: they are destroyed from the last to the first, so the
    // queue goes before the poster, tree and link it points to.
    Inbox inbox;
    StandIn console;
    UdpConnection udp{ nullptr };
    LinkUp link{ udp };
    Tree tree;
    Cnode* local = new Cnode("local", NODE_LOCAL, 0);
    RecordPoster poster{ &inbox };
    CmessageQueue queue{ &poster, tree.root };
};

sMSG recordOf(const linktest::Delivered& d)
{
    // Copied rather than cast, because the string's bytes need not be aligned for the struct.
    sMSG r{};
    std::memcpy(&r, d.bytes.data(), sizeof r);
    return r;
}
} // namespace

TEST_F(QueueLinkTest, SendsConsoleParametersOnlyAndForwardsEverything)
{
    tree.ch[0].fader->setInt(512);
    tree.prefsStyle->setInt(3);
    static_cast<Cparam*>(local->locateChild("x"))->setInt(4);
    tree.statLevel->setInt(50);
    tree.ch[0].mixOn->setInt(1);

    EXPECT_EQ(address(console.receive()), "/ch/01/mix/fader");
    // Also proves that the three changes made in between stayed off the wire: a datagram for one
    // of them would arrive here first.
    EXPECT_EQ(address(console.receive()), "/ch/01/mix/on");
    ASSERT_TRUE(inbox.pumpUntil(5));
    const Cparam* order[] = { tree.ch[0].fader, tree.prefsStyle, static_cast<Cparam*>(local->locateChild("x")),
                              tree.statLevel, tree.ch[0].mixOn };
    for (size_t i = 0; i < 5; ++i)
    {
        EXPECT_EQ(inbox.items[i].type, MYMSG_RECORD);
        ASSERT_EQ(inbox.items[i].bytes.size(), 16u);
        EXPECT_EQ(recordOf(inbox.items[i]).kind, 'N');
        EXPECT_EQ(recordOf(inbox.items[i]).payload, order[i]);
    }
}

TEST_F(QueueLinkTest, ConsoleChangesAndChangesWhileOfflineAreNotSent)
{
    char packet[128];
    osc::OutboundPacketStream stream(packet, sizeof packet);
    stream << osc::BeginMessage("/ch/02/mix/fader") << 0.5f << osc::EndMessage;
    auto* copy = new char[stream.Size()];
    std::memcpy(copy, stream.Data(), stream.Size());
    sMSG echo{};
    echo.kind = MSG_OSCPACKET;
    // For a packet the index holds its length in bytes. Here that is 28: the 16-character address
    // with its terminator padded to 20, 4 for the type tag and 4 for the float.
    echo.index = static_cast<uint16_t>(stream.Size());
    echo.payload = copy;
    queue.sendMessagePos(&echo, false);
    // The record's arrival tells that the queue has dealt with the packet, so the fader can be
    // compared now.
    ASSERT_TRUE(inbox.pumpUntil(1));
    EXPECT_EQ(tree.ch[1].fader->value, 511);

    link.connected = false;
    tree.ch[0].fader->setInt(100);
    // Wait for the record before raising the link again; otherwise the queue might reach this
    // change only when it is connected, and rightly send it.
    ASSERT_TRUE(inbox.pumpUntil(2));
    link.connected = true;
    tree.ch[0].mixOn->setInt(1);
    ASSERT_TRUE(inbox.pumpUntil(3));

    EXPECT_EQ(address(console.receive()), "/ch/01/mix/on") << "nothing was sent before it";
    EXPECT_EQ(console.receive(100), "");
    EXPECT_EQ(recordOf(inbox.items[0]).kind, 'N');
    EXPECT_EQ(recordOf(inbox.items[0]).payload, tree.ch[1].fader);
}

namespace
{
// Records the index of every record; on one chosen record it turns the
// message loop itself, as a listener that opens a dialog does.
class NestingInbox : public juce::MessageListener
{
public:
    void handleMessage(const juce::Message& message) override
    {
        sMSG record{};
        if (!decode(message, record))
            return;
        // Noted before the nested loop runs, so records delivered inside that loop are listed
        // behind this one. Noting it afterwards would make a correct order look wrong.
        indices.push_back(record.index);
        if (record.index == nestAt)
            juce::MessageManager::getInstance()->runDispatchLoopUntil(50);
    }

    static bool decode(const juce::Message& message, sMSG& record)
    {
        const auto* my = dynamic_cast<const MyMessage*>(&message);
        if (my == nullptr || my->type != MYMSG_RECORD || my->payload.getSize() != sizeof record)
            return false;
        std::memcpy(&record, my->payload.getData(), sizeof record);
        return true;
    }

    std::vector<int> indices;
    // Matches no record by default, since indices come from an unsigned 16-bit field.
    int nestAt = -1;
};

// Posts count records numbered on from next, from another thread, as the
// queue thread does.
void postNumbered(RecordPoster& poster, int& next, int count)
{
    std::thread worker([&] {
        for (int i = 0; i < count; ++i)
        {
            sMSG record{};
            record.kind = MSG_NOTIFY;
            record.index = static_cast<uint16_t>(next++);
            poster.postRecord(record);
        }
    });
    // Joined before returning, so all the records are with the poster and the caller may read the
    // plain counter again.
    worker.join();
}
} // namespace

// Never held, held (a transfer) until half of them came, and held until all
// came: the held records must neither be lost nor overtaken, and none may
// arrive while they are held.
TEST(RecordPosterTest, EveryRecordFromAnotherThreadArrivesOnceAndInOrderAcrossANestedLoop)
{
    juce::MessageManager::getInstance();
    // Stays below 65536, so each record keeps a distinct number in the 16-bit index.
    constexpr int count = 20000;
    enum class Holding { never, firstHalf, all };
    for (const Holding holding : { Holding::never, Holding::firstHalf, Holding::all })
    {
        NestingInbox inbox;
        inbox.nestAt = 100;
        std::atomic<int> posted{ 0 };
        std::atomic<bool> released{ false };
        RecordPoster poster{ &inbox, [&] {
                                return (holding == Holding::firstHalf && posted.load() < count / 2) ||
                                       (holding == Holding::all && !released.load());
                            } };
        std::thread worker([&] {
            for (int i = 0; i < count; ++i)
            {
                sMSG record{};
                record.kind = MSG_NOTIFY;
                record.index = static_cast<uint16_t>(i);
                poster.postRecord(record);
                // Counted after the post, so when the first-half hold ends at 10000, at least that
                // many records were really handed to the poster.
                ++posted;
            }
        });
        if (holding == Holding::all)
        {
            worker.join();
            juce::MessageManager::getInstance()->runDispatchLoopUntil(3 * RecordPoster::heldCheckMs);
            EXPECT_TRUE(inbox.indices.empty()) << "a held record arrived";
            released = true;
        }
        for (int waited = 0; inbox.indices.size() < count && waited < 10000; waited += 5)
            juce::MessageManager::getInstance()->runDispatchLoopUntil(5);
        // Must come before the assertions: a fatal one returns from the test, and destroying a
        // thread that is still joinable ends the program. In the fully held case it was joined
        // above.
        if (worker.joinable())
            worker.join();
        // The loop above stops as soon as the count is reached; this extra time lets a record
        // delivered twice show itself.
        juce::MessageManager::getInstance()->runDispatchLoopUntil(20);
        const int h = static_cast<int>(holding);
        ASSERT_EQ(inbox.indices.size(), static_cast<size_t>(count)) << "holding " << h;
        for (int i = 0; i < count; ++i)
            ASSERT_EQ(inbox.indices[static_cast<size_t>(i)], i) << "holding " << h;
    }
}

// A window that takes the records at each frame: none posts a message of
// its own meanwhile, each take hands over (right after the frame) all that
// came, in order, except while they are held, and once the takes stop
// records are posted again.
TEST(RecordPosterTest, RecordsTakenEachFrameComeOnlyWithTheTakesAndInOrder)
{
    juce::MessageManager::getInstance();
    const auto pump = [](int ms) { juce::MessageManager::getInstance()->runDispatchLoopUntil(ms); };
    NestingInbox inbox;
    std::atomic<bool> held{ false };
    RecordPoster poster{ &inbox, [&] { return held.load(); } };
    int next = 0;
    const auto postFromAnotherThread = [&](int count) { postNumbered(poster, next, count); };
    const auto expectIndicesUpTo = [&](int end) {
        ASSERT_EQ(inbox.indices.size(), static_cast<size_t>(end));
        for (int i = 0; i < end; ++i)
            ASSERT_EQ(inbox.indices[static_cast<size_t>(i)], i);
    };

    // Called with nothing waiting, just to tell the poster that takes have begun, so the next 50
    // records wait for a take.
    poster.takeEachFrame();
    postFromAnotherThread(50);
    pump(20);
    EXPECT_TRUE(inbox.indices.empty()) << "a record came without a take";
    poster.takeEachFrame();
    for (int waited = 0; inbox.indices.size() < 50 && waited < 3000; waited += 5)
        pump(5);
    expectIndicesUpTo(50);

    // A transfer holds them: a take hands over nothing until it ends.
    held = true;
    postFromAnotherThread(50);
    poster.takeEachFrame();
    pump(20);
    EXPECT_EQ(inbox.indices.size(), 50u) << "a held record came";
    held = false;
    for (int waited = 0; inbox.indices.size() < 100 && waited < 3000; waited += 5)
    {
        // Repeated on each round, as a window would do, so the takes do not lapse while the
        // records are awaited.
        poster.takeEachFrame();
        pump(5);
    }
    expectIndicesUpTo(100);

    // Sleeps past the lapse without a take, with 20 ms to spare; the next record must then arrive
    // by pumping alone.
    juce::Thread::sleep(static_cast<int>(FrameTakes::lapseMs) + 20);
    postFromAnotherThread(1);
    for (int waited = 0; inbox.indices.size() < 101 && waited < 3000; waited += 5)
        pump(5);
    expectIndicesUpTo(101);
}

// At start the window hands over the records that came so far at once,
// before the message loop runs; a transfer's hold still keeps them.
TEST(RecordPosterTest, HandOverNowDeliversWhatCameAtOnceUnlessHeld)
{
    juce::MessageManager::getInstance();
    NestingInbox inbox;
    bool held = false;
    RecordPoster poster{ &inbox, [&] { return held; } };
    int next = 0;
    const auto post = [&](int count) { postNumbered(poster, next, count); };

    EXPECT_FALSE(poster.handOverNow()) << "nothing came";
    post(30);
    EXPECT_TRUE(poster.handOverNow());
    // No message loop has run yet, so these 30 were delivered inside the call itself.
    EXPECT_EQ(inbox.indices.size(), 30u);
    EXPECT_FALSE(poster.handOverNow());

    held = true;
    post(10);
    EXPECT_FALSE(poster.handOverNow());
    EXPECT_EQ(inbox.indices.size(), 30u) << "a held record came";
    held = false;
    EXPECT_TRUE(poster.handOverNow());

    // The messages posted for them meanwhile bring nothing twice.
    juce::MessageManager::getInstance()->runDispatchLoopUntil(50);
    ASSERT_EQ(inbox.indices.size(), 40u);
    for (int i = 0; i < 40; ++i)
        EXPECT_EQ(inbox.indices[static_cast<size_t>(i)], i);
}
