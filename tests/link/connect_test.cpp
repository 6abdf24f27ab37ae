// The connection logic against the console stand-in on 127.0.0.1: the
// console list, selecting and connecting, the firmware gate, the sync
// decision, the console model, and the discovery requests.
#include "linkfixture.h"
#include "standin/ConsoleStandin.h"
#include "standin/HostileShapes.h"

#include "link/ConnectLogic.h"
#include "model/builtin.h"
#include "model/prefs.h"

#include <algorithm>
#include <cstdlib>

using namespace linktest;

namespace
{
// Stands in for the page: every call is appended to calls as a short text, in the order made, and
// the questions are answered at once from syncAnswer and confirm. The tests compare or count these
// texts, so changing a wording here makes an expected count miss it.
class RecordingView : public osc::ConnectView
{
public:
    void showIncompatibleFirmware() override { calls.emplace_back("firmware alert"); }
    void showStatusUnanswered() override { calls.emplace_back("unanswered alert"); }
    SyncAnswer askSyncDirection() override
    {
        calls.emplace_back("sync?");
        return syncAnswer;
    }
    bool confirmPcToMixer() override
    {
        calls.emplace_back("pc to mixer?");
        return confirm;
    }
    bool confirmNewDevice() override
    {
        calls.emplace_back("new device?");
        return confirm;
    }
    void setConnectToggle(bool on) override { calls.push_back(on ? "toggle on" : "toggle off"); }
    void devicesChanged() override { calls.emplace_back("devices"); }
    void selectRow(int row) override { calls.push_back("select " + std::to_string(row)); }

    // Compares the whole text, so "select 1" does not count "select 10".
    size_t count(const std::string& call) const { return static_cast<size_t>(std::count(calls.begin(), calls.end(), call)); }

    // The initial answers decline: a test that sets nothing cancels the transfer question and
    // refuses both confirmations, which share the one flag below.
    SyncAnswer syncAnswer = SyncAnswer::cancel;
    bool confirm = false;
    std::vector<std::string> calls;
};

// Keeps arrival order and duplicates, since the tests check both which address came first and how
// often each came.
std::vector<std::string> addressesOf(const std::vector<standin::Received>& received)
{
    std::vector<std::string> addresses;
    for (const auto& r : received)
        addresses.push_back(r.address);
    return addresses;
}

class Connect : public LinkFixture
{
protected:
    void SetUp() override { osc::setClock(nullptr); }

    // The stand-in answers as options say; the link aims at it, searching.
    void startConsole(standin::Options options = {})
    {
        console = std::make_unique<standin::ConsoleStandin>(options);
        // A fatal assertion in a helper leaves only the helper: if the start fails, the link is
        // not opened, the failure is recorded and the calling test runs on.
        ASSERT_TRUE(console->start()) << "run inside a private network namespace";
        // Replies that the link receives now reach the logic under test instead of the fixture's
        // own recorder.
        com.connection = &logic;
        com.openLink("127.0.0.1");
    }

    // Discovery by the stored address; the reply becomes the first row.
    void discover()
    {
        // The 9 is the length of the address text.
        root->guiprefs->ipaddr->setString("127.0.0.1", 9);
        osc::ConnectLogic::findDevices();
        // Waits for exactly one row. A row left from an earlier round would end the wait at once,
        // before any new reply, so the looping tests call rescan_devices() first.
        ASSERT_TRUE(pumpUntil([this] { return logic.getNumRows() == 1; }));
    }

    // Selects the first row and connects; true once the link is up.
    bool connectFirstRow(int timeoutMs = 3000)
    {
        // Selecting comes first because the connection is made to the active row.
        logic.cellClicked(0);
        logic.connect_device();
        return pumpUntil([this] { return com.connected.load(); }, timeoutMs);
    }

    template <class Condition> bool pumpUntil(Condition done, int timeoutMs = 3000)
    {
        // The condition is tested before each pump, so one that already holds costs no time. The
        // timeout counts nominal 5 ms steps, not measured time: 300 allows up to 60 pumps.
        for (int waited = 0; !done() && waited < timeoutMs; waited += 5)
            pump(5);
        // Asked once more, so a condition met during the last step still counts. It must therefore
        // be repeatable and without side effects.
        return done();
    }

