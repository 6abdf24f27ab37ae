#include "widgets/combobox.h"

#include "model/logic.h"

kCombobox::kCombobox() : juce::ComboBox("kCombobox")
{
    setColour(juce::ComboBox::outlineColourId, juce::Colour(0xff4b4b4b));
    setColour(juce::ComboBox::backgroundColourId, juce::Colour(0xff111111));
    setColour(juce::ComboBox::textColourId, juce::Colour(0xffededed));
    setColour(juce::ComboBox::arrowColourId, juce::Colour(0xff63a9ff));
}

// A value with no item at its position gives item id 0: no selection.
void kCombobox::showValue() { setSelectedId(getItemId(param->value), juce::dontSendNotification); }

void kCombobox::setParam(Cparam* p)
{
    param = p;
    if (p == nullptr)
        return;
    setVisible(true);
    addListener(this);
    showValue();
}

void kCombobox::setValue()
{
    if (param != nullptr)
        showValue();
}

// An empty selection is position -1, which the setter clamps to the minimum.
void kCombobox::comboBoxChanged(juce::ComboBox*)
{
    if (param != nullptr)
        param->setInt(getSelectedItemIndex());
}
