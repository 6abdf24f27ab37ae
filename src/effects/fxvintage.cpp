// The vintage editors. The vintage reverb: four faders that edit one set of
// parameters on page 1 and another on page 2, eight LED columns that show
// all eight continuous parameters at once, and a lamp panel of the input
// level and the two switches. The vintage room: twelve red seven-segment
// readouts that are also its controls, and four LED bar meters of the
// slot's inputs and outputs, on a panel it paints itself.
#include "effects/fxvintage.h"

#include "effects/SpecEditor.h"
#include "effects/fxeditors.h"
#include "effects/fxmeters.h"

#include "model/root.h"
#include "widgets/artwork.h"
#include "widgets/buttoncontrol.h"

#include <cmath>

namespace
{
constexpr int slotMeterBatch = 9; // four values per slot: two inputs, two outputs

// ---- Vintage reverb -------------------------------------------------------

// The faders' parameters on page 1, on page 2, then the LED column of each
// parameter 0-9 (-1: none).
constexpr int fxvntrev_par2fadtab[18] = { 1, 8, 9, 2, 0, 6, 7, 5, 1, 0, 6, -1, -1, 7, 3, 5, 2, 4 };
constexpr int columnOfParam = 8;

int faderParam(int page, int j) { return fxvntrev_par2fadtab[4 * (page == 1 ? 1 : 0) + j]; }

struct LedColumn
{
    int kind;
    int x;
    int y;
    int height;
    int count;
    double thresholds[16]; // in the parameter's display unit, LED 0 first
};

constexpr int levelColumn = 7;

const LedColumn columns[8] = {
    { 0, 143, 10, 190, 16, { 4.3, 3.8, 3.5, 3.2, 2.9, 2.7, 2.4, 2.1, 1.9, 1.7, 1.4, 1.1, 0.9, 0.7, 0.5, 0.4 } },
    { 1, 204, 28, 154, 13, { 115, 105, 95, 85, 75, 65, 55, 45, 35, 25, 15, 5, -5 } },
    { 2, 274, 69, 118, 4, { 1.75, 1.25, 0.75, 0.5 } },
    { 3, 334, 69, 118, 4, { 350, 125, 30, 10 } },
    { 2, 424, 69, 118, 4, { 0.75, 0.4, 0.3, 0.25 } },
    { 3, 484, 69, 118, 4, { 16400, 13800, 11800, 10000 } },
    { 2, 574, 69, 118, 4, { 88, 63, 38, 13 } },
    { 3, 634, 69, 118, 4, { 8, 0, -8, -16 } },
};

// The lit LED of column c for the display value x: the first threshold x
// reaches, or one past the last LED (none lit). Level has a dead zone round
// 0 dB, which lies between its +4 and -4 LEDs.
int litLed(int c, double x)
{
    const LedColumn& col = columns[c];
    if (c == levelColumn && x > -0.2 && x < 0.2)
        return -1;
    for (int i = 0; i < col.count; ++i)
        if (x >= col.thresholds[i])
            return i;
    return col.count;
}

// Controls: lamps 0-5, then faders 0-3.
constexpr int firstFader = 6;
constexpr float lampLevels[3] = { 0.9f, 0.5f, 0.25f }; // 0dB, -6dB, -12dB

std::vector<FxControl> vntrevControls()
{
    std::vector<FxControl> controls = {
        fx_button("vrevledred", 37, 60),    // input at 0dB
        fx_button("vrevledgreen", 37, 72),  // -6dB
        fx_button("vrevledgreen", 37, 84),  // -12dB
        fx_switch("vrevledred", 3, 37, 37),     // VINTAGE
        fx_switch("vrevledgreen", 4, 37, 119),  // Rear
        fx_switch("vrevledgreenx", 4, 37, 107), // Front: lit while Output is 0
    };
    const juce::Point<int> places[4] = { { 159, 10 }, { 289, 36 }, { 438, 36 }, { 587, 36 } };
    for (int j = 0; j < 4; ++j)
    {
        // Bound by the hooks: their parameters follow the page by table.
        FxControl fader;
        fader.kind = FxKind::Fader;
        fader.variant = j == 0 ? 8 : 9;
        fader.steps = 160;
        fader.x = places[j].x;
        fader.y = places[j].y;
        controls.push_back(fader);
    }
    return controls;
}

class VintageReverbHooks : public EditorHooks
{
public:
    void build(SpecEditor& e) override
    {
        for (int c = 0; c < 8; ++c)
        {
            column[static_cast<size_t>(c)] = std::make_unique<Cledrnd>(columns[c].kind, columns[c].count);
            e.addAndMakeVisible(*column[static_cast<size_t>(c)]);
        }
    }