    // A keep-alive turn of the subscription thread, due now, and what it
    // left for the message thread.
    void keepAliveTurn()
    {
        const juce::uint32 now = osc::millis();
        // Both times are moved back instead of waiting: a full tick has passed, and the renewal is
        // 1 ms overdue, so the turn called below finds the keep-alive due whatever the real time
        // since the last one.
        subs.ticked = now - OscSub::tickMs;
        subs.keepalive = now - OscSub::renewMs - 1;
        subs.turn();
        // The turn runs here on the test's own thread; what it posted is handled before returning,
        // so the caller sees its effects.
        pumpPosted();
    }

    bool linkUp(int timeoutMs = 3000)
    {
        // Only waits. Unlike connectFirstRow() it selects and sends nothing, so it suits a
        // connection that has already been started.
        return pumpUntil([this] { return com.connected.load(); }, timeoutMs);
    }

    // The stand-in, the datagrams that fault hits lost on the way.
    void startLosing(standin::NetworkFault::Way way, const char* address, int count, int percent = 100)
    {
        startConsole();
        standin::NetworkFault fault;
        fault.way = way;
        // The tests pass "/status" to lose only that message and an empty text to lose datagrams
        // of every address.
        fault.address = address;
        // With 1 only the first match is lost and the repeat gets through; the tests pass -1 for a
        // loss that does not end.
        fault.count = count;
        fault.percent = percent;
        console->addFault(fault);
    }

