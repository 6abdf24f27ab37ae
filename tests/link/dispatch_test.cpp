// Received-packet dispatch of the OSC link object, fed datagrams directly as
// the receive thread posts them.
#include "linkfixture.h"
#include "common/hostile_text.h"
#include "common/records.h"
#include "standin/ConsoleStandin.h"
#include "standin/HostileShapes.h"

#include <cmath>
#include <cstring>
#include <limits>

using namespace linktest;

namespace
{
juce::uint32 floatBits(float f)
{
    juce::uint32 bits;
    std::memcpy(&bits, &f, sizeof bits);
    return bits;
}

sMSG recordOf(const Delivered& d)
{
    sMSG r{};
    std::memcpy(&r, d.bytes.data(), sizeof r);
    return r;
}

// Takes ui::qmain's place while it exists, and gives its records back.
class RecordingQueue : public CmessageQueue
{
public:
    RecordingQueue() : CmessageQueue(nullptr, nullptr) { ui::qmain = this; }
    ~RecordingQueue() override { ui::qmain = nullptr; }

    std::vector<sMSG> drain() { return takeRecords(*this); }
};

class Dispatch : public LinkFixture
{
protected:
    void SetUp() override { connect(); }

    // Whether an echo reaches the queue as an 'O' record; a recording queue
    // stands in for the live one while the echo is delivered.
    // way: how it reaches the tree (as during a transfer, perhaps kept on
    // the receive thread for the queue).
    bool passes(const std::string& echo, Way way = Way::posted)
    {
        queue->stopThread(2000);
        bool passed = false;
        {
            RecordingQueue recordingQueue;
            deliverBy(way, echo);
            release();
            for (const sMSG& r : recordingQueue.drain())
            {
                passed = passed || (r.kind == MSG_OSCPACKET && r.index == echo.size() &&
                                    std::memcmp(r.payload, echo.data(), echo.size()) == 0);
                if (r.kind == MSG_OSCPACKET)
                    delete[] static_cast<char*>(r.payload);
            }
        }
        ui::qmain = queue.get();
        queue->startThread();
        return passed;
    }
};
} // namespace

TEST_F(Dispatch, EchoFilter)
{
    struct Case
    {
        const char* address;
        int syncscreen;
        int synchannel;
        bool panFilter;
        bool passes;
    } const cases[] = {
        { "/ch/01/mix/fader", 0, 0, false, true },
        { "/-stat/solosw/01", 0, 0, false, false },
        { "/-show/prepos/current", 0, 0, false, true },
        { "/-urec/sessionpos", 0, 0, false, true },
        { "/-prefs/card/USBmode", 0, 0, false, true },
        { "/-prefs/hardmute", 0, 0, false, false },
        { "/-stat/screen/screen", 0, 0, false, false },
        { "/-stat/screen/screen", 1, 0, false, true },
        { "/-stat/selidx", 0, 0, false, false },
        { "/-stat/selidx", 0, 1, false, true },
        { "/ch/01/mix/pan", 0, 0, true, false },
        { "/ch/01/mix/fader", 0, 0, true, true },
        { "/ch/01/mix/pan", 0, 0, false, true },
    };
    for (const Way way : allWays)
        for (const Case& c : cases)
        {
            root->guiprefs->syncscreen->setInt(c.syncscreen);
            root->guiprefs->synchannel->setInt(c.synchannel);
            com.panFilter = c.panFilter;
            EXPECT_EQ(passes(packet(c.address, 0.5f), way), c.passes)
                << c.address << " pan filter " << c.panFilter << " way " << static_cast<int>(way);
            EXPECT_TRUE(way != Way::heldThenKept || heldWasKept) << c.address;
        }
}

TEST_F(Dispatch, EchoChangesTheTreeOnlyFromTheConnectedConsole)
{
    Cparam* fader = static_cast<Cparam*>(root->locateChild("ch/01/mix/fader"));
    const int before = fader->value;
    deliver(packet("/ch/01/mix/fader", 0.5f), "127.0.0.2");
    settle();
    EXPECT_EQ(fader->value, before);
    deliver(packet("/ch/01/mix/fader", 0.5f));
    settle();
    EXPECT_EQ(fader->value, 511);
}

