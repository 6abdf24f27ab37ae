// The gain-reduction editors: the two-band de-esser (stereo or dual) with an
// arc of lamps beside each knob, and the limiter with six faders and a
// two-column lamp meter.
#include "effects/GrLeds.h"
#include "effects/SpecEditor.h"
#include "effects/fxeditors.h"
#include "effects/fxmeters.h"

#include "model/root.h"
#include "widgets/artwork.h"

#include <array>
#include <utility>

namespace
{
// ---- De-esser --------------------------------------------------------------

// Controls: knob and band indicator of band k (0-3, left unit low and high,
// then right unit low and high) in pairs, then the two voice buttons and
// the M/S button.
constexpr int knobOf(int k) { return 2 * k; }
constexpr int indicatorOf(int k) { return 2 * k + 1; }
constexpr int leftVoice = 8;
constexpr int rightVoice = 9;
constexpr int msButton = 10;

constexpr int stereoCode = 42;
constexpr int dualCode = 43;
constexpr int maleParam = 4;
constexpr int modeParam = 5; // "MS" of the stereo de-esser, "MaleB" of the dual one
constexpr int meterBatch = 10;

// The band indicators and voice and M/S buttons stand in one row.
constexpr int buttonRow = 80;

std::vector<FxControl> deesserControls()
{
    constexpr int knobX[4] = { 108, 266, 448, 604 };
    constexpr int indicatorX[4] = { 167, 221, 507, 561 };
    std::vector<FxControl> controls;
    for (int k = 0; k < 4; ++k)
    {
        // The right unit's parameters follow the mode: the hooks bind them.
        const FxBinding bind = k < 2 ? FxBinding{ FxSource::SlotParam, k, FxTest::Choice } : FxBinding{};
        FxControl knob = fx_knob("knob35", k, knobX[k], 50);
        knob.bind = bind;
        controls.push_back(knob);
        // The indicators light while their band reduces; clicks leave them alone.
        FxControl indicator = fx_button("deesserband", indicatorX[k], buttonRow, bind);
        indicator.ownerClicks = true;
        controls.push_back(indicator);
    }
    controls.push_back(fx_button("deesservoice", 194, buttonRow, fx_always(maleParam)));
    controls.push_back(fx_button("deesservoice", 534, buttonRow));
    FxControl ms = fx_button("deesserms", 366, buttonRow, fx_always(modeParam));
    ms.codes = fx_codeBit(stereoCode);
    controls.push_back(ms);
    return controls;
}

class DeesserHooks : public EditorHooks
{
public:
    void build(SpecEditor& e) override
    {
        for (int k = 0; k < 4; ++k)
        {
            arcs[static_cast<size_t>(k)] = std::make_unique<Cdeessermtr>(k);
            e.addAndMakeVisible(*arcs[static_cast<size_t>(k)]);
            // The arcs' boxes overlap the knobs, which must stay reachable.
            e.control(knobOf(k))->setAlwaysOnTop(true);
        }
    }

    void afterBind(SpecEditor& e) override
    {
        dual = e.code == dualCode;
        const Cparam* mode = e.slotParam(modeParam);
        sides = !dual && mode != nullptr && mode->value != 0;
        // The right unit is tested on its own parameters in every mode.
        for (const int k : { 2, 3 })
            if (fx_hasChoice(e.slotParam(k)))
                bindBand(e, k);
        if (Cparam* voice = e.slotParam(dual ? modeParam : maleParam))
            e.attach(rightVoice, voice);
    }

    // Every control showing the record's parameter is refreshed before this,
    // so in stereo mode both units follow "Low" and "High".
    void refreshed(SpecEditor& e, int control) override
    {
        if (control != msButton || dual)
            return;
        sides = e.boundParam(msButton)->value != 0;
        for (const int k : { 2, 3 })
            bindBand(e, k);
        e.repaint();
    }

