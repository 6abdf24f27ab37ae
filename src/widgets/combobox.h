// A combo box bound to one parameter: item position i stands for value
// index i. The owner adds the items in the order of the values.
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

class Cparam;

class kCombobox : public juce::ComboBox, public juce::ComboBox::Listener
{
public:
    kCombobox();
    void setParam(Cparam* p);
    void setValue();
    void comboBoxChanged(juce::ComboBox*) override;

    Cparam* param = nullptr;

private:
    void showValue();
};
