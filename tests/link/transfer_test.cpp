// Full-state transfer and text-block upload, end to end against the console
// stand-in.
#include "linkfixture.h"
#include "standin/ConsoleStandin.h"
#include "common/eightbit_names.h"
#include "common/hostile_text.h"

#include "link/allpaths.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <set>

using namespace linktest;

namespace
{
// Resends come after 500 ms of this clock; it runs fifty times faster than
// the real one, so that a transfer with many lost requests ends quickly.
juce::uint32 fastClock() { return juce::Time::getMillisecondCounter() * 50u; }

// Hands the block to the link as a recall does: a copy on the heap, which
// the link frees, with no terminator (the upload must not need one).
void upload(osc::OscCom& com, const std::string& block)
{
    auto* text = new char[block.size()];
    std::memcpy(text, block.data(), block.size());
    com.send_node_data(text, static_cast<int>(block.size()));
}

std::string lineOf(Cnode* node)
{
    char text[513];
    const int n = node->getAllParams(text, 0, 0, sizeof text);
    return std::string(text, static_cast<size_t>(n));
}

class Transfer : public LinkFixture
{
protected:
    void SetUp() override
    {
        osc::setClock(nullptr);
        ASSERT_TRUE(console.start()) << "run inside a private network namespace";
        connect();
    }

    // Runs a transfer to its end while the message thread delivers replies.
    bool runTransfer(int timeoutMs = 60000)
    {
        com.launchTransfer();
        return finish(timeoutMs);
    }

    bool finish(int timeoutMs)
    {
        const juce::uint32 start = juce::Time::getMillisecondCounter();
        while (com.isThreadRunning() && juce::Time::getMillisecondCounter() - start < static_cast<juce::uint32>(timeoutMs))
            pump(5);
        if (com.isThreadRunning())
        {
            com.signalThreadShouldExit();
            com.waitForThreadToExit(3000);
            return false;
        }
        // The end message the thread posted last.
        pump(20);
        settle();
        return true;
    }

    // Uploads a block of two good lines and others and returns the lines the
    // console received, as shown text.
    std::vector<std::string> uploadTwoGood(const std::string& block)
    {
        console.clearReceived();
        upload(com, block);
        EXPECT_TRUE(finish(5000));
        EXPECT_TRUE(console.waitFor("/", 2, 1000));
        settle();
        std::vector<std::string> sent;
        for (const standin::Received& r : console.receivedWith("/"))
            sent.push_back(eightbit::shown(Parsed(r.bytes).strings.at(0)));
        return sent;
    }

    // Paths whose node text differs between the tree and the stand-in.
    std::vector<std::string> differences()
    {
        std::vector<std::string> out;
        for (const std::string& path : osc::allpaths)
        {
            Cnode* node = root->locateChild(path.c_str() + 1);
            if (node == nullptr || lineOf(node) != console.nodeLine(path.substr(1)))
                out.push_back(path);
        }
        return out;
    }

    // The transfer requests in order, each resend counted once.
    std::vector<std::string> requests(const char* address)
    {
        std::vector<std::string> out;
        for (const standin::Received& r : console.received())
        {
            const Parsed p(r.bytes);
            if (p.address != address || p.strings.empty())
                continue;
            if (out.empty() || out.back() != p.strings[0])
                out.push_back(p.strings[0]);
        }
        return out;
    }

    void differOnBothSides()
    {
        console.setValue("/ch/01/config/name", "Kick");
        console.setValue("/ch/32/mix/fader", "-10.0");
        console.setValue("/headamp/127/gain", "+20.0");
        console.setValue("/-prefs/rta/visibility", "ON");
        // Effect parameters take their ranges from the slot's type.
        for (int slot = 0; slot < 8; ++slot)
            root->fxunits[slot]->type->setInt(slot + 1);
        setParam("ch/02/config/name", "Snare");
        setParam("bus/16/mix/fader", "-20.0");
        setParam("fx/8/par/01", "50");
    }

    void setParam(const char* path, const char* text)
    {
        auto* p = static_cast<Cparam*>(root->locateChild(path));
        ASSERT_NE(p, nullptr) << path;
        p->setString(text, static_cast<int>(std::strlen(text)));
    }

    // Sets a value in the editor's copy only, as a stored state brings it.
    void setInCopyOnly(const char* path, const char* text)
    {
        com.connected = false;
        setParam(path, text);
        settle();
        com.connected = true;
    }

    // Turns the subscription thread's loop, as its thread would, until the
    // nodes the editor asks for have been asked and answered, and what came
    // is applied.
    void answerWhatIsAsked(int timeoutMs = 30000)
    {
        for (int waited = 0, quiet = 0; quiet < 3 && waited < timeoutMs; waited += OscSub::tickMs)
        {
            juce::Thread::sleep(OscSub::tickMs + 1);
            subs.turn();
            pump(5);
            settle();
            quiet = !local_nodeRequestWaiting() && !osc::message_request_flag ? quiet + 1 : 0;
        }
        ASSERT_TRUE(greetConsole(console));
        pumpPosted();
        settle();
    }

    // Datagrams with the address whose first text begins with the word
    // (followed by a blank or the end), lost ones included.
    size_t sendsOf(const char* address, const std::string& word)
    {
        size_t n = 0;
        for (const standin::Received& r : console.receivedWith(address))
        {
            const Parsed p(r.bytes);
            n += !p.strings.empty() && (p.strings[0] + " ").rfind(word + " ", 0) == 0 ? 1 : 0;
        }
        return n;
    }

    // The editor's copy of each node (path without its leading "/") against
    // the console's; empty when all agree.
    std::vector<std::string> copyUnlikeConsole(const std::vector<std::string>& nodes)
    {
        std::vector<std::string> out;
        for (const std::string& node : nodes)
            if (eightbit::shown(lineOf(root->locateChild(node.c_str()))) != eightbit::shown(console.nodeLine(node)))
                out.push_back(node + ": copy " + eightbit::shown(lineOf(root->locateChild(node.c_str()))) +
                              " console " + eightbit::shown(console.nodeLine(node)));
        return out;
    }

    standin::ConsoleStandin console;
};
} // namespace

