// The level pages of the meter window ("Channel", "Mix Bus", "Aux/FX" and
// "In/Out"): one page shape that a description fills. Meter i shows value i
// of the page's meter batch; the numbers under the meters name the strips,
// and a number turns red while its strip's mix is switched off.
#pragma once

#include "widgets/gradmetercontrol.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include <vector>

struct MeterPageSpec;

class MeterPage : public juce::Component
{
public:
    explicit MeterPage(const MeterPageSpec& spec);

    // Values in batch order, one per meter; values past the meters are
    // ignored.
    void setMeters(const float* values, int count);
    // Every meter back to its floor on both bars.
    void initMeters();

    void resized() override;
    void paint(juce::Graphics& g) override;
    // The field, titles and numbers, beneath the meters.
    void paintPage(juce::Graphics& g) const;

    // A number under the meters as paint draws it now.
    struct Number
    {
        juce::Rectangle<int> box;
        juce::String text;
        juce::Colour colour;
    };
    std::vector<Number> numbers() const;

    const MeterPageSpec& spec;
    std::vector<std::unique_ptr<gMeter>> meters;

private:
    // The meters standing at one height, in batch order, on a strip of the
    // page that paints the page beneath them. A frame repaints a rectangle
    // per moving bar, and the framework clips each child it paints, and the
    // page's own paint, against all of them: in opaque rows a meter is
    // clipped only against the rectangles of its own row, and the page
    // leaves the rows out of its own paint at once.
    class Row : public juce::Component
    {
    public:
        Row(const MeterPage& page, int top);
        void paint(juce::Graphics& g) override;

        const int top;

    private:
        const MeterPage& page;
    };
    Row& rowAt(int top);
    // Tells each meter's painter the bars of the meters after it in its row
    // that lie over it.
    void showLaterBarsToPainters();
    std::vector<std::unique_ptr<Row>> rows;
};

// "Channel": input levels, gate and dynamics gain reduction (batch 1).
class Meterinput : public MeterPage
{
public:
    Meterinput();
};

// "Mix Bus": bus, matrix and main levels and their gain reduction (batch 2).
class Meteroutput : public MeterPage
{
public:
    Meteroutput();
};

// "Aux/FX": auxiliary sends and returns, effects returns (batch 3).
class Meterreturn : public MeterPage
{
public:
    Meterreturn();
};

// "In/Out": inputs, outputs and monitoring (batch 4); its numbers never
// change colour.
class Meterio : public MeterPage
{
public:
    Meterio();
};
