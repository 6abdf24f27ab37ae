/*
 * Keeps one count of held needs across instances.
 */
#include "TickNeed.h"

#include "OscSubscription.h"

std::atomic<int> TickNeed::count{ 0 };

void TickNeed::set(bool needed)
{
    // A repeated value must not count twice.
    if (held.exchange(needed) == needed)
        return;
    if (!needed)
    {
        --count;
        return;
    }
    if (++count == 1 && osc_subs != nullptr)
        osc_subs->notify();
}
