// The effect type chooser of a rack slot: one row per offered effect with
// its rack tile and name. A click sets the slot's type at once, so the user
// can try several; a double click sets it and closes the call-out box.
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

class Cparam;

class Cfxrackselect : public juce::Component, public juce::TableListBoxModel
{
public:
    static constexpr int rowHeight = 68;

    explicit Cfxrackselect(int slot);
    ~Cfxrackselect() override;
    Cfxrackselect(const Cfxrackselect&) = delete;
    Cfxrackselect& operator=(const Cfxrackselect&) = delete;

    void paint(juce::Graphics& g) override;
    void resized() override;

    int getNumRows() override;
    void paintRowBackground(juce::Graphics& g, int row, int width, int height, bool selected) override;
    void paintCell(juce::Graphics& g, int row, int column, int width, int height, bool selected) override;
    void cellClicked(int row, int column, const juce::MouseEvent&) override;
    void cellDoubleClicked(int row, int column, const juce::MouseEvent&) override;

    const int slot;
    juce::TableListBox list{ "Effects rack", this };

private:
    Cparam* type() const;
};
