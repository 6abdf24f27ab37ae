// The datagram link to the console: one UDP socket aimed at the console's
// port, a receive thread that posts every datagram to the OSC link object on
// the message thread, and the one locked send every sender uses.
#pragma once

#include <juce_core/juce_core.h>
#include <juce_events/juce_events.h>

#include <atomic>
#include <memory>

class MyMessage;

// Sees every datagram on the receive thread before it is posted, so that
// what must not wait for the message thread (the transfer's
// acknowledgements) is done at once.
class DatagramWatcher
{
public:
    virtual ~DatagramWatcher() = default;
    virtual void datagramArrived(const MyMessage& datagram) = 0;
};

class UdpConnection : public juce::Thread
{
public:
    static constexpr int consolePort = 10023;
    static constexpr int maxDatagram = 1500;
    // The receive thread blocks on the socket; this only bounds how long a
    // stop request waits to be noticed.
    static constexpr int stopCheckMs = 100;
    // Datagrams posted but not yet taken by the message thread. Past the
    // first bound a flood gives up what a later datagram replaces (parameter
    // echoes, meter and status blobs); the status heartbeat, node replies,
    // upload acknowledgements and discovery replies still go through until
    // the second bound.
    static constexpr int backlogForEchoes = 1024;
    static constexpr int backlogForAll = 8192;
    // Datagrams read one after another before the thread looks at the
    // socket's state and the stop request again.
    static constexpr int maxBurst = 64;

    // receiver gets every received datagram as a MYMSG_DATAGRAM MyMessage;
    // watcher, when given, sees it first on the receive thread.
    explicit UdpConnection(juce::MessageListener* receiver, DatagramWatcher* watcher = nullptr);
    ~UdpConnection() override;
    UdpConnection(const UdpConnection&) = delete;
    UdpConnection& operator=(const UdpConnection&) = delete;

    // Opens the socket towards host and starts the receive thread; does
    // nothing while a socket is open. Datagrams always go to the console
    // port, whatever port says.
    void initialiseSocket(const juce::String& host, int port);
    // Stops the receive thread and deletes the socket, so that the link can
    // be opened again on another console.
    void closeSocket();
    // One datagram to the remote host; nothing when no socket is open.
    void sendMessage(const void* data, int length);
    // One datagram to another address through the same socket (discovery).
    void sendTo(const juce::String& host, int port, const void* data, int length);
    bool isOpen() const;
    juce::String getRemoteHost() const;
    // Datagrams given up under load since the link was made.
    int droppedDatagrams() const { return dropped.load(); }

    void run() override;

private:
    void deleteSocket();
    // Reads one datagram and posts it; false when none was waiting.
    bool postDatagram();
    bool overloaded(const char* data, int length) const;

    juce::MessageListener* const receiver;
    DatagramWatcher* const watcher;
    // Shared with the posted messages, which may outlive the connection.
    const std::shared_ptr<std::atomic<int>> backlog = std::make_shared<std::atomic<int>>(0);
    std::atomic<int> dropped{ 0 };
    char buffer[maxDatagram + 1];
    std::unique_ptr<juce::DatagramSocket> socket;
    int remotePort = consolePort;
    juce::String remoteHost;
};

// Serialises every datagram written through UdpConnection::sendMessage, and
// guards the socket while it is created, replaced or deleted.
extern juce::CriticalSection UdpConnectionCriticalSection;
