/*
 * Offers the eight DCA groups as buttons and stores the clicked one in activedca; built with spill
 * set, it also switches activebank to the spill bank. Names and colours are read once in the
 * constructor, the lit button from activedca in resized().
 */
#include "widgets/userdcaselect.h"

#include "model/guiprefs.h"
#include "model/root.h"
#include "widgets/latin1.h"
#include "widgets/striptext.h"

UserDcaSelect::UserDcaSelect(PopupOwner* popupOwner, bool spillBank) : owner(popupOwner), spill(spillBank)
{
    for (int i = 0; i < 8; ++i)
    {
        auto* b = buttons.add(new kButton());
        // The DCA names follow the strip names in the table, so group i stands at stripCount + i.
        b->setButtonText(latin1_toString(channelname_txt[Croot::stripCount + i]));
        const juce::Colour text = namecolour(root->dcas[i]->config->color->value);
        b->setColour(juce::TextButton::textColourOnId, text);
        b->setColour(juce::TextButton::textColourOffId, text);
        b->setClickingTogglesState(true);
        b->addListener(this);
        addAndMakeVisible(b);
    }
    setSize(362, 38);
    setAlwaysOnTop(true);
}

void UserDcaSelect::paint(juce::Graphics& g) { popup_fill(g); }

void UserDcaSelect::resized()
{
    const int active = root->guiprefs->activedca->value;
    for (int i = 0; i < buttons.size(); ++i)
    {
        buttons[i]->setBounds(2 + 45 * i, 3, 43, 32);
        buttons[i]->setToggleState(i == active, juce::dontSendNotification);
    }
}

// Leaving the spill bank returns to "lastbank", so it keeps the bank that
// was shown before the first spill and is not overwritten by a second one.
void UserDcaSelect::buttonClicked(juce::Button* clicked)
{
    const int i = buttons.indexOf(static_cast<kButton*>(clicked));
    if (i >= 0)
    {
        Clocalprefs* prefs = root->guiprefs;
        // The group is set before the bank, so that whatever reacts to the bank change finds the
        // new group.
        prefs->activedca->setInt(i);
        if (spill)
        {
            // From bank 3, lastbank becomes 3 and activebank 8; a second pick finds 8 there and
            // leaves lastbank at 3.
            if (prefs->activebank->value < dcaSpillBank)
                prefs->lastbank->setInt(prefs->activebank->value);
            prefs->activebank->setInt(dcaSpillBank);
        }
    }
    popup_close(*this);
}
