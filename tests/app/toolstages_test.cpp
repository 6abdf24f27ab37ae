// The tool-window stages of the dispatch: the tabs the console's screen
// pages select, the order in which module pages get records, the mirror
// parameters kept in step both ways, the safes masks, and the values sent
// to the console directly.
#include "dispatch_fixture.h"
#include "common/network_guard.h"

#include "app/ConnectPageBase.h"
#include "app/ToolStages.h"

#include "link/OscCom.h"
#include "link/linktest.h"
#include "model/config.h"
#include "model/show.h"
#include "show/scenesmidi.h"

#include <algorithm>

namespace
{
std::string str(int v) { return std::to_string(v); }

// Stands in for the show pages. Every recorder writes to the same log, so a test compares the
// order of calls as well as the calls themselves.
class RecordingShow : public ShowControlTarget
{
public:
    explicit RecordingShow(Log& l) : log(l) {}
    int tabCount() const override { return tabs; }
    void selectTab(int tab) override { log.push_back("tab " + str(tab)); }
    void offerEditorShowPages(sMSG*) override { log.push_back("editor show"); }
    void offerSafesPage(sMSG*) override { log.push_back("safes"); }
    void offerConsoleShowPages(sMSG*) override { log.push_back("console show"); }
    // Passes the record on to a real ScenesMidi page when a test has set one; otherwise the call
    // is just logged.
    void offerMidiPage(sMSG* record) override
    {
        log.push_back("midi");
        if (midi != nullptr)
            midi->processMessage(record);
    }

    Log& log;
    // The tests use 4 and 8: the console show pages and the MIDI page get records only with 8.
    int tabs = 4;
    ScenesMidi* midi = nullptr;
};

class RecordingMonitor : public MonitorTarget
{
public:
    explicit RecordingMonitor(Log& l) : log(l) {}
    void selectTab(int tab) override { log.push_back("tab " + str(tab)); }
    void setMonitorMeter(int channel, float value) override
    {
        // Two decimals hide float rounding, so 0.1f is logged as "0.10".
        log.push_back("monitor " + str(channel) + " " + juce::String(value, 2).toStdString());
    }
    void showMonitorControls(const Cparam*) override { log.push_back("monitor controls"); }
    // Logs which delay box is to be read again, feet or metres.
    void rereadMonitorDelayBox(bool feet) override { log.push_back(feet ? "ft" : "mt"); }
    void offerTalkback(int page, sMSG*) override { log.push_back("talk" + str(page)); }
    void setOscillatorMeter(float value) override { log.push_back("osc " + juce::String(value, 2).toStdString()); }
    void showOscillatorControls(const Cparam*) override { log.push_back("osc controls"); }

    Log& log;
};

class RecordingAssign : public AssignTarget
{
public:
    explicit RecordingAssign(Log& l) : log(l) {}
    void selectTab(int tab) override { log.push_back("tab " + str(tab)); }
    void offerUserControl(int set, sMSG*) override { log.push_back("control" + str(set)); }

    Log& log;
};

// Stands for any module page: it logs its name alone, which tells who got a record and in what
// order.
class RecordingPage : public RecordTarget
{
public:
    RecordingPage(std::string n, Log& l) : name(std::move(n)), log(l) {}
    void processMessage(sMSG*) override { log.push_back(name); }

    const std::string name;
    Log& log;
};

class RecordingMeters : public MeterTarget
{
public:
    explicit RecordingMeters(Log& l) : log(l) {}
    int shownTab() const override { return tab; }
    void selectTab(int t) override { log.push_back("tab " + str(t)); }
    // Logs the last value of the range. Together with the count this shows that the page was given
    // the right stretch of the batch.
    void setPageMeters(int t, const float* values, int count) override
    {
        log.push_back("meters " + str(t) + " " + str(count) + " " + juce::String(values[count - 1], 2).toStdString());
    }
    void repaintPage(int t) override { log.push_back("repaint " + str(t)); }
    void drawGroups() override { log.push_back("groups"); }
    void showGroupEnable(const Cparam*) override { log.push_back("enable"); }
    // Left out of the log on purpose of the comparisons: a call to it cannot be seen in any
    // expected list.
    void showAutomixControls(const Cparam*) override {}
    bool automixEnabled() const override { return enabled; }
    void drawColors() override { log.push_back("colours"); }
    void setAutomixFaderMeter(int channel, float) override { log.push_back("fader " + str(channel)); }
    // Stored by channel and not logged, so that a test can read single gains.
    void setAutomixGain(int channel, float dB) override { gains[static_cast<size_t>(channel)] = dB; }

