// The program equaliser editors: the front panel of a passive equaliser
// with knobs, rotary switches, an IN toggle beside a pilot lamp and a
// transformer switch. The dual codes show one side at a time; a click on
// the side label in the top-left corner switches it.
#include "effects/SpecEditor.h"
#include "effects/fxeditors.h"

#include "model/fxunit.h"
#include "model/local.h"
#include "widgets/artwork.h"

namespace
{
constexpr int eq1Dual = 45;
constexpr int eq5Dual = 47;
constexpr int eq1SideB = 12; // "GainB"
constexpr int eq5SideB = 10;

// Controls are bound relative to the shown side's "Gain"; "On" lies just before it.
constexpr int onParam = -1;

// The side label's frames.
constexpr int labelA = 0;
constexpr int labelB = 1;
constexpr int labelStereo = 2;

int eq1Base(int page, int code) { return code == eq1Dual && page != 0 ? eq1SideB : 1; }
int eq5Base(int page, int code) { return code == eq5Dual && page != 0 ? eq5SideB : 1; }

FxControl stepped(int k, int firstFrame, int x, int y)
{
    FxControl c = fx_knob("ktecpointer", k, x, y);
    c.kind = FxKind::SteppedRotary;
    c.variant = firstFrame;
    return c;
}

FxControl sideArea(int dualCode)
{
    FxControl c;
    c.kind = FxKind::Area;
    c.artwork = "side";
    c.width = 64;
    c.height = 32;
    c.codes = fx_codeBit(dualCode);
    return c;
}

// The IN toggle, the pilot lamp (both on "On"), the transformer switch and
// the side hit area, after the knobs.
struct Switches
{
    juce::Point<int> in;
    int transf; // "Transf" relative to "Gain"
    juce::Point<int> transfAt;
    int dualCode;
};

void appendSwitches(std::vector<FxControl>& controls, const Switches& s)
{
    controls.push_back(fx_switch("ktectoggle", onParam, s.in.x, s.in.y));
    controls.push_back(fx_switch("kteclamp", onParam, 100, 147));
    controls.push_back(fx_switch("ktectransf", s.transf, s.transfAt.x, s.transfAt.y));
    controls.push_back(sideArea(s.dualCode));
}

std::vector<FxControl> eq1Controls()
{
    std::vector<FxControl> controls = {
        fx_knob("ktecknob", 0, 84, 25),   // Gain
        fx_knob("ktecknob", 1, 182, 25),  // LoBoost
        fx_knob("ktecknob", 3, 282, 25),  // LoAtten
        fx_knob("ktecknob", 5, 428, 25),  // HiBoost
        fx_knob("ktecknob", 7, 528, 25),  // HiAtten
        fx_knob("ktecatten", 8, 646, 27), // HiAttenF
        stepped(2, 16, 230, 122),         // LoFreq
        fx_knob("ktecknob", 4, 355, 124), // HiWidth
        stepped(6, 7, 476, 122),          // HiFreq
    };
    appendSwitches(controls, { { 164, 137 }, 9, { 650, 129 }, eq1Dual });
    return controls;
}

std::vector<FxControl> eq5Controls()
{
    std::vector<FxControl> controls = {
        fx_knob("ktecknob", 0, 91, 26),      // Gain
        stepped(1, 13, 237, 23),             // LoFreq
        fx_knob("ktecpointer", 3, 353, 23),  // MidFreq, every frame of the pointer knob
        stepped(5, 13, 469, 23),             // HiFreq
        fx_knob("ktecknob", 2, 240, 125),    // LoBoost
        fx_knob("ktecknob", 4, 356, 125),    // MidCut
        fx_knob("ktecknob", 6, 472, 125),    // HiBoost
    };
    appendSwitches(controls, { { 157, 138 }, 7, { 652, 130 }, eq5Dual });
    return controls;
}

// The side label and its hit area: only the dual code switches sides.
template <int dualCode> class SideHooks : public EditorHooks
{
public:
    void afterBind(SpecEditor& e) override { e.control(e.controlCount() - 1)->setVisible(e.code == dualCode); }

    void clicked(SpecEditor& e, int) override
    {
        if (e.code != dualCode || local == nullptr || e.fx < 0 || e.fx > 7)
            return;
        Cparam* layer = local->effects[e.fx]->fxlayer;
        layer->setInt(layer->value == 0 ? 1 : 0);
    }

    void paintOverlay(SpecEditor& e, juce::Graphics& g) override
    {
        const int frame = e.code != dualCode ? labelStereo : e.page != 0 ? labelB : labelA;
        g.drawImageAt(artwork_frame("ktecside", frame), 0, 0);
    }
};

template <int dualCode> std::unique_ptr<EditorHooks> makeSideHooks() { return std::make_unique<SideHooks<dualCode>>(); }
} // namespace

const EditorSpec Cfxeq1ktec{ "Cfxeq1ktec", { { -1, -1, "ktecpanels", 0 } }, {}, eq1Controls(), eq1Base, true,
                             makeSideHooks<eq1Dual> };

const EditorSpec Cfxeq5ktec{ "Cfxeq5ktec", { { -1, -1, "ktecpanels", 1 } }, {}, eq5Controls(), eq5Base, true,
                             makeSideHooks<eq5Dual> };
