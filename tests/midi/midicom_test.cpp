/*
 * Drives the communicator through the fake device catalogue: the tests choose devices by name,
 * send messages or hand over a lower display row, then read back the catalogue's event log,
 * recorded messages and fault counters. The communicator owns the catalogue, while the fixture
 * keeps a plain pointer for looking into it. Direct sends are read back as soon as the calls
 * return. A deferred row goes out later from the communicator's own thread, so those tests poll
 * with waitFor or sleep for a few periods before they judge the result.
 */
#include "fakeports.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <mutex>
#include <thread>

using namespace std::chrono_literals;

namespace
{
// Polls until done() holds or the time is up; true when it held.
template <class F> bool waitFor(F done, std::chrono::milliseconds limit = 2000ms)
{
    // The condition is tested before the clock, so one that already holds returns true whatever
    // the limit. The steady clock keeps the limit independent of changes to the system time.
    const auto end = Clock::now() + limit;
    while (!done())
    {
        if (Clock::now() > end)
            return false;
        std::this_thread::sleep_for(2ms);
    }
    return true;
}

// Builds a 15-byte text message: seven header bytes ending in the position, six characters, a '|'
// and the end byte. A cell takes seven positions, so strip 2 is at 14 in the upper row and at 56 +
// 14 = 70 in the lower. The text must have six characters, which is why short names are padded
// with spaces.
Bytes cell(int position, const char* text)
{
    Bytes m = { 0xF0, 0x00, 0x00, 0x66, 0x14, 0x12, static_cast<uint8_t>(position) };
    for (int i = 0; i < 6; ++i)
        m.push_back(static_cast<uint8_t>(text[i]));
    m.push_back('|');
    m.push_back(0xF7);
    return m;
}

// The whole lower display row with every text byte set to c.
Bytes lowerRow(char c)
{
    Bytes m(midi::CMidiCom::rowSize, static_cast<uint8_t>(c));
    // 0x38 is 56, the first position of the lower row. The header and the end byte overwrite the
    // fill, leaving c only in the text bytes.
    const uint8_t head[] = { 0xF0, 0x00, 0x00, 0x66, 0x14, 0x12, 0x38 };
    std::copy(std::begin(head), std::end(head), m.begin());
    m.back() = 0xF7;
    return m;
}

class MidiComTest : public ::testing::Test
{
protected:
    MidiComTest()
    {
        // The pointer has to be taken before the catalogue is moved into the communicator, because
        // c is empty afterwards.
        auto c = std::make_unique<FakeCatalogue>();
        ports = c.get();
        ports->inputs = { "In A", "In B" };
        ports->outputs = { "Out A", "Out B" };
        com = std::make_unique<midi::CMidiCom>(std::move(c));
    }

