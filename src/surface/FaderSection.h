// The strip area: one column of 47 pixels per slot of the active bank, each
// showing the upper and the lower strip of the strip index in that slot.
// Its 80 strip pairs are built once, one per strip index, and keep that
// index for life; a bank change only shows, hides, moves and rebinds them.
#pragma once

#include "surface/ChannelStrip.h"
#include "surface/MixerStrip.h"

#include "pageapi/MainView.h"
#include "pageapi/StripAreaTarget.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <memory>

class Cuserbank;

class FaderSection : public juce::Component, public StripAreaTarget
{
public:
    static constexpr int columnWidth = 47;
    // The height the section starts with; the main view then fits it to the
    // frame that shows it, and a bank change keeps whatever height it has.
    static constexpr int sectionHeight = 686;
    static constexpr int lowerTop = 304; // the lower strip overlaps the upper by 2 pixels
    static constexpr int dcaSpillBank = 8;
    // Steps of setActiveChannelStrip besides +1 and -1.
    static constexpr int firstSlot = 0;
    static constexpr int lastSlot = 72;

    explicit FaderSection(MainView* owner);
    ~FaderSection() override;

    // Lays out the active bank (respilling the DCA bank) and rebinds every
    // strip.
    void initFaderSection() override;
    // Moves the selection through the active bank: +1 next, -1 previous,
    // firstSlot, lastSlot; anything else does nothing. A DCA or empty slot
    // moves only the bank position.
    void setActiveChannelStrip(int step);

    ChannelStripTarget* channelStrip(int strip) override { return lower(strip); }
    MixerStripTarget* mixerStrip(int strip) override { return upper(strip); }
    void repaintStrips() override { repaint(); }

    ChannelStrip* lower(int strip) const;
    MixerStrip* upper(int strip) const;
    int columnCount() const { return columns; }

    void paint(juce::Graphics& g) override;
    void resized() override;

    MainView* const owner;

private:
    std::array<std::unique_ptr<ChannelStrip>, strips> channelStrips;
    std::array<std::unique_ptr<MixerStrip>, strips> mixerStrips;
    int columns = strips;
};

// The active bank of the strip area, or null when activebank is out of range.
Cuserbank* fadersection_activeBank();
// Refills the DCA spill bank: the active DCA, then its members in strip order.
void initDcaSpill();
