#include "LinkClock.h"

#include <atomic>

namespace osc
{
namespace
{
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

double PauseAim::aimFor(double deadline)
{
    aim = deadline - lead;
    aimed = true;
    return aim;
}

void PauseAim::sent(double at)
{
    if (!aimed)
        return;
    aimed = false;
    const double overrun = juce::jlimit(0.0, longestOverrunMs, at - aim);
    lead = juce::jlimit(0.0, maxLeadMs, lead + learnRate * (overrun - lead));
}
} // namespace osc