    std::unique_ptr<standin::ConsoleStandin> console;
    // Declared before logic, which reports to it: members are built in this order and destroyed in
    // reverse, so the view outlives the logic.
    RecordingView view;
    osc::ConnectLogic logic{ view };
};

TEST_F(Connect, ReplyListsTheConsoleSelectingSendsNothingConnectingAsksStatusThenSubscribes)
{
    startConsole();
    discover();
    // Column 1 shows the row's number counted from 1, while the row index counts from 0.
    EXPECT_EQ(logic.cellText(0, 1), "1");
    EXPECT_EQ(logic.cellText(0, 2), "R60");
    EXPECT_EQ(logic.cellText(0, 3), "127.0.0.1");
    EXPECT_EQ(logic.cellText(0, 4), "R60-Standin");
    EXPECT_EQ(logic.cellText(0, 5), "4.10");
    EXPECT_EQ(local->setup->network->status->value, 1);

    // Drops the discovery request from the record, so that whatever is found below was caused by
    // the selection or the connection.
    console->clearReceived();
    logic.cellClicked(0);
    // Nothing should arrive, so there is no event to wait for; the pause gives a wrongly sent
    // datagram time to show up.
    pump(200);
    EXPECT_TRUE(console->received().empty()) << ::testing::PrintToString(addressesOf(console->received()));
    EXPECT_STREQ(root->prefs->nameText->getStringRef(), "R60-Standin");
    EXPECT_EQ(logic.getActiveRow(), 0);

    // Set to a value other than the expected 1, so the check at the end proves that connecting
    // wrote the model number.
    Kmdl = 0;
    logic.connect_device();
    ASSERT_TRUE(pumpUntil([this] { return com.connected.load(); }));
    ASSERT_TRUE(console->waitFor("/batchsubscribe", 5, 2000));
    const std::vector<std::string> sent = addressesOf(console->received());
    ASSERT_FALSE(sent.empty());
    EXPECT_EQ(sent.front(), "/status");
    const auto firstSubscription = std::find(sent.begin(), sent.end(), "/formatsubscribe");
    ASSERT_NE(firstSubscription, sent.end());
    EXPECT_EQ(std::count(sent.begin(), sent.end(), "/formatsubscribe"), 3);
    // Compares the first of each kind: the format subscriptions begin before any batch
    // subscription.
    EXPECT_LT(firstSubscription, std::find(sent.begin(), sent.end(), "/batchsubscribe"));

    // The status was 1 while the console was merely listed and is 2 once connected.
    EXPECT_EQ(local->setup->network->status->value, 2);
    EXPECT_STREQ(local->setup->network->ipaddr->getStringRef(), "127.0.0.1");
    EXPECT_STREQ(local->setup->network->console->getStringRef(), "R60-Standin");
    EXPECT_STREQ(root->guiprefs->ipaddr->getStringRef(), "127.0.0.1");
    EXPECT_STREQ(root->guiprefs->ipname->getStringRef(), "R60-Standin");
    EXPECT_EQ(Kmdl, 1);
    // Nothing chose a transfer, so the page asked; "Cancel" leaves only meters.
    EXPECT_EQ(view.count("sync?"), 1u);
    EXPECT_EQ(view.count("firmware alert"), 0u);
}

// The console's answer to "/status" lost on the way, or the editor's
// "/status" itself: the next keep-alive turn asks again, and the connection
// is made once.
TEST_F(Connect, ALostStatusQuestionOrAnswerIsAskedAgainAtTheNextKeepAlive)
{
    using Way = standin::NetworkFault::Way;
    for (const auto& [what, way] : { std::pair{ "answer lost", Way::out }, std::pair{ "question lost", Way::in } })
    {
        SCOPED_TRACE(what);
        startLosing(way, "/status", 1);
        logic.rescan_devices();
        discover();
        logic.cellClicked(0);
        // Cleared after the click, so that the counts below hold only what this round's connection
        // caused.
        view.calls.clear();
        logic.connect_device();
        ASSERT_TRUE(console->waitFor("/status", 1, 2000));
        pump(200);
        EXPECT_FALSE(com.connected);

        keepAliveTurn();
        ASSERT_TRUE(linkUp());
        // The first question and its repeat. The lost one is included, so the count is 2 for both
        // directions.
        EXPECT_EQ(console->countOf("/status"), 2u);
        EXPECT_EQ(console->faultsHit(way), 1u);
        EXPECT_EQ(local->setup->network->status->value, 2);
        EXPECT_EQ(view.count("sync?"), 1u);
        // Connected, the keep-alive asks no more, and an answer that comes
        // twice connects once.
        ASSERT_TRUE(console->waitFor("/formatsubscribe", 3, 2000));
        keepAliveTurn();
        keepAliveTurn();
        deliver(packet("/status", "active", "127.0.0.1", "R60-Standin"));
        pump(100);
        EXPECT_EQ(console->countOf("/status"), 2u);
        EXPECT_EQ(console->countOf("/formatsubscribe"), 3u);
        EXPECT_EQ(view.count("sync?"), 1u);
        EXPECT_EQ(view.count("unanswered alert"), 0u);
        com.gooffline();
        console.reset();
    }
}

// No answer ever comes: "/status" goes statusAsks times, one a keep-alive
// turn, and at the turn after the last the connection is given up, once:
// the box, "Connect" off, connect back to 0, and the log names it. An
// answer that comes after that connects nothing; "Connect" again does.
TEST_F(Connect, AStatusNeverAnsweredIsGivenUpOnceAfterBoundedAsks)
{
    startLosing(standin::NetworkFault::Way::out, "/status", -1);
    discover();
    logic.cellClicked(0);
    view.calls.clear();
    logic.connect_device();
    constexpr int asks = osc::ConnectLogic::statusAsks;
    // At one ask every 2 s, 4 asks span about 8 s and 6 about 12 s.
    static_assert(asks >= 4 && asks <= 6, "about 10 s at the keep-alive's 2 s");
    // Starts at 2 because connect_device() has already sent the first question. Each turn adds
    // one, and connect stays 1 as long as the asking goes on.
    for (int ask = 2; ask <= asks; ++ask)
    {
        keepAliveTurn();
        ASSERT_TRUE(console->waitFor("/status", static_cast<size_t>(ask), 2000));
        EXPECT_EQ(local->setup->network->connect->value, 1);
    }
    // The last question has gone out but has not yet had its time to be answered; giving up
    // belongs to the next turn.
    EXPECT_EQ(view.count("unanswered alert"), 0u);
    ::testing::internal::CaptureStderr();
    keepAliveTurn();
    const std::string log = ::testing::internal::GetCapturedStderr();
    // Further turns must neither ask again nor repeat the alert, which the counts below check.
    for (int turn = 0; turn < 3; ++turn)
        keepAliveTurn();
    pump(200);
    EXPECT_EQ(console->countOf("/status"), static_cast<size_t>(asks));
    EXPECT_EQ(view.count("unanswered alert"), 1u);
    EXPECT_EQ(view.count("toggle off"), 1u);
    EXPECT_EQ(local->setup->network->connect->value, 0);
    EXPECT_EQ(local->setup->network->status->value, 1);
    EXPECT_FALSE(com.connected);
    EXPECT_NE(log.find("127.0.0.1 did not answer \"/status\""), std::string::npos) << log;

    deliver(packet("/status", "active", "127.0.0.1", "R60-Standin"));
    pump(100);
    EXPECT_FALSE(com.connected) << "an answer after giving up";
    EXPECT_EQ(view.count("sync?"), 0u);

    console->clearFaults();
    logic.connect_device();
    EXPECT_TRUE(linkUp());
    // Still the one from before: the recorded calls were not cleared, and the new connection added
    // none.
    EXPECT_EQ(view.count("unanswered alert"), 1u);
}

// At 20 % loss each way of every datagram, the connection comes within the
// asks, whether the user connects or the discovery answer connects by
// itself (as "-i ADDRESS" does). The chances repeat by their seeds.
TEST_F(Connect, AtOneDatagramInFiveLostEachWayTheConnectionComesWithinTheAsks)
{
    using Way = standin::NetworkFault::Way;
    // Two ways of connecting with eight seeds each make 16 rounds.
    for (const bool automatic : { false, true })
        for (int seed = 1; seed <= 8; ++seed)
        {
            SCOPED_TRACE(std::string(automatic ? "automatic" : "user") + ", seed " + std::to_string(seed));
            // A question and its answer both arrive with a chance of 0.8 × 0.8 = 64 %, so four
            // asks in a row fail in about 0.36^4 = 1.7 % of cases. Fixed seeds keep such a run
            // from turning up at random.
            startLosing(Way::in, "", -1, 20);
            standin::NetworkFault out;
            out.way = Way::out;
            out.count = -1;
            out.percent = 20;
            console->addFault(out);
            console->seedFaults(seed);
            logic.rescan_devices();
            // The command line's connection: the console's address, no
            // question. The user's: no console remembered.
            root->guiprefs->ipaddr->setString(automatic ? "127.0.0.1" : "", automatic ? 9 : 0);
            root->guiprefs->ipname->setString("", 0);
            local->autoconnsync->setInt(automatic ? 1 : 0);
            view.calls.clear();
            // The keep-alive's discovery requests until one is answered.
            for (int turn = 0; turn < 10 && logic.getNumRows() == 0; ++turn)
            {
                // discover() sends its request once and would fail when that is lost, so the
                // request is repeated by keep-alive turns, with up to 300 ms for each answer.
                keepAliveTurn();
                pumpUntil([this] { return logic.getNumRows() > 0; }, 300);
            }
            ASSERT_EQ(logic.getNumRows(), 1);
            if (!automatic)
            {
                logic.cellClicked(0);
                logic.connect_device();
            }
            // Holds for both ways: the user's click has started the connection, or the discovery
            // reply has done so by itself.
            ASSERT_EQ(local->setup->network->connect->value, 1);
            // Counts from 1 for the question already sent, and waits before each new turn. At most
            // statusAsks - 1 turns follow, so the turn that would give up is not reached.
            for (int ask = 1; ask < osc::ConnectLogic::statusAsks && !linkUp(300); ++ask)
                keepAliveTurn();
            EXPECT_TRUE(linkUp(300)) << console->countOf("/status") << " asks";
            EXPECT_LE(console->countOf("/status"), static_cast<size_t>(osc::ConnectLogic::statusAsks));
            EXPECT_EQ(view.count("unanswered alert"), 0u);
            com.gooffline();
            console.reset();
        }
}

TEST_F(Connect, FirmwareBelow405IsRefusedWithTheAlertAndNothingSubscribed)
{
    struct Case
    {
        const char* firmware;
        bool accepted;
    };
    // The limit itself, the version just below it, and "10.0", which a comparison as text would
    // place before "4.05".
    for (const Case c : { Case{ "4.04", false }, Case{ "4.05", true }, Case{ "10.0", true } })
    {
        SCOPED_TRACE(c.firmware);
        standin::Options options;
        options.firmware = c.firmware;
        startConsole(options);
        logic.rescan_devices();
        discover();
        view.calls.clear();
        // For the refused version this waits out the full second, as the link must stay down all
        // that time.
        EXPECT_EQ(connectFirstRow(1000), c.accepted);
        if (!c.accepted)
        {
            // Shows that the refusal followed a question to the console, and was not a connection
            // that never began.
            ASSERT_TRUE(console->waitFor("/status", 1, 1000));
            pump(200);
            EXPECT_EQ(view.count("firmware alert"), 1u);
            EXPECT_EQ(console->countOf("/formatsubscribe"), 0u);
            EXPECT_EQ(console->countOf("/batchsubscribe"), 0u);
            EXPECT_EQ(local->setup->network->status->value, 1);
        }
        else
            EXPECT_EQ(view.count("firmware alert"), 0u);
        com.gooffline();
        console.reset();
    }
}

TEST_F(Connect, FirmwareComparesAsNumbers)
{
    struct Case
    {
        const char* version;
        bool accepted;
    };
    // The part after the first dot counts as a decimal fraction: "4.1" equals 4.10 and passes,
    // while "4.049" is below 4.05 although 49 is more than 5. A second dot with more digits is
    // tolerated, but a missing or empty fraction, a sign, letters and a number too large for 32
    // bits are refused.
    const Case cases[] = {
        { "4.05", true },  { "4.04", false }, { "4.10", true },  { "3.99", false }, { "5.00", true },
        { "", false },     { "10.0", true },  { "4.1", true },   { "4.050", true }, { "4.049", false },
        { "4", false },    { "4.x", false },  { "x4.10", false }, { "4.06 beta", false }, { "4..1", false },
        { "4.05.2", true }, { "-5.0", false }, { "99999999999.0", false },
    };
    for (const Case& c : cases)
        EXPECT_EQ(osc::ConnectLogic::firmwareAccepted(c.version), c.accepted) << '"' << c.version << '"';
}

TEST_F(Connect, ModelComesFromTheModelWordNeverTheName)
{
    struct Case
    {
        const char* model;
        const char* name;
        int kmdl;
    };
    // Most names look like some other model, so taking the number from the name would give a wrong
    // result. "X" is shorter than two characters and counts as an R60, hence 1.
    const Case cases[] = {
        { "R60", "K60", 1 }, { "K60", "A", 0 }, { "R60C", "R60", 8 }, { "X", "K60RACK", 1 }, { "K60RK", "Z5", 7 },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.model);
        standin::Options options;
        options.model = c.model;
        options.name = c.name;
        startConsole(options);
        logic.rescan_devices();
        discover();
        // No case expects 5, so a number left unwritten is noticed.
        Kmdl = 5;
        ASSERT_TRUE(connectFirstRow());
        EXPECT_EQ(Kmdl, c.kmdl);
        EXPECT_STREQ(local->setup->network->console->getStringRef(), c.name);
        com.gooffline();
        console.reset();
    }
    EXPECT_EQ(osc::ConnectLogic::modelIndex("Z5"), 5);
    // The comparison is case-sensitive: a lower-case word matches no row.
    EXPECT_EQ(osc::ConnectLogic::modelIndex("r60"), -1);
}

