// The graphic and true equaliser editors: the faders of the shown side, the
// reset, the return to 0 dB, and the analyser overlay: which slot carries
// it, the analyser source it chooses and sends, its graph set-up, and how it
// ends with the editor.
#include "editor_fixture.h"

#include "common/peer_mouse.h"

#include "effects/ChannelFx.h"
#include "model/fxunit.h"
#include "model/guiprefs.h"
#include "model/prefs.h"
#include "pageapi/MeterRequester.h"
#include "widgets/buttoncontrol.h"
#include "widgets/fadercontrol.h"
#include "widgets/rta_curve.h"

#include <initializer_list>
#include <type_traits>

namespace
{
// Runs the equaliser editors on a model and a message queue. A press or a parameter change writes
// at once and leaves records in the queue; deliver hands these to the editors, and graphs and
// button states are looked at after that. The parameter rtaongeq names the one slot that carries
// the analyser overlay, or -1, and the source that follows from it goes to rtasource and
// setrtasrc. Starting values are stored with quietly, so that no editor hears of them. GeqHostTest
// adds the effect windows, where an editor can outlive its window.
constexpr int stereoGeq = 23;
constexpr int dualGeq = 24;
constexpr int stereoTeq = 25;
constexpr int dualTeq = 26;
constexpr int sideButton = 32;

Crtaprefs& prefs() { return *root->prefs->rta; }
Cstate& stat() { return *root->stat; }

// Stores a value as if it had been there all along: its record is taken.
void quietly(CmessageQueue& queue, Cparam* p, int value)
{
    // Takes every waiting record, not just the one of p, so a change that an editor should still
    // hear of has to be delivered first.
    p->setInt(value);
    takeRecords(queue);
}

template <class T> T* childOf(juce::Component& parent, const juce::String& text = {})
{
    // Searches direct children only and gives the first match or nullptr, so graph, rta and
    // resetAll need an editor that has such a child.
    for (juce::Component* c : parent.getChildren())
        if (auto* t = dynamic_cast<T*>(c))
        {
            // Decided at compile time, because a type that is no button need not have
            // getButtonText and the call would then not compile.
            if constexpr (std::is_base_of_v<juce::Button, T>)
                if (text.isNotEmpty() && t->getButtonText() != text)
                    continue;
            return t;
        }
    return nullptr;
}

// Hands every record to each editor, as the rack tabs do.
struct Editors
{
    void processMessage(sMSG* m)
    {
        for (CEffectContent* e : list)
            e->processMessage(m);
    }
    std::vector<CEffectContent*> list;
};

class GeqTest : public EditorTest
{
protected:
    void SetUp() override
    {
        EditorTest::SetUp();
        for (Cparam* p : { prefs().options, prefs().source, prefs().pos, prefs().autogain, stat().solo,
                           stat().rtageqpost, stat().rtamodegeq, stat().selidx })
            quietly(queue, p, 0);
        // -1 and not 0, because 0 would put the overlay on slot 0.
        quietly(queue, prefs().rtaongeq, -1);
        quietly(queue, prefs().visibility, 8);
        quietly(queue, stat().rtasource, 0);
        for (int fx = 0; fx < 8; ++fx)
        {
            root->fxunits[fx]->ablink = 0;
            quietly(queue, local->effects[fx]->fxlayer, 0);
        }
    }

    // The editor of code on slot fx showing page, visible as in its window.
    std::unique_ptr<CEffectContent> open(int fx, int code, int page = 0)
    {
        auto e = openEditor(fx, code);
        // A hidden editor does not put its own signal on the analyser, so the tests need it
        // visible.
        e->setVisible(true);
        if (page != 0)
            e->setParams(fx, page, code);
        deliver({ e.get() });
        return e;
    }

    bool deliver(std::initializer_list<CEffectContent*> editors)
    {
        // The records are used up by this, so an editor that is not in the list misses them. The
        // pointers are borrowed; the caller keeps the editors.
        Editors fan{ editors };
        return records_deliver(queue, fan);
    }

    static FxFader& fader(CEffectContent& e, int k) { return *static_cast<FxFader*>(static_cast<SpecEditor&>(e).control(k)); }
    static CrtaCurve& graph(CEffectContent& e) { return *childOf<CrtaCurve>(e); }
    static kButton& rta(CEffectContent& e) { return *childOf<kButton>(e, "RTA"); }
    static kButton& resetAll(CEffectContent& e) { return *childOf<kButton>(e, "Reset All"); }

