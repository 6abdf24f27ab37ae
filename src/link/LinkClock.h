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

// For a thread that paces the console or waits for its answers: its timed
// sleeps end as asked (a timer slack of 1 us, not the system's 50 us), and
// the scheduler gives it a short slice (0.1 ms), so that on a shared
// processor it takes its turn soon after it wakes instead of waiting behind
// a busy thread's longer slice. Asks only for what an unprivileged thread
// may have; a system that refuses or ignores it leaves the thread as it was.
void wakePromptly();
} // namespace osc
