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
    // Opens the message; the argument calls below append to it and return the object, so that a
    // whole message can be written as one chain.
    explicit Msg(const char* address) { stream << osc::BeginMessage(address); }
    Msg& s(const char* text)
    {
        stream << text;
        return *this;
    }
    Msg& i(int v)
    {
        // The cast names the OSC type that is sent, a 32-bit integer.
        stream << static_cast<osc::int32>(v);
        return *this;
    }
    Msg& f(float v)
    {
        stream << v;
        return *this;
    }
    // Closes the message, so a Msg can be converted only once; the stream throws when a closed
    // message is ended again. Being implicit, it lets a chain be handed straight to Client::send.
    operator std::string()
    {
        stream << osc::EndMessage;
        return std::string(stream.Data(), stream.Size());
    }

private:
    // Must live as long as the stream, which writes into it and throws when a message does not
    // fit.
    char buffer[1500];
    osc::OutboundPacketStream stream{ buffer, sizeof buffer };
};

// A received message, its arguments sorted by kind.
struct Reply
{
    std::string address;
    // Order is kept within a kind but not between kinds: arguments "a", 1, "b" give the strings
    // "a", "b" and the integer 1.
    std::vector<std::string> strings;
    std::vector<int> ints;
    std::vector<float> floats;
    // Holds the last blob of the message, as each further one replaces it.
    std::string blob;

    // Throws on an empty or malformed datagram. A test that passes on the empty result of a
    // timed-out receive() therefore fails with an exception, which is why many check for emptiness
    // first.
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
                // The pointer leads into the datagram's own bytes, so they are copied for the
                // Reply to outlive them.
                a->AsBlob(data, size);
                blob.assign(static_cast<const char*>(data), static_cast<size_t>(size));
            }
        }
    }

    // Word n of the blob, little-endian, read from its highest byte down: 1B 00 00 00 gives 27.
    // Word 0 is the count, so value i of a meter batch is word i + 1. Past the end, at() throws.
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
    // The socket is opened without broadcast. Binding can fail, so the tests that depend on it
    // check bound.
    explicit Client(int consolePort) : port(consolePort), socket(false) { bound = socket.bindToPort(0, "127.0.0.1"); }

    void send(const std::string& bytes)
    {
        socket.write("127.0.0.1", port, bytes.data(), static_cast<int>(bytes.size()));
    }

    // The next datagram, or empty when none came in time.
    std::string receive(int timeoutMs = 1000)
    {
        // The wait gives 1 when a datagram is ready, 0 when the time is up and -1 on an error; the
        // last two both end as an empty string.
        if (socket.waitUntilReady(true, timeoutMs) != 1)
            return {};
        char buffer[2048];
        juce::String host;
        int from = 0;
        // The read does not block: the wait above has already seen a datagram.
        const int n = socket.read(buffer, sizeof buffer, false, host, from);
        return n > 0 ? std::string(buffer, static_cast<size_t>(n)) : std::string();
    }

    // The next message with address, skipping others.
    std::string receiveFrom(const std::string& address, int timeoutMs = 1000)
    {
        // The differences below are unsigned, so they stay right when the millisecond counter
        // wraps to 0.
        const uint32_t start = juce::Time::getMillisecondCounter();
        while (juce::Time::getMillisecondCounter() - start < static_cast<uint32_t>(timeoutMs))
        {
            // Each call may wait the full time again, so a datagram with another address that
            // comes late can stretch the whole to nearly twice timeoutMs.
            const std::string d = receive(timeoutMs);
            // An OSC address ends with a zero byte, so comparing the datagram as a C string
            // compares the whole address and nothing after it.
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
            // Waits in slices of 5 ms, so the count ends close to the time asked for even when
            // nothing arrives.
            const std::string d = receive(5);
            n += !d.empty() && std::strcmp(d.c_str(), address.c_str()) == 0 ? 1 : 0;
        }
        return n;
    }

    // Datagrams with address until expected came or the time is up.
    std::vector<std::string> receiveAll(const std::string& address, size_t expected, int timeoutMs = 2000)
    {
        // Returns fewer than expected when the time runs out, so the caller has to check the size.
        // It stops at the expected number and leaves later datagrams in the socket for the next
        // call; those with another address are thrown away.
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
        // The upper limit matters while a subscription runs: batches every 50 ms may never leave a
        // gap of quietMs, and the loop would not end without maxMs.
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
    // Each text differs from its default in Options, so an answer that ignored the options would
    // be noticed.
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
        // Port 0 keeps the tests clear of a console port that another program holds; the client
        // then asks which port it became.
        ASSERT_TRUE(console.start(0));
        editor = std::make_unique<Client>(console.getPort());
        ASSERT_TRUE(editor->bound);
    }

    // Built anew for each test, so the tree, the record and the subscriptions carry nothing over.
    // Declared before the client, it is also destroyed after it.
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
    // The first request is the address alone, without a type-tag string: six characters and two
    // zeros. Its length is given because the literal would otherwise end at the first zero. The
    // second has the tag string and must get the same answer.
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
    // Both forms are recorded under the same address.
    EXPECT_EQ(console.countOf("/kinfo"), 2u);
    ASSERT_EQ(console.receivedWith("/status").size(), 1u);
    // The record keeps the bytes as they came, not a message built again from its parts.
    EXPECT_EQ(console.receivedWith("/status")[0].bytes, std::string(Msg("/status")));
}

TEST_F(Loopback, AnswersNodeRequestsWithOneTextLine)
{
    // A name set beforehand shows that the line comes from the tree and not from a fixed text.
    ASSERT_TRUE(console.setValue("/ch/01/config/name", "Kick"));
    struct Case
    {
        const char* path;
        const char* begins;
    };
    // The path may be asked for with or without the leading slash; the answer carries it either
    // way.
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
        // rfind with position 0 looks only at the start, so a result of 0 means that the text
        // begins with the expected words.
        EXPECT_EQ(r.strings[0].rfind(c.begins, 0), 0u) << r.strings[0];
        EXPECT_EQ(r.strings[0].back(), '\n');
        EXPECT_EQ(r.strings[0].find('\n'), r.strings[0].size() - 1) << "one line only";
    }
    // An unknown path is met with silence, so the only proof is that nothing comes within 200 ms.
    editor->send(Msg("/node").s("no/such/node"));
    EXPECT_TRUE(editor->receive(200).empty());
}

