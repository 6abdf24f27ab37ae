// The name field of a user encoder on the overview page: a caption in the
// set colour, on black, on grey for "OFF", or on the colour itself for the
// inverted colours.
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

class UserTextField : public juce::Component
{
public:
    UserTextField();

    // Colour index 0-15 (the set colour).
    void setColourId(int colour);
    int colourId() const { return colourIndex; }
    void setCaption(const juce::String& text) { caption.setButtonText(text); }
    juce::String captionText() const { return caption.getButtonText(); }

    void paint(juce::Graphics& g) override;
    void resized() override { caption.setBounds(getLocalBounds()); }

private:
    int colourIndex = 0;
    juce::TextButton caption{ "-" };
};
