#include "UdpConnection.h"

#include "LinkClock.h"
#include "MyMessage.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <utility>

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

bool LatestDatagrams::put(int slot, juce::Message::Ptr datagram, bool takenEachFrame)
{
    // The datagram it replaces goes when the lock is let go.
    const juce::SpinLock::ScopedLockType locked(lock);
    std::swap(slots[slot], datagram);
    waiting = true;
    const bool tell = !told && !takenEachFrame;
    told = told || tell;
    return tell;
}

std::vector<juce::Message::Ptr> LatestDatagrams::take()
{
    juce::Message::Ptr taken[slotCount];
    {
        const juce::SpinLock::ScopedLockType locked(lock);
        told = false;
        if (!waiting)
            return {};
        waiting = false;
        for (int i = 0; i < slotCount; ++i)
            std::swap(taken[i], slots[i]);
    }
    std::vector<juce::Message::Ptr> datagrams;
    for (juce::Message::Ptr& datagram : taken)
        if (datagram != nullptr)
            datagrams.push_back(std::move(datagram));
    return datagrams;
}

UdpConnection::UdpConnection(juce::MessageListener* datagramReceiver, DatagramWatcher* datagramWatcher)
    : juce::Thread("UDP connection"), receiver(datagramReceiver), watcher(datagramWatcher),
      wakeEvent(eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK))
{
    addListener(this);
}

UdpConnection::~UdpConnection()
{
    closeSocket();
    removeListener(this);
    if (wakeEvent >= 0)
        close(wakeEvent);
    const juce::ScopedLock lock(UdpConnectionCriticalSection);
    const juce::SpinLock::ScopedLockType hostLocked(hostLock);
    remoteHost.clear();
}

