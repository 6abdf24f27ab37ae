// The console stand-in on loopback, driven by a plain datagram client. Run in
// a private network namespace.
#include "model/os_msg.h"
#include "standin/ConsoleStandin.h"

#include <osc/OscOutboundPacketStream.h>
#include <osc/OscReceivedElements.h>

#include <gtest/gtest.h>

#include <cstring>

namespace
{
using standin::ConsoleStandin;

// One OSC message built from its address and arguments.
class Msg
{
public:
    explicit Msg(const char* address) { stream << osc::BeginMessage(address); }
    Msg& s(const char* text)
    {
        stream << text;
        return *this;
    }
    Msg& i(int v)
    {
        stream << static_cast<osc::int32>(v);
        return *this;
    }
    Msg& f(float v)
    {
        stream << v;
        return *this;
    }
    operator std::string()
    {
        stream << osc::EndMessage;
        return std::string(stream.Data(), stream.Size());
    }

private:
    char buffer[1500];
    osc::OutboundPacketStream stream{ buffer, sizeof buffer };
};

// A received message, its arguments sorted by kind.
struct Reply
{
    std::string address;
    std::vector<std::string> strings;
    std::vector<int> ints;
    std::vector<float> floats;
    std::string blob;

    explicit Reply(const std::string& bytes)
    {
        const osc::ReceivedPacket packet(bytes.data(), static_cast<osc::osc_bundle_element_size_t>(bytes.size()));
        const osc::ReceivedMessage m(packet);
        address = m.AddressPattern();
        for (auto a = m.ArgumentsBegin(); a != m.ArgumentsEnd(); ++a)
        {
            if (a->IsString())
                strings.emplace_back(a->AsString());
            else if (a->IsInt32())
                ints.push_back(a->AsInt32());
            else if (a->IsFloat())
                floats.push_back(a->AsFloat());
            else if (a->IsBlob())
            {
                const void* data = nullptr;
                osc::osc_bundle_element_size_t size = 0;
                a->AsBlob(data, size);
                blob.assign(static_cast<const char*>(data), static_cast<size_t>(size));
            }
        }
    }

    uint32_t word(size_t n) const
    {
        uint32_t w = 0;
        for (int b = 3; b >= 0; --b)
            w = (w << 8) | static_cast<unsigned char>(blob.at(n * 4 + static_cast<size_t>(b)));
        return w;
    }
};

// The editor's side: a socket on 127.0.0.1 at a port the system picks.
class Client
{
public:
    explicit Client(int consolePort) : port(consolePort), socket(false) { bound = socket.bindToPort(0, "127.0.0.1"); }

    void send(const std::string& bytes)
    {
        socket.write("127.0.0.1", port, bytes.data(), static_cast<int>(bytes.size()));
    }

    // The next datagram, or empty when none came in time.
    std::string receive(int timeoutMs = 1000)
    {
        if (socket.waitUntilReady(true, timeoutMs) != 1)
            return {};
        char buffer[2048];
        juce::String host;
        int from = 0;
        const int n = socket.read(buffer, sizeof buffer, false, host, from);
        return n > 0 ? std::string(buffer, static_cast<size_t>(n)) : std::string();
    }

    // The next message with address, skipping others.
    std::string receiveFrom(const std::string& address, int timeoutMs = 1000)
    {
        const uint32_t start = juce::Time::getMillisecondCounter();
        while (juce::Time::getMillisecondCounter() - start < static_cast<uint32_t>(timeoutMs))
        {
            const std::string d = receive(timeoutMs);
            if (!d.empty() && std::strcmp(d.c_str(), address.c_str()) == 0)
                return d;
        }
        return {};
    }

    // Every datagram with address that arrives within ms.
    int countFor(const std::string& address, int ms)
    {
        int n = 0;
        const uint32_t start = juce::Time::getMillisecondCounter();
        while (juce::Time::getMillisecondCounter() - start < static_cast<uint32_t>(ms))
        {
            const std::string d = receive(5);
            n += !d.empty() && std::strcmp(d.c_str(), address.c_str()) == 0 ? 1 : 0;
        }
        return n;
    }