// A console that sends faster than the queue applies: the surplus echoes are
// given up at once instead of holding the message thread, and the queue
// keeps room for the editor's own changes.
TEST_F(Dispatch, EchoesBeyondTheQueueBacklogAreGivenUp)
{
    queue->stopThread(2000);
    for (int i = 0; i < osc::OscCom::consoleBacklog + 1000; ++i)
        deliver(packet("/ch/01/mix/fader", static_cast<float>(i % 100) / 100.0f));
    EXPECT_EQ(queue->waiting(), osc::OscCom::consoleBacklog);
    Cparam* name = static_cast<Cparam*>(root->locateChild("ch/03/config/name"));
    name->setString("Own", 3);
    EXPECT_EQ(queue->waiting(), osc::OscCom::consoleBacklog + 1);

    queue->startThread();
    settle();
    deliver(packet("/ch/02/mix/fader", 0.5f));
    settle();
    EXPECT_EQ(static_cast<Cparam*>(root->locateChild("ch/02/mix/fader"))->value, 511);
}

TEST_F(Dispatch, MeterBatches)
{
    std::vector<juce::uint32> values(27);
    for (size_t i = 0; i < values.size(); ++i)
        values[i] = floatBits(0.01f * static_cast<float>(i));
    values[3] = floatBits(std::numeric_limits<float>::quiet_NaN());
    values[4] = floatBits(std::numeric_limits<float>::infinity());

    deliver(blobPacket("meters/5", 27, values));
    // Taken by the main view while the packet is applied: no second message.
    ASSERT_EQ(mainView.items.size(), 1u);
    pump(30);
    EXPECT_EQ(mainView.items.size(), 1u);
    const sMSG notice = recordOf(mainView.items[0]);
    EXPECT_EQ(mainView.items[0].type, MYMSG_RECORD);
    EXPECT_EQ(notice.kind, MSG_METERS);
    EXPECT_EQ(notice.type, 1);
    EXPECT_EQ(notice.index, 5);
    EXPECT_EQ(notice.payload, osc::meterdata[5]);
    EXPECT_EQ(osc::meterdata[5][26], values[26]);
    EXPECT_EQ(osc::meterdata[5][3], 0u) << "non-finite values are silence";
    EXPECT_EQ(osc::meterdata[5][4], 0u);

    std::vector<juce::uint32> twelve(4, floatBits(0.5f));
    deliver(blobPacket("meters/12", 4, twelve));
    ASSERT_EQ(mainView.items.size(), 2u);
    EXPECT_EQ(recordOf(mainView.items[1]).index, 12);

    const std::string ignored[] = {
        blobPacket("meters/5", 26, std::vector<juce::uint32>(27)),   // count disagrees with the size
        blobPacket("meters/5", 26, std::vector<juce::uint32>(26)),   // count is not the batch's size
        blobPacket("meters/17", 48, std::vector<juce::uint32>(48)),  // no batch 17
        blobPacket("meters/123", 4, std::vector<juce::uint32>(4)),   // three digits
        blobPacket("meters/1x", 96, std::vector<juce::uint32>(96)),  // not a number
        blobPacket("meters/", 70, std::vector<juce::uint32>(70)),    // no number
        packet("meters/5", 27),                                      // not a blob
    };
    for (const std::string& p : ignored)
        deliver(p);
    pump(30);
    EXPECT_EQ(mainView.items.size(), 2u);
    EXPECT_EQ(osc::meterdata[5][26], values[26]);
}

