// When a window last took, at one of its frames, what a producer thread
// gathered for the message thread. While such takes keep coming the producer
// posts nothing, so what it hands over costs the message thread no wake of
// its own. Once they stop for lapseMs (the window is gone, or the message
// thread is held up) the producer posts again.
#pragma once

#include <juce_core/juce_core.h>

#include <atomic>

class FrameTakes
{
public:
    static constexpr juce::uint32 lapseMs = 100;

    // Message thread, at a frame.
    void taken() { last = juce::jmax<juce::uint32>(1, juce::Time::getMillisecondCounter()); }
    // Any thread: whether the frames take lately enough for a post to be spared.
    bool coming() const
    {
        const juce::uint32 when = last.load();
        return when != 0 && juce::Time::getMillisecondCounter() - when < lapseMs;
    }

private:
    std::atomic<juce::uint32> last{ 0 }; // millisecond counter; 0: never
};