    // Datagrams with address until expected came or the time is up.
    std::vector<std::string> receiveAll(const std::string& address, size_t expected, int timeoutMs = 2000)
    {
        std::vector<std::string> out;
        const uint32_t start = juce::Time::getMillisecondCounter();
        while (out.size() < expected && juce::Time::getMillisecondCounter() - start < static_cast<uint32_t>(timeoutMs))
        {
            const std::string d = receive(5);
            if (!d.empty() && std::strcmp(d.c_str(), address.c_str()) == 0)
                out.push_back(d);
        }
        return out;
    }

    // Reads until nothing came for quietMs, or for at most maxMs.
    void drain(int quietMs = 50, int maxMs = 1000)
    {
        const uint32_t start = juce::Time::getMillisecondCounter();
        while (juce::Time::getMillisecondCounter() - start < static_cast<uint32_t>(maxMs) && !receive(quietMs).empty())
        {
        }
    }

    int port;
    juce::DatagramSocket socket;
    bool bound = false;
};

// A console on a port the system picks, and an editor-side client.
class Loopback : public ::testing::Test
{
protected:
    static standin::Options identity()
    {
        standin::Options o;
        o.name = "FOH";
        o.model = "R60C";
        o.firmware = "4.06";
        return o;
    }

    void SetUp() override
    {
        ASSERT_TRUE(console.start(0));
        editor = std::make_unique<Client>(console.getPort());
        ASSERT_TRUE(editor->bound);
    }

    ConsoleStandin console{ identity() };
    std::unique_ptr<Client> editor;
};

TEST_F(Loopback, AnswersDiscoveryAndStatus)
{
    struct Case
    {
        const char* name;
        std::string request;
        const char* address;
        std::vector<std::string> strings;
    };
    const Case cases[] = {
        { "8-byte discovery", std::string("/kinfo\0\0", 8), "/kinfo", { "127.0.0.1", "FOH", "R60C", "4.06" } },
        { "bare discovery", Msg("/kinfo"), "/kinfo", { "127.0.0.1", "FOH", "R60C", "4.06" } },
        { "status", Msg("/status"), "/status", { "active", "127.0.0.1", "FOH" } },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        editor->send(c.request);
        const std::string d = editor->receive();
        ASSERT_FALSE(d.empty());
        const Reply r(d);
        EXPECT_EQ(r.address, c.address);
        EXPECT_EQ(r.strings, c.strings);
    }
    EXPECT_EQ(console.countOf("/kinfo"), 2u);
    ASSERT_EQ(console.receivedWith("/status").size(), 1u);
    EXPECT_EQ(console.receivedWith("/status")[0].bytes, std::string(Msg("/status")));
}

TEST_F(Loopback, AnswersNodeRequestsWithOneTextLine)
{
    ASSERT_TRUE(console.setValue("/ch/01/config/name", "Kick"));
    struct Case
    {
        const char* path;
        const char* begins;
    };
    const Case cases[] = {
        { "ch/01/config", "/ch/01/config \"Kick\" " },
        { "/ch/01/config", "/ch/01/config \"Kick\" " },
        { "-prefs/rta/visibility", "/-prefs/rta/visibility " },
        { "headamp/127", "/headamp/127 " },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.path);
        editor->send(Msg("/node").s(c.path));
        const std::string d = editor->receive();
        ASSERT_FALSE(d.empty());
        const Reply r(d);
        EXPECT_EQ(r.address, "node");
        ASSERT_EQ(r.strings.size(), 1u);
        EXPECT_EQ(r.strings[0].rfind(c.begins, 0), 0u) << r.strings[0];
        EXPECT_EQ(r.strings[0].back(), '\n');
        EXPECT_EQ(r.strings[0].find('\n'), r.strings[0].size() - 1) << "one line only";
    }
    editor->send(Msg("/node").s("no/such/node"));
    EXPECT_TRUE(editor->receive(200).empty());
}

