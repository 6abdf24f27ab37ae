// What one description can say beyond the pitch editors: pages, hiding,
// view-state bindings, code-only controls, refreshing every match, hit areas
// and meters through the hooks. A small description on the hall reverb
// (16 parameters, three pages) shows each.
#include "editor_fixture.h"

#include "effects/fxmeters.h"
#include "model/fxunit.h"
#include "widgets/artwork.h"
#include "widgets/buttoncontrol.h"
#include "widgets/rotarycontrol.h"

#include <algorithm>
#include <string>
#include <vector>

namespace
{
enum Probe : int
{
    FADER_A,     // page base + 4, hidden where that offers nothing
    FADER_B,     // page base + 5, hidden likewise
    KNOB_13,     // placed only for code 13
    BUTTON,      // view-state button 2
    AREA,        // hit area
    KNOB_FIRST,  // page base + 0
    KNOB_TWIN,   // page base + 0 as well
};

struct ProbeHooks : EditorHooks
{
    static inline int lastClick = -1;
    static inline int binds = 0;
    static inline float lastMeter = -1.0f;
    void afterBind(SpecEditor&) override { ++binds; }
    void clicked(SpecEditor&, int control) override { lastClick = control; }
    bool meters(SpecEditor& e, const sMSG& m) override { return fx_meterValue(m, 9, 4 * e.fx, lastMeter); }
};

FxControl control(FxKind kind, const char* artwork, int x, int y, FxBinding bind)
{
    FxControl c;
    c.kind = kind;
    c.artwork = artwork;
    c.x = x;
    c.y = y;
    c.bind = bind;
    return c;
}

std::vector<FxControl> probeControls()
{
    FxControl faderA = control(FxKind::Fader, nullptr, 10, 60, { FxSource::SlotParam, 4, FxTest::Hide });
    faderA.variant = 5;
    faderA.steps = 160;
    FxControl faderB = faderA;
    faderB.x = 70;
    faderB.bind.index = 5;
    FxControl only13 = control(FxKind::Rotary, "knob45", 200, 20, { FxSource::SlotParam, 1 });
    only13.codes = fx_codeBit(13);
    FxControl area = control(FxKind::Area, nullptr, 600, 10, {});
    area.width = 30;
    area.height = 20;
    return { faderA,
             faderB,
             only13,
             control(FxKind::Button, "switch2", 300, 20, { FxSource::ViewState, FXV_BTN + 2 }),
             area,
             control(FxKind::Rotary, "knob54", 400, 120, { FxSource::SlotParam, 0 }),
             control(FxKind::Rotary, "knob45", 500, 120, { FxSource::SlotParam, 0 }) };
}

const EditorSpec probe{ "probe",
                        { { 13, -1, "pitchdual" }, { -1, -1, "pitchstereo" } },
                        {},
                        probeControls(),
                        [](int page, int) { return 6 * page; },
                        true,
                        [] { return std::unique_ptr<EditorHooks>(new ProbeHooks); } };

using DescribedEditor = EditorTest;

TEST_F(DescribedEditor, PagesRebindAndHideWhatOffersNothing)
{
    setCode(0, 1); // chamber: 16 parameters on three pages
    SpecEditor editor(probe);
    ProbeHooks::binds = 0;
    struct Step
    {
        int page;
        bool fadersShown;
        int faderParams; // what the two faders stay bound to
    };
    // Page 2 reaches parameters 16 and 17, beyond the sixteen: the faders
    // hide and keep the binding they had.
    const Step steps[] = { { 0, true, 4 }, { 1, true, 10 }, { 2, false, 10 }, { 0, true, 4 } };
    for (const Step& s : steps)
    {
        SCOPED_TRACE(s.page);
        editor.setParams(0, s.page, 1);
        EXPECT_EQ(editor.control(FADER_A)->isVisible(), s.fadersShown);
        EXPECT_EQ(editor.control(FADER_B)->isVisible(), s.fadersShown);
        EXPECT_EQ(editor.boundParam(FADER_A), par(0, s.faderParams));
        EXPECT_EQ(editor.boundParam(FADER_B), par(0, s.faderParams + 1));
        EXPECT_EQ(editor.control(FADER_A)->getBounds(), juce::Rectangle<int>(10, 60, 47, 114));
        EXPECT_EQ(editor.boundParam(KNOB_FIRST), par(0, 6 * s.page));
    }
    EXPECT_EQ(ProbeHooks::binds, 4);
}

TEST_F(DescribedEditor, ControlsOfOtherCodesAreNeitherPlacedNorBound)
{
    setCode(0, 1);
    SpecEditor editor(probe);
    editor.setParams(0, 0, 1);
    EXPECT_FALSE(editor.control(KNOB_13)->isVisible());
    EXPECT_EQ(editor.boundParam(KNOB_13), nullptr);

    setCode(1, 13);
    SpecEditor dual(probe);
    dual.setParams(1, 0, 13);
    dual.setBounds(0, 0, 758, 238);
    EXPECT_TRUE(dual.control(KNOB_13)->isVisible());
    EXPECT_EQ(dual.boundParam(KNOB_13), par(1, 1));
    EXPECT_EQ(dual.control(KNOB_13)->getBounds(), juce::Rectangle<int>(200, 20, 45, 45));
}

TEST_F(DescribedEditor, RecordsRefreshEveryControlShowingThem)
{
    setCode(2, 1);
    SpecEditor editor(probe);
    editor.setParams(2, 0, 1);
    Cparam* first = par(2, 0);
    first->setInt(first->max);
    sMSG m = changeRecord(first);
    EXPECT_TRUE(editor.processMessage(&m));
    EXPECT_EQ(static_cast<FxRotary*>(editor.control(KNOB_FIRST))->currentFrame, 64);
    EXPECT_EQ(static_cast<FxRotary*>(editor.control(KNOB_TWIN))->currentFrame, 64);

    Cparam* button = local->effects[2]->fxbtn[2];
    EXPECT_EQ(editor.boundParam(BUTTON), button);
    button->setInt(1);
    sMSG b = changeRecord(button);
    b.type = NODE_LOCAL;
    EXPECT_TRUE(editor.processMessage(&b));
    EXPECT_TRUE(static_cast<FxButton*>(editor.control(BUTTON))->getToggleState());
    button->setInt(0);
    EXPECT_TRUE(editor.processMessage(&b));
    EXPECT_FALSE(static_cast<FxButton*>(editor.control(BUTTON))->getToggleState());

    Cparam* fader = par(2, 4);
    fader->setInt(fader->max);
    sMSG f = changeRecord(fader);
    EXPECT_TRUE(editor.processMessage(&f));
    EXPECT_EQ(static_cast<FxFader*>(editor.control(FADER_A))->fader.getValue(), fader->max);
}

TEST_F(DescribedEditor, HooksTakeClicksAndMeters)
{
    setCode(3, 1);
    SpecEditor editor(probe);
    editor.setParams(3, 0, 1);
    editor.setBounds(0, 0, 758, 238);
    EXPECT_EQ(editor.control(AREA)->getBounds(), juce::Rectangle<int>(600, 10, 30, 20));
    ProbeHooks::lastClick = -1;
    click(*static_cast<juce::Button*>(editor.control(AREA)));
    EXPECT_EQ(ProbeHooks::lastClick, AREA);

    float batch[32] = {};
    batch[12] = 0.5f;
    sMSG m = records_meterBatch(9, batch);
    EXPECT_TRUE(editor.processMessage(&m));
    EXPECT_EQ(ProbeHooks::lastMeter, 0.5f);
    m.index = 10;
    EXPECT_FALSE(editor.processMessage(&m)) << "a batch the hooks do not read";
}

// The place of the background an editor draws for code; an editor without
// a background picture paints the standard 753 by 209 panel itself.
juce::Rectangle<int> backgroundOf(const EditorSpec& spec, int code)
{
    for (const FxPicture& p : spec.backgrounds)
        if (p.code < 0 || p.code == code)
        {
            const ArtworkEntry* e = artwork_find(p.artwork);
            return e != nullptr ? juce::Rectangle<int>(e->width, e->height) : juce::Rectangle<int>();
        }
    return { 753, 209 };
}

// Every described editor, painted as its window shows it: the PNGs in the
// test output are there to be looked at.
TEST_F(DescribedEditor, EveryEditorPaints)
{
    int painted = 0;
    for (int code = 0; code < Cfxdsp::numTypes; ++code)
    {
        if (fx_codes[code].editor == nullptr)
            continue;
        const auto editor = openEditor(0, code);
        ASSERT_NE(editor, nullptr) << code;
        const juce::Image shot = snapshot(*editor);
        EXPECT_EQ(shot.getPixelAt(376, 104).getAlpha(), 255) << "background of code " << code;
        // The window's frame shows beside and below the background; a wider
        // background is cut at the editor's edge.
        const juce::Rectangle<int> back =
            backgroundOf(*fx_codes[code].editor, code).getIntersection(shot.getBounds());
        EXPECT_EQ(shot.getPixelAt(back.getRight() - 3, back.getCentreY()).getAlpha(), 255) << code;
        EXPECT_EQ(shot.getPixelAt(back.getRight() + 2, back.getCentreY()).getAlpha(), 0) << code;
        EXPECT_EQ(shot.getPixelAt(376, back.getBottom() + 3).getAlpha(), 0) << code;
        const juce::String name = juce::String("fx_editor_") + juce::String(code) + "_" + fx_codes[code].editorClass + ".png";
        EXPECT_TRUE(writePng(shot, name)) << name;
        ++painted;
    }
    EXPECT_GE(painted, 2);
}

// A slot whose type the console changed while connected: its parameters are
// configured for the new type and wait, not valid, for the console's values.
class AwaitingConsole : public EditorTest
{
protected:
    void SetUp() override
    {
        EditorTest::SetUp();
        fx_hooks.connected = [] { return true; };
    }
    void TearDown() override
    {
        fx_hooks.connected = nullptr;
        EditorTest::TearDown();
    }

