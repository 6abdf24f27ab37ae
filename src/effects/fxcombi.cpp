// The five-band combinator, stereo (one set of 29 parameters) and dual (side
// A and side B, one page each). Knobs 9 and 10 and the lock button show the
// selected band; five band meters show gain reduction, peak level or the
// spectrum balance, chosen by a click on the meter area; the crossover map
// shows where the crossover spacing puts the four band edges.
#include "effects/fxcombi.h"

#include "effects/SpecEditor.h"
#include "effects/fxeditors.h"
#include "effects/fxmeters.h"
#include "model/fxunit.h"
#include "model/local.h"
#include "model/root.h"
#include "widgets/artwork.h"

#include <algorithm>
#include <cmath>

// ---------------------------------------------------------------- Ccombimtr

Ccombimtr::Ccombimtr(int meterBand) : band(meterBand)
{
    for (auto& l : led)
        l = fx_meterLed(*this, 5 + band);
}

void Ccombimtr::resized()
{
    // LED 0 is at the top and higher indexes lie further down, so a bar that grows from the bottom
    // lights the indexes greater than its level.
    for (int i = 0; i < leds; ++i)
        led[static_cast<size_t>(i)]->setBounds(0, ledPitch * i, 13, 5);
}

bool Ccombimtr::isLit(int i) const { return i >= 0 && i < leds && led[static_cast<size_t>(i)]->lit; }

void Ccombimtr::setLed(int i, bool lit) { fx_setLit(*led[static_cast<size_t>(i)], lit); }

void Ccombimtr::clrMeter()
{
    for (int i = 0; i < leds; ++i)
        setLed(i, false);
    fill = 20;
}

// Lights the marker LED m and a bar running down from it to e. With m = 10 and n = -4, e is 14, so
// LEDs 10 to 14 light and 15 to 20 go dark; with n at 0 or above only the marker stays lit. LEDs
// above the marker are not touched, so the meter has to be cleared when the gain moves the marker,
// as refreshed and record do.
void Ccombimtr::showReduction(int marker, float v)
{
    const int m = std::clamp(marker, 1, 20);
    const int n = fx_meterIndex(6.0 * v + 0.5, -40, 40);
    const int e = std::clamp(m - n, 0, 20);
    setLed(m, true);
    for (int i = m + 1; i <= e; ++i)
        setLed(i, true);
    // Starting no earlier than m + 1 keeps the marker lit when e falls above it.
    for (int i = std::max(e + 1, m + 1); i <= 20; ++i)
        setLed(i, false);
}

void Ccombimtr::showPeak(float v)
{
    // The lit LEDs are set from the level index itself rather than walked
    // from the last one, so a falling level darkens exactly the LEDs it left.
    const int level = combi_peakIndex(v);
    // At level 5 LEDs 6 to 20 light; at 20 or 21 none do.
    for (int i = 1; i <= 20; ++i)
        setLed(i, i > level);
    setLed(0, false);
    fill = std::min(level, 20);
}

// Lights a single LED instead of a bar, with LED 10 as the middle. An index of 3 lights LED 13,
// and -11 puts fill at -1, which matches no LED and leaves the meter dark.
void Ccombimtr::showBalance(float v)
{
    fill = 10 + fx_meterIndex(6.0 * v + 0.5, -11, 11);
    for (int i = 0; i < leds; ++i)
        setLed(i, i == fill);
}

// Turns a band's gain into the LED where its reduction bar starts, higher gain sitting higher up.
// Because trunc cuts toward zero, 0 dB and 1 dB both give 10, 3 dB gives 8 and -3 dB gives 13. LED
// 0 is kept out of the range.
int combi_markerIndex(float gainDb) { return std::clamp(10 - static_cast<int>(std::trunc(gainDb - 0.5)), 1, 20); }

// Counts how many thresholds the level has fallen to, so 0 is the loudest and 21 the quietest. An
// amplitude of 0.5 is about -6.02 dB, which passes -0.2, -2, -4 and -6 and gives 4. The thresholds
// must stay in falling order, since the walk stops at the first one not reached.
int combi_peakIndex(float v)
{
    static constexpr double thresholds[21] = { -0.2, -2,  -4,  -6,  -8,  -10, -12, -15, -18, -21, -24,
                                               -27,  -30, -33, -36, -39, -42, -45, -48, -51, -54 };
    // Zero and negative input skip the logarithm; -100 lies below the last threshold and so gives
    // 21.
    const double d = v > 0.0f ? 20.0 * std::log10(static_cast<double>(v)) : -100.0;
    int level = 0;
    while (level < 21 && d <= thresholds[level])
        ++level;
    return level;
}