TEST(AllPaths, TableOrderAndEveryPathInTheTree)
{
    ASSERT_EQ(osc::allpaths.size(), static_cast<size_t>(osc::allpathsCount));
    EXPECT_EQ(osc::allpaths.front(), "/-prefs/rta/visibility");
    EXPECT_EQ(osc::allpaths[10], "/-urec");
    EXPECT_EQ(osc::allpaths[11], "/config/chlink");
    EXPECT_EQ(osc::allpaths[47], "/ch/01/config");
    EXPECT_EQ(osc::allpaths[47 + 31], "/ch/01/automix");
    EXPECT_EQ(osc::allpaths[1071], "/auxin/01/config");
    EXPECT_EQ(osc::allpaths[1463], "/bus/01/config");
    EXPECT_EQ(osc::allpaths[1851], "/main/st/config");
    EXPECT_EQ(osc::allpaths[1889], "/dca/1");
    EXPECT_EQ(osc::allpaths[1905], "/fx/1");
    EXPECT_EQ(osc::allpaths[1925], "/outputs/main/01");
    EXPECT_EQ(osc::allpaths[1926], "/outputs/main/01/delay");
    EXPECT_EQ(osc::allpaths[1999], "/headamp/000");
    EXPECT_EQ(osc::allpaths.back(), "/headamp/127");
    EXPECT_EQ(std::set<std::string>(osc::allpaths.begin(), osc::allpaths.end()).size(), osc::allpaths.size());

    root = new Croot();
    root->createPath();
    for (const std::string& path : osc::allpaths)
        EXPECT_NE(root->locateChild(path.c_str() + 1), nullptr) << path;
    testtree::Tree::destroy(root);
    root = nullptr;
}

TEST_F(Transfer, ConsoleToComputer)
{
    differOnBothSides();
    console.setValue("/-urec/sessionmax", "2");
    console.setValue("/-urec/markermax", "1");
    root->stat->kcardtype->setInt(10);
    root->guiprefs->syncdir->setInt(0);
    // The editor's changes reach the stand-in before the transfer reads it,
    // not while it does.
    settle();
    ASSERT_TRUE(runTransfer());

    const auto nodes = requests("/node");
    ASSERT_GE(nodes.size(), 2129u);
    EXPECT_EQ(nodes[0], "-prefs/rta/visibility");
    EXPECT_EQ(nodes[2126], "headamp/127");
    EXPECT_EQ(nodes[2127], "-prefs/card");
    EXPECT_EQ(nodes[2128], "-urec/session/001");
    EXPECT_EQ(std::vector<std::string>(nodes.begin() + 2128, nodes.end()),
              (std::vector<std::string>{ "-urec/session/001", "-urec/session/002", "-urec/marker/001" }));
    const auto all = console.received();
    size_t showdump = 0, lastCard = 0;
    for (size_t i = 0; i < all.size(); ++i)
    {
        if (all[i].address == "/showdump")
            showdump = i;
        if (Parsed(all[i].bytes).strings == std::vector<std::string>{ "-prefs/card" })
            lastCard = i;
    }
    EXPECT_GT(showdump, lastCard) << "\"/showdump\" follows the last request";
    EXPECT_EQ(console.countOf("/batchsubscribe"), 5u);

    EXPECT_EQ(differences(), std::vector<std::string>{});
    EXPECT_STREQ(static_cast<Cparam*>(root->locateChild("ch/01/config/name"))->getStringRef(), "Kick");
    EXPECT_EQ(local->setup->network->sync->value, 1);
    EXPECT_EQ(osc::paramcount.load(), 2127);
    EXPECT_EQ(com.getProgress(), 0.0);
    EXPECT_FALSE(com.transferRunning.load());
    EXPECT_FALSE(osc::message_request_flag.load());
}

TEST_F(Transfer, ComputerToConsole)
{
    differOnBothSides();
    root->guiprefs->syncdir->setInt(1);
    // The editor's changes are sent, and have come before what the transfer
    // sends: the greeting, sent last, comes last.
    settle();
    ASSERT_TRUE(greetConsole(console));
    console.clearReceived();
    console.noteArrivals(true);
    ASSERT_TRUE(runTransfer());

    const auto all = console.received();
    ASSERT_FALSE(all.empty());
    EXPECT_EQ(all[0].address, "/-action/undopt");
    const auto uploads = requests("/");
    ASSERT_EQ(uploads.size(), 2127u);
    const std::string first = lineOf(root->prefs->locateChild("rta/visibility"));
    ASSERT_EQ(first.back(), '\n');
    EXPECT_EQ(uploads[0], first.substr(1, first.size() - 2)) << "the line without its \"/\" and its end";
    // Every node once, in order.
    for (size_t i = 0; i < uploads.size(); ++i)
        ASSERT_EQ(uploads[i].substr(0, uploads[i].find(' ')), osc::allpaths[i].substr(1)) << "upload " << i;
    // The console gets at least 1 ms between one line and the next, by the
    // kernel's stamps of their arrival (the stand-in may read some late).
    std::vector<uint32_t> sent;
    std::vector<int64_t> arrived;
    for (const standin::Received& r : all)
        if (r.address == "/")
        {
            sent.push_back(r.timeMs);
            arrived.push_back(r.arrivalNs);
        }
    EXPECT_GE(sent.back() - sent.front(), sent.size() - 1);
    for (size_t i = 1; i < arrived.size(); ++i)
    {
        ASSERT_NE(arrived[i], 0) << "line " << i << " without its arrival";
        ASSERT_GE(arrived[i] - arrived[i - 1], 1000000) << "lines " << i - 1 << " and " << i;
    }
    EXPECT_EQ(differences(), std::vector<std::string>{});
    for (const char* path : { "/-show/showfile/show/inputs", "/-prefs/hardmute", "/-prefs/card/ADATsync" })
        EXPECT_EQ(console.countOf(path), 1u) << path;
    EXPECT_EQ(console.countOf("/showdump"), 1u);
    EXPECT_FALSE(com.panFilter.load());
    EXPECT_EQ(local->setup->network->sync->value, 1);
}

TEST_F(Transfer, LostRequestsAreResentUntilAnswered)
{
    osc::setClock(fastClock);
    differOnBothSides();
    console.setDropEvery(10);
    root->guiprefs->syncdir->setInt(0);
    ASSERT_TRUE(runTransfer(120000));
    EXPECT_EQ(differences(), std::vector<std::string>{});

    console.setValue("/ch/03/config/name", "Tom");
    root->guiprefs->syncdir->setInt(1);
    ASSERT_TRUE(runTransfer(120000));
    EXPECT_EQ(differences(), std::vector<std::string>{});
    EXPECT_NE(console.getValue("/ch/03/config/name"), "Tom");
}

