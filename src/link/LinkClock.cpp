#include "LinkClock.h"

#include <atomic>

#if JUCE_LINUX
#include <sched.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <unistd.h>
#endif

namespace osc
{
namespace
{
#if JUCE_LINUX
// The kernel's scheduling attributes (the first version of the record); the
// C library declares no call for them, and the kernel's header clashes with
// its own.
struct SchedulingAttributes
{
    juce::uint32 size;
    juce::uint32 policy;
    juce::uint64 flags;
    juce::int32 nice;
    juce::uint32 priority;
    juce::uint64 runtime;
    juce::uint64 deadline;
    juce::uint64 period;
};
#endif

std::atomic<ClockFunction> clockOverride{ nullptr };
}

juce::uint32 millis()
{
    const ClockFunction clock = clockOverride.load();
    return clock != nullptr ? clock() : juce::Time::getMillisecondCounter();
}

void setClock(ClockFunction clock) { clockOverride.store(clock); }

int blockingMs(juce::uint32 ms)
{
    constexpr juce::uint32 testSliceMs = 2;
    return static_cast<int>(clockOverride.load() != nullptr ? juce::jmin(ms, testSliceMs) : ms);
}

void wakePromptly()
{
#if JUCE_LINUX
    prctl(PR_SET_TIMERSLACK, 1UL, 0UL, 0UL, 0UL);
    constexpr juce::uint64 sliceNs = 100000;
    SchedulingAttributes attr{};
    // The thread's own policy and nice value stay; only the slice changes.
    if (syscall(SYS_sched_getattr, 0, &attr, sizeof attr, 0) != 0 || attr.policy != SCHED_OTHER)
        return;
    attr.size = sizeof attr;
    attr.runtime = sliceNs;
    syscall(SYS_sched_setattr, 0, &attr, 0);
#endif
}
} // namespace osc