    // Records of the slot's parameters among records, as their paths.
    static std::vector<std::string> slotParams(const std::vector<sMSG>& records, int fx)
    {
        std::vector<std::string> found;
        for (const sMSG& m : records)
            for (const Cfxpar* p : root->fxunits[fx]->pars)
                if (m.payload == p)
                    found.emplace_back(p->path);
        return found;
    }
};

// Written or announced again, a placeholder would reach the console over
// the values it holds for the new type.
TEST_F(AwaitingConsole, NoEditorWritesOrAnnouncesAParameterThatIsNotValidYet)
{
    constexpr int fx = 0; // slot 1 offers every code
    for (int code = 0; code < Cfxdsp::numTypes; ++code)
    {
        if (fx_codes[code].editor == nullptr)
            continue;
        // The lamps and mirrors of the slot's view state start all off and
        // all on: either way they have to follow the placeholders.
        for (const int lamps : { 0, 1 })
        {
            SCOPED_TRACE(testing::Message() << "code " << code << " " << fx_codes[code].editorClass << ", lamps "
                                            << lamps);
            setCode(fx, code == 0 ? 1 : 0);
            setCode(fx, code);
            for (int k = 0; k < fx_paramCount(code); ++k)
                ASSERT_FALSE(par(fx, k)->valid) << k;
            for (Cparam* button : local->effects[fx]->fxbtn)
                button->setInt(lamps);
            local->effects[fx]->fxlayer->setInt(0);
            takeRecords(queue);
            const auto editor = fx_makeEditor(code);
            ASSERT_NE(editor, nullptr);
            editor->setBounds(0, 0, 758, 238);
            std::vector<sMSG> posted;
            // Opened on each page, then rebuilt on the first.
            for (int page = 0; page <= fx_pageCount(code); ++page)
            {
                editor->setParams(fx, page % fx_pageCount(code), code);
                const std::vector<sMSG> more = deliverAll(*editor);
                posted.insert(posted.end(), more.begin(), more.end());
            }
            EXPECT_EQ(slotParams(posted, fx), std::vector<std::string>{});
            for (int k = 0; k < fx_paramCount(code); ++k)
                EXPECT_FALSE(par(fx, k)->valid) << k;
        }
    }
}
} // namespace