namespace
{
// Reads the levels of each meter record as a page does, when it handles it.
class LevelReader : public juce::MessageListener
{
public:
    void handleMessage(const juce::Message& message) override
    {
        const auto* my = dynamic_cast<const MyMessage*>(&message);
        sMSG record{};
        if (my == nullptr || my->type != MYMSG_RECORD || my->payload.getSize() != sizeof record)
            return;
        std::memcpy(&record, my->payload.getData(), sizeof record);
        if (record.kind == MSG_METERS && record.payload != nullptr)
            firstWords.push_back(static_cast<const juce::uint32*>(record.payload)[0]);
    }
    std::vector<juce::uint32> firstWords;
};
} // namespace

// Packets that wait for the message thread one behind the other, as the
// receive thread posts them: the pages see each packet's own levels, in the
// order the packets came.
TEST_F(Dispatch, EveryMeterPacketReachesThePagesWithItsOwnLevels)
{
    LevelReader pages;
    OscSub readingSubs(&pages);
    osc_subs = &readingSubs;
    const juce::uint32 levels[] = { floatBits(0.25f), floatBits(0.5f), floatBits(0.75f) };
    for (const juce::uint32 level : levels)
    {
        const std::string bytes = blobPacket("meters/5", 27, std::vector<juce::uint32>(27, level));
        com.postMessage(new MyMessage(MYMSG_DATAGRAM, bytes.data(), bytes.size(), "127.0.0.1", UdpConnection::consolePort));
    }
    for (int waited = 0; pages.firstWords.size() < std::size(levels) && waited < 5000; waited += 5)
        pump(5);
    osc_subs = &subs;
    EXPECT_EQ(pages.firstWords, std::vector<juce::uint32>(std::begin(levels), std::end(levels)));
}

TEST_F(Dispatch, StatesBlobAndHeartbeat)
{
    std::vector<juce::uint32> words(50, 0);
    words[0] = 2;                    // tape state at offset 4
    const char title[] = "Take 1";   // /-usb/title at offset 40
    std::memcpy(reinterpret_cast<char*>(words.data()) + 36, title, sizeof title);
    words[19] = 1;                   // /-stat/aes50/state at offset 80
    words[40] = 10;                  // kcardtype at offset 164
    root->stat->tape->title->setString("old", 3);

    fakeNow = 5000;
    deliver(blobPacket("hidden/states", 0, std::vector<juce::uint32>(49)));  // 200 bytes
    EXPECT_EQ(subs.heartbeat.load(), 0u);
    EXPECT_STREQ(root->stat->tape->title->getStringRef(), "old");

    deliver(blobPacket("hidden/states", 0, words));  // 204 bytes
    EXPECT_EQ(subs.heartbeat.load(), 5000u);
    EXPECT_EQ(root->stat->tape->state->value, 2);
    EXPECT_STREQ(root->stat->tape->title->getStringRef(), "Take 1");
    EXPECT_EQ(root->stat->aes50state->value, 1);
    EXPECT_EQ(root->stat->kcardtype->value, 10);

    // A blob that claims more bytes than the datagram holds.
    std::string lying = blobPacket("hidden/states", 0, std::vector<juce::uint32>(2));
    lying[lying.size() - 12 - 1] = static_cast<char>(204);
    subs.heartbeat = 0;
    deliver(lying);
    EXPECT_EQ(subs.heartbeat.load(), 0u);
    EXPECT_EQ(root->stat->tape->state->value, 2);

    words[9] = 0; // empty title field
    std::memset(reinterpret_cast<char*>(words.data()) + 36, 0, 32);
    deliver(blobPacket("hidden/states", 0, words));
    EXPECT_STREQ(root->stat->tape->title->getStringRef(), "");
}

