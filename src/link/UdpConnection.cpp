#include "UdpConnection.h"

#include "MyMessage.h"

#include <sys/socket.h>

#include <vector>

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
} // namespace

UdpConnection::UdpConnection(juce::MessageListener* datagramReceiver)
    : juce::Thread("UDP connection"), receiver(datagramReceiver)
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
        const int ready = socket->waitUntilReady(true, 0);
        if (ready < 0)
        {
            deleteSocket();
            return;
        }
        if (ready == 0)
        {
            juce::Thread::sleep(2);
            continue;
        }
        postDatagram();
    }
}

void UdpConnection::postDatagram()
{
    // One byte more than the largest datagram: a longer one shows up as that
    // extra byte and is dropped rather than used cut short.
    std::vector<char> buffer(maxDatagram + 1, 0);
    if (threadShouldExit())
        return;
    juce::String sender;
    int senderPort = 0;
    const int length = socket->read(buffer.data(), static_cast<int>(buffer.size()), false, sender, senderPort);
    if (receiver != nullptr && length > 0 && length <= maxDatagram && length % 4 == 0)
        receiver->postMessage(new MyMessage(MYMSG_DATAGRAM, buffer.data(), static_cast<size_t>(length), sender,
                                                    senderPort));
}
