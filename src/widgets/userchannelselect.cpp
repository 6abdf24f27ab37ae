/*
 * Edits one bank's list of strips in the tree. The list is channel[0] to channel[count - 1], each
 * a strip index or a gap value; slots behind it do not belong to the list, whatever they hold.
 * buttonClicked sorts a click into a field or one of the three buttons, and the edit methods write
 * slots and count through node(). Fields are lit from the list in resized(), which initBank and
 * clearBank call again as a refresh. For the spill bank a click changes the strip's DCA mask
 * instead.
 */
#include "widgets/userchannelselect.h"

#include "model/guiprefs.h"
#include "model/local.h"
#include "model/root.h"
#include "widgets/latin1.h"
#include "widgets/lookandfeel.h"

namespace
{
constexpr int slots = Cuserbank::slots;
constexpr int lastSlot = slots - 1;
// Banks below this number have both list and name reset by the init button, banks 6 and 7 only the
// name.
constexpr int fixedBanks = 6;
const juce::Colour blue(0xff63a9ff);

bool isGap(int slot) { return slot >= Cuserbank::emptySlot; }

// Field rows start at these strip indices: four rows of 16 strips, the
// mains and matrices, then the DCA groups.
int rowStart(int i) { return i < 64 ? i / 16 * 16 : (i < 72 ? 64 : 72); }

int rowTop(int i)
{
    const int rows[] = { 3, 38, 73, 108, 143, 178 };
    return rows[i < 64 ? i / 16 : (i < 72 ? 4 : 5)];
}

void setSlot(Cuserbank* b, int k, int strip) { b->channel[k]->setInt(strip); }
int slot(const Cuserbank* b, int k) { return b->channel[k]->value; }
} // namespace

UserChannelSelect::UserChannelSelect(PopupOwner* popupOwner, int bankNumber) : owner(popupOwner), bank(bankNumber)
{
    // A click in the spill bank indexes root->strips with the field number, so that bank gets
    // fields for the strips only.
    const int fieldCount = bank == dcaSpillBank ? Croot::stripCount : slots;
    for (int i = 0; i < fieldCount; ++i)
    {
        // The position in fields is the strip index; fieldOf and the lighting of the fields depend
        // on that order.
        auto* f = fields.add(new NameField(i, false, true, false));
        addAndMakeVisible(f);
        f->setParams(i);
        f->hitArea->addListener(this);
    }
    if (bank != dcaSpillBank)
    {
        blank = std::make_unique<kButton>();
        blank->setButtonText("Blank");
        blank->setColour(juce::TextButton::textColourOnId, juce::Colour(0xffe0e0e0));
        blank->setToggleState(true, juce::dontSendNotification);
        init = std::make_unique<kButton>(bank < fixedBanks ? "Init Bank" : "Init Name", blue);
        clearAll = std::make_unique<kButton>("Clear All", blue);
        clearAll->setToggleState(true, juce::dontSendNotification);
        for (kButton* b : { blank.get(), init.get(), clearAll.get() })
        {
            b->addListener(this);
            addAndMakeVisible(b);
        }
        nameBox = std::make_unique<kTextbox>();
        addAndMakeVisible(nameBox.get());
        nameBox->setParam(node()->nameText);
        nameBox->setInputRestrictions(12);
    }
    // setSize runs resized(), which places the buttons and the name box, so it comes after they
    // are made. The lower height ends just under the fifth row (143 + 32 = 175), as the spill bank
    // has nothing in the row at 178.
    setSize(722, bank == dcaSpillBank ? 176 : 212);
    setAlwaysOnTop(true);
}

Cuserbank* UserChannelSelect::node() const { return root->guiprefs->bank[bank]; }

void UserChannelSelect::paint(juce::Graphics& g)
{
    popup_fill(g);
    if (bank == dcaSpillBank)
        return;
    g.setColour(juce::Colour(0xffededed));
    g.setFont(look::arial(14.0f));
    g.drawText("Bank Name:", 542, 148, 88, 20, juce::Justification::centredRight, true);
}

void UserChannelSelect::resized()
{
    const Cuserbank* b = node();
    const int count = b->count->value;
    for (int i = 0; i < fields.size(); ++i)
    {
        // Strip 70 is the seventh field of the row that starts at 64: x is 2 + 45 * 6 = 272 and y
        // is 143.
        fields[i]->setBounds(2 + 45 * (i - rowStart(i)), rowTop(i), 43, 32);
        bool listed = false;
        // The bound on slots keeps the search inside the array should count be larger.
        for (int k = 0; k < count && k < slots && !listed; ++k)
            listed = slot(b, k) == i;
        fields[i]->hitArea->setToggleState(listed, juce::dontSendNotification);
    }
    if (bank == dcaSpillBank)
        return;
    blank->setBounds(407, 178, 88, 32);
    init->setBounds(542, 178, 88, 32);
    clearAll->setBounds(632, 178, 88, 32);
    nameBox->setBounds(632, 148, 88, 20);
}