    // The overlay on slot fx: its record reaches the editor.
    void overlayOn(CEffectContent& e, int fx)
    {
        prefs().rtaongeq->setInt(fx);
        deliver({ &e });
    }
};

TEST_F(GeqTest, FadersEditTheShownSide)
{
    // On page 1 of a dual type fader k edits parameter 32 + k, so fader 5 edits 37. The side
    // button shows for the dual types alone.
    struct Case
    {
        int code;
        int page;
        int first;
        bool side;
    } cases[] = {
        { stereoGeq, 0, 0, false }, { stereoTeq, 0, 0, false }, { dualGeq, 0, 0, true },
        { dualGeq, 1, 32, true },   { dualTeq, 1, 32, true },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "code " << c.code << " page " << c.page);
        auto e = open(1, c.code, c.page);
        auto& spec = static_cast<SpecEditor&>(*e);
        for (int k = 0; k < 32; ++k)
            ASSERT_EQ(spec.boundParam(k), par(1, c.first + k)) << k;
        EXPECT_EQ(spec.control(sideButton)->isVisible(), c.side);
        if (c.side)
        {
            EXPECT_EQ(local->effects[1]->fxlayer->value, c.page);
            EXPECT_EQ(static_cast<FxButton*>(spec.control(sideButton))->getToggleState(), c.page == 1);
        }
        EXPECT_EQ(fader(*e, 5).getBounds(), juce::Rectangle<int>(35 + 21 * 5, 40, 19, 126));
        // Fader 31 breaks the 21-pixel step: 35 + 21 x 31 would be 686, where the graph ends, and
        // it stands at 700, to the right of it.
        EXPECT_EQ(fader(*e, 31).getBounds(), juce::Rectangle<int>(700, 40, 19, 126));
        EXPECT_EQ(fader(*e, 0).topValue, 60);
    }
}

TEST_F(GeqTest, ResetAllClearsTheShownSideAndTheLinkedOne)
{
    // Linked, both halves are cleared from either page; unlinked, just the shown one, such as 32
    // to 63 on page 1.
    struct Case
    {
        int page;
        bool linked;
        int firstReset;
        int lastReset;
    } cases[] = { { 1, false, 32, 63 }, { 1, true, 0, 63 }, { 0, false, 0, 31 }, { 0, true, 0, 63 } };
    if (!haveDisplay())
        GTEST_SKIP() << "needs a display (run under xvfb-run)";
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "page " << c.page << " linked " << c.linked);
        auto e = open(4, dualGeq, c.page);
        for (int k = 0; k < 64; ++k)
            par(4, k)->setInt(44);
        root->fxunits[4]->ablink = c.linked ? 1 : 0;
        // Drops the records of the 64 writes above, so that those found after the click come from
        // the reset.
        takeRecords(queue);
        click(resetAll(*e));
        for (int k = 0; k < 64; ++k)
            ASSERT_EQ(par(4, k)->value, k >= c.firstReset && k <= c.lastReset ? 30 : 44) << k;
        EXPECT_FALSE(takeRecords(queue).empty()) << "the console hears the reset";
    }
}

TEST_F(GeqTest, DoubleClickOrAltClickPutsABandBackToZero)
{
    if (!haveDisplay())
        GTEST_SKIP() << "needs a display (run under xvfb-run)";
    auto e = open(0, stereoGeq);
    // Clicks go in through the window's peer, so the editor needs a real window; the click count
    // and the Alt key then take JUCE's own path.
    e->addToDesktop(0);
    ASSERT_NE(e->getPeer(), nullptr);
    PeerMouse mouse;
    struct Case
    {
        int band;
        juce::ModifierKeys keys;
        int clicks;
    } cases[] = { { 3, {}, 2 }, { 12, juce::ModifierKeys::altModifier, 1 } };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.band);
        par(0, c.band)->setInt(52);
        deliver({ e.get() });
        const auto cap = fader(*e, c.band).getBounds().getCentre().toFloat();
        mouse.click(*e->getPeer(), cap, c.keys, c.clicks);
        pumpMessages();
        EXPECT_EQ(par(0, c.band)->value, 30);
    }
    e->removeFromDesktop();
}