TEST_F(Dispatch, PreferenceSoloAndDirectoryBlobs)
{
    std::vector<juce::uint32> prefs(15, 1);
    deliver(blobPacket("hidden/prefs", 14, std::vector<juce::uint32>(14, 1)));
    EXPECT_NE(root->prefs->hardmute->value, 1);
    deliver(blobPacket("hidden/prefs", 15, prefs));
    EXPECT_EQ(root->prefs->hardmute->value, 1);
    EXPECT_EQ(root->prefs->clockrate->value, 1);

    std::vector<juce::uint32> solo(80, 0);
    solo[79] = 1;
    deliver(blobPacket("hidden/solo", 79, std::vector<juce::uint32>(79, 1)));
    EXPECT_EQ(root->stat->solosw[0]->value, 0) << "a short solo blob is ignored";
    deliver(blobPacket("hidden/solo", 80, solo));
    EXPECT_EQ(root->stat->solosw[79]->value, 1);

    std::vector<juce::uint32> names(344, 0);
    for (int n = 0; n < 43; ++n)
        std::snprintf(reinterpret_cast<char*>(names.data()) + 32 * n, 32, "song%02d.wav", n);
    deliver(blobPacket("usb/dirnames6", 344, names));
    EXPECT_STREQ(local->rec->usb->dir[210]->name->getStringRef(), "song00.wav");
    EXPECT_STREQ(local->rec->usb->dir[252]->name->getStringRef(), "song42.wav");
    EXPECT_STREQ(local->rec->usb->dir[253]->name->getStringRef(), "");
    deliver(blobPacket("usb/dirnames7", 8, std::vector<juce::uint32>(8, 0x41414141)));
    deliver(blobPacket("usb/dirnames1", 350, std::vector<juce::uint32>(350, 0x41414141)));
    EXPECT_STREQ(local->rec->usb->dir[0]->name->getStringRef(), "");
}

TEST_F(Dispatch, NodeReplyIsAppliedAndAcknowledgesItsRequest)
{
    com.makeRequest("/node", "config/talk");
    deliver(packet("node", "/config/talk/A 50 ON ON OFF OFF"));
    EXPECT_TRUE(osc::message_request_flag) << "a reply for another node answers nothing";
    const int before = osc::message_idx_out;
    deliver(packet("node", "/config/talk ON EXT"));
    EXPECT_FALSE(osc::message_request_flag);
    EXPECT_EQ(osc::message_idx_out, (before + 1) % 4);
    EXPECT_EQ(osc::message_repeatcount, 0);
    settle();
    EXPECT_STREQ(static_cast<Cparam*>(root->locateChild("config/talk/source"))->getStringRef(), "EXT");
}

// Only the echo of the very line acknowledges its upload: a late echo of the
// line before, another client's line or a parameter echo leaves it waiting.
// Blanks and a line end after the line do not count.
TEST_F(Dispatch, UploadIsAcknowledgedByTheEchoOfItsLine)
{
    const char* const line = "ch/01/config \"Kick\" 1 RD 1";
    struct Case
    {
        const char* what;
        std::string echo;
        bool acknowledges;
    } const cases[] = {
        { "a parameter echo", packet("/ch/01/mix/fader", 0.5f), false },
        { "the line before", packet("/", "-prefs/rta/visibility OFF"), false },
        { "the node with other values", packet("/", "ch/01/config \"Snare\" 1 RD 1"), false },
        { "the line cut short", packet("/", "ch/01/config \"Kick\" 1 RD"), false },
        { "no text", packet("/"), false },
        { "the line", packet("/", line), true },
        { "the line with a line end", packet("/", (std::string(line) + " \n").c_str()), true },
    };
    for (const Case& c : cases)
    {
        com.makeRequest("/", line);
        deliver(c.echo);
        EXPECT_EQ(!osc::message_request_flag, c.acknowledges) << c.what;
        com.dropRequest();
    }
}

TEST_F(Dispatch, DiscoveryAndStatusReplies)
{
    com.connected = false;
    root->guiprefs->ipname->setString("Stage", 5);
    root->guiprefs->autoconnect->setInt(1);

    deliver(packet("/kinfo", "10.0.0.9", "Other", "R60", "4.10"));
    EXPECT_EQ(local->setup->network->status->value, 1);
    deliver(packet("/kinfo", "10.0.0.5", "Stage", "R60", "4.10"));
    deliver(packet("/kinfo", "10.0.0.5", "Stage", "R60", "4.10")); // listed before: no second connection
    deliver(packet("/kinfo", "10.0.0.7", "Stage", "R60")); // three strings
    const std::vector<std::string> expected = { "add 10.0.0.9", "add 10.0.0.5", "active 1", "connect", "add 10.0.0.5" };
    EXPECT_EQ(connection.calls, expected);
    EXPECT_EQ(alerts.calls, std::vector<std::string>{ "dismiss" });

    connection.calls.clear();
    deliver(packet("/status", "active", "10.0.0.5", "Stage"));
    EXPECT_TRUE(connection.calls.empty()) << "not connecting";
    local->setup->network->connect->setInt(1);
    deliver(packet("/status", "active", "10.0.0.5", "Stage"));
    EXPECT_EQ(connection.calls, std::vector<std::string>{ "check 10.0.0.5 Stage" });
}

