// The GUI scale pop-up of the top bar's Resize button: four fixed scales of
// the main window and two that fit the scale to the main view's present
// width or height. It only writes /-guiprefs/guiscale; the main view applies
// the scale when the preference changes.
#pragma once

#include "pageapi/MainView.h"
#include "widgets/buttoncontrol.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>

class GuiScaleSelect : public juce::Component, public juce::Button::Listener
{
public:
    static constexpr int fixedScales = 4;
    static const float scaling[fixedScales];
    static constexpr int width = 72;
    static constexpr int height = 204;

    explicit GuiScaleSelect(MainView* owner);

    void paint(juce::Graphics& g) override;
    void resized() override;
    void buttonClicked(juce::Button* b) override;

    MainView* const owner;
    // "Standard", "Medium", "High", "Ultra", "Window Width", "Window Height".
    std::array<kButton, fixedScales + 2> buttons;

private:
    void fixedScale(int k);
    void fitTo(bool toWidth);
};