void UdpConnection::exitSignalSent()
{
    const eventfd_t one = 1;
    if (wakeEvent >= 0)
        eventfd_write(wakeEvent, one);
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
        const juce::SpinLock::ScopedLockType hostLocked(hostLock);
        remoteHost = host;
        socket = std::make_unique<juce::DatagramSocket>(true);
        const int handle = socket->getRawSocketHandle();
        if (handle >= 0)
        {
            growBuffer(handle, SO_RCVBUF);
            growBuffer(handle, SO_SNDBUF);
            // Only a blocking socket waits in its receive calls; on another
            // the receive thread would spin.
            const timeval hold{ 0, static_cast<suseconds_t>(holdMs * 1000.0) };
            receiveTimesOut = (fcntl(handle, F_GETFL, 0) & O_NONBLOCK) == 0 &&
                              setsockopt(handle, SOL_SOCKET, SO_RCVTIMEO, &hold, sizeof hold) == 0;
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
    const juce::SpinLock::ScopedLockType hostLocked(hostLock);
    return remoteHost;
}

void UdpConnection::sendMessage(const void* data, int length)
{
    const juce::ScopedLock lock(UdpConnectionCriticalSection);
    if (socket == nullptr || data == nullptr || length <= 0)
        return;
    if (watcher != nullptr)
        watcher->datagramLeaving(static_cast<const char*>(data), length);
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
    // The console's answers pace a transfer: each is taken as soon as it
    // comes, however busy the processor.
    osc::wakePromptly();
    // Only this thread, or closeSocket() after stopping it, deletes the
    // socket, so it can be used here without the send lock.
    bool pollNext = false;
    while (!threadShouldExit())
    {
        const int handle = socket != nullptr ? socket->getRawSocketHandle() : -1;
        if (handle < 0)
            break;
        // While batching, a transfer's answers come one right after another:
        // the thread waits for each in the receive call itself, a system call
        // per answer fewer than a wait and then a read. The receive timeout
        // bounds that wait, so held datagrams and a stop request are seen
        // within a kernel tick or two. A failed receive call leaves the
        // socket's error to the wait, which knows what to do with it; so
        // does one that timed out with nothing held, as then there is no
        // reason to wake before the next datagram or a stop request.
        bool inReceive = batching && receiveTimesOut && !pollNext;
        pollNext = false;
        if (!inReceive)
        {
            const int ready = waitForDatagrams(handle);
            if (ready < 0)
            {
                deleteSocket();
                break;
            }
            if (ready == 0)
            {
                postHeld(false);
                continue;
            }
        }
        // Whatever waits is read before the next wait: under a flood this
        // saves a wait per datagram.
        for (;;)
        {
            const int count = postBurst(handle, inReceive);
            postHeld(false);
            pollNext = inReceive && (count < 0 || (count == 0 && !holdsAny()));
            if (count != burst || threadShouldExit())
                break;
            inReceive = false;
        }
    }
    postHeld(true);
}

std::vector<juce::Message::Ptr> UdpConnection::takeLatest(bool eachFrame)
{
    if (eachFrame)
        frameTakes.taken();
    return latest->take();
}

int UdpConnection::waitLimitMs() const
{
    if (holdsAny())
    {
        // Past the hold only datagrams the watcher wants are left, waiting
        // for the receiver to catch up: looked at again every millisecond.
        const double left = heldSince + holdMs - juce::Time::getMillisecondCounterHiRes();
        return left > 0.0 ? static_cast<int>(std::ceil(left)) : 1;
    }
    // Without the wake event a stop is noticed within this time.
    return wakeEvent >= 0 ? -1 : 100;
}

void UdpConnection::keepWaiting()
{
    // Every held datagram counts in the backlog: any more are posted ones
    // the receiver has not finished with.
    if (held.empty() || !held.front().wanted || backlog->load() != static_cast<int>(held.size()))
        return;
    const auto keeps = [this](const Held& h) {
        return h.wanted && watcher->keepHeld(static_cast<const MyMessage&>(*h.datagram));
    };
    size_t kept = 0;
    while (kept < held.size() && keeps(held[kept]))
        ++kept;
    if (kept < held.size())
        held[kept].wanted = false;
    if (kept > 0)
        watcherKeeps = true;
    held.erase(held.begin(), held.begin() + static_cast<std::ptrdiff_t>(kept));
}

void UdpConnection::postHeld(bool forced)
{
    keepWaiting();
    if (!holdsAny() || !(forced || !batching || juce::Time::getMillisecondCounterHiRes() - heldSince >= holdMs))
        return;
    if (watcherKeeps)
    {
        watcherKeeps = false;
        watcher->heldReleased();
    }
    // A status blob among the answers must not hold up those after it: they
    // wait for keepWaiting, not for the message thread.
    size_t count = held.size();
    while (!forced && batching && count > 0 && held[count - 1].wanted)
        --count;
    if (count == 0)
        return;
    std::vector<juce::Message::Ptr> batch;
    batch.reserve(count);
    for (size_t i = 0; i < count; ++i)
        batch.push_back(held[i].datagram);
    held.erase(held.begin(), held.begin() + static_cast<std::ptrdiff_t>(count));
    receiver->postMessage(new DatagramBatch(std::move(batch)));
}

int UdpConnection::waitForDatagrams(int handle)
{
    pollfd waits[2] = { { handle, POLLIN, 0 }, { wakeEvent, POLLIN, 0 } };
    const nfds_t count = wakeEvent >= 0 ? 2 : 1;
    const int result = poll(waits, count, waitLimitMs());
    if (result < 0)
        return errno == EINTR ? 0 : -1;
    if (count == 2 && (waits[1].revents & POLLIN) != 0)
    {
        eventfd_t ignored = 0;
        eventfd_read(wakeEvent, &ignored);
    }
    if ((waits[0].revents & POLLNVAL) != 0)
        return -1;
    if ((waits[0].revents & POLLERR) != 0)
    {
        int error = 0;
        socklen_t length = sizeof error;
        if (getsockopt(handle, SOL_SOCKET, SO_ERROR, &error, &length) != 0 || error != 0)
            return -1;
    }
    return (waits[0].revents & POLLIN) != 0 ? 1 : 0;
}

int UdpConnection::postBurst(int handle, bool inReceive)
{
    mmsghdr messages[burst]{};
    iovec parts[burst];
    sockaddr_in senders[burst]{};
    for (int i = 0; i < burst; ++i)
    {
        parts[i] = { buffers[i], sizeof buffers[i] };
        messages[i].msg_hdr.msg_iov = &parts[i];
        messages[i].msg_hdr.msg_iovlen = 1;
        messages[i].msg_hdr.msg_name = &senders[i];
        messages[i].msg_hdr.msg_namelen = sizeof senders[i];
    }
    const int count = recvmmsg(handle, messages, burst, inReceive ? MSG_WAITFORONE : MSG_DONTWAIT, nullptr);
    if (count < 0)
        return errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR ? 0 : -1;
    for (int i = 0; i < count; ++i)
        postDatagram(buffers[i], static_cast<int>(messages[i].msg_len), &senders[i]);
    return count;
}

void UdpConnection::postDatagram(const char* data, int length, const void* senderAddress)
{
    if (receiver == nullptr || length <= 0 || length > maxDatagram || length % 4 != 0)
        return;
    if (overloaded(data, length))
    {
        ++dropped;
        return;
    }
    const auto* from = static_cast<const sockaddr_in*>(senderAddress);
    if (from->sin_addr.s_addr != lastSenderAddress || lastSender.isEmpty())
    {
        char text[INET_ADDRSTRLEN] = {};
        inet_ntop(AF_INET, &from->sin_addr, text, sizeof text);
        lastSenderAddress = from->sin_addr.s_addr;
        lastSender = juce::String(text);
    }
    const int port = ntohs(from->sin_port);
    const int slot = watcher != nullptr ? watcher->latestSlot(data, length, lastSender, port) : -1;
    if (slot >= 0 && slot < LatestDatagrams::slotCount)
    {
        // Not counted in the backlog: at most a slot's worth ever waits.
        if (latest->put(slot, new MyMessage(MYMSG_DATAGRAM, data, static_cast<size_t>(length), lastSender, port),
                        frameTakes.coming()))
            receiver->postMessage(new LatestDatagramsWaiting(latest));
        return;
    }
    // Held ones go first, so the order holds when batching has just ended.
    const bool holding = batching || holdsAny();
    if (holding)
        keepWaiting();
    const juce::Message::Ptr message =
        new CountedDatagram(backlog, data, length, lastSender, port);
    // This datagram alone counts in the backlog: nothing is held for the
    // receiver, nor posted to it and not yet handled.
    const bool mayKeep = holding && backlog->load() == 1;
    const bool wanted =
        watcher != nullptr && watcher->datagramArrived(static_cast<const MyMessage&>(*message), mayKeep);
    if (!holding)
    {
        receiver->postMessage(message.get());
        return;
    }
    if (!holdsAny())
        heldSince = juce::Time::getMillisecondCounterHiRes();
    if (wanted && mayKeep)
        watcherKeeps = true;
    else
        held.push_back({ message, wanted });
}

bool UdpConnection::overloaded(const char* data, int length) const
{
    const int waiting = backlog->load();
    return waiting >= backlogForAll || (waiting >= backlogForEchoes && replaceable(data, length));
}
