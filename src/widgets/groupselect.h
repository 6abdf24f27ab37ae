// Edits the membership of one DCA group or mute group at a time: the group
// buttons pick the group, the 72 strip buttons show and flip each strip's
// membership. A linked pair follows its strip when the console links fader
// and mute settings of pairs. Stays open until the user dismisses it.
#pragma once

#include "widgets/buttoncontrol.h"

class Cparam;

class GroupSelect : public juce::Component, public juce::Button::Listener
{
public:
    // mute: false edits the DCA groups, true the mute groups.
    explicit GroupSelect(bool mute);

    void paint(juce::Graphics& g) override;
    void resized() override;
    void buttonClicked(juce::Button* clicked) override;

    bool mute;
    int selected = 0; // the group being edited
    juce::OwnedArray<kButton> strips;
    juce::OwnedArray<kButton> groups;

private:
    Cparam* mask(int strip) const;
    void flip(int strip);
};
