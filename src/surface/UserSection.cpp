/*
 * Shows one user-defined fader bank: a column per slot of the bank's definition, with a lower
 * strip and optionally an upper one, and three buttons at the right. A full set of strips is built
 * once; initUserSection then hides and binds them all, shows those the bank lists and lays them
 * out. Parameter records arrive in processMessage and are passed on to the strips they concern, or
 * rebuild the section when the bank itself changes. The buttons open the slot or DCA choosers, put
 * the move pad over the strips, or switch the upper strips through their parameter.
 */
#include "surface/UserSection.h"

#include "surface/FaderSection.h"

#include "model/guiprefs.h"
#include "model/local.h"
#include "model/root.h"
#include "model/userbank.h"
#include "widgets/artwork.h"
#include "widgets/popup.h"
#include "widgets/userchannelselect.h"
#include "widgets/userdcaselect.h"

#include <algorithm>

namespace
{
using juce::Colour;

// Bounds on the strip index, the "last" ones inclusive so that they serve directly as loop limits.
// Buses are 48-63 and matrices 64-69.
constexpr int lastSendStrip = 47;
constexpr int firstBus = 48;
constexpr int lastBusStrip = 63;
constexpr int lastMatrix = 69;
constexpr int lastMixerStrip = 71;
constexpr int dcaCount = 8;
constexpr int automixStrips = 8;

constexpr int stripTop = 2;
constexpr int lowerTopWithUpper = 307;
constexpr int buttonInset = 42; // the buttons' left edge from the right
constexpr int editTop = 6;
constexpr int moveTop = 58;
constexpr int upperToggleTop = 110;
constexpr int captionHeight = 16;

// Frames of the section's button pictures.
enum Picture
{
    pictureEdit,
    pictureMove,
    pictureUpper
};

void setPictures(iButton& b, int frame)
{
    const juce::Image normal = artwork_frame("userbuttons", frame);
    const juce::Image lit = artwork_frame("userbuttonslit", frame);
    // The lit picture is given as the "down" image, which JUCE also draws while a button is
    // toggled on; the dimmed normal one serves for hovering.
    b.setImages(false, true, true, normal, 1.0f, {}, normal, 0.8f, {}, lit, 1.0f, {});
}

// Compares addresses, not values: p must be the very on or level parameter of one of this strip's
// sends. Other send parameters, and strips without a mix node, give false.
bool isSendOnOrLevel(int strip, const Cparam* p)
{
    const Cchannel* channel = root->strips[strip];
    if (channel == nullptr || channel->mix == nullptr)
        return false;
    for (const Cchsend* s : channel->mix->sends)
        if (s != nullptr && (p == s->on || p == s->level))
            return true;
    return false;
}

bool isDcaAssignment(int strip, const Cparam* p)
{
    const Cchannel* channel = root->strips[strip];
    return channel != nullptr && channel->grp != nullptr && channel->grp->dca == p;
}

void offer(ChannelStripTarget& strip, const sMSG& record)
{
    // Each strip gets its own copy: none may change what the next is told.
    sMSG copy = record;
    strip.processMessage(&copy);
}

void offer(MixerStripTarget& strip, const sMSG& record)
{
    sMSG copy = record;
    strip.processMessage(&copy);
}
} // namespace

// Makes a strip pair for every index, not just those the bank lists, so a later change of the bank
// only has to show, hide and move them. Nothing is bound or placed here; initUserSection does
// that.
UserSection::UserSection(MainView* o, int b) : owner(o), bank(b)
{
    setName("User Section");
    setPictures(editButton, pictureEdit);
    setPictures(moveButton, pictureMove);
    setPictures(upperToggle, pictureUpper);
    const Cuserbank* definition = node();
    count = std::clamp(definition->count->value, 0, Cuserbank::slots);
    showUpper = definition->showmix->value > 0;
    for (int k = 0; k < strips; ++k)
    {
        const auto slot = static_cast<size_t>(k);
        mixerStrips[slot] = std::make_unique<MixerStrip>(owner, k);
        channelStrips[slot] = std::make_unique<ChannelStrip>(owner, k);
        addAndMakeVisible(*mixerStrips[slot]);
        addAndMakeVisible(*channelStrips[slot]);
    }
    editButton.addListener(this);
    addAndMakeVisible(editButton);
    // On the spill bank this button opens the DCA chooser, so it must not latch there; elsewhere
    // its toggle state means that move mode is on.
    moveButton.setClickingTogglesState(bank != dcaSpillBank);
    moveButton.addListener(this);
    addAndMakeVisible(moveButton);
    // The toggle acts through its parameter; the section follows the
    // parameter's record like any other change.
    upperToggle.setClickingTogglesState(true);
    upperToggle.setParam(definition->showmix);
    addAndMakeVisible(upperToggle);
}

