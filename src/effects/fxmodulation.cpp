// The modulation editors: the modulation delay with its lamp groups and
// readouts, the stereo chorus, flanger and phaser, and the two combined
// delay-and-modulation effects with a readout over each knob but the mix.
#include "effects/SevenSeg.h"
#include "effects/SpecEditor.h"
#include "effects/fxeditors.h"

#include "model/root.h"
#include "widgets/artwork.h"
#include "widgets/buttoncontrol.h"

#include <array>

namespace
{
// ---- Modulation delay ----------------------------------------------------

// Knob i shows parameter par_idx[i]; lamps follow the knobs as controls 10-17.
constexpr int par_idx[10] = { 0, 2, 3, 4, 5, 6, 9, 10, 11, 12 };
constexpr int firstLamp = 10;
constexpr int FACTOR = 1;
constexpr int SERIAL = 7;
constexpr int RTYPE = 8;

std::vector<FxControl> modDelayControls()
{
    const juce::Point<int> knobs[10] = { { 48, 130 },  { 121, 130 }, { 195, 130 }, { 268, 130 }, { 384, 130 },
                                         { 457, 130 }, { 573, 130 }, { 646, 130 }, { 86, 30 },   { 610, 30 } };
    std::vector<FxControl> controls;
    for (int i = 0; i < 10; ++i)
        controls.push_back(fx_knob("knob55", par_idx[i], knobs[i].x, knobs[i].y));
    for (int j = 0; j < 8; ++j)
        controls.push_back(fx_button("fxlamp", 170 + 32 * (j % 4), j < 4 ? 25 : 57, fx_view(FXV_BTN + j)));
    return controls;
}

// The lamps stand for three choices: lamps 0-3 the delay factor, lamp 4
// serial routing, lamps 5-7 the reverb type. Each side follows the other.
class ModDelayHooks : public EditorHooks
{
public:
    void build(SpecEditor& e) override
    {
        for (Cmoddel7seg* r : { &time, &rate, &decay })
            e.addAndMakeVisible(*r);
    }

    void afterBind(SpecEditor& e) override
    {
        for (const int i : { 0, 5, 6 })
        {
            const Cparam* p = e.describedParam(i);
            if (fx_hasChoice(p))
                readoutOf(i)->set(p->getFloat());
        }
        // Their records set the lamps, the switches and the reverb picture,
        // and carry the current choices to the console; choices still
        // waiting for the console's values are shown by their first record.
        for (const int k : { FACTOR, SERIAL, RTYPE })
            fx_reannounce(e.slotParam(k));
    }

    bool record(SpecEditor& e, const sMSG& m) override
    {
        const Cparam* p = fx_changedParam(m);
        if (p == nullptr)
            return false;
        if (p == e.slotParam(FACTOR))
            showChoice(e, 0, 4, p->value);
        else if (p == e.slotParam(SERIAL))
        {
            lamp(e, 4)->setToggleState(p->value > 0, juce::dontSendNotification);
            setSwitch(e, 4, p->value);
        }
        else if (p == e.slotParam(RTYPE))
        {
            reverbType = p->value;
            showChoice(e, 5, 3, p->value);
            e.repaint();
        }
        else
            return false;
        return true;
    }

    void refreshed(SpecEditor& e, int control) override
    {
        const Cparam* p = e.boundParam(control);
        if (control < firstLamp)
        {
            if (Cmoddel7seg* r = readoutOf(control))
                r->set(p->getFloat());
            return;
        }
        const int j = control - firstLamp;
        if (j < 4)
            choose(e.slotParam(FACTOR), p->value, j);
        else if (j == 4)
            fx_setWhenValid(e.slotParam(SERIAL), p->value);
        else
            choose(e.slotParam(RTYPE), p->value, j - 5);
    }

    void paintOverlay(SpecEditor&, juce::Graphics& g) override
    {
        const juce::Image row = artwork_frame("moddelaytype", reverbType);
        if (row.isValid())
            g.drawImageAt(row, 493, 43);
    }

    void layout(SpecEditor&) override
    {
        time.setBounds(342, 62, SevenSeg::width, SevenSeg::height);
        rate.setBounds(422, 62, SevenSeg::width, SevenSeg::height);
        decay.setBounds(496, 62, SevenSeg::width, SevenSeg::height);
    }

    Cmoddel7seg time{ 2 };
    Cmoddel7seg rate{ 2 };
    Cmoddel7seg decay{ 1 };
    int reverbType = 0;

private:
    Cmoddel7seg* readoutOf(int knob)
    {
        switch (knob)
        {
        case 0: return &time;
        case 5: return &rate;
        case 6: return &decay;
        default: return nullptr;
        }
    }

