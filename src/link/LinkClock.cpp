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
} // namespace osc
