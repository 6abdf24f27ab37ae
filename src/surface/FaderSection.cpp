#include "surface/FaderSection.h"

#include "model/guiprefs.h"
#include "model/root.h"
#include "model/userbank.h"
#include "widgets/barpainter.h"

#include <algorithm>

namespace
{
constexpr int lastSelectable = 71;

int slotCount(const Cuserbank& bank) { return std::clamp(bank.count->value, 0, Cuserbank::slots); }

int stripInSlot(const Cuserbank& bank, int slot) { return bank.channel[slot]->value; }

const juce::Colour black(0xff000000);

// A row paints the section's black where it has no strip, so that it is
// opaque: the section then leaves out what the rows cover, without
// looking into each of them.
class StripRow : public juce::Component
{
public:
    StripRow()
    {
        setOpaque(true);
        // Clicks between the strips reach the section as before.
        setInterceptsMouseClicks(false, true);
    }
    void paint(juce::Graphics& g) override { g.fillAll(black); }
};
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
    MeterBarPainter::attach(*this);
    for (auto* rows : { &lowerRows, &upperRows })
        for (auto& row : *rows)
        {
            row = std::make_unique<StripRow>();
            addChildComponent(*row);
        }
}

FaderSection::~FaderSection() = default;

ChannelStrip* FaderSection::builtLower(int strip) const
{
    return strip >= 0 && strip < strips ? channelStrips[static_cast<size_t>(strip)].get() : nullptr;
}

MixerStrip* FaderSection::builtUpper(int strip) const
{
    return strip >= 0 && strip < strips ? mixerStrips[static_cast<size_t>(strip)].get() : nullptr;
}

ChannelStrip* FaderSection::lower(int strip)
{
    if (strip >= 0 && strip < strips && builtLower(strip) == nullptr)
    {
        build(strip);
        layOut();
    }
    return builtLower(strip);
}

MixerStrip* FaderSection::upper(int strip)
{
    lower(strip);
    return builtUpper(strip);
}

bool FaderSection::inActiveBank(int strip) const
{
    const Cuserbank* bank = fadersection_activeBank();
    const int count = bank != nullptr ? std::min(slotCount(*bank), columns) : 0;
    for (int i = 0; i < count; ++i)
        if (stripInSlot(*bank, i) == strip)
            return true;
    return false;
}

// In the rows, behind everything else in the area (a channel move's pad
// lies over the strips); layOut puts them in their column's rows.
void FaderSection::build(int strip)
{
    const auto slot = static_cast<size_t>(strip);
    channelStrips[slot] = std::make_unique<ChannelStrip>(owner, strip);
    mixerStrips[slot] = std::make_unique<MixerStrip>(owner, strip);
    const bool shown = inActiveBank(strip);
    channelStrips[slot]->setVisible(shown);
    mixerStrips[slot]->setVisible(shown);
    lowerRows[0]->addChildComponent(*channelStrips[slot]);
    upperRows[0]->addChildComponent(*mixerStrips[slot]);
}

juce::Rectangle<int> FaderSection::areaOf(const juce::Component& strip) const
{
    return getLocalArea(&strip, strip.getLocalBounds());
}

void FaderSection::buildShown()
{
    constexpr int marginColumns = 2;
    const Cuserbank* bank = fadersection_activeBank();
    if (bank == nullptr)
        return;
    const juce::Component* frame = getParentComponent();
    juce::Rectangle<int> shown = getLocalBounds();
    if (frame != nullptr)
        shown = shown.getIntersection(getLocalArea(frame, frame->getLocalBounds()));
    if (shown.isEmpty())
        return;
    const int first = std::max(0, shown.getX() / columnWidth - marginColumns);
    const int last = std::min({ columns, slotCount(*bank), (shown.getRight() - 1) / columnWidth + 1 + marginColumns });
    bool built = false;
    for (int i = first; i < last; ++i)
    {
        const int s = stripInSlot(*bank, i);
        if (s >= 0 && s < strips && builtLower(s) == nullptr)
        {
            build(s);
            built = true;
        }
    }
    if (built)
        layOut();
}

