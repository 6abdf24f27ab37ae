// The 16-byte change record and the queue every change is posted to.
#pragma once

#include <cstdint>

namespace juce
{
class CriticalSection;
}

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

// The ring of records. Posters copy records in from any thread; the queue
// thread takes them out one at a time.
class CmessageQueue
{
public:
    static constexpr int ringSize = 0x50000;
    static constexpr int recordSize = 16;
    static constexpr int dedupeDepth = 4;

    CmessageQueue();
    virtual ~CmessageQueue();
    CmessageQueue(const CmessageQueue&) = delete;
    CmessageQueue& operator=(const CmessageQueue&) = delete;

    // Appends a copy of record. With dedupe a record equal to one of the four
    // newest waiting records is dropped. Spins while the ring is full, and
    // gives up only once the reader is stopping.
    void sendMessagePos(const void* record, bool dedupe);
    // Takes the oldest waiting record; false when the ring is empty.
    bool takeMessage(sMSG& out);
    int waiting() const;

protected:
    // The reader side says whether it is going away, so that a poster
    // waiting on a full ring can give up.
    virtual bool readerStopping() const { return false; }

private:
    uint8_t* next(uint8_t* pos) const;
    uint8_t* previous(uint8_t* pos) const;

    uint8_t* ring;
    uint8_t* writePos;
    uint8_t* readPos;
};

// Guards the ring positions; held only while one record is copied.
extern juce::CriticalSection MessageQueueCriticalSection;

namespace ui
{
extern CmessageQueue* qmain;
}