// Returns pixel offsets from the left end of a map 166 pixels wide. Spacing 0 puts the edges at
// 33, 66, 99 and 132; 50 moves them to 53, 92, 124 and 149, and -50 to 21, 44, 74 and 112. Each
// edge moves linearly, but three of the slopes differ between positive and negative spacing.
std::array<int, 4> combi_crossoverEdges(float spacing)
{
    const double t = std::trunc(static_cast<double>(spacing) + 0.5);
    const double k1 = t >= 0 ? 0.32 : 0.26;
    const double k2 = t >= 0 ? 0.24 : 0.14;
    const double k3 = t >= 0 ? 0.2 : 0.24;
    const double at[4] = { 0.2 + k2 * t / 100, 0.4 + k1 * t / 100, 0.6 + 0.3 * t / 100, 0.8 + k3 * t / 100 };
    std::array<int, 4> edges{};
    for (size_t j = 0; j < edges.size(); ++j)
        edges[j] = static_cast<int>(166.0 * at[j]);
    return edges;
}

namespace
{
// ---------------------------------------------------------------- description

constexpr int sideB = 29;
constexpr int dualCode = 60;
constexpr int bands = 5;

// Parameters of one side.
constexpr int ON = 0;
// Holds 0 for no solo, otherwise the band index plus one.
constexpr int SOLOBD = 1;
constexpr int XOSPC = 8;
// Threshold, gain and lock repeat every three parameters, so band index b has them at 13 + 3b, 14
// + 3b and 15 + 3b. The five bands fill 13 to 27, and the meter mode follows at 28.
constexpr int THR1 = 13;
constexpr int GAIN1 = 14;
constexpr int LOCK1 = 15;
constexpr int METERSEL = 28;

// The controls in their order.
constexpr int knob5 = 4;
// These indexes must follow the order in which combiControls adds its controls: ten knobs at 0 to
// 9, six buttons at 10 to 15, then the areas and the side button. Inserting a control shifts the
// ones after it.
constexpr int knob9 = 8;
constexpr int knob10 = 9;
constexpr int lockButton = 11;
constexpr int soloButton = 14;
constexpr int firstBandArea = 16; // bands 5 down to 1
constexpr int meterArea = 21;
constexpr int sideButton = 22;

// The values are those of the METERSEL parameter and also serve as frame numbers of the title
// strip.
constexpr int GR = 0;
constexpr int PEAK = 1;
constexpr int SBC = 2;

const juce::Colour bandColours[bands] = { juce::Colour(0xfff98487), juce::Colour(0xffffc183),
                                          juce::Colour(0xfffabeff), juce::Colour(0xffb5b1ff),
                                          juce::Colour(0xff00ccc9) };

int meterX(int k) { return 517 + 39 * k; }
int stripX(int k) { return 509 + 39 * k; }

FxControl area(int x, int y, int size)
{
    FxControl c;
    c.kind = FxKind::Area;
    c.artwork = "-";
    c.x = x;
    c.y = y;
    c.width = size;
    c.height = size;
    return c;
}


// The order of the push_back calls fixes the control indexes named above.
std::vector<FxControl> combiControls()
{
    struct Knob
    {
        int parameter, x, y;
    };
    // The last two entries name the parameters of band index 0; indexShift moves them to the
    // selected band.
    const Knob knobs[10] = { { 2, 80, 27 },    { 3, 151, 27 },  { 4, 222, 27 },      { 6, 293, 27 },
                             { XOSPC, 364, 27 }, { 10, 435, 27 }, { 11, 80, 121 },    { 12, 151, 121 },
                             { THR1, 364, 121 }, { GAIN1, 435, 121 } };
    std::vector<FxControl> controls;
    for (const Knob& k : knobs)
    {
        controls.push_back(fx_knob("combiknob", k.parameter, k.x, k.y));
        controls.back().bind.test = FxTest::Always;
    }
    controls.push_back(fx_button("combidotred", 268, 68, fx_always(5)));
    controls.push_back(fx_button("combidotorange", 411, 164, fx_always(LOCK1)));
    controls.push_back(fx_button("combibarcyan", 218, 123, fx_always(7)));
    controls.push_back(fx_button("combibaramber", 218, 136, fx_always(9)));
    // The solo button shows a view switch that is only on or off. The hooks translate between it
    // and SOLOBD, which also carries the band.
    controls.push_back(fx_button("combibarred", 218, 149, fx_view(FXV_BTN + 2)));
    controls.push_back(fx_button("combibypass", 218, 162, fx_always(ON)));
    // The first area is the topmost and belongs to band index 4, matching the LEDs that
    // paintBandLeds draws from the bottom up.
    for (int k = 0; k < bands; ++k)
        controls.push_back(area(280, 118 + 13 * k, 13));
    controls.push_back(area(506, 12, 190));
    controls.push_back(fx_button("combiside", 0, 88, fx_view(FXV_LAYER)));
    // Places the side button for the dual code only.
    controls.back().codes = fx_codeBit(dualCode);
    return controls;
}

// Used both as the description's page base and by the hooks, so knobs, meters and painting agree
// on the side.
int sideOffset(int page, int) { return page > 0 ? sideB : 0; }

// What the description cannot say: the band selection, the solo that moves
// with it, the meter modes and their meters, and the painted displays.
class CombiHooks : public EditorHooks
{
public:
    void build(SpecEditor& e) override
    {
        for (int k = 0; k < bands; ++k)
        {
            meter[static_cast<size_t>(k)] = std::make_unique<Ccombimtr>(k);
            e.addAndMakeVisible(*meter[static_cast<size_t>(k)]);
            // Below the hit areas, which take the clicks over the meters.
            meter[static_cast<size_t>(k)]->toBehind(e.control(firstBandArea));
        }
    }

