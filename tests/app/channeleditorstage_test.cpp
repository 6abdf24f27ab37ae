// The channel-editor stage: which pages a record reaches, in which order,
// where the stage ends early, and what the stage does itself (tabs, the
// selection, the name editor, the window title).
#include "dispatch_fixture.h"

#include "model/guiprefs.h"

#include <functional>

namespace
{
// Feeds single records to a ChannelEditorStage and compares what comes out on three sides: the
// calls a recording editor logs, the title and front callbacks of the view, and the records the
// stage itself puts in the queue. The usual path is offer, which turns a parameter into a change
// record, hands it to the stage and returns the calls it caused; notified then takes what was
// announced. Strip 2 is selected and the mixer tab shown unless a test changes them, and many
// expected logs depend on that.
class ChannelEditorStageTest : public DispatchTest
{
protected:
    void SetUp() override
    {
        DispatchTest::SetUp();
        ChannelEditorStage::View view;
        view.showTitle = [this](const juce::String& t) { titles.push_back(t.toStdString()); };
        view.toFront = [this] { ++fronts; };
        stage = std::make_unique<ChannelEditorStage>(&editor, view);
        root->stat->selidx->setInt(2);
        editor.tab = TAB_MIXER;
        // Empties the queue, so that a test finds there what its own records made the stage
        // announce.
        notified();
    }

    Log offer(Cparam* p)
    {
        // The record is built from the parameter as it stands, so a test sets the value first and
        // offers it afterwards. The log is cleared each time, but the queue is not: announcements
        // pile up until notified takes them.
        sMSG m = noticeOf(p);
        editor.log.clear();
        stage->processMessage(&m);
        return editor.log;
    }

    // Declared before the stage, which is given its address: members are destroyed in reverse
    // order, so the editor outlives the stage.
    RecordingEditor editor;
    std::unique_ptr<ChannelEditorStage> stage;
    Log titles;
    int fronts = 0;
};

struct PageCase
{
    const char* what;
    // A function, so that the parameter is looked up inside the loop, under the trace that names
    // the case.
    std::function<Cparam*()> param;
    Log pages;
};

// Logs are compared whole, so an extra page, a missing one or a changed order fails. The selection
// stays at strip 2, which makes strips 3 and 5 unselected ones: a configuration change of strip 5
// also reaches Sends, one of strip 2 does not.
TEST_F(ChannelEditorStageTest, ChangeRecordsReachThePagesOfTheirKindInOrder)
{
    const PageCase cases[] = {
        { "gate", [] { return root->strips[3]->gate->on; }, { "Detail", "Config", "Gate" } },
        { "dynamics", [] { return root->strips[3]->dyn->on; }, { "Detail", "Config", "Dyn" } },
        { "equaliser", [] { return root->strips[3]->eq->on; }, { "Detail", "Config", "EQ" } },
        { "DCA group bits", [] { return root->strips[3]->grp->dca; }, { "Detail", "Sends", "FxA", "FxB", "Main" } },
        { "insert", [] { return root->strips[3]->insert->on; }, { "Detail", "FxA", "FxB", "Config", "EQ" } },
        { "mix fader", [] { return root->strips[3]->mix->fader; }, { "Detail", "Sends", "FxA", "FxB", "Main" } },
        { "send level", [] { return root->strips[3]->mix->sends[0]->level; }, { "Detail", "Sends" } },
        { "automix weight", [] { return root->strips[3]->automix->weight; }, { "Detail", "Main" } },
        { "config of a strip not selected", [] { return root->strips[5]->config->nameText; },
          { "Detail", "Config", "Sends" } },
        { "config of the selected strip", [] { return root->strips[2]->config->nameText; }, { "Detail", "Config" } },
        { "config of the main stereo", [] { return root->mainst->config->nameText; },
          { "Detail", "Config", "Sends" } },
        { "config of a DCA", [] { return root->dcas[1]->config->nameText; }, { "Detail", "Config", "Main", "Sends" } },
        { "another screen's page", [] { return root->stat->page[1]; }, { "Detail", "FxA" } },
        { "key solo", [] { return root->stat->keysolo; }, { "Detail", "Gate", "Dyn", "EQ", "FxA", "FxB" } },
        { "delay mirror", [] { return local->delay_ft; }, { "Detail", "Config", "EQ", "FxA", "FxB" } },
        { "other status", [] { return root->stat->solo; }, { "Detail", "EQ", "FxA", "FxB" } },
        { "mouse wheel", [] { return root->guiprefs->mousewheeloff; }, { "Detail", "FxA", "Sends", "layout" } },
        { "active bank", [] { return root->guiprefs->activebank; }, { "Detail", "FxA", "Sends", "resetmove" } },
        { "screen", [] { return root->stat->screen; }, { "Detail" } },
        { "preamp-control preferences", [] { return root->prefs->haflags; }, { "Detail", "Main", "Config" } },
    };
    for (const PageCase& c : cases)
    {
        SCOPED_TRACE(c.what);
        Cparam* p = c.param();
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(offer(p), c.pages);
    }
}

TEST_F(ChannelEditorStageTest, ConfigChangeOfTheSelectedStripRebindsTheWholeEditor)
{
    offer(root->strips[2]->config->color);
    // notified takes the records out of the queue, so the check after the next offer sees that
    // offer's announcements alone.
    EXPECT_EQ(notified(), std::vector<Cparam*>{ root->stat->selidx });
    offer(root->strips[5]->config->color);
    EXPECT_TRUE(notified().empty());
}

TEST_F(ChannelEditorStageTest, DcaColourChangeRedrawsEveryDcaColour)
{
    offer(root->dcas[3]->config->color);
    EXPECT_EQ(notified(), std::vector<Cparam*>{ root->guiprefs->newdcacolor });
    // The same DCA's name, unlike its colour, announces nothing.
    offer(root->dcas[3]->config->nameText);
    EXPECT_TRUE(notified().empty());
}

TEST_F(ChannelEditorStageTest, ChannelScreenPageSelectsTheTabAfterIt)
{
    // The page counts from 0 and the tab is one higher: page 3 gives select 4, page 0 gives select
    // 1.
    root->stat->page[0]->setInt(3);
    EXPECT_EQ(offer(root->stat->page[0]), (Log{ "Detail", "select 4" }));
    root->stat->page[0]->setInt(0);
    EXPECT_EQ(offer(root->stat->page[0]), (Log{ "Detail", "select 1" }));
}

TEST_F(ChannelEditorStageTest, SelectionRebindsOnlyTheShownChannelPage)
{
    struct Case
    {
        int tab;
        Log calls;
    };
    // Rows differ in the rebind call alone: the dynamics and channel tabs each rebind their own
    // page to strip 7, while the mixer and second effects tabs rebind none.
    const Case cases[] = {
        { TAB_DYN, { "Detail", "rebind Dyn 7", "rtaongeq", "namefield 7", "EQ", "FxA", "FxB" } },
        { TAB_CHANNEL, { "Detail", "rebind Detail 7", "rtaongeq", "namefield 7", "EQ", "FxA", "FxB" } },
        { TAB_MIXER, { "Detail", "rtaongeq", "namefield 7", "EQ", "FxA", "FxB" } },
        { TAB_FXB, { "Detail", "rtaongeq", "namefield 7", "EQ", "FxA", "FxB" } },
    };
    root->stat->selidx->setInt(7);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.tab);
        editor.tab = c.tab;
        EXPECT_EQ(offer(root->stat->selidx), c.calls);
    }
}