TEST_F(Connect, StatusReplyOfAnotherConsoleIsIgnored)
{
    startConsole();
    // The row is entered directly, so its name is known exactly and no discovery is needed.
    logic.addIpDevice("127.0.0.1", "Stage", "R60", "4.10");
    logic.setActiveDevice(0);
    local->setup->network->status->setInt(1);
    // One difference at a time: the case of a letter, the address, a trailing blank. Address and
    // name must both match exactly.
    for (const auto& [address, name] : { std::pair{ "127.0.0.1", "stage" }, std::pair{ "127.0.0.2", "Stage" },
                                         std::pair{ "127.0.0.1", "Stage " } })
    {
        logic.checkAndConnectDevice(address, name);
        EXPECT_FALSE(com.connected) << address << " " << name;
    }
    // A reply that does not match is passed over silently; it is not treated as a console with
    // refused firmware.
    EXPECT_EQ(view.count("firmware alert"), 0u);
    logic.checkAndConnectDevice("127.0.0.1", "Stage");
    EXPECT_TRUE(com.connected);
}

TEST_F(Connect, ClickingTheActiveRowAgainChangesAndPostsNothing)
{
    startConsole();
    logic.addIpDevice("127.0.0.1", "Stage", "R60", "4.10");
    logic.addIpDevice("127.0.0.2", "Foh", "K60", "4.10");
    logic.cellClicked(1);
    // Lets the changes of the first selection run through before the sink is cleared; otherwise
    // they would be counted against the second click.
    settle();
    sink.clear();
    view.calls.clear();
    logic.cellClicked(1);
    settle();
    EXPECT_EQ(sink.count('N'), 0);
    // The view is still told which row to show, but nothing else happens.
    EXPECT_EQ(view.calls, std::vector<std::string>{ "select 1" });
    EXPECT_EQ(logic.getActiveRow(), 1);

    // Connected, another row asks first; "Cancel" keeps the connection.
    com.connected = true;
    logic.cellClicked(0);
    EXPECT_EQ(view.count("new device?"), 1u);
    EXPECT_TRUE(com.connected);
    EXPECT_EQ(logic.getActiveRow(), 1);
    // With consent the old connection ends, the toggle goes off and the clicked row becomes
    // active; the new console is not connected by the click alone.
    view.confirm = true;
    logic.cellClicked(0);
    EXPECT_FALSE(com.connected);
    EXPECT_EQ(logic.getActiveRow(), 0);
    EXPECT_EQ(view.count("toggle off"), 1u);
}

