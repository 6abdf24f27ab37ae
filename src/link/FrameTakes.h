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
    void taken()
    {
        const juce::uint32 now = juce::jmax<juce::uint32>(1, juce::Time::getMillisecondCounter());
        const juce::uint32 before = last.exchange(now);
        if (before != 0 && now - before < lapseMs)
            interval = now - before;
    }
    // Any thread: whether the frames take lately enough for a post to be spared.
    bool coming() const
    {
        const juce::uint32 when = last.load();
        return when != 0 && juce::Time::getMillisecondCounter() - when < lapseMs;
    }
    // Any thread: the time between the last two takes; 0 while unknown.
    juce::uint32 period() const { return interval.load(); }
    // Any thread: milliseconds until lead ms before the next take (by the
    // time between the last two) that is more than lead ms away; -1 while
    // the takes do not come.
    int beforeNext(juce::uint32 lead) const
    {
        const juce::uint32 period = interval.load();
        if (!coming() || period == 0)
            return -1;
        const juce::uint32 now = juce::Time::getMillisecondCounter();
        juce::uint32 next = last.load() + period;
        while (static_cast<juce::int32>(next - now) <= static_cast<juce::int32>(lead))
            next += period;
        return static_cast<int>(next - lead - now);
    }

private:
    std::atomic<juce::uint32> last{ 0 }; // millisecond counter; 0: never
    std::atomic<juce::uint32> interval{ 0 };
};