// Removes the pad while the strips and buttons it lies among still exist; its destructor also
// clears the sorting flag.
UserSection::~UserSection() { pad.reset(); }

Cuserbank* UserSection::node() const { return root->guiprefs->bank[bank]; }

ChannelStrip* UserSection::lower(int strip) const
{
    return strip >= 0 && strip < strips ? channelStrips[static_cast<size_t>(strip)].get() : nullptr;
}

MixerStrip* UserSection::upper(int strip) const
{
    return strip >= 0 && strip < strips ? mixerStrips[static_cast<size_t>(strip)].get() : nullptr;
}

// Reads the definition afresh rather than the stored count, so records are routed by the bank as
// it is now. A strip listed twice is marked once, and values outside the strip range are skipped.
std::array<bool, UserSection::strips> UserSection::usedStrips() const
{
    std::array<bool, strips> used{};
    const Cuserbank* definition = node();
    const int n = std::clamp(definition->count->value, 0, Cuserbank::slots);
    for (int i = 0; i < n; ++i)
    {
        const int j = definition->channel[i]->value;
        if (j >= 0 && j < strips)
            used[static_cast<size_t>(j)] = true;
    }
    return used;
}

// ---------------------------------------------------------------- binding

void UserSection::initUserSection()
{
    // Hides and binds every strip first, since one shown until now may have left the bank.
    for (int k = 0; k < strips; ++k)
    {
        upper(k)->setVisible(false);
        lower(k)->setVisible(false);
        upper(k)->setParams();
        lower(k)->setParams(k);
    }
    if (bank == dcaSpillBank)
    {
        // Runs before the definition is read below, so that the columns follow what the spill
        // leaves there.
        initDcaSpill();
        measureSpill();
    }
    const Cuserbank* definition = node();
    count = std::clamp(definition->count->value, 0, Cuserbank::slots);
    for (int i = 0; i < count; ++i)
    {
        const int j = definition->channel[i]->value;
        if (j < 0 || j >= strips)
            continue;
        lower(j)->setVisible(true);
        upper(j)->setVisible(showUpper);
    }
    upperToggle.setToggleState(showUpper, juce::dontSendNotification);
    // Called directly because a bank can change its order without changing its size, and then no
    // resize would come to move the strips.
    resized();
}

// Room for any DCA, so that choosing another one keeps the window's width.
void UserSection::measureSpill()
{
    int largest = 0;
    for (int k = 0; k < dcaCount; ++k)
    {
        int members = 0;
        // Each DCA is one bit of a strip's assignment: a value of 5 counts the strip for DCAs 0
        // and 2. With at most 5 members in any DCA, spillWidth becomes 6.
        for (int j = 0; j < Croot::stripCount; ++j)
            if ((root->strips[j]->grp->dca->value & (1 << k)) != 0)
                ++members;
        largest = std::max(largest, members);
    }
    spillWidth = largest + 1;
}

int UserSection::sectionWidth() const
{
    const int n = bank == dcaSpillBank ? spillWidth : count;
    // The 48 pixels beyond the columns make room for the buttons. Banks of no or one column take
    // the fixed minimum.
    return n < 2 ? minimumWidth : n * columnWidth + 48;
}

void UserSection::fitToBank()
{
    if (owner != nullptr)
        owner->fitBankWindow(bank, static_cast<float>(getWidth()));
    if (pad != nullptr)
        pad->toFront(false);
}

// ---------------------------------------------------------------- records

void UserSection::processMessage(sMSG* record)
{
    if (record->kind == MSG_METERS)
        stripset_meters(*this, *record);
    else if (record->kind == MSG_NOTIFY && record->payload != nullptr)
        notice(record);
}