    // Only the two band knobs and the lock follow the selection. With band index 2 the shift is 6,
    // which turns the gain knob's parameter 14 into 20.
    int indexShift(const SpecEditor& e, int control) const override
    {
        return control == knob9 || control == knob10 || control == lockButton ? 3 * selected(e) : 0;
    }

    // Runs after each setParams, so it brings everything that depends on side or band into line:
    // the meter mode is read from the shown side, old LEDs are cleared, and the solo switch and
    // mode mirrors are set to match.
    void afterBind(SpecEditor& e) override
    {
        const int sel = selected(e);
        if (Cparam* p = side(e, METERSEL))
            mode = p->value;
        clearMeters();
        if (Cparam* solo = side(e, SOLOBD))
        {
            const bool soloed = solo->value != 0;
            // An active solo follows the selection: choosing band index 2 while soloed writes 3.
            if (soloed)
                fx_setWhenValid(solo, sel + 1);
            setView(soloSwitch(e), soloed ? 1 : 0);
        }
        setView(sbcMirror(e), mode == SBC ? 1 : 0);
        setView(peakMirror(e), mode == PEAK ? 1 : 0);
    }

    void clicked(SpecEditor& e, int control) override
    {
        if (control >= firstBandArea && control < firstBandArea + bands)
            setView(view(e) != nullptr ? view(e)->fxcombisel : nullptr, 4 - (control - firstBandArea));
        else if (control == meterArea)
        {
            if (Cparam* p = side(e, METERSEL))
            {
                // Steps from gain reduction to peak to balance and back to the start.
                fx_setWhenValid(p, mode == SBC ? GR : mode + 1);
                // Read back from the parameter, because the write is skipped when the parameter is
                // not valid and mode must not run ahead of it.
                mode = p->value;
            }
        }
        else
            return;
        // Rebinding is what moves the band knobs and the lock to a newly selected band.
        e.setParams(e.fx, e.page, e.code);
    }

    void refreshed(SpecEditor& e, int control) override
    {
        switch (control)
        {
        case knob5:
        case lockButton:
            e.repaint();
            break;
        case knob10:
            // The gain sets where the reduction bar starts, and showReduction leaves the LEDs
            // above that point alone, so the old marker has to be cleared here.
            meter[static_cast<size_t>(selected(e))]->clrMeter();
            e.repaint();
            break;
        case soloButton:
        {
            const Cparam* solo = soloSwitch(e);
            // Translates the on/off switch into a band number: with band index 3 selected, on
            // writes 4 and off writes 0.
            fx_setWhenValid(side(e, SOLOBD), solo != nullptr && solo->value != 0 ? selected(e) + 1 : 0);
            break;
        }
        case sideButton:
            showLayer(e);
            break;
        default:
            break;
        }
    }

