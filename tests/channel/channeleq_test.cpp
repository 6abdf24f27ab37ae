// The EQ tab: what each strip kind shows, the selected band across strips,
// crossover columns, the flat toggles, RESET, and the analyser overlay's
// source, frames and meter subscription.
#include "channel_env.h"
#include "link_env.h"

#include "channel/ChannelEq.h"
#include "model/guiprefs.h"
#include "widgets/alertbox.h"

#include <string>

namespace
{
using Sent = std::vector<std::string>;

constexpr int flatGain = 60; // gain index of 0 dB
constexpr int peq = 2;       // type index of "PEQ"

std::string text(const Cparam* p)
{
    char buffer[256] = {};
    p->getString(buffer);
    return buffer;
}

// Answers every question as told and keeps what was asked.
class Answering : public AlertResponder
{
public:
    void showWarning(const juce::String&, const juce::String&) override {}
    bool askOkCancel(const juce::String& title, const juce::String& message) override
    {
        asked.push_back((title + "|" + message).toStdString());
        return answer;
    }

    bool answer = false;
    std::vector<std::string> asked;
};

class ChannelEqTest : public ChannelTest
{
protected:
    void SetUp() override
    {
        ChannelTest::SetUp();
        Crtaprefs* rta = root->prefs->rta;
        for (auto [p, v] : { std::pair<Cparam*, int>{ rta->rtaoneq, 0 }, { rta->rtaongeq, -1 }, { rta->source, 0 },
                             { rta->pos, 0 }, { rta->options, 0 }, { root->stat->rtaeqpre, 1 },
                             { root->stat->solo, 0 }, { root->stat->rtasource, 0 }, { local->chan->eqband, 0 } })
            quietly(p, v);
        for (Cwindowstate* w : root->guiprefs->windows)
            quietly(w->actpage, 0);
        page = std::make_unique<ChannelEq>(&view);
        page->setBounds(0, 0, 810, 306);
        // In the tab frame, as the current tab.
        parent.addAndMakeVisible(*page);
        notified();
    }

    void TearDown() override
    {
        page.reset();
        ChannelTest::TearDown();
    }

    // Hands the waiting change records to the page, as the dispatch does,
    // until no more come.
    void deliver()
    {
        for (int round = 0; round < 20; ++round)
        {
            sMSG m{};
            bool any = false;
            while (queue->takeMessage(m))
            {
                any = true;
                if (m.kind == MSG_NOTIFY)
                    page->processMessage(&m);
            }
            if (!any)
                return;
        }
        ADD_FAILURE() << "records kept coming";
    }

    void set(Cparam* p, int value)
    {
        p->setInt(value);
        deliver();
    }

    // Selects strip s and binds the page to it, with flat bands of type PEQ.
    void bind(int s)
    {
        if (s < Croot::stripCount)
            for (int k = 0; k < root->strips[s]->eq->bandCount; ++k)
            {
                quietly(root->strips[s]->eq->bands[k]->type, peq);
                quietly(root->strips[s]->eq->bands[k]->g, flatGain);
            }
        quietly(root->stat->selidx, s);
        page->setParams(s);
        deliver();
    }

    void click(juce::Button& b)
    {
        b.triggerClick();
        pumpMessages();
        deliver();
    }

    Cpeqband& band(int s, int k) { return *root->strips[s]->eq->bands[k]; }