TEST_F(Loopback, AppliesNodeTextAndEchoesItAsAcknowledgement)
{
    // Sent without the leading slash. The echo must repeat the text exactly as sent, while the
    // line read back from the tree begins with a slash.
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
    // Datagrams from two sockets have no fixed order. Without this wait the fader change could
    // arrive before the request for changes, and the other client would miss its echo.
    ASSERT_TRUE(console.waitFor("/kremote", 1, 1000));

    editor->send(Msg("/ch/01/mix/fader").f(0.75f));
    for (Client* c : { editor.get(), &other })
    {
        const std::string d = c->receive();
        ASSERT_FALSE(d.empty());
        const Reply r(d);
        EXPECT_EQ(r.address, "/ch/01/mix/fader");
        ASSERT_EQ(r.floats.size(), 1u);
        // The fader has 1024 steps: 0.75 x 1023 is 767.25, which becomes step 767, so the echo
        // carries 767 / 1023, about 0.7498, and not the value sent.
        EXPECT_FLOAT_EQ(r.floats[0], 767.0f / 1023.0f);
    }
    EXPECT_TRUE(bystander.receive(200).empty());
    int index = -1;
    ASSERT_TRUE(console.getIndex("/ch/01/mix/fader", index));
    EXPECT_EQ(index, 767);

    // An integer beyond the range comes back clamped.
    editor->send(Msg("/ch/01/mix/on").i(9));
    // The echo shows the stored result 1 and not the 9 that was sent.
    const Reply on(editor->receive());
    EXPECT_EQ(on.ints, std::vector<int>{ 1 });
    // Reading this echo also empties the other client's socket, which the check for silence after
    // the next question relies on.
    EXPECT_FALSE(other.receiveFrom("/ch/01/mix/on").empty());

    // A question is answered to its sender only.
    editor->send(Msg("/ch/01/mix/fader"));
    const Reply value(editor->receive());
    EXPECT_EQ(value.address, "/ch/01/mix/fader");
    EXPECT_EQ(value.floats.size(), 1u);
    EXPECT_TRUE(other.receive(200).empty());

    // An address that is not in the tree gets no echo, even with an argument.
    editor->send(Msg("/no/such/parameter").i(1));
    EXPECT_TRUE(editor->receive(200).empty());
}

TEST_F(Loopback, AnswersShowdumpWithTheEntriesInUse)
{
    // Puts one scene to use, so the dump must hold exactly two lines: the show header and this
    // scene.
    ASSERT_TRUE(console.applyLine("/-show/showfile/scene/003 \"Verse\" \"\" %000000000 1"));
    editor->send(Msg("/showdump"));
    std::vector<std::string> lines;
    for (const std::string& d : editor->receiveAll("node", 2))
        lines.push_back(Reply(d).strings.at(0));
    // receiveAll stops at the second line, so this wait is what shows that no third one follows.
    EXPECT_TRUE(editor->receive(200).empty());
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].rfind("/-show/showfile/show ", 0), 0u) << lines[0];
    EXPECT_EQ(lines[1].rfind("/-show/showfile/scene/003 \"Verse\"", 0), 0u) << lines[1];
}

TEST_F(Loopback, ServesMeterBatchesWhileRenewed)
{
    // Batch 5 has 27 values. Only two are set here, and the rest must be served as 0.
    console.setMeterValues(5, { 0.5f, 0.25f });
    // The last number is the rate, in units of 50 ms.
    editor->send(Msg("/batchsubscribe").s("meters/5").s("/meters/5").i(3).i(0).i(1));
    const std::string d = editor->receiveFrom("meters/5");
    ASSERT_FALSE(d.empty());
    const Reply r(d);
    // One count word and 27 values of four bytes each: 112 bytes.
    ASSERT_EQ(r.blob.size(), 4u + 27u * 4u);
    EXPECT_EQ(r.word(0), 27u);
    float first = 0;
    const uint32_t w = r.word(1);
    // The blob carries the float by its bits, so they are copied and not converted. 0.5 has an
    // exact binary form and can be compared as it is.
    std::memcpy(&first, &w, sizeof first);
    EXPECT_EQ(first, 0.5f);
    // Word 3 is the third value, the first one left unset.
    EXPECT_EQ(r.word(3), 0u);
    // At rate 1 a batch comes every 50 ms: some, but not a flood, in 500 ms.
    const int n = editor->countFor("meters/5", 500);
    // Ten batches are due in 500 ms. The wide limits leave room for a busy machine but still catch
    // a stalled or an unthrottled service.
    EXPECT_GE(n, 3);
    EXPECT_LE(n, 20);
    EXPECT_EQ(console.subscriptionCount(), 1u);

    editor->send(Msg("/unsubscribe").s("meters/5"));
    ASSERT_TRUE(console.waitFor("/unsubscribe", 1, 1000));
    // Batches sent before the subscription ended may still wait in the socket and must not be
    // counted below.
    editor->drain();
    EXPECT_EQ(editor->countFor("meters/5", 200), 0);
    EXPECT_EQ(console.subscriptionCount(), 0u);
}

TEST_F(Loopback, RefusesMeterPathsOutsideTheBatches)
{
    // The batches run from 0 to 16, so 17 is the first number outside. The others are too long,
    // empty, not a number, or not a meter path at all.
    for (const char* path : { "/meters/17", "/meters/123", "/meters/", "/meters/x", "/other/5" })
        editor->send(Msg("/batchsubscribe").s("meters/x").s(path).i(0).i(0).i(1));
    ASSERT_TRUE(console.waitFor("/batchsubscribe", 5, 1000));
    // A datagram is recorded before it is handled, so the wait above does not prove that the last
    // request has been dealt with.
    juce::Thread::sleep(50);
    EXPECT_EQ(console.subscriptionCount(), 0u);
}

TEST_F(Loopback, ServesStatusAndSoloBlobs)
{
    // These three values show up again in the blobs below; the title set here is read back from
    // the field subscribed as "/-usb/title".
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
        // Rate 4 serves this blob every 200 ms.
        editor->send(states.i(0).i(0).i(4));
    }
    // The pattern with the range 1 to 80 asks for one word per solo switch. Rate 20 means one blob
    // a second, hence the longer wait below.
    editor->send(Msg("/formatsubscribe").s("hidden/solo").s("/-stat/solosw/**").i(1).i(80).i(20));

    const Reply states(editor->receiveFrom("hidden/states"));
    // 22 paths fill 50 words after the count word, because text fields take more than one word
    // each.
    ASSERT_EQ(states.blob.size(), 204u);
    EXPECT_EQ(states.word(0), 50u);
    // Byte 40 is the start of the title: 4 bytes of count, 4 of tape state and 32 of path come
    // before it.
    EXPECT_STREQ(states.blob.c_str() + 40, "Take 1");
    // The title ends at byte 72, three words lead to 84, the two AES50 texts take 64 bytes up to
    // 148, and four more words lead to 164.
    EXPECT_EQ(states.word(164 / 4), 10u);

    const Reply solo(editor->receiveFrom("hidden/solo", 2000));
    ASSERT_EQ(solo.blob.size(), 4u + 80u * 4u);
    EXPECT_EQ(solo.word(0), 80u);
    // Word 0 is the count and the switches are numbered from 1, so switch 03 is word 1 + 2. The
    // next word, switch 04, must stay 0.
    EXPECT_EQ(solo.word(1 + 2), 1u);
    EXPECT_EQ(solo.word(1 + 3), 0u);
}