TEST_F(GeqTest, RtaPressedTwiceTurnsTheOverlayOnAndOff)
{
    if (!haveDisplay())
        GTEST_SKIP() << "needs a display (run under xvfb-run)";
    // Source 5 with pos 1 means strip 3 after its equaliser: 0 is the selection and 1 the monitor,
    // so strips start at 2, and after adds 98.
    quietly(queue, prefs().source, 5);
    quietly(queue, prefs().pos, 1);
    auto e = open(6, stereoGeq);
    EXPECT_FALSE(graph(*e).isVisible());

    click(rta(*e));
    EXPECT_EQ(prefs().rtaongeq->value, 6);
    deliver({ e.get() });
    EXPECT_TRUE(graph(*e).isVisible());
    EXPECT_TRUE(rta(*e).getToggleState());
    // Each slot has two sources from 74 on, side A and side B, so slot 6 starts at 74 + 2 x 6 =
    // 86.
    EXPECT_EQ(root->action->setrtasrc->value, 74 + 12);

    click(rta(*e));
    EXPECT_EQ(prefs().rtaongeq->value, -1);
    // Switching off restores the analyser's own source at the press, before any record is
    // delivered.
    EXPECT_EQ(stat().rtasource->value, 3 + 98) << "strip 3 after its equaliser";
    EXPECT_EQ(root->action->setrtasrc->value, 3 + 98);
    deliver({ e.get() });
    EXPECT_FALSE(graph(*e).isVisible());
    EXPECT_FALSE(rta(*e).getToggleState());
}

TEST_F(GeqTest, OneSlotCarriesTheOverlay)
{
    if (!haveDisplay())
        GTEST_SKIP() << "needs a display (run under xvfb-run)";
    auto three = open(3, stereoGeq);
    auto five = open(5, dualTeq);
    overlayOn(*three, 3);
    deliver({ five.get() });
    ASSERT_TRUE(graph(*three).isVisible());
    ASSERT_TRUE(rta(*three).getToggleState());

    click(rta(*five));
    // Both editors get the records: three has to learn that slot 5 took the overlay over.
    deliver({ three.get(), five.get() });
    EXPECT_FALSE(graph(*three).isVisible());
    EXPECT_FALSE(rta(*three).getToggleState());
    EXPECT_TRUE(graph(*five).isVisible());
    EXPECT_TRUE(rta(*five).getToggleState());
    EXPECT_EQ(stat().rtasource->value, 74 + 10);
}

TEST_F(GeqTest, TheOverlayChoosesItsAnalyserSource)
{
    // Option 32 lets a solo take the monitor, 72, and option 4 follows the analyser's own source;
    // with neither, slot 2 uses its own signal, 74 + 4 = 78 for side A and 79 for B. While the
    // overlay is on, post alone decides whether 98 is added, not pos, which is 0 throughout. In
    // the last row source -1 keeps the current strip but applies post: 128 becomes 30.
    struct Case
    {
        const char* what;
        int page;
        int options;
        int solo;
        int post;
        int source;
        int current;
        int expected;
    } cases[] = {
        { "own signal, side A, after", 0, 0, 0, 1, 0, 0, 74 + 4 + 98 },
        { "own signal, side B, after", 1, 0, 0, 1, 0, 0, 75 + 4 + 98 },
        { "own signal before", 0, 0, 0, 0, 0, 0, 78 },
        { "solo priority with a solo", 0, 32, 1, 0, 0, 0, 72 },
        { "solo priority with a solo, after", 0, 32, 1, 1, 0, 0, 72 + 98 },
        { "solo priority, nothing soloed", 0, 32, 0, 0, 0, 0, 78 },
        { "a solo without solo priority", 0, 0, 1, 0, 0, 0, 78 },
        { "the analyser's source: a strip", 0, 4, 0, 1, 5, 0, 3 + 98 },
        { "the analyser's source: the selection", 0, 4, 0, 0, 0, 0, 7 },
        { "the analyser's source: the monitor", 0, 4, 0, 0, 1, 0, 72 },
        { "the analyser's source: none keeps the current one", 0, 4, 0, 0, -1, 30 + 98, 30 },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        quietly(queue, prefs().rtaongeq, -1);
        quietly(queue, prefs().options, c.options);
        quietly(queue, stat().solo, c.solo);
        quietly(queue, stat().rtageqpost, c.post);
        quietly(queue, prefs().source, c.source);
        quietly(queue, stat().selidx, 7);
        quietly(queue, stat().rtasource, c.current);
        auto e = open(2, dualGeq, c.page);
        overlayOn(*e, 2);
        EXPECT_EQ(stat().rtasource->value, c.expected);
        EXPECT_EQ(root->action->setrtasrc->value, c.expected);
        // Destroying the editor hands the overlay back and writes records; these are dropped so
        // that the next row starts fresh.
        e.reset();
        takeRecords(queue);
    }
}

