// The Gate and Dyn pages: which strips show them, what each control is
// bound to, the key sources, the meters of batch 6, which records redraw
// which graph, automatic time, and key solo with and without a console.
#include "channel_env.h"
#include "link_env.h"

#include "channel/ChannelComp.h"
#include "channel/ChannelGate.h"
#include "channel/ChannelSection.h"
#include "model/channel.h"
#include "widgets/metercontrol.h"

#include <algorithm>
#include <cstring>

namespace
{
using Sent = std::vector<std::string>;

// Both pages sit in one parent over one fake main view, so a test can loop over pages() and keep
// only their differences in pageCases(). No dispatch runs between tree and page here: quietly()
// writes a value without a record, and offer() then hands the page the record by a direct call. A
// test can therefore hold the tree and the page apart on purpose and see which record makes the
// page catch up.
class DynamicsPageTest : public ChannelTest
{
protected:
    void SetUp() override
    {
        ChannelTest::SetUp();
        // Key solo is off before the pages exist, because binding a page while it is on also moves
        // the console's screen, as the rebinding test shows.
        quietly(root->stat->keysolo, 0);
        quietly(root->stat->selidx, 5);
        gate = std::make_unique<ChannelGate>(&view);
        comp = std::make_unique<ChannelComp>(&view);
        for (DynamicsPage* page : pages())
        {
            page->setSize(2258, 306);
            parent.addAndMakeVisible(page);
        }
        parent.setSize(2258, 306);
        // notified() hands over the records gathered so far and forgets them. Dropping the result
        // here lets a test compare the next call with an exact list.
        notified();
    }

    void TearDown() override
    {
        quietly(root->stat->keysolo, 0);
        // The controls hold bare pointers to parameters, so the pages go before the base class
        // tears down its part.
        gate.reset();
        comp.reset();
        ChannelTest::TearDown();
    }

    std::vector<DynamicsPage*> pages() { return { gate.get(), comp.get() }; }

    // What sets the two pages apart beyond their controls: the console page
    // key solo switches to and the value of meter batch 6 the gain meter shows.
    struct PageCase
    {
        // gainValue counts from 0 within the batch: of the values 0.9, 0.5, 0.25 and 0.1 the Gate
        // page shows 0.5 and the Dyn page 0.25.
        DynamicsPage* page;
        int chanPage;
        int gainValue;
    };
    std::vector<PageCase> pageCases() { return { { gate.get(), 2, 1 }, { comp.get(), 3, 2 } }; }

    // The dispatch hands the page the record of a change of p.
    static void offer(DynamicsPage& page, Cparam* p)
    {
        sMSG record;
        // The record carries the parameter's address and no value, so the page has to read the
        // value from the tree.
        record.kind = MSG_NOTIFY;
        record.payload = p;
        page.processMessage(&record);
    }

    // p changes and the page hears of it.
    void change(DynamicsPage& page, Cparam* p, int value)
    {
        // The write comes first: a page offered the record earlier would read the old value.
        quietly(p, value);
        offer(page, p);
    }

    // True only when the fader, scale and box of every listed row agree with shown. With shown
    // false it demands that all of them are hidden, which is stricter than negating a call with
    // true.
    static bool fadersShown(const DynamicsPage& page, std::initializer_list<int> rows, bool shown)
    {
        bool all = true;
        for (int i : rows)
        {
            const auto* row = page.faders[i];
            all = all && row->fader.isVisible() == shown && row->scale.isVisible() == shown &&
                  row->box.isVisible() == shown;
        }
        return all;
    }

