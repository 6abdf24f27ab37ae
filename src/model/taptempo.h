// Tap tempo: a time or rate parameter set from the intervals between taps,
// and the blinking of the control that taps it at the parameter's period.
// Effect buttons on the user sets and the effect slots' Tap buttons share
// it; they differ only in where their lamps are and how often they tick.
// The millisecond counter is the caller's (it wraps at 2^32: differences
// are taken unsigned).
#pragma once

#include <cstdint>

class Cparam;

struct TapTempo
{
    bool enabled = false;           // taps may write the parameter
    uint32_t lastTap = 0;
    uint32_t intervals[4] = {};     // oldest first; intervals[0] == 0: no history
    uint32_t blinkInterval = 0;     // 0: no blinking
    uint32_t lastBlink = 0;
    int32_t blinksLeft = 0;         // negative: without end
    int32_t litTicks = 0;
};

// What the lamps of a tap control are to do.
enum class TapLamp
{
    Keep,
    On,
    Off,
};

constexpr int tap_flashes = 6;  // blinks after a tap with tapflash off
constexpr int tap_litTicks = 2; // ticks a blink stays lit

// The periods (ms) the parameter's range allows, by its unit; false for a
// unit that has no period.
bool tap_periodRange(const Cparam& p, double& shortest, double& longest);

// One tap at now on p (null: the tap only records its time). endless is the
// tapflash preference: an accepted tap then blinks without end.
void tap_press(TapTempo& t, Cparam* p, uint32_t now, bool endless);

// Enablement and blink interval from p's current value; what the lamps show
// at once (a switch shows its value, a period too short to blink darkens).
TapLamp tap_follow(TapTempo& t, const Cparam* p);

// One tick of blinking at now.
TapLamp tap_tick(TapTempo& t, uint32_t now);
// Whether ticks still change what the lamps show.
bool tap_blinking(const TapTempo& t);