    // Sees changes that no bound control claimed, such as the gain or lock of a band that is not
    // selected; the selected band's arrive through refreshed. Returning true marks the message as
    // handled.
    bool record(SpecEditor& e, const sMSG& m) override
    {
        const Cparam* p = fx_changedParam(m);
        if (p == nullptr)
            return false;
        if (p == side(e, METERSEL))
        {
            mode = p->value;
            setView(sbcMirror(e), mode == SBC ? 1 : 0);
            setView(peakMirror(e), mode == PEAK ? 1 : 0);
            clearMeters();
            e.repaint();
            return true;
        }
        if (p == side(e, SOLOBD))
        {
            // A solo set elsewhere also selects its band, so 3 selects index 2. Switching solo off
            // leaves the selection as it is.
            if (p->value != 0 && view(e) != nullptr)
                view(e)->fxcombisel->setInt(p->value - 1);
            setView(soloSwitch(e), std::min(p->value, 1));
            if (const Cparam* solo = soloSwitch(e))
                static_cast<juce::Button*>(e.control(soloButton))->setToggleState(solo->value > 0,
                                                                                 juce::dontSendNotification);
            return true;
        }
        for (int b = 0; b < bands; ++b)
        {
            if (p == side(e, GAIN1 + 3 * b))
            {
                meter[static_cast<size_t>(b)]->clrMeter();
                e.repaint();
                return true;
            }
            if (p == side(e, LOCK1 + 3 * b))
            {
                e.repaint();
                return true;
            }
        }
        return mirrorChanged(e, p) || selectionChanged(e, p);
    }

    bool meters(SpecEditor& e, const sMSG& m) override
    {
        // Each slot has ten meter values, with side A and side B of a band next to each other.
        // Slot 2, side B, band index 3 reads 20 + 1 + 6 = 27.
        const int first = e.fx * 10 + (sideOffset(e.page, e.code) == sideB ? 1 : 0);
        bool shown = false;
        for (int k = 0; k < bands; ++k)
        {
            float v = 0.0f;
            // A missing or NaN value leaves the band's LEDs as they were and does not count as
            // shown.
            if (!fx_meterValue(m, 14, first + 2 * k, v) || std::isnan(v))
                continue;
            Ccombimtr& bar = *meter[static_cast<size_t>(k)];
            if (mode == PEAK)
                bar.showPeak(v);
            else if (mode == SBC)
                bar.showBalance(v);
            else if (const Cparam* gain = side(e, GAIN1 + 3 * k))
                bar.showReduction(combi_markerIndex(gain->getFloat()), v);
            shown = true;
        }
        return shown;
    }

    void layout(SpecEditor&) override
    {
        for (int k = 0; k < bands; ++k)
            meter[static_cast<size_t>(k)]->setBounds(meterX(k), 36, 13, 126);
    }

    void paintOverlay(SpecEditor& e, juce::Graphics& g) override
    {
        paintBandLeds(e, g);
        // The clamp keeps the frame within the three titles even if the parameter holds another
        // value.
        g.drawImageAt(artwork_frame("combititles", std::clamp(mode, 0, 2)), 512, 18);
        const juce::Image scale = artwork_image(mode == PEAK ? "combipeakscale" : "combigainscale");
        for (int k = 0; k < 4; ++k)
            g.drawImageAt(scale, 530 + 39 * k, 33);
        for (int k = 0; k < bands; ++k)
        {
            g.setColour(juce::Colours::black);
            g.fillRect(stripX(k), 34, 7, 129);
            const Cparam* gain = side(e, GAIN1 + 3 * k);
            // Drawn after the black strip so it stays visible. Each step of the gain value moves
            // the pointer up three pixels: 0 is at 154, 20 at 94. Peak mode has no gain pointer.
            if (mode != PEAK && gain != nullptr)
                g.drawImageAt(artwork_frame("combipointers", k), stripX(k), 154 - 3 * gain->value);
        }
        paintCrossover(e, g);
    }

    std::array<std::unique_ptr<Ccombimtr>, bands> meter;
    // A copy of the shown side's METERSEL, so that incoming meter values and painting need no
    // lookup. afterBind, clicked and record keep it current.
    int mode = GR;

private:
    static Cfxnode* view(const SpecEditor& e)
    {
        return local != nullptr && e.fx >= 0 && e.fx < 8 ? local->effects[e.fx] : nullptr;
    }

    // Parameter k of the shown side.
    static Cparam* side(const SpecEditor& e, int k)
    {
        return e.slotParam(sideOffset(e.page, e.code) + k);
    }

    // Clamped because the result indexes the meter array and goes into parameter offsets; band 0
    // stands in when the slot has no view node.
    static int selected(const SpecEditor& e)
    {
        const Cfxnode* v = view(e);
        return v != nullptr ? std::clamp(v->fxcombisel->value, 0, bands - 1) : 0;
    }

