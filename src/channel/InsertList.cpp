/*
 * Shows one strip's insert choice as a list and hands a pick to chanconfig_selectInsert, which may
 * refuse it; the list starts unbound, so bind comes before use.
 */
#include "channel/InsertList.h"

#include "channel/chanconfig.h"

#include "model/root.h"

namespace
{
const Cparam* selOf(int strip)
{
    if (strip < 0 || strip >= Croot::stripCount || root->strips[strip]->insert == nullptr)
        return nullptr;
    return root->strips[strip]->insert->sel;
}
} // namespace

InsertList::InsertList() : juce::ComboBox("InsertList")
{
    const juce::Colour text(0xffe0e0e0);
    setColour(backgroundColourId, juce::Colours::transparentBlack);
    setColour(outlineColourId, juce::Colour(0xff4b4b4b));
    setColour(textColourId, text);
    setColour(arrowColourId, text);
    // Ids run one above the insert value, because JUCE keeps id 0 for "nothing selected".
    for (int i = 0; i < insertEntries; ++i)
        addItem(chanconfig_getInsertEntry(1, i), i + 1);
    addListener(this);
}

void InsertList::bind(int s)
{
    strip = s;
    if (selOf(s) == nullptr)
    {
        setVisible(false);
        return;
    }
    for (int i = 0; i < insertEntries; ++i)
        changeItemText(i + 1, chanconfig_getInsertEntry(1, i));
    // Comes after the new texts, so that the closed box shows the renamed entry.
    showSelection();
    setVisible(true);
}

void InsertList::showSelection()
{
    // Silent, or showing the stored value would come back as a user's pick.
    if (const Cparam* sel = selOf(strip))
        setSelectedId(sel->value + 1, juce::dontSendNotification);
}

void InsertList::comboBoxChanged(juce::ComboBox*)
{
    if (getSelectedItemIndex() >= 0)
        chanconfig_selectInsert(strip, getSelectedItemIndex());
}