void UserSection::notice(sMSG* record)
{
    const auto* p = static_cast<const Cparam*>(record->payload);
    const int s = record->index;
    const auto used = usedStrips();
    // Calls f for each listed strip from 0 up to and including last. The set of used strips is
    // taken once, before any strip handles the record.
    const auto forUsed = [&used](int last, auto&& f) {
        for (int j = 0; j <= last; ++j)
            if (used[static_cast<size_t>(j)])
                f(j);
    };
    const auto lowerOfUsed = [&](int last) { forUsed(last, [&](int j) { offer(*lower(j), *record); }); };
    switch (record->type)
    {
    case NODE_CONFIG:
    case NODE_MIX:
        configOrMix(record, p);
        break;
    case NODE_PREAMP:
    case NODE_INSERT:
        // Goes to every listed upper strip without looking at the record's index, unlike the gate,
        // dynamics and equaliser records below, which go to strip s alone.
        forUsed(strips - 1, [&](int j) { offer(*upper(j), *record); });
        break;
    case NODE_GATE:
    case NODE_DYN:
    case NODE_EQ:
    case NODE_BAND:
        if (s < strips)
            offer(*upper(s), *record);
        break;
    case NODE_SEND:
        send(record, p);
        break;
    case NODE_AUTOMIX:
        lowerOfUsed(automixStrips - 1);
        break;
    case NODE_DCA:
    case NODE_CHLINK:
    case NODE_MUTE:
    case NODE_PREFS:
    case NODE_AMIXENABLE:
        lowerOfUsed(strips - 1);
        break;
    case NODE_SOLOSW:
        forUsed(lastMixerStrip, [&](int j) {
            // A strip below 48 hears only of its own solo switch, while listed strips 48 to 71 get
            // every solo record. A change of solosw[5] thus reaches strip 5 and any listed bus,
            // matrix or main.
            if (j >= firstBus || p == root->stat->solosw[j])
                offer(*lower(j), *record);
        });
        break;
    case NODE_LOCAL:
        if (p == local->busmaster)
            for (int k = 0; k <= lastBusStrip; ++k)
                lower(k)->showBus(p->value);
        break;
    case NODE_GUIPREFS:
        if (p == root->guiprefs->fdrfine || p == root->guiprefs->newdcacolor)
            lowerOfUsed(strips - 1);
        else
            bankPrefs(p);
        break;
    case NODE_PLAIN:
        if (p == root->stat->selidx)
        {
            lowerOfUsed(strips - 1);
            repaint();
        }
        break;
    default:
        break;
    }
    // The gain or trim an upper strip shows depends on the input routing.
    if (record->type == NODE_HEADAMP || record->type == NODE_ROUTING || p == root->prefs->haflags)
        forUsed(lastMixerStrip, [&](int j) {
            offer(*upper(j), *record);
            upper(j)->rebindSoon();
        });
}

void UserSection::configOrMix(sMSG* record, const Cparam* p)
{
    const int s = record->index;
    // Every upper strip shows the names of the buses and matrices it sends
    // to.
    const bool sendTarget = record->type == NODE_CONFIG && s >= firstBus && s <= lastMatrix;
    const auto used = usedStrips();
    for (int j = 0; j < strips; ++j)
    {
        if (!used[static_cast<size_t>(j)])
            continue;
        // The strip named by the index gets the record above and below; the others get it above
        // only, and only for a bus or matrix configuration. A configuration record for 50 reaches
        // all listed upper strips, a mix record for 50 just strip 50.
        if (j == s)
        {
            offer(*upper(j), *record);
            offer(*lower(j), *record);
        }
        else if (sendTarget)
            offer(*upper(j), *record);
    }
    // A changed assignment can add or remove a spilled column, so the section is built again and
    // its window refitted.
    if (bank == dcaSpillBank && s < Croot::stripCount && isDcaAssignment(s, p))
    {
        initUserSection();
        fitToBank();
    }
}

void UserSection::send(sMSG* record, const Cparam* p)
{
    const int s = record->index;
    if (s >= strips || !usedStrips()[static_cast<size_t>(s)])
        return;
    // A bus or matrix has no fader of a send: its sends show only above.
    if (s <= lastSendStrip && isSendOnOrLevel(s, p))
        offer(*lower(s), *record);
    offer(*upper(s), *record);
}