    bool meters(SpecEditor& e, const sMSG& m) override
    {
        return fx_showMeters(m, meterBatch, 4 * e.fx, 4,
                             [this](int k, float v) { arcs[static_cast<size_t>(k)]->setGR(v); });
    }

    void paintOverlay(SpecEditor&, juce::Graphics& g) override
    {
        // A, B / LEFT, RIGHT / MIDDLE, SIDES over the two units.
        const int n = dual ? 0 : sides ? 4 : 2;
        g.drawImageAt(artwork_frame("deesserunits", n), 187, 62);
        g.drawImageAt(artwork_frame("deesserunits", n + 1), 527, 62);
    }

    void layout(SpecEditor&) override
    {
        constexpr juce::Point<int> at[4] = { { 77, 64 }, { 417, 64 }, { 282, 64 }, { 622, 64 } };
        for (int k = 0; k < 4; ++k)
            arcs[static_cast<size_t>(k)]->setBounds(at[k].x, at[k].y, 50, 50);
    }

private:
    // Right-unit band k (2 or 3) shows the left unit's band in stereo mode.
    void bindBand(SpecEditor& e, int k)
    {
        Cparam* p = e.slotParam(dual || sides ? k : k - 2);
        if (p == nullptr)
            return;
        e.attach(knobOf(k), p);
        e.attach(indicatorOf(k), p);
    }

    std::array<std::unique_ptr<Cdeessermtr>, 4> arcs;
    bool dual = false;
    bool sides = false;
};

// ---- Limiter ---------------------------------------------------------------

constexpr int limiterFaders = 6;
constexpr int limiterBatch = 14;

std::vector<FxControl> limiterControls()
{
    constexpr int faderX[limiterFaders] = { 181, 262, 417, 493, 569, 645 };
    std::vector<FxControl> controls;
    for (int k = 0; k < limiterFaders; ++k)
    {
        FxControl fader;
        fader.kind = FxKind::Fader;
        fader.variant = 11;
        fader.steps = 160;
        fader.x = faderX[k];
        fader.y = 27;
        fader.bind = { FxSource::SlotParam, k, FxTest::Always };
        controls.push_back(fader);
    }
    for (const auto& [k, y] : { std::pair{ 6, 58 }, std::pair{ 7, 136 } }) // stereo link, auto gain
    {
        controls.push_back(fx_switch("limitbutton", k, 97, y));
    }
    return controls;
}

class LimiterHooks : public EditorHooks
{
public:
    void build(SpecEditor& e) override
    {
        for (Climitmtr* c : { &left, &right })
            e.addAndMakeVisible(*c);
    }

    bool meters(SpecEditor& e, const sMSG& m) override
    {
        // Column 0 left, 1 right.
        return fx_showMeters(m, limiterBatch, e.fx * 10, 2,
                             [this](int column, float v) { (column == 0 ? left : right).setValue(v); });
    }

    void layout(SpecEditor&) override
    {
        left.setBounds(336, 34, 11, 101);
        right.setBounds(363, 34, 11, 101);
    }

    Climitmtr left{ 0 };
    Climitmtr right{ 1 };
};
} // namespace

const EditorSpec Cfxdeesser{ "Cfxdeesser",
                             { { -1, -1, "deesser" } },
                             { { stereoCode, -1, "deesserbadge", 0, 339, 7 },
                               { dualCode, -1, "deesserbadge", 1, 339, 7 },
                               { dualCode, -1, "deesserplate", 0, 327, 106 },
                               { stereoCode, -1, "deesserplate", 1, 327, 106 },
                               { stereoCode, -1, "deessermslabel", 0, 350, 67 } },
                             deesserControls(),
                             nullptr,
                             true,
                             fx_makeHooks<DeesserHooks> };

const EditorSpec Cfxlimiter{ "Cfxlimiter", { { -1, -1, "limiter" } }, {}, limiterControls(), nullptr, false,
                             fx_makeHooks<LimiterHooks> };
