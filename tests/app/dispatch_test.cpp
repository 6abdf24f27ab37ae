// The dispatch itself: every record reaches every stage in the fixed order,
// a framework message is decoded safely, and a direct send reaches the
// console only while the link is connected.
#include "dispatch_fixture.h"
#include "common/network_guard.h"

#include "app/RecordDispatch.h"

#include "link/MyMessage.h"
#include "link/OscCom.h"
#include "link/linktest.h"

#include <ifaddrs.h>
#include <net/if.h>

namespace
{
// Appends its name to a log shared by the stages of one test, so the log's order is the order in
// which the stages were called. It keeps only a reference, so the log must outlive it.
class RecordingStage : public DispatchStage
{
public:
    RecordingStage(std::string n, Log& l) : name(std::move(n)), log(l) {}
    void processMessage(sMSG* record) override
    {
        log.push_back(name);
        // A stage scribbling on its record must not change what later
        // stages see.
        record->kind = 0;
    }
    const std::string name;
    Log& log;
};

// Indexed by stage number, so the order here is the expected call order. A new stage needs its
// name at its own place: a short list leaves null entries at the end, which cannot become a
// std::string.
const char* const stageNames[RecordDispatch::stageCount] = {
    "channel editor", "strip area", "top bar", "setup",    "routing",         "scenes",   "library",
    "monitor",        "assign",     "recorder", "meters",  "analyser",        "sections", "follow-up",
};

// Keeps the kind as it arrives, which shows whether an earlier stage's write leaked through.
class KindCheck : public DispatchStage
{
public:
    void processMessage(sMSG* record) override { kinds.push_back(record->kind); }
    std::vector<int> kinds;
};

TEST(RecordDispatch, EveryRecordReachesEveryStageInOrder)
{
    Log log;
    // Held by pointer because the dispatch is given raw addresses, which must stay valid while
    // this vector grows.
    std::vector<std::unique_ptr<RecordingStage>> stages;
    RecordDispatch dispatch;
    for (int s = 0; s < RecordDispatch::stageCount; ++s)
    {
        // Filled out of order: the place decides, not the call order.
        const int place = RecordDispatch::stageCount - 1 - s;
        // With 14 stages, s = 0 fills place 13, "follow-up", and s = 13 fills place 0, "channel
        // editor".
        stages.push_back(std::make_unique<RecordingStage>(stageNames[place], log));
        dispatch.setStage(static_cast<RecordDispatch::Stage>(place), stages.back().get());
    }
    KindCheck last;
    const Log expected(std::begin(stageNames), std::end(stageNames));
    for (uint8_t kind : { MSG_NOTIFY, MSG_METERS, MSG_TICK, MSG_OSCPACKET })
    {
        SCOPED_TRACE(static_cast<char>(kind));
        // Without this the second kind would be compared with the entries of two rounds.
        log.clear();
        sMSG record{};
        record.kind = kind;
        dispatch.dispatch(record);
        EXPECT_EQ(log, expected);
    }
    // The recording stages before this one still set kind to 0, so seeing MSG_NOTIFY here proves
    // that their writes stayed in their own records.
    dispatch.setStage(RecordDispatch::followUp, &last);
    sMSG record{};
    record.kind = MSG_NOTIFY;
    dispatch.dispatch(record);
    EXPECT_EQ(last.kinds, std::vector<int>{ MSG_NOTIFY });
}

TEST(RecordDispatch, AbsentStagesPassRecordsOn)
{
    RecordDispatch dispatch;
    // A place nobody has filled must already hold a stage.
    for (int place = 0; place < RecordDispatch::stageCount; ++place)
        ASSERT_NE(dispatch.stage(static_cast<RecordDispatch::Stage>(place)), nullptr);
    KindCheck last;
    dispatch.setStage(RecordDispatch::followUp, &last);
    // Setting null must leave a stage that passes records on, not a null pointer.
    dispatch.setStage(RecordDispatch::topBar, nullptr);
    EXPECT_NE(dispatch.stage(RecordDispatch::topBar), nullptr);
    sMSG record{};
    record.kind = MSG_TICK;
    dispatch.dispatch(record);
    EXPECT_EQ(last.kinds, std::vector<int>{ MSG_TICK });
}

TEST(RecordDispatch, DecodesOnlyWholeRecords)
{
    sMSG sent{};
    sent.kind = MSG_NOTIFY;
    sent.type = NODE_GATE;
    sent.index = 12;
    // Just a recognisable pointer value: it is compared below, never followed.
    sent.payload = &sent;
    struct Case
    {
        size_t size;
        bool decoded;
    };
    // 16 bytes is the smallest size accepted and 15 is one short; at 20 the surplus is ignored.
    for (const Case c : { Case{ 16, true }, Case{ 20, true }, Case{ 15, false }, Case{ 0, false } })
    {
        SCOPED_TRACE(c.size);
        // The block holds at least a whole record even for sizes 0 and 15, so the copy fits and
        // only the size passed to the message differs.
        std::vector<char> block(std::max<size_t>(c.size, sizeof sent), 0);
        std::memcpy(block.data(), &sent, sizeof sent);
        const MyMessage message(MYMSG_RECORD, block.data(), c.size);
        sMSG got{};
        EXPECT_EQ(RecordDispatch::decode(message, got), c.decoded);
        if (c.decoded)
        {
            EXPECT_EQ(got.kind, sent.kind);
            EXPECT_EQ(got.type, sent.type);
            EXPECT_EQ(got.index, sent.index);
            EXPECT_EQ(got.payload, sent.payload);
        }
    }
    // The framework's own messages are not records.
    class Other : public juce::Message
    {
    };
    sMSG got{};
    EXPECT_FALSE(RecordDispatch::decode(Other(), got));
}

using DirectSend = DispatchTest;

TEST_F(DirectSend, ReachesTheConsoleOnlyWhileConnected)
{
    if (!onlyLoopback())
        GTEST_SKIP() << "needs a private network namespace with loopback only";
    linktest::StandIn console;
    // Without a bound socket, the check that nothing arrives would pass for the wrong reason.
    ASSERT_TRUE(console.bound);
    auto link = std::make_unique<osc::OscCom>();
    link->openLink("127.0.0.1");
    // The global only borrows the link; the unique_ptr still owns it.
    osc_comm = link.get();
    Cparam* oscOn = root->stat->oscOn;

    link->connected = false;
    osc::sendDirect(oscOn);
    EXPECT_EQ(console.receive(200), "");

    link->connected = true;
    osc::sendDirect(oscOn);
    char expected[UdpConnection::maxDatagram];
    // The length is needed because OSC pads with zero bytes, where a plain C string would end.
    const int length = oscOn->getOscMessage(expected);
    EXPECT_EQ(console.receive(), std::string(expected, static_cast<size_t>(length)));
    // Sent while connected, so the link state cannot be what stops the null parameter.
    osc::sendDirect(nullptr);

    link->connected = false;
    // Cleared before the link is destroyed at the end of the scope, or the global would dangle.
    osc_comm = nullptr;
}
} // namespace