TEST_F(GeqTest, TheSourceFollowsTheTapAndTheSolo)
{
    quietly(queue, prefs().options, 32);
    auto e = open(2, stereoGeq);
    overlayOn(*e, 2);
    ASSERT_EQ(stat().rtasource->value, 78);
    stat().rtageqpost->setInt(1);
    deliver({ e.get() });
    EXPECT_EQ(stat().rtasource->value, 78 + 98);
    EXPECT_TRUE(childOf<rButton>(*e)->buttons[1]->getToggleState());
    stat().solo->setInt(1);
    deliver({ e.get() });
    EXPECT_EQ(stat().rtasource->value, 72 + 98);

    // Without the overlay a solo leaves the source alone.
    prefs().rtaongeq->setInt(-1);
    deliver({ e.get() });
    // 40 is a marker; the solo below would turn it into something else if the editor still acted
    // on it.
    quietly(queue, stat().rtasource, 40);
    stat().solo->setInt(0);
    deliver({ e.get() });
    EXPECT_EQ(stat().rtasource->value, 40);
}

TEST_F(GeqTest, AHiddenEditorLeavesTheAnalyserOnItsOwnSource)
{
    quietly(queue, prefs().source, 1);
    auto e = open(2, stereoGeq);
    e->setVisible(false);
    overlayOn(*e, 2);
    EXPECT_EQ(stat().rtasource->value, 72);
}

TEST_F(GeqTest, TheGraphIsSetUpFromTheAnalyserPreferences)
{
    quietly(queue, prefs().visibility, 12);
    quietly(queue, prefs().gain, 5); // 30 dB
    auto e = open(0, stereoGeq);
    CrtaCurve& g = graph(*e);
    // Set to the wrong values on purpose, to show that the set-up puts both back.
    g.showGrid = true;
    g.countdown = 9;
    overlayOn(*e, 0);
    EXPECT_EQ(g.getBounds(), juce::Rectangle<int>(35, 40, 651, 126));
    EXPECT_FLOAT_EQ(g.opacity, 12 * 0.0625f);
    EXPECT_EQ(g.edges[0], 0);
    // Edge k is k x 651 / 100 rounded down: 6.51 gives 6 and 325.5 gives 325.
    EXPECT_EQ(g.edges[1], 6);
    EXPECT_EQ(g.edges[50], 325);
    EXPECT_EQ(g.edges[100], 651);
    EXPECT_EQ(g.scale, 126 * 128 / 44);
    EXPECT_EQ(g.maxOffset, 46);
    EXPECT_FALSE(g.autoGain);
    // 256 steps make 1 dB, so this is 10752, below the limit of 46 x 256 = 11776.
    EXPECT_EQ(g.offset, 30 * 256 + 3072) << "12 dB plus the gain, within 46 dB";
    EXPECT_EQ(g.countdown, 0);
    EXPECT_FALSE(g.showGrid);
    EXPECT_FALSE(g.spectrogram);
    ASSERT_NE(g.dataSource, nullptr);
    EXPECT_EQ(g.dataSource()[0], -32768);

    // Automatic gain keeps the offset it reached; one newly on is held to 46 dB.
    prefs().autogain->setInt(1);
    g.offset = 20000;
    e->setParams(0, 0, stereoGeq);
    EXPECT_TRUE(g.autoGain);
    // 20000 is above the limit and comes down to 11776; the 5000 below is under it and stays.
    EXPECT_EQ(g.offset, 11776);
    g.offset = 5000;
    e->setParams(0, 0, stereoGeq);
    EXPECT_EQ(g.offset, 5000);

    prefs().visibility->setInt(4);
    deliver({ e.get() });
    EXPECT_FLOAT_EQ(g.opacity, 0.25f);
}