TEST_F(Dispatch, AutomaticConnectionAsksUnlessToldToConnect)
{
    using Answer = osc::LinkAlerts::ConnectAnswer;
    com.connected = false;
    // A question closed without an answer (the program quitting) keeps the
    // stored console: nothing else in the program lets the user enter it.
    root->guiprefs->ipaddr->setString("10.0.0.4", 8);
    root->guiprefs->ipname->setString("Stage", 5);
    alerts.connectAnswer = Answer::none;
    deliver(packet("/kinfo", "10.0.0.4", "Stage", "R60", "4.10"));
    EXPECT_EQ(alerts.calls, std::vector<std::string>{ "connect? R60" });
    EXPECT_STREQ(root->guiprefs->ipaddr->getStringRef(), "10.0.0.4");
    EXPECT_STREQ(root->guiprefs->ipname->getStringRef(), "Stage");
    EXPECT_EQ(connection.calls, std::vector<std::string>{ "add 10.0.0.4" });

    alerts.calls.clear();
    root->guiprefs->ipaddr->setString("10.0.0.5", 8);
    alerts.connectAnswer = Answer::cancel;
    deliver(packet("/kinfo", "10.0.0.5", "Stage", "R60", "4.10"));
    EXPECT_EQ(alerts.calls, std::vector<std::string>{ "connect? R60" });
    EXPECT_STREQ(root->guiprefs->ipaddr->getStringRef(), "") << "a refused console is not offered again";
    EXPECT_STREQ(root->guiprefs->ipname->getStringRef(), "");

    alerts.calls.clear();
    connection.calls.clear();
    root->guiprefs->ipname->setString("Other", 5);
    alerts.connectAnswer = Answer::connect;
    deliver(packet("/kinfo", "10.0.0.6", "Other", "R60", "4.10"));
    const std::vector<std::string> expected = { "add 10.0.0.6", "disconnect", "active 2", "connect" };
    EXPECT_EQ(connection.calls, expected);
}

TEST_F(Dispatch, WhileConnectedDiscoveryRepliesAreEchoesAndRepliesWhileSearchingComeFromAnyone)
{
    deliver(packet("/kinfo", "10.0.0.5", "Stage", "R60", "4.10"));
    EXPECT_TRUE(connection.calls.empty());
    com.connected = false;
    deliver(packet("/kinfo", "10.0.0.5", "Stage", "R60", "4.10"), "10.0.0.5");
    EXPECT_EQ(connection.calls.size(), 1u);
}

// Hostile datagrams from the connected console's own address: none may
// bring the editor down, and none may change the tree or the editor's own
// preferences.
TEST_F(Dispatch, HostileShapesFromTheConsoleChangeNothing)
{
    root->guiprefs->ipaddr->setString("127.0.0.1", 9);
    root->guiprefs->ipname->setString("Stage", 5);
    settle();
    const std::string consoleBefore = treeText(root);
    const std::string prefsBefore = treeText(root->guiprefs);
    const std::string editorBefore = treeText(local);
    for (const hostile::Shape& shape : hostile::shapes())
    {
        if (shape.phase != hostile::Phase::connected)
            continue;
        deliver(shape.bytes);
        pump(5);
        settle();
        EXPECT_EQ(treeText(root), consoleBefore) << shape.name;
        EXPECT_EQ(treeText(root->guiprefs), prefsBefore) << shape.name;
        EXPECT_EQ(treeText(local), editorBefore) << shape.name;
        EXPECT_TRUE(com.connected.load()) << shape.name;
    }
    // Good values still come through afterwards.
    deliver(packet("node", "/ch/01/config \"After\""));
    deliver(packet("/ch/02/config/name", "Echo"));
    settle();
    EXPECT_STREQ(static_cast<Cparam*>(root->locateChild("ch/01/config/name"))->getStringRef(), "After");
    EXPECT_STREQ(static_cast<Cparam*>(root->locateChild("ch/02/config/name"))->getStringRef(), "Echo");
}

