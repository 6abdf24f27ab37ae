/*
 * Takes the meter values of batches 0, 2, 5 and 16 apart and hands each to the strip it belongs
 * to, by strip index. A set may answer null for a strip, and the value for it is then dropped. The
 * fader batches are read as floats and batch 16 as 16-bit integers from the same payload pointer,
 * so the batch number decides how the memory is read.
 */
#include "pageapi/StripAreaTarget.h"

#include "widgets/metercontrol.h"

namespace
{
constexpr int lastMatrix = 69;
constexpr int mainStereo = 70;
constexpr int mainMono = 71;
constexpr int firstDca = 72;
constexpr int dcaCount = 8;
constexpr int firstBus = 48;
constexpr int inputStrips = 32;
constexpr int automixStrips = 8;
constexpr int busAndMatrixMeters = 24;
// Layout of batch 16 in shorts: 0-31 first meters of strips 0-31, 32-63 their second meters, 64-87
// second meters of strips 48-71, 88-95 automix gains of strips 0-7.
constexpr int secondMeterOffset = 32;
constexpr int busMeterOffset = 64;
constexpr int automixOffset = 88;

void setFaderMeter(StripSet& set, int strip, int bar, float value)
{
    if (ChannelStripTarget* cs = set.channelStrip(strip))
        cs->setFaderMeter(bar, value);
}

void reductionsAndAutomix(StripSet& set, const short* s)
{
    for (int i = 0; i < inputStrips; ++i)
        if (MixerStripTarget* ms = set.mixerStrip(i))
        {
            ms->setStripMeter(0, s[i]);
            ms->setStripMeter(1, s[secondMeterOffset + i]);
        }
    for (int k = 0; k < busAndMatrixMeters; ++k)
        if (MixerStripTarget* ms = set.mixerStrip(firstBus + k))
            ms->setStripMeter(1, s[busMeterOffset + k]);
    const bool connected = meter_linkUp();
    for (int i = 0; i < automixStrips; ++i)
        if (ChannelStripTarget* cs = set.channelStrip(i))
            cs->setAutomixGain(dispatch_automixGain(s[automixOffset + i], connected));
}
} // namespace

float dispatch_automixGain(short s, bool connected) { return connected ? meter_amixGain(s) : -12.0f; }

void stripset_meters(StripSet& set, const sMSG& record)
{
    if (record.type != 1 || record.payload == nullptr)
        return;
    const auto* v = static_cast<const float*>(record.payload);
    switch (record.index)
    {
    case 0:
        // Strips 0-69 sit at their own index; 70 and 71 are fed by batches 5 and 2.
        for (int i = 0; i <= lastMatrix; ++i)
            setFaderMeter(set, i, 0, v[i]);
        break;
    case 2:
        setFaderMeter(set, mainMono, 0, v[24]);
        break;
    case 5:
        for (int k = 0; k < dcaCount; ++k)
            setFaderMeter(set, firstDca + k, 0, v[16 + k]);
        setFaderMeter(set, mainStereo, 0, v[24]);
        setFaderMeter(set, mainStereo, 1, v[25]);
        break;
    case 16:
        reductionsAndAutomix(set, static_cast<const short*>(record.payload));
        break;
    default:
        break;
    }
}