TEST_F(Connect, RepliesReplaceTheirRowAndUnsafeAddressesAreRefused)
{
    EXPECT_EQ(logic.addIpDevice("10.0.0.9", "A", "R60", "4.10").number, 1);
    EXPECT_EQ(logic.addIpDevice("10.0.0.7", "B", "K60", "4.06").number, 2);
    // The address identifies a row: name, model and version are replaced, while the number and the
    // length of the list stay.
    const osc::ConnectionLogic::Row again = logic.addIpDevice("10.0.0.9", "A2", "R60C", "4.12");
    EXPECT_EQ(again.number, 1);
    EXPECT_TRUE(again.listedBefore);
    EXPECT_EQ(logic.getNumRows(), 2);
    EXPECT_EQ(logic.cellText(0, 4), "A2");
    EXPECT_EQ(logic.cellText(0, 2), "R60C");
    // A row or column outside the table gives an empty text.
    EXPECT_EQ(logic.cellText(5, 1), "");
    EXPECT_EQ(logic.cellText(0, 6), "");

    for (const char* bad : { "", "1.2.3", "1.2.3.256", "a.b.c.d", "<IP x=\"1\"/>", "1.2.3.4.5", "../../etc",
                             "1.2.3.4 ", "1.2..4", "1234.2.3.4" })
    {
        const osc::ConnectionLogic::Row row = logic.addIpDevice(bad, "N", "R60", "4.10");
        // A refused address reports listedBefore as true although it has no row, so a caller that
        // acts only on newly listed consoles does nothing with it.
        EXPECT_TRUE(row.listedBefore) << bad;
        EXPECT_EQ(logic.getNumRows(), 2) << bad;
        EXPECT_FALSE(osc::ConnectLogic::validAddress(bad)) << bad;
    }
    // Each of the four numbers may be 0 to 255, both ends included.
    for (const char* good : { "0.0.0.0", "255.255.255.255", "192.168.1.20", "127.0.0.1" })
        EXPECT_TRUE(osc::ConnectLogic::validAddress(good)) << good;
}