TEST_F(Loopback, ServesOneWordPerPathInOtherFormattedBlobs)
{
    ASSERT_TRUE(console.setValue("/-prefs/rta/pos", "#1"));
    int pos = 0;
    ASSERT_TRUE(console.getIndex("/-prefs/rta/pos", pos));
    // The position must not be 0, or its word could not be told from the 0 that stands for the
    // unknown path.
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
    // The unknown path keeps its place as a 0; leaving it out would shift the words after it.
    EXPECT_EQ(prefs.word(2), 0u);
    EXPECT_EQ(prefs.word(3), static_cast<uint32_t>(pos));
}

TEST(StandinLifetime, SubscriptionsEndWhenNotRenewedAndOnStop)
{
    standin::Options o;
    // Shorter than the 10 seconds of the default, so the test can watch a subscription run out.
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
        // 13 rounds of 100 ms take at least 1300 ms, longer than the life of 1000 ms. "meters/6"
        // is not renewed and runs out, while "meters/0" gets a new life in each round.
        juce::Thread::sleep(100);
        editor.send(Msg("/renew").s("meters/0"));
    }
    // Removes what piled up during the loop, the old "meters/6" batches included. "meters/0" still
    // arrives every 50 ms, so the limit of 300 ms may be what ends this.
    editor.drain(50, 300);
    EXPECT_GT(editor.countFor("meters/0", 150), 0);
    EXPECT_EQ(console.subscriptionCount(), 1u);
    EXPECT_EQ(editor.countFor("meters/6", 100), 0);

    console.stop();
    editor.drain();
    // Nothing may arrive after stop(), although the last renewal would have kept the subscription
    // alive for longer.
    EXPECT_EQ(editor.countFor("meters/0", 150), 0);
    EXPECT_EQ(console.subscriptionCount(), 0u);
}

TEST_F(Loopback, FallsSilentOnDemand)
{
    // Started before the silence to show that it pauses and comes back, rather than being refused.
    editor->send(Msg("/batchsubscribe").s("meters/2").s("/meters/2").i(0).i(0).i(1));
    ASSERT_FALSE(editor->receiveFrom("meters/2").empty());

    console.setSilent(true);
    juce::Thread::sleep(50); // a blob already on its way still arrives
    editor->drain();
    editor->send(Msg("/kinfo"));
    editor->send(Msg("/ch/01/mix/on").i(1));
    EXPECT_TRUE(editor->receive(300).empty());
    ASSERT_TRUE(console.waitFor("/kinfo", 1, 1000));
    // Silence does not stop the recording: the datagram is kept and marked as dropped.
    EXPECT_TRUE(console.receivedWith("/kinfo")[0].dropped);
    // The change sent during the silence must not have reached the tree either.
    EXPECT_EQ(console.getValue("/ch/01/mix/on"), "OFF");

    console.setSilent(false);
    // The pause was shorter than the subscription's life of 10 seconds, so the batches return
    // without a new request.
    EXPECT_FALSE(editor->receiveFrom("meters/2").empty());
    editor->send(Msg("/kinfo"));
    EXPECT_FALSE(editor->receiveFrom("/kinfo").empty());
}

TEST_F(Loopback, DropsEveryNthTransferRequest)
{
    // Of six requests the third and the sixth are dropped, which leaves four answers.
    console.setDropEvery(3);
    for (int i = 0; i < 6; ++i)
        editor->send(Msg("/node").s("ch/01/mix"));
    editor->send(Msg("/kinfo")); // not a transfer request: never dropped
    // Asking for five makes the call wait its full second, so a wrong fifth answer would be seen.
    EXPECT_EQ(editor->receiveAll("node", 5, 1000).size(), 4u);
    const auto requests = console.receivedWith("/node");
    ASSERT_EQ(requests.size(), 6u);
    // Counted from 0, the dropped ones are 2 and 5. The discovery request is checked separately,
    // as it must not take part in the count.
    for (size_t i = 0; i < requests.size(); ++i)
        EXPECT_EQ(requests[i].dropped, i % 3 == 2) << i;
    EXPECT_FALSE(console.receivedWith("/kinfo").at(0).dropped);
}

TEST_F(Loopback, LeavesChosenNodesUnanswered)
{
    // One path has the leading slash and the other has not; both forms must work.
    console.setUnanswered({ "/ch/01/eq/2", "headamp/127" });
    // Noted before the upload that asks for +6.0, to show below that the value has not moved.
    const std::string gain = console.getValue("ch/01/eq/2/g");
    // Requests and uploads of the chosen nodes get nothing; a node whose path
    // only begins alike is answered.
    const std::string requests[] = {
        Msg("/node").s("ch/01/eq/2"),        Msg("/node").s("headamp/127"), Msg("/").s("ch/01/eq/2 PEQ 1k +6.0 2.0"),
        Msg("/node").s("ch/01/eq/2/f"), Msg("/").s("ch/01/eq/1 PEQ 1k 0.0 2.0"),
    };
    // The order matters for the record: the first three name the chosen nodes and the last two do
    // not.
    for (const std::string& r : requests)
        editor->send(r);
    // Only the fourth request brings a "node" message. The fifth is an upload, and its
    // acknowledgement has the address "/", which receiveAll passes over.
    EXPECT_EQ(editor->receiveAll("node", 2, 1000).size(), 1u);
    EXPECT_EQ(console.getValue("ch/01/eq/2/g"), gain) << "an unanswered upload is not applied";
    const auto record = console.received();
    ASSERT_EQ(record.size(), 5u);
    for (size_t i = 0; i < record.size(); ++i)
        EXPECT_EQ(record[i].dropped, i < 3) << i;

    // An empty list lifts the restriction, so the same node is answered again.
    console.setUnanswered({});
    editor->send(Msg("/node").s("headamp/127"));
    EXPECT_FALSE(editor->receiveFrom("node").empty());
}