TEST_F(Loopback, AppliesNodeTextAndEchoesItAsAcknowledgement)
{
    const std::string line = "ch/02/config \"Snare\" 3 RD 2";
    editor->send(Msg("/").s(line.c_str()));
    const std::string d = editor->receive();
    ASSERT_FALSE(d.empty());
    const Reply r(d);
    EXPECT_EQ(r.address, "/");
    EXPECT_EQ(r.strings, std::vector<std::string>{ line });
    EXPECT_EQ(console.getValue("ch/02/config/name"), "Snare");
    EXPECT_EQ(console.nodeLine("ch/02/config").rfind("/ch/02/config \"Snare\" 3 RD 2", 0), 0u);
}

TEST_F(Loopback, EchoesParameterChangesToSenderAndRemoteClients)
{
    Client other(console.getPort());
    Client bystander(console.getPort()); // never asked for changes
    other.send(Msg("/kremote"));
    ASSERT_TRUE(console.waitFor("/kremote", 1, 1000));

    editor->send(Msg("/ch/01/mix/fader").f(0.75f));
    for (Client* c : { editor.get(), &other })
    {
        const std::string d = c->receive();
        ASSERT_FALSE(d.empty());
        const Reply r(d);
        EXPECT_EQ(r.address, "/ch/01/mix/fader");
        ASSERT_EQ(r.floats.size(), 1u);
        EXPECT_FLOAT_EQ(r.floats[0], 767.0f / 1023.0f);
    }
    EXPECT_TRUE(bystander.receive(200).empty());
    int index = -1;
    ASSERT_TRUE(console.getIndex("/ch/01/mix/fader", index));
    EXPECT_EQ(index, 767);

    // An integer beyond the range comes back clamped.
    editor->send(Msg("/ch/01/mix/on").i(9));
    const Reply on(editor->receive());
    EXPECT_EQ(on.ints, std::vector<int>{ 1 });
    EXPECT_FALSE(other.receiveFrom("/ch/01/mix/on").empty());

    // A question is answered to its sender only.
    editor->send(Msg("/ch/01/mix/fader"));
    const Reply value(editor->receive());
    EXPECT_EQ(value.address, "/ch/01/mix/fader");
    EXPECT_EQ(value.floats.size(), 1u);
    EXPECT_TRUE(other.receive(200).empty());

    editor->send(Msg("/no/such/parameter").i(1));
    EXPECT_TRUE(editor->receive(200).empty());
}

TEST_F(Loopback, AnswersShowdumpWithTheEntriesInUse)
{
    ASSERT_TRUE(console.applyLine("/-show/showfile/scene/003 \"Verse\" \"\" %000000000 1"));
    editor->send(Msg("/showdump"));
    std::vector<std::string> lines;
    for (const std::string& d : editor->receiveAll("node", 2))
        lines.push_back(Reply(d).strings.at(0));
    EXPECT_TRUE(editor->receive(200).empty());
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].rfind("/-show/showfile/show ", 0), 0u) << lines[0];
    EXPECT_EQ(lines[1].rfind("/-show/showfile/scene/003 \"Verse\"", 0), 0u) << lines[1];
}

TEST_F(Loopback, ServesMeterBatchesWhileRenewed)
{
    console.setMeterValues(5, { 0.5f, 0.25f });
    editor->send(Msg("/batchsubscribe").s("meters/5").s("/meters/5").i(3).i(0).i(1));
    const std::string d = editor->receiveFrom("meters/5");
    ASSERT_FALSE(d.empty());
    const Reply r(d);
    ASSERT_EQ(r.blob.size(), 4u + 27u * 4u);
    EXPECT_EQ(r.word(0), 27u);
    float first = 0;
    const uint32_t w = r.word(1);
    std::memcpy(&first, &w, sizeof first);
    EXPECT_EQ(first, 0.5f);
    EXPECT_EQ(r.word(3), 0u);
    // At rate 1 a batch comes every 50 ms: some, but not a flood, in 500 ms.
    const int n = editor->countFor("meters/5", 500);
    EXPECT_GE(n, 3);
    EXPECT_LE(n, 20);
    EXPECT_EQ(console.subscriptionCount(), 1u);

    editor->send(Msg("/unsubscribe").s("meters/5"));
    ASSERT_TRUE(console.waitFor("/unsubscribe", 1, 1000));
    editor->drain();
    EXPECT_EQ(editor->countFor("meters/5", 200), 0);
    EXPECT_EQ(console.subscriptionCount(), 0u);
}

