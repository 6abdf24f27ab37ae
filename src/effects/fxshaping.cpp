// The sound shaping editors: the wave designer, sound maxer and suboctaver
// show both halves of their dual effect side by side; the dimensional chorus
// has an OFF button standing for "no mode switch on".
#include "effects/SpecEditor.h"
#include "effects/fxeditors.h"

#include "widgets/buttoncontrol.h"
#include "widgets/rotarycontrol.h"

namespace
{
// ---- Wave designer -----------------------------------------------------------

std::vector<FxControl> waveDesignerKnobs()
{
    const int left[6] = { 140, 220, 300, 466, 546, 626 };
    std::vector<FxControl> controls;
    for (int k = 0; k < 6; ++k)
        controls.push_back(fx_knob("knob35", k, left[k], 37));
    return controls;
}

// ---- Sound maxer -------------------------------------------------------------

// Switches are listed first: they are bound before the knobs.
std::vector<FxControl> soundMaxerControls()
{
    std::vector<FxControl> controls{ fx_switch("sonswitch", 0, 100, 32), fx_switch("sonswitch", 4, 396, 32) };
    const int left[6] = { 141, 224, 307, 437, 520, 603 };
    const int parameter[6] = { 1, 2, 3, 5, 6, 7 };
    for (int k = 0; k < 6; ++k)
        controls.push_back(fx_knob("sonknob", parameter[k], left[k], 44));
    return controls;
}

// ---- Suboctaver --------------------------------------------------------------

constexpr int firstRange = 2; // range switches after the two on switches
constexpr int rangeTravel = 40; // pixels of vertical drag from LO to HI

// On switches, then range switches (LO, MID, HI as a three-frame strip),
// then the knobs: the order they are bound in. Row B lies 86 pixels below A.
std::vector<FxControl> suboctaverControls()
{
    std::vector<FxControl> controls;
    for (const int half : { 0, 1 })
        controls.push_back(fx_switch("subswitch", 5 * half, 166, 52 + 86 * half));
    for (const int half : { 0, 1 })
    {
        controls.push_back(fx_knob("subrange", 5 * half + 1, 343, 43 + 86 * half));
        controls.back().bind.test = FxTest::Always;
    }
    const int left[3] = { 254, 394, 464 };
    for (const int half : { 0, 1 })
        for (int k = 0; k < 3; ++k)
            controls.push_back(fx_knob("subknob", 5 * half + 2 + k, left[k], 44 + 86 * half));
    return controls;
}

// The range switches step up and down only.
class SuboctaverHooks : public EditorHooks
{
public:
    void build(SpecEditor& e) override
    {
        for (const int i : { firstRange, firstRange + 1 })
        {
            kRotary& inner = static_cast<FxRotary*>(e.control(i))->rotary;
            inner.setSliderStyle(juce::Slider::RotaryVerticalDrag);
            inner.setMouseDragSensitivity(rangeTravel);
        }
    }
};

// ---- Dimensional chorus ------------------------------------------------------

constexpr int firstMode = 3; // buttons 3-6 on "Sw1" to "Sw4"
constexpr int modeCount = 4;
constexpr int offButton = 7;

std::vector<FxControl> dimensionalControls()
{
    std::vector<FxControl> controls{
        fx_switch("dimcpower", 0, 638, 48),
        fx_switch("dimcgrey", 1, 97, 28),
        fx_switch("dimcgrey", 2, 97, 83),
    };
    for (int j = 0; j < modeCount; ++j)
        controls.push_back(fx_switch("dimcyellow", firstMode + j, 193 + 32 * j, 28));
    FxControl off = fx_switch("dimcred", 0, 161, 28);
    off.bind = {};
    off.ownerClicks = true;
    controls.push_back(off);
    return controls;
}

// OFF is lit exactly when no mode switch is on; the state is kept nowhere
// but in the four parameters.
class DimensionalHooks : public EditorHooks
{
public:
    void afterBind(SpecEditor& e) override { setoffswitch(e); }

    void refreshed(SpecEditor& e, int control) override
    {
        if (control >= firstMode && control < firstMode + modeCount)
            setoffswitch(e);
    }

    // Turns every mode switch off: one change for each that was on.
    void clicked(SpecEditor& e, int control) override
    {
        if (control != offButton)
            return;
        for (int j = 0; j < modeCount; ++j)
            fx_setWhenValid(e.boundParam(firstMode + j), 0);
        setoffswitch(e);
    }

private:
    static void setoffswitch(SpecEditor& e)
    {
        bool anyOn = false;
        for (int j = 0; j < modeCount; ++j)
        {
            const Cparam* p = e.boundParam(firstMode + j);
            const bool on = p != nullptr && p->value > 0;
            static_cast<FxButton*>(e.control(firstMode + j))->setToggleState(on, juce::dontSendNotification);
            anyOn = anyOn || (p != nullptr && p->value != 0);
        }
        static_cast<FxButton*>(e.control(offButton))->setToggleState(!anyOn, juce::dontSendNotification);
    }
};
} // namespace

const EditorSpec Cfxwavdesign{ "Cfxwavdesign", { { -1, -1, "wavdesign" } }, {}, waveDesignerKnobs() };

const EditorSpec Cfxsonmax{ "Cfxsonmax", { { -1, -1, "sonmax" } }, {}, soundMaxerControls() };

const EditorSpec Cfxsuboct{ "Cfxsuboct",
                            { { -1, -1, "suboct" } },
                            { { -1, -1, "subbadges", 0, 200, 50 }, { -1, -1, "subbadges", 1, 200, 136 } },
                            suboctaverControls(),
                            nullptr,
                            false,
                            fx_makeHooks<SuboctaverHooks> };

const EditorSpec Cfxdimc{ "Cfxdimc", { { -1, -1, "dimc" } }, {}, dimensionalControls(), nullptr, false,
                          fx_makeHooks<DimensionalHooks> };
