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
} // namespace osc