    FakeMainView view;
    juce::Component parent;
    std::unique_ptr<ChannelGate> gate;
    std::unique_ptr<ChannelComp> comp;
};

// Binds both pages to strip 5 and compares parameter addresses, not values, so a control bound to
// the same parameter of another strip fails even when the numbers agree.
TEST_F(DynamicsPageTest, EachControlIsBoundToTheStripsBlock)
{
    const int s = 5;
    const Cchgate* g = root->strips[s]->gate;
    const Cchcomp* d = root->strips[s]->dyn;
    struct Expected
    {
        DynamicsPage* page;
        std::vector<Cparam*> faders;
        std::vector<Cparam*> selectors;
        Cparam* on;
        Cparam* thr;
        Cparam* keysrc;
        Cparam* filterOn;
    };
    // The lists follow the order of the rows and selectors on the page, since they are compared
    // index by index. The threshold stands apart because it has its own fader and box outside the
    // rows.
    const Expected cases[] = {
        { gate.get(),
          { g->range, g->attack, g->hold, g->release, g->filter->type, g->filter->f },
          { g->mode },
          g->on,
          g->thr,
          g->keysrc,
          g->filter->on },
        { comp.get(),
          { d->ratio, d->mix, d->mgain, d->attack, d->hold, d->release, d->filter->type, d->filter->f },
          { d->knee, d->mode, d->env, d->det },
          d->on,
          d->thr,
          d->keysrc,
          d->filter->on },
    };
    for (const Expected& c : cases)
    {
        SCOPED_TRACE(c.page->getName());
        c.page->setParams(s);
        // An ASSERT, because the loop below indexes the page's rows by the expected count.
        ASSERT_EQ(c.page->faders.size(), static_cast<int>(c.faders.size()));
        for (size_t i = 0; i < c.faders.size(); ++i)
        {
            const auto* row = c.page->faders[static_cast<int>(i)];
            EXPECT_EQ(row->fader.param, c.faders[i]) << "fader " << i;
            EXPECT_EQ(row->box.param, c.faders[i]) << "box " << i;
            // The fader's maximum is the step count, so a fader position is the parameter's
            // integer value and not its value in dB or ms.
            EXPECT_EQ(row->fader.getMaximum(), c.faders[i]->stepCount()) << "fader " << i;
        }
        ASSERT_EQ(c.page->selectors.size(), static_cast<int>(c.selectors.size()));
        for (size_t i = 0; i < c.selectors.size(); ++i)
            EXPECT_EQ(c.page->selectors[static_cast<int>(i)]->param, c.selectors[i]) << "selector " << i;
        EXPECT_EQ(c.page->active.param, c.on);
        EXPECT_EQ(c.page->thresholdFader.faderParam, c.thr);
        EXPECT_EQ(c.page->thresholdBox.param, c.thr);
        EXPECT_EQ(c.page->keySource.param, c.keysrc);
        EXPECT_EQ(c.page->filter.param, c.filterOn);
        EXPECT_EQ(c.page->header.strip, s);
        EXPECT_EQ(c.page->headerNameField(), &c.page->header.nameField);
        // The solo button has no parameter of its own. It follows the key solo status, and a click
        // also changes the console's page.
        EXPECT_EQ(c.page->solo.param, nullptr);
    }
    // Only Dyn has automatic time.
    EXPECT_FALSE(gate->autoTimeButton.isVisible());
    EXPECT_EQ(comp->autoTimeButton.param, d->autoOn);
    EXPECT_TRUE(comp->autoTimeButton.isVisible());
    // A click on Active writes the block's switch.
    quietly(g->on, 0);
    // triggerClick() only posts the click, so the messages must be pumped before the value can be
    // checked.
    gate->active.triggerClick();
    pumpMessages();
    EXPECT_EQ(g->on->value, 1);
    // Exactly one record for one click: the button's own update must not write a second time.
    EXPECT_EQ(notified(), std::vector<Cparam*>{ g->on });
}

// The rows sit on both sides of each boundary. Gate belongs to strips 0-31, Dyn to 0-31 and 48-71,
// and Dyn's key source to 0-31 and 48-63, so strip 64 shows Dyn without a key source. The last row
// goes back to strip 12 to prove that a hidden page returns.
TEST_F(DynamicsPageTest, ShownOnlyForStripsWithTheBlock)
{
    const struct
    {
        int strip;
        bool gateShown;
        bool dynShown;
        bool keySourceShown;
    } cases[] = {
        { 0, true, true, true },      { 31, true, true, true },   { 32, false, false, false },
        { 39, false, false, false },  { 40, false, false, false }, { 47, false, false, false },
        { 48, false, true, true },    { 63, false, true, true },  { 64, false, true, false },
        { 69, false, true, false },   { 70, false, true, false },  { 71, false, true, false },
        { 12, true, true, true },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.strip);
        gate->setParams(c.strip);
        comp->setParams(c.strip);
        EXPECT_EQ(gate->isVisible(), c.gateShown);
        EXPECT_EQ(comp->isVisible(), c.dynShown);
        if (c.dynShown)
        {
            EXPECT_EQ(comp->keySource.isVisible(), c.keySourceShown);
        }
        // A record reaches no control of a hidden page.
        if (!c.gateShown)
        {
            // Key solo is really on in the tree here, so a solo button that stays dark shows that
            // the page ignored the record while hidden.
            quietly(root->stat->keysolo, 1);
            offer(*gate, root->stat->keysolo);
            EXPECT_FALSE(gate->solo.getToggleState());
            quietly(root->stat->keysolo, 0);
        }
        // A new layout keeps a hidden page hidden.
        gate->resized();
        EXPECT_EQ(gate->isVisible(), c.gateShown);
    }
}

