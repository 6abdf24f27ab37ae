// The rotary speaker editor: six knobs and three lamps. The SLOW and FAST
// lamps both show "Fast"; the SLOW lamp's pictures are exchanged, so exactly
// one of them looks lit, and a click on either switches the speed. A record
// of "Fast" refreshes both lamps, FAST first.
#include "effects/fxeditors.h"

namespace
{
FxControl lamp(const char* pictures, int parameter, int x)
{
    // Lamps show their parameter as it is, offering a choice or not.
    return fx_switch(pictures, parameter, x, 165);
}

std::vector<FxControl> rotaryControls()
{
    std::vector<FxControl> controls;
    for (int k = 0; k < 6; ++k)
        controls.push_back(fx_knob("knobrotor", k, 154 + 76 * k, 74));
    controls.push_back(lamp("rotorlamp", 7, 252));     // FAST
    controls.push_back(lamp("rotorlampslow", 7, 176)); // SLOW: lit while "Fast" is off
    controls.push_back(lamp("rotorlamp", 6, 365));     // STOP
    return controls;
}
} // namespace

const EditorSpec Cfxrotary{ "Cfxrotary", { { -1, -1, "rotary" } }, {}, rotaryControls(), nullptr, true };
