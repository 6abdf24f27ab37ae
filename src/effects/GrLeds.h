// The gain-reduction lamps of the dynamics editors: the de-esser's arcs of
// seven round lamps and the limiter's columns of twenty large ones. Display
// only: they take no mouse input and keep their lamps until the next value.
#pragma once

#include "widgets/gradmetercontrol.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include <vector>

// An arc of seven lamps beside a de-esser knob. Lamp 6 stands for the
// smallest reduction, lamp 0 for the largest; meters 0 and 1 curve one way,
// meters 2 and 3 the mirrored way.
class Cdeessermtr : public juce::Component
{
public:
    static constexpr int ledCount = 7;

    explicit Cdeessermtr(int meter);

    void resized() override;
    // Shows a gain-reduction value: the lit part moves towards lamp 0 as the
    // value falls, one lamp per value, and darkens at once when it rises.
    void setGR(float v);
    // The lamp a value reaches: 0 above 0.8 down to 7 at 0.01 or below.
    static int level(float v);

    std::vector<std::unique_ptr<gui_meter_led>> leds;
    const int meter;
    int fill = ledCount - 1;
};

// A column of twenty lamps filling from the top. Only the upper seventeen
// fit the column's 11 x 101 box.
class Climitmtr : public juce::Component
{
public:
    static constexpr int ledCount = 20;

    explicit Climitmtr(int column);

    void resized() override;
    // Lights the first n lamps, one for every 1/192 of v, at most all twenty.
    void setValue(float v);
    static int litCount(float v);

    std::vector<std::unique_ptr<gui_meter_led>> leds;
    const int column;
    int fill = 0;
};
