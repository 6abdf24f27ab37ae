// The graphic and true equalisers: 31 band faders and a level fader, on two
// sides for the dual codes, and the console's analyser laid over the band
// faders of the one slot the analyser preferences name (rtaongeq). Turning
// the overlay on also points the console's analyser at the signal this
// equaliser processes, so the editor keeps the analyser source in step.
#include "effects/SpecEditor.h"
#include "effects/fxeditors.h"

#include "link/OscCom.h"
#include "link/OscSubscription.h"
#include "model/fxunit.h"
#include "model/local.h"
#include "model/prefs.h"
#include "model/root.h"
#include "pageapi/MeterRequester.h"
#include "widgets/buttoncontrol.h"
#include "widgets/fadercontrol.h"
#include "widgets/rta_curve.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr int faderCount = 32; // 31 bands from 20 Hz up, then the level
constexpr int bandCount = 31;
constexpr int sideButton = faderCount; // control index after the faders
constexpr int stepCount = 60;
constexpr int zeroDb = 30;
constexpr int sidePars = 32;
constexpr int geqFader = 4; // the page draws the fader slot

constexpr int stereoGeq = 23;
constexpr int dualGeq = 24;
constexpr int stereoTeq = 25;
constexpr int dualTeq = 26;

constexpr int analyserBatch = 15;
constexpr int monitorSource = 72;
constexpr int firstGeqSource = 74; // side A of slot 0; side B follows
constexpr int postTaps = 98;
constexpr int followsAnalyser = 4; // bits of /-prefs/rta/options
constexpr int soloPriority = 32;
constexpr int16_t emptyBand = -32768;
constexpr int gainBase = 3072;  // 12 dB in 1/256 dB
constexpr int maxOffset = 11776; // 46 dB
constexpr int graphRange = 46;
constexpr int shownRange = 44; // dB over the graph's height
constexpr float opacityStep = 0.0625f;

const juce::Colour litBlue(0xff63a9ff);
const juce::Colour panelInk(0xffededed);
const juce::Rectangle<int> graphArea(35, 40, 651, 126);

const char* position_txt[] = { "Pre", "Post" };

// The newest analyser frame, shared by every equaliser editor; it keeps
// the last frame received for the whole run.
int16_t bufRta[CrtaCurve::bands];

const int16_t* getRtaCurve() { return bufRta; }

bool isDual(int code) { return code == dualGeq || code == dualTeq; }

int firstParam(int page, int code) { return isDual(code) ? sidePars * page : 0; }

std::vector<FxControl> geqControls()
{
    std::vector<FxControl> controls;
    for (int k = 0; k < faderCount; ++k)
    {
        FxControl fader;
        fader.kind = FxKind::Fader;
        fader.variant = geqFader;
        fader.steps = stepCount;
        fader.x = k < bandCount ? 35 + 21 * k : 700;
        fader.y = 40;
        fader.bind = { FxSource::SlotParam, k, FxTest::Always };
        controls.push_back(fader);
    }
    FxControl side = fx_button("geqside", 33, 9, fx_view(FXV_LAYER));
    side.codes = fx_codeBit(dualGeq) | fx_codeBit(dualTeq);
    controls.push_back(side);
    return controls;
}

std::vector<FxPicture> geqPictures()
{
    std::vector<FxPicture> pictures;
    auto add = [&pictures](const char* name, int x, int y, int code = -1) {
        FxPicture p;
        p.code = code;
        p.artwork = name;
        p.x = x;
        p.y = y;
        pictures.push_back(p);
    };
    for (const juce::Point<int> at : { juce::Point<int>(3, 52), { 3, 142 }, { 733, 52 }, { 733, 142 } })
        add("geqscrew", at.x, at.y);
    add("geqbands", 39, 168);
    add("geqmaster", 704, 166);
    for (const int x : { 31, 685, 696, 698, 719, 721 })
        add("geqdivider", x, 40);
    for (int k = 0; k < bandCount; ++k)
    {
        add("geqdivider", 33 + 21 * k, 40);
        add("geqslot", 35 + 21 * k, 40);
    }
    add("geqdivider", 684, 40);
    add("geqdivider", 698, 40);
    add("geqslot", 700, 40);
    add("geqhead", 280, 9, stereoGeq);
    add("teqhead", 280, 9, stereoTeq);
    add("geqdualhead", 290, 9, dualGeq);
    add("teqdualhead", 290, 9, dualTeq);
    return pictures;
}