// What the console chose (its screen's page, its selection, a strip's
// configuration) is followed as the console's change, so that the editor
// sends none of it back; the editor's own changes are followed as its own.
TEST_F(ChannelEditorStageTest, TheConsolesChoicesAreFollowedAsTheConsoles)
{
    const auto offerFrom = [this](Cparam* p, bool console) {
        sMSG m = noticeOf(p);
        if (console)
            m.spare = RECORD_FROM_CONSOLE;
        editor.log.clear();
        stage->processMessage(&m);
        return editor.log;
    };
    // Gate is shown, so the selection has a channel page to rebind and the second logged call is
    // the one that carries the origin.
    editor.tab = TAB_GATE;
    root->stat->page[0]->setInt(3);
    root->stat->selidx->setInt(7);
    // Belongs to strip 7, the one just selected; a strip not selected would cause no announcement
    // to take below.
    Cparam* name = root->strips[7]->config->nameText;
    for (const bool console : { false, true })
    {
        SCOPED_TRACE(console ? "the console's change" : "the editor's change");
        const std::string origin = console ? " as the console's" : "";
        EXPECT_EQ(offerFrom(root->stat->page[0], console), (Log{ "Detail", "select 4" + origin }));
        const Log calls = offerFrom(root->stat->selidx, console);
        // Guards the index on the next line: a shorter log ends the test instead of being read
        // past its end.
        ASSERT_GE(calls.size(), 2u);
        EXPECT_EQ(calls[1], "rebind Gate 7" + origin);

        // The selected strip's configuration changed: the selection is
        // announced again, as the console's when the change was.
        offerFrom(name, console);
        sMSG announced{};
        ASSERT_TRUE(queue->takeMessage(announced));
        EXPECT_EQ(announced.payload, root->stat->selidx);
        EXPECT_EQ(announced.kind, console ? MSG_OSCNOTIFY : MSG_NOTIFY);
        // Clears what is left, so that the second round's takeMessage gets its own announcement
        // first.
        notified();
    }
}

