// The green seven-segment readouts of the effect editors: four digit cells
// and three decimal points drawn from the "sevenseg" and "sevenpoint"
// pictures. Display only: they take no mouse input and notify nothing.
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>

// What the cells show: a digit 0-9, or one of these.
enum SevenSegCell : int
{
    SEG_EMPTY = 10,
    SEG_MINUS = 11,
};

class SevenSeg : public juce::Component
{
public:
    static constexpr int width = 48;
    static constexpr int height = 18;

    explicit SevenSeg(int kind);

    // The four cells from left to right for the current fields.
    std::array<int, 4> cells() const;
    void paint(juce::Graphics& g) override;

    const int kind;
    int digits = 0;   // the number without its point
    int point = 4;    // lit point after digit 1, 2 or 3; 4: none
    bool negative = false;
};

// A readout its owner fills by its kind: 0 a delay pattern's ratio (the
// choice index; X patterns negative), 1 kHz from Hz with two decimals below
// 100, 2 two decimals below 100, 3 whole numbers, 4 the magnitude truncated.
class Cgreen7seg : public SevenSeg
{
public:
    using SevenSeg::SevenSeg;
};

// A readout converting display values itself: kind 3 whole numbers, kind 2
// two decimals below 100, kind 1 one decimal below 100.
class Cmoddel7seg : public SevenSeg
{
public:
    using SevenSeg::SevenSeg;
    void set(float x);
};

// Fills digits and point of r from x by kind (1-3 as Cmoddel7seg, no point
// beyond 100), makes a negative result 0 and sets the sign.
void sevenseg_fill(SevenSeg& r, int kind, float x);

// Fills r from the display value x by r's kind.
void green7seg_fill(Cgreen7seg& r, float x);
