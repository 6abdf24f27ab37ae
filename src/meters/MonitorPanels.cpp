/*
 * Gives the monitor window's pages their common look and assembles their fader groups. A page
 * calls build once to style, add and bind a group, place from its layout, and show when the bound
 * parameter has changed.
 */
#include "MonitorPanels.h"

#include "widgets/combobox.h"

#include <algorithm>

namespace monitorpanel
{
namespace
{
const juce::Colour track(0xff212121);
const juce::Colour choiceOutline(0xff4b4b4b);
const juce::Colour choiceText(0xffe0e0e0);
constexpr int inset = 5;
} // namespace

void paintInset(juce::Graphics& g, const juce::Component& page)
{
    g.setColour(pageFill);
    // A page under 10 pixels wide or high would give a negative size: 8 wide comes to -2, which is
    // held at 0.
    g.fillRect(inset, inset, std::max(0, page.getWidth() - 2 * inset), std::max(0, page.getHeight() - 2 * inset));
}

void FaderGroup::build(juce::Component& page, Cparam* p, int divisions, bool swapped, juce::Colour boxBackground)
{
    scale.divisions = divisions;
    styleFader(fader, swapped);
    styleBox(box, pageFill, boxBackground);
    // The scale lies behind its fader.
    page.addAndMakeVisible(scale);
    // Added after the scale, the fader is in front of it and gets the mouse where the two overlap.
    page.addAndMakeVisible(fader);
    page.addAndMakeVisible(box);
    fader.setParam(p);
    box.setParam(p);
}

void FaderGroup::place(juce::Rectangle<int> faderBounds, juce::Rectangle<int> scaleBounds,
                       juce::Rectangle<int> boxBounds)
{
    fader.setBounds(faderBounds);
    scale.setBounds(scaleBounds);
    box.setBounds(boxBounds);
}

void FaderGroup::show()
{
    // Binding the fader to the parameter it already has makes it take up the present value.
    fader.setParam(fader.param);
    box.resetValue();
}

void styleFader(kFader& fader, bool swapped)
{
    fader.setColour(juce::Slider::trackColourId, swapped ? accent : track);
    fader.setColour(juce::Slider::rotarySliderFillColourId, swapped ? track : accent);
}

void styleBox(kTextbox& box, juce::Colour outline, juce::Colour background)
{
    box.setColour(juce::TextEditor::outlineColourId, outline);
    box.setColour(juce::TextEditor::backgroundColourId, background);
}

void styleChoice(kCombobox& box)
{
    box.setColour(juce::ComboBox::backgroundColourId, juce::Colours::transparentBlack);
    box.setColour(juce::ComboBox::outlineColourId, choiceOutline);
    box.setColour(juce::ComboBox::textColourId, choiceText);
    box.setColour(juce::ComboBox::arrowColourId, choiceText);
}
} // namespace monitorpanel
