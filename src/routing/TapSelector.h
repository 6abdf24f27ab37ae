// The pop-up list from which the user picks the signal tap of one output:
// nine rows, each a tap's mark and long name, the current value framed.
// Shown in a call-out box, which owns it and closes after a choice.
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <memory>

class Cparam;

// A click area for one row; the list draws the rows itself.
class tapButton : public juce::Button
{
public:
    tapButton() : juce::Button("tapBtn") {}
    void paintButton(juce::Graphics&, bool, bool) override {}
};

class TapSelector : public juce::Component, public juce::Button::Listener
{
public:
    static constexpr int rowCount = 9;

    explicit TapSelector(Cparam* tap);

    int currentValue() const { return current; }
    tapButton& rowButton(int value) { return *buttons[static_cast<size_t>(value)]; }

    void resized() override;
    void paint(juce::Graphics& g) override;
    void buttonClicked(juce::Button* button) override;

private:
    Cparam* const tap;
    int current;
    int rowHeight = 21;
    std::array<std::unique_ptr<tapButton>, rowCount> buttons;
};