// The pairs built are rebound before those coming into view are built, so
// that none is bound twice.
void FaderSection::initFaderSection()
{
    const int b = root->guiprefs->activebank->value;
    if (b == dcaSpillBank)
        initDcaSpill();
    const Cuserbank* bank = fadersection_activeBank();
    const int count = bank != nullptr ? slotCount(*bank) : 0;
    columns = count;
    for (int k = 0; k < strips; ++k)
    {
        ChannelStrip* cs = builtLower(k);
        MixerStrip* ms = builtUpper(k);
        if (cs == nullptr)
            continue;
        const bool shown = inActiveBank(k);
        cs->setVisible(shown);
        ms->setVisible(shown);
        cs->setParams(k);
        ms->setParams();
    }
    setSize(count * columnWidth, getHeight());
    resized();
}

void FaderSection::resized()
{
    placeRows();
    layOut();
    buildShown();
}

// Rows past the bank's last column stay hidden.
void FaderSection::placeRows()
{
    const int rowWidth = columnsPerRow * columnWidth;
    for (int r = 0; r < rowCount; ++r)
    {
        const auto i = static_cast<size_t>(r);
        const bool used = r * columnsPerRow < columns;
        upperRows[i]->setBounds(r * rowWidth, 0, rowWidth, MixerStrip::height);
        lowerRows[i]->setBounds(r * rowWidth, lowerTop, rowWidth, std::max(0, getHeight() - lowerTop));
        upperRows[i]->setVisible(used);
        lowerRows[i]->setVisible(used);
    }
}

// A strip listed twice ends up in its later column; the earlier one stays
// blank.
void FaderSection::layOut()
{
    const Cuserbank* bank = fadersection_activeBank();
    if (bank == nullptr)
        return;
    const int n = std::min(columns, Cuserbank::slots);
    for (int i = 0; i < n; ++i)
    {
        const int s = stripInSlot(*bank, i);
        if (builtLower(s) == nullptr)
            continue;
        const auto row = static_cast<size_t>(i / columnsPerRow);
        const int x = columnWidth * (i % columnsPerRow);
        upperRows[row]->addChildComponent(*builtUpper(s));
        lowerRows[row]->addChildComponent(*builtLower(s));
        builtUpper(s)->setBounds(x, 0, columnWidth, MixerStrip::height);
        builtLower(s)->setBounds(x, 0, columnWidth, ChannelStrip::height);
    }
}

void FaderSection::paint(juce::Graphics& g) { g.fillAll(black); }

// The steps go from what the strips show selected. The position is the
// selection's slot, but for a position the steps left beside the
// selection, on a DCA or an empty slot; any other is one that does not
// show the selection (kept from an earlier run, or from another bank),
// and gives way to the selection's slot where the bank holds it.
int FaderSection::stepsFrom(const Cuserbank& bank, int position) const
{
    const int b = root->guiprefs->activebank->value;
    if (b == positionLeft.bank && position == positionLeft.slot && position >= 0 && position < Cuserbank::slots &&
        stripInSlot(bank, position) > lastSelectable)
        return position;
    const int held = bank.slotOf(root->stat->selidx->value);
    return held >= 0 ? held : position;
}

// First and last on a bank without slots have nothing to read and do
// nothing.
void FaderSection::setActiveChannelStrip(int step)
{
    Cuserbank* bank = fadersection_activeBank();
    if (bank == nullptr)
        return;
    Cparam* position = root->guiprefs->activechannel;
    const int p = stepsFrom(*bank, position->value);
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
    {
        positionLeft = {};
        root->stat->selidx->setInt(s);
        return;
    }
    positionLeft = { root->guiprefs->activebank->value, target };
    position->setInt(target);
}