TEST_F(Loopback, RefusesMeterPathsOutsideTheBatches)
{
    for (const char* path : { "/meters/17", "/meters/123", "/meters/", "/meters/x", "/other/5" })
        editor->send(Msg("/batchsubscribe").s("meters/x").s(path).i(0).i(0).i(1));
    ASSERT_TRUE(console.waitFor("/batchsubscribe", 5, 1000));
    juce::Thread::sleep(50);
    EXPECT_EQ(console.subscriptionCount(), 0u);
}

TEST_F(Loopback, ServesStatusAndSoloBlobs)
{
    ASSERT_TRUE(console.setValue("/-stat/tape/title", "Take 1"));
    ASSERT_TRUE(console.setValue("/-stat/solosw/03", "ON"));
    ASSERT_TRUE(console.setValue("/-stat/kcardtype", "10"));
    {
        Msg states("/formatsubscribe");
        states.s("hidden/states");
        for (const char* p :
             { "/-stat/tape/state", "/-usb/path", "/-usb/title", "/-stat/tape/etime", "/-stat/tape/rtime",
               "/-stat/aes50/state", "/-stat/aes50/A", "/-stat/aes50/B", "/-show/prepos/current", "/-stat/usbmounted",
               "/-usb/dir/dirpos", "/-usb/dir/maxpos", "/-stat/kcardtype", "/-stat/kcardsync", "/-stat/rtasource",
               "/-stat/talk/A", "/-stat/talk/B", "/-stat/osc/on", "/-stat/keysolo", "/-stat/urec/state",
               "/-stat/urec/etime", "/-stat/urec/rtime" })
            states.s(p);
        editor->send(states.i(0).i(0).i(4));
    }
    editor->send(Msg("/formatsubscribe").s("hidden/solo").s("/-stat/solosw/**").i(1).i(80).i(20));

    const Reply states(editor->receiveFrom("hidden/states"));
    ASSERT_EQ(states.blob.size(), 204u);
    EXPECT_EQ(states.word(0), 50u);
    EXPECT_STREQ(states.blob.c_str() + 40, "Take 1");
    EXPECT_EQ(states.word(164 / 4), 10u);

    const Reply solo(editor->receiveFrom("hidden/solo", 2000));
    ASSERT_EQ(solo.blob.size(), 4u + 80u * 4u);
    EXPECT_EQ(solo.word(0), 80u);
    EXPECT_EQ(solo.word(1 + 2), 1u);
    EXPECT_EQ(solo.word(1 + 3), 0u);
}

TEST_F(Loopback, ServesOneWordPerPathInOtherFormattedBlobs)
{
    ASSERT_TRUE(console.setValue("/-prefs/rta/pos", "#1"));
    int pos = 0;
    ASSERT_TRUE(console.getIndex("/-prefs/rta/pos", pos));
    ASSERT_NE(pos, 0);
    editor->send(Msg("/formatsubscribe")
                     .s("hidden/prefs")
                     .s("/-prefs/clockrate")
                     .s("/no/such/path")
                     .s("/-prefs/rta/pos")
                     .i(0)
                     .i(0)
                     .i(10));
    const Reply prefs(editor->receiveFrom("hidden/prefs"));
    ASSERT_EQ(prefs.blob.size(), 4u + 3u * 4u);
    EXPECT_EQ(prefs.word(0), 3u);
    EXPECT_EQ(prefs.word(2), 0u);
    EXPECT_EQ(prefs.word(3), static_cast<uint32_t>(pos));
}