    Log& log;
    // The stage asks for this tab and for enabled; tests change them to play the part of the
    // window.
    int tab = channelTab;
    bool enabled = true;
    std::array<float, automixChannels> gains{};
};

class RecordingMainMeter : public MainSoloMeterTarget
{
public:
    explicit RecordingMainMeter(Log& l) : log(l) {}
    void setMainMeter(int meter, float value) override
    {
        log.push_back("main " + str(meter) + " " + juce::String(value, 2).toStdString());
    }
    void repaintMeters() override { log.push_back("main repaint"); }

    Log& log;
};

// Connects each stage to its recorder. Tests then hand records straight to one stage, so no other
// stage can take a record first.
class ToolStagesTest : public DispatchTest
{
public:
    // Lets the case tables name a stage without an object. It is public because the mirror table
    // outside the class uses it, and its order must match the array in stage().
    enum Which
    {
        monitorStage,
        assignStage,
        meterStage
    };

protected:
    void SetUp() override
    {
        DispatchTest::SetUp();
        show.setTarget(&showPages);
        monitor.setTarget(&monitorPages);
        assign.setTarget(&assignPages);
        meters.setTarget(&meterPages);
        analyser.setMainSoloMeter(&mainMeter);
    }
    void TearDown() override
    {
        // Tests point this global at an OscCom of their own, which may be gone by now, so it is
        // cleared before the base class tears down.
        osc_comm = nullptr;
        DispatchTest::TearDown();
    }

    // Sets p (its record dropped) and hands the stage the record of the
    // change, as the dispatch does.
    void change(DispatchStage& stage, Cparam* p, int value)
    {
        p->setInt(value);
        sMSG record = noticeOf(p);
        // Cleared right before the stage runs, so the log holds the calls caused by this one
        // record.
        log.clear();
        stage.processMessage(&record);
    }
    // Hands over a record without touching a parameter, for meter batches and for repeated
    // notices. It takes a copy because the stage wants a pointer it may write through.
    void deliver(DispatchStage& stage, sMSG record)
    {
        log.clear();
        stage.processMessage(&record);
    }

    // Covers the three stages that the tables use; the show and analyser stages are used directly.
    DispatchStage& stage(Which w)
    {
        DispatchStage* const stages[] = { &monitor, &assign, &meters };
        return *stages[w];
    }