// What a node reply may write: one line, of the console's own nodes. A
// refused reply answers no request, not even the one for its node.
TEST_F(Dispatch, NodeRepliesWriteOnlyTheConsolesNodes)
{
    struct ReplyCase
    {
        const char* text;
        bool applied;
    };
    const ReplyCase cases[] = {
        { "/ch/01/config \"Reply\"", true },
        { "ch/01/config \"Reply\"", true },
        { "/-guiprefs/mixername \"Reply\"", false },
        { "/-guiprefs \"Reply\"", false },
        { "/ch/01/../01/config \"Reply\"", false },
        { "/ch/01/./config \"Reply\"", false },
        { "/ \"Reply\"", false },
        { "/ch/01/config \"Re\rply\"", false }, // cut at the line end: a quote left open
        { "/ch/09/config \"Reply\"", false },   // no such node here
    };
    Cparam* name = static_cast<Cparam*>(root->locateChild("ch/01/config/name"));
    // Handed on by the message thread, and kept on the receive thread during
    // a transfer.
    for (const Way way : allWays)
        for (const ReplyCase& c : cases)
        {
            name->setString("Old", 3);
            root->guiprefs->ipname->setString("Old", 3);
            settle();
            com.makeRequest("/node", "ch/01/config");
            deliverBy(way, packet("node", c.text));
            release();
            settle();
            const int w = static_cast<int>(way);
            EXPECT_STREQ(name->getStringRef(), c.applied ? "Reply" : "Old") << c.text << " way " << w;
            EXPECT_STREQ(root->guiprefs->ipname->getStringRef(), "Old") << c.text << " way " << w;
            EXPECT_TRUE(c.applied || osc::message_request_flag.load()) << c.text << " way " << w;
            EXPECT_TRUE(way != Way::heldThenKept || heldWasKept) << c.text;
            com.dropRequest();
        }
    // A reply too long for one line of the text reader is refused whole: its
    // second piece would be read as a line of its own. It is the console's
    // answer all the same: the request is not asked again.
    std::string longReply = "/ch/01/config \"Reply\"";
    longReply.resize(textLineMax, ' ');
    longReply += "/-guiprefs/mixername \"Planted\"";
    com.makeRequest("/node", "ch/01/config");
    deliver(packet("node", longReply.c_str()));
    settle();
    EXPECT_STREQ(name->getStringRef(), "Old");
    EXPECT_STREQ(root->guiprefs->ipname->getStringRef(), "Old");
    EXPECT_FALSE(osc::message_request_flag.load());
    com.dropRequest();
}

