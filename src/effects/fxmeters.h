// Reading the console's meter batches on the effect editors. Every editor
// that shows a meter reads its value and turns it into a lamp, frame or
// needle position through the first two functions, and keeps its lamps with
// the last two.
#pragma once

#include "model/os_msg.h"

#include <memory>

class gui_meter_led;
namespace juce
{
class Component;
}

// Value position of a meter record of batch (an 'M' record of type 1 with
// that batch number); false for any other record or a position outside the
// batch.
bool fx_meterValue(const sMSG& msg, int batch, int position, float& value);
// Hands positions first to first + count - 1 of a meter record of batch to
// show(k, value), k counted from 0, for each one the record holds; true when
// it held any.
template <class Show> bool fx_showMeters(const sMSG& msg, int batch, int first, int count, Show show)
{
    bool shown = false;
    for (int k = 0; k < count; ++k)
    {
        float value = 0.0f;
        if (fx_meterValue(msg, batch, first + k, value))
        {
            show(k, value);
            shown = true;
        }
    }
    return shown;
}

// x truncated toward zero and limited to lo..hi. The limits apply before any
// conversion to an integer, so a huge value gives the scale's end and a value
// that is not a number gives lo.
int fx_meterIndex(double x, int lo, int hi);

// A meter lamp of type, added to owner and shown, dark.
std::unique_ptr<gui_meter_led> fx_meterLed(juce::Component& owner, int type);
// Lights or darkens a lamp, repainting it only when it changes, as meter
// values arrive many times a second.
void fx_setLit(gui_meter_led& led, bool lit);
