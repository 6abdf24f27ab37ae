// Picks the DCA group whose members the DCA spill bank shows. Opened from the
// bank controls it also switches the strip area to the spill bank.
#pragma once

#include "widgets/buttoncontrol.h"
#include "widgets/popup.h"

class UserDcaSelect : public juce::Component, public juce::Button::Listener
{
public:
    static constexpr int dcaSpillBank = 8;

    UserDcaSelect(PopupOwner* owner, bool spill);

    void paint(juce::Graphics& g) override;
    void resized() override;
    void buttonClicked(juce::Button* clicked) override;

    PopupOwner* owner;
    juce::OwnedArray<kButton> buttons;
    bool spill;
};
