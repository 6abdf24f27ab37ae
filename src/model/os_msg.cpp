#include "os_msg.h"

#include <juce_core/juce_core.h>

#include <cstring>

juce::CriticalSection MessageQueueCriticalSection;

namespace ui
{
CmessageQueue* qmain = nullptr;
}

CmessageQueue::CmessageQueue() : ring(new uint8_t[ringSize]), writePos(ring), readPos(ring) {}

CmessageQueue::~CmessageQueue() { delete[] ring; }

uint8_t* CmessageQueue::next(uint8_t* pos) const
{
    pos += recordSize;
    return pos >= ring + ringSize ? ring : pos;
}

uint8_t* CmessageQueue::previous(uint8_t* pos) const
{
    return pos == ring ? ring + ringSize - recordSize : pos - recordSize;
}

void CmessageQueue::sendMessagePos(const void* record, bool dedupe)
{
    for (;;)
    {
        {
            const juce::ScopedLock lock(MessageQueueCriticalSection);
            if (dedupe)
            {
                uint8_t* pos = writePos;
                for (int i = 0; i < dedupeDepth && pos != readPos; ++i)
                {
                    pos = previous(pos);
                    if (std::memcmp(pos, record, recordSize) == 0)
                        return;
                }
            }
            if (next(writePos) != readPos)
            {
                std::memcpy(writePos, record, recordSize);
                writePos = next(writePos);
                return;
            }
        }
        if (readerStopping())
            return;
        juce::Thread::yield();
    }
}

bool CmessageQueue::takeMessage(sMSG& out)
{
    const juce::ScopedLock lock(MessageQueueCriticalSection);
    if (readPos == writePos)
        return false;
    std::memcpy(&out, readPos, recordSize);
    readPos = next(readPos);
    return true;
}

int CmessageQueue::waiting() const
{
    const juce::ScopedLock lock(MessageQueueCriticalSection);
    const auto bytes = (writePos - readPos + ringSize) % ringSize;
    return static_cast<int>(bytes / recordSize);
}