// The network losing one answer: only the next request for the node goes
// unanswered. A node given a line of its own is answered with that line's
// bytes as they are, a control byte included.
TEST_F(Loopback, LosesOneAnswerAndAnswersANodeWithTheLineGiven)
{
    console.loseNextAnswer("/fx/1/par");
    // The escape ends before the second "x", which is no hex digit, so the name holds a single
    // byte of value 1 between "Vo" and "x".
    const std::string given = "/ch/01/config \"Vo\x01x\" 1 RD 1";
    console.answerWith(given);
    for (int i = 0; i < 2; ++i)
        editor->send(Msg("/node").s("fx/1/par"));
    editor->send(Msg("/node").s("ch/01/config"));
    // Three requests are sent, but the first answer is lost. Waiting for three lets the time run
    // out and shows that only two come.
    const auto answers = editor->receiveAll("node", 3, 1000);
    ASSERT_EQ(answers.size(), 2u);
    EXPECT_EQ(Reply(answers[0]).strings.at(0), console.nodeLine("fx/1/par"));
    // The given line has no newline at its end, and none may be added to it.
    EXPECT_EQ(Reply(answers[1]).strings, std::vector<std::string>{ given });
    const auto requests = console.receivedWith("/node");
    ASSERT_EQ(requests.size(), 3u);
    EXPECT_TRUE(requests[0].dropped);
    EXPECT_FALSE(requests[1].dropped);
    // The given line only replaces the answer; the name in the tree stays what it was.
    EXPECT_NE(console.getValue("ch/01/config/name"), "Vo\x01x") << "the tree is not changed";
}

TEST(NetworkFaults, ReadFromTheCommandLineForm)
{
    struct Case
    {
        const char* text;
        bool good;
        size_t faults;
    };
    // The good texts leave fields out or empty. The bad ones have an unknown way, a delay that is
    // no number, a chance above 100, a negative delay and a seventh field.
    const Case cases[] = {
        { "out,/status", true, 1 },        { "in,/node,fx/1/par,300,2,50", true, 1 },
        { "both,,,0,-1,5", true, 2 },      { "sideways,/status", false, 0 },
        { "out,/status,,x", false, 0 },    { "out,,,0,1,101", false, 0 },
        { "out,,,-5", false, 0 },          { "out,a,b,1,1,1,extra", false, 0 },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        std::vector<standin::NetworkFault> faults;
        EXPECT_EQ(standin::parseFault(c.text, faults), c.good);
        // The number is compared only for a good text; what the list holds after a failure is not
        // laid down here.
        if (c.good)
        {
            EXPECT_EQ(faults.size(), c.faults);
        }
    }
    std::vector<standin::NetworkFault> faults;
    // Each of the six fields has a value other than its default, so a field that was skipped or
    // swapped would show.
    ASSERT_TRUE(standin::parseFault("in,/node,fx/1/par,300,2,50", faults));
    EXPECT_EQ(faults[0].way, standin::NetworkFault::Way::in);
    EXPECT_EQ(faults[0].address, "/node");
    EXPECT_EQ(faults[0].argument, "fx/1/par");
    EXPECT_EQ(faults[0].delayMs, 300);
    EXPECT_EQ(faults[0].count, 2);
    EXPECT_EQ(faults[0].percent, 50);
}

// The faults lose or hold back only the datagrams they choose, as often as
// their count says, each way.
TEST_F(Loopback, NetworkFaultsLoseAndHoldBackChosenDatagrams)
{
    using standin::NetworkFault;
    // The fields are way, address, argument, delay, count and chance: this one loses a single
    // status answer and is then used up.
    console.addFault({ NetworkFault::Way::out, "/status", "", 0, 1, 100 });
    // The argument is a beginning, so "ch/02" also chooses the request for "ch/02/config".
    console.addFault({ NetworkFault::Way::in, "/node", "ch/02", 0, 1, 100 });
    // A delay above 0 holds the answer back, and -1 sets no limit. The argument starts with a
    // slash here because it is compared with the text of the answer, not with the request.
    console.addFault({ NetworkFault::Way::out, "node", "/ch/03/config", 300, -1, 100 });

    editor->send(Msg("/status"));
    EXPECT_TRUE(editor->receive(200).empty()) << "the first status answer is lost";
    editor->send(Msg("/status"));
    EXPECT_EQ(Reply(editor->receive()).address, "/status") << "the second comes";

    editor->send(Msg("/node").s("ch/02/config"));
    EXPECT_TRUE(editor->receive(200).empty()) << "the request never reached the console";
    const auto requests = console.receivedWith("/node");
    ASSERT_EQ(requests.size(), 1u);
    // A datagram lost on the way in is still recorded, marked as dropped, though it is never
    // handled.
    EXPECT_TRUE(requests[0].dropped);

    editor->send(Msg("/node").s("ch/03/config"));
    editor->send(Msg("/node").s("ch/01/config"));
    // Taken after both requests went out, so the measured time can fall a little short of the 300
    // ms hold. The check below therefore asks for 280.
    const uint32_t asked = juce::Time::getMillisecondCounter();
    // Stops after one answer, so the held one stays in the socket for the second call.
    const auto first = editor->receiveAll("node", 1, 1000);
    ASSERT_EQ(first.size(), 1u);
    EXPECT_EQ(Reply(first[0]).strings.at(0).rfind("/ch/01/config", 0), 0u) << "the held answer comes after";
    const auto held = editor->receiveAll("node", 1, 1000);
    ASSERT_EQ(held.size(), 1u);
    EXPECT_EQ(Reply(held[0]).strings.at(0).rfind("/ch/03/config", 0), 0u);
    EXPECT_GE(juce::Time::getMillisecondCounter() - asked, 280u);
    EXPECT_EQ(console.faultsHit(NetworkFault::Way::in), 1u);
    // The lost status answer and the held node line both count as hit.
    EXPECT_EQ(console.faultsHit(NetworkFault::Way::out), 2u);
}

