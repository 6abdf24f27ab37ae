// The bank editor: one scribble field per strip, lit while the strip is in
// the bank. Switching a field on appends the strip to the bank's list,
// switching it off removes it; "Blank" appends an empty fader place. For the
// DCA spill bank the fields instead edit which strips belong to the active
// DCA group. The editor stays open until the user dismisses it.
#pragma once

#include "widgets/buttoncontrol.h"
#include "widgets/namefield.h"
#include "widgets/popup.h"
#include "widgets/textbox.h"

#include <memory>

class Cuserbank;

class UserChannelSelect : public juce::Component, public juce::Button::Listener
{
public:
    static constexpr int dcaSpillBank = 8;

    // bank 0-8.
    UserChannelSelect(PopupOwner* owner, int bank);

    void paint(juce::Graphics& g) override;
    void resized() override;
    void buttonClicked(juce::Button* clicked) override;

    PopupOwner* owner;
    int bank;
    juce::OwnedArray<NameField> fields;
    // Banks 0-7 only.
    std::unique_ptr<kButton> blank;
    std::unique_ptr<kButton> init;
    std::unique_ptr<kButton> clearAll;
    std::unique_ptr<kTextbox> nameBox;

private:
    Cuserbank* node() const;
    int fieldOf(const juce::Button* clicked) const;
    void spillMembership(int strip, bool member);
    void fieldSwitched(int strip, bool on);
    void initBank();
    void clearBank();
    void appendGap();
    void removeStrip(int strip);
};
