// The insert list of the Config and Channel tabs: the 23 insert choices of
// the bound strip. A choice goes through the insert rule (a point another
// strip holds is taken only after the overwrite question), so the list
// edits "sel" itself rather than through a plain binding.
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

class InsertList : public juce::ComboBox, private juce::ComboBox::Listener
{
public:
    InsertList();

    // Shows strip's insert with fresh texts (effect names change with the
    // slots' types), or hides the list for a strip without one.
    void bind(int strip);
    // Selects the stored choice again, without notifying.
    void showSelection();

    int strip = -1;

private:
    void comboBoxChanged(juce::ComboBox*) override;
};