// Console texts are Latin-1, one character a byte, never UTF-8: an overlong
// sequence is four characters, and the framework's UTF-8 decoder, which
// writes past its buffer on such input, never sees them.
TEST_F(Connect, HostileRepliesWhileSearchingAreHarmlessAndTextsAreLatin1)
{
    com.connection = &logic;
    const std::string bad = hostile::overlong(40);
    root->guiprefs->ipaddr->setString(bad.c_str(), static_cast<int>(bad.size()));
    root->guiprefs->ipname->setString(bad.c_str(), static_cast<int>(bad.size()));
    osc::ConnectLogic::findDevices();
    logic.renameMixer();

    // Replies to "/status" are passed on only while connect is 1; without this those shapes would
    // be dropped early and test less.
    local->setup->network->connect->setInt(1);
    for (const hostile::Shape& shape : hostile::shapes())
        if (shape.phase == hostile::Phase::searching)
            deliver(shape.bytes);
    EXPECT_FALSE(com.connected.load());
    // All the shapes together leave a single row, whose name is the overlong text checked below.
    ASSERT_EQ(logic.getNumRows(), 1);
    juce::String name;
    // Builds the expected name one character per byte: 300 sequences of 4 bytes give 1200
    // characters.
    for (int i = 0; i < 300; ++i)
        name << juce::String::charToString(0xF0) << juce::String::charToString(0x80) << juce::String::charToString(0x80)
             << juce::String::charToString(0x81);
    EXPECT_EQ(logic.cellText(0, 4), name);
    EXPECT_EQ(logic.cellText(0, 4).length(), 1200);

    // What the page stores of a console goes back as the bytes that came.
    logic.addIpDevice("10.0.0.67", "Caf\xE9", "R60", "4.10");
    // Index 1 is the row just added; the one from the hostile reply still holds index 0.
    logic.cellClicked(1);
    EXPECT_STREQ(root->prefs->nameText->getStringRef(), "Caf\xE9");
}