    FakeMainView view;
    juce::Component parent;
    std::unique_ptr<ChannelEq> page;
};

TEST_F(ChannelEqTest, EachStripKindShowsItsBandsAndLowCut)
{
    struct Case
    {
        int strip;
        int bands;
        bool lowCut;
        int outerTypes; // choices of the first and last band
        int handles;
    } cases[] = {
        { 0, 4, true, 6, 5 },   { 31, 4, true, 6, 5 }, { 32, 4, false, 6, 4 }, { 40, 4, false, 6, 4 },
        { 48, 6, false, 6, 6 }, { 64, 6, false, 14, 6 }, { 71, 6, false, 14, 6 },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.strip);
        bind(c.strip);
        EXPECT_TRUE(page->isVisible());
        EXPECT_EQ(page->bandCount, c.bands);
        EXPECT_EQ(page->lowCutBox.isVisible(), c.lowCut);
        EXPECT_EQ(page->lowCutButton.isVisible(), c.lowCut);
        for (int k = 0; k < ChannelEq::maxBands; ++k)
        {
            SCOPED_TRACE(k);
            const bool shown = k < c.bands;
            EXPECT_EQ(page->bandButtons[k]->isVisible(), shown);
            EXPECT_EQ(page->typeBoxes[k].isVisible(), shown);
            EXPECT_EQ(page->flatButtons[k].isVisible(), shown);
            for (int r = 0; r < ChannelEq::rows; ++r)
                EXPECT_EQ(page->valueBox(r, k).isVisible(), shown);
            if (shown)
            {
                const bool outer = k == 0 || k == c.bands - 1;
                EXPECT_EQ(page->typeBoxes[k].getNumItems(), outer ? c.outerTypes : 6);
                EXPECT_EQ(page->valueBox(1, k).param, band(c.strip, k).f);
            }
        }
        EXPECT_EQ(page->graph.shownHandles, c.handles);
        if (c.handles > 4)
        {
            EXPECT_EQ(page->graph.bandColour[4], juce::Colour(c.lowCut ? 0xffa6f3f7 : 0xff39b54a));
        }
        EXPECT_EQ(page->bandButtons[3]->getButtonText(), c.bands == 4 ? "High" : "HiMid");
    }
    // A DCA strip has no equaliser: the page hides, and records change nothing.
    bind(75);
    EXPECT_FALSE(page->isVisible());
    set(local->chan->eqband, 2);
    EXPECT_EQ(page->selectedBand, 0);
}

TEST_F(ChannelEqTest, SelectedBandIsLimitedOnFourBandStrips)
{
    bind(48);
    set(local->chan->eqband, 5);
    EXPECT_EQ(page->selectedBand, 5);
    EXPECT_TRUE(page->bandButtons[5]->getToggleState());
    // Left over from the six-band strip: band 0 on rebind.
    bind(40);
    EXPECT_EQ(page->selectedBand, 0);
    EXPECT_EQ(local->chan->eqband->value, 0);
    // A later record of 4 is limited to 3 and written back.
    set(local->chan->eqband, 4);
    EXPECT_EQ(page->selectedBand, 3);
    EXPECT_EQ(local->chan->eqband->value, 3);
    EXPECT_TRUE(page->bandButtons[3]->getToggleState());
    EXPECT_FALSE(page->bandButtons[0]->getToggleState());
    EXPECT_EQ(page->bandFaders[0]->param, band(40, 3).g);
    EXPECT_EQ(page->bandFaders[2]->param, band(40, 3).q);
    EXPECT_EQ(page->graph.selectedBand, 3);
    EXPECT_EQ(page->valueBox(0, 3).findColour(juce::TextEditor::textColourId), juce::Colour(0xff63a9ff));
    EXPECT_EQ(page->valueBox(0, 0).findColour(juce::TextEditor::textColourId), juce::Colour(0xffe0e0e0));
}

TEST_F(ChannelEqTest, BandButtonSelectsAndTheFadersFollowTheStrip)
{
    bind(0);
    click(*page->bandButtons[2]);
    EXPECT_EQ(local->chan->eqband->value, 2);
    EXPECT_EQ(page->selectedBand, 2);
    EXPECT_EQ(page->bandFaders[1]->param, band(0, 2).f);
    // Another strip with the same band selected: no change record comes
    // back, and the faders still move to the new strip's band.
    bind(1);
    EXPECT_EQ(page->bandFaders[0]->param, band(1, 2).g);
    EXPECT_EQ(page->bandFaders[0]->findColour(juce::Slider::rotarySliderFillColourId), juce::Colour(eqcol6[2]));
}

TEST_F(ChannelEqTest, CrossoverHidesTheNeighbourColumnOnMatricesAndMains)
{
    struct Case
    {
        int strip;
        int outerBand;
        int crossoverType;
        int column;
        int selectedBefore;
        int selectedAfter;
    } cases[] = {
        { 64, 0, 6, 1, 1, 0 },  // BU6 in band 1 takes column 2
        { 70, 5, 13, 4, 4, 5 }, // LR24 in band 6 takes column 5
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.strip);
        bind(c.strip);
        set(local->chan->eqband, c.selectedBefore);
        set(band(c.strip, c.outerBand).type, c.crossoverType);
        EXPECT_EQ(page->selectedBand, c.selectedAfter);
        EXPECT_EQ(local->chan->eqband->value, c.selectedAfter);
        EXPECT_FALSE(page->typeBoxes[c.column].isVisible());
        EXPECT_FALSE(page->flatButtons[c.column].isVisible());
        for (int r = 0; r < ChannelEq::rows; ++r)
            EXPECT_FALSE(page->valueBox(r, c.column).isVisible());
        EXPECT_TRUE(page->bandButtons[c.column]->isVisible());
        EXPECT_EQ(page->typeBoxes[c.outerBand].getSelectedItemIndex(), c.crossoverType);
        // Back to a plain type: the column returns.
        set(band(c.strip, c.outerBand).type, peq);
        EXPECT_TRUE(page->valueBox(0, c.column).isVisible());
        EXPECT_TRUE(page->typeBoxes[c.column].isVisible());
    }
    // Buses offer six types: a crossover cannot be chosen, no column hides.
    bind(48);
    set(band(48, 0).type, 6);
    EXPECT_EQ(band(48, 0).type->value, 5);
    for (int k = 0; k < ChannelEq::maxBands; ++k)
        EXPECT_TRUE(page->valueBox(0, k).isVisible()) << k;
}

