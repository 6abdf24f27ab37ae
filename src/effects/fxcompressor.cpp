// The compressor editors: fair, leisure and ultimo. Each shows a needle
// meter fed from meter batch 14, drawn from a frame number that the editor
// keeps in the slot's view state; the two-page codes carry a page button on
// the slot's shown page. The ultimo's ratio buttons, ALL button and off
// button are lamps on view-state flags, kept in step with Ratio and On by
// the change records of both sides.
#include "effects/fxeditors.h"

#include "effects/SpecEditor.h"
#include "effects/fxmeters.h"
#include "model/root.h"
#include "widgets/artwork.h"
#include "widgets/buttoncontrol.h"
#include "widgets/rotarycontrol.h"

#include <array>

namespace
{
constexpr int meterBatch = 14;

constexpr FxBinding shownPage = fx_view(FXV_LAYER);

FxControl button(const char* pictures, FxBinding bind, int x, int y, uint64_t codes = 0)
{
    FxControl c = fx_button(pictures, x, y, bind);
    c.codes = codes;
    return c;
}

// Shown only: the meter records set its frame.
FxControl needle(const char* strip, int view, int x, int y)
{
    FxControl c = fx_knob(strip, 0, x, y);
    c.bind = fx_view(view);
    return c;
}

void setFlag(Cparam* p, int v)
{
    if (p != nullptr)
        p->setInt(v);
}

// The needle: a display whose frame the meter records set. Its inner rotary
// is hidden and disabled, so the mouse cannot move it.
class NeedleHooks : public EditorHooks
{
public:
    NeedleHooks(int needleControl, double framesPerUnit) : control(needleControl), scale(framesPerUnit) {}

    // The slot's value for the side shown: t x scale truncated, frame
    // max(n, 0) + 1, which the setter limits to the needle's last frame.
    bool meters(SpecEditor& e, const sMSG& msg) override
    {
        float t = 0.0f;
        Cparam* frame = e.boundParam(control);
        if (frame == nullptr || !fx_meterValue(msg, meterBatch, e.fx * 10 + e.page, t))
            return false;
        frame->setInt(fx_meterIndex(t * scale, 0, frame->max) + 1);
        knob(e).resetValue();
        return false;
    }

    void layout(SpecEditor& e) override
    {
        knob(e).rotary.setVisible(false);
        knob(e).rotary.setEnabled(false);
    }

private:
    FxRotary& knob(SpecEditor& e) const { return *static_cast<FxRotary*>(e.control(control)); }

