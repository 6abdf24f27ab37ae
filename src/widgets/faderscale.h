// The printed scale beside a fader or meter: a column of labels and tick
// lines for one of the fixed scales. It holds no value; it only paints.
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <vector>

// 0 input gain, 1 2 7 equaliser gain, 3 low-cut frequency, 4 60 dB range,
// 5 five steps, 6 fader level, 8 +-12 dB, 10 the owner's texts, 11 grid only.
class FaderScale : public juce::Component
{
public:
    explicit FaderScale(int type);

    void resized() override;
    void paint(juce::Graphics& g) override;

    // One thing the scale draws: a 1-pixel-high tick line, or a label in a
    // rectangle 11 pixels high.
    struct Mark
    {
        juce::Rectangle<int> bounds;
        juce::String text; // empty for a tick
        juce::Justification justification = juce::Justification::centredRight;
    };
    // Everything paint draws at the current size, labels first.
    std::vector<Mark> marks() const;

    const int type;
    bool lightColours = true;
    int divisions;
    float spacing = 0.0f;
    int labelWidth = 0;                  // type 10
    const char* const* labels = nullptr; // type 10: divisions texts, owned by the owner
};
