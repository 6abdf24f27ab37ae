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

// Aims the sleeps of the pauses that pace the console (a request, then a
// pause from its answer before the next) early by what the recent pauses
// overran. The pausing thread wakes after its deadline, by some 0.04 ms on
// an idle machine and several times that on a busy one, its send takes time
// too, and now and then it gets to the pause only after the aim has passed:
// aimed at the deadline, every pause would last that much longer. The lead
// is the running average of those overruns, bounded, so that the pauses last
// as asked on average and none is aimed more than maxLeadMs short. Times are
// the high-resolution millisecond counter's; one thread uses it.
class PauseAim
{
public:
    static constexpr double maxLeadMs = 0.5;
    // The weight of the newest overrun in the running average.
    static constexpr double learnRate = 1.0 / 16.0;
    // A stall of the thread (preempted for milliseconds) counts as this much.
    static constexpr double longestOverrunMs = 2.0 * maxLeadMs;

    // When to wake for a pause that ends at deadline.
    double aimFor(double deadline);
    // The request the pause held back left at the time given. Only the first
    // send after a pause teaches the lead; resends and requests sent without
    // a pause do not.
    void sent(double at);
    double leadMs() const { return lead; }

private:
    double lead = 0.0;
    double aim = 0.0;
    bool aimed = false;
};
} // namespace osc