// A console that does not know some nodes: each is asked for twenty times,
// then given up; the transfer goes on to its end and says which are missing.
TEST_F(Transfer, UnansweredNodesAreGivenUpAfterTwentyTriesAndReported)
{
    osc::setClock(fastClock);
    const std::vector<std::string> missing{ "/ch/05/eq/2", "/headamp/127" };
    console.setUnanswered(missing);
    struct Case
    {
        int syncdir;
        const char* address; // what carries the node's path
    } const cases[] = { { 0, "/node" }, { 1, "/" } };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.address);
        root->guiprefs->syncdir->setInt(c.syncdir);
        settle();
        console.clearReceived();
        alerts.calls.clear();
        ::testing::internal::CaptureStderr();
        ASSERT_TRUE(runTransfer(120000));
        const std::string errors = ::testing::internal::GetCapturedStderr();

        for (const std::string& path : missing)
        {
            size_t tries = 0;
            for (const standin::Received& r : console.receivedWith(c.address))
            {
                const Parsed p(r.bytes);
                tries += !p.strings.empty() && (p.strings[0] + " ").rfind(path.substr(1) + " ", 0) == 0 ? 1 : 0;
            }
            EXPECT_EQ(tries, 20u) << path;
        }
        EXPECT_EQ(osc::paramcount.load(), 2127);
        EXPECT_EQ(console.countOf("/showdump"), 1u);
        EXPECT_EQ(com.unansweredNodes(), missing);
        EXPECT_NE(errors.find("the console did not answer 2 nodes: /ch/05/eq/2, /headamp/127"), std::string::npos)
            << errors;
        pump(50);
        EXPECT_EQ(alerts.calls,
                  (std::vector<std::string>{ "launched", "ended", "unanswered /ch/05/eq/2 /headamp/127" }));
    }
    // Answered again, nothing is reported.
    console.setUnanswered({});
    alerts.calls.clear();
    ASSERT_TRUE(runTransfer(120000));
    pump(50);
    EXPECT_EQ(com.unansweredNodes(), std::vector<std::string>{});
    EXPECT_EQ(alerts.calls, (std::vector<std::string>{ "launched", "ended" }));
}

// A console name holding a control byte or double quotes, paired or not:
// its node's answer is left out whole, yet it is the answer. The node is
// asked for once (not twenty times, half a second apart), keeps the
// editor's values, and is named with the reason in the log and the
// transfer's report; the transfer leaves the two sides marked unequal.
TEST_F(Transfer, ANodeWhoseAnswerIsLeftOutIsAnsweredAndNamed)
{
    setParam("ch/01/config/name", "Kick");
    setParam("ch/02/config/name", "Snare");
    setParam("ch/07/config/name", "Tom");
    const struct
    {
        const char* path;
        const char* name; // the console's, between its quotes
        const char* why;
    } leftOut[] = {
        { "/ch/01/config", "Vo\x01x", textline_why::control },
        { "/ch/02/config", "Vo\"x", textline_why::quotes },
        { "/ch/07/config", "A\"B\"C", textline_why::quoteInside },
    };
    // The console's values other than the name differ from the editor's:
    // "/ch/07/config "A"B"C" 7 YE 0".
    ASSERT_TRUE(console.setValue("/ch/07/config/icon", "7"));
    ASSERT_TRUE(console.setValue("/ch/07/config/source", "0"));
    std::string report = "unanswered";
    for (const auto& node : leftOut)
    {
        const std::string line = console.nodeLine(node.path);
        const size_t open = line.find('"');
        console.answerWith(line.substr(0, open + 1) + node.name + line.substr(line.find('"', open + 1)));
        report += std::string(" left out ") + node.path + " (" + node.why + ")";
    }
    root->guiprefs->syncdir->setInt(0);
    settle();
    const auto configs = [] {
        return lineOf(root->locateChild("ch/01/config")) + lineOf(root->locateChild("ch/02/config")) +
               lineOf(root->locateChild("ch/07/config"));
    };
    const std::string before = configs();
    console.clearReceived();
    ::testing::internal::CaptureStderr();
    ASSERT_TRUE(runTransfer());
    const std::string errors = ::testing::internal::GetCapturedStderr();

    for (const auto& node : leftOut)
    {
        SCOPED_TRACE(node.path);
        size_t tries = 0;
        for (const standin::Received& r : console.receivedWith("/node"))
            tries += Parsed(r.bytes).strings == std::vector<std::string>{ node.path + 1 } ? 1 : 0;
        // Asked again only if the answer took over half a second to come.
        EXPECT_GE(tries, 1u);
        EXPECT_LT(tries, static_cast<size_t>(osc::OscCom::maxTries));
        EXPECT_NE(errors.find(std::string("the console's answer for ") + node.path + " was left out (" + node.why +
                              "); the node keeps its values"),
                  std::string::npos)
            << errors;
    }
    EXPECT_EQ(configs(), before);
    EXPECT_EQ(com.unansweredNodes(), std::vector<std::string>{});
    ASSERT_EQ(com.leftOutNodes().size(), 3u);
    EXPECT_EQ(com.leftOutNodes()[0].path, "/ch/01/config");
    EXPECT_EQ(com.leftOutNodes()[1].why, textline_why::quotes);
    EXPECT_EQ(com.leftOutNodes()[2].why, textline_why::quoteInside);
    EXPECT_EQ(errors.find("did not answer"), std::string::npos) << errors;
    EXPECT_EQ(local->setup->network->sync->value, 0);
    pump(50);
    EXPECT_EQ(alerts.calls, (std::vector<std::string>{ "launched", "ended", report }));
}

// What the console sends during a transfer from it is applied, never sent
// back: a change made on the console meanwhile must not be overwritten.
TEST_F(Transfer, ConsoleToComputerSendsNoValueBack)
{
    differOnBothSides();
    root->guiprefs->syncdir->setInt(0);
    settle();
    console.clearReceived();
    ASSERT_TRUE(runTransfer());
    settle();
    pump(50);
    const std::set<std::string> requestsOnly{ "/node", "/showdump", "/batchsubscribe" };
    std::vector<std::string> sentBack;
    for (const standin::Received& r : console.received())
        if (requestsOnly.count(r.address) == 0)
            sentBack.push_back(r.address);
    EXPECT_EQ(sentBack, std::vector<std::string>{});
    EXPECT_EQ(differences(), std::vector<std::string>{});
}

