#include "RecordPoster.h"

#include "MyMessage.h"

void RecordPoster::postRecord(const sMSG& record)
{
    {
        const juce::ScopedLock sl(lock);
        incoming.push_back(record);
    }
    // Posts a message only when none is on its way.
    triggerAsyncUpdate();
}

void RecordPoster::handleAsyncUpdate()
{
    {
        const juce::ScopedLock sl(lock);
        delivering.insert(delivering.end(), incoming.begin(), incoming.end());
        incoming.clear();
    }
    while (!delivering.empty())
    {
        const sMSG record = delivering.front();
        delivering.pop_front();
        receiver->handleMessage(MyMessage(MYMSG_RECORD, &record, sizeof record));
    }
}