// JUCE's tab component makes the content of a newly chosen tab visible by itself. A page that hid
// for its strip would reappear on the way back to its tab unless it is hidden again, and this test
// walks that path with strip 34.
TEST_F(DynamicsPageTest, GateStaysHiddenForAnAuxiliaryInputWhenItsTabComesBack)
{
    ChannelSection section(&view);
    section.setBounds(0, 0, 1200, 342);
    auto select = [&section](int tab) {
        section.selectTab(tab);
        // The tab bar reports a change of tab through a posted message. Dispatching it here
        // completes the switch before the next check.
        section.tabs.getTabbedButtonBar().dispatchPendingMessages();
    };
    auto* shownGate = dynamic_cast<ChannelGate*>(section.page(TAB_GATE));
    auto* shownComp = dynamic_cast<ChannelComp*>(section.page(TAB_DYN));
    ASSERT_NE(shownGate, nullptr);
    ASSERT_NE(shownComp, nullptr);
    select(TAB_GATE);
    EXPECT_TRUE(shownGate->isVisible());
    // The selection in the tree and the strip passed to rebind() are kept equal, since the tab
    // changes below pass no strip number.
    quietly(root->stat->selidx, 34);
    section.rebind(TAB_GATE, 34);
    EXPECT_FALSE(shownGate->isVisible());
    // Strip 34 has no Dyn block either, so both tabs are empty for it.
    select(TAB_DYN);
    EXPECT_FALSE(shownComp->isVisible());
    select(TAB_GATE);
    EXPECT_FALSE(shownGate->isVisible());
    quietly(root->stat->selidx, 2);
    section.rebind(TAB_GATE, 2);
    EXPECT_TRUE(shownGate->isVisible());
    EXPECT_EQ(shownGate->strip, 2);
}

// A combo box uses id 0 for "nothing selected", so the ids start at 1: value 33 sits at position
// 33, has id 34 and reads "Aux 1". The table takes both ends of each group: 0 is the strip itself,
// 1-32 are channels, 33-40 auxiliary inputs, 41-48 effect returns and 49-64 buses.
TEST_F(DynamicsPageTest, KeySourceItemsAreTheValuePlusOne)
{
    for (DynamicsPage* page : pages())
    {
        SCOPED_TRACE(page->getName());
        page->setParams(3);
        const kCombobox& box = page->keySource;
        ASSERT_EQ(box.getNumItems(), keySourceCount);
        const struct
        {
            int position;
            const char* text;
        } items[] = { { 0, "Self" },     { 1, "Channel 01" },  { 32, "Channel 32" }, { 33, "Aux 1" },
                      { 40, "Aux 8" },   { 41, "Fx Rtn 1L" },  { 48, "Fx Rtn 4R" },  { 49, "Bus 01" },
                      { 64, "Bus 16" } };
        for (const auto& item : items)
        {
            EXPECT_EQ(box.getItemText(item.position), item.text);
            EXPECT_EQ(box.getItemId(item.position), item.position + 1);
        }
        // Separators before the channels, the auxiliary inputs and the buses.
        std::vector<juce::String> afterSeparator;
        bool separator = false;
        // The box's item positions don't count separators, so they can be seen only by walking the
        // root menu. The flag carries a separator over to the next real item, whose text is then
        // collected. "Fx Rtn 1L" must not appear, because the returns follow the auxiliary inputs
        // without a line between.
        for (juce::PopupMenu::MenuItemIterator it(*box.getRootMenu()); it.next();)
        {
            const auto& item = it.getItem();
            if (item.isSeparator)
                separator = true;
            else
            {
                if (separator)
                    afterSeparator.push_back(item.text);
                separator = false;
            }
        }
        EXPECT_EQ(afterSeparator, (std::vector<juce::String>{ "Channel 01", "Aux 1", "Bus 01" }));

        Cparam* keysrc = page->keySource.param;
        change(*page, keysrc, 0);
        EXPECT_EQ(box.getSelectedId(), 1);
        EXPECT_EQ(box.getText(), "Self");
        change(*page, keysrc, 33);
        EXPECT_EQ(box.getText(), "Aux 1");
        // The user's choice of "Bus 01" stores value 49.
        page->keySource.setSelectedId(50, juce::sendNotificationSync);
        // The chosen id 50 less one gives 49. The synchronous notification runs the handler inside
        // setSelectedId(), so nothing needs pumping.
        EXPECT_EQ(keysrc->value, 49);
        quietly(keysrc, 0);
    }
}