// The acknowledgement is taken on the receive thread: a transfer runs to its
// end, each request sent once, while the message thread does nothing.
TEST_F(Transfer, AcknowledgementsDoNotWaitForTheMessageThread)
{
    differOnBothSides();
    root->guiprefs->syncdir->setInt(0);
    settle();
    console.clearReceived();
    com.launchTransfer();
    ASSERT_TRUE(com.waitForThreadToExit(60000));
    EXPECT_EQ(osc::paramcount.load(), 2127);
    const auto nodes = console.receivedWith("/node");
    ASSERT_GE(nodes.size(), 2128u);
    std::set<std::string> distinct;
    for (const standin::Received& r : nodes)
        distinct.insert(r.bytes);
    EXPECT_EQ(distinct.size(), nodes.size()) << "a request was sent again";
    pump(100);
    settle();
    EXPECT_EQ(differences(), std::vector<std::string>{});
}

TEST_F(Transfer, UnansweredRequestRepeatsEveryHalfSecondAndCancelKeepsItUnsynchronised)
{
    local->setup->network->sync->setInt(1);
    root->guiprefs->syncdir->setInt(0);
    console.setSilent(true);
    com.launchTransfer();
    ASSERT_TRUE(console.waitFor("/node", 3, 3000));
    const auto sends = console.receivedWith("/node");
    // The stand-in stamps arrival: a busy machine can deliver one request a
    // few tens of milliseconds late and the next on time.
    for (size_t i = 1; i < 3; ++i)
    {
        EXPECT_EQ(sends[i].bytes, sends[0].bytes);
        EXPECT_GE(sends[i].timeMs - sends[i - 1].timeMs, 450u);
    }
    EXPECT_GE(sends[2].timeMs - sends[0].timeMs, 950u);
    com.signalThreadShouldExit();
    ASSERT_TRUE(finish(5000));
    EXPECT_EQ(local->setup->network->sync->value, 0);
    EXPECT_EQ(console.countOf("/showdump"), 1u);
    EXPECT_FALSE(osc::message_request_flag.load());
}

TEST_F(Transfer, UploadSendsOnlyNodeLines)
{
    const std::string block = "/ch/01/config \"Kick\" 1 RD 1\n# a comment\n/ch/02/config \"Sn\xe4re\" 2 GN 2";
    upload(com, block);
    EXPECT_FALSE(com.transferRunning.load()) << "records flow on during an upload";
    ASSERT_TRUE(finish(5000));

    ASSERT_TRUE(console.waitFor("/", 2, 1000));
    const auto uploads = console.receivedWith("/");
    ASSERT_EQ(uploads.size(), 2u);
    EXPECT_EQ(Parsed(uploads[0].bytes).strings, std::vector<std::string>{ "ch/01/config \"Kick\" 1 RD 1" });
    EXPECT_EQ(Parsed(uploads[1].bytes).strings, std::vector<std::string>{ "ch/02/config \"Sn\xe4re\" 2 GN 2" });
    EXPECT_EQ(console.getValue("/ch/01/config/name"), "Kick");
    EXPECT_EQ(local->setup->nodedata->value, 0);
    EXPECT_EQ(osc::pnodedata, nullptr);
    EXPECT_EQ(console.countOf("/showdump"), 0u) << "an upload is not a transfer";
}

// A name of 8-bit text crosses whole, with the rest of its line, whichever
// way it goes: uploaded as a recalled scene's lines, in a transfer from the
// computer, or in one from the console. Both sides hold the same at the end.
TEST_F(Transfer, EightBitNamesArriveWholeOnBothSides)
{
    const std::vector<std::string> names = eightbit::names();
    const auto nameOf = [](size_t n) {
        return std::string(static_cast<Cparam*>(root->locateChild((eightbit::channel(n) + "/config/name").c_str()))
                               ->getStringRef());
    };
    // Names set in the editor's copy only, as a stored state brings them.
    const auto setEditorNames = [&](const std::function<std::string(size_t)>& name) {
        com.connected = false;
        for (size_t n = 1; n <= names.size(); ++n)
            setParam((eightbit::channel(n) + "/config/name").c_str(), name(n).c_str());
        settle();
        com.connected = true;
    };
    const auto plain = [](size_t n) { return "Plain " + std::to_string(n); };
    const auto fromTable = [&](size_t n) { return names[n - 1]; };
    struct Way
    {
        const char* what;
        std::function<void()> run;
    };
    const Way ways[] = {
        { "upload of recalled lines",
          [&] {
              std::string block;
              for (size_t n = 1; n <= names.size(); ++n)
                  block += "/" + eightbit::configLine(n, names[n - 1]) + "\n";
              upload(com, block);
              ASSERT_TRUE(finish(10000));
          } },
        { "computer to console",
          [&] {
              setEditorNames(fromTable);
              root->guiprefs->syncdir->setInt(1);
              ASSERT_TRUE(runTransfer());
          } },
        { "console to computer",
          [&] {
              for (size_t n = 1; n <= names.size(); ++n)
                  ASSERT_TRUE(console.setValue("/" + eightbit::channel(n) + "/config/name", names[n - 1]));
              root->guiprefs->syncdir->setInt(0);
              ASSERT_TRUE(runTransfer());
          } },
    };
    for (const Way& way : ways)
    {
        SCOPED_TRACE(way.what);
        setEditorNames(plain);
        for (size_t n = 1; n <= names.size(); ++n)
            ASSERT_TRUE(console.setValue("/" + eightbit::channel(n) + "/config/name", plain(n)));
        console.clearReceived();
        way.run();
        for (size_t n = 1; n <= names.size(); ++n)
        {
            const std::string config = eightbit::channel(n) + "/config";
            EXPECT_EQ(eightbit::shown(nameOf(n)), eightbit::shown(names[n - 1])) << config;
            EXPECT_EQ(eightbit::shown(lineOf(root->locateChild(config.c_str()))),
                      eightbit::shown(console.nodeLine(config)))
                << "the editor's copy and the console hold the same line";
        }
    }
}