TEST(StandinLifetime, SubscriptionsEndWhenNotRenewedAndOnStop)
{
    standin::Options o;
    o.subscriptionLifeMs = 1000;
    ConsoleStandin console(o);
    ASSERT_TRUE(console.start(0));
    Client editor(console.getPort());
    editor.send(Msg("/batchsubscribe").s("meters/0").s("/meters/0").i(0).i(0).i(1));
    editor.send(Msg("/batchsubscribe").s("meters/6").s("/meters/6").i(0).i(0).i(1));
    ASSERT_FALSE(editor.receiveFrom("meters/0").empty());

    // Renewing one keeps it; the other runs out.
    for (int i = 0; i < 13; ++i)
    {
        juce::Thread::sleep(100);
        editor.send(Msg("/renew").s("meters/0"));
    }
    editor.drain(50, 300);
    EXPECT_GT(editor.countFor("meters/0", 150), 0);
    EXPECT_EQ(console.subscriptionCount(), 1u);
    EXPECT_EQ(editor.countFor("meters/6", 100), 0);

    console.stop();
    editor.drain();
    EXPECT_EQ(editor.countFor("meters/0", 150), 0);
    EXPECT_EQ(console.subscriptionCount(), 0u);
}

TEST_F(Loopback, FallsSilentOnDemand)
{
    editor->send(Msg("/batchsubscribe").s("meters/2").s("/meters/2").i(0).i(0).i(1));
    ASSERT_FALSE(editor->receiveFrom("meters/2").empty());

    console.setSilent(true);
    juce::Thread::sleep(50); // a blob already on its way still arrives
    editor->drain();
    editor->send(Msg("/kinfo"));
    editor->send(Msg("/ch/01/mix/on").i(1));
    EXPECT_TRUE(editor->receive(300).empty());
    ASSERT_TRUE(console.waitFor("/kinfo", 1, 1000));
    EXPECT_TRUE(console.receivedWith("/kinfo")[0].dropped);
    EXPECT_EQ(console.getValue("/ch/01/mix/on"), "OFF");

    console.setSilent(false);
    EXPECT_FALSE(editor->receiveFrom("meters/2").empty());
    editor->send(Msg("/kinfo"));
    EXPECT_FALSE(editor->receiveFrom("/kinfo").empty());
}

TEST_F(Loopback, DropsEveryNthTransferRequest)
{
    console.setDropEvery(3);
    for (int i = 0; i < 6; ++i)
        editor->send(Msg("/node").s("ch/01/mix"));
    editor->send(Msg("/kinfo")); // not a transfer request: never dropped
    EXPECT_EQ(editor->receiveAll("node", 5, 1000).size(), 4u);
    const auto requests = console.receivedWith("/node");
    ASSERT_EQ(requests.size(), 6u);
    for (size_t i = 0; i < requests.size(); ++i)
        EXPECT_EQ(requests[i].dropped, i % 3 == 2) << i;
    EXPECT_FALSE(console.receivedWith("/kinfo").at(0).dropped);
}

TEST_F(Loopback, LeavesChosenNodesUnanswered)
{
    console.setUnanswered({ "/ch/01/eq/2", "headamp/127" });
    const std::string gain = console.getValue("ch/01/eq/2/g");
    // Requests and uploads of the chosen nodes get nothing; a node whose path
    // only begins alike is answered.
    const std::string requests[] = {
        Msg("/node").s("ch/01/eq/2"),        Msg("/node").s("headamp/127"), Msg("/").s("ch/01/eq/2 PEQ 1k +6.0 2.0"),
        Msg("/node").s("ch/01/eq/2/f"), Msg("/").s("ch/01/eq/1 PEQ 1k 0.0 2.0"),
    };
    for (const std::string& r : requests)
        editor->send(r);
    EXPECT_EQ(editor->receiveAll("node", 2, 1000).size(), 1u);
    EXPECT_EQ(console.getValue("ch/01/eq/2/g"), gain) << "an unanswered upload is not applied";
    const auto record = console.received();
    ASSERT_EQ(record.size(), 5u);
    for (size_t i = 0; i < record.size(); ++i)
        EXPECT_EQ(record[i].dropped, i < 3) << i;

    console.setUnanswered({});
    editor->send(Msg("/node").s("headamp/127"));
    EXPECT_FALSE(editor->receiveFrom("node").empty());
}