    void afterBind(SpecEditor& e) override
    {
        for (int j = 0; j < 4; ++j)
        {
            if (Cparam* p = e.slotParam(faderParam(e.page, j)))
                fader(e, j).setParam(p);
            // The columns of both pages' parameters of this fader.
            showColumn(e, faderParam(0, j));
            showColumn(e, faderParam(1, j));
        }
        for (int j = 0; j < 3; ++j)
            lamp(e, j).setToggleState(false, juce::dontSendNotification);
    }

    bool record(SpecEditor& e, const sMSG& m) override
    {
        const Cparam* p = fx_changedParam(m);
        if (p == nullptr)
            return false;
        for (int j = 0; j < 4; ++j)
        {
            const int shown = faderParam(e.page, j);
            if (p == e.slotParam(shown))
            {
                FxFader& f = fader(e, j);
                f.fader.setValue(p->value, juce::dontSendNotification);
                f.repaint();
                showColumn(e, shown);
                return true;
            }
            const int other = faderParam(1 - e.page, j);
            if (p == e.slotParam(other))
            {
                showColumn(e, other);
                return true;
            }
        }
        return false;
    }

    bool meters(SpecEditor& e, const sMSG& m) override
    {
        float left = 0.0f;
        float right = 0.0f;
        if (e.fx < 0 || e.fx > 7 || !fx_meterValue(m, slotMeterBatch, 4 * e.fx, left) ||
            !fx_meterValue(m, slotMeterBatch, 4 * e.fx + 1, right))
            return false;
        const float v = std::max(left, right);
        for (int j = 0; j < 3; ++j)
            lamp(e, j).setToggleState(v >= lampLevels[j], juce::dontSendNotification);
        return true;
    }

    void layout(SpecEditor&) override
    {
        for (int c = 0; c < 8; ++c)
            column[static_cast<size_t>(c)]->setBounds(columns[c].x, columns[c].y, 9, columns[c].height);
    }

    std::array<std::unique_ptr<Cledrnd>, 8> column;

private:
    static FxFader& fader(SpecEditor& e, int j) { return *static_cast<FxFader*>(e.control(firstFader + j)); }
    static FxButton& lamp(SpecEditor& e, int j) { return *static_cast<FxButton*>(e.control(j)); }

    // The column of parameter k shows its current value.
    void showColumn(SpecEditor& e, int k)
    {
        const int c = k >= 0 && k < 10 ? fxvntrev_par2fadtab[columnOfParam + k] : -1;
        const Cparam* p = e.slotParam(k);
        if (c < 0 || c > 7 || p == nullptr)
            return;
        column[static_cast<size_t>(c)]->setLit(litLed(c, static_cast<double>(p->getFloat())));
    }
};

// ---- Vintage room ---------------------------------------------------------

constexpr int roomReadouts = 12;
constexpr int roomMeters = 4;

// Readout k's top-left corner.
const juce::Point<int> readoutPlaces[roomReadouts] = {
    { 181, 20 },  { 181, 67 },  { 181, 114 }, { 181, 161 }, { 605, 114 }, { 605, 161 },
    { 463, 20 },  { 463, 67 },  { 605, 20 },  { 605, 67 },  { 463, 114 }, { 463, 161 },
};
constexpr int meterX[roomMeters] = { 53, 72, 104, 123 };
constexpr int meterY = 44;

class VintageRoomHooks : public EditorHooks
{
public:
    void build(SpecEditor& e) override
    {
        for (int k = 0; k < roomReadouts; ++k)
        {
            readout[static_cast<size_t>(k)] = std::make_unique<Cval7seg>(k);
            e.addAndMakeVisible(*readout[static_cast<size_t>(k)]);
        }
        for (auto& m : meter)
        {
            m = std::make_unique<Cvntroommtr>();
            e.addAndMakeVisible(*m);
        }
    }

    void afterBind(SpecEditor& e) override
    {
        for (int k = 0; k < roomReadouts; ++k)
        {
            Cval7seg& r = *readout[static_cast<size_t>(k)];
            Cparam* p = e.slotParam(k);
            r.bind(p);
            if (p != nullptr)
                r.set(p->getFloat(), p->unit);
        }
    }

