// An auto-resetting event for one waiting thread. The framework's event wakes
// its waiter while still holding its lock, so the woken thread at once blocks
// again on that lock: two thread switches per signal where one will do. This
// one lets go of the lock first.
#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>

class LeanEvent
{
public:
    // Waits until signalled, at most ms milliseconds when ms >= 0; false when
    // the time ran out. Clears the signal it took.
    bool wait(int ms)
    {
        std::unique_lock<std::mutex> lock(mutex);
        const auto signalled = [this] { return triggered; };
        if (ms < 0)
            condition.wait(lock, signalled);
        else if (!condition.wait_for(lock, std::chrono::milliseconds(ms), signalled))
            return false;
        triggered = false;
        return true;
    }

    void signal()
    {
        {
            const std::lock_guard<std::mutex> lock(mutex);
            triggered = true;
        }
        condition.notify_one();
    }

private:
    std::mutex mutex;
    std::condition_variable condition;
    bool triggered = false;
};
