#include "UserTextField.h"

#include "widgets/striptext.h"

namespace
{
// The caption: in the set colour on a dark field, grey or black on the
// filled (inverted) colours.
juce::Colour captionColour(int colour)
{
    if (colour <= 7)
        return namecolour(colour);
    return colour == 8 ? juce::Colour(0xff808080) : juce::Colours::black;
}
} // namespace

UserTextField::UserTextField()
{
    for (const int id : { juce::TextButton::buttonColourId, juce::TextButton::buttonOnColourId })
        caption.setColour(id, juce::Colours::transparentBlack);
    // The field is shown, not pressed.
    caption.setInterceptsMouseClicks(false, false);
    addAndMakeVisible(caption);
    setColourId(0);
}

void UserTextField::setColourId(int colour)
{
    colourIndex = colour;
    for (const int id : { juce::TextButton::textColourOffId, juce::TextButton::textColourOnId })
        caption.setColour(id, captionColour(colour));
    repaint();
}

void UserTextField::paint(juce::Graphics& g)
{
    const auto inner = getLocalBounds().reduced(1);
    if (colourIndex == 0)
        g.setColour(juce::Colour(0xff606060));
    else if (colourIndex <= 7)
        g.setColour(juce::Colours::black);
    else
        g.setColour(namecolour(colourIndex));
    g.fillRect(inner);
    if (colourIndex <= 6)
    {
        g.setColour(namecolour(colourIndex));
        g.drawRect(getLocalBounds(), 1);
    }
}
