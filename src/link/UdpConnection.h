// The datagram link to the console: one UDP socket aimed at the console's
// port, a receive thread that posts every datagram to the OSC link object on
// the message thread (of the meter batches only the newest, which may be
// taken without a post), and the one locked send every sender uses.
#pragma once

#include "FrameTakes.h"

#include <juce_core/juce_core.h>
#include <juce_events/juce_events.h>

#include <atomic>
#include <memory>
#include <vector>

class MyMessage;

// Datagrams handed to the receiver together, in the order they came.
class DatagramBatch : public juce::Message
{
public:
    explicit DatagramBatch(std::vector<juce::Message::Ptr> held) : datagrams(std::move(held)) {}
    const std::vector<juce::Message::Ptr> datagrams;
};

// The newest datagram of each slot that the receiver has not taken yet: a
// datagram of a slot (a meter batch) only matters until the next of its slot
// comes. Shared with the messages that tell the receiver of them, which may
// outlive the connection.
class LatestDatagrams
{
public:
    static constexpr int slotCount = 32;

    // Receive thread: puts datagram in its slot in place of one not yet
    // taken. Returns whether the receiver is to be told now: no message
    // about the slots is on its way and nobody takes them each frame.
    bool put(int slot, juce::Message::Ptr datagram, bool takenEachFrame);
    // Any thread: what waits, in slot order; the slots are empty after.
    std::vector<juce::Message::Ptr> take();

private:
    juce::SpinLock lock;
    juce::Message::Ptr slots[slotCount];
    bool waiting = false; // guarded by lock: some slot holds a datagram
    bool told = false;    // guarded by lock
};

// Tells the receiver that datagrams wait in their slots; it takes them
// with take(), which may find them taken already.
class LatestDatagramsWaiting : public juce::Message
{
public:
    explicit LatestDatagramsWaiting(std::shared_ptr<LatestDatagrams> waiting) : latest(std::move(waiting)) {}
    std::vector<juce::Message::Ptr> take() const { return latest->take(); }

private:
    const std::shared_ptr<LatestDatagrams> latest;
};

// Sees every datagram on the receive thread before it is posted, so that
// what must not wait for the message thread (the transfer's
// acknowledgements) is done at once.
class DatagramWatcher
{
public:
    virtual ~DatagramWatcher() = default;
    // Returns whether the watcher wants the datagram for itself. mayKeep:
    // the link holds datagrams (batching) and the receiver is done with every
    // datagram posted before this one, so the watcher has kept a datagram it
    // wants without its order against them changing: the receiver never gets
    // it, and the watcher hands on what it kept when the link lets go of what
    // it holds (heldReleased). A wanted datagram that may not be kept yet is
    // held and offered again (keepHeld) once the receiver has caught up.
    // Otherwise the datagram goes to the receiver.
    virtual bool datagramArrived(const MyMessage& datagram, bool mayKeep) = 0;
    // Receive thread: a datagram it wanted, held until the receiver was done
    // with what came before it. Returns whether it kept it now; if not, the
    // receiver gets it.
    virtual bool keepHeld(const MyMessage&) { return false; }
    // Receive thread: the hold ended; what the watcher kept goes on now,
    // before the datagrams that arrive later.
    virtual void heldReleased() {}
    // Receive thread: the slot (below LatestDatagrams::slotCount) of a
    // datagram that a later one of the same slot makes worthless, or -1.
    // Such a datagram is neither held nor offered to datagramArrived: it
    // waits in its slot for the receiver, and may overtake datagrams that
    // came before it.
    virtual int latestSlot(const char* /*data*/, int /*length*/, const juce::String& /*sender*/, int /*port*/) const
    {
        return -1;
    }
    // Any thread: a datagram leaves for the remote host through sendMessage.
    // Called under the send lock, so that the watcher sees every datagram in
    // the order they leave; it must take no lock that a sender may hold.
    virtual void datagramLeaving(const char* /*data*/, int /*length*/) {}
};