// The bank's own definition and, on the spill bank, the spilled DCA.
void UserSection::bankPrefs(const Cparam* p)
{
    const Cuserbank* definition = node();
    if (p == definition->showmix)
    {
        showUpper = p->value > 0;
        initUserSection();
        // Switching off with a notification runs moveClicked, which removes the pad; its height
        // was set for the previous layout. A change of count leaves the pad in place, so several
        // moves can follow one another.
        if (moveButton.getToggleState())
            moveButton.setToggleState(false, juce::sendNotification);
    }
    else if (p == definition->count || (bank == dcaSpillBank && p == root->guiprefs->activedca))
        initUserSection();
    else
        return;
    // Reached only when the section was rebuilt; other preferences return above and leave the
    // window alone.
    fitToBank();
}

// ---------------------------------------------------------------- clicks

void UserSection::buttonClicked(juce::Button* b)
{
    PopupOwner* popups = owner != nullptr ? owner->popupOwner() : nullptr;
    if (b == &editButton)
    {
        // Ends move mode first, so the pad is gone before the slot chooser opens.
        if (moveButton.getToggleState())
            moveButton.setToggleState(false, juce::sendNotification);
        popup_launch(std::make_unique<UserChannelSelect>(popups, bank), editButton);
    }
    else if (b == &moveButton && bank == dcaSpillBank)
        popup_launch(std::make_unique<UserDcaSelect>(popups, false), moveButton);
    else if (b == &moveButton)
        moveClicked();
}

void UserSection::moveClicked()
{
    // Dropping the old pad first serves both directions: switching off ends here, and switching on
    // starts with a fresh pad. It spans just the columns, so the buttons stay clickable.
    pad.reset();
    if (!moveButton.getToggleState())
        return;
    pad = std::make_unique<MousePad>(bank);
    addAndMakeVisible(*pad);
    pad->setBounds(stripTop, stripTop, count * columnWidth, getHeight() - 2);
}

// ---------------------------------------------------------------- drawing

void UserSection::paint(juce::Graphics& g)
{
    g.fillAll(Colour(0xffbdbbba));
    g.setColour(Colour(0xff000000));
    g.fillRect(2, 2, std::max(0, getWidth() - 4), std::max(0, getHeight() - 4));
    g.setColour(Colour(0xffededed));
    g.setFont(juce::Font("Arial", 12.0f, juce::Font::plain));
    const int left = getWidth() - buttonInset;
    g.drawText("Edit", left, 40, buttonSize, captionHeight, juce::Justification::centred, false);
    g.drawText(bank == dcaSpillBank ? "DCA" : "Move", left, 92, buttonSize, captionHeight,
               juce::Justification::centred, false);
}

// A strip listed twice ends up in its later column; the earlier one stays
// blank, as do the columns of empty slots.
void UserSection::resized()
{
    // The section keeps the size of its bank whatever its window asks.
    if (getWidth() != sectionWidth() || getHeight() != sectionHeight())
    {
        setSize(sectionWidth(), sectionHeight());
        return;
    }
    const int left = getWidth() - buttonInset;
    editButton.setBounds(left, editTop, buttonSize, buttonSize);
    moveButton.setBounds(left, moveTop, buttonSize, buttonSize);
    upperToggle.setBounds(left, upperToggleTop, buttonSize, buttonSize);
    const Cuserbank* definition = node();
    for (int i = 0; i < count; ++i)
    {
        const int j = definition->channel[i]->value;
        if (j < 0 || j >= strips)
            continue;
        // The column comes from the slot's position i, the strip from its value j, so skipped
        // slots still take up their width.
        const int l = stripTop + columnWidth * i;
        if (showUpper)
        {
            upper(j)->setBounds(l, stripTop, MixerStrip::width, MixerStrip::height);
            lower(j)->setBounds(l, lowerTopWithUpper, ChannelStrip::width, ChannelStrip::height);
        }
        else
            lower(j)->setBounds(l, stripTop, ChannelStrip::width, ChannelStrip::height);
    }
}