// A line whose quoted text is never closed, or that closes a quote it never
// opened, goes neither to the console nor to the editor's copy: half a name
// would leave the console's quote open over the rest of the line. The lines
// around it go on.
TEST_F(Transfer, ALineWhoseQuotesDoNotBalanceIsNeverUploaded)
{
    const char* const broken[] = {
        "/ch/03/config \"M\xfcller 1 RD 3",
        "/ch/03/config \"Half 1 RD 3",
        "/ch/03/config Half\" 1 RD 3",
        "/ch/03/config \"One\" \"Two 1 RD 3",
    };
    for (const char* line : broken)
    {
        SCOPED_TRACE(eightbit::shown(line));
        const std::string before = lineOf(root->locateChild("ch/03/config"));
        const std::string consoleBefore = console.nodeLine("ch/03/config");
        const std::string block = std::string("/ch/02/config \"Before\" 1 GN 2\n") + line + "\n/ch/04/config \"After\" 1 GN 4\n";
        EXPECT_EQ(uploadTwoGood(block),
                  (std::vector<std::string>{ "ch/02/config \"Before\" 1 GN 2", "ch/04/config \"After\" 1 GN 4" }));
        EXPECT_EQ(lineOf(root->locateChild("ch/03/config")), before);
        EXPECT_EQ(console.nodeLine("ch/03/config"), consoleBefore);
        EXPECT_EQ(console.getValue("/ch/04/config/name"), "After");
    }
}

// No bad line goes to the console or to the editor's copy, whatever makes
// it bad: an open quote, a length over 512 bytes (its tail would set another
// channel), a control byte. The good lines around it go to both, and both
// then hold the same bytes, 0x7F in a name included.
TEST_F(Transfer, ABadLineIsNeitherUploadedNorAppliedAndBothSidesAgree)
{
    const std::string before = "/ch/16/config \"Before\" 1 GN 16";
    const std::string after = "/ch/18/config \"De\x7Fl\" 2 BL 18";
    for (const HostileLine& hostile : hostileLines("/ch/17/config", "/ch/22/config"))
    {
        SCOPED_TRACE(hostile.what);
        const std::string editorBefore = lineOf(root->locateChild("ch/17/config")) +
                                         lineOf(root->locateChild("ch/22/config"));
        const std::string consoleBefore = console.nodeLine("ch/17/config") + console.nodeLine("ch/22/config");
        EXPECT_EQ(uploadTwoGood(before + "\n" + hostile.bytes + "\r\n" + after + "\n"),
                  (std::vector<std::string>{ eightbit::shown(before.substr(1)), eightbit::shown(after.substr(1)) }));
        EXPECT_EQ(lineOf(root->locateChild("ch/17/config")) + lineOf(root->locateChild("ch/22/config")), editorBefore);
        EXPECT_EQ(console.nodeLine("ch/17/config") + console.nodeLine("ch/22/config"), consoleBefore);
        for (const char* config : { "ch/16/config", "ch/18/config" })
            EXPECT_EQ(eightbit::shown(lineOf(root->locateChild(config))), eightbit::shown(console.nodeLine(config)))
                << config;
        EXPECT_EQ(eightbit::shown(lineOf(root->locateChild("ch/18/config"))), eightbit::shown(after + "\n"));
    }
}

// A name that begins with a backslash is a name: a transfer from the console
// brings it with the rest of its line, and one to the console takes it back.
TEST_F(Transfer, ANameBeginningWithABackslashCrossesWithItsLine)
{
    ASSERT_TRUE(console.setValue("/ch/15/config/name", "\\Bs"));
    ASSERT_TRUE(console.setValue("/ch/15/config/color", "OFF"));
    ASSERT_TRUE(console.setValue("/ch/15/config/source", "0"));
    const std::string line = "/ch/15/config \"\\Bs\" 1 OFF 0\n";
    ASSERT_EQ(console.nodeLine("ch/15/config"), line);
    root->guiprefs->syncdir->setInt(0);
    ASSERT_TRUE(runTransfer());
    EXPECT_EQ(lineOf(root->locateChild("ch/15/config")), line);

    ASSERT_TRUE(console.setValue("/ch/15/config/name", "Plain"));
    root->guiprefs->syncdir->setInt(1);
    ASSERT_TRUE(runTransfer());
    EXPECT_EQ(console.nodeLine("ch/15/config"), line);
}

// The console answers an uploaded line under "/", with no parameter echo:
// the editor's copy takes each line the console echoed itself, as the
// console's change.
TEST_F(Transfer, UploadedLinesReachTheEditorsCopyAsTheConsolesChanges)
{
    auto* name = static_cast<Cparam*>(root->locateChild("ch/05/config/name"));
    auto* on = static_cast<Cparam*>(root->locateChild("ch/05/mix/on"));
    auto* fader = static_cast<Cparam*>(root->locateChild("ch/05/mix/fader"));
    on->setInt(1);
    settle();
    // Sent is not yet there: the stand-in reads its socket on a thread of
    // its own.
    ASSERT_TRUE(console.waitFor("/ch/05/mix/on", 1, 5000));
    sink.clear();
    console.clearReceived();
    const std::string block = "/ch/05/config \"Tom\" 4 YE 5\n/ch/05/mix OFF -12.0\nch/05/mix ON\n";
    upload(com, block);
    // The copy takes each line on the queue thread once the console echoed
    // it.
    ASSERT_TRUE(finish(5000));
    settle();
    ASSERT_TRUE(console.waitFor("/", 2, 1000));

    EXPECT_STREQ(name->getStringRef(), "Tom");
    EXPECT_EQ(on->value, 0) << "a line the upload leaves out changes nothing here either";
    EXPECT_EQ(console.getValue("/ch/05/mix/on"), "OFF");
    char shown[64] = {};
    fader->getString(shown);
    EXPECT_EQ(console.getValue("/ch/05/mix/fader"), shown);
    EXPECT_STREQ(shown, "-12.0");
    for (const Cparam* p : { name, on, fader })
    {
        EXPECT_EQ(sink.changesOf(p, true), 1) << p->path;
        EXPECT_EQ(sink.changesOf(p, false), 0) << p->path;
    }
    for (const standin::Received& r : console.received())
        EXPECT_NE(r.address.rfind("/ch/", 0), 0u) << r.address << ": nothing is sent back";
}