TEST_F(ChannelEqTest, FlatToggleRemembersAndRestoresTheGain)
{
    bind(40);
    Cpeqband& b = band(40, 1);
    iButton& flat = page->flatButtons[1];
    Cparam* remembered = local->chan->cheqgain[1];
    b.g->setFloat(6.0f);
    deliver();
    ASSERT_TRUE(flat.getToggleState());

    click(flat);
    EXPECT_EQ(b.g->getFloat(), 0.0f);
    EXPECT_FALSE(flat.getToggleState());
    EXPECT_EQ(remembered->getFloat(), 6.0f);
    // Frequency or Q of the flattened band leave it off.
    set(b.f, b.f->value + 3);
    set(b.q, b.q->value + 3);
    EXPECT_FALSE(flat.getToggleState());

    click(flat);
    EXPECT_EQ(b.g->getFloat(), 6.0f);
    EXPECT_TRUE(flat.getToggleState());
    EXPECT_EQ(remembered->getFloat(), 0.0f);

    // Flattened, then the user sets 3 dB: the record lights the toggle, and
    // the next click remembers 3 dB.
    click(flat);
    b.g->setFloat(3.0f);
    deliver();
    EXPECT_TRUE(flat.getToggleState());
    click(flat);
    EXPECT_EQ(b.g->getFloat(), 0.0f);
    EXPECT_EQ(remembered->getFloat(), 3.0f);
    EXPECT_FALSE(flat.getToggleState());

    // On at 0 dB, a click forgets the remembered gain and stays on.
    set(b.g, flatGain);
    EXPECT_FALSE(flat.getToggleState());
    click(flat);
    EXPECT_EQ(b.g->getFloat(), 3.0f);
    set(b.g, flatGain);
    click(flat);
    EXPECT_TRUE(flat.getToggleState());
    EXPECT_EQ(b.g->value, flatGain);
    EXPECT_EQ(remembered->getFloat(), 0.0f);

    // A cut has no gain to flatten: no toggle.
    set(b.type, 0);
    EXPECT_FALSE(flat.isVisible());
    set(b.type, peq);
    EXPECT_TRUE(flat.isVisible());
}

TEST_F(ChannelEqTest, ResetLoadsTheStartBandsOnOk)
{
    Answering answers;
    alert_setResponder(&answers);
    struct Case
    {
        int strip;
        std::vector<std::string> types;
        std::vector<float> freqs;
    } cases[] = {
        { 40, { "PEQ", "PEQ", "PEQ", "HShv" }, { 125, 500, 2000, 10000 } },
        { 48, { "LShv", "PEQ", "PEQ", "PEQ", "PEQ", "HShv" }, { 80, 160, 500, 2000, 5000, 10000 } },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.strip);
        bind(c.strip);
        Cparam* on = root->strips[c.strip]->eq->on;
        quietly(on, 1);
        for (size_t k = 0; k < c.types.size(); ++k)
        {
            quietly(band(c.strip, static_cast<int>(k)).g, 100);
            quietly(band(c.strip, static_cast<int>(k)).type, 0);
        }
        answers.answer = false;
        click(page->resetButton);
        EXPECT_TRUE(notified().empty());
        EXPECT_EQ(band(c.strip, 0).g->value, 100);

        answers.answer = true;
        click(page->resetButton);
        for (size_t k = 0; k < c.types.size(); ++k)
        {
            SCOPED_TRACE(k);
            const Cpeqband& b = band(c.strip, static_cast<int>(k));
            EXPECT_EQ(text(b.type), c.types[k]);
            EXPECT_NEAR(b.f->getFloat() / c.freqs[k], 1.0f, 0.02f);
            EXPECT_EQ(b.g->value, flatGain);
            EXPECT_NEAR(b.q->getFloat(), 2.0f, 0.05f);
        }
        EXPECT_EQ(on->value, 1);
    }
    EXPECT_EQ(answers.asked.front(), "Reset all bands and |lose current settings?");
    alert_setResponder(nullptr);
}