    const int control;
    const double scale;
};

constexpr double fairScale = 34.1333;
constexpr double ultimoScale = 32.5;

// ---- Fair compressor -----------------------------------------------------

constexpr int fairMS = 49;
constexpr int fairDual = 50;
constexpr int fairNeedle = 6;

// b: 1 on page 0; the side or B set on page 1.
int fairBase(int page, int code)
{
    if (page == 0)
        return 1;
    return code == fairDual ? 8 : 7;
}

std::vector<FxControl> fairControls()
{
    std::vector<FxControl> controls = {
        fx_knob("fairknob91", 0, 307, 52), fx_knob("fairknob91", 1, 435, 52), fx_knob("fairtime", 2, 545, 48),
        fx_knob("fairknob18", 3, 408, 160), fx_knob("fairknob49", 4, 651, 56), fx_knob("fairknob18", 5, 537, 160),
        needle("compvu22", FXV_FAIRCOMP_VU, 145, 61),
    };
    // The one On of the M/S compressor serves both pages; the others have
    // one On per side, just before the side's knobs.
    const uint64_t msOnly = fx_codeBit(fairMS);
    controls.push_back(button("fairswitch", fx_always(-1), 62, 80, fx_codeBit(48) | fx_codeBit(fairDual)));
    controls.push_back(button("fairswitch", { FxSource::SlotFixed, 0, FxTest::Always }, 62, 80, msOnly));
    controls.push_back(button("fairab", shownPage, 18, 8, fx_codeBit(fairDual)));
    controls.push_back(button("fairms", shownPage, 25, 10, msOnly));
    return controls;
}

// ---- Leisure compressor --------------------------------------------------

constexpr int leisureNeedle = 5;

int leisureBase(int page, int) { return 5 * page; }

std::vector<FxControl> leisureControls()
{
    return {
        fx_knob("leisknob", 1, 192, 103),
        fx_knob("leisknob", 2, 520, 103),
        fx_knob("leisknob", 4, 594, 36),
        button("leisswitch", fx_always(0), 99, 128),
        button("leisswitch", fx_always(3), 642, 128),
        needle("compvu22", FXV_FAIRCOMP_VU, 334, 72),
        button("leisab", shownPage, 74, 68, fx_codeBit(52)),
    };
}

// ---- Ultimo compressor ---------------------------------------------------

constexpr int ratioAll = 4;
constexpr int ratioParam = 4; // from b; On is b - 1
constexpr int ultimoNeedle = 8;
constexpr int allButton = 9;
constexpr int onButton = 10;
constexpr int offButton = 11;
constexpr int allFlag = 4;
constexpr int offFlag = 5;

int ultimoBase(int page, int) { return 1 + 6 * page; }

// Ratio button k is control 2k + 1, after the knob of its row.
constexpr int ratioButton(int k) { return 2 * k + 1; }

std::vector<FxControl> ultimoControls()
{
    const char* const knobs[4] = { "ultiknob94", "ultiknob94", "ultiknob53", "ultiknob53" };
    const juce::Point<int> knobAt[4] = { { 89, 59 }, { 250, 59 }, { 402, 36 }, { 402, 123 } };
    std::vector<FxControl> controls;
    for (int k = 0; k < 4; ++k)
    {
        controls.push_back(fx_knob(knobs[k], k, knobAt[k].x, knobAt[k].y));
        controls.push_back(button("ultibtn", fx_view(FXV_BTN + k), 504, 143 - 33 * k));
    }
    controls.push_back(needle("ultivu", FXV_ULTICOMP_VU, 549, 76));
    controls.push_back(button("ultibtn", fx_view(FXV_BTN + allFlag), 682, 75));
    controls.push_back(button("ultibtn", fx_always(-1), 682, 108));
    controls.push_back(button("ultibtn", fx_view(FXV_BTN + offFlag), 682, 141));
    controls.push_back(button("ultiab", shownPage, 0, 0, fx_codeBit(54)));
    return controls;
}

// Ratio lamp k (0-3) is lit at its own ratio and at ALL.
int ratioLamp(int ratio, int k) { return ratio == k || ratio == ratioAll ? 1 : 0; }

// The lamps follow Ratio and On; a click on a lamp changes its flag, and the
// flag's record sets Ratio or On, whose record sets the flags again. The
// ratio lamps show what Ratio's record last lit, never their own flags, so
// that a click that changes no choice changes nothing shown.
class UltimoHooks : public NeedleHooks
{
public:
    UltimoHooks() : NeedleHooks(ultimoNeedle, ultimoScale) {}

    void afterBind(SpecEditor& e) override
    {
        const Cparam* ratio = ratioOf(e);
        const int r = ratio != nullptr ? ratio->value : 0;
        setFlag(flag(e, allFlag), r == ratioAll ? 1 : 0);
        for (int k = 0; k < 4; ++k)
            showRatioLamp(e, k, r);
        const Cparam* on = e.boundParam(onButton);
        setFlag(flag(e, offFlag), on != nullptr && on->value != 1 ? 1 : 0);
        relight(e, allButton);
        relight(e, offButton);
    }

    bool record(SpecEditor& e, const sMSG& msg) override
    {
        const Cparam* ratio = ratioOf(e);
        if (msg.kind != MSG_NOTIFY || ratio == nullptr || msg.payload != ratio)
            return false;
        for (int k = 0; k < 4; ++k)
            showRatioLamp(e, k, ratio->value);
        // Its own record lights the ALL button.
        setFlag(flag(e, allFlag), ratio->value == ratioAll ? 1 : 0);
        return true;
    }

    void refreshed(SpecEditor& e, int control) override
    {
        switch (control)
        {
        case onButton:
            setFlag(flag(e, offFlag), e.boundParam(onButton)->value != 1 ? 1 : 0);
            return;
        case offButton:
            fx_setWhenValid(e.boundParam(onButton), e.boundParam(offButton)->value == 1 ? 0 : 1);
            return;
        case allButton:
            allClicked(e);
            return;
        default:
            break;
        }
        for (int k = 0; k < 4; ++k)
            if (control == ratioButton(k))
            {
                ratioClicked(e, k);
                lamp(e, control).setToggleState(ratioLit[static_cast<size_t>(k)], juce::dontSendNotification);
            }
    }

