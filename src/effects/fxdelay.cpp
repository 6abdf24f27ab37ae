// The delay editors. The stereo delay shows its feed mode on a small screen
// that steps the mode when pressed; the three- and four-tap delays are one
// design of twelve knobs and three lamps, placed differently.
#include "effects/fxeditors.h"

#include "effects/SpecEditor.h"
#include "model/fxunit.h"
#include "model/root.h"
#include "widgets/artwork.h"

namespace
{
constexpr int modeParam = 2;
constexpr int modeArea = 12; // the control after the twelve knobs
const juce::Point<int> screenAt{ 254, 57 };

FxControl knob(const char* strip, int k, juce::Point<int> at)
{
    return fx_knob(strip, k, at.x, at.y);
}

// Knob k of the stereo delay; knob 2 is left unbound, since parameter 2 is
// the feed mode the screen steps.
const juce::Point<int> stereoKnobAt[12] = { { 111, 55 }, { 185, 55 }, {},         { 453, 55 },
                                            { 547, 55 }, { 641, 55 }, { 111, 123 }, { 185, 123 },
                                            { 435, 123 }, { 509, 123 }, { 583, 123 }, { 657, 123 } };

std::vector<FxControl> stereoControls()
{
    std::vector<FxControl> controls;
    for (int k = 0; k < 12; ++k)
    {
        controls.push_back(knob("dlyknob42", k, stereoKnobAt[k]));
        if (k == modeParam)
            controls.back().bind = {};
    }
    FxControl screen;
    screen.kind = FxKind::Area;
    screen.x = screenAt.x;
    screen.y = screenAt.y;
    screen.width = 150;
    screen.height = 110;
    controls.push_back(screen);
    return controls;
}

class StereoDelayHooks : public EditorHooks
{
public:
    void afterBind(SpecEditor& editor) override
    {
        const Cparam* p = modeOf(editor);
        if (fx_hasChoice(p))
            mode = p->value;
    }

    bool record(SpecEditor& editor, const sMSG& msg) override
    {
        const Cparam* p = modeOf(editor);
        if (msg.kind != MSG_NOTIFY || p == nullptr || msg.payload != p)
            return false;
        mode = p->value;
        editor.repaint();
        return true;
    }

    void paintOverlay(SpecEditor&, juce::Graphics& g) override
    {
        if (mode >= 0 && mode <= 2)
            g.drawImageAt(artwork_frame("dlymodes", mode), screenAt.x, screenAt.y);
    }

    // Knob 2 is a child without a size: it never shows nor takes the mouse.
    void layout(SpecEditor& editor) override { editor.control(modeParam)->setBounds({}); }

    // ST, X, M, then back to ST.
    void clicked(SpecEditor& editor, int control) override
    {
        Cparam* p = modeOf(editor);
        if (control != modeArea || p == nullptr)
            return;
        // A step from a placeholder is no step from the console's mode.
        fx_setWhenValid(p, p->value <= 1 ? p->value + 1 : 0);
        mode = p->value;
        editor.repaint();
    }

private:
    static Cparam* modeOf(const SpecEditor& editor)
    {
        return editor.slotParam(modeParam);
    }

    int mode = 0;
};

// The tap delays: knob k on parameter k, then lamps X-Feed, Mono and Dry on
// parameters 12 to 14.
struct TapDelayLayout
{
    juce::Point<int> knobs[12];
    juce::Point<int> lamps[3];
};

const TapDelayLayout threeTap{
    { { 169, 49 }, { 131, 129 }, { 206, 129 }, { 320, 49 }, { 282, 129 }, { 357, 129 },
      { 471, 49 }, { 433, 129 }, { 508, 129 }, { 622, 49 }, { 584, 129 }, { 659, 129 } },
    { { 242, 50 }, { 242, 70 }, { 56, 140 } },
};

// Six columns of a top and a bottom knob; the third has Spread over HC.
const TapDelayLayout fourTap{
    { { 152, 49 }, { 152, 129 }, { 252, 49 }, { 252, 129 }, { 352, 129 }, { 352, 49 },
      { 452, 49 }, { 452, 129 }, { 552, 49 }, { 552, 129 }, { 652, 49 }, { 652, 129 } },
    { { 49, 78 }, { 49, 94 }, { 49, 120 } },
};

std::vector<FxControl> tapControls(const TapDelayLayout& layout)
{
    std::vector<FxControl> controls;
    for (int k = 0; k < 12; ++k)
        controls.push_back(knob("dlyknob37", k, layout.knobs[k]));
    for (int j = 0; j < 3; ++j)
        controls.push_back(fx_button("dlylamp", layout.lamps[j].x, layout.lamps[j].y,
                                     { FxSource::SlotParam, 12 + j, FxTest::Choice }));
    return controls;
}
} // namespace

const EditorSpec Cfxstdelay{ "Cfxstdelay", { { -1, -1, "dlystereo" } }, {}, stereoControls(), nullptr, false,
                             [] { return std::unique_ptr<EditorHooks>(new StereoDelayHooks); } };

const EditorSpec Cfx3tapdelay{ "Cfx3tapdelay", { { -1, -1, "dly3tap" } }, {}, tapControls(threeTap) };

const EditorSpec Cfx4tapdelay{ "Cfx4tapdelay", { { -1, -1, "dly4tap" } }, {}, tapControls(fourTap) };
