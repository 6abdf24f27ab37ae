// Hands the queue's records to a message listener (the main view) as
// MYMSG_RECORD messages, delivered on the message thread in order.
#pragma once

#include "FrameTakes.h"
#include "model/os_msg.h"

#include <juce_events/juce_events.h>

#include <atomic>
#include <deque>
#include <functional>
#include <vector>

class RecordPoster : public CqueueOwner, private juce::AsyncUpdater, private juce::Timer
{
public:
    // held: true while records are to wait (a full-state transfer); called
    // on the message thread.
    explicit RecordPoster(juce::MessageListener* listener, std::function<bool()> held = {})
        : receiver(listener), isHeld(std::move(held))
    {
    }

    void postRecord(const sMSG& record) override;
    // Hands over the records that came since the last call, right after the
    // frame. A window calls it at each of its frames: while it does, the
    // records' thread posts no message for them, so they cost the message
    // thread no wake of their own. Message thread only.
    void takeEachFrame();
    // Hands over at once the records that came so far, for a caller that
    // must see them handled before it goes on; false when there were none.
    // Message thread only.
    bool handOverNow();

    // How often a held stretch is checked for its end.
    static constexpr int heldCheckMs = 50;

private:
    // A transfer forwards tens of thousands of records: one framework message
    // per record would leave the message thread a backlog that costs more to
    // queue and dequeue than to handle. Records wait here instead, and one
    // message hands over all that came until the message thread is free.
    void handleAsyncUpdate() override;
    // A transfer changes most of the surface: its records wait until it
    // ends and then come in one batch, where handing them over as they come
    // would rebind and repaint the pages over and over.
    void timerCallback() override;
    void deliver();

    juce::MessageListener* const receiver;
    const std::function<bool()> isHeld;
    juce::CriticalSection lock;
    std::vector<sMSG> incoming; // guarded by lock
    // Set while records are held: they only gather then.
    std::atomic<bool> holding{ false };
    FrameTakes frameTakes; // takeEachFrame
    // Message thread: records taken from incoming, handed over front first.
    // A nested message loop run by a listener goes on from where the outer
    // call stopped, so the order holds.
    std::deque<sMSG> delivering;
};