TEST_F(Loopback, RecordsDatagramsInOrderWithTimesAndClears)
{
    const uint32_t before = juce::Time::getMillisecondCounter();
    // The show commands are only recorded, so neither is answered and the show does not change.
    editor->send(Msg("/load").s("scene").i(5).i(0).i(0));
    editor->send(Msg("/delete").s("cue").i(499));
    // Both come from one socket and the second is waited for, so the first is expected in the
    // record by then.
    ASSERT_TRUE(console.waitFor("/delete", 1, 1000));
    const auto all = console.received();
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0].bytes, std::string(Msg("/load").s("scene").i(5).i(0).i(0)));
    // Numbers come back as decimal text, in the order of the arguments.
    EXPECT_EQ(all[0].arguments(), (std::vector<std::string>{ "scene", "5", "0", "0" }));
    EXPECT_EQ(all[1].address, "/delete");
    EXPECT_EQ(all[1].arguments(), (std::vector<std::string>{ "cue", "499" }));
    // Both sides read the same millisecond counter, so the times can be compared directly.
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
    ASSERT_TRUE(console.waitFor("/status", 1, 1000)); // a busy machine may take its time
    // Takes the status answer out of the way, so that the next datagram read is the raw one.
    editor->drain();
    // The bytes go out as they are: "abcd" is no OSC message and still arrives unchanged.
    EXPECT_TRUE(console.sendRaw("abcd"));
    EXPECT_EQ(editor->receive(), "abcd");
    EXPECT_FALSE(console.sendRawTo("10.0.0.1", 10023, "abcd")) << "loopback only";

    // The count word is written as given and need not match the words that follow: here it says 26
    // while 27 are sent.
    EXPECT_TRUE(console.sendRaw(ConsoleStandin::blobDatagram("meters/5", 26, std::vector<uint32_t>(27, 7u))));
    const Reply blob(editor->receive());
    EXPECT_EQ(blob.address, "meters/5");
    // The count word and 27 words of four bytes: 112 bytes. Word 27 is therefore the last one.
    ASSERT_EQ(blob.blob.size(), 112u);
    EXPECT_EQ(blob.word(0), 26u);
    EXPECT_EQ(blob.word(27), 7u);

    EXPECT_EQ(console.sendMalformedFlood(50, 7), 50);
    int n = 0;
    while (!editor->receive(200).empty())
        ++n;
    // Only some have to arrive. Datagrams may be lost when the socket's buffer is full, and an
    // empty one would end the loop early.
    EXPECT_GT(n, 0);
}

TEST_F(Loopback, SurvivesMalformedDatagramsWithoutChangingItsTree)
{
    const std::string before = console.nodeLine("ch/01/mix") + console.nodeLine("ch/01/config");
    // A fixed seed gives the same datagrams on each run, so a failure can be repeated.
    juce::Random random(3);
    for (int i = 0; i < 3000; ++i)
    {
        editor->send(ConsoleStandin::malformedDatagram(random));
        if (i % 100 == 99)
            juce::Thread::sleep(1);
    }
    // Some of the datagrams may have drawn answers, which would otherwise be read in place of the
    // discovery answer.
    editor->drain();
    // The flood may fill the stand-in's socket on a busy machine, which then
    // drops a question as a console does: asked again until it answers.
    bool answered = false;
    for (int attempt = 0; attempt < 10 && !answered; ++attempt)
    {
        editor->send(Msg("/kinfo"));
        answered = !editor->receiveFrom("/kinfo").empty();
    }
    EXPECT_TRUE(answered);
    // The two node lines are compared as text, so a changed value in either of them would show.
    EXPECT_EQ(console.nodeLine("ch/01/mix") + console.nodeLine("ch/01/config"), before);
}

// The stand-in's tree lives beside the editor's queue and must not post to it.
TEST_F(Loopback, ChangesToItsTreePostNothingToTheEditorQueue)
{
    // The queue takes the place the editor's own would have, so anything posted through ui::qmain
    // is counted by waiting().
    CmessageQueue queue(nullptr, nullptr);
    ui::qmain = &queue;
    // The tree is changed in four ways: by value, by text line, by a parameter message and by an
    // upload.
    ASSERT_TRUE(console.setValue("/ch/03/config/name", "Bass"));
    ASSERT_TRUE(console.applyLine("/ch/03/mix ON -10 ON +5"));
    editor->send(Msg("/ch/03/mix/fader").f(0.5f));
    editor->send(Msg("/").s("ch/04/config \"Gtr\" 1 GN 4"));
    ASSERT_TRUE(console.waitFor("/", 1, 1000));
    // Two echoes are due, for the fader and for the upload. Both are read before the queue is
    // looked at, so the changes have been made by then.
    editor->receive();
    editor->receive();
    EXPECT_EQ(queue.waiting(), 0);
    // The queue is local to this test; the global pointer must not outlive it.
    ui::qmain = nullptr;
    EXPECT_EQ(console.getValue("/ch/04/config/name"), "Gtr");
}

// ---------------------------------------------------------------- what the console does by itself

int16_t shortAt(const Reply& r, size_t value) // value from 0, after the count word
{
    // Two values share a word, the lower index in the low half: value 99 is the upper half of word
    // 1 + 49.
    const uint32_t w = r.word(1 + value / 2);
    // The cast brings the sign back: 0xB000 becomes -20480, which is -80 dB in steps of 1/256 dB.
    return static_cast<int16_t>(value % 2 == 0 ? w & 0xFFFF : w >> 16);
}

float floatAt(const Reply& r, size_t value)
{
    // No packing here: value 0 is word 1, straight after the count.
    const uint32_t w = r.word(1 + value);
    float f = 0;
    std::memcpy(&f, &w, sizeof f);
    return f;
}

// Each batch's values stay in their range and sweep most of it in a period.
TEST(MovingMeters, EveryValueSweepsItsRange)
{
    struct Case
    {
        int batch;
        int firstValue, lastValue; // as the batch counts them
        double low, high;          // the range
    };
    // In batches 15 and 16 two values share a word, so 50 words hold 100 bands and 48 words hold
    // 96 values. Batch 16 appears twice because its last eight values have another range.
    const Case cases[] = {
        { 0, 0, 69, 0.001, 1.0 },          { 6, 0, 3, 0.001, 1.0 },           { 12, 0, 3, 0.001, 1.0 },
        { 14, 0, 47, 0.001, 1.0 },         { 15, 0, 99, -80 * 256.0, -10 * 256.0 }, { 16, 0, 87, 0, 32767 },
        { 16, 88, 95, -12 * 256.0, 0 },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.batch);
        for (int v = c.firstValue; v <= c.lastValue; ++v)
        {
            // Both start at the opposite end, so the first sample sets them both.
            double seenLow = c.high, seenHigh = c.low;
            // 40 samples, 50 ms apart, cover one whole period. The start time is arbitrary and
            // falls in the middle of a sweep.
            for (uint32_t t = 0; t < ConsoleStandin::movingPeriodMs; t += 50)
            {
                const auto words = ConsoleStandin::movingMeterWords(c.batch, 123456 + t);
                ASSERT_EQ(words.size(), static_cast<size_t>(standin::batchSize[static_cast<size_t>(c.batch)]));
                double x = 0;
                if (c.batch < 15)
                {
                    float f = 0;
                    std::memcpy(&f, &words[static_cast<size_t>(v)], sizeof f);
                    x = f;
                }
                else
                {
                    const uint32_t w = words[static_cast<size_t>(v / 2)];
                    x = static_cast<int16_t>(v % 2 == 0 ? w & 0xFFFF : w >> 16);
                }
                // The small margin allows for 0.001 having no exact form as a float.
                ASSERT_GE(x, c.low - 1e-6) << v;
                ASSERT_LE(x, c.high + 1e-6) << v;
                seenLow = std::min(seenLow, x);
                seenHigh = std::max(seenHigh, x);
            }
            // The samples need not meet the very ends of the sweep, so nine tenths of the range
            // are enough.
            EXPECT_GT(seenHigh - seenLow, 0.9 * (c.high - c.low)) << v;
        }
    }
    // 17 is the first number past the last batch and gives no words.
    EXPECT_TRUE(ConsoleStandin::movingMeterWords(17, 0).empty());
}