// A node reply whose line is bad, or an echo of an upload that carries one,
// changes nothing, neither the node it names nor the one a piece of it
// would name. A reply of one such line is still the answer to the request
// for its node, which the node keeps its values for; one that a line end
// cuts in two answers nothing, and neither does an upload's echo.
TEST_F(Dispatch, ABadNodeReplyOrUploadEchoChangesNothing)
{
    const auto lineOf = [](Cnode* node) {
        char text[513];
        return std::string(text, static_cast<size_t>(node->getAllParams(text, 0, 0, sizeof text)));
    };
    Cparam* name = static_cast<Cparam*>(root->locateChild("ch/01/config/name"));
    Cparam* other = static_cast<Cparam*>(root->locateChild("ch/02/config/name"));
    for (const HostileLine& hostile : hostileLines("/ch/01/config", "/ch/02/config"))
        for (const Way way : allWays)
        {
            // A text in a datagram ends at its first NUL.
            if (hostile.bytes.find('\0') != std::string::npos)
                continue;
            SCOPED_TRACE(hostile.what + " way " + std::to_string(static_cast<int>(way)));
            name->setString("Old", 3);
            other->setString("Other", 5);
            settle();
            const std::string before = lineOf(name->parent) + lineOf(other->parent);
            com.makeRequest("/node", "ch/01/config");
            deliverBy(way, packet("node", hostile.bytes.c_str()));
            deliverBy(way, packet("/", hostile.bytes.c_str() + 1));
            release();
            settle();
            EXPECT_EQ(lineOf(name->parent) + lineOf(other->parent), before);
            EXPECT_EQ(osc::message_request_flag.load(), hostile.bytes.find_first_of("\r\n") != std::string::npos);
            com.dropRequest();
        }
}

// During a transfer the console's node replies and echoes are kept on the
// receive thread and reach the queue only when the hold ends, in the order
// they came: each reply's line read as in a block of its own, however many
// went together. What else comes goes to the message thread as before.
TEST_F(Dispatch, KeptAnswersReachTheQueueTogetherInTheOrderTheyCame)
{
    const auto nameOf = [](const char* path) {
        return std::string(static_cast<Cparam*>(root->locateChild(path))->getStringRef());
    };
    for (const char* path : { "ch/01/config/name", "ch/02/config/name", "ch/03/config/name" })
        static_cast<Cparam*>(root->locateChild(path))->setString("Old", 3);
    settle();
    deliverKept(packet("node", "/ch/02/config"));             // a path alone
    deliverKept(packet("node", "ch/01/config \"One\""));     // from the root, not from ch/02/config
    deliverKept(packet("/ch/01/config/name", "Two"));          // an echo after it
    deliverKept(packet("node", "/ch/03/config \"Three\""));
    deliverKept(packet("/ch/03/config/name", "Four"));
    deliverKept(packet("node", "/ch/03/config \"Five\""));
    settle();
    EXPECT_EQ(nameOf("ch/01/config/name"), "Old") << "applied before the hold ended";
    release();
    settle();
    EXPECT_EQ(nameOf("ch/01/config/name"), "Two");
    EXPECT_EQ(nameOf("ch/02/config/name"), "Old");
    EXPECT_EQ(nameOf("ch/03/config/name"), "Five");

    // Released once: nothing is applied twice.
    static_cast<Cparam*>(root->locateChild("ch/03/config/name"))->setString("Own", 3);
    settle();
    release();
    settle();
    EXPECT_EQ(nameOf("ch/03/config/name"), "Own");
}

// Only the console's address and port 10023 are heard while connected, on
// the receive thread (acknowledgements) as on the message thread; only port
// 10023 while searching.
TEST_F(Dispatch, DatagramsCountOnlyFromTheConsolePort)
{
    struct SourceCase
    {
        const char* host;
        int port;
        bool taken;
    };
    const SourceCase sources[] = {
        { "127.0.0.1", UdpConnection::consolePort, true },
        { "127.0.0.1", 10024, false },
        { "127.0.0.1", 53, false },
        { "127.0.0.2", UdpConnection::consolePort, false },
    };
    Cparam* fader = static_cast<Cparam*>(root->locateChild("ch/01/mix/fader"));
    for (const SourceCase& s : sources)
    {
        fader->setInt(0);
        settle();
        deliver(packet("/ch/01/mix/fader", 0.5f), s.host, s.port);
        settle();
        EXPECT_EQ(fader->value == 511, s.taken) << s.host << ":" << s.port;
        com.makeRequest("/node", "ch/01/config");
        deliver(packet("node", "/ch/01/config \"Reply\""), s.host, s.port);
        EXPECT_EQ(osc::message_request_flag.load(), !s.taken) << s.host << ":" << s.port;
        com.dropRequest();
    }
    com.connected = false;
    for (const SourceCase& s : sources)
    {
        connection.calls.clear();
        connection.rows.clear();
        deliver(packet("/kinfo", "10.0.0.5", "Stage", "R60", "4.10"), s.host, s.port);
        EXPECT_EQ(connection.calls.size(), s.port == UdpConnection::consolePort ? 1u : 0u) << s.host << ":" << s.port;
    }
}