class UdpConnection : public juce::Thread, private juce::Thread::Listener
{
public:
    static constexpr int consolePort = 10023;
    static constexpr int maxDatagram = 1500;
    // Datagrams posted but not yet taken by the message thread. Past the
    // first bound a flood gives up what a later datagram replaces (parameter
    // echoes, meter and status blobs); the status heartbeat, node replies,
    // upload acknowledgements and discovery replies still go through until
    // the second bound.
    static constexpr int backlogForEchoes = 1024;
    static constexpr int backlogForAll = 8192;
    // Datagrams taken from the socket by one system call.
    static constexpr int burst = 16;
    // While batching, how long the first of the held datagrams waits before
    // the batch is posted, at the least; once the datagrams stop coming it
    // may wait until the receive call's timeout (rounded up to the kernel's
    // tick, 1 to 10 ms) ends.
    static constexpr double holdMs = 2.0;

    // receiver gets every received datagram as a MYMSG_DATAGRAM MyMessage,
    // alone or in a DatagramBatch, or, for those the watcher gives a slot,
    // through a LatestDatagramsWaiting message or takeLatest; watcher, when
    // given, sees it first on the receive thread.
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
    // While on, received datagrams go to the receiver as DatagramBatch
    // messages: during a full-state transfer a message per answer would wake
    // the message thread for every one. Any thread.
    void setBatching(bool on) { batching = on; }
    // The datagrams waiting in their slots, in slot order. eachFrame: the
    // caller takes them at every frame of a window; while such takes keep
    // coming, the receive thread posts no message for the slots, so they
    // cost the message thread no wake of their own. Any thread.
    std::vector<juce::Message::Ptr> takeLatest(bool eachFrame);

    void run() override;

private:
    // The receive thread sleeps in the kernel until a datagram or a stop
    // request comes: stopping writes to this event.
    void exitSignalSent() override;
    // 1 when datagrams wait, 0 when the wake event came, -1 on a socket error.
    int waitForDatagrams(int handle);
    // Reads what waits, up to a burst, and posts it. inReceive: waits in the receive call for the first datagram, up
    // to the socket's receive timeout.
    // Returns how many came, -1 when the receive call failed.
    int postBurst(int handle, bool inReceive);
    // Datagrams held, or kept by the watcher, since heldSince.
    bool holdsAny() const { return !held.empty() || watcherKeeps; }
    void postDatagram(const char* data, int length, const void* senderAddress);
    // Once the receiver has taken everything posted, the watcher keeps the
    // datagrams it wanted that wait at the front of the hold.
    void keepWaiting();
    // Posts the held datagrams when batching ended or the first has waited
    // long enough, those the watcher wants after the last one it does not
    // left to wait for keepWaiting; forced: all, in any case.
    void postHeld(bool forced);
    // How long the next wait may last, in ms; -1: until something comes.
    int waitLimitMs() const;
    void deleteSocket();
    bool overloaded(const char* data, int length) const;

    juce::MessageListener* const receiver;
    DatagramWatcher* const watcher;
    // Shared with the posted messages, which may outlive the connection.
    const std::shared_ptr<std::atomic<int>> backlog = std::make_shared<std::atomic<int>>(0);
    const std::shared_ptr<LatestDatagrams> latest = std::make_shared<LatestDatagrams>();
    FrameTakes frameTakes; // takeLatest(true)
    std::atomic<int> dropped{ 0 };
    std::atomic<bool> batching{ false };
    // Receive thread only: the datagrams of the batch being gathered (and
    // whether the watcher wants each), whether the watcher kept some of its
    // own, and when the first of either came.
    struct Held
    {
        juce::Message::Ptr datagram;
        bool wanted;
    };
    std::vector<Held> held;
    bool watcherKeeps = false;
    double heldSince = 0.0;
    // One byte more than the largest datagram: a longer one shows up as that
    // extra byte and is dropped rather than used cut short.
    char buffers[burst][maxDatagram + 1];
    // The sender's address text, made again only when the sender changes.
    juce::uint32 lastSenderAddress = 0;
    juce::String lastSender;
    const int wakeEvent;
    // The socket's receive calls time out after holdMs (rounded up to a
    // kernel tick), so the thread may wait in them while batching.
    bool receiveTimesOut = false;
    std::unique_ptr<juce::DatagramSocket> socket;
    int remotePort = consolePort;
    // Written under both locks. Every received datagram's sender is checked
    // against it, which must not wait for a send in progress.
    mutable juce::SpinLock hostLock;
    juce::String remoteHost;
};

// Serialises every datagram written through UdpConnection::sendMessage, and
// guards the socket while it is created, replaced or deleted.
extern juce::CriticalSection UdpConnectionCriticalSection;