    bool record(SpecEditor& e, const sMSG& m) override
    {
        const Cparam* p = fx_changedParam(m);
        if (p == nullptr)
            return false;
        // Parameter 12 (Freeze) belongs to the side panel, not to this page.
        for (int k = 0; k < roomReadouts; ++k)
            if (p == e.slotParam(k))
            {
                readout[static_cast<size_t>(k)]->set(p->getFloat(), p->unit);
                return true;
            }
        return false;
    }

    bool meters(SpecEditor& e, const sMSG& m) override
    {
        if (e.fx < 0 || e.fx > 7)
            return false;
        return fx_showMeters(m, slotMeterBatch, 4 * e.fx, roomMeters,
                             [this](int j, float v) { meter[static_cast<size_t>(j)]->setMeter(v); });
    }

    void paintOverlay(SpecEditor&, juce::Graphics& g) override
    {
        g.setColour(juce::Colour(0xffededed));
        g.drawRect(0, 0, 753, 209, 1);
        g.drawRect(1, 1, 751, 2, 1);
        g.setColour(juce::Colour(0xff23262e));
        g.fillRect(1, 2, 751, 205);
        for (const juce::Point<int> screw : { juce::Point<int>{ 4, 52 }, { 4, 142 }, { 730, 52 }, { 730, 142 } })
            g.drawImageAt(artwork_image("vroomscrew"), screw.x, screw.y);
        g.drawImageAt(artwork_image("vroombay"), 28, 8);
        for (const int x : { 160, 443, 584 })
            g.drawImageAt(artwork_image("vroomcolumn"), x, 8);
        g.drawImageAt(artwork_image("vroomknob"), 314, 14);
        for (int k = 0; k < roomReadouts; ++k)
            g.drawImageAt(artwork_frame("vroomcaptions", k), readoutPlaces[k].x + 23, readoutPlaces[k].y + 27);
    }

    void layout(SpecEditor&) override
    {
        for (int k = 0; k < roomReadouts; ++k)
            readout[static_cast<size_t>(k)]->setBounds(readoutPlaces[k].x, readoutPlaces[k].y, Cval7seg::width,
                                                       Cval7seg::height);
        for (int j = 0; j < roomMeters; ++j)
            meter[static_cast<size_t>(j)]->setBounds(meterX[j], meterY, 15, 140);
    }

    std::array<std::unique_ptr<Cval7seg>, roomReadouts> readout;
    std::array<std::unique_ptr<Cvntroommtr>, roomMeters> meter;
};
} // namespace

// ---- Cledrnd ------------------------------------------------------------------

Cledrnd::Cledrnd(int ledKind, int ledCount) : kind(ledKind), count(ledCount)
{
    setInterceptsMouseClicks(false, false);
}

void Cledrnd::setLit(int led)
{
    lit = led;
    repaint();
}

void Cledrnd::paint(juce::Graphics& g)
{
    const char* const pictures = kind % 2 == 0 ? "vrevledred" : "vrevledgreen";
    const double spacing = kind < 2 ? 11.7 : 29.0;
    for (int i = 0; i < count; ++i)
        g.drawImageAt(artwork_frame(pictures, i == lit ? 1 : 0), 0, static_cast<int>(i * spacing));
}

// ---- Cval7seg -----------------------------------------------------------------

namespace
{
constexpr int digitPitch = 20;
constexpr int unitFrames = 10;
constexpr int kindLevel = 5;
constexpr int kindHiCut = 9;
} // namespace

Cval7seg::Cval7seg(int readoutKind) : SevenSeg(readoutKind)
{
    setSize(width, height);
    // The readout paints; its slider takes the drags.
    setInterceptsMouseClicks(false, true);
    slider.setSliderStyle(juce::Slider::RotaryHorizontalVerticalDrag);
    slider.setTextBoxStyle(juce::Slider::NoTextBox, true, 0, 0);
    for (const int id : { juce::Slider::thumbColourId, juce::Slider::rotarySliderFillColourId,
                          juce::Slider::rotarySliderOutlineColourId })
        slider.setColour(id, juce::Colours::transparentBlack);
    slider.addListener(this);
    addChildComponent(slider);
}