TEST_F(DynamicsPageTest, Batch6FeedsTheHeaderAndEachPagesGainMeter)
{
    bool (*const savedHook)() = meter_connected;
    // The hook is a global function pointer. It is made to report a connection for this test, and
    // the saved one is put back at the end so that later tests see the usual state.
    meter_connected = [] { return true; };
    float values[4] = { 0.9f, 0.5f, 0.25f, 0.1f };
    for (const PageCase& c : pageCases())
    {
        SCOPED_TRACE(c.page->getName());
        c.page->setParams(0);
        sMSG other{};
        other.kind = MSG_METERS;
        other.type = 1;
        other.index = 9;
        other.payload = values;
        c.page->processMessage(&other);
        // Batch 9 carries the same values as the record below, yet the gain meter stays at its
        // floor.
        EXPECT_EQ(c.page->gainMeter.level[0], c.page->gainMeter.floor());

        // A copy that differs in the index alone, so only the batch number can explain why the
        // meters now move.
        sMSG record = other;
        record.index = 6;
        c.page->processMessage(&record);
        // The expected levels come from separate meters fed with the same raw values, which keeps
        // the conversion to a level out of this test. Value 0 goes to the input meter, value 3 to
        // the output meter, and the gain meter takes value 1 or 2 depending on the page.
        gMeter gain(c.page->gainMeter.type);
        gain.setMeter(0, values[c.gainValue]);
        gMeter in(0);
        in.setMeter(0, values[0]);
        gMeter out(0);
        out.setMeter(0, values[3]);
        EXPECT_FLOAT_EQ(c.page->gainMeter.level[0], gain.level[0]);
        EXPECT_FLOAT_EQ(c.page->header.inMeter.level[0], in.level[0]);
        EXPECT_FLOAT_EQ(c.page->header.outMeter.level[0], out.level[0]);
        // Binding again parks the meters.
        c.page->setParams(0);
        EXPECT_EQ(c.page->gainMeter.level[0], c.page->gainMeter.floor());
    }
    meter_connected = savedHook;
    // The reference meter above copies its type from the page and would follow a wrong one, so the
    // types are checked here on their own.
    EXPECT_EQ(gate->gainMeter.type, 2);
    EXPECT_EQ(comp->gainMeter.type, 3);
}

// The tree is moved away from what the graphs show without telling the page. A graph that
// recalculates on the wrong record then picks up the new values and differs from the copy taken at
// the start.
TEST_F(DynamicsPageTest, EachGraphRedrawsOnlyFromItsOwnParameters)
{
    const int s = 7;
    const Cchgate* g = root->strips[s]->gate;
    const Cchcomp* d = root->strips[s]->dyn;
    const struct
    {
        DynamicsPage* page;
        Cparam* thr;
        std::vector<Cparam*> others; // change neither the transfer nor the filter curve
        Cparam* filterType;
    } cases[] = {
        { gate.get(), g->thr, { g->hold, g->attack, g->release }, g->filter->type },
        { comp.get(), d->thr, { d->hold, d->attack, d->release, d->mgain, d->mix, d->env, d->det }, d->filter->type },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.page->getName());
        // A quarter of the range and type 0 are the starting picture. The later jump to the
        // maximum and to type 2 is large enough to change both curves.
        quietly(c.thr, c.thr->max / 4);
        quietly(c.filterType, 0);
        c.page->setParams(s);
        const std::vector<float> curve(std::begin(c.page->transferGraph.heights),
                                       std::end(c.page->transferGraph.heights));
        const std::vector<double> response(std::begin(c.page->filterGraph.coeffs),
                                           std::end(c.page->filterGraph.coeffs));
        auto sameResponse = [&c, &response] {
            return std::equal(response.begin(), response.end(), std::begin(c.page->filterGraph.coeffs));
        };
        // The tree changes without the page hearing; then records of other
        // parameters arrive.
        quietly(c.thr, c.thr->max);
        quietly(c.filterType, 2);
        for (Cparam* p : c.others)
            offer(*c.page, p);
        EXPECT_TRUE(std::equal(curve.begin(), curve.end(), std::begin(c.page->transferGraph.heights)));
        EXPECT_TRUE(sameResponse());
        // The filter type has already changed in the tree as well, so an unchanged response proves
        // that the threshold record leaves the filter graph alone.
        offer(*c.page, c.thr);
        EXPECT_FALSE(std::equal(curve.begin(), curve.end(), std::begin(c.page->transferGraph.heights)));
        EXPECT_TRUE(sameResponse());
        offer(*c.page, c.filterType);
        EXPECT_FALSE(sameResponse());
    }
}