    // Declared ahead of the recorders, which keep references to it, so it is built before them and
    // destroyed after them.
    Log log;
    RecordingShow showPages{ log };
    RecordingMonitor monitorPages{ log };
    RecordingAssign assignPages{ log };
    RecordingMeters meterPages{ log };
    RecordingMainMeter mainMeter{ log };
    ShowControlStage show;
    MonitorStage monitor;
    AssignStage assign;
    MeterStage meters;
    AnalyserStage analyser;
};

Cparam* screenPage(int screen) { return root->stat->page[screen]; }

// A page that selects a tab uses up the record: nothing else is logged. Page and tab numbers need
// not agree, as meter page 5 is tab 4 and assign page 3 is tab 2.
TEST_F(ToolStagesTest, ScreenPagesSelectTabs)
{
    struct Case
    {
        Which stage;
        int screen;
        int value;
        Log expected;
    };
    const Case cases[] = {
        { monitorStage, 6, 3, { "tab 3" } },
        { meterStage, 1, 5, { "tab 4" } },
        { meterStage, 1, 2, { "tab 2" } },
        // The analyser page opens its own window; the record goes on.
        { meterStage, 1, 4, {} },
        { assignStage, 9, 3, { "tab 2" } },
        // No tab for assign page 0: the pages get the record.
        { assignStage, 9, 0, { "control0", "control1", "control2" } },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE("screen " + str(c.screen) + " page " + str(c.value));
        change(stage(c.stage), screenPage(c.screen), c.value);
        EXPECT_EQ(log, c.expected);
    }
}

TEST_F(ToolStagesTest, ShowTabsFollowTheScenesScreenOnlyWhileConnected)
{
    osc::OscCom link;
    osc_comm = &link;
    showPages.tabs = 8;
    // Indexed by the console's page number: page 0 goes to tab 4, pages 3 and 4 both to tab 3,
    // page 5 to tab 7.
    const int expected[] = { 4, 5, 6, 3, 3, 7 };
    // Offline the record is not even offered to the pages, although all eight tabs are there.
    for (int value = 5; value >= 0; --value)
    {
        change(show, screenPage(8), value);
        EXPECT_EQ(log, Log{}) << "offline, page " << value;
    }
    // The flag alone makes the stage treat the link as connected; no connection is opened in this
    // test.
    link.connected = true;
    for (int value = 0; value < 6; ++value)
    {
        change(show, screenPage(8), value);
        EXPECT_EQ(log, Log{ "tab " + str(expected[value]) }) << "page " << value;
    }
    link.connected = false;
}

TEST_F(ToolStagesTest, ConsoleShowPagesGetRecordsOnlyWithEightTabs)
{
    Cparam* current = root->show->current;
    for (const int tabs : { 4, 8 })
    {
        showPages.tabs = tabs;
        change(show, current, 0);
        // These names stand for 4 and 8 tabs here; the test sets up no link.
        const Log offline{ "editor show", "safes" };
        const Log online{ "editor show", "safes", "console show", "midi" };
        EXPECT_EQ(log, tabs == 8 ? online : offline);
    }
}

// The console value and its feet and metres mirrors, as one stage keeps
// them.
struct Mirrors
{
    const char* name;
    ToolStagesTest::Which stage;
    // Functions and not plain pointers, because the table is filled before any test has built the
    // tree that they look into.
    Cparam* (*console)();
    Cparam* (*feet)();
    Cparam* (*metres)();
    // The log entry expected when the feet value is edited.
    const char* feetBox;
};

const Mirrors mirrors[] = {
    { "monitor delay", ToolStagesTest::monitorStage, [] { return root->config->solo->delaytime; },
      [] { return local->mondel_ft; }, [] { return local->mondel_mt; }, "ft" },
};

// The three parameters share one index, so a step in any of them is the same number in the others.
TEST_F(ToolStagesTest, DelayMirrorsFollowTheConsoleAndLeadIt)
{
    for (const Mirrors& m : mirrors)
    {
        SCOPED_TRACE(m.name);
        // The local variable hides the member function, hence the explicit this.
        DispatchStage& stage = this->stage(m.stage);
        // The console changes the delay: both mirrors take its index.
        change(stage, m.console(), 40);
        EXPECT_EQ(m.feet()->value, 40);
        EXPECT_EQ(m.metres()->value, 40);
        // Feet comes before metres, and reading the list also empties it, so the next check sees
        // only newer records.
        EXPECT_EQ(notified(), (std::vector<Cparam*>{ m.feet(), m.metres() }));

        // The feet box is edited: the console's delay follows, and its echo
        // brings the metres mirror along.
        change(stage, m.feet(), 55);
        // Searched for and not compared as a whole, because the stage may log other calls for the
        // same record.
        EXPECT_NE(std::find(log.begin(), log.end(), m.feetBox), log.end());
        EXPECT_EQ(m.console()->value, 55);
        EXPECT_EQ(notified(), std::vector<Cparam*>{ m.console() });
        // Still the old index: the feet record writes to the console value and leaves the other
        // mirror alone.
        EXPECT_EQ(m.metres()->value, 40);
        deliver(stage, noticeOf(m.console()));
        EXPECT_EQ(m.metres()->value, 55);
        // Feet already stands at 55 and gives no further record, which is what ends the exchange
        // between the three.
        EXPECT_EQ(notified(), std::vector<Cparam*>{ m.metres() });
    }
}

TEST_F(ToolStagesTest, SafesMirrorsAndMasksWithoutThePage)
{
    // The masks are kept by the stage itself and so must work with no page to show them.
    show.setTarget(nullptr);
    Cshowentry& header = *root->show->showfile->header;
    header.mxbuses->setInt(0);
    header.inputs->setInt(0);
    // Drops the records of the two resets.
    notified();

    // The third mxbuses switch (mirrors 24 on are mxbuses').
    change(show, local->scenes->paramsafebut[24 + 2], 1);
    EXPECT_EQ(header.mxbuses->value, 1 << 2);

    // 5 is binary 101, so of the inputs' mirrors 0 to 7 only 0 and 2 are switched on.
    change(show, header.inputs, 5);
    for (int bit = 0; bit < 8; ++bit)
        EXPECT_EQ(local->scenes->paramsafebut[bit]->value, bit == 0 || bit == 2 ? 1 : 0) << bit;
}

TEST_F(ToolStagesTest, MeterPagesByTheShownTab)
{
    std::array<float, 96> values{};
    // Each value is its index over 100, so the last value a page gets tells where its range ended:
    // 49 values end at 0.48.
    for (size_t i = 0; i < values.size(); ++i)
        values[i] = static_cast<float>(i) / 100.0f;
    struct Case
    {
        int tab;
        int batch;
        Log expected;
    };
    // A batch reaches a page only when it is the one its tab shows: the channel tab takes batch 1
    // and ignores batch 3.
    const Case cases[] = {
        { MeterTarget::channelTab, 1, { "meters 0 96 0.95" } },
        { MeterTarget::channelTab, 3, {} },
        { MeterTarget::mixBusTab, 2, { "meters 1 49 0.48" } },
        { MeterTarget::auxFxTab, 3, { "meters 2 22 0.21" } },
        { MeterTarget::inOutTab, 4, { "meters 3 82 0.81" } },
        { MeterTarget::automixTab, 1, {} },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE("tab " + str(c.tab) + " batch " + str(c.batch));
        meterPages.tab = c.tab;
        deliver(meters, records_meterBatch(c.batch, values.data()));
        EXPECT_EQ(log, c.expected);
    }
    // A mix on-switch repaints the page that shows its strip's number; a
    // fader does not.
    struct Mix
    {
        int tab;
        int strip;
        // A pointer to member, so that one table can pick the on-switch or the fader of any strip.
        Cparam* Cchmix::*member;
        bool repaints;
    };
    // The rows sit on the edges of the ranges: tab 0 includes strip 31 but not 32, and tab 1
    // includes 48 and 71 but not 47.
    for (const Mix m : { Mix{ 0, 31, &Cchmix::on, true }, Mix{ 0, 32, &Cchmix::on, false },
                         Mix{ 2, 40, &Cchmix::on, true }, Mix{ 1, 48, &Cchmix::on, true },
                         Mix{ 1, 71, &Cchmix::on, true }, Mix{ 1, 47, &Cchmix::on, false },
                         Mix{ 3, 0, &Cchmix::on, false }, Mix{ 0, 3, &Cchmix::fader, false } })
    {
        SCOPED_TRACE("tab " + str(m.tab) + " strip " + str(m.strip));
        meterPages.tab = m.tab;
        Cparam* p = root->strips[m.strip]->mix->*m.member;
        // Flipped from its present value, so the parameter really changes.
        change(meters, p, p->value == 0 ? 1 : 0);
        EXPECT_EQ(log, m.repaints ? Log{ "repaint " + str(m.tab) } : Log{});
    }
}

TEST_F(ToolStagesTest, AutomixPageWhateverTheTab)
{
    // Some tab other than the automix one, to show that its gains and group marks are kept up all
    // the same.
    meterPages.tab = MeterTarget::mixBusTab;
    std::array<short, 96> s{};
    s[88] = 0;
    s[89] = -1024;
    s[90] = -4000;
    // The gains start at 0, so the -12 below proves that they were written.
    deliver(meters, records_meterBatch(16, s.data()));
    // Offline every gain shows -12 dB.
    EXPECT_EQ(meterPages.gains[1], -12.0f);
    osc::OscCom link;
    link.connected = true;
    osc_comm = &link;
    deliver(meters, records_meterBatch(16, s.data()));
    // The three results fit -12 minus the value over 256, held at 0: 0 gives -12, -1024 gives -8,
    // and -4000 would give about 3.6 but shows 0.
    EXPECT_EQ(meterPages.gains[0], -12.0f);
    EXPECT_EQ(meterPages.gains[1], -8.0f);
    EXPECT_EQ(meterPages.gains[2], 0.0f);
    link.connected = false;

    change(meters, root->config->amixenable[0], 1);
    EXPECT_EQ(log, (Log{ "groups", "enable" }));
    change(meters, root->strips[3]->automix->group, 1);
    EXPECT_EQ(log, (Log{ "groups", "colours" }));
    // Colours only while the page can be seen to be enabled.
    meterPages.enabled = false;
    change(meters, root->strips[7]->config->color, 3);
    EXPECT_EQ(log, Log{});
    meterPages.enabled = true;
    // Another colour than before, so that this is again a change.
    change(meters, root->strips[7]->config->color, 4);
    EXPECT_EQ(log, Log{ "colours" });
    // Strip 7 above redraws the colours and strip 8 does not.
    change(meters, root->strips[8]->config->color, 4);
    EXPECT_EQ(log, Log{});
}

TEST_F(ToolStagesTest, MonitorTalkbackAndOscillatorPages)
{
    const float levels[5] = { 0.1f, 0.2f, 0.3f, 0.4f, 0.5f };
    // The first two levels go to the monitor meters and the fifth to the oscillator. The talkback
    // pages are offered the record itself, so the third and fourth do not appear in the log.
    deliver(monitor, records_meterBatch(11, levels));
    EXPECT_EQ(log, (Log{ "monitor 0 0.10", "monitor 1 0.20", "talk0", "talk1", "osc 0.50" }));
    change(monitor, root->config->solo->delaytime, 7);
    EXPECT_EQ(log, (Log{ "monitor controls", "talk0", "talk1", "osc controls" }));
}

// Slot 1 is left empty and is skipped. The user assign pages get the record even when it has
// selected a tab, and also when there is no assign page at all.
TEST_F(ToolStagesTest, AssignPagesAndUserAssigns)
{
    RecordingPage a("A", log), b("B", log);
    assign.setUserAssigns(0, &a);
    assign.setUserAssigns(2, &b);
    change(assign, screenPage(9), 1);
    EXPECT_EQ(log, (Log{ "tab 0", "A", "B" }));
    assign.setTarget(nullptr);
    change(assign, screenPage(9), 2);
    EXPECT_EQ(log, (Log{ "A", "B" }));
}

TEST_F(ToolStagesTest, MainSoloMeterFromBatchFiveAndBusFaders)
{
    std::array<float, 27> values{};
    values[24] = 0.25f;
    values[25] = 0.5f;
    values[26] = 0.75f;
    // The last three of the 27 values are used, and the final one goes to meter 0: index 24 feeds
    // meter 1, 25 feeds 2 and 26 feeds 0.
    deliver(analyser, records_meterBatch(5, values.data()));
    EXPECT_EQ(log, (Log{ "main 1 0.25", "main 2 0.50", "main 0 0.75" }));
    deliver(analyser, records_meterBatch(2, values.data()));
    EXPECT_EQ(log, Log{});
    // A fader repaints the meters for strip 50 but not for strip 47.
    change(analyser, root->strips[50]->mix->fader, 3);
    EXPECT_EQ(log, Log{ "main repaint" });
    change(analyser, root->strips[47]->mix->fader, 3);
    EXPECT_EQ(log, Log{});
}

TEST_F(ToolStagesTest, SetupRecordsGoToTheConnectionPageUntilTheModuleExists)
{
    class RecordingConnectPage : public ConnectPageBase
    {
    public:
        osc::ConnectionLogic* connectionLogic() override { return nullptr; }
        void findDevices() override {}
        void processMessage(const sMSG* record) override { kinds.push_back(record->kind); }
        std::vector<int> kinds;
    };
    RecordingConnectPage page;
    // Put back at the end, since the page is local to this test.
    ConnectPageBase* const saved = pConnect;
    pConnect = &page;
    SetupStage setup;
    const float none[1] = {};
    change(setup, root->stat->selidx, 3);
    deliver(setup, records_meterBatch(1, none));
    // Of the two records just one arrived: the connection page gets the parameter change but not
    // the meter batch.
    EXPECT_EQ(page.kinds, std::vector<int>{ MSG_NOTIFY });
    RecordingPage module("setup", log);
    // From here on the module takes everything, meter batches included, and the connection page
    // hears nothing more.
    setup.setTarget(&module);
    deliver(setup, records_meterBatch(1, none));
    EXPECT_EQ(log, Log{ "setup" });
    EXPECT_EQ(page.kinds.size(), 1u);
    pConnect = saved;
}

// With the console stand-in on the console port: what the stages send
// themselves, since the queue never sends "/-" paths.
class ToolStagesSending : public ToolStagesTest
{
protected:
    void SetUp() override
    {
        ToolStagesTest::SetUp();
        // These tests send real datagrams, so they run only where nothing but loopback can receive
        // them. Skipping leaves SetUp here, but TearDown still runs and must cope with a link that
        // was never opened.
        if (!onlyLoopback())
            GTEST_SKIP() << "needs a private network namespace with loopback only";
        ASSERT_TRUE(console.bound);
        link.openLink("127.0.0.1");
        link.connected = true;
        osc_comm = &link;
    }
    void TearDown() override
    {
        // The base class then clears osc_comm, so the global is gone before the link, a member
        // here, is destroyed.
        link.connected = false;
        ToolStagesTest::TearDown();
    }

