/*
 * Turns the gaps between taps into a time or rate parameter and flashes the tap lamp at that
 * parameter's period. tap_press averages the last four gaps kept in TapTempo and writes the
 * parameter; tap_follow reads the parameter back to derive the blink interval and whether taps may
 * write; tap_tick then runs the lamp. Since enabled starts false and only tap_follow sets it,
 * tap_follow must run before taps can change a parameter that is not a switch.
 */
#include "model/taptempo.h"

#include "model/logic.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace
{
constexpr uint32_t longestTap = 5000; // ms
constexpr uint32_t shortestTappable = 500;
constexpr uint32_t shortestBlink = 125;

uint32_t meanOf(const TapTempo& t)
{
    uint64_t sum = 0;
    for (const uint32_t i : t.intervals)
        sum += i;
    return static_cast<uint32_t>(sum / 4);
}

// Zeroing the oldest entry is enough: tap_press then refills all four.
void clearHistory(TapTempo& t) { t.intervals[0] = 0; }

uint32_t rounded(double ms) { return ms <= 0.0 ? 0 : static_cast<uint32_t>(ms + 0.5); }

void setPeriod(Cparam& p, uint32_t ms)
{
    switch (p.unit)
    {
    case UNIT_MS:
        p.setFloat(static_cast<float>(ms));
        break;
    case UNIT_S:
        p.setFloat(static_cast<float>(ms / 1000.0));
        break;
    case UNIT_HZ:
        p.setFloat(static_cast<float>(1000.0 / ms));
        break;
    default:
        break;
    }
}
} // namespace

bool tap_periodRange(const Cparam& p, double& shortest, double& longest)
{
    float low = 0.0f;
    float high = 0.0f;
    p.getFloatRange(low, high);
    switch (p.unit)
    {
    case UNIT_MS:
        shortest = low;
        longest = high;
        return true;
    case UNIT_S:
        shortest = 1000.0 * low;
        longest = 1000.0 * high;
        return true;
    case UNIT_HZ:
        // Limits swap when a rate becomes a period: 0.5 to 4 Hz gives 250 to 2000 ms. A zero limit
        // yields 99999 instead of a division by zero.
        shortest = high == 0.0f ? 99999.0 : 1000.0 / high;
        longest = low == 0.0f ? 99999.0 : 1000.0 / low;
        return true;
    default:
        return false;
    }
}

void tap_press(TapTempo& t, Cparam* p, uint32_t now, bool endless)
{
    const uint32_t interval = now - t.lastTap;
    t.lastTap = now;
    if (p == nullptr)
        return;
    if (p->valueCount() == 2)
    {
        p->setInt(p->value == 0 ? 1 : 0);
        return;
    }
    double shortest = 0.0;
    double longest = 0.0;
    if (!tap_periodRange(*p, shortest, longest) || longest < shortestTappable)
        return;
    const double limit = std::min<double>(longest, longestTap);
    if (interval < shortest)
        return; // too quick: only starts the next interval
    if (interval > limit)
    {
        clearHistory(t);
        return;
    }
    // Without history the first usable interval fills all four slots, so two taps can already set
    // a tempo.
    if (t.intervals[0] == 0)
        std::fill(std::begin(t.intervals), std::end(t.intervals), interval);
    const uint64_t mean = meanOf(t);
    // With a mean of 500, intervals from 450 to 550 pass. An interval outside that band is not
    // stored; the next usable one starts the new history.
    if (100ull * interval > 110 * mean || 100ull * interval < 90 * mean)
    {
        clearHistory(t);
        return;
    }
    std::copy(std::begin(t.intervals) + 1, std::end(t.intervals), std::begin(t.intervals));
    t.intervals[3] = interval;
    // Lets the next tap_tick light the lamp at once, in step with the tap, provided now has
    // reached blinkInterval.
    t.lastBlink = 0;
    const uint32_t tempo = meanOf(t);
    if (tempo < shortest || tempo > limit || !t.enabled)
        return;
    t.blinksLeft = endless ? -1 : tap_flashes;
    setPeriod(*p, tempo);
}

TapLamp tap_follow(TapTempo& t, const Cparam* p)
{
    if (p == nullptr)
        return TapLamp::Keep;
    if (p->valueCount() == 2)
    {
        t.enabled = true;
        t.blinkInterval = 0;
        t.litTicks = 0;
        return p->value > 0 ? TapLamp::On : TapLamp::Off;
    }
    const double v = p->getFloat();
    float low = 0.0f;
    float high = 0.0f;
    p->getFloatRange(low, high);
    uint32_t period = 0;
    double longest = 0.0;
    switch (p->unit)
    {
    case UNIT_MS:
        period = rounded(v);
        longest = high;
        break;
    case UNIT_S:
        period = rounded(v * 1000.0);
        longest = high * 1000.0;
        break;
    case UNIT_HZ:
        period = v == 0.0 ? 0 : rounded(1000.0 / v);
        longest = low == 0.0f ? 99999.0 : 1000.0 / low;
        break;
    default:
        break;
    }
    // A unit without a period leaves longest at 0, which disables tapping here.
    t.enabled = longest >= shortestTappable;
    if (period < shortestBlink || !t.enabled)
    {
        t.blinkInterval = 0;
        return TapLamp::Off;
    }
    t.blinkInterval = period;
    return TapLamp::Keep;
}

bool tap_blinking(const TapTempo& t) { return t.blinkInterval != 0 && t.blinksLeft != 0; }

TapLamp tap_tick(TapTempo& t, uint32_t now)
{
    if (!tap_blinking(t))
        return TapLamp::Keep;
    if (now - t.lastBlink >= t.blinkInterval)
    {
        t.lastBlink = now;
        t.litTicks = tap_litTicks;
        return TapLamp::On;
    }
    // With tap_litTicks at 2 the lamp goes out on the second tick after lighting. The blink is
    // counted only then, and a negative blinksLeft is left alone, so it never runs out.
    if (t.litTicks != 0 && --t.litTicks == 0)
    {
        if (t.blinksLeft > 0)
            --t.blinksLeft;
        return TapLamp::Off;
    }
    return TapLamp::Keep;
}