TEST_F(GeqTest, SpecSwitchesTheGraphToTheSpectrogram)
{
    auto e = open(0, stereoTeq);
    overlayOn(*e, 0);
    auto* spec = childOf<tButton>(*e);
    ASSERT_NE(spec, nullptr);
    EXPECT_EQ(spec->param, stat().rtamodegeq);
    stat().rtamodegeq->setInt(1);
    deliver({ e.get() });
    EXPECT_TRUE(graph(*e).spectrogram);
    EXPECT_TRUE(spec->getToggleState());
    EXPECT_EQ(graph(*e).specImage.getBounds(), juce::Rectangle<int>(0, 0, 651, 126));
    // The faders stay above the graph.
    EXPECT_GT(e->getIndexOfChildComponent(&fader(*e, 0)), e->getIndexOfChildComponent(&graph(*e)));
    // A higher child index is nearer the front, so mouse clicks reach the faders and not the
    // graph.
    EXPECT_GT(e->getIndexOfChildComponent(&fader(*e, 31)), e->getIndexOfChildComponent(&graph(*e)));
}

TEST_F(GeqTest, AnalyserFramesFillTheSharedBandsOverlayOrNot)
{
    auto off = open(1, stereoGeq);
    auto on = open(0, stereoGeq);
    overlayOn(*on, 0);
    deliver({ off.get() });
    juce::uint32 words[CrtaCurve::bands / 2];
    // Two bands share a word, the even one in the low half: word 49 holds band 98, -12544, and
    // band 99. The casts to 16 bits come first, as the sign bits of a negative value would
    // otherwise spill into the upper half.
    for (int i = 0; i < CrtaCurve::bands / 2; ++i)
        words[i] = static_cast<juce::uint16>(-256 * i) | static_cast<juce::uint32>(static_cast<juce::uint16>(-7)) << 16;
    sMSG frame = records_meterBatch(15, words);
    graph(*on).newData = false;
    // The frame goes to the editor without the overlay, yet the values are read back through the
    // other one's graph, as both share one band array.
    EXPECT_FALSE(off->processMessage(&frame)) << "no fader changes";
    const int16_t* bands = graph(*on).dataSource();
    EXPECT_EQ(bands[0], 0);
    EXPECT_EQ(bands[1], -7);
    EXPECT_EQ(bands[98], -256 * 49);
    EXPECT_FALSE(graph(*on).newData) << "only the receiving editor's graph is marked";
    on->processMessage(&frame);
    EXPECT_TRUE(graph(*on).newData);

    juce::uint32 other[CrtaCurve::bands / 2] = {};
    for (const int batch : { 14, 16 })
    {
        // Neighbours of batch 15. Their zeros would replace the -7 if they were taken for analyser
        // data.
        sMSG m = records_meterBatch(batch, other);
        on->processMessage(&m);
        EXPECT_EQ(bands[1], -7) << batch;
    }
}

TEST_F(GeqTest, TheEditorHandsTheOverlayBackWhenItGoes)
{
    quietly(queue, prefs().source, 1);
    auto e = open(4, stereoGeq);
    overlayOn(*e, 4);
    ASSERT_EQ(stat().rtasource->value, 74 + 8);
    e.reset();
    EXPECT_EQ(prefs().rtaongeq->value, -1);
    EXPECT_EQ(stat().rtasource->value, 72);
    EXPECT_EQ(root->action->setrtasrc->value, 72);

    // An editor without the overlay leaves it where it is.
    auto other = open(5, stereoGeq);
    quietly(queue, prefs().rtaongeq, 2);
    other.reset();
    EXPECT_EQ(prefs().rtaongeq->value, 2);
}

TEST_F(GeqTest, DuringTeardownTheOverlayIsRememberedAndNothingPosted)
{
    auto e = open(4, stereoGeq);
    overlayOn(*e, 4);
    const int source = stat().rtasource->value;
    ui::qmain = nullptr; // the main view's teardown empties the queue first
    e.reset();
    ui::qmain = &queue;
    // A handing back would have set -1 and changed the source, as the test above shows.
    EXPECT_EQ(prefs().rtaongeq->value, 4) << "the stored preferences reopen the window with its overlay";
    EXPECT_EQ(stat().rtasource->value, source);
    EXPECT_TRUE(takeRecords(queue).empty());
}