TEST_F(DynamicsPageTest, FilterAndActiveColourTheirCurves)
{
    // The fills are the line colours with alpha 0x80, about half transparent.
    const juce::Colour blue(0xff63a9ff), grey(0xff808080), blueFill(0x8063a9ff), greyFill(0x80808080);
    const int s = 9;
    for (DynamicsPage* page : pages())
    {
        SCOPED_TRACE(page->getName());
        Cparam* filterOn = page == gate.get() ? root->strips[s]->gate->filter->on : root->strips[s]->dyn->filter->on;
        Cparam* type = page == gate.get() ? root->strips[s]->gate->filter->type : root->strips[s]->dyn->filter->type;
        Cparam* f = page == gate.get() ? root->strips[s]->gate->filter->f : root->strips[s]->dyn->filter->f;
        Cparam* on = page == gate.get() ? root->strips[s]->gate->on : root->strips[s]->dyn->on;
        // Both switches are off before binding, so the first checks see the colours that
        // setParams() itself chose.
        quietly(filterOn, 0);
        quietly(on, 0);
        page->setParams(s);
        EXPECT_EQ(page->filterGraph.stroke, grey);
        EXPECT_EQ(page->filterGraph.fill, greyFill);
        EXPECT_EQ(page->transferGraph.line, grey);
        EXPECT_FALSE(page->filter.getToggleState());
        // Type and frequency still shape the grey curve.
        const std::vector<double> lowCut(std::begin(page->filterGraph.coeffs), std::end(page->filterGraph.coeffs));
        change(*page, type, 3);
        EXPECT_FALSE(std::equal(lowCut.begin(), lowCut.end(), std::begin(page->filterGraph.coeffs)));
        change(*page, f, f->max / 2);
        // The graph receives the frequency as getFloat() gives it, not as the integer step written
        // to the tree.
        EXPECT_FLOAT_EQ(page->filterGraph.frequency, f->getFloat());
        EXPECT_EQ(page->filterGraph.stroke, grey);

        // The two switches work apart: the filter switch colours the filter graph, and the block's
        // own switch colours the transfer graph.
        change(*page, filterOn, 1);
        EXPECT_TRUE(page->filter.getToggleState());
        EXPECT_EQ(page->filterGraph.stroke, blue);
        EXPECT_EQ(page->filterGraph.fill, blueFill);
        change(*page, on, 1);
        EXPECT_TRUE(page->active.getToggleState());
        EXPECT_EQ(page->transferGraph.line, blue);
        quietly(filterOn, 0);
        quietly(on, 0);
    }
}