TEST_F(Connect, DiscoveryTargetsFromAnInterfaceTable)
{
    auto iface = [](uint32_t address, uint32_t netmask, bool hasNetmask = true) {
        return osc::Ipv4Interface{ address, netmask, hasNetmask };
    };
    // Addresses and masks are numbers with the first octet in the highest byte. The table holds a
    // loopback, one interface without a netmask, and more usable ones than the result takes.
    const std::vector<osc::Ipv4Interface> interfaces = {
        iface(0x7f000001, 0xff000000), iface(0x0a630001, 0xffffff00), iface(0xc0a80507, 0xffff0000),
        iface(0x0a000001, 0, false),   iface(0xac100001, 0xfff00000), iface(0x0b000001, 0xff000000),
        iface(0x0c000001, 0xff000000), iface(0x0d000001, 0xff000000),
    };
    // The stored address comes first, then each interface's address with its host bits set:
    // 0xac100001 under mask 0xfff00000 gives 0xac1fffff. Loopback and the entry without a netmask
    // give none, and after five such broadcasts the last interface is left out. The general
    // broadcast closes the list.
    const std::vector<juce::String> expected = { "192.168.1.20", "10.99.0.255",   "192.168.255.255", "172.31.255.255",
                                                 "11.255.255.255", "12.255.255.255", "255.255.255.255" };
    EXPECT_EQ(osc::ConnectLogic::discoveryTargets("192.168.1.20", interfaces), expected);
    // A stored text that is not an address is dropped, and with no interfaces only the general
    // broadcast remains.
    const auto withoutStored = osc::ConnectLogic::discoveryTargets("../x", {});
    EXPECT_EQ(withoutStored, std::vector<juce::String>{ "255.255.255.255" });

    // Here the interface without a netmask does count, as only its own address is needed. Loopback
    // is left out, and the list again ends after five.
    const std::vector<juce::String> local = { "10.99.0.1", "192.168.5.7", "10.0.0.1", "172.16.0.1", "11.0.0.1" };
    EXPECT_EQ(osc::ConnectLogic::localAddresses(interfaces), local);
}

