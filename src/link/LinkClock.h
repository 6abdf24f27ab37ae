// The millisecond counter the link's timers run on (monotonic, 32 bits,
// wrapping). Tests replace it to step through seconds of renewals and
// silence without waiting for them.
#pragma once

#include <juce_core/juce_core.h>

namespace osc
{
using ClockFunction = juce::uint32 (*)();

juce::uint32 millis();
// Null restores the framework's counter.
void setClock(ClockFunction clock);
// The real time to block for a wait of ms on this clock. A test's clock may
// run faster than real time, so its waits are taken in short slices.
int blockingMs(juce::uint32 ms);
} // namespace osc
