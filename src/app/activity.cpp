#include "activity.h"

namespace lcldetail
{
std::mutex LatencyCriticalLock::mutex;
int LatencyCriticalLock::d = 0;

void LatencyCriticalLock::begin()
{
    const std::lock_guard<std::mutex> lock(mutex);
    // Where the system offers an activity declaration, it is made here while
    // d is 0 and never ended; Linux has nothing to declare.
    ++d;
}

int LatencyCriticalLock::holders()
{
    const std::lock_guard<std::mutex> lock(mutex);
    return d;
}
} // namespace lcldetail
