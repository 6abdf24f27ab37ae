#include "widgets/combobox.h"

#include "model/logic.h"
#include "widgets/lookandfeel.h"

kCombobox::kCombobox() : juce::ComboBox("kCombobox")
{
    static juce::LookAndFeel& boxLook = look::lastingLook({
        { juce::ComboBox::outlineColourId, 0xff4b4b4b },
        { juce::ComboBox::backgroundColourId, 0xff111111 },
        { juce::ComboBox::textColourId, 0xffededed },
        { juce::ComboBox::arrowColourId, 0xff63a9ff },
    });
    setLookAndFeel(&boxLook);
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
