// Hands the queue's records to a message listener (the main view) as
// MYMSG_RECORD messages, delivered on the message thread in order.
#pragma once

#include "model/os_msg.h"

#include <juce_events/juce_events.h>

#include <atomic>
#include <deque>
#include <functional>
#include <vector>

class RecordPoster : public CqueueOwner, private juce::AsyncUpdater, private juce::Timer
{
public:
    // paced: true while records are to be handed over in spaced batches (a
    // full-state transfer); called on the message thread.
    explicit RecordPoster(juce::MessageListener* listener, std::function<bool()> paced = {})
        : receiver(listener), isPaced(std::move(paced))
    {
    }

    void postRecord(const sMSG& record) override;

    // Between two batches of a paced stretch.
    static constexpr int pacedBatchMs = 400;

private:
    // A transfer forwards tens of thousands of records: one framework message
    // per record would leave the message thread a backlog that costs more to
    // queue and dequeue than to handle. Records wait here instead, and one
    // message hands over all that came until the message thread is free.
    void handleAsyncUpdate() override;
    // While paced, the batch that waits: a transfer changes most of the
    // surface, and handing its records over as they come repaints the whole
    // window at the full frame rate.
    void timerCallback() override;
    void deliver();

    juce::MessageListener* const receiver;
    const std::function<bool()> isPaced;
    juce::CriticalSection lock;
    std::vector<sMSG> incoming; // guarded by lock
    // Set while a paced batch waits for the timer: records only gather then.
    std::atomic<bool> holding{ false };
    // Message thread: records taken from incoming, handed over front first.
    // A nested message loop run by a listener goes on from where the outer
    // call stopped, so the order holds.
    std::deque<sMSG> delivering;
};
