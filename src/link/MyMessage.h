// The framework message that carries a change record or a received datagram
// from a worker thread to the message thread.
#pragma once

#include <juce_core/juce_core.h>
#include <juce_events/juce_events.h>

#include <cstddef>

enum
{
    MYMSG_RECORD = 0,   // one 16-byte sMSG for the main view
    MYMSG_DATAGRAM = 3, // one received datagram for the OSC link
};

class MyMessage : public juce::Message
{
public:
    MyMessage(int messageType, const void* data, size_t size, const juce::String& from = {}, int fromPort = 0)
        : type(messageType), payload(data, size), sender(from), senderPort(fromPort)
    {
    }

    const int type;
    const juce::MemoryBlock payload;
    const juce::String sender; // a datagram's source address
    const int senderPort;      // and port

};
