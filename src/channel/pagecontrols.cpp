#include "channel/pagecontrols.h"

#include "model/root.h"
#include "widgets/artwork.h"

void pagecontrols_setImages(iButton& b, const char* picture, int offFrame, int onFrame)
{
    const juce::Image off = artwork_frame(picture, offFrame);
    const juce::Image on = artwork_frame(picture, onFrame);
    b.setImages(false, true, true, off, 1.0f, {}, off, 0.8f, {}, on, 1.0f, {});
}

void pagecontrols_stylePanBar(kFader& bar)
{
    bar.setSliderStyle(juce::Slider::LinearBar);
    bar.setColour(juce::Slider::backgroundColourId, juce::Colours::transparentBlack);
    bar.setColour(juce::Slider::rotarySliderFillColourId, juce::Colour(0xff63a9ff));
    bar.setColour(juce::Slider::rotarySliderOutlineColourId, juce::Colour(0xff4b4b4b));
    // Every pan has the same number of steps as channel 1's.
    const int centre = static_cast<int>(root->strips[0]->mix->pan->valueCount() / 2);
    bar.setDoubleClickReturnValue(true, centre, juce::ModifierKeys::altModifier);
}

void pagecontrols_styleValueBox(kTextbox& box)
{
    box.setColour(juce::TextEditor::outlineColourId, juce::Colour(0xff111111));
    box.setColour(juce::TextEditor::backgroundColourId, juce::Colours::transparentBlack);
}

void pagecontrols_bindBar(kFader& bar, Cparam* p)
{
    bar.setParam(p);
    bar.setVisible(p != nullptr);
}
