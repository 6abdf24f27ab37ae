// Hands the queue's records to a message listener (the main view) as
// MYMSG_RECORD messages, delivered on the message thread in order.
#pragma once

#include "model/os_msg.h"

#include <juce_events/juce_events.h>

class RecordPoster : public CqueueOwner
{
public:
    explicit RecordPoster(juce::MessageListener* listener) : receiver(listener) {}

    void postRecord(const sMSG& record) override;

private:
    juce::MessageListener* const receiver;
};
