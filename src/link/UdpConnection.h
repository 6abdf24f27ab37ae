// The datagram link to the console: one UDP socket aimed at the console's
// port, a receive thread that posts every datagram to the OSC link object on
// the message thread, and the one locked send every sender uses.
#pragma once

#include <juce_core/juce_core.h>
#include <juce_events/juce_events.h>

#include <memory>

class UdpConnection : public juce::Thread
{
public:
    static constexpr int consolePort = 10023;
    static constexpr int maxDatagram = 1500;

    // receiver gets every received datagram as a MYMSG_DATAGRAM MyMessage.
    explicit UdpConnection(juce::MessageListener* receiver);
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

    void run() override;

private:
    void deleteSocket();
    void postDatagram();

    juce::MessageListener* const receiver;
    std::unique_ptr<juce::DatagramSocket> socket;
    int remotePort = consolePort;
    juce::String remoteHost;
};

// Serialises every datagram written through UdpConnection::sendMessage, and
// guards the socket while it is created, replaced or deleted.
extern juce::CriticalSection UdpConnectionCriticalSection;
