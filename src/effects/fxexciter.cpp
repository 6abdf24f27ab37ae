// The tone-shaping rack units: enhancers, exciters, guitar amps and tube
// stages. One pattern serves all five classes: a row or two of knobs over
// the unit's panel, a Solo or Cabinet switch, and on the dual codes a side
// button showing side A or B of the slot's page. Each side holds P
// parameters in the same order, so the shown side's knob k edits P x side + k.
#include "effects/SpecEditor.h"
#include "effects/fxeditors.h"

#include <array>

namespace
{
constexpr int noCode = -1;
constexpr int maxKnobs = 10;

struct Switch
{
    const char* pictures; // off, then on
    juce::Point<int> at;
};

struct Family
{
    int perSide; // P
    int knobs;
    const char* strip;
    std::array<juce::Point<int>, maxKnobs> knobAt;
    Switch solo; // no pictures: the class has none
    Switch side;
    int dualCode; // the code whose editor shows a side button
};

// The shown side: B on any page but the first of the dual code.
template <const Family& f> int sideBase(int page, int code) { return code == f.dualCode && page != 0 ? f.perSide : 0; }

std::vector<FxControl> familyControls(const Family& f)
{
    std::vector<FxControl> controls;
    for (int k = 0; k < f.knobs; ++k)
        controls.push_back(fx_knob(f.strip, k, f.knobAt[static_cast<size_t>(k)].x, f.knobAt[static_cast<size_t>(k)].y));
    if (f.solo.pictures != nullptr)
        controls.push_back(fx_switch(f.solo.pictures, f.perSide - 1, f.solo.at.x, f.solo.at.y));
    if (f.dualCode != noCode)
    {
        FxControl side = fx_button(f.side.pictures, f.side.at.x, f.side.at.y, fx_view(FXV_LAYER));
        side.codes = fx_codeBit(f.dualCode);
        controls.push_back(side);
    }
    return controls;
}

// Knobs in a row at a fixed pitch.
constexpr std::array<juce::Point<int>, maxKnobs> row(int x, int pitch, int y, int count)
{
    std::array<juce::Point<int>, maxKnobs> at{};
    for (int k = 0; k < count; ++k)
        at[static_cast<size_t>(k)] = { x + pitch * k, y };
    return at;
}

// The dual enhancer keeps the stereo enhancer's grid without its Spread column.
constexpr std::array<juce::Point<int>, maxKnobs> dualEnhancerRow()
{
    std::array<juce::Point<int>, maxKnobs> at = row(219, 68, 47, 7);
    at[0] = { 151, 47 };
    return at;
}

constexpr Family enhancer{ 9, 8, "dlyknob37", row(151, 68, 47, 8), { "enhsolo", { 99, 55 } }, {}, noCode };

constexpr Family dualEnhancer{
    8, 7, "dlyknob37", dualEnhancerRow(), { "enhsolo", { 99, 55 } }, { "enhside", { 48, 48 } }, 32
};

constexpr Family exciter{
    7, 6, "excknob", row(174, 87, 38, 6), { "excsolo", { 100, 50 } }, { "excside", { 44, 46 } }, 34
};

constexpr Family rackAmp{ 9,
                          8,
                          "knob54",
                          { { { 83, 50 }, { 143, 50 }, { 204, 50 }, { 264, 50 }, { 325, 50 }, { 385, 50 },
                              { 446, 50 }, { 506, 50 } } },
                          { "ampcabinet", { 578, 50 } },
                          { "ampside", { 658, 20 } },
                          36 };

constexpr Family tubeStage{ 10,
                            10,
                            "tubeknob",
                            { { { 125, 38 }, { 200, 38 }, { 275, 38 }, { 350, 38 }, { 500, 38 }, { 575, 38 },
                                { 350, 131 }, { 425, 131 }, { 500, 131 }, { 575, 131 } } },
                            {},
                            { "tubeside", { 40, 14 } },
                            38 };

// The dual enhancer follows its page itself: a record of the slot's page
// binds it again to the side the page names.
class DualEnhancerHooks : public EditorHooks
{
public:
    void refreshed(SpecEditor& e, int control) override
    {
        if (control == e.controlCount() - 1)
            e.setParams(e.fx, e.boundParam(control)->value, e.code);
    }
};

std::unique_ptr<EditorHooks> makeDualEnhancerHooks() { return std::make_unique<DualEnhancerHooks>(); }
} // namespace

const EditorSpec Cfxenhancer{ "Cfxenhancer", { { -1, -1, "enhpanels", 0 } }, {}, familyControls(enhancer) };

const EditorSpec Cfxdenhancer{ "Cfxdenhancer",
                               { { -1, -1, "enhpanels", 1 } },
                               {},
                               familyControls(dualEnhancer),
                               sideBase<dualEnhancer>,
                               false,
                               makeDualEnhancerHooks };

const EditorSpec Cfxexciter{ "Cfxexciter", { { 34, -1, "excpanels", 1 }, { -1, -1, "excpanels", 0 } }, {},
                             familyControls(exciter), sideBase<exciter> };

const EditorSpec Cfxrackamp{ "Cfxrackamp", { { 36, -1, "amppanels", 1 }, { -1, -1, "amppanels", 0 } }, {},
                             familyControls(rackAmp), sideBase<rackAmp> };

const EditorSpec Cfxtubestage{ "Cfxtubestage", { { 38, -1, "tubepanels", 1 }, { -1, -1, "tubepanels", 0 } }, {},
                               familyControls(tubeStage), sideBase<tubeStage> };
