// The pitch shifter editors: one voice of six knobs (stereo), or two rows of
// five knobs with a shared high cut and mix (dual). Knob k shows parameter k.
#include "effects/fxeditors.h"

namespace
{
std::vector<FxControl> stereoKnobs()
{
    std::vector<FxControl> knobs;
    for (int k = 0; k < 5; ++k)
        knobs.push_back(fx_knob("knob54", k, 106 + 61 * k, 128));
    knobs.push_back(fx_knob("knob54", 5, 44, 30)); // mix, alone in the upper left
    return knobs;
}

std::vector<FxControl> dualKnobs()
{
    std::vector<FxControl> knobs;
    for (int k = 0; k < 12; ++k)
    {
        const int column = k % 6;
        if (k == 5)
            knobs.push_back(fx_knob("knob45", k, 650, 81)); // mix, right between the rows
        else if (k == 11)
            knobs.push_back(fx_knob("knob45", k, 57, 81)); // high cut, left between the rows
        else
            knobs.push_back(fx_knob("knob45", k, 157 + 99 * column, k < 6 ? 24 : 120));
    }
    return knobs;
}
} // namespace

const EditorSpec Cfxstpitch{ "Cfxstpitch", { { -1, -1, "pitchstereo" } }, {}, stereoKnobs() };

const EditorSpec Cfxdpitch{ "Cfxdpitch", { { -1, -1, "pitchdual" } }, {}, dualKnobs() };