TEST_F(Transfer, UploadWhileOfflineGoesToTheTree)
{
    com.connected = false;
    const std::string block = "/ch/04/config \"Bass\" 3 BL 4\n";
    upload(com, block);
    settle();
    EXPECT_STREQ(static_cast<Cparam*>(root->locateChild("ch/04/config/name"))->getStringRef(), "Bass");
    EXPECT_EQ(console.countOf("/"), 0u);
    com.send_node_data(nullptr, 0);
}

// The pages' records wait while a transfer runs: from its launch on, so that
// what the connection changed just before waits for the same one update.
TEST_F(Transfer, ATransferCountsAsRunningFromItsLaunch)
{
    for (const int direction : { 0, 1 })
    {
        root->guiprefs->syncdir->setInt(direction);
        com.launchTransfer();
        EXPECT_TRUE(com.transferRunning.load()) << direction;
        ASSERT_TRUE(finish(60000));
        EXPECT_FALSE(com.transferRunning.load()) << direction;
    }
}

TEST_F(Transfer, OfflineTransferOnlyCounts)
{
    com.connected = false;
    root->guiprefs->syncdir->setInt(0);
    ASSERT_TRUE(runTransfer());
    EXPECT_EQ(osc::paramcount.load(), 2127);
    EXPECT_EQ(console.countOf("/node"), 0u);
    EXPECT_EQ(console.countOf("/showdump"), 1u) << "sent without testing the connection";
    EXPECT_EQ(console.countOf("/batchsubscribe"), 0u);
}

TEST_F(Transfer, ProgressMovesInStepsOfTenPaths)
{
    com.connected = false;
    root->guiprefs->syncdir->setInt(1); // offline: 1 ms per path, so every step can be seen
    std::set<double> seen;
    com.launchTransfer();
    while (com.isThreadRunning())
    {
        seen.insert(com.getProgress());
        juce::Thread::sleep(0);
    }
    ASSERT_GT(seen.size(), 150u);
    for (const double p : seen)
    {
        const double paths = p * osc::allpathsCount;
        EXPECT_NEAR(paths, 10.0 * std::round(paths / 10.0), 1e-6) << p;
    }
    EXPECT_DOUBLE_EQ(*seen.rbegin(), 2120.0 / 2127.0);
    EXPECT_EQ(com.getProgress(), 0.0);
}

TEST_F(Transfer, WhatFollowsAConnection)
{
    struct Case
    {
        const char* name;
        int consolescene, autoconnsync, autosync, autoconnect, syncdir;
        bool connected;
        bool decided, transferred;
        int goscene, meterRequests, showPosition;
    } const cases[] = {
        { "console scene first", 5, 1, 0, 0, 0, false, true, true, 5, 0, 0 },
        { "scene without sync mode", 5, 0, 0, 0, 0, true, false, false, 0, 0, 0 },
        { "sync from the command line", -1, 2, 0, 0, 0, false, true, true, 0, 0, 0 },
        { "automatic sync to the console", -1, 0, 1, 0, 1, false, true, true, 0, 0, -1 },
        { "connect only", -1, 0, 0, 1, 0, true, true, false, 0, 5, 0 },
        { "ask", -1, 0, 0, 0, 0, true, false, false, 0, 0, 0 },
    };
    for (const Case& c : cases)
    {
        root->action->goscene->setInt(0);
        root->show->current->setInt(0);
        root->pcshow->current->setInt(0);
        local->consolescene->setInt(c.consolescene);
        local->autoconnsync->setInt(c.autoconnsync);
        root->guiprefs->autosync->setInt(c.autosync);
        root->guiprefs->autoconnect->setInt(c.autoconnect);
        root->guiprefs->syncdir->setInt(c.syncdir);
        com.connected = c.connected;
        osc::paramcount = 0;
        settle();
        console.clearReceived();

        EXPECT_EQ(com.completeConnection(), c.decided) << c.name;
        ASSERT_TRUE(finish(60000)) << c.name;
        EXPECT_EQ(osc::paramcount.load() == osc::allpathsCount, c.transferred) << c.name;
        EXPECT_EQ(root->action->goscene->value, c.goscene) << c.name;
        EXPECT_EQ(local->consolescene->value, c.goscene != 0 ? -1 : c.consolescene) << c.name;
        EXPECT_EQ(root->show->current->value, c.showPosition) << c.name;
        EXPECT_EQ(root->pcshow->current->value, c.showPosition) << c.name;
        juce::Thread::sleep(50);
        EXPECT_EQ(console.countOf("/batchsubscribe"), static_cast<size_t>(c.meterRequests)) << c.name;
    }
}

// "sync" says the two sides are equal: only a transfer in which every node
// went across while connected sets it; one that ends otherwise clears it,
// whatever it was before.
TEST_F(Transfer, SyncIsSetOnlyWhenEveryNodeWentAcross)
{
    osc::setClock(fastClock);
    enum class Ending
    {
        runs,
        cancelled,
        linkLost
    };
    struct Case
    {
        const char* name;
        int syncdir;
        std::vector<std::string> unanswered;
        Ending ending;
        int sync;
    } const cases[] = {
        { "every node answered", 0, {}, Ending::runs, 1 },
        { "every node uploaded", 1, {}, Ending::runs, 1 },
        { "transfer incomplete", 0, { "/ch/05/eq/2" }, Ending::runs, 0 },
        { "upload incomplete", 1, { "/bus/03/config" }, Ending::runs, 0 },
        { "cancelled", 0, {}, Ending::cancelled, 0 },
        { "upload cancelled", 1, {}, Ending::cancelled, 0 },
        { "link lost", 0, {}, Ending::linkLost, 0 },
        { "link lost uploading", 1, {}, Ending::linkLost, 0 },
    };
    int changes = 0;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        connect();
        console.setUnanswered(c.unanswered);
        root->guiprefs->syncdir->setInt(c.syncdir);
        for (const int before : { 0, 1 })
        {
            local->setup->network->sync->setInt(before);
            settle();
            com.launchTransfer();
            if (c.ending != Ending::runs)
            {
                for (int waited = 0; osc::paramcount < 200 && waited < 20000; waited += 5)
                    pump(5);
                if (c.ending == Ending::cancelled)
                    com.signalThreadShouldExit();
                else
                    com.gooffline();
            }
            ASSERT_TRUE(finish(120000));
            if (c.ending == Ending::cancelled)
            {
                EXPECT_LT(osc::paramcount.load(), osc::allpathsCount) << "the transfer went on after Cancel";
            }
            EXPECT_EQ(local->setup->network->sync->value, c.sync) << "sync was " << before;
            EXPECT_GT(console.countOf("/showdump"), 0u);
            EXPECT_NE(std::find(alerts.calls.begin(), alerts.calls.end(), "ended"), alerts.calls.end());
            // Still connected and heard, or plainly offline: never
            // connected-looking and deaf.
            EXPECT_EQ(com.connected.load(), c.ending != Ending::linkLost);
            if (c.ending != Ending::linkLost)
            {
                console.clearReceived();
                const std::string level = std::to_string(-10 - changes++) + ".0";
                setParam("ch/07/mix/fader", level.c_str());
                EXPECT_TRUE(console.waitFor("/ch/07/mix/fader", 1, 3000)) << "a change after the transfer is sent";
            }
            console.clearReceived();
            alerts.calls.clear();
        }
    }
}