TEST_F(ChannelEditorStageTest, MeterBlocksFollowTheShownTab)
{
    // The mixer's two meters come from the first and fourth values: 0.5 is logged as meter 0 and
    // 0.25 as meter 1. The zeros between them would show up if a neighbouring value were read.
    float values[16] = { 0.5f, 0.0f, 0.0f, 0.25f };
    struct Case
    {
        int tab;
        int batch;
        Log calls;
    };
    const Case cases[] = {
        { TAB_MIXER, 6, { "meter 0 0.50", "meter 1 0.25", "FxA", "FxB" } },
        { TAB_MIXER, 9, { "FxA", "FxB" } },
        { TAB_GATE, 6, { "Gate", "FxA", "FxB" } },
        { TAB_MAIN, 1, { "Main", "FxA", "FxB" } },
        { TAB_FXA, 9, { "FxA", "FxB" } },
    };
    for (const Case& c : cases)
    {
        // Tab and batch in one number: the last two digits are the batch, 06 for batch 6.
        SCOPED_TRACE(c.tab * 100 + c.batch);
        editor.tab = c.tab;
        editor.log.clear();
        sMSG m = records_meterBatch(c.batch, values);
        stage->processMessage(&m);
        EXPECT_EQ(editor.log, c.calls);
    }
}

TEST_F(ChannelEditorStageTest, TicksReachTheEffectsRacksOnly)
{
    sMSG tick{};
    tick.kind = MSG_TICK;
    tick.type = 3;
    stage->processMessage(&tick);
    EXPECT_EQ(editor.log, (Log{ "FxA", "FxB" }));
    editor.log.clear();
    // Neither a tick of another type nor a record of another kind may log anything; the log is not
    // cleared between the two, so one check covers both.
    tick.type = 2;
    stage->processMessage(&tick);
    sMSG other{};
    other.kind = MSG_OSCPACKET;
    stage->processMessage(&other);
    EXPECT_TRUE(editor.log.empty());
}

TEST_F(ChannelEditorStageTest, EditNameOpensTheEditorOnceAndClearsTheRequest)
{
    Cparam* editname = root->action->editname;
    editname->setInt(1);
    // The 2 is the strip selected in SetUp.
    EXPECT_EQ(offer(editname), (Log{ "Detail", "nameeditor 2" }));
    EXPECT_EQ(editname->value, 0);
    // The clearing write is a record of its own, which opens nothing.
    EXPECT_EQ(offer(editname), (Log{ "Detail" }));
}

TEST_F(ChannelEditorStageTest, NetworkStatusSetsTheTitleAndSyncBringsTheViewToFront)
{
    Cparam* status = local->setup->network->status;
    status->setInt(2);
    const std::string title = "R60 EDIT [Device: (Not Connected)]";
    EXPECT_EQ(offer(status), (Log{ "Detail", "tabchange", "title " + title, "EQ", "FxA", "FxB" }));
    EXPECT_EQ(titles, Log{ title });
    // Going from 2 to 1 sets the title again but logs no tabchange.
    status->setInt(1);
    EXPECT_EQ(offer(status), (Log{ "Detail", "title " + title, "EQ", "FxA", "FxB" }));

    Cparam* sync = local->setup->network->sync;
    // A sync of 0 leaves the view where it is; 1 brings it to the front.
    sync->setInt(0);
    offer(sync);
    EXPECT_EQ(fronts, 0);
    sync->setInt(1);
    offer(sync);
    EXPECT_EQ(fronts, 1);
}

TEST_F(ChannelEditorStageTest, WithoutTheEditorTheViewsOwnWorkIsStillDone)
{
    // toFront stays unset, which is fine here because no sync record is offered.
    ChannelEditorStage::View view;
    view.showTitle = [this](const juce::String& t) { titles.push_back(t.toStdString()); };
    ChannelEditorStage bare(nullptr, view);
    sMSG m = noticeOf(local->setup->network->status);
    bare.processMessage(&m);
    EXPECT_EQ(titles.size(), 1u);
    m = noticeOf(root->strips[2]->config->nameText);
    bare.processMessage(&m);
    // Strip 2 is the selected one, so its change is announced even with no editor to rebind. The
    // exact match also shows that the status record before it announced nothing.
    EXPECT_EQ(notified(), std::vector<Cparam*>{ root->stat->selidx });
    float values[4] = {};
    m = records_meterBatch(6, values);
    // Nothing is checked afterwards: the point is that a meter batch is processed without an
    // editor to ask for its tab.
    bare.processMessage(&m);
}
} // namespace
