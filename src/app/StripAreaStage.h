// The second dispatch stage: the strip area with one channel strip and one
// mixer strip per strip index. It routes meter blocks to the strip meters,
// offers change records to the strips that show them, and follows the
// selection and the banks.
#pragma once

#include "RecordDispatch.h"

// What the stage needs of one channel strip.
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

// What the stage needs of one mixer strip.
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

// The strip area. Strips are addressed by strip index 0-79.
class StripAreaTarget
{
public:
    static constexpr int strips = 80;

    virtual ~StripAreaTarget() = default;
    // Null for an empty slot.
    virtual ChannelStripTarget* channelStrip(int strip) = 0;
    virtual MixerStripTarget* mixerStrip(int strip) = 0;
    // Lays out the active bank again (respilling the DCA bank).
    virtual void initFaderSection() = 0;
    virtual void repaintStrips() = 0;
};

class StripAreaStage : public DispatchStage
{
public:
    // area may be null while the strip area is not built; the stage's own
    // work on the selection and the meters request is done all the same.
    explicit StripAreaStage(StripAreaTarget* area);

    void processMessage(sMSG* record) override;

private:
    void meters(sMSG* record);
    void automixGains(const short* s);
    void notice(sMSG* record);
    void configOrMix(sMSG* record, Cparam* p);
    void send(sMSG* record, Cparam* p);
    void guiprefs(sMSG* record, Cparam* p);
    void selection(sMSG* record, Cparam* p);
    void busmaster(Cparam* p);
    void soloSwitch(sMSG* record, Cparam* p);

    void offerCS(int strip, sMSG* record);
    void offerMS(int strip, sMSG* record);
    void offerAllCS(sMSG* record);
    void offerAllPairs(sMSG* record);
    void rebindMixerStrips();
    void setFaderMeter(int strip, int channel, float value);

    StripAreaTarget* const area;
};

// The automix gain in dB that a batch 16 value shows: s in 1/256 dB below
// unity, offset by the meter's 12 dB and limited to -12 ... 0; -12 while the
// link is down.
float dispatch_automixGain(short s, bool connected);