// Changes made on this side while a transfer runs, each to the node being
// transferred or to one near it, may cross its request (the console answers
// the older value after the change, or the older line goes out after it):
// at the end the two sides are equal all the same, and synchronised.
TEST_F(Transfer, ChangesDuringTheTransferLeaveBothSidesEqual)
{
    for (const int syncdir : { 0, 1 })
    {
        SCOPED_TRACE(syncdir == 0 ? "console to computer" : "computer to console");
        differOnBothSides();
        root->guiprefs->syncdir->setInt(syncdir);
        local->setup->network->sync->setInt(0);
        // Changed before the transfer, still waiting in the queue when it
        // starts.
        setParam("ch/02/config/name", syncdir == 0 ? "Early" : "Earlier");
        setParam("bus/16/mix/fader", syncdir == 0 ? "-12.0" : "-13.0");
        com.launchTransfer();
        int changes = 0;
        int lastChannel = -1;
        for (int waited = 0; com.isThreadRunning() && waited < 60000; waited += 1)
        {
            pump(1);
            const int at = osc::paramcount.load();
            // The input channels' nodes, 32 to a channel.
            const int channel = (at - 47) / 32;
            if (at < 47 || channel >= 32 || channel == lastChannel)
                continue;
            lastChannel = channel;
            for (int near : { channel - 1, channel, channel + 1 })
                if (near >= 0 && near < 32)
                {
                    char path[32];
                    std::snprintf(path, sizeof path, "ch/%02d/mix/fader", near + 1);
                    setParam(path, (changes++ % 2) == 0 ? "-7.5" : "-3.0");
                    std::snprintf(path, sizeof path, "ch/%02d/config/name", near + 1);
                    setParam(path, changes % 3 == 0 ? "Near" : "Far");
                }
        }
        ASSERT_TRUE(finish(60000));
        EXPECT_GT(changes, 20) << "changes were made while the transfer ran";
        EXPECT_EQ(differences(), std::vector<std::string>{});
        EXPECT_EQ(local->setup->network->sync->value, 1);
    }
}

// A line the console lost goes out again 500 ms later with the text it was
// built with. A change made to that node meanwhile reaches the console
// first and the older line after it: the node is uploaded again at the end,
// so the console keeps the change.
TEST_F(Transfer, AChangeCrossingALostUploadIsUploadedAgain)
{
    differOnBothSides();
    root->guiprefs->syncdir->setInt(1);
    local->setup->network->sync->setInt(0);
    settle();
    console.setDropEvery(400);
    console.clearReceived();
    com.launchTransfer();
    std::set<std::string> changed;
    for (int waited = 0; com.isThreadRunning() && waited < 60000; waited += 10)
    {
        pump(10);
        for (const standin::Received& r : console.receivedWith("/"))
        {
            const Parsed upload(r.bytes);
            if (!r.dropped || upload.strings.empty())
                continue;
            const std::string path = upload.strings[0].substr(0, upload.strings[0].find(' '));
            if (!changed.insert(path).second)
                continue;
            Cnode* node = root->locateChild(path.c_str());
            Cnode* c = node != nullptr && !node->isParam() ? node->firstChild() : node;
            while (c != nullptr && (!c->isParam() || c->kind == PARAM_STRING))
                c = c->nextSibling();
            if (auto* p = static_cast<Cparam*>(c))
                p->setInt(p->value > 0 ? p->value - 1 : p->value + 1);
        }
    }
    ASSERT_TRUE(finish(60000));
    EXPECT_GE(changed.size(), 3u);
    EXPECT_EQ(differences(), std::vector<std::string>{});
    EXPECT_EQ(local->setup->network->sync->value, 1);
}

// The console's echo of a line comes late, after the line went again and
// the echo of that second send answered it; the next line's first send is
// lost. The late echo says the line before, not the next one: the next one
// waits and goes again, and the console ends with every node.
TEST_F(Transfer, ALateEchoOfTheLineBeforeDoesNotAnswerTheNextLine)
{
    using Way = standin::NetworkFault::Way;
    root->guiprefs->syncdir->setInt(1);
    // The node after it in the transfer differs on the console.
    ASSERT_TRUE(console.setValue("/ch/05/delay/time", "120.0"));
    settle();
    ASSERT_TRUE(greetConsole(console));
    console.clearReceived();
    console.addFault({ Way::out, "/", "ch/05/config", 900, 1, 100 });
    console.addFault({ Way::in, "/", "ch/05/delay", 0, 1, 100 });
    ASSERT_TRUE(runTransfer());

    EXPECT_EQ(console.faultsHit(Way::out), 1u);
    EXPECT_EQ(console.faultsHit(Way::in), 1u);
    EXPECT_EQ(sendsOf("/", "ch/05/delay"), 2u) << "the lost line went again";
    EXPECT_EQ(differences(), std::vector<std::string>{});
    EXPECT_EQ(local->setup->network->sync->value, 1);
}