    static Cparam* sbcMirror(const SpecEditor& e) { return view(e) != nullptr ? view(e)->fxbtn[0] : nullptr; }
    static Cparam* peakMirror(const SpecEditor& e) { return view(e) != nullptr ? view(e)->fxbtn[1] : nullptr; }
    static Cparam* soloSwitch(const SpecEditor& e) { return view(e) != nullptr ? view(e)->fxbtn[2] : nullptr; }

    static void setView(Cparam* p, int v)
    {
        if (p != nullptr)
            p->setInt(v);
    }

    void clearMeters()
    {
        for (auto& m : meter)
            m->clrMeter();
    }

    // The two mode mirrors: either one switched on chooses its mode, both
    // off choose GR.
    static bool mirrorChanged(const SpecEditor& e, const Cparam* p)
    {
        const Cparam* sbc = sbcMirror(e);
        const Cparam* peak = peakMirror(e);
        if (p == nullptr || (p != sbc && p != peak))
            return false;
        const Cparam* other = p == sbc ? peak : sbc;
        if (p->value == 1)
            fx_setWhenValid(side(e, METERSEL), p == sbc ? SBC : PEAK);
        else if (p->value == 0 && other->value == 0)
            fx_setWhenValid(side(e, METERSEL), GR);
        // Stays false even after a mode was written, so the message is still offered to
        // selectionChanged.
        return false;
    }

    static bool selectionChanged(SpecEditor& e, const Cparam* p)
    {
        const Cfxnode* v = view(e);
        if (v == nullptr || p != v->fxcombisel)
            return false;
        // The page comes from the stored layer rather than from e.page, so the rebind also shows
        // the side the view node names.
        e.setParams(e.fx, v->fxlayer->value, e.code);
        return true;
    }

    // The side button's page: the other side bound and shown.
    static void showLayer(SpecEditor& e)
    {
        const Cfxnode* v = view(e);
        if (v == nullptr)
            return;
        e.setParams(e.fx, v->fxlayer->value, e.code);
        static_cast<juce::Button*>(e.control(sideButton))->setToggleState(v->fxlayer->value > 0,
                                                                          juce::dontSendNotification);
    }

    // Band b's LED: round while selected, a bar while locked, else dark.
    static void paintBandLeds(const SpecEditor& e, juce::Graphics& g)
    {
        const int sel = selected(e);
        for (int b = 0; b < bands; ++b)
        {
            const Cparam* lock = side(e, LOCK1 + 3 * b);
            // Frame 0 is dark, 1 to 5 are the round LEDs and 6 to 10 the bars. Band index 2 gives
            // 3 when selected and 8 when only locked, so selection hides the lock bar.
            const int frame = b == sel ? 1 + b : lock != nullptr && lock->value != 0 ? 6 + b : 0;
            g.drawImageAt(artwork_frame("combibandleds", frame), 280, 170 - 13 * b);
        }
    }

    static void paintCrossover(const SpecEditor& e, juce::Graphics& g)
    {
        const Cparam* spacing = side(e, XOSPC);
        const std::array<int, 4> edges = combi_crossoverEdges(spacing != nullptr ? spacing->getFloat() : 0.0f);
        constexpr int left = 519;
        constexpr int top = 174;
        int from = left;
        for (int b = 0; b < bands; ++b)
        {
            // The last band ends at 685, which is 519 plus the 166 pixels that
            // combi_crossoverEdges scales to.
            const int to = b < 4 ? left + edges[static_cast<size_t>(b)] : 685;
            g.setColour(bandColours[b]);
            g.fillRect(from, top, to - from, 6);
            from = to;
        }
        // The edge lines come last, or the band colours would paint over them.
        g.setColour(juce::Colours::black);
        for (const int edge : edges)
            g.fillRect(left + edge, top, 1, 6);
    }
};
} // namespace

// Serves both the stereo and the dual code. The plate overlay matches code 59 alone, while the
// side button is placed only for 60. The factory gives each editor its own hooks, because the
// meters and the mode belong to one window.
const EditorSpec Cfxcombi{ "Cfxcombi",
                           { { -1, -1, "combi" } },
                           { { 59, -1, "combiplate", 0, 0, 88 } },
                           combiControls(),
                           sideOffset,
                           false,
                           [] { return std::unique_ptr<EditorHooks>(new CombiHooks); } };
