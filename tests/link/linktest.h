// Helpers for the link tests: a message thread to deliver posted messages on,
// an inbox that collects them, and a stand-in console on 127.0.0.1 at the
// console port. Run these tests in a private network namespace.
#pragma once

#include "link/MyMessage.h"
#include "link/UdpConnection.h"

#include <juce_core/juce_core.h>
#include <juce_events/juce_events.h>

#include <string>
#include <vector>

namespace linktest
{
struct Delivered
{
    int type;
    std::string bytes;
    std::string sender;
};

// Collects the MyMessages posted to it, on the message thread.
class Inbox : public juce::MessageListener
{
public:
    Inbox() { juce::MessageManager::getInstance(); }

    void handleMessage(const juce::Message& message) override
    {
        if (const auto* batch = dynamic_cast<const DatagramBatch*>(&message))
        {
            ++batches;
            for (const juce::Message::Ptr& datagram : batch->datagrams)
                handleMessage(*datagram);
            batched += batch->datagrams.size();
            return;
        }
        if (const auto* waiting = dynamic_cast<const LatestDatagramsWaiting*>(&message))
        {
            ++latestHandOvers;
            for (const juce::Message::Ptr& datagram : waiting->take())
                handleMessage(*datagram);
            return;
        }
        const auto* my = dynamic_cast<const MyMessage*>(&message);
        if (my == nullptr)
            return;
        const auto* data = static_cast<const char*>(my->payload.getData());
        items.push_back({ my->type, data == nullptr ? std::string() : std::string(data, my->payload.getSize()),
                          my->sender.toStdString() });
    }

    // Runs the message loop until count messages arrived or the time is up.
    bool pumpUntil(size_t count, int timeoutMs = 3000)
    {
        for (int waited = 0; items.size() < count && waited < timeoutMs; waited += 5)
            juce::MessageManager::getInstance()->runDispatchLoopUntil(5);
        return items.size() >= count;
    }

    std::vector<Delivered> items;
    // DatagramBatch messages seen, and the datagrams they carried.
    size_t batches = 0;
    size_t batched = 0;
    // LatestDatagramsWaiting messages seen.
    size_t latestHandOvers = 0;
};

// The console's side of the link.
class StandIn
{
public:
    // The port is taken exclusively; a test program running beside this one
    // holds it for a moment only, so binding is retried for a bounded time.
    StandIn() : socket(false)
    {
        socket.setEnablePortReuse(false);
        for (int tries = 0; tries < 1000 && !bound; ++tries)
        {
            bound = socket.bindToPort(UdpConnection::consolePort, "127.0.0.1");
            if (!bound)
                juce::Thread::sleep(10);
        }
    }

    // Next datagram, or empty when none came within the time.
    std::string receive(int timeoutMs = 2000)
    {
        if (socket.waitUntilReady(true, timeoutMs) != 1)
            return {};
        char buffer[2048];
        const int n = socket.read(buffer, sizeof buffer, false, peerHost, peerPort);
        return n > 0 ? std::string(buffer, static_cast<size_t>(n)) : std::string();
    }

    void reply(const std::string& bytes)
    {
        socket.write(peerHost, peerPort, bytes.data(), static_cast<int>(bytes.size()));
    }

    juce::DatagramSocket socket;
    bool bound = false;
    juce::String peerHost;
    int peerPort = 0;
};
} // namespace linktest
