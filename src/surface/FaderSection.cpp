#include "surface/FaderSection.h"

#include "model/guiprefs.h"
#include "model/root.h"
#include "model/userbank.h"

#include <algorithm>

namespace
{
constexpr int lastSelectable = 71;

int slotCount(const Cuserbank& bank) { return std::clamp(bank.count->value, 0, Cuserbank::slots); }

int stripInSlot(const Cuserbank& bank, int slot) { return bank.channel[slot]->value; }
} // namespace

Cuserbank* fadersection_activeBank()
{
    const int b = root->guiprefs->activebank->value;
    return b >= 0 && b < Clocalprefs::banks ? root->guiprefs->bank[b] : nullptr;
}

void initDcaSpill()
{
    Cuserbank* spill = root->guiprefs->bank[FaderSection::dcaSpillBank];
    const int d = root->guiprefs->activedca->value;
    spill->channel[0]->setInt(Croot::stripCount + d);
    int n = 1;
    for (int j = 0; j < Croot::stripCount; ++j)
        if ((root->strips[j]->grp->dca->value & (1 << d)) != 0)
            spill->channel[n++]->setInt(j);
    spill->count->setInt(n);
}

FaderSection::FaderSection(MainView* o) : owner(o)
{
    setName("FaderSection");
    setOpaque(true);
    for (int k = 0; k < strips; ++k)
    {
        const auto slot = static_cast<size_t>(k);
        channelStrips[slot] = std::make_unique<ChannelStrip>(owner, k);
        mixerStrips[slot] = std::make_unique<MixerStrip>(owner, k);
        addAndMakeVisible(*channelStrips[slot]);
        addAndMakeVisible(*mixerStrips[slot]);
    }
}

FaderSection::~FaderSection() = default;

ChannelStrip* FaderSection::lower(int strip) const
{
    return strip >= 0 && strip < strips ? channelStrips[static_cast<size_t>(strip)].get() : nullptr;
}

MixerStrip* FaderSection::upper(int strip) const
{
    return strip >= 0 && strip < strips ? mixerStrips[static_cast<size_t>(strip)].get() : nullptr;
}

void FaderSection::initFaderSection()
{
    const int b = root->guiprefs->activebank->value;
    for (int k = 0; k < strips; ++k)
    {
        lower(k)->setVisible(false);
        upper(k)->setVisible(false);
    }
    if (b == dcaSpillBank)
        initDcaSpill();
    const Cuserbank* bank = fadersection_activeBank();
    const int count = bank != nullptr ? slotCount(*bank) : 0;
    for (int i = 0; i < count; ++i)
    {
        const int s = stripInSlot(*bank, i);
        if (s >= 0 && s < strips)
        {
            lower(s)->setVisible(true);
            upper(s)->setVisible(true);
        }
    }
    if (count == columns)
        resized();
    else
    {
        columns = count;
        setBounds(getX(), getY(), count * columnWidth, getHeight());
    }
    for (int k = 0; k < strips; ++k)
    {
        lower(k)->setParams(k);
        upper(k)->setParams();
    }
}

// A strip listed twice ends up in its later column; the earlier one stays
// blank.
void FaderSection::resized()
{
    const Cuserbank* bank = fadersection_activeBank();
    if (bank == nullptr)
        return;
    const int n = std::min(columns, Cuserbank::slots);
    for (int i = 0; i < n; ++i)
    {
        const int s = stripInSlot(*bank, i);
        if (s < 0 || s >= strips)
            continue;
        upper(s)->setBounds(columnWidth * i, 0, columnWidth, MixerStrip::height);
        lower(s)->setBounds(columnWidth * i, lowerTop, columnWidth, ChannelStrip::height);
    }
}

void FaderSection::paint(juce::Graphics& g) { g.fillAll(juce::Colour(0xff000000)); }

// First and last on a bank without slots have nothing to read and do
// nothing.
void FaderSection::setActiveChannelStrip(int step)
{
    Cuserbank* bank = fadersection_activeBank();
    if (bank == nullptr)
        return;
    Cparam* position = root->guiprefs->activechannel;
    const int p = position->value;
    const int last = slotCount(*bank) - 1;
    int target;
    if ((step == 1 && p < last) || (step == -1 && p > 0))
        target = p + step;
    else if ((step == firstSlot || step == lastSlot) && last >= 0)
        target = step == firstSlot ? 0 : last;
    else
        return;
    const int s = stripInSlot(*bank, target);
    if (s <= lastSelectable)
        root->stat->selidx->setInt(s);
    else if (step == 1 || step == -1)
        position->adjust(step);
    else
        position->setInt(target);
}
