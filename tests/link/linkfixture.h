// The editor side of the link in one test fixture: the console tree and the
// editor tree as globals, the OSC link object aimed at 127.0.0.1, the
// subscription manager, a record queue, a step clock, and recording
// stand-ins for the connection page and the application's boxes. Run in a
// private network namespace.
#pragma once

#include "linktest.h"
#include "model/testtree.h"
#include "model/tree_fixture.h"

#include "link/LinkClock.h"
#include "link/MyMessage.h"
#include "link/OscCom.h"
#include "link/OscOut.h"
#include "link/OscSubscription.h"
#include "model/guiprefs.h"
#include "model/local.h"
#include "model/root.h"
#include "standin/ConsoleStandin.h"

#include <osc/OscReceivedElements.h>

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace linktest
{
// The clock the link runs on during a test; tests move it forward.
inline std::atomic<juce::uint32> fakeNow{ 100000 };
inline juce::uint32 fakeClock() { return fakeNow.load(); }

template <class... Args> std::string packet(const char* address, const Args&... args)
{
    char buffer[oscout::bufferSize];
    const int n = oscout::build(buffer, sizeof buffer, address, args...);
    return std::string(buffer, static_cast<size_t>(n));
}

// A blob argument: a little-endian count word, then the words.
inline std::string blobPacket(const char* address, int count, const std::vector<juce::uint32>& words)
{
    std::string data;
    const auto put = [&data](juce::uint32 w) {
        for (int i = 0; i < 4; ++i)
            data.push_back(static_cast<char>((w >> (8 * i)) & 0xFF));
    };
    put(static_cast<juce::uint32>(count));
    for (const juce::uint32 w : words)
        put(w);
    return packet(address, osc::Blob(data.data(), static_cast<osc::osc_bundle_element_size_t>(data.size())));
}

// A received datagram's address and arguments.
struct Parsed
{
    std::string address;
    std::vector<std::string> strings;
    std::vector<int> ints;
    int argumentCount = 0;

    explicit Parsed(const std::string& bytes)
    {
        try
        {
            const osc::ReceivedPacket p(bytes.data(), static_cast<osc::osc_bundle_element_size_t>(bytes.size()));
            const osc::ReceivedMessage m(p);
            address = m.AddressPattern();
            argumentCount = static_cast<int>(m.ArgumentCount());
            for (auto a = m.ArgumentsBegin(); a != m.ArgumentsEnd(); ++a)
            {
                if (a->IsString())
                    strings.emplace_back(a->AsString());
                else if (a->IsInt32())
                    ints.push_back(a->AsInt32());
            }
        }
        catch (const osc::Exception&)
        {
            address = "(malformed)";
        }
    }
};

// Every value of a tree, the "-" branches right below it included.
inline std::string treeText(Cnode* tree)
{
    std::vector<char> buffer(4000000);
    int n = 0;
    for (Cnode* c = tree->firstChild(); c != nullptr; c = c->nextSibling())
        n = c->getAllParams(buffer.data(), n, 0, static_cast<int>(buffer.size()));
    return std::string(buffer.data(), static_cast<size_t>(n));
}

class RecordingConnection : public osc::ConnectionLogic
{
public:
    Row addIpDevice(const char* address, const char*, const char*, const char*) override
    {
        calls.push_back(std::string("add ") + address);
        for (size_t i = 0; i < rows.size(); ++i)
            if (juce::String(rows[i]).equalsIgnoreCase(address))
                return { static_cast<int>(i) + 1, true };
        rows.emplace_back(address);
        return { static_cast<int>(rows.size()), false };
    }
    void setActiveDevice(int row) override { calls.push_back("active " + std::to_string(row)); }
    void connect_device() override { calls.emplace_back("connect"); }
    void disconnect_device() override { calls.emplace_back("disconnect"); }
    void checkAndConnectDevice(const char* address, const char* name) override
    {
        calls.push_back(std::string("check ") + address + " " + name);
    }
    void askStatusAgain() override { calls.emplace_back("status again"); }

    std::vector<std::string> rows;
    std::vector<std::string> calls;
};

class RecordingAlerts : public osc::LinkAlerts
{
public:
    void showAutoReconnectNotice() override { calls.emplace_back("notice"); }
    bool askTryReconnect() override
    {
        calls.emplace_back(juce::MessageManager::getInstance()->isThisTheMessageThread() ? "ask" : "ask off-thread");
        return answer;
    }
    ConnectAnswer askConnect(const char* model, const char*, const char*) override
    {
        calls.push_back(std::string("connect? ") + model);
        return connectAnswer;
    }
    void dismissModals() override { calls.emplace_back("dismiss"); }
    void transferLaunched() override { calls.emplace_back("launched"); }
    void transferEnded() override { calls.emplace_back("ended"); }
    void showUnansweredNodes(const std::vector<std::string>& unanswered,
                             const std::vector<osc::LeftOutNode>& leftOut) override
    {
        std::string call = "unanswered";
        for (const std::string& p : unanswered)
            call += " " + p;
        for (const osc::LeftOutNode& n : leftOut)
            call += " left out " + n.path + " (" + n.why + ")";
        calls.push_back(call);
    }
    void showUnconfirmedLines(const std::vector<std::string>& nodes) override
    {
        std::string call = "unconfirmed";
        for (const std::string& p : nodes)
            call += " " + p;
        calls.push_back(call);
    }

    bool answer = false;
    ConnectAnswer connectAnswer = ConnectAnswer::cancel;
    std::vector<std::string> calls;
};

// Every record the queue forwards to the pages.
class RecordSink : public CqueueOwner
{
public:
    void postRecord(const sMSG& record) override
    {
        const std::lock_guard<std::mutex> guard(lock);
        records.push_back(record);
    }

    // Records of a kind that carry payload (null: any payload).
    int count(uint8_t kind, const void* payload = nullptr)
    {
        const std::lock_guard<std::mutex> guard(lock);
        int n = 0;
        for (const sMSG& r : records)
            n += r.kind == kind && (payload == nullptr || r.payload == payload) ? 1 : 0;
        return n;
    }

    // Records of payload as the pages take them: made by the console, or
    // by the editor.
    int changesOf(const void* payload, bool console)
    {
        const std::lock_guard<std::mutex> guard(lock);
        int n = 0;
        for (const sMSG& r : records)
            n += r.kind == MSG_NOTIFY && r.payload == payload && record_fromConsole(r) == console ? 1 : 0;
        return n;
    }

    void clear()
    {
        const std::lock_guard<std::mutex> guard(lock);
        records.clear();
    }

private:
    std::mutex lock;
    std::vector<sMSG> records;
};

class LinkFixture : public ::testing::Test
{
protected:
    LinkFixture()
    {
        juce::MessageManager::getInstance();
        ui::qmain = nullptr;
        root = new Croot();
        root->createPath();
        local = new Clocal();
        local->createPath();
        queue = std::make_unique<CmessageQueue>(&sink, root);
        queue->setLink(&com);
        ui::qmain = queue.get();
        queue->startThread();
        osc_comm = &com;
        osc_subs = &subs;
        com.connection = &connection;
        com.alerts = &alerts;
        osc::remoteIP.clear();
        osc::setClock(fakeClock);
        std::string drained;
        while (local_takeNodeRequest(drained))
            continue;
    }

    ~LinkFixture() override
    {
        com.stopThread(4000);
        subs.stopThread(2000);
        // The receive thread may hand what it kept to the queue until it
        // stops.
        if (osc::udp != nullptr)
            osc::udp->closeSocket();
        // Anything the tests left for the message thread goes first.
        pump(20);
        queue->stopThread(2000);
        ui::qmain = nullptr;
        queue.reset();
        osc::setClock(nullptr);
        osc_subs = nullptr;
        osc_comm = nullptr;
        testtree::Tree::destroy(root);
        testtree::Tree::destroy(local);
        root = nullptr;
        local = nullptr;
    }

    // The link aimed at the console on 127.0.0.1, connected.
    void connect()
    {
        com.openLink("127.0.0.1");
        com.findDevice("127.0.0.1");
        com.connected = true;
    }

    // A datagram as the receive thread hands it on: seen there first, then
    // posted to the message thread.
    void deliver(const std::string& bytes, const char* from = "127.0.0.1", int port = UdpConnection::consolePort)
    {
        const juce::Message::Ptr message = new MyMessage(MYMSG_DATAGRAM, bytes.data(), bytes.size(), from, port);
        com.datagramArrived(static_cast<const MyMessage&>(*message), false);
        com.handleMessage(*message);
    }

    // A datagram as the receive thread hands it on during a transfer, the
    // message thread caught up: kept for the queue when the link object
    // wants it, else posted. Kept ones go on only at release().
    void deliverKept(const std::string& bytes)
    {
        const juce::Message::Ptr message =
            new MyMessage(MYMSG_DATAGRAM, bytes.data(), bytes.size(), "127.0.0.1", UdpConnection::consolePort);
        if (!com.datagramArrived(static_cast<const MyMessage&>(*message), true))
            com.handleMessage(*message);
    }
    void release() { com.heldReleased(); }

    // The ways a datagram reaches the tree: posted to the message thread;
    // kept at once during a transfer (deliverKept); or, during a transfer,
    // held behind a datagram the message thread had not yet taken and kept
    // once it had. Kept ones go on only at release().
    enum class Way
    {
        posted,
        kept,
        heldThenKept
    };
    static constexpr Way allWays[] = { Way::posted, Way::kept, Way::heldThenKept };
    void deliverBy(Way way, const std::string& bytes)
    {
        if (way == Way::posted)
        {
            deliver(bytes);
            return;
        }
        if (way == Way::kept)
        {
            deliverKept(bytes);
            return;
        }
        const juce::Message::Ptr message =
            new MyMessage(MYMSG_DATAGRAM, bytes.data(), bytes.size(), "127.0.0.1", UdpConnection::consolePort);
        const auto& datagram = static_cast<const MyMessage&>(*message);
        heldWasKept = com.datagramArrived(datagram, false) && com.keepHeld(datagram);
        if (!heldWasKept)
            com.handleMessage(*message);
    }
    // Whether the last datagram delivered Way::heldThenKept was kept.
    bool heldWasKept = false;

    // Sends the stand-in's greeting and waits until it has come: the
    // stand-in then knows where to send, and, as datagrams from one socket
    // arrive in order, everything sent before it has come too.
    bool greetConsole(const standin::ConsoleStandin& console)
    {
        const char* hello = standin::ConsoleStandin::helloAddress;
        const size_t before = console.countOf(hello);
        com.send_text(hello);
        return console.waitFor(hello, before + 1, 2000);
    }

    void pump(int ms = 20) { juce::MessageManager::getInstance()->runDispatchLoopUntil(ms); }

    // Runs the message loop until everything posted to it so far has been
    // handled (bounded).
    void pumpPosted()
    {
        auto handled = std::make_shared<std::atomic<bool>>(false);
        juce::MessageManager::callAsync([handled] { *handled = true; });
        for (int waited = 0; !*handled && waited < 5000; waited += 5)
            pump(5);
    }

    // Waits until the queue thread has handled everything posted so far,
    // its sends to the console included.
    void settle(int timeoutMs = 5000)
    {
        for (int waited = 0; !queue->drained() && waited < timeoutMs; waited += 2)
            juce::Thread::sleep(2);
    }

    RecordSink sink;
    RecordingConnection connection;
    RecordingAlerts alerts;
    Inbox mainView;
    osc::OscCom com;
    OscSub subs{ &mainView };
    std::unique_ptr<CmessageQueue> queue;
};
} // namespace linktest