TEST_F(Loopback, ServesMovingMetersAtTheSubscribedRate)
{
    // A fixed value first, to show below that switching the movement on replaces what was set by
    // hand.
    console.setMeterValues(0, std::vector<float>(70, 0.5f));
    editor->send(Msg("/batchsubscribe").s("meters/0").s("/meters/0").i(0).i(0).i(1));
    EXPECT_EQ(floatAt(Reply(editor->receiveFrom("meters/0")), 0), 0.5f) << "still values set by hand";

    console.setMovingMeters(true);
    editor->send(Msg("/batchsubscribe").s("meters/15").s("/meters/15").i(0).i(0).i(1));
    editor->send(Msg("/batchsubscribe").s("meters/16").s("/meters/16").i(0).i(0).i(2));
    // Clears out batches that still hold the fixed values. The gap of 20 ms is shorter than the 50
    // ms between batches, so this can end while the subscriptions run.
    editor->drain(20);
    const auto zero = editor->receiveAll("meters/0", 2);
    ASSERT_EQ(zero.size(), 2u);
    const Reply a(zero[0]), b(zero[1]);
    ASSERT_EQ(a.blob.size(), 4u + 70u * 4u);
    EXPECT_NE(a.blob, b.blob) << "the values move from one batch to the next";
    for (size_t i = 0; i < 70; ++i)
    {
        EXPECT_GE(floatAt(a, i), 0.001f - 1e-6f);
        EXPECT_LE(floatAt(a, i), 1.0f);
    }
    const Reply bands(editor->receiveFrom("meters/15"));
    // 50 words after the count carry the 100 bands; band 99 is the upper half of the last word.
    ASSERT_EQ(bands.blob.size(), 4u + 50u * 4u);
    EXPECT_LE(shortAt(bands, 99), -10 * 256);
    const Reply gains(editor->receiveFrom("meters/16"));
    ASSERT_EQ(gains.blob.size(), 4u + 48u * 4u);
    // Value 95 is the last automix gain, which does not rise above 0 dB.
    EXPECT_LE(shortAt(gains, 95), 0);
    // Rate 1 every 50 ms, rate 2 every 100 ms, as the console serves them.
    editor->drain(20);
    const uint32_t start = juce::Time::getMillisecondCounter();
    int fast = 0, slow = 0;
    while (juce::Time::getMillisecondCounter() - start < 1000)
    {
        const std::string d = editor->receive(5);
        fast += !d.empty() && std::strcmp(d.c_str(), "meters/15") == 0 ? 1 : 0;
        slow += !d.empty() && std::strcmp(d.c_str(), "meters/16") == 0 ? 1 : 0;
    }
    // A busy machine may serve late, never early.
    EXPECT_GE(fast, 10);
    // 20 batches are due in the second at rate 1 and 10 at rate 2. One more of each is allowed,
    // for a batch that falls on the edge of the time.
    EXPECT_LE(fast, 21);
    EXPECT_GE(slow, 4);
    EXPECT_LE(slow, 11);
    // The limits above overlap at 10 and 11, so this makes sure that the two rates really differ.
    EXPECT_GT(fast, slow + 3);
}

TEST(StillMeters, ServeTheMovingValuesOfOneMomentOverAndOver)
{
    standin::Options options;
    options.movingMeters = true;
    // With a time of 0 or more, the moving values of that moment are served each time.
    options.stillMetersAtMs = 700;
    ConsoleStandin console(options);
    ASSERT_TRUE(console.start(0));
    Client editor(console.getPort());
    ASSERT_TRUE(editor.bound);
    editor.send(Msg("/batchsubscribe").s("meters/1").s("/meters/1").i(0).i(0).i(1));
    editor.drain(20);
    const auto batches = editor.receiveAll("meters/1", 3);
    ASSERT_EQ(batches.size(), 3u);
    const Reply first(batches[0]);
    // The expected words come from the same public function for 700 ms, so the test needs no table
    // of its own.
    const std::vector<uint32_t> words = ConsoleStandin::movingMeterWords(1, 700);
    ASSERT_EQ(first.blob.size(), 4u + 4u * words.size());
    for (size_t i = 0; i < words.size(); ++i)
    {
        float level;
        std::memcpy(&level, &words[i], sizeof level);
        EXPECT_EQ(floatAt(first, i), level) << i;
    }
    // The clock went on between the batches, so equal blobs show that the time is held.
    for (size_t b = 1; b < batches.size(); ++b)
        EXPECT_EQ(Reply(batches[b]).blob, first.blob) << b;
}

TEST(StandinEffects, SlotsStartWithTheBuiltinConsoleState)
{
    // Not started: the tree is filled by the constructor, and reading it needs no socket.
    const ConsoleStandin console;
    const char* const types[] = { "HALL", "PLAT", "DLY", "CRS", "GEQ2", "GEQ2", "GEQ2", "GEQ2" };
    for (int slot = 1; slot <= 8; ++slot)
        EXPECT_EQ(console.getValue("/fx/" + std::to_string(slot) + "/type"), types[slot - 1]) << slot;
    // Only the beginning is compared, as the line goes on with further parameters.
    EXPECT_EQ(console.nodeLine("fx/1/par").rfind("/fx/1/par 20 1.57 60 5k74", 0), 0u) << console.nodeLine("fx/1/par");
    EXPECT_EQ(console.nodeLine("fx/1/source").rfind("/fx/1/source MIX13 MIX13", 0), 0u);

    standin::Options fresh;
    fresh.builtinEffects = false;
    const ConsoleStandin plain(fresh);
    // Slot 2 must differ from the built-in state's type; which type it has instead is left open.
    EXPECT_NE(plain.getValue("/fx/2/type"), "PLAT");
}