// The windows as the host shows them: the editor outlives its window and is
// replaced when the window is shown again.
class GeqHostTest : public GeqTest
{
protected:
    void SetUp() override
    {
        if (!haveDisplay())
            GTEST_SKIP() << "needs a display (run under xvfb-run)";
        GeqTest::SetUp();
        fxwindow_hooks.usableState = [](const juce::String& s) { return std::optional<juce::String>(s); };
        for (int fx = 0; fx < Cchanfx::slots; ++fx)
        {
            root->guiprefs->windows[EffectWindow::firstEntry + fx]->actpage->setInt(0);
            // The rack tab makes these boxes for its slots; no tab is built here, so the fixture
            // does it.
            pFxInfoLeft[static_cast<size_t>(fx)] = std::make_unique<Cfxinfobox>(fx, 0);
            pFxInfoRight[static_cast<size_t>(fx)] = std::make_unique<Cfxinfobox>(fx, 1);
        }
        takeRecords(queue);
    }

    void TearDown() override
    {
        // GoogleTest calls TearDown even when SetUp was skipped. The base set-up has not run then,
        // so its teardown must not either.
        if (!haveDisplay())
            return;
        // The windows and editors go while the hooks and the model they use are still in place.
        Cchanfx::deleteSlotObjects();
        fxwindow_hooks = {};
        GeqTest::TearDown();
    }

    // The pointer is good only until the next show of the slot, which replaces the editor, so the
    // tests fetch it anew each time.
    static CEffectContent* editor(int fx) { return pFxContent[static_cast<size_t>(fx)].get(); }

    void show(int fx)
    {
        Cchanfx::showEffectWindow(fx, true);
        deliver({ editor(fx) });
    }
};

TEST_F(GeqHostTest, ClosingKeepsTheOverlayAndShowingAgainStartsWithoutIt)
{
    setCode(1, dualGeq);
    show(1);
    click(rta(*editor(1)));
    deliver({ editor(1) });
    ASSERT_TRUE(graph(*editor(1)).isVisible());

    fxpage[1]->closeButtonPressed();
    EXPECT_EQ(prefs().rtaongeq->value, 1) << "the editor lives on with its window closed";

    show(1);
    // The old editor is destroyed when it is replaced, and it hands the overlay back as it goes.
    EXPECT_EQ(prefs().rtaongeq->value, -1);
    EXPECT_FALSE(graph(*editor(1)).isVisible());
    EXPECT_FALSE(rta(*editor(1)).getToggleState());
}

TEST_F(GeqHostTest, AFirstShowingTakesUpAnOverlayAlreadySet)
{
    setCode(3, stereoTeq);
    quietly(queue, prefs().rtaongeq, 3);
    show(3);
    // quietly left no record, so the editor must have read rtaongeq by itself while being opened.
    EXPECT_TRUE(graph(*editor(3)).isVisible());
    EXPECT_TRUE(rta(*editor(3)).getToggleState());
    EXPECT_EQ(stat().rtasource->value, 74 + 6);
    EXPECT_EQ(graph(*editor(3)).edges[100], 651);
}
// The overlay's batch is among those asked for again when the link comes
// up while its window shows it; not while the window is closed.
TEST_F(GeqHostTest, AShownOverlayIsAskedForAgainWhenTheLinkComesUp)
{
    constexpr size_t analyserBatch = 15;
    setCode(2, stereoGeq);
    show(2);
    EXPECT_FALSE(meterrequesters_shown()[analyserBatch]) << "no overlay";
    click(rta(*editor(2)));
    deliver({ editor(2) });
    ASSERT_TRUE(graph(*editor(2)).isVisible());
    EXPECT_TRUE(meterrequesters_shown()[analyserBatch]);

    fxpage[2]->closeButtonPressed();
    EXPECT_EQ(prefs().rtaongeq->value, 2);
    EXPECT_FALSE(meterrequesters_shown()[analyserBatch]) << "closed";
}
} // namespace