TEST_F(DynamicsPageTest, AutoTimeHidesTheTimeControlsAndShowsThemBoundToTheCurrentStrip)
{
    // Rows 3-5 of Dyn are attack, hold and release; the envelope selector
    // is selector 2.
    const std::initializer_list<int> timeRows = { 3, 4, 5 };
    // Ratio, mix, make-up gain, filter type and filter frequency, which automatic time must leave
    // on screen.
    const std::initializer_list<int> otherRows = { 0, 1, 2, 6, 7 };
    Cchcomp* three = root->strips[3]->dyn;
    Cchcomp* four = root->strips[4]->dyn;
    // Strip 3 starts with automatic time off and strip 4 with it on, so both the record and the
    // binding get to hide the controls.
    quietly(three->autoOn, 0);
    quietly(four->autoOn, 1);
    comp->setParams(3);
    EXPECT_FALSE(comp->automaticTime());
    EXPECT_TRUE(fadersShown(*comp, timeRows, true));
    EXPECT_TRUE(comp->selectors[2]->isVisible());
    EXPECT_TRUE(comp->envelopeGraph.isVisible());

    change(*comp, three->autoOn, 1);
    EXPECT_TRUE(comp->automaticTime());
    EXPECT_TRUE(comp->autoTimeButton.getToggleState());
    EXPECT_TRUE(fadersShown(*comp, timeRows, false));
    EXPECT_TRUE(fadersShown(*comp, otherRows, true));
    EXPECT_FALSE(comp->selectors[2]->isVisible());
    EXPECT_TRUE(comp->selectors[3]->isVisible());
    EXPECT_FALSE(comp->envelopeGraph.isVisible());

    // Strip 4 has automatic time too: the hidden faders keep strip 3.
    comp->setParams(4);
    EXPECT_TRUE(fadersShown(*comp, timeRows, false));
    // While they are hidden the time faders may point at the strip bound before, so showing them
    // has to bind them first. Otherwise moving the attack fader of strip 4 would change strip 3.
    EXPECT_EQ(comp->faders[3]->fader.param, three->attack);
    // One record must both show the controls and move them to strip 4. The faders, a box, the
    // envelope selector and the graph are each checked, because each holds its own binding.
    change(*comp, four->autoOn, 0);
    EXPECT_TRUE(fadersShown(*comp, timeRows, true));
    EXPECT_TRUE(comp->selectors[2]->isVisible());
    EXPECT_TRUE(comp->envelopeGraph.isVisible());
    EXPECT_EQ(comp->faders[3]->fader.param, four->attack);
    EXPECT_EQ(comp->faders[4]->box.param, four->hold);
    EXPECT_EQ(comp->selectors[2]->param, four->env);
    EXPECT_EQ(comp->envelopeGraph.strip, 4);
    quietly(three->autoOn, 0);
}

// Ratio and threshold change silently next to the mix or make-up record. If the page refreshed
// everything on that record, the ratio and threshold faders would leave 0 and the curve would
// change.
TEST_F(DynamicsPageTest, MakeUpGainAndMixMoveOnlyTheirFaderAndBox)
{
    Cchcomp* d = root->strips[6]->dyn;
    for (Cparam* p : { d->ratio, d->mix, d->mgain, d->attack, d->thr })
        quietly(p, 0);
    // Binding happens once, while all five values are 0, so the copied curve and the zero faders
    // serve both passes of the loop.
    comp->setParams(6);
    const std::vector<float> curve(std::begin(comp->transferGraph.heights), std::end(comp->transferGraph.heights));
    for (int row : { 1, 2 })
    {
        SCOPED_TRACE(row);
        Cparam* p = comp->faders[row]->fader.param;
        quietly(d->ratio, 3);
        quietly(d->thr, 60);
        change(*comp, p, p->max);
        EXPECT_EQ(comp->faders[row]->fader.getValue(), p->max);
        EXPECT_EQ(comp->faders[row]->box.getText(), comp->faders[row]->box.shownText());
        EXPECT_NE(comp->faders[row]->box.getText(), "0 %");
        EXPECT_EQ(comp->faders[0]->fader.getValue(), 0);
        EXPECT_EQ(comp->thresholdFader.fader.getValue(), 0);
        EXPECT_TRUE(std::equal(curve.begin(), curve.end(), std::begin(comp->transferGraph.heights)));
    }
    // Row 1 is mix and row 2 make-up gain, each left at its maximum by the loop.
    EXPECT_EQ(comp->faders[1]->box.getText(), "100 %");
    EXPECT_EQ(comp->faders[2]->box.getText(), "24.0 dB");
    for (Cparam* p : { d->ratio, d->mix, d->mgain, d->thr })
        quietly(p, 0);
}

TEST_F(DynamicsPageTest, RatioFaderStepsThroughTheTwelveChoices)
{
    const char* const ratios[] = { "1.1", "1.3", "1.5", "2.0", "2.5", "3.0", "4.0", "5.0", "7.0", "10", "20", "100" };
    Cparam* ratio = root->strips[1]->dyn->ratio;
    quietly(ratio, 0);
    comp->setParams(1);
    kFader& fader = comp->faders[0]->fader;
    // Twelve choices have the values 0 to 11, so the maximum is one less than their count.
    EXPECT_EQ(fader.getMaximum(), 11.0);
    for (int i = 0; i < 12; ++i)
    {
        SCOPED_TRACE(i);
        fader.setValue(i, juce::sendNotificationSync);
        EXPECT_EQ(ratio->value, i);
        // The fader has already written the value. The box gets its text when the record comes
        // back, so step 3 reads "2.0" only after this call.
        offer(*comp, ratio);
        EXPECT_EQ(comp->faders[0]->box.getText(), ratios[i]);
    }
    quietly(ratio, 0);
}

