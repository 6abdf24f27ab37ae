#include "os_msg.h"

#include "logic.h"
#include "replyguard.h"

#include <algorithm>
#include <cstring>
#include <optional>

juce::CriticalSection MessageQueueCriticalSection;

namespace ui
{
CmessageQueue* qmain = nullptr;
}

void sTextBlock::release(sTextBlock* block)
{
    if (block == nullptr)
        return;
    if (block->owned)
        delete[] block->text;
    delete block;
}

CmessageQueue::CmessageQueue(CqueueOwner* queueOwner, Cnode* root)
    : juce::Thread("messagequeue"), ring(new uint8_t[ringSize]()), writePos(ring), readPos(ring), owner(queueOwner),
      consoleRoot(root)
{
    // The ring is written in full here (zeroed) rather than page by page as
    // the write position first goes round it: the subscription thread posts
    // a tick about 20 times a second, online or not, so within 20 minutes
    // every page is resident anyway, and until then the resident size would
    // creep up by some 19 kB a minute for no gain.
    addListener(this);
}

CmessageQueue::~CmessageQueue()
{
    stopThread(2000);
    removeListener(this);
    // Records still waiting are dropped, but the packets and texts they own
    // are not left behind.
    sMSG record;
    while (takeMessage(record))
        releasePayload(record);
    sTextBlock::release(pending);
    delete[] ring;
}

uint8_t* CmessageQueue::next(uint8_t* pos) const
{
    pos += recordSize;
    return pos >= ring + ringSize ? ring : pos;
}

uint8_t* CmessageQueue::previous(uint8_t* pos) const
{
    return pos == ring ? ring + ringSize - recordSize : pos - recordSize;
}

bool CmessageQueue::isDuplicate(const void* record) const
{
    int compared = 0;
    for (auto it = overflow.rbegin(); it != overflow.rend() && compared < dedupeDepth; ++it, ++compared)
        if (std::memcmp(&*it, record, recordSize) == 0)
            return true;
    uint8_t* pos = writePos;
    for (; compared < dedupeDepth && pos != readPos; ++compared)
    {
        pos = previous(pos);
        if (std::memcmp(pos, record, recordSize) == 0)
            return true;
    }
    return false;
}

// Stores record when the ring has a free slot and nothing overflowed; the
// caller holds the lock.
bool CmessageQueue::storeIfFree(const void* record)
{
    if (!overflow.empty() || next(writePos) == readPos)
        return false;
    std::memcpy(writePos, record, recordSize);
    writePos = next(writePos);
    return true;
}

bool CmessageQueue::sendMessagePos(const void* record, bool dedupe)
{
    // The queue thread is the only one that makes room, so it must never wait
    // for room itself: what it posts to a full ring waits in the overflow.
    const bool fromQueueThread = juce::Thread::getCurrentThread() == this;
    for (;;)
    {
        bool stored = false;
        {
            const juce::ScopedLock lock(MessageQueueCriticalSection);
            if (dedupe && isDuplicate(record))
                return false;
            stored = storeIfFree(record);
            if (!stored && fromQueueThread)
            {
                sMSG copy;
                std::memcpy(&copy, record, recordSize);
                overflow.push_back(copy);
                return true;
            }
        }
        if (stored)
        {
            ringFilled.signal();
            return true;
        }
        if (threadShouldExit())
            return false;
        juce::Thread::yield();
    }
}

bool CmessageQueue::postIfRoom(const void* record, int limit)
{
    {
        const juce::ScopedLock lock(MessageQueueCriticalSection);
        if (waitingLocked() >= limit || !storeIfFree(record))
            return false;
    }
    ringFilled.signal();
    return true;
}

void CmessageQueue::refillFromOverflow()
{
    while (!overflow.empty() && next(writePos) != readPos)
    {
        std::memcpy(writePos, &overflow.front(), recordSize);
        writePos = next(writePos);
        overflow.pop_front();
    }
}

bool CmessageQueue::takeMessage(sMSG& out)
{
    uint64_t number;
    return takeNumbered(out, number);
}

bool CmessageQueue::takeNumbered(sMSG& out, uint64_t& number)
{
    const juce::ScopedLock lock(MessageQueueCriticalSection);
    if (readPos == writePos)
        return false;
    std::memcpy(&out, readPos, recordSize);
    readPos = next(readPos);
    number = ++takenCount;
    refillFromOverflow();
    return true;
}

void CmessageQueue::afterChangeOf(const Cparam* changed, std::function<void()> then)
{
    const juce::ScopedLock lock(MessageQueueCriticalSection);
    holds.push_back({ changed, takenCount, std::move(then) });
    holding = true;
}

