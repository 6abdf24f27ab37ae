// The filter, panner and stereo editors: the mood filter with lamps that
// repeat its slope and side-chain switches, the tremolo and panner, the
// stereo imager, and the stereo processor whose lamp row follows the
// phase correlation meter.
#include "effects/SpecEditor.h"
#include "effects/fxeditors.h"
#include "effects/fxmeters.h"

#include "widgets/artwork.h"
#include "widgets/buttoncontrol.h"

namespace
{
FxControl button(const char* pictures, int parameter, int x, int y, FxTest test)
{
    return fx_button(pictures, x, y, { FxSource::SlotParam, parameter, test });
}

// ---- Mood filter -----------------------------------------------------------

constexpr int moodPoles = 12;   // switch 0, on parameter 12
constexpr int moodSide = 13;    // switch 1, on parameter 13
constexpr int moodLamp4 = 14;   // lamps 0, 1 and 2 follow the switches
constexpr int moodLampOn = 15;
constexpr int moodLamp2 = 16;

std::vector<FxControl> moodControls()
{
    std::vector<FxControl> controls;
    for (int k = 0; k < 12; ++k)
        controls.push_back(fx_knob("moodknob", k, 58 + 99 * (k % 6), k < 6 ? 44 : 127));
    // The switches show their parameters whether they offer a choice or not.
    controls.push_back(button("moodswitch", 12, 642, 110, FxTest::Always));
    controls.push_back(button("moodswitch", 13, 642, 164, FxTest::Always));
    // The lamps are never bound: a click on one changes nothing.
    const juce::Point<int> lamps[3] = { { 688, 114 }, { 688, 168 }, { 630, 114 } };
    for (const juce::Point<int> at : lamps)
        controls.push_back(fx_button("moodlamp", at.x, at.y));
    return controls;
}

class MoodHooks : public EditorHooks
{
public:
    void afterBind(SpecEditor& e) override { light(e); }

    void refreshed(SpecEditor& e, int control) override
    {
        if (control == moodPoles || control == moodSide)
            light(e);
    }

private:
    static int valueOf(const SpecEditor& e, int control)
    {
        const Cparam* p = e.describedParam(control);
        return p != nullptr ? p->value : 0;
    }

    static void set(SpecEditor& e, int control, bool lit)
    {
        static_cast<FxButton*>(e.control(control))->setToggleState(lit, juce::dontSendNotification);
    }

    static void light(SpecEditor& e)
    {
        const int poles = valueOf(e, moodPoles);
        set(e, moodLamp4, poles > 0);
        set(e, moodLamp2, poles <= 0);
        set(e, moodLampOn, valueOf(e, moodSide) > 0);
    }
};

// ---- Tremolo / panner and stereo imager --------------------------------------

std::vector<FxControl> panKnobs()
{
    std::vector<FxControl> controls;
    for (int k = 0; k < 9; ++k)
    {
        controls.push_back(fx_knob("knob35", k, 167 + 77 * (k < 4 ? k : k - 4), k < 4 ? 43 : 138));
        controls.back().bind.test = FxTest::Hide;
    }
    return controls;
}

std::vector<FxControl> imagerKnobs()
{
    std::vector<FxControl> controls;
    for (int k = 0; k < 7; ++k)
        controls.push_back(fx_knob("imgknob", k, 103 + 87 * k, 50));
    return controls;
}

// ---- Stereo processor with the correlation lamps -----------------------------

constexpr int correlationBatch = 14;
constexpr int correlationValues = 10; // per slot

std::vector<FxControl> edisonControls()
{
    std::vector<FxControl> controls{
        button("edigreen", 0, 106, 23, FxTest::Choice),
        button("ediamber", 1, 106, 74, FxTest::Choice),
        button("ediamber", 2, 633, 74, FxTest::Choice),
    };
    for (int k = 0; k < 5; ++k)
        controls.push_back(fx_knob("imgknob", k + 3, 186 + 87 * k, 57));
    return controls;
}

// One lamp of eleven is lit: the mono end (0) until the meter says otherwise.
class EdisonHooks : public EditorHooks
{
public:
    bool meters(SpecEditor& e, const sMSG& m) override
    {
        float v = 0.0f;
        if (!fx_meterValue(m, correlationBatch, e.fx * correlationValues, v))
            return false;
        const int now = fx_meterIndex((1.0 - static_cast<double>(v)) * 11.0, 0, 10);
        if (now == position)
            return false;
        position = now;
        e.repaint();
        return true;
    }

    void paintOverlay(SpecEditor&, juce::Graphics& g) override
    {
        const int colour = position <= 3 ? 0 : position <= 6 ? 1 : 2;
        const juce::Image lamp = artwork_frame("edilamps", colour);
        if (lamp.isValid())
            g.drawImageAt(lamp, 304 + 14 * position, 23);
    }

private:
    int position = 0;
};
} // namespace

const EditorSpec Cfxmood{ "Cfxmood", { { -1, -1, "mood" } }, {}, moodControls(), nullptr, false,
                          fx_makeHooks<MoodHooks> };

const EditorSpec Cfxpan{ "Cfxpan", { { -1, -1, "tremolo" } }, {}, panKnobs() };

const EditorSpec Cfximager{ "Cfximager", { { -1, -1, "imager" } }, {}, imagerKnobs() };

const EditorSpec Cfxedison{ "Cfxedison", { { -1, -1, "edison" } }, {}, edisonControls(), nullptr, false,
                            fx_makeHooks<EdisonHooks> };