int UserChannelSelect::fieldOf(const juce::Button* clicked) const
{
    for (int i = 0; i < fields.size(); ++i)
        if (fields[i]->hitArea.get() == clicked)
            return i;
    return -1;
}

void UserChannelSelect::buttonClicked(juce::Button* clicked)
{
    // The fader section rebuilds itself when the bank it shows changes size.
    local->activechannelsort->setInt(1);
    const int field = fieldOf(clicked);
    if (field >= 0)
    {
        if (bank == dcaSpillBank)
            spillMembership(field, clicked->getToggleState());
        else
            fieldSwitched(field, clicked->getToggleState());
        return;
    }
    // In the spill bank these three pointers are null and match no clicked button.
    if (clicked == init.get())
        initBank();
    else if (clicked == clearAll.get())
        clearBank();
    else if (clicked == blank.get())
        appendGap();
}

// The spill bank lists the active DCA's members; the fader section refills
// it when "activedca" is announced again.
void UserChannelSelect::spillMembership(int strip, bool member)
{
    Clocalprefs* prefs = root->guiprefs;
    const Cchannel* s = root->strips[strip];
    // With activedca at 2 the bit is 4: a mask of 1 becomes 5 when the strip joins and 1 again
    // when it leaves.
    const int bit = 1 << prefs->activedca->value;
    Cparam* mask = s->grp->dca;
    mask->setInt(member ? mask->value | bit : mask->value & ~bit);
    // Linked strips pair as 0 and 1, 2 and 3 and so on, so strip ^ 1 is the partner. Its field is
    // relit without notification, which keeps this from being handled as a second click.
    if (s->link != nullptr && s->link->value != 0)
        fields[strip ^ 1]->hitArea->setToggleState(member, juce::dontSendNotification);
    // Announced after the mask is written, so that the refill reads the new membership.
    prefs->activedca->notify(prefs->activedca);
}

void UserChannelSelect::fieldSwitched(int strip, bool on)
{
    Cuserbank* b = node();
    const int count = b->count->value;
    if (!on)
    {
        removeStrip(strip);
        return;
    }
    // The click has already lit the field; with every slot taken it is put out again, because the
    // strip was not added.
    if (count > lastSlot)
    {
        fields[strip]->hitArea->setToggleState(false, juce::dontSendNotification);
        return;
    }
    // The slot is filled before count covers it: with count 3 the strip goes to slot 3, then count
    // becomes 4.
    setSlot(b, count, strip);
    b->count->adjust(1);
}

void UserChannelSelect::initBank()
{
    Cuserbank* b = node();
    if (bank < fixedBanks)
    {
        b->count->setInt(0);
        utility_initBank(bank);
    }
    // setText changes only what the box shows; textChanged then stores it as the bank's name and
    // shows the stored text.
    nameBox->setText(latin1_toString(bankSelektButtonText[bank]), juce::dontSendNotification);
    nameBox->textChanged();
    resized();
}

void UserChannelSelect::clearBank()
{
    Cuserbank* b = node();
    // 0 is also the index of a real strip, so only count tells an emptied slot from a used one.
    // The bank's name stays as it is.
    for (int k = 0; k < slots; ++k)
        setSlot(b, k, 0);
    b->count->setInt(0);
    resized();
}

// Two gaps in a row would only widen the same empty place.
void UserChannelSelect::appendGap()
{
    Cuserbank* b = node();
    const int count = b->count->value;
    // A gap at the end is accepted, since the strip switched on next goes behind it. If none
    // follows, it stays until removeStrip trims the list.
    if (count >= slots || (count > 0 && isGap(slot(b, count - 1))))
        return;
    setSlot(b, count, Cuserbank::emptySlot);
    b->count->adjust(1);
}

// Removing a strip closes its place; a gap left at either end of the list
// would only be an empty column, so those go as well.
void UserChannelSelect::removeStrip(int strip)
{
    Cuserbank* b = node();
    const int count = b->count->value;
    int j = 0;
    while (j < count && slot(b, j) != strip)
        ++j;
    // A strip that is not listed leaves the bank untouched, gaps at the ends included.
    if (j == count)
        return;
    // Taking 4 out of 4, gap, 7 first gives gap, 7 with count 2; the loop for the front then drops
    // the gap and leaves 7 with count 1.
    for (int k = j; k < count - 1; ++k)
        setSlot(b, k, slot(b, k + 1));
    setSlot(b, count - 1, 0);
    b->count->adjust(-1);

    // count is read anew on each turn because adjust changes it; a list made up of gaps alone ends
    // up empty here.
    while (b->count->value > 0 && isGap(slot(b, 0)))
    {
        const int n = b->count->value;
        for (int k = 0; k < n - 1; ++k)
            setSlot(b, k, slot(b, k + 1));
        setSlot(b, n - 1, 0);
        b->count->adjust(-1);
    }
    // Nothing has to move up at this end: the last slot is zeroed and count shrinks past it.
    while (b->count->value > 0 && isGap(slot(b, b->count->value - 1)))
    {
        setSlot(b, b->count->value - 1, 0);
        b->count->adjust(-1);
    }
}