// Key solo belongs to the whole console, so one change must light both pages. The buttons only
// show it: setting them may neither record a change in the tree nor send anything, or the console
// would get its own news back.
TEST_F(DynamicsPageTest, KeySoloChangedElsewhereLightsBothSolosAndSendsNothing)
{
    ConsoleLink console;
    for (DynamicsPage* page : pages())
        page->setParams(5);
    for (int value : { 1, 0 })
    {
        SCOPED_TRACE(value);
        quietly(root->stat->keysolo, value);
        console.clear();
        for (DynamicsPage* page : pages())
            offer(*page, root->stat->keysolo);
        EXPECT_EQ(gate->solo.getToggleState(), value == 1);
        EXPECT_EQ(comp->solo.getToggleState(), value == 1);
        EXPECT_TRUE(notified().empty());
        if (console.ready())
        {
            EXPECT_EQ(console.sent(), Sent{});
        }
    }
}

// Strip, page and screen must move together while key solo is on, so that the console shows the
// block being listened to.
TEST_F(DynamicsPageTest, RebindingWithKeySoloOnFollowsTheConsoleToThePage)
{
    ConsoleLink console;
    for (const PageCase& c : pageCases())
    {
        SCOPED_TRACE(c.page->getName());
        quietly(root->stat->keysolo, 1);
        // Page 0 and screen 4 differ from the targets, which are page 2 or 3 and screen 0, so both
        // have to be written and sent.
        quietly(root->stat->page[0], 0);
        quietly(root->stat->screen, 4);
        console.clear();
        c.page->setParams(8);
        EXPECT_TRUE(c.page->solo.getToggleState());
        EXPECT_EQ(root->stat->page[0]->value, c.chanPage);
        EXPECT_EQ(root->stat->screen->value, 0);
        EXPECT_EQ(root->stat->keysolo->value, 1);
        if (console.ready())
        {
            // The comparison includes the order: the selection goes out first, then the channel
            // page, then the switch to the channel screen.
            EXPECT_EQ(console.sent(3), (Sent{ "/-stat/selidx", "/-stat/screen/CHAN/page", "/-stat/screen/screen" }));
        }
        // With key solo off a binding leaves the console alone.
        quietly(root->stat->keysolo, 0);
        // Page 0 is neither page's number, so an unwanted write by the next binding would show.
        quietly(root->stat->page[0], 0);
        console.clear();
        c.page->setParams(9);
        EXPECT_EQ(root->stat->page[0]->value, 0);
        if (console.ready())
        {
            EXPECT_EQ(console.sent(), Sent{});
        }
    }
}

// The first click turns key solo on and moves the console to the page's number, and the second
// turns it off. This works on the tree alone, with no link set up.
TEST_F(DynamicsPageTest, SoloClickSwitchesKeySoloWithThePagesNumber)
{
    for (const PageCase& c : pageCases())
    {
        SCOPED_TRACE(c.page->getName());
        quietly(root->stat->keysolo, 0);
        c.page->setParams(10);
        c.page->solo.triggerClick();
        pumpMessages();
        EXPECT_EQ(root->stat->keysolo->value, 1);
        EXPECT_EQ(root->stat->page[0]->value, c.chanPage);
        c.page->solo.triggerClick();
        pumpMessages();
        EXPECT_EQ(root->stat->keysolo->value, 0);
    }
}

TEST_F(DynamicsPageTest, Pictures)
{
    for (DynamicsPage* page : pages())
    {
        page->setParams(2);
        page->setSize(800, 306);
        const juce::Image picture = snapshot(*page);
        // The file is named after the page, so the two pictures don't overwrite each other.
        EXPECT_TRUE(writePng(picture, page->getName() + ".png"));
        // The dark field, the grey frame of the transfer graph and its black inside.
        EXPECT_EQ(picture.getPixelAt(150, 290).getARGB(), 0xff111111u);
        EXPECT_EQ(picture.getPixelAt(213, 60).getARGB(), 0xff4b4b4bu);
        EXPECT_EQ(picture.getPixelAt(216, 33).getARGB(), 0xff000000u);
    }
}
} // namespace