void CmessageQueue::releaseHolds(const sMSG& handled, uint64_t number)
{
    if (!holding.load())
        return;
    std::vector<std::function<void()>> due;
    {
        const juce::ScopedLock lock(MessageQueueCriticalSection);
        const auto isDue = [&handled, number](const Hold& h) { return h.param == handled.payload && h.taken < number; };
        for (Hold& h : holds)
            if (isDue(h))
                due.push_back(std::move(h.then));
        holds.erase(std::remove_if(holds.begin(), holds.end(), isDue), holds.end());
        holding = !holds.empty();
    }
    // Outside the lock: what they do may post records.
    for (const auto& then : due)
        then();
}

int CmessageQueue::waiting() const
{
    const juce::ScopedLock lock(MessageQueueCriticalSection);
    return waitingLocked();
}

bool CmessageQueue::drained() const
{
    // A record taken before the first test has cleared the flag before it
    // was taken, so a set flag now means its turn is over.
    return waiting() == 0 && resting.load() && waiting() == 0;
}

int CmessageQueue::waitingLocked() const
{
    const auto bytes = (writePos - readPos + ringSize) % ringSize;
    return static_cast<int>(bytes / recordSize + overflow.size());
}

void CmessageQueue::releasePayload(const sMSG& record)
{
    if (record.kind == MSG_OSCPACKET)
        delete[] static_cast<char*>(record.payload);
    else if (record.kind == MSG_TEXTBLOCK)
        sTextBlock::release(static_cast<sTextBlock*>(record.payload));
}

void CmessageQueue::run()
{
    while (!threadShouldExit())
        turn();
}

void CmessageQueue::turn()
{
    sMSG record;
    uint64_t number = 0;
    const bool taken = takeNumbered(record, number);
    if (taken && record.kind == MSG_TEXTBLOCK && static_cast<sTextBlock*>(record.payload)->fromConsole)
    {
        // The console's node replies keep their order against the echoes
        // that came between them: their block is applied whole at its turn,
        // not line by line behind what is posted meanwhile.
        applyWhole(static_cast<sTextBlock*>(record.payload));
        return;
    }
    if (!taken || record.kind == MSG_TEXTBLOCK)
    {
        const bool advanced = pending != nullptr;
        if (advanced)
            advanceTextBlock();
        if (taken)
            pending = static_cast<sTextBlock*>(record.payload);
        else if (!advanced)
        {
            resting = true;
            ringFilled.wait(-1); // every post and the stop request wake the thread
            resting = false;
        }
        return;
    }
    if (threadShouldExit())
    {
        releasePayload(record);
        return;
    }
    switch (record.kind)
    {
    case MSG_OSCPACKET:
    {
        const ConsoleOrigin console;
        osc_applyMessage(consoleRoot, static_cast<const char*>(record.payload), record.index);
        releasePayload(record);
        return;
    }
    case MSG_OSCNOTIFY:
        // A change the console made is shown and derived from, never sent back.
        record_forPages(record);
        break;
    case MSG_NOTIFY:
        send(record);
        break;
    default:
        break;
    }
    if (owner != nullptr)
        owner->postRecord(record);
    const DerivedRules rules = derivedRules.load();
    if (record.kind == MSG_NOTIFY && rules != nullptr)
        rules(record);
    if (record.kind == MSG_NOTIFY)
        releaseHolds(record, number);
}

void CmessageQueue::advanceTextBlock()
{
    sTextBlock* block = pending;
    pending = nullptr;
    char line[textLineMax + 1];
    if (textline_take(block->text, block->length, block->position, line))
    {
        const ConsoleOrigin console(block->fromConsole);
        block->target->processLine(line, &block->current);
    }
    if (block->position < block->length)
    {
        sMSG again{};
        again.kind = MSG_TEXTBLOCK;
        again.payload = block;
        if (sendMessagePos(&again, false))
            return;
    }
    if (block->announce != nullptr)
        block->announce->notify(block->announce);
    sTextBlock::release(block);
}

void CmessageQueue::applyWhole(sTextBlock* block)
{
    char line[textLineMax + 1];
    {
        const ConsoleOrigin console(block->fromConsole);
        while (!threadShouldExit() && textline_take(block->text, block->length, block->position, line))
        {
            std::optional<ReplyGuard::Answer> answer;
            if (block->reply)
                answer.emplace(replyGuard, line);
            block->target->processLine(line, &block->current);
        }
    }
    if (block->announce != nullptr)
        block->announce->notify(block->announce);
    sTextBlock::release(block);
}

void CmessageQueue::send(const sMSG& record)
{
    CqueueLink* link = consoleLink.load();
    const auto* node = static_cast<const Cnode*>(record.payload);
    if (link == nullptr || node == nullptr || !node->isParam() || !link->isConnected())
        return;
    // Console preferences, editor preferences and the editor tree stay here.
    if (node->path[0] != '/' || node->path[1] == '-')
        return;
    const int length = static_cast<const Cparam*>(node)->getOscMessage(oscmsg);
    if (length <= 0)
        return;
    if (!link->isConnected())
        return;
    link->sendMessage(oscmsg, length);
    link->parameterSent(*static_cast<const Cparam*>(node));
    juce::Thread::sleep(1);
}
