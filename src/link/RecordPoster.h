// Hands the queue's records to a message listener (the main view) as
// MYMSG_RECORD messages, delivered on the message thread in order.
#pragma once

#include "model/os_msg.h"

#include <juce_events/juce_events.h>

#include <deque>
#include <vector>

class RecordPoster : public CqueueOwner, private juce::AsyncUpdater
{
public:
    explicit RecordPoster(juce::MessageListener* listener) : receiver(listener) {}

    void postRecord(const sMSG& record) override;

private:
    // A transfer forwards tens of thousands of records: one framework message
    // per record would leave the message thread a backlog that costs more to
    // queue and dequeue than to handle. Records wait here instead, and one
    // message hands over all that came until the message thread is free.
    void handleAsyncUpdate() override;

    juce::MessageListener* const receiver;
    juce::CriticalSection lock;
    std::vector<sMSG> incoming; // guarded by lock
    // Message thread: records taken from incoming, handed over front first.
    // A nested message loop run by a listener goes on from where the outer
    // call stopped, so the order holds.
    std::deque<sMSG> delivering;
};