    // Every datagram that arrived within a short while, by address.
    std::vector<std::string> heard()
    {
        std::vector<std::string> addresses;
        // An empty result ends the loop, so every call includes one wait in which nothing came.
        for (std::string d = console.receive(200); !d.empty(); d = console.receive(200))
            addresses.emplace_back(d.c_str()); // the address leads the datagram
        return addresses;
    }

    linktest::StandIn console;
    osc::OscCom link;
};

TEST_F(ToolStagesSending, SafesMaskSentOnceAndNotEchoed)
{
    show.setTarget(nullptr);
    Cshowentry& header = *root->show->showfile->header;
    Cparam* third = local->scenes->paramsafebut[24 + 2];
    third->setInt(0);
    header.mxbuses->setInt(0);
    // Drops the records of the resets, so both the mirror and the mask start from zero.
    notified();
    change(show, third, 1);
    // The mask's own record follows and sends nothing more.
    deliver(show, noticeOf(header.mxbuses));
    EXPECT_EQ(heard(), std::vector<std::string>{ header.mxbuses->path });

    header.inputs->setInt(0);
    notified();
    // A mask that changes on the console's side updates the mirrors and sends nothing back, or the
    // two ends would keep answering each other.
    change(show, header.inputs, 5);
    EXPECT_TRUE(heard().empty());
}

TEST_F(ToolStagesSending, OscillatorSwitchSentByTheMonitorStage)
{
    // The switch is sent by the stage, so it has to work without a monitor page.
    monitor.setTarget(nullptr);
    Cparam* on = root->stat->oscOn;
    change(monitor, on, on->value == 0 ? 1 : 0);
    EXPECT_EQ(heard(), std::vector<std::string>{ on->path });
}

TEST_F(ToolStagesSending, CueMidiFieldsReachTheConsoleThroughTheMidiPage)
{
    // Created before the page and destroyed after it, because JUCE components need the framework
    // running.
    const juce::ScopedJuceInitialiser_GUI gui;
    ScenesMidi page;
    showPages.midi = &page;
    showPages.tabs = 8;
    // The cue the page has selected; its fields are the ones the page acts on.
    Ccueentry& cue = *root->show->showfile->cues[page.selectedCue];
    // With type 1 a change of the first parameter is sent and a change of the second is not.
    cue.miditype->setInt(1);
    change(show, cue.midipara2, cue.midipara2->value == 0 ? 9 : 0);
    EXPECT_TRUE(heard().empty());
    change(show, cue.midipara1, cue.midipara1->value == 0 ? 9 : 0);
    EXPECT_EQ(heard(), std::vector<std::string>{ cue.midipara1->path });
    // Four tabs: no MIDI page, nothing sent.
    showPages.tabs = 4;
    change(show, cue.miditype, 2);
    EXPECT_TRUE(heard().empty());
}
} // namespace