// The states blob and the USB names as the recorder page subscribes them.
class UsbStick : public Loopback
{
protected:
    void SetUp() override
    {
        Loopback::SetUp();
        // Folders stand both first and between two files, so the tests can try choosing one and
        // stepping over one.
        console.setUsbFiles({ "[Live]", "Intro.wav", "Song 2.wav", "[Old]", "Outro.wav" });
    }

    // Subscribes to a short form of the blob, three words and the title, and returns the first one
    // that comes.
    Reply states()
    {
        Msg m("/formatsubscribe");
        m.s("hidden/states");
        for (const char* p : { "/-stat/usbmounted", "/-usb/dir/dirpos", "/-usb/dir/maxpos", "/-usb/title" })
            m.s(p);
        editor->send(m.i(0).i(0).i(4));
        return Reply(editor->receiveFrom("hidden/states"));
    }

    std::string title() { return console.getValue("/-stat/tape/title"); }
};

TEST_F(UsbStick, ReportsTheStickAndItsNames)
{
    const Reply s = states();
    // After the count word come three numbers and a text field of 32 bytes, 52 bytes in all.
    ASSERT_EQ(s.blob.size(), 4u + 3u * 4u + 32u);
    EXPECT_EQ(s.word(1), 1u) << "mounted";
    EXPECT_EQ(s.word(2), 0u) << "dirpos";
    EXPECT_EQ(s.word(3), 5u) << "maxpos";

    // Entries 1 to 6: the five names and one empty field past the listing.
    editor->send(Msg("/formatsubscribe").s("usb/dirnames1").s("/-usb/dir/***/name").i(1).i(6).i(20));
    const Reply names(editor->receiveFrom("usb/dirnames1"));
    ASSERT_EQ(names.blob.size(), 4u + 6u * 32u);
    // Six names of 32 bytes make 192 bytes, which the count word gives as 48 words.
    EXPECT_EQ(names.word(0), 48u);
    const char* const expected[] = { "[Live]", "Intro.wav", "Song 2.wav", "[Old]", "Outro.wav", "" };
    // Field i starts at byte 4 + 32 x i, and a zero byte ends its text within the field.
    for (size_t i = 0; i < 6; ++i)
        EXPECT_STREQ(names.blob.c_str() + 4 + 32 * i, expected[i]) << i;

    console.setUsbFiles({});
    // The old subscription is ended and its blobs are drained, so that the next blob under the
    // same name shows the empty stick.
    editor->send(Msg("/unsubscribe"));
    ASSERT_TRUE(console.waitFor("/unsubscribe", 1, 1000));
    editor->drain();
    const Reply unmounted = states();
    EXPECT_EQ(unmounted.word(1), 0u);
    EXPECT_EQ(unmounted.word(3), 0u);
}

TEST_F(UsbStick, PlayerLoadsFilesAndStepsOverFolders)
{
    struct Step
    {
        const char* address;
        int value;
        const char* title;
    };
    // The steps build on each other. Entries count from 1, so 2 is "Intro.wav" and 1 is a folder,
    // which leaves the title alone. Stepping on from "Outro.wav" finds no further file, stepping
    // back passes over "[Old]" again, and entry 9 lies beyond the five names.
    const Step steps[] = {
        { "/-action/recselect", 2, "Intro.wav" }, { "/-action/recselect", 1, "Intro.wav" }, // a folder stays closed
        { "/-action/playtrack", 1, "Song 2.wav" }, { "/-action/playtrack", 1, "Outro.wav" },  // over "[Old]"
        { "/-action/playtrack", 1, "Outro.wav" },  { "/-action/playtrack", -1, "Song 2.wav" },
        { "/-action/recselect", 9, "Song 2.wav" },
    };
    for (const Step& step : steps)
    {
        SCOPED_TRACE(std::string(step.address) + " " + std::to_string(step.value));
        // Without this the wait below would be satisfied at once by an earlier step with the same
        // address.
        console.clearReceived();
        editor->send(Msg(step.address).i(step.value));
        ASSERT_TRUE(console.waitFor(step.address, 1, 1000));
        editor->drain(30);
        EXPECT_EQ(title(), step.title);
    }
}

// Commands change the console's own state; what they change is reported to
// the sender and to every client that asked for changes.
TEST_F(Loopback, AppliesCommandsToItsOwnState)
{
    Client other(console.getPort());
    other.send(Msg("/kremote"));
    ASSERT_TRUE(console.waitFor("/kremote", 1, 1000));
    struct Case
    {
        const char* command;
        int value;
        const char* path; // what follows
        const char* before;
        const char* after;
    };
    // Each row sets its path to "before", sends the command and expects "after". Rows with equal
    // texts show a command that must leave the value alone.
    const Case cases[] = {
        { "/-action/setrtasrc", 101, "/-stat/rtasource", "0", "101" },
        { "/-action/setrtasrc", -1, "/-stat/rtasource", "101", "101" }, // -1 keeps the source
        { "/-action/clearsolo", 1, "/-stat/solosw/03", "ON", "OFF" },
        { "/-action/clearsolo", 1, "/-stat/solo", "ON", "OFF" },
        { "/-action/homescreen", 1, "/-stat/screen/screen", "FX", "CHAN" },
        { "/-action/goscene", 5, "/-show/prepos/current", "-1", "5" },   // the show control works with scenes
        { "/-action/gocue", 7, "/-show/prepos/current", "5", "5" },      // ... not with cues
        { "/-action/setposition", 90000, "/-stat/urec/etime", "0", "90000" },
    };
    // Decides which of the two recall commands moves the show position: with scenes, goscene 5
    // sets it and gocue 7 leaves it at 5.
    ASSERT_TRUE(console.setValue("/-prefs/show_control", "SCENES"));
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.command) + " " + c.path);
        ASSERT_TRUE(console.setValue(c.path, c.before));
        // Makes sure that the starting value was taken; otherwise a command that did nothing could
        // pass.
        ASSERT_EQ(console.getValue(c.path), c.before);
        editor->send(Msg(c.command).i(c.value));
        const Reply echo(editor->receive());
        EXPECT_EQ(echo.address, c.command) << "the command's own echo comes first";
        EXPECT_EQ(console.getValue(c.path), c.after);
        // A message about the path is expected only when its value really changes.
        if (std::strcmp(c.before, c.after) != 0)
        {
            EXPECT_FALSE(editor->receiveFrom(c.path).empty());
            EXPECT_FALSE(other.receiveFrom(c.path).empty());
        }
        // One command can change several parameters, and the other client also gets the command's
        // echo. Both sockets are emptied so that the next row starts clean.
        editor->drain(30);
        other.drain(30);
    }
}

