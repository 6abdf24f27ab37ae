/*
 * Keeps no copy of the memberships: they live in each strip's group mask in the model, and the
 * buttons are set from it. A click either changes selected or flips one bit in a strip's mask, and
 * resized() then sets the toggles afresh. The constructor already reads the masks, so root and its
 * strips must exist before it runs.
 */
#include "widgets/groupselect.h"

#include "model/root.h"
#include "widgets/latin1.h"
#include "widgets/popup.h"
#include "widgets/striptext.h"

namespace
{
constexpr int dcaGroups = 8;
constexpr int muteGroups = 6;
constexpr int firstDcaText = 72;
// The eight DCA names take 72 to 79, so the mute group names start at 80.
constexpr int firstMuteText = 80;

kButton* addToggle(juce::Component& owner, juce::Button::Listener* listener, juce::OwnedArray<kButton>& into,
                   const char* label)
{
    auto* b = into.add(new kButton());
    b->setButtonText(latin1_toString(label));
    b->setClickingTogglesState(true);
    b->addListener(listener);
    owner.addAndMakeVisible(b);
    return b;
}
} // namespace

GroupSelect::GroupSelect(bool muteGroupsShown) : mute(muteGroupsShown)
{
    for (int i = 0; i < Croot::stripCount; ++i)
        addToggle(*this, this, strips, channelname_txt[i]);
    const int count = mute ? muteGroups : dcaGroups;
    const int firstText = mute ? firstMuteText : firstDcaText;
    for (int j = 0; j < count; ++j)
        addToggle(*this, this, groups, channel_txt[firstText + j]);
    setSize(722, 224);
    setAlwaysOnTop(true);
    resized();
}

Cparam* GroupSelect::mask(int strip) const
{
    const Cgrpmap* grp = root->strips[strip]->grp;
    return mute ? grp->mute : grp->dca;
}

void GroupSelect::paint(juce::Graphics& g) { popup_fill(g); }

void GroupSelect::resized()
{
    for (int i = 0; i < strips.size(); ++i)
    {
        strips[i]->setBounds(2 + 45 * (i % 16), 3 + 35 * (i / 16), 43, 32);
        // Bit number selected of the mask is the membership: mask 5 with group 2 gives 1. Sending
        // no notification keeps this from calling buttonClicked() and flipping the strip.
        strips[i]->setToggleState((mask(i)->value >> selected & 1) != 0, juce::dontSendNotification);
    }
    for (int j = 0; j < groups.size(); ++j)
    {
        if (mute)
            groups[j]->setBounds(100 + 90 * j, 184, 72, 32);
        else
            groups[j]->setBounds(23 + 90 * j, 184, 43, 32);
        groups[j]->setToggleState(j == selected, juce::dontSendNotification);
    }
}

void GroupSelect::buttonClicked(juce::Button* clicked)
{
    const int group = groups.indexOf(static_cast<kButton*>(clicked));
    if (group >= 0)
        selected = group;
    const int strip = strips.indexOf(static_cast<kButton*>(clicked));
    if (strip >= 0)
        flip(strip);
    // A clicked toggle has already switched itself; this puts it back in step, so the selected
    // group stays lit when clicked again.
    resized();
}

// The flip works on the stored mask, not on the button, so a change made
// elsewhere since the last relayout is kept. With fader and mute linking on,
// the console keeps a linked pair's groups equal, so the partner takes the
// whole mask.
void GroupSelect::flip(int strip)
{
    Cparam* m = mask(strip);
    m->setInt(m->value ^ (1 << selected));
    const Cparam* link = root->strips[strip]->link;
    // strip ^ 1 is the other one of an even and odd pair: 6 gives 7 and 7 gives 6.
    if (link != nullptr && link->value != 0 && root->config->fdrmute->value != 0)
        mask(strip ^ 1)->setInt(m->value);
}