Crtaprefs& rtaPrefs() { return *root->prefs->rta; }

bool soloRules()
{
    return (rtaPrefs().options->value & soloPriority) != 0 && root->stat->solo->value != 0;
}

// The analyser window's own source without its tap: "none" (-1) keeps the
// console's current source, as the analyser page does.
int windowSourceBase()
{
    const int source = rta_windowSource();
    return rtaPrefs().pos->value != 0 ? source - postTaps : source;
}

class GeqHooks : public EditorHooks, public MeterRequester, private juce::Button::Listener
{
public:
    ~GeqHooks() override
    {
        // While the main view tears down (queue and link gone) the
        // preference keeps its value, so that the stored preferences bring
        // the overlay back with the window.
        if (editor == nullptr || ui::qmain == nullptr || !carriesOverlay())
            return;
        rtaPrefs().rtaongeq->setInt(-1);
        setRtaSource();
    }

    void build(SpecEditor& e) override
    {
        editor = &e;
        for (int k = 0; k < faderCount; ++k)
            fader(k).fader.setDoubleClickReturnValue(true, zeroDb, juce::ModifierKeys::altModifier);
        for (kButton* b : { &resetAll, &rta })
        {
            e.addAndMakeVisible(*b);
            b->addListener(this);
        }
        e.addAndMakeVisible(position);
        position.setParam(root->stat->rtageqpost);
        e.addAndMakeVisible(spec);
        spec.setParam(root->stat->rtamodegeq);
        e.addChildComponent(graph);
        graph.setBounds(graphArea);
    }

    void afterBind(SpecEditor& e) override
    {
        if (carriesOverlay())
            initRta();
        if (!isDual(e.code) || local == nullptr || e.fx < 0 || e.fx > 7)
            return;
        Cparam* layer = local->effects[e.fx]->fxlayer;
        layer->setInt(e.page);
        static_cast<FxButton*>(e.control(sideButton))->setToggleState(layer->value > 0, juce::dontSendNotification);
    }

    // The analyser's batch while the overlay shows.
    void addShownBatches(MeterBatches& batches) const override
    {
        if (meterrequester_onScreen(graph))
            batches.set(analyserBatch);
    }

    bool meters(SpecEditor&, const sMSG& m) override
    {
        if (m.index != analyserBatch || m.payload == nullptr)
            return false;
        CrtaCurve::unpackBands(m.payload, bufRta);
        graph.newData = true;
        graph.repaint();
        return false;
    }

    bool record(SpecEditor& e, const sMSG& m) override
    {
        const Cparam* p = fx_changedParam(m);
        if (p == nullptr)
            return false;
        Cstate& stat = *root->stat;
        if (p == stat.rtamodegeq)
        {
            graph.spectrogram = p->value != 0;
            graph.resized();
            graph.repaint();
            spec.setToggleState(p->value == 1, juce::dontSendNotification);
            fadersToFront();
        }
        else if (p == stat.rtageqpost || p == stat.solo)
        {
            if (carriesOverlay())
                setRtaSource();
            graph.repaint();
            position.setValue();
        }
        else if (p == rtaPrefs().rtaongeq)
        {
            if (p->value == e.fx)
            {
                initRta();
                graph.setVisible(true);
                fadersToFront();
            }
            else
            {
                graph.setVisible(false);
                rta.setToggleState(false, juce::dontSendNotification);
            }
        }
        else if (p == rtaPrefs().visibility)
            graph.opacity = static_cast<float>(p->value) * opacityStep;
        return false;
    }

    void layout(SpecEditor&) override
    {
        graph.setBounds(graphArea.withHeight(fader(0).innerHeight));
        graph.setVisible(carriesOverlay());
        resetAll.setBounds(140, 10, 80, 20);
        rta.setBounds(540, 10, 50, 20);
        position.setBounds(600, 10, 90, 20);
        spec.setBounds(700, 10, 50, 20);
        fadersToFront();
    }