    void paintOverlay(SpecEditor&, juce::Graphics& g) override
    {
        // A fixed lit lamp above the ALL button.
        const juce::Image lit = artwork_frame("ultibtn", 1);
        if (lit.isValid())
            g.drawImageAt(lit, 682, 42);
    }

private:
    static Cparam* ratioOf(const SpecEditor& e) { return e.slotParam(ultimoBase(e.page, e.code) + ratioParam); }
    // Flag k is what lamp k shows: ratio button k (0-3), ALL (4), off (5).
    static Cparam* flag(const SpecEditor& e, int k)
    {
        constexpr int lamps[6] = { ratioButton(0), ratioButton(1), ratioButton(2), ratioButton(3), allButton, offButton };
        return e.boundParam(lamps[k]);
    }
    static FxButton& lamp(SpecEditor& e, int control) { return *static_cast<FxButton*>(e.control(control)); }

    static void relight(SpecEditor& e, int control)
    {
        if (const Cparam* p = e.boundParam(control))
            lamp(e, control).setToggleState(p->value > 0, juce::dontSendNotification);
    }

    void showRatioLamp(SpecEditor& e, int k, int ratio)
    {
        Cparam* f = flag(e, k);
        setFlag(f, ratioLamp(ratio, k));
        ratioLit[static_cast<size_t>(k)] = f != nullptr && f->value > 0;
        lamp(e, ratioButton(k)).setToggleState(ratioLit[static_cast<size_t>(k)], juce::dontSendNotification);
    }

    static void allClicked(SpecEditor& e)
    {
        Cparam* ratio = ratioOf(e);
        const Cparam* all = flag(e, allFlag);
        if (ratio == nullptr || all == nullptr)
            return;
        if (all->value > 0 && ratio->value != ratioAll)
            fx_setWhenValid(ratio, ratioAll);
        else if (all->value == 0 && ratio->value == ratioAll)
            fx_setWhenValid(ratio, 3); // "20"
    }

    // All four set: ALL. All four clear: Ratio is announced again, so that
    // its record sets the current ratio's flag again. A flag set selects its
    // ratio; a flag cleared while another is set changes nothing.
    static void ratioClicked(SpecEditor& e, int k)
    {
        Cparam* ratio = ratioOf(e);
        if (ratio == nullptr)
            return;
        int set = 0;
        for (int j = 0; j < 4; ++j)
        {
            const Cparam* f = flag(e, j);
            set += f != nullptr && f->value > 0 ? 1 : 0;
        }
        const Cparam* own = flag(e, k);
        if (set == 4)
            fx_setWhenValid(ratio, ratioAll);
        else if (set == 0)
            fx_reannounce(ratio);
        else if (own != nullptr && own->value > 0)
            fx_setWhenValid(ratio, k);
    }

    std::array<bool, 4> ratioLit{};
};

// The fair and leisure needles share one frame parameter and scale.
template <int Needle> std::unique_ptr<EditorHooks> fairNeedleHooks()
{
    return std::make_unique<NeedleHooks>(Needle, fairScale);
}
} // namespace

const EditorSpec Cfxfaircomp{ "Cfxfaircomp",
                              { { -1, -1, "faircomp" } },
                              { { 48, -1, "fairbadge", 0, 22, 164 },
                                { fairMS, -1, "fairbadges", 0, 22, 173 },
                                { fairDual, -1, "fairbadges", 1, 22, 173 } },
                              fairControls(),
                              fairBase,
                              false,
                              fairNeedleHooks<fairNeedle> };

const EditorSpec Cfxleiscomp{ "Cfxleiscomp",
                              { { -1, -1, "leiscomp" } },
                              { { 51, -1, "leisbadge", 0, 74, 10 } },
                              leisureControls(),
                              leisureBase,
                              false,
                              fairNeedleHooks<leisureNeedle> };

const EditorSpec Cfxulticomp{ "Cfxulticomp",
                              { { -1, -1, "ulticomp" } },
                              { { 53, -1, "ultibadge", 0, 0, 0 } },
                              ultimoControls(),
                              ultimoBase,
                              false,
                              [] { return std::unique_ptr<EditorHooks>(new UltimoHooks); } };