    // Not owned; valid only while com is alive.
    FakeCatalogue* ports;
    std::unique_ptr<midi::CMidiCom> com;
};

using Events = std::vector<std::string>;

TEST_F(MidiComTest, InputIsChosenByName)
{
    com->setMidiInputDevice("In A");
    com->setMidiInputDevice("In A");
    EXPECT_EQ(ports->events, Events{ "open in In A" }) << "the same name again does nothing";
    EXPECT_EQ(ports->callback.load(), &com->inputCallback());
    EXPECT_TRUE(com->inputEnabled());

    com->setMidiInputDevice("In B");
    // The old input closes before the new one opens. In the other order the fake's closing input
    // would clear the callback that the new one had just registered.
    EXPECT_EQ(ports->events, (Events{ "open in In A", "close in In A", "open in In B" }));

    for (const char* none : { "No such device", "" })
    {
        // Each round has to start from an open input; otherwise the empty name would be tried with
        // nothing left to close.
        com->setMidiInputDevice("In B");
        com->setMidiInputDevice(none);
        EXPECT_EQ(ports->callback.load(), nullptr) << '"' << none << "\" registers no callback";
        EXPECT_FALSE(com->inputEnabled());
    }
}

std::mutex decodedMutex;
std::vector<Bytes> decoded;

void recordDecoded(const juce::MidiMessage& m)
{
    const std::lock_guard<std::mutex> lock(decodedMutex);
    decoded.emplace_back(m.getRawData(), m.getRawData() + m.getRawDataSize());
}

TEST_F(MidiComTest, InputReachesTheDecoderOnTheInputThread)
{
    decoded.clear();
    com->setMidiInputDevice("In A");
    // Joining the thread before returning lets the test read decoded without taking its mutex.
    const auto deliverAll = [this] {
        std::thread([this] {
            ports->deliver(juce::MidiMessage(0x90, 0x10, 0x7F));
            ports->deliver(juce::MidiMessage(0xE0, 0x00, 0x40));
        }).join();
    };
    deliverAll();
    EXPECT_TRUE(decoded.empty()) << "without a decoder every message is ignored";

    com->inputCallback().decoder = recordDecoded;
    deliverAll();
    EXPECT_EQ(decoded, (std::vector<Bytes>{ { 0x90, 0x10, 0x7F }, { 0xE0, 0x00, 0x40 } }));

    com->setMidiInputDevice("No such device");
    deliverAll();
    EXPECT_EQ(decoded.size(), 2u) << "nothing is received from a closed input";
}

// The second byte numbers the sends from 1 to 4, so the recording shows which device got which.
// Number 2 follows an unknown name and still reaches Out A: unlike an input, an output stays open
// when the new name matches nothing.
TEST_F(MidiComTest, OutputFollowsTheLastNameThatMatchedADevice)
{
    com->setMidiOutputDevice("Out A");
    com->sendMessage(0x90, 1, 127);
    com->setMidiOutputDevice("No such device");
    com->sendMessage(0x90, 2, 127);
    com->setMidiOutputDevice("Out B");
    com->sendMessage(0x90, 3, 127);
    com->setMidiOutputDevice("Out B");
    com->sendMessage(0x90, 4, 127);

    std::vector<std::pair<std::string, int>> got;
    for (const SentMessage& m : ports->sent())
        got.emplace_back(m.device, m.bytes[1]);
    const std::vector<std::pair<std::string, int>> expected = { { "Out A", 1 }, { "Out A", 2 }, { "Out B", 3 },
                                                                 { "Out B", 4 } };
    EXPECT_EQ(got, expected);
    // The new output opens before the old one closes, the reverse of the order for inputs.
    EXPECT_EQ(ports->events, (Events{ "open out Out A", "open out Out B", "close out Out A" }))
        << "choosing the open output again keeps it open";
    EXPECT_EQ(ports->closesWithoutLock, 0) << "the old output is closed under the MIDI connection lock";
    EXPECT_TRUE(com->isThreadRunning());
}

TEST_F(MidiComTest, MessagesAndCellsAreSentWholeWithSevenBitText)
{
    com->setMidiOutputDevice("Out A");
    com->sendMessage(0x90, 0x18, 0x7F);
    // Only the low eight bits of each argument survive: 0x1E3 becomes 0xE3 and 0x17F becomes 0x7F.
    com->sendMessage(0x1E3, 0x17F, 0x3F);

    struct Case
    {
        Bytes given;
        Bytes sent;
    };
    // The last case covers the edges of the mapping: 0xA9 and 0x80 become '?', 0xFF becomes y,
    // 0xDF a single s, and 0xD7, the multiplication sign, x. One byte always yields one byte, so
    // the cell keeps its length.
    const Case cases[] = {
        { cell(70, "Snare "), cell(70, "Snare ") },
        // Latin-1 letters become their plain letters; other upper bytes '?'.
        { cell(14, "Caf\xE9 \xC4"), cell(14, "Cafe A") },
        { cell(0, "\xA9\x80\xFF\xDF\xD7-"), cell(0, "??ysx-") },
    };
    for (const Case& c : cases)
        com->sendSysExMessage(c.given.data());

    const std::vector<SentMessage> sent = ports->sent();
    ASSERT_EQ(sent.size(), 2 + std::size(cases));
    EXPECT_EQ(sent[0].bytes, (Bytes{ 0x90, 0x18, 0x7F }));
    EXPECT_EQ(sent[1].bytes, (Bytes{ 0xE3, 0x7F, 0x3F })) << "each byte truncated";
    for (size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(sent[2 + i].bytes, cases[i].sent) << "cell " << i;
}

TEST_F(MidiComTest, NothingIsSentWithoutAnOutputAndTheRowWaitsForOne)
{
    ports->outputs.clear();
    const Bytes row = lowerRow('x');
    com->sendMessage(0x90, 0x18, 0x7F);
    com->sendSysExMessage(cell(0, "Kick  ").data());
    com->deferLowerRow(row.data());
    com->setMidiOutputDevice("Out A");
    EXPECT_FALSE(com->outputOpen());
    // Three periods give the row ample time to be lost or wrongly marked as sent while no output
    // is open.
    std::this_thread::sleep_for(3 * std::chrono::milliseconds(midi::CMidiCom::periodMs));
    EXPECT_TRUE(com->rowWaiting());

    ports->outputs = { "Out A" };
    com->setMidiOutputDevice("Out A");
    ASSERT_TRUE(waitFor([this] { return !ports->sent().empty(); }));
    const std::vector<SentMessage> sent = ports->sent();
    ASSERT_EQ(sent.size(), 1u) << "only the waiting row; the dropped sends stay dropped";
    EXPECT_EQ(sent[0].bytes, row);
    EXPECT_FALSE(com->rowWaiting());
}

TEST_F(MidiComTest, QuickRowChangesGoOutAsOneMessageWithinAPeriod)
{
    com->setMidiOutputDevice("Out A");
    const Bytes first = lowerRow('1');
    Bytes second = lowerRow('2');
    second[7] = 0xE8; // è, made 7-bit on the way
    const auto start = Clock::now();
    com->deferLowerRow(first.data());
    // The second row arrives while the first is still waiting and takes its place, so only the
    // second is expected at the sink.
    std::this_thread::sleep_for(30ms);
    com->deferLowerRow(second.data());
    ASSERT_TRUE(waitFor([this] { return !ports->sent().empty(); }));
    // Further periods pass so that a late extra message would be recorded and break the count of
    // one.
    std::this_thread::sleep_for(3 * std::chrono::milliseconds(midi::CMidiCom::periodMs));

    const std::vector<SentMessage> sent = ports->sent();
    ASSERT_EQ(sent.size(), 1u);
    second[7] = 'e';
    EXPECT_EQ(sent[0].bytes, second);
    // Timed from the first row, so a later change must not restart the wait.
    EXPECT_LE(sent[0].at - start, 100ms);

    // A row changing every 10 ms goes out at most once per period.
    for (int i = 0; i < 50; ++i)
    {
        // The temporary row is gone after this statement, so its pointer must not be needed later.
        com->deferLowerRow(lowerRow(static_cast<char>('a' + i % 26)).data());
        std::this_thread::sleep_for(10ms);
    }
    ASSERT_TRUE(waitFor([this] { return !com->rowWaiting(); }));
    const std::vector<SentMessage> rows = ports->sent();
    // rows[0] comes from the first half of the test, so the gaps are checked from rows[1] to
    // rows[2] onwards. The 95 ms bound leaves a little room for timer jitter.
    for (size_t i = 2; i < rows.size(); ++i)
        EXPECT_GE(rows[i].at - rows[i - 1].at, 95ms) << "row " << i;
    EXPECT_EQ(rows.back().bytes, lowerRow('a' + 49 % 26)) << "the last row written goes out";
}

TEST_F(MidiComTest, ConcurrentSendsReachTheSinkWhole)
{
    com->setMidiOutputDevice("Out A");
    // The free midi_ functions used by the threads below reach the communicator through this
    // global, so it is cleared only after they are joined.
    midicom = com.get();
    // The decoder itself sends, so the input thread enters the send path from inside the input
    // callback.
    com->inputCallback().decoder = [](const juce::MidiMessage&) { midi_sendSysExMessage(cell(7, "Input ").data()); };
    com->setMidiInputDevice("In A");
    constexpr int rounds = 300;

    // The message queue thread's feedback, the surface input and the
    // deferred row, while the message thread switches outputs and sends.
    std::thread queueThread([] {
        for (int i = 0; i < rounds; ++i)
            midi_sendMessage(0xE0, 0x7F, 0x40);
    });
    std::thread inputThread([this] {
        for (int i = 0; i < rounds; ++i)
            ports->deliver(juce::MidiMessage(0x90, 0x20, 0x7F));
    });
    std::thread rowThread([this] {
        const Bytes row = lowerRow('r');
        for (int i = 0; i < 20; ++i)
        {
            com->deferLowerRow(row.data());
            std::this_thread::sleep_for(5ms);
        }
    });
    for (int i = 0; i < rounds; ++i)
    {
        midi_sendSysExMessage(cell(0, "Main  ").data());
        // Switches on every tenth round, starting with Out B at 0 and Out A at 10, which makes 30
        // switches during the sends.
        if (i % 10 == 0)
            com->setMidiOutputDevice(i % 20 == 0 ? "Out B" : "Out A");
    }
    queueThread.join();
    inputThread.join();
    rowThread.join();
    ASSERT_TRUE(waitFor([this] { return !com->rowWaiting(); }));
    midicom = nullptr;

    // counts[0] holds the queue thread's messages, counts[1] the input and main cells together,
    // and counts[2] every message. The total exceeds the other two only if at least one row was
    // sent.
    int counts[3] = {};
    for (const SentMessage& m : ports->sent())
    {
        if (m.bytes == Bytes{ 0xE0, 0x7F, 0x40 })
            ++counts[0];
        else if (m.bytes == cell(7, "Input ") || m.bytes == cell(0, "Main  "))
            ++counts[1];
        else
            EXPECT_EQ(m.bytes, lowerRow('r'));
        ++counts[2];
    }
    EXPECT_EQ(counts[0], rounds) << "no send is lost while the output is replaced";
    EXPECT_EQ(counts[1], 2 * rounds);
    EXPECT_GT(counts[2], counts[0] + counts[1]) << "the deferred row went out too";
    EXPECT_EQ(ports->overlappingSends, 0);
    EXPECT_EQ(ports->closesWithoutLock, 0);
}

TEST_F(MidiComTest, TheThreadStopsPromptly)
{
    com->setMidiOutputDevice("Out A");
    const Bytes row = lowerRow('s');
    com->deferLowerRow(row.data());
    std::this_thread::sleep_for(20ms);
    // JUCE's stopThread returns true only if the thread ended by itself within the limit, so a
    // thread that slept through the stop request would fail here.
    EXPECT_TRUE(com->stopThread(200)) << "stopped while a row waits";

    // Naming the output that is already open must start the stopped thread again, and the row left
    // waiting then goes out.
    com->setMidiOutputDevice("Out A");
    ASSERT_TRUE(waitFor([this] { return !com->rowWaiting(); }));
    std::this_thread::sleep_for(2 * std::chrono::milliseconds(midi::CMidiCom::periodMs));
    EXPECT_TRUE(com->stopThread(200)) << "stopped while idle";
}
} // namespace
