// What the strip area and the record dispatch agree on: the dispatch offers
// records and meter values to the strips through these, and the strip area
// implements them.
#pragma once

#include "model/os_msg.h"

// What the dispatch needs of one channel strip.
class ChannelStripTarget
{
public:
    virtual ~ChannelStripTarget() = default;
    virtual void processMessage(sMSG* record) = 0;
    // A linear level on a bar of the strip's fader.
    virtual void setFaderMeter(int channel, float value) = 0;
    // The automix gain in dB (-12 to 0); the strip stores it and redraws its
    // indicator only when it differs from the gain it holds.
    virtual void setAutomixGain(float dB) = 0;
    // The strip index the strip shows.
    virtual int shownStrip() const = 0;
    // Shows the sends to a bus (the editor's bus master): stores it, rebinds
    // to the shown strip and repaints.
    virtual void showBus(int busmaster) = 0;
    virtual void layoutFader() = 0;
};

// What the dispatch needs of one mixer strip.
class MixerStripTarget
{
public:
    virtual ~MixerStripTarget() = default;
    virtual void processMessage(sMSG* record) = 0;
    // Strip meter 0 (first) or 1 (second) from a signed 16-bit value.
    virtual void setStripMeter(int meter, short value) = 0;
    // Binds its controls again.
    virtual void rebind() = 0;
};

// Strip pairs addressed by strip index 0-79: the strip area's, and those of
// a user section.
class StripSet
{
public:
    static constexpr int strips = 80;

    virtual ~StripSet() = default;
    // Null for an empty slot, or a strip not built yet (built, it reads the
    // model).
    virtual ChannelStripTarget* channelStrip(int strip) = 0;
    virtual MixerStripTarget* mixerStrip(int strip) = 0;
};

// Hands a meter block to the strips of a set built, shown or not: the fader bars
// (batches 0, 2 and 5), the gate and dynamics gain reduction and the
// automix gains (batch 16). Other blocks are ignored.
void stripset_meters(StripSet& set, const sMSG& record);

// The automix gain in dB that a batch 16 value shows: s in 1/256 dB below
// unity, offset by the meter's 12 dB and limited to -12 ... 0; -12 while the
// link is down.
float dispatch_automixGain(short s, bool connected);

// The strip area.
class StripAreaTarget : public StripSet
{
public:
    // Lays out the active bank again (respilling the DCA bank).
    virtual void initFaderSection() = 0;
    virtual void repaintStrips() = 0;
};