TEST_F(ChannelEqTest, OverlaySourceFollowsPreAndIsSentDirectly)
{
    ConsoleLink console;
    quietly(root->stat->rtaeqpre, 1);
    quietly(root->prefs->rta->rtaoneq, 1);
    bind(5);
    if (console.ready())
        console.sent(2); // the source and the meter request
    EXPECT_TRUE(page->rta.isVisible());
    EXPECT_EQ(root->stat->rtasource->value, 5);
    EXPECT_EQ(root->action->setrtasrc->value, 5);
    for (bool connected : { true, false })
    {
        SCOPED_TRACE(connected);
        if (connected && !console.ready())
            continue;
        console.setConnected(connected);
        console.clear();
        set(root->stat->rtaeqpre, 0);
        EXPECT_EQ(root->stat->rtasource->value, 5 + 98);
        EXPECT_EQ(root->action->setrtasrc->value, 5 + 98);
        EXPECT_FALSE(page->preButton.getToggleState());
        if (console.ready())
        {
            EXPECT_EQ(console.sent(connected ? 1 : 0), connected ? Sent{ "/-action/setrtasrc" } : Sent{});
        }
        set(root->stat->rtaeqpre, 1);
        EXPECT_EQ(root->stat->rtasource->value, 5);
        // On a busy machine that send may still be on its way: it must not
        // count as a send of the next round.
        if (connected)
            console.sent(2);
    }
}

TEST_F(ChannelEqTest, WithoutTheOverlayTheAnalyserWindowRuleChoosesTheSource)
{
    struct Case
    {
        int options;
        int solo;
        int source;
        int pos;
        int current; // the console's source before
        int expected;
    } cases[] = {
        { 0, 0, 0, 0, 0, 7 },         // the selection
        { 0, 0, 0, 1, 0, 7 + 98 },    // after its equaliser
        { 0, 0, 1, 0, 0, 72 },        // the monitor
        { 0, 0, 12, 0, 0, 10 },       // a strip of its own
        { 32, 1, 12, 0, 0, 72 },      // solo priority while something is soloed
        { 32, 0, 12, 0, 0, 10 },      // solo priority with nothing soloed
        { 0, 0, -1, 0, 30, 30 },      // none: the console's source stays
        { 0, 0, -1, 0, 30 + 98, 30 }, // ... taken before the equaliser
        { 0, 0, -1, 1, 30, 30 + 98 }, // ... or after it
    };
    bind(7);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(::testing::Message() << "source " << c.source << " current " << c.current);
        quietly(root->prefs->rta->options, c.options);
        quietly(root->stat->solo, c.solo);
        quietly(root->prefs->rta->source, c.source);
        quietly(root->prefs->rta->pos, c.pos);
        quietly(root->stat->rtasource, c.current);
        page->setrtasource();
        EXPECT_EQ(root->stat->rtasource->value, c.expected);
        EXPECT_EQ(root->action->setrtasrc->value, c.expected);
    }
    // The overlay on, but on another tab: the window rule too.
    quietly(root->prefs->rta->rtaoneq, 1);
    parent.removeChildComponent(page.get());
    quietly(root->prefs->rta->source, 1);
    quietly(root->prefs->rta->pos, 0);
    page->setrtasource();
    EXPECT_EQ(root->stat->rtasource->value, 72);
}

TEST_F(ChannelEqTest, AnalyserFramesStartEmptyAfterEveryRebind)
{
    quietly(root->prefs->rta->rtaoneq, 1);
    bind(3);
    const int16_t* frame = ChannelEq::getrtacurve();
    EXPECT_EQ(page->rta.dataSource, &ChannelEq::getrtacurve);
    for (int i = 0; i < CrtaCurve::bands; ++i)
        ASSERT_EQ(frame[i], -32768) << i;
    // Two levels a word, the first in the low half.
    juce::uint32 words[CrtaCurve::bands / 2];
    for (int i = 0; i < CrtaCurve::bands / 2; ++i)
        words[i] = static_cast<juce::uint16>(-256 * i) | static_cast<juce::uint32>(static_cast<juce::uint16>(-100)) << 16;
    sMSG m{};
    m.kind = MSG_METERS;
    m.type = 1;
    m.index = 15;
    m.payload = words;
    page->processMessage(&m);
    EXPECT_EQ(frame[0], 0);
    EXPECT_EQ(frame[1], -100);
    EXPECT_EQ(frame[4], -512);
    EXPECT_TRUE(page->rta.newData);
    // Another batch is not the analyser's.
    m.index = 14;
    page->processMessage(&m);
    EXPECT_EQ(frame[4], -512);
    bind(4);
    EXPECT_EQ(frame[4], -32768);
}

