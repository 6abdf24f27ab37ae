// The combinator's band meter, a column of 21 lamps (LED 0 at the top), and
// the arithmetic of its three display modes and of the crossover map.
#pragma once

#include "widgets/gradmetercontrol.h"

#include <array>
#include <memory>

class Ccombimtr : public juce::Component
{
public:
    static constexpr int leds = 21;
    static constexpr int ledPitch = 6;

    explicit Ccombimtr(int band);

    void resized() override;
    // Every LED dark, the fill position back at the bottom.
    void clrMeter();

    // Band gain reduction v (negative: reduction) around the marker LED of
    // the band's gain (1-20): the marker lit and the LEDs below it down to
    // the reduction; the LEDs above the marker are left as they are.
    void showReduction(int marker, float v);
    // Peak level v (linear): exactly LEDs L + 1 to 20 lit for its level index L.
    void showPeak(float v);
    // Spectrum balance v: the single LED 10 + round(6 v), none off the scale.
    void showBalance(float v);

    bool isLit(int i) const;
    int fillPosition() const { return fill; }

    const int band; // 0-4 for bands 1-5

private:
    // Repaints only an LED whose state changes.
    void setLed(int i, bool lit);

    std::array<std::unique_ptr<gui_meter_led>, leds> led;
    int fill = 20;
};

// The marker LED (1-20) of a band gain of gainDb (-10 to +10 dB).
int combi_markerIndex(float gainDb);
// The peak level index: how many of the 21 thresholds from -0.2 dB down to
// -54 dB the level v (linear) does not exceed; 21 for silence.
int combi_peakIndex(float v);
// The four band edges of the crossover map, in pixels from its left end,
// for the crossover spacing (-50 to +50).
std::array<int, 4> combi_crossoverEdges(float spacing);
