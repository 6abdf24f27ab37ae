// The pictures of the scribble fields and the chooser that sets a strip's
// picture. A strip's "icon" value v (1-74) shows picture v - 1; value 1 and
// value 74 show none.
#pragma once

#include "widgets/buttoncontrol.h"

#include <juce_gui_basics/juce_gui_basics.h>

class Cparam;

// Picture n (1-73) for a light field: dark on transparent, 72 x 72. An
// invalid image for 0 and for n outside 1-73.
juce::Image scribbles_getIcon(int n);
// The same picture for a dark field: light on transparent.
juce::Image scribbles_getIconInverted(int n);

// A grid of picture buttons; button k sets the selected strip's icon to
// k + 1 and closes the chooser.
class ScribblesSelect : public juce::Component, public juce::Button::Listener
{
public:
    static constexpr int buttonCount = 75;
    static constexpr int columns = 11;
    static constexpr int pitch = 58;

    ScribblesSelect();

    void paint(juce::Graphics& g) override;
    void resized() override;
    void buttonClicked(juce::Button* clicked) override;

    juce::OwnedArray<iButton> buttons;

private:
    // The icon parameter of the strip in "/-stat/selidx".
    static Cparam* selectedIcon();
};
