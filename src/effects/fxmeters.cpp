/*
 * Checks a meter record before reading a float from it, clamps readings to integer positions, and
 * creates and updates lamps.
 */
#include "effects/fxmeters.h"

#include "link/OscSubscription.h"
#include "widgets/gradmetercontrol.h"

#include <cmath>

bool fx_meterValue(const sMSG& msg, int batch, int position, float& value)
{
    if (msg.kind != MSG_METERS || msg.type != 1 || msg.index != batch || msg.payload == nullptr)
        return false;
    // The batch range is tested first because batch then indexes meterbatchsize.
    if (batch < 0 || batch >= OscSub::meterBatches || position < 0 || position >= meterbatchsize[batch])
        return false;
    value = static_cast<const float*>(msg.payload)[position];
    return true;
}

int fx_meterIndex(double x, int lo, int hi)
{
    // NaN fails both range comparisons, so untested it would reach the cast, which is undefined
    // for it.
    if (std::isnan(x) || x <= lo)
        return lo;
    if (x >= hi)
        return hi;
    return static_cast<int>(std::trunc(x));
}

std::unique_ptr<gui_meter_led> fx_meterLed(juce::Component& owner, int type)
{
    auto led = std::make_unique<gui_meter_led>(type);
    owner.addAndMakeVisible(*led);
    // The caller owns the lamp; the parent component does not delete it.
    return led;
}

void fx_setLit(gui_meter_led& led, bool lit)
{
    if (led.lit == lit)
        return;
    led.lit = lit;
    led.repaint();
}