    kButton resetAll{ "Reset All", litBlue };
    kButton rta{ "RTA", litBlue };
    rButton position{ false, position_txt, 2, 45, panelInk };
    tButton spec{ "Spec", 0 };
    CrtaCurve graph;

private:
    FxFader& fader(int k) const { return *static_cast<FxFader*>(editor->control(k)); }

    bool carriesOverlay() const { return root != nullptr && rtaPrefs().rtaongeq->value == editor->fx; }

    void buttonClicked(juce::Button* b) override
    {
        if (b == &resetAll)
            resetAllFader();
        else if (carriesOverlay())
        {
            rtaPrefs().rtaongeq->setInt(-1);
            setRtaSource();
        }
        else
            // Its change record starts the overlay here and ends it in the
            // editor that carried it.
            rtaPrefs().rtaongeq->setInt(editor->fx);
    }

    void resetAllFader()
    {
        const int fx = editor->fx;
        if (fx < 0 || fx > 7)
            return;
        Cfxunit& unit = *root->fxunits[fx];
        const int first = firstParam(editor->page, editor->code);
        for (int k = 0; k < faderCount; ++k)
            unit.pars[first + k]->setFloat(0.0f);
        if (unit.ablink == 0)
            return;
        const int other = first == 0 ? sidePars : 0;
        for (int k = 0; k < faderCount; ++k)
            unit.pars[other + k]->setFloat(0.0f);
    }

    void initRta()
    {
        std::fill(std::begin(bufRta), std::end(bufRta), emptyBand);
        graph.dataSource = &getRtaCurve;
        graph.spectrogram = root->stat->rtamodegeq->value != 0;
        graph.resized();
        graph.opacity = static_cast<float>(rtaPrefs().visibility->value) * opacityStep;
        const float step = static_cast<float>(graph.getWidth()) / static_cast<float>(CrtaCurve::bands);
        float x = 0.0f;
        for (int& edge : graph.edges)
        {
            edge = static_cast<int>(x);
            x += step;
        }
        graph.scale = graph.getHeight() * 128 / shownRange;
        graph.maxOffset = graphRange;
        if (rtaPrefs().autogain->value != 0)
        {
            if (!graph.autoGain)
                graph.offset = std::clamp(graph.offset, 0, maxOffset);
            graph.autoGain = true;
        }
        else
        {
            graph.autoGain = false;
            const int gain = static_cast<int>(std::trunc(rtaPrefs().gain->getFloat()));
            graph.offset = std::clamp(256 * gain + gainBase, 0, maxOffset);
        }
        graph.countdown = 0;
        graph.showGrid = false;
        graph.clearSpecImage();
        setRtaSource();
        if (osc_subs != nullptr)
            osc_subs->send_metersrequest(analyserBatch);
        rta.setToggleState(true, juce::dontSendNotification);
    }

    // The source the overlay measures: this equaliser's own signal, or the
    // analyser window's source when the options say so; the window's
    // source and tap when the overlay is elsewhere.
    void setRtaSource()
    {
        Cstate& stat = *root->stat;
        int s;
        if (editor->isVisible() && carriesOverlay())
        {
            int base;
            if (soloRules())
                base = monitorSource;
            else if ((rtaPrefs().options->value & followsAnalyser) != 0)
                base = windowSourceBase();
            else
                base = firstGeqSource + 2 * editor->fx + (editor->page == 1 ? 1 : 0);
            s = stat.rtageqpost->value != 0 ? base + postTaps : base;
        }
        else
            s = rta_windowSource();
        stat.rtasource->setInt(s);
        Cparam* command = root->action->setrtasrc;
        command->setInt(stat.rtasource->value);
        // "-action" values never leave through the queue.
        osc::sendDirect(command);
    }

    void fadersToFront()
    {
        for (int k = 0; k < faderCount; ++k)
            fader(k).toFront(false);
    }

    SpecEditor* editor = nullptr;
};

std::unique_ptr<EditorHooks> makeGeqHooks() { return std::make_unique<GeqHooks>(); }
} // namespace

const EditorSpec Cfxgeq{ "Cfxgeq", { { -1, -1, "geqpanel" } }, geqPictures(), geqControls(), &firstParam, false,
                         &makeGeqHooks };
