#include "RecordPoster.h"

#include "MyMessage.h"

void RecordPoster::postRecord(const sMSG& record)
{
    {
        const juce::ScopedLock sl(lock);
        incoming.push_back(record);
    }
    // Posts a message only when none is on its way, no batch is held and
    // no frame takes the records.
    if (!holding.load() && !frameTakes.coming())
        triggerAsyncUpdate();
}

void RecordPoster::takeEachFrame()
{
    frameTakes.taken();
    if (holding.load())
        return;
    {
        const juce::ScopedLock sl(lock);
        if (incoming.empty())
            return;
    }
    // Handed over by a message the message thread posts itself, handled
    // as soon as the frame is done, at the same wake: a listener may run a
    // nested message loop (a question box), and one inside the frame's
    // callback would hold up every timer while it runs.
    triggerAsyncUpdate();
}

bool RecordPoster::handOverNow()
{
    if (holding.load() || (isHeld && isHeld()))
        return false;
    {
        const juce::ScopedLock sl(lock);
        if (incoming.empty())
            return false;
    }
    deliver();
    return true;
}

void RecordPoster::handleAsyncUpdate()
{
    if (isHeld && isHeld())
    {
        holding = true;
        if (!isTimerRunning())
            startTimer(heldCheckMs);
        return;
    }
    deliver();
}

void RecordPoster::timerCallback()
{
    if (isHeld && isHeld())
        return;
    stopTimer();
    // Cleared before the batch is taken: a record that comes after the take
    // sees it cleared and posts its own message.
    holding = false;
    deliver();
}

void RecordPoster::deliver()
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
