#include "widgets/popup.h"

void popup_launch(std::unique_ptr<juce::Component> content, juce::Component& clicked)
{
    juce::CallOutBox::launchAsynchronously(std::move(content), clicked.getScreenBounds(), nullptr);
}

void popup_close(juce::Component& content)
{
    if (auto* box = dynamic_cast<juce::CallOutBox*>(content.getParentComponent()))
        box->exitModalState(0);
}

void popup_fill(juce::Graphics& g) { g.fillAll(juce::Colour(0xff111111)); }