// A scene's lines go once each at the console's pace; one the network loses,
// or whose echo it loses or holds back, goes again, and so do the later
// lines that set the same parameters, so that the console ends with the
// block's values in the block's order. The editor's copy holds what the
// console holds, and nothing is named.
TEST_F(Transfer, AnUploadedLineIsTheConsolesOnlyOnceItsEchoCame)
{
    using Way = standin::NetworkFault::Way;
    // The second and third lines set the same fader: the third one's value
    // must be the console's at the end.
    const std::string block = "/ch/06/config \"Six\" 1 RD 6\n/ch/07/mix OFF -20.0\n/ch/07/mix/fader -5.0\n"
                              "/ch/08/config \"Eight\" 2 GN 8\n";
    struct Case
    {
        const char* what;
        Way way;
        const char* line; // the beginning of the line hit
        int delayMs;      // 0: lost
    } const cases[] = {
        { "a line lost", Way::in, "ch/07/mix OFF", 0 },
        { "the last line lost", Way::in, "ch/08/config", 0 },
        { "a line's echo lost", Way::out, "ch/07/mix OFF", 0 },
        { "a line held back until after the next one", Way::in, "ch/07/mix OFF", 300 },
        { "a line's echo held back past the time to send again", Way::out, "ch/07/mix OFF", 700 },
    };
    const std::vector<std::string> nodes{ "ch/06/config", "ch/07/mix", "ch/08/config" };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        for (const char* line : { "/ch/06/config \"\" 1 OFF 6", "/ch/07/mix ON 0.0", "/ch/08/config \"\" 1 OFF 8" })
            ASSERT_TRUE(console.applyLine(line));
        console.clearFaults();
        console.addFault({ c.way, "/", c.line, c.delayMs, 1, 100 });
        const size_t hitBefore = console.faultsHit(c.way);
        alerts.calls.clear();
        upload(com, block);
        ASSERT_TRUE(finish(10000));
        answerWhatIsAsked();

        EXPECT_EQ(console.faultsHit(c.way), hitBefore + 1);
        EXPECT_EQ(console.getValue("/ch/06/config/name"), "Six");
        EXPECT_EQ(console.getValue("/ch/07/mix/on"), "OFF");
        EXPECT_EQ(juce::String(console.getValue("/ch/07/mix/fader")).trim(), "-5.0") << "the later line's value";
        EXPECT_EQ(console.getValue("/ch/08/config/name"), "Eight");
        EXPECT_EQ(copyUnlikeConsole(nodes), std::vector<std::string>{});
        EXPECT_EQ(alerts.calls, (std::vector<std::string>{ "launched", "ended" }));
    }
}

// A line the console never confirms (the network loses every send of it)
// goes twenty times, then is given up: it is named in the log and on screen,
// and the editor asks the console for its node, so that the copy holds what
// the console holds, not what was only sent.
TEST_F(Transfer, AnUploadedLineTheConsoleNeverConfirmsIsNamedAndAskedFor)
{
    osc::setClock(fastClock);
    setInCopyOnly("ch/10/config/name", "Stored");
    console.addFault({ standin::NetworkFault::Way::in, "/", "ch/10/config", 0, -1, 100 });
    console.clearReceived();
    alerts.calls.clear();
    ::testing::internal::CaptureStderr();
    upload(com, "/ch/09/config \"Nine\" 1 RD 9\n/ch/10/config \"Ten\" 1 RD 10\n");
    ASSERT_TRUE(finish(20000));
    const std::string errors = ::testing::internal::GetCapturedStderr();
    answerWhatIsAsked();

    EXPECT_EQ(sendsOf("/", "ch/10/config"), static_cast<size_t>(osc::OscCom::maxTries));
    EXPECT_EQ(console.getValue("/ch/09/config/name"), "Nine");
    EXPECT_NE(console.getValue("/ch/10/config/name"), "Ten");
    EXPECT_GE(sendsOf("/node", "ch/10/config"), 1u) << "the node is asked for";
    EXPECT_EQ(copyUnlikeConsole({ "ch/09/config", "ch/10/config" }), std::vector<std::string>{});
    EXPECT_NE(errors.find("the console did not confirm the uploaded lines of 1 node: /ch/10/config"),
              std::string::npos)
        << errors;
    EXPECT_EQ(alerts.calls, (std::vector<std::string>{ "launched", "ended", "unconfirmed /ch/10/config" }));
}

// Over a network that loses a fifth of the datagrams each way (the chances
// drawn from a fixed seed), an upload of every channel's nodes ends with the
// block on the console, and the editor's copy holds what the console holds.
TEST_F(Transfer, AnUploadOverALossyNetworkEndsWithTheBlockOnTheConsole)
{
    using Way = standin::NetworkFault::Way;
    osc::setClock(fastClock);
    standin::ConsoleStandin scene;
    for (int ch = 1; ch <= 32; ++ch)
    {
        const std::string strip = "/ch/" + std::string(ch < 10 ? "0" : "") + std::to_string(ch);
        ASSERT_TRUE(scene.setValue(strip + "/config/name", "Scene " + std::to_string(ch)));
        ASSERT_TRUE(scene.setValue(strip + "/mix/fader", std::to_string(-ch) + ".0"));
        ASSERT_TRUE(scene.setValue(strip + "/eq/2/g", "+3.0"));
    }
    std::string block;
    std::vector<std::string> nodes, lines;
    for (const std::string& path : osc::allpaths)
        if (path.rfind("/ch/", 0) == 0)
        {
            const std::string line = scene.nodeLine(path);
            nodes.push_back(path.substr(1));
            lines.push_back(line.substr(0, line.find('\n')));
            block += lines.back() + "\n";
        }
    // The lines and their echoes, and the editor's requests for nodes and
    // their answers.
    console.seedFaults(5);
    for (const Way way : { Way::in, Way::out })
        console.addFault({ way, "/", "", 0, -1, 20 });
    console.addFault({ Way::in, "/node", "", 0, -1, 20 });
    console.addFault({ Way::out, "node", "", 0, -1, 20 });
    alerts.calls.clear();
    upload(com, block);
    ASSERT_TRUE(finish(60000));
    answerWhatIsAsked();

    EXPECT_GT(console.faultsHit(Way::in), 100u);
    EXPECT_GT(console.faultsHit(Way::out), 100u);
    std::vector<std::string> wrong;
    for (size_t i = 0; i < nodes.size(); ++i)
    {
        const std::string held = console.nodeLine(nodes[i]);
        if (held.substr(0, held.find('\n')) != lines[i])
            wrong.push_back(nodes[i]);
    }
    EXPECT_EQ(wrong, std::vector<std::string>{});
    EXPECT_EQ(copyUnlikeConsole(nodes), std::vector<std::string>{});
    EXPECT_EQ(alerts.calls, (std::vector<std::string>{ "launched", "ended" }));
}