TEST_F(Loopback, RecordsDatagramsInOrderWithTimesAndClears)
{
    const uint32_t before = juce::Time::getMillisecondCounter();
    editor->send(Msg("/load").s("scene").i(5).i(0).i(0));
    editor->send(Msg("/delete").s("cue").i(499));
    ASSERT_TRUE(console.waitFor("/delete", 1, 1000));
    const auto all = console.received();
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0].bytes, std::string(Msg("/load").s("scene").i(5).i(0).i(0)));
    EXPECT_EQ(all[0].arguments(), (std::vector<std::string>{ "scene", "5", "0", "0" }));
    EXPECT_EQ(all[1].address, "/delete");
    EXPECT_EQ(all[1].arguments(), (std::vector<std::string>{ "cue", "499" }));
    EXPECT_GE(all[0].timeMs, before);
    EXPECT_LE(all[0].timeMs, all[1].timeMs);
    EXPECT_EQ(all[0].host, "127.0.0.1");
    console.clearReceived();
    EXPECT_TRUE(console.received().empty());
}

TEST_F(Loopback, SendsRawAndMalformedDatagramsToTheLastClient)
{
    EXPECT_FALSE(console.sendRaw("abcd")) << "nobody has spoken yet";
    editor->send(Msg("/status"));
    editor->drain();
    EXPECT_TRUE(console.sendRaw("abcd"));
    EXPECT_EQ(editor->receive(), "abcd");
    EXPECT_FALSE(console.sendRawTo("10.0.0.1", 10023, "abcd")) << "loopback only";

    EXPECT_TRUE(console.sendRaw(ConsoleStandin::blobDatagram("meters/5", 26, std::vector<uint32_t>(27, 7u))));
    const Reply blob(editor->receive());
    EXPECT_EQ(blob.address, "meters/5");
    ASSERT_EQ(blob.blob.size(), 112u);
    EXPECT_EQ(blob.word(0), 26u);
    EXPECT_EQ(blob.word(27), 7u);

    EXPECT_EQ(console.sendMalformedFlood(50, 7), 50);
    int n = 0;
    while (!editor->receive(200).empty())
        ++n;
    EXPECT_GT(n, 0);
}

TEST_F(Loopback, SurvivesMalformedDatagramsWithoutChangingItsTree)
{
    const std::string before = console.nodeLine("ch/01/mix") + console.nodeLine("ch/01/config");
    juce::Random random(3);
    for (int i = 0; i < 3000; ++i)
    {
        editor->send(ConsoleStandin::malformedDatagram(random));
        if (i % 100 == 99)
            juce::Thread::sleep(1);
    }
    editor->drain();
    editor->send(Msg("/kinfo"));
    EXPECT_FALSE(editor->receiveFrom("/kinfo").empty());
    EXPECT_EQ(console.nodeLine("ch/01/mix") + console.nodeLine("ch/01/config"), before);
}

// The stand-in's tree lives beside the editor's queue and must not post to it.
TEST_F(Loopback, ChangesToItsTreePostNothingToTheEditorQueue)
{
    CmessageQueue queue(nullptr, nullptr);
    ui::qmain = &queue;
    ASSERT_TRUE(console.setValue("/ch/03/config/name", "Bass"));
    ASSERT_TRUE(console.applyLine("/ch/03/mix ON -10 ON +5"));
    editor->send(Msg("/ch/03/mix/fader").f(0.5f));
    editor->send(Msg("/").s("ch/04/config \"Gtr\" 1 GN 4"));
    ASSERT_TRUE(console.waitFor("/", 1, 1000));
    editor->receive();
    editor->receive();
    EXPECT_EQ(queue.waiting(), 0);
    ui::qmain = nullptr;
    EXPECT_EQ(console.getValue("/ch/04/config/name"), "Gtr");
}
} // namespace
