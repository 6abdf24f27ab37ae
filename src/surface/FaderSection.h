// The strip area: one column of 47 pixels per slot of the active bank, each
// showing the upper and the lower strip of the strip index in that slot.
// A strip pair is built the first time its column comes into the frame
// that shows the area (or when asked for by strip index), and keeps its
// index for life; a bank change only shows, hides, moves and rebinds the
// pairs built. Building all 80 at start was a seventh of the start-up's
// work, while a frame shows about 20. A pair built late reads the model, so
// it shows what changed while it did not exist.
//
// The strips lie in rows of a few columns each, upper strips in one row,
// lower strips in another: a meter frame dirties small areas all over the
// area, and the framework works the whole dirty region against every child
// of the component it paints. A few rows take that work in place of 40
// strips; each row then works only its own share of the region.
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
    static constexpr int columnsPerRow = 4;

    explicit FaderSection(MainView* owner);
    ~FaderSection() override;

    // Lays out the active bank (respilling the DCA bank), rebinds every
    // strip built and builds those it brings into the frame.
    void initFaderSection() override;
    // Moves the selection through the active bank, from the strip the
    // strips show selected: +1 next, -1 previous, firstSlot, lastSlot;
    // anything else does nothing. A DCA or empty slot moves only the bank
    // position.
    void setActiveChannelStrip(int step);

    // The pairs built so far; null for one not built yet.
    ChannelStripTarget* channelStrip(int strip) override { return builtLower(strip); }
    MixerStripTarget* mixerStrip(int strip) override { return builtUpper(strip); }
    void repaintStrips() override { repaint(); }

    // The strips of a strip index 0-79, built now if they were not yet;
    // null for any other index.
    ChannelStrip* lower(int strip);
    MixerStrip* upper(int strip);
    ChannelStrip* builtLower(int strip) const;
    MixerStrip* builtUpper(int strip) const;
    int columnCount() const { return columns; }

    // The area of a strip built, in the section's coordinates.
    juce::Rectangle<int> areaOf(const juce::Component& strip) const;

    void paint(juce::Graphics& g) override;
    void resized() override;
    void moved() override { buildShown(); }
    void parentSizeChanged() override { buildShown(); }

    MainView* const owner;

private:
    void build(int strip);
    // Builds the pairs of the columns in the frame and next to it.
    void buildShown();
    void layOut();
    bool inActiveBank(int strip) const;
    void placeRows();
    // The slot of bank the selection steps start from.
    int stepsFrom(const Cuserbank& bank, int position) const;

    // Rows of columnsPerRow columns; the lower ones lie behind the upper
    // ones (the upper strip overlaps the lower) and both behind anything
    // added to the section later.
    static constexpr int rowCount = (strips + columnsPerRow - 1) / columnsPerRow;
    std::array<std::unique_ptr<juce::Component>, rowCount> lowerRows;
    std::array<std::unique_ptr<juce::Component>, rowCount> upperRows;
    std::array<std::unique_ptr<ChannelStrip>, strips> channelStrips;
    std::array<std::unique_ptr<MixerStrip>, strips> mixerStrips;
    int columns = 0; // none until the first bank is laid out
    // Where a step moved the position alone (onto a DCA or an empty slot),
    // the selection staying: bank and slot; none after a step selected.
    struct Place
    {
        int bank = -1;
        int slot = -1;
    } positionLeft;
};

// The active bank of the strip area, or null when activebank is out of range.
Cuserbank* fadersection_activeBank();
// Refills the DCA spill bank: the active DCA, then its members in strip order.
void initDcaSpill();