    static FxButton* lamp(SpecEditor& e, int j) { return static_cast<FxButton*>(e.control(firstLamp + j)); }

    static void setSwitch(SpecEditor& e, int j, int value)
    {
        if (Cparam* s = e.boundParam(firstLamp + j))
            s->setInt(value);
    }

    // Lamps first..first+count-1 as one group showing choice value.
    static void showChoice(SpecEditor& e, int first, int count, int value)
    {
        for (int j = 0; j < count; ++j)
        {
            lamp(e, first + j)->setToggleState(value == j, juce::dontSendNotification);
            setSwitch(e, first + j, value == j ? 1 : 0);
        }
    }

    // A switch turned on selects its choice; the selected choice's switch
    // turned off announces the choice again, whose record lights its lamp
    // again. A switch that only follows the choice's record changes nothing,
    // so that one binding announces each choice once.
    static void choose(Cparam* choice, int switchValue, int j)
    {
        if (choice == nullptr)
            return;
        if (switchValue != 0)
            fx_setWhenValid(choice, j);
        else if (choice->value == j)
            fx_reannounce(choice);
    }
};

// ---- Chorus, flanger, phaser ---------------------------------------------

std::vector<FxControl> chorusKnobs()
{
    std::vector<FxControl> knobs;
    for (int k = 0; k < 12; ++k)
        knobs.push_back(fx_knob("knob35", k, 167 + 77 * (k % 6), k < 6 ? 43 : 137));
    return knobs;
}

// A knob whose parameter the effect lacks is hidden and stays hidden.
class ChorusHooks : public EditorHooks
{
public:
    void afterBind(SpecEditor& e) override
    {
        for (int k = 0; k < e.controlCount(); ++k)
        {
            if (!fx_hasChoice(e.describedParam(k)))
                gone[static_cast<size_t>(k)] = true;
            if (gone[static_cast<size_t>(k)])
                e.control(k)->setVisible(false);
        }
    }

private:
    std::array<bool, 12> gone{};
};

// ---- Delay + chorus, delay + flanger --------------------------------------

constexpr int dualReadouts = 11;
// The kind of readout k: 0 delay pattern, 1 kHz from Hz, 2 two decimals
// below 100, 3 whole numbers, 4 magnitude behind the sign.
constexpr int dualKinds[dualReadouts] = { 2, 0, 1, 3, 3, 4, 2, 3, 2, 3, 4 };
int dualKnobX(int k) { return 37 + 630 * k / 11; }

std::vector<FxControl> dualKnobs()
{
    std::vector<FxControl> knobs;
    for (int k = 0; k < 12; ++k)
        knobs.push_back(fx_knob("knob49", k, dualKnobX(k), 120));
    return knobs;
}

class DualHooks : public EditorHooks
{
public:
    void build(SpecEditor& e) override
    {
        for (int k = 0; k < dualReadouts; ++k)
        {
            readouts[static_cast<size_t>(k)] = std::make_unique<Cgreen7seg>(dualKinds[k]);
            e.addAndMakeVisible(*readouts[static_cast<size_t>(k)]);
        }
    }

    void afterBind(SpecEditor& e) override
    {
        for (int k = 0; k < dualReadouts; ++k)
        {
            const Cparam* p = e.describedParam(k);
            if (fx_hasChoice(p))
                green7seg_fill(*readouts[static_cast<size_t>(k)], p->getFloat());
        }
    }

    void refreshed(SpecEditor& e, int control) override
    {
        if (control < dualReadouts)
            green7seg_fill(*readouts[static_cast<size_t>(control)], e.boundParam(control)->getFloat());
    }

    void layout(SpecEditor&) override
    {
        for (int k = 0; k < dualReadouts; ++k)
            readouts[static_cast<size_t>(k)]->setBounds(dualKnobX(k) - 2, 70, SevenSeg::width, SevenSeg::height);
    }

    std::array<std::unique_ptr<Cgreen7seg>, dualReadouts> readouts;
};
} // namespace

const EditorSpec Cfxmoddelay{ "Cfxmoddelay", { { -1, -1, "moddelay" } }, {}, modDelayControls(), nullptr, false,
                              fx_makeHooks<ModDelayHooks> };

const EditorSpec Cfxchorus{ "Cfxchorus",
                            { { 10, -1, "chorus" }, { 11, -1, "flanger" }, { 27, -1, "phaser" } },
                            {},
                            chorusKnobs(),
                            nullptr,
                            false,
                            fx_makeHooks<ChorusHooks> };

const EditorSpec Cfxdualfx{ "Cfxdualfx", { { 17, -1, "dualchorus" }, { -1, -1, "dualflanger" } }, {}, dualKnobs(),
                            nullptr, false, fx_makeHooks<DualHooks> };