TEST_F(Loopback, InitialisesAllToTheBuiltinState)
{
    ASSERT_TRUE(console.setValue("/ch/01/config/name", "Kick"));
    // Set to the opposite of the built-in state, so that "ON" below can only come from the
    // command.
    ASSERT_TRUE(console.setValue("/ch/01/mix/on", "OFF"));
    editor->send(Msg("/-action/initall").i(1));
    EXPECT_EQ(Reply(editor->receive()).address, "/-action/initall");
    EXPECT_EQ(console.getValue("/ch/01/config/name"), "");
    EXPECT_EQ(console.getValue("/ch/01/config/color"), "YE");
    EXPECT_EQ(console.getValue("/ch/01/mix/on"), "ON");
    // Unlike the commands above, this one sends no message for each parameter it changes.
    EXPECT_TRUE(editor->receive(100).empty()) << "the editor reads the state back itself";
}

TEST(Script, ReadsTimesAndLines)
{
    std::vector<standin::ScriptStep> steps;
    std::string error;
    ASSERT_TRUE(standin::parseScript("# screens\n"
                                     "500 /-stat/screen/FX/page FX3\n"
                                     "\n"
                                     "  100   /ch/01/mix ON -10 ON +5  \n"
                                     "500 /fx/2 HALL\n",
                                     steps, error));
    // The comment and the blank line give no step. The step at 100 moves to the front, and the two
    // at 500 stay as they stood in the text.
    ASSERT_EQ(steps.size(), 3u);
    EXPECT_EQ(steps[0].atMs, 100u);
    EXPECT_EQ(steps[0].line, "/ch/01/mix ON -10 ON +5");
    EXPECT_EQ(steps[1].line, "/-stat/screen/FX/page FX3") << "equal times keep their order";
    EXPECT_EQ(steps[2].line, "/fx/2 HALL");

    // In turn: no time, no text, a negative time, and a time that is not written in plain digits.
    for (const char* bad : { "/ch/01/mix ON\n", "100\n", "-5 /ch/01/mix ON\n", "1e3 /ch/01/mix ON\n" })
    {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(standin::parseScript(std::string("10 /-stat/solo ON\n") + bad, steps, error));
        EXPECT_EQ(error.rfind("line 2:", 0), 0u) << error;
    }
}

// A console's texts are 8-bit: a script sends its bytes as written, even
// where they would be malformed UTF-8.
TEST(Script, KeepsTheBytesOfItsTexts)
{
    // The literal is split after the escapes because "C" and "E" are hex digits and would be read
    // as part of the escape before them.
    const std::string change = "/-show/showfile/scene/007/name \"AB\xf0\x80\x80\x81\xe0\x80\xaf"
                               "CD\xc0\x80"
                               "EF Caf\xe9\"";
    std::vector<standin::ScriptStep> steps;
    std::string error;
    // The carriage return belongs to the line ending and must not end up in the step's text.
    ASSERT_TRUE(standin::parseScript("100 " + change + "\r\n", steps, error)) << error;
    ASSERT_EQ(steps.size(), 1u);
    EXPECT_EQ(steps[0].line, change);
}

// A console-side change reaches the client that spoke last and the
// "/kremote" clients as the parameter messages of what it names.
TEST_F(Loopback, SendsConsoleSideChangesAtOnceAndByScript)
{
    Client other(console.getPort());
    // Set before anyone asked for changes, so the times do not count yet: even the step at 0 ms
    // has to wait.
    console.setScript({ { 0, "/-stat/screen/FX/page FX3" }, { 300, "/fx/2 HALL" } });
    // Makes the editor the client that spoke last, which alone must not start the script.
    editor->send(Msg("/status"));
    editor->drain();
    juce::Thread::sleep(100);
    EXPECT_EQ(console.scriptStepsSent(), 0u) << "the script waits for a client that asks for changes";

    // Starts the script's clock, and also makes this client the last one to speak, so the editor
    // no longer gets the changes.
    other.send(Msg("/kremote"));
    const uint32_t asked = juce::Time::getMillisecondCounter();
    const Reply page(other.receiveFrom("/-stat/screen/FX/page"));
    // The text "FX3" is sent as its index, 3.
    EXPECT_EQ(page.ints, std::vector<int>{ 3 });
    const Reply type(other.receiveFrom("/fx/2/type", 2000));
    const uint32_t arrived = juce::Time::getMillisecondCounter();
    ASSERT_EQ(type.ints.size(), 1u);
    EXPECT_EQ(console.getValue("/fx/2/type"), "HALL");
    // The second step is due 300 ms after the request; the lower limit leaves some room for the
    // clocks' reading.
    EXPECT_GE(arrived - asked, 250u);
    EXPECT_EQ(console.scriptStepsSent(), 2u);

    EXPECT_TRUE(editor->receive(100).empty()) << "the editor neither asked for changes nor spoke last";

    // The editor speaks last again, so the next change must reach it as well as the client that
    // asked for changes.
    editor->send(Msg("/status"));
    editor->drain();
    ASSERT_TRUE(console.sendChange("/ch/01/mix ON -10 ON +5"));
    for (Client* c : { editor.get(), &other })
    {
        std::vector<std::string> addresses;
        // The first wait is longer, as the messages may take a moment to come; after that a gap of
        // 100 ms counts as the end.
        for (std::string d = c->receive(300); !d.empty(); d = c->receive(100))
            addresses.push_back(Reply(d).address);
        // The line gives four values, but a node sends every parameter child it has, so more
        // messages may follow. Only the first four are compared, in the order of the values in the
        // line.
        ASSERT_GE(addresses.size(), 4u);
        EXPECT_EQ(std::vector<std::string>(addresses.begin(), addresses.begin() + 4),
                  (std::vector<std::string>{ "/ch/01/mix/on", "/ch/01/mix/fader", "/ch/01/mix/st", "/ch/01/mix/pan" }));
    }
    // The tree gives the value back in its own text form, so "-10" reads as "-10.0".
    EXPECT_EQ(console.getValue("/ch/01/mix/fader"), "-10.0");
    EXPECT_FALSE(console.sendChange("/no/such/node 1"));
}
} // namespace