TEST_F(ChannelEqTest, OverlayOffEndsTheBatchOnlyWhenNoWindowStillUsesIt)
{
    ConsoleLink console;
    if (!console.ready())
        GTEST_SKIP() << "needs a private network namespace with loopback only and the console port";
    bind(2);
    console.clear();
    set(root->prefs->rta->rtaoneq, 1);
    EXPECT_TRUE(page->rta.isVisible());
    EXPECT_EQ(console.sent(2), (Sent{ "/-action/setrtasrc", "meters 15" }));
    set(root->prefs->rta->rtaoneq, 0);

    struct Case
    {
        const char* why;
        int openWindow; // -1 none
        int rtaongeq;
        bool ends;
    } cases[] = {
        { "nothing else", -1, -1, true },
        { "the analyser window", 12, -1, false },
        { "an effect window with the overlay", 21, 2, false },
        { "an effect window without the overlay", 21, -1, true },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.why);
        console.clear();
        set(root->prefs->rta->rtaoneq, 1);
        console.sent(2); // the source and the meter request
        if (c.openWindow >= 0)
            quietly(root->guiprefs->windows[c.openWindow]->actpage, 1);
        quietly(root->prefs->rta->rtaongeq, c.rtaongeq);
        console.clear();
        set(root->prefs->rta->rtaoneq, 0);
        EXPECT_FALSE(page->rta.isVisible());
        EXPECT_FALSE(page->rtaButton.getToggleState());
        const Sent expected =
            c.ends ? Sent{ "/unsubscribe", "/-action/setrtasrc" } : Sent{ "/-action/setrtasrc" };
        EXPECT_EQ(console.sent(expected.size()), expected);
        if (c.openWindow >= 0)
            quietly(root->guiprefs->windows[c.openWindow]->actpage, 0);
    }
}
} // namespace

namespace
{
TEST_F(ChannelEqTest, FourBandStripsMarkTheirColumnsInTheBandColours)
{
    quietly(root->prefs->rta->rtaoneq, 1);
    for (int s : { 0, 48 })
    {
        SCOPED_TRACE(s);
        bind(s);
        const juce::Image picture = snapshot(*page);
        writePng(picture, "channeleq_" + juce::String(s) + ".png");
        // The band colours themselves, low band first.
        const juce::uint32 bands[] = { 0xff00ccc9, 0xff23727f, 0xffec008c, 0xffffa800 };
        for (int k = 0; k < 4; ++k)
        {
            const juce::Colour bar = picture.getPixelAt(216 + 82 * k, 250);
            EXPECT_EQ(bar, juce::Colour(s < 48 ? bands[k] : 0xff111111)) << k;
        }
    }
}
} // namespace

namespace
{
TEST_F(ChannelEqTest, GraphFollowsTheBandsTheSwitchesAndTheLowCut)
{
    bind(0);
    Cchannel* channel = root->strips[0];
    quietly(channel->eq->on, 0);
    quietly(channel->preamp->hpon, 0);
    set(channel->eq->on, 1);
    EXPECT_EQ(page->graph.mode, 1);
    EXPECT_TRUE(page->eqButton.getToggleState());
    set(channel->preamp->hpon, 1);
    EXPECT_EQ(page->graph.mode, 3);
    EXPECT_TRUE(page->lowCutButton.getToggleState());

    set(channel->preamp->hpf, 50);
    EXPECT_FLOAT_EQ(page->graph.bandFreq[4], channel->preamp->hpf->getFloat());
    EXPECT_EQ(page->lowCutBox.getText(), page->lowCutBox.shownText());

    Cpeqband& b = band(0, 2);
    set(b.f, 100);
    set(b.g, 80);
    EXPECT_FLOAT_EQ(page->graph.bandFreq[2], b.f->getFloat());
    EXPECT_FLOAT_EQ(page->graph.bandGain[2], 5.0f);
    EXPECT_EQ(page->valueBox(0, 2).getText(), page->valueBox(0, 2).shownText());
    EXPECT_EQ(page->valueBox(1, 2).getText(), page->valueBox(1, 2).shownText());
    // A rebind starts from the tree as well.
    bind(1);
    bind(0);
    EXPECT_EQ(page->graph.mode, 3);
    EXPECT_FLOAT_EQ(page->graph.bandFreq[4], channel->preamp->hpf->getFloat());
}
} // namespace