// Batches 15 and 16 carry two signed 16-bit values in a word: no half of
// any word is taken for a float and cleaned up. Batch 5 carries floats.
TEST_F(Dispatch, PackedMeterWordsPassUnchanged)
{
    const auto word = [](int16_t low, int16_t high) {
        return static_cast<juce::uint32>(static_cast<uint16_t>(low)) |
               static_cast<juce::uint32>(static_cast<uint16_t>(high)) << 16;
    };
    const juce::uint32 words[] = {
        word(-100, -100), word(100, -100), word(-100, 100), word(-1, -1), word(-128, 0),
        word(0, -128),    word(32767, -32768), word(-32768, 32767), word(0, -1), word(1, 1),
    };
    for (const int batch : { 15, 16 })
    {
        const int count = standin::batchSize[static_cast<size_t>(batch)];
        std::vector<juce::uint32> values(static_cast<size_t>(count));
        for (size_t i = 0; i < values.size(); ++i)
            values[i] = words[i % std::size(words)];
        const std::string address = "meters/" + std::to_string(batch);
        deliver(blobPacket(address.c_str(), count, values));
        for (int i = 0; i < count; ++i)
            EXPECT_EQ(osc::meterdata[batch][i], values[static_cast<size_t>(i)]) << "batch " << batch << " word " << i;
    }
    std::vector<juce::uint32> floats(27, word(-100, -100)); // a NaN as a float
    deliver(blobPacket("meters/5", 27, floats));
    EXPECT_EQ(osc::meterdata[5][0], 0u);
}

// Only the connected console's meter batches wait in a slot, where a later
// blob replaces a waiting one: another sender's blob must not push the
// console's levels out.
TEST_F(Dispatch, OnlyTheConsolesMeterBatchesTakeASlot)
{
    const std::string batch5 = blobPacket("meters/5", 27, std::vector<juce::uint32>(27));
    struct Case
    {
        std::string bytes;
        const char* host;
        int port;
        int slot;
    } const cases[] = {
        { batch5, "127.0.0.1", UdpConnection::consolePort, 5 },
        { blobPacket("meters/16", 4, std::vector<juce::uint32>(4)), "127.0.0.1", UdpConnection::consolePort, 16 },
        { blobPacket("meters/0", 4, std::vector<juce::uint32>(4)), "127.0.0.1", UdpConnection::consolePort, 0 },
        { batch5, "127.0.0.2", UdpConnection::consolePort, -1 },
        { batch5, "127.0.0.1", UdpConnection::consolePort + 1, -1 },
        { blobPacket("meters/17", 4, std::vector<juce::uint32>(4)), "127.0.0.1", UdpConnection::consolePort, -1 },
        { blobPacket("meters/123", 4, std::vector<juce::uint32>(4)), "127.0.0.1", UdpConnection::consolePort, -1 },
        { blobPacket("meters/", 4, std::vector<juce::uint32>(4)), "127.0.0.1", UdpConnection::consolePort, -1 },
        { blobPacket("hidden/states", 50, std::vector<juce::uint32>(50)), "127.0.0.1", UdpConnection::consolePort, -1 },
        { packet("/meters/5", 1), "127.0.0.1", UdpConnection::consolePort, -1 },
        // An address without its terminator is read no further than the datagram.
        { std::string("meters/5", 8), "127.0.0.1", UdpConnection::consolePort, 5 },
    };
    for (const Case& c : cases)
        EXPECT_EQ(com.latestSlot(c.bytes.data(), static_cast<int>(c.bytes.size()), c.host, c.port), c.slot)
            << c.bytes.c_str() << " from " << c.host << ":" << c.port;
}