void Cval7seg::bind(Cparam* p)
{
    param = p;
    slider.setVisible(p != nullptr);
    if (p == nullptr)
        return;
    // One step beyond the top for the stepped kinds, so a drag to the end
    // reaches the maximum however the drag is rounded.
    int top = p->max + 1;
    if (p->kind == PARAM_INT)
        top = std::abs(p->max - p->min) + 1;
    else if (p->kind == PARAM_STRING)
        top = p->max;
    slider.setBounds(0, 0, 100, height);
    slider.setRange(0.0, std::max(1, top), 1.0);
    slider.setValue(p->value, juce::dontSendNotification);
}

void Cval7seg::set(float x, int unitCode)
{
    unitPicture = unitCode;
    switch (kind)
    {
    case kindLevel:
        // Rounded away from zero; the sign is shown apart.
        digits = static_cast<int>(std::fabs(x > 0.0f ? 10.0f * x + 0.5f : 10.0f * x - 0.5f));
        point = 3;
        negative = x < 0.0f;
        repaint();
        break;
    case kindHiCut:
        unitPicture = UNIT_KHZ;
        sevenseg_fill(*this, 2, x / 1000.0f);
        break;
    case 1: // Decay
    case 6: // LoMult
    case 7: // HiMult
        sevenseg_fill(*this, 2, x);
        break;
    default:
        sevenseg_fill(*this, 3, x);
        break;
    }
    if (param != nullptr)
        slider.setValue(param->value, juce::dontSendNotification);
}

void Cval7seg::paint(juce::Graphics& g)
{
    for (int k = 1; k <= 3; ++k)
        g.drawImageAt(artwork_frame("vroompoint", point == k ? 1 : 0), 15 + digitPitch * (k - 1), 20);
    const std::array<int, 4> c = cells();
    for (int i = 0; i < 4; ++i)
        g.drawImageAt(artwork_frame("vroomdigits", c[static_cast<size_t>(i)]), digitPitch * i, 0);
    const int unitFrame = unitPicture >= 0 && unitPicture < unitFrames ? unitPicture : 0;
    g.drawImageAt(artwork_frame("vroomunits", unitFrame), 80, 10);
}

void Cval7seg::sliderValueChanged(juce::Slider*)
{
    if (param == nullptr)
        return;
    const LinkedEdit mark(param);
    // The change record brings the new value back to the readout.
    param->store(param->clamp(static_cast<int>(slider.getValue())));
}

// ---- Cvntroommtr --------------------------------------------------------------

namespace
{
// The level in dB each LED needs to be exceeded, LED 0 first.
constexpr double meterSteps[Cvntroommtr::leds] = { -0.1, -1,  -2,  -4,  -6,  -8,  -10, -12, -14, -16,
                                                   -18,  -22, -26, -30, -34, -36, -42, -48, -54, -60 };
constexpr double silence = 5e-7;
constexpr int meterLedType = 4;
} // namespace

Cvntroommtr::Cvntroommtr()
{
    setInterceptsMouseClicks(false, false);
    for (auto& led : lamps)
        led = fx_meterLed(*this, meterLedType);
}

void Cvntroommtr::setMeter(float v)
{
    int a = leds;
    if (static_cast<double>(v) > silence)
    {
        const double d = 20.0 * std::log10(static_cast<double>(v));
        for (int i = 0; i < leds; ++i)
            if (d > meterSteps[i])
            {
                a = i;
                break;
            }
    }
    // One LED at a time, repainting only those that change.
    for (; boundary < a; ++boundary)
        fx_setLit(*lamps[static_cast<size_t>(boundary)], false);
    for (; a < boundary; --boundary)
        fx_setLit(*lamps[static_cast<size_t>(boundary - 1)], true);
}

void Cvntroommtr::resized()
{
    for (int i = 0; i < leds; ++i)
        lamps[static_cast<size_t>(i)]->setBounds(0, 7 * i, 15, 3);
}

// ---- The descriptions ---------------------------------------------------------

const EditorSpec Cfxvntrev{ "Cfxvntrev", { { -1, -1, "vrevpanel" } }, {}, vntrevControls(), nullptr, true,
                            fx_makeHooks<VintageReverbHooks> };

// No background picture: the hooks paint the panel.
const EditorSpec Cfxvntroom{ "Cfxvntroom", {}, {}, {}, nullptr, false, fx_makeHooks<VintageRoomHooks> };
