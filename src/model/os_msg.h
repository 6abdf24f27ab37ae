// The 16-byte change record and the queue every change is posted to.
#pragma once

#include "leanevent.h"

#include <juce_core/juce_core.h>
#include <juce_events/juce_events.h>

#include <atomic>
#include <cstdint>
#include <deque>
#include <functional>
#include <vector>

class Cnode;
class Cparam;

enum TmsgKind : uint8_t
{
    MSG_NOTIFY = 'N',
    MSG_OSCNOTIFY = 'I',
    MSG_OSCPACKET = 'O',
    MSG_TEXTBLOCK = 'X',
    MSG_METERS = 'M',
    MSG_TICK = 'T',
};

struct sMSG
{
    uint8_t kind = 0;
    uint8_t type = 0;
    uint16_t index = 0;
    uint32_t spare = 0;
    void* payload = nullptr;
};
static_assert(sizeof(sMSG) == 16, "records are 16 bytes");

// The spare word of an 'N' record that the queue made of an 'I' record: the
// console made the change. Pages that send a value themselves send only the
// editor's own edits, so that an echo never overwrites a newer change made
// on the console.
constexpr uint32_t RECORD_FROM_CONSOLE = 0x49; // 'I'

// An 'I' record as the pages take it: an 'N' record marked as the console's.
inline void record_forPages(sMSG& m)
{
    if (m.kind != MSG_OSCNOTIFY)
        return;
    m.kind = MSG_NOTIFY;
    m.spare = RECORD_FROM_CONSOLE;
}

inline bool record_fromConsole(const sMSG& m) { return m.spare == RECORD_FROM_CONSOLE; }

// A text applied by the queue thread one line per turn (payload of an 'X'
// record). Owned by the queue thread once posted.
struct sTextBlock
{
    const char* text;
    bool owned;     // text came from new char[] and is freed with the block
    int length;
    int position;   // offset of the next line
    Cnode* target;  // absolute paths resolve from here
    Cnode* current; // relative lines resolve from here
    bool fromConsole = false; // a node reply: its values are never sent back
    // Notified, unchanged, once the last line is applied, so that whoever
    // shows the target lays it out again only when it is complete.
    Cparam* announce = nullptr;
    // Answers to "/node" requests, applied line by line through the
    // ReplyGuard; always fromConsole.
    bool reply = false;

    static void release(sTextBlock* block);
};

// Where the queue forwards every record for the pages: the main view, which
// receives them on the message thread in the order they were forwarded.
class CqueueOwner
{
public:
    virtual ~CqueueOwner() = default;
    virtual void postRecord(const sMSG& record) = 0;
};

// How the queue reaches the console. Set by whoever owns the link, so that
// the model needs nothing of the network code.
class CqueueLink
{
public:
    virtual ~CqueueLink() = default;
    virtual bool isConnected() const = 0;
    // One datagram; the caller may reuse data on return.
    virtual void sendMessage(const void* data, int length) = 0;
    // The queue has just sent this parameter's change to the console.
    virtual void parameterSent(const Cparam&) {}
};

// The record ring and the "messagequeue" thread that drains it: it sends
// parameter changes to the console, forwards every record to the owner,
// applies console values ('O') and text blocks ('X').
class CmessageQueue : public juce::Thread, public juce::ChangeBroadcaster, private juce::Thread::Listener
{
public:
    static constexpr int ringSize = 0x50000;
    static constexpr int recordSize = 16;
    static constexpr int dedupeDepth = 4;
    static constexpr int sendBufferSize = 1500;

    // consoleRoot: the tree 'O' packets are applied to.
    CmessageQueue(CqueueOwner* owner, Cnode* consoleRoot);
    ~CmessageQueue() override;
    CmessageQueue(const CmessageQueue&) = delete;
    CmessageQueue& operator=(const CmessageQueue&) = delete;

    // Appends a copy of record. With dedupe a record equal to one of the four
    // newest waiting records is dropped. Spins while the ring is full, and
    // gives up once the queue thread is stopping; the queue thread's own
    // posts never wait. Returns whether the record was stored: a false for an
    // 'O' or 'X' record leaves its payload with the caller.
    bool sendMessagePos(const void* record, bool dedupe);
    // Appends a copy of record only while fewer than limit records wait;
    // never waits. For what can be given up when the queue falls behind.
    bool postIfRoom(const void* record, int limit);
    // Takes the oldest waiting record; false when the ring is empty.
    bool takeMessage(sMSG& out);
    int waiting() const;
    // Every record posted before the call has been handled (its change sent
    // to the console): the ring is empty and the thread waits for more.
    bool drained() const;

    void setLink(CqueueLink* link) { consoleLink.store(link); }
    // The link changes are sent through; null while none is set.
    CqueueLink* link() const { return consoleLink.load(); }

    // The derived-state rules run for every 'N' record (a converted 'I' too)
    // after it was forwarded.
    using DerivedRules = void (*)(const sMSG& record);
    void setDerivedRules(DerivedRules rules) { derivedRules.store(rules); }

    // Runs then on the queue thread once the change of changed made before
    // this call has been handled: sent to the console when it goes there,
    // forwarded and derived from. That is the first record of changed taken
    // after this call (the one the change posts next, or an earlier one still
    // waiting that the change was merged into, which sends the value stored
    // now). Whatever leaves after it leaves behind every change made before.
    void afterChangeOf(const Cparam* changed, std::function<void()> then);

    void run() override;

private:
    // A deed waiting for the change of param: records taken up to number
    // `taken` were taken before it was asked for.
    struct Hold
    {
        const void* param;
        uint64_t taken;
        std::function<void()> then;
    };

    bool takeNumbered(sMSG& out, uint64_t& number);
    void releaseHolds(const sMSG& handled, uint64_t number);
    uint8_t* next(uint8_t* pos) const;
    uint8_t* previous(uint8_t* pos) const;
    bool isDuplicate(const void* record) const;
    bool storeIfFree(const void* record);
    int waitingLocked() const;
    bool storeOwnPost(const void* record);
    void refillFromOverflow();

    // A stop request wakes the thread waiting on its ring.
    void exitSignalSent() override { ringFilled.signal(); }
    void turn();
    void advanceTextBlock();
    // Applies every line of the block and releases it.
    void applyWhole(sTextBlock* block);
    void send(const sMSG& record);
    static void releasePayload(const sMSG& record);

    uint8_t* ring;
    uint8_t* writePos;
    uint8_t* readPos;
    // Records the queue thread posted while its own ring was full; they go
    // into the ring ahead of anyone else as soon as a slot frees up.
    std::deque<sMSG> overflow;
    // Records taken so far, and the holds; under the ring's lock, so that a
    // hold and a take never cross.
    uint64_t takenCount = 0;
    std::vector<Hold> holds;
    std::atomic<bool> holding{ false };

    CqueueOwner* const owner;
    Cnode* const consoleRoot;
    std::atomic<CqueueLink*> consoleLink{ nullptr };
    std::atomic<DerivedRules> derivedRules{ nullptr };
    sTextBlock* pending = nullptr;
    // Set while the thread waits on an empty ring; cleared when it wakes,
    // before it takes the next record.
    std::atomic<bool> resting{ false };
    char oscmsg[sendBufferSize];
    // Signalled by every post and by a stop request.
    LeanEvent ringFilled;
};

// Guards the ring positions; held only while one record is copied.
extern juce::CriticalSection MessageQueueCriticalSection;

namespace ui
{
extern CmessageQueue* qmain;
}
