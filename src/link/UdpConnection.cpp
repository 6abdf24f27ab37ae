#include "UdpConnection.h"

#include "MyMessage.h"

#include <sys/socket.h>

#include <cstring>

juce::CriticalSection UdpConnectionCriticalSection;

namespace
{
constexpr int minimumBufferSize = 65536;

void growBuffer(int handle, int option)
{
    int size = 0;
    socklen_t length = sizeof size;
    if (getsockopt(handle, SOL_SOCKET, option, &size, &length) != 0 || size < minimumBufferSize)
        size = minimumBufferSize;
    setsockopt(handle, SOL_SOCKET, option, &size, sizeof size);
}

// A received datagram that counts itself in the connection's backlog until
// the message thread is done with it.
class CountedDatagram : public MyMessage
{
public:
    CountedDatagram(std::shared_ptr<std::atomic<int>> backlogCount, const char* data, int length,
                    const juce::String& sender, int senderPort)
        : MyMessage(MYMSG_DATAGRAM, data, static_cast<size_t>(length), sender, senderPort),
          backlog(std::move(backlogCount))
    {
        ++*backlog;
    }
    ~CountedDatagram() override { --*backlog; }

private:
    const std::shared_ptr<std::atomic<int>> backlog;
};

// What a flood may take away: a later datagram of the same kind brings the
// same news again.
bool replaceable(const char* data, int length)
{
    const auto addressIs = [&](const char* address) {
        const auto n = std::strlen(address) + 1;
        return static_cast<size_t>(length) >= n && std::memcmp(data, address, n) == 0;
    };
    const auto beginsWith = [&](const char* text) {
        const auto n = std::strlen(text);
        return static_cast<size_t>(length) >= n && std::memcmp(data, text, n) == 0;
    };
    return !(addressIs("/") || addressIs("/kinfo") || addressIs("/status") || beginsWith("node") ||
             beginsWith("hidden/states"));
}
} // namespace

UdpConnection::UdpConnection(juce::MessageListener* datagramReceiver, DatagramWatcher* datagramWatcher)
    : juce::Thread("UDP connection"), receiver(datagramReceiver), watcher(datagramWatcher)
{
}

UdpConnection::~UdpConnection()
{
    closeSocket();
    const juce::ScopedLock lock(UdpConnectionCriticalSection);
    remoteHost.clear();
}

void UdpConnection::initialiseSocket(const juce::String& host, int)
{
    if (isOpen())
        return;
    // A receive thread that dropped its socket after an error may still be
    // on its way out; it must be gone before the new socket is handed over.
    stopThread(2000);
    {
        const juce::ScopedLock lock(UdpConnectionCriticalSection);
        if (socket != nullptr)
            return;
        remotePort = consolePort;
        remoteHost = host;
        socket = std::make_unique<juce::DatagramSocket>(true);
        const int handle = socket->getRawSocketHandle();
        if (handle >= 0)
        {
            growBuffer(handle, SO_RCVBUF);
            growBuffer(handle, SO_SNDBUF);
        }
        socket->setEnablePortReuse(true);
        socket->bindToPort(0);
    }
    startThread();
}

void UdpConnection::closeSocket()
{
    stopThread(2000);
    deleteSocket();
}

void UdpConnection::deleteSocket()
{
    const juce::ScopedLock lock(UdpConnectionCriticalSection);
    socket.reset();
}

bool UdpConnection::isOpen() const
{
    const juce::ScopedLock lock(UdpConnectionCriticalSection);
    return socket != nullptr;
}

juce::String UdpConnection::getRemoteHost() const
{
    const juce::ScopedLock lock(UdpConnectionCriticalSection);
    return remoteHost;
}

void UdpConnection::sendMessage(const void* data, int length)
{
    const juce::ScopedLock lock(UdpConnectionCriticalSection);
    if (socket != nullptr && data != nullptr && length > 0)
        socket->write(remoteHost, remotePort, data, length);
}

void UdpConnection::sendTo(const juce::String& host, int port, const void* data, int length)
{
    const juce::ScopedLock lock(UdpConnectionCriticalSection);
    if (socket != nullptr && data != nullptr && length > 0)
        socket->write(host, port, data, length);
}

void UdpConnection::run()
{
    // Only this thread, or closeSocket() after stopping it, deletes the
    // socket, so it can be used here without the send lock.
    while (!threadShouldExit())
    {
        if (socket == nullptr)
            return;
        const int ready = socket->waitUntilReady(true, stopCheckMs);
        if (ready < 0)
        {
            deleteSocket();
            return;
        }
        // Whatever waits is read before the next wait: under a flood this
        // halves the system calls per datagram.
        bool more = ready > 0;
        for (int burst = 0; more && burst < maxBurst && !threadShouldExit(); ++burst)
            more = postDatagram();
    }
}

bool UdpConnection::postDatagram()
{
    // The buffer holds one byte more than the largest datagram: a longer one
    // shows up as that extra byte and is dropped rather than used cut short.
    juce::String sender;
    int senderPort = 0;
    const int length = socket->read(buffer, static_cast<int>(sizeof buffer), false, sender, senderPort);
    if (length <= 0)
        return false; // nothing more waiting (an empty datagram ends the burst too)
    if (receiver == nullptr || length > maxDatagram || length % 4 != 0)
        return true;
    if (overloaded(buffer, length))
    {
        ++dropped;
        return true;
    }
    const juce::Message::Ptr message = new CountedDatagram(backlog, buffer, length, sender, senderPort);
    if (watcher != nullptr)
        watcher->datagramArrived(static_cast<const MyMessage&>(*message));
    receiver->postMessage(message.get());
    return true;
}

bool UdpConnection::overloaded(const char* data, int length) const
{
    const int waiting = backlog->load();
    return waiting >= backlogForAll || (waiting >= backlogForEchoes && replaceable(data, length));
}
