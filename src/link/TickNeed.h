// The 50 ms tick records drive what steps on its own: tap lamps blinking,
// the recorder page's locate repeat and activity picture, the setup page's
// clock. Each of them holds a TickNeed while it has something to step, and
// the "OSC subs" thread posts ticks only while some need is held: an editor
// where nothing blinks is not woken twenty times a second for nothing.
#pragma once

#include <atomic>

class TickNeed
{
public:
    TickNeed() = default;
    ~TickNeed() { set(false); }
    TickNeed(const TickNeed&) = delete;
    TickNeed& operator=(const TickNeed&) = delete;

    // Any thread. The first need held wakes the subscription thread, so the
    // ticks start at once.
    void set(bool needed);
    bool isHeld() const { return held.load(); }

    // Whether any need is held now.
    static bool anyHeld() { return count.load() > 0; }

private:
    std::atomic<bool> held{ false };
    static std::atomic<int> count;
};