// Inside a namespace of its own with an interface 10.99.0.1/24: the
// directed broadcast goes out on it and the stored address gets its request.
TEST_F(Connect, DiscoveryReachesTheInterfaceBroadcastAndTheStoredAddress)
{
    // The variable tells the two runs apart: without it the test starts its own program again
    // inside a new network namespace and judges the output; the inner run has it set and does the
    // real work below. Without the variable in the script, each run would start another.
    if (std::getenv("R60_DISCOVERY_NAMESPACE") == nullptr)
    {
        const juce::String self =
            juce::File::getSpecialLocation(juce::File::currentExecutableFile).getFullPathName();
        // The address is put on a dummy interface, or on one end of a veth pair where no dummy can
        // be made. The exec replaces the shell, so the exit code read later is that of the test
        // program.
        const juce::String script =
            "ip link set lo up && (ip link add d0 type dummy 2>/dev/null || "
            "(ip link add d0 type veth peer name d1 && ip link set d1 up)) && "
            "ip addr add 10.99.0.1/24 brd 10.99.0.255 dev d0 && ip link set d0 up && "
            "R60_DISCOVERY_NAMESPACE=1 exec '" +
            self + "' --gtest_filter=Connect.DiscoveryReachesTheInterfaceBroadcastAndTheStoredAddress";
        juce::ChildProcess child;
        if (!child.start(juce::StringArray{ "unshare", "-n", "sh", "-c", script }))
            GTEST_SKIP() << "cannot start unshare";
        const juce::String output = child.readAllProcessOutput();
        // Without this marker the script failed before any test began, for example for lack of
        // rights, which is a reason to skip and not a failure.
        if (!output.contains("[ RUN      ]"))
            GTEST_SKIP() << "no network namespace with an interface of its own: " << output;
        EXPECT_EQ(child.getExitCode(), 0u) << output;
        // A skipped inner test would also exit with 0, so the line naming one passed test is
        // required as well.
        EXPECT_TRUE(output.contains("[  PASSED  ] 1 test")) << output;
        return;
    }
    juce::DatagramSocket broadcast(false);
    // Bound before discovery starts, so the request cannot arrive unheard. Bound to the broadcast
    // address, the socket does not get the request sent to the stored address.
    ASSERT_TRUE(broadcast.bindToPort(UdpConnection::consolePort, "10.99.0.255"));
    startConsole();
    discover();
    EXPECT_EQ(logic.cellText(0, 3), "127.0.0.1");
    char data[64] = {};
    juce::String from;
    int port = 0;
    ASSERT_EQ(broadcast.waitUntilReady(true, 2000), 1);
    const int n = broadcast.read(data, sizeof data, false, from, port);
    // An OSC text ends with a NUL and is padded to a multiple of four: six characters become 8
    // bytes. The length is given because the text would otherwise end at its first NUL, and max()
    // keeps a failed read of -1 from becoming a huge size.
    EXPECT_EQ(std::string(data, static_cast<size_t>(std::max(n, 0))), std::string("/kinfo\0\0", 8));
    // The sender is the interface's own address, which shows that the broadcast went out there.
    EXPECT_EQ(from, "10.99.0.1");
}
} // namespace

// The console model number from the model word: the whole word must match;
// a word of no row leaves the number as it is (-1 here), a word shorter
// than two characters counts as an R60.
TEST(ConnectModelWords, WholeWordsGiveTheModelNumber)
{
    // "K60R" is the beginning of listed words and "K60X" extends one, yet both give -1: neither
    // kind of partial match counts, nor does a trailing blank.
    const std::pair<const char*, int> cases[] = {
        { "K60RACK", 6 }, { "K60RK", 7 }, { "K60", 0 }, { "K60X", -1 }, { "K60R", -1 },
        { "", 1 },        { "K", 1 },     { "R60C", 8 }, { "R60R", 2 },  { "K60C ", -1 },
    };
    for (const auto& [word, model] : cases)
        EXPECT_EQ(osc::ConnectLogic::modelIndex(word), model) << '"' << word << '"';
}
