// The monitor window's module as the main view builds it, driven through the
// real monitor stage: the tab pictures and keys, the monitor page with its
// delay in three units, the talkback pages with their destination bits and
// the talk rule, and the oscillator page with its on switch.
#include "channel/link_env.h"
#include "common/fresh_trees.h"
#include "common/gui_environment.h"
#include "common/records.h"
#include "meter_pictures.h"

#include "app/ToolStages.h"
#include "meters/MonitorControl.h"
#include "meters/MonitorPanels.h"
#include "meters/MonitorModule.h"
#include "meters/OscControl.h"
#include "meters/TalkbackControl.h"

#include "link/OscCom.h"
#include "model/config.h"
#include "model/local.h"
#include "model/prefs.h"
#include "model/root.h"
#include "widgets/buttoncontrol.h"
#include "widgets/metercontrol.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace
{
// A namespace-scope initialiser runs before the tests start, which is when googletest wants its
// environments registered. The framework owns the object from here on and deletes it, so nothing
// else may; the pointer is kept only so that the call can stand at this scope.
[[maybe_unused]] auto* const environment = ::testing::AddGlobalTestEnvironment(new GuiEnvironment);

constexpr int monitorScreen = 6;

// Gives each test its own parameter trees, record queue, stage and module. Tests change a
// parameter or press a control, pass the waiting records through the stage, and then read the
// widgets or the model.
class MonitorWindowTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The trees come first because the module reads parameters while it is being built. The
        // queue is hooked up before the module too, so that the records posted during construction
        // land where deliver can drain them.
        freshTrees_build();
        ui::qmain = &queue;
        // The unary plus turns the captureless lambda into a plain function pointer. Without a
        // connection reported here the meters would stay at their floor and the meter tests would
        // see no movement.
        meter_connected = +[] { return true; };
        module = std::make_unique<MonitorModule>();
        module->setSize(700, 406);
        stage.setTarget(module.get());
        // Building the pages set the mirrors; the stage starts from there.
        deliver();
    }
    void TearDown() override
    {
        // Takes things down in dependency order: the stage lets go of the module before it is
        // destroyed, and the module goes before the trees whose parameters its widgets refer to.
        stage.setTarget(nullptr);
        module.reset();
        meter_connected = nullptr;
        ui::qmain = nullptr;
        freshTrees_delete();
    }

    // Offers the waiting records to the stage, and those they cause.
    void deliver() { EXPECT_TRUE(records_deliver(queue, stage)) << "records kept coming"; }
    // Setting the value alone leaves the pages as they were until the record is handled, so the
    // delivery belongs to the change and a test can check widgets straight after this call.
    void change(Cparam* p, int value)
    {
        p->setInt(value);
        deliver();
    }
    // Sets the text without a change notification and then runs the box's handler by hand, so the
    // entry is processed at once and exactly one time, followed by the records it caused.
    void type(kTextbox& box, const char* text)
    {
        box.setText(text, false);
        box.textChanged();
        deliver();
    }

    MonitorModuleTabbedComponent& tabs() { return module->tabs; }
    MonitorControl& monitor() { return *tabs().monitor; }
    TalkbackControl& talkback(int t) { return *tabs().talkback[static_cast<size_t>(t)]; }
    OscControl& oscillator() { return *tabs().oscillator; }
    int shownTab() { return tabs().getCurrentTabIndex(); }
    // The pictures follow the tab bar's change message.
    std::vector<bool> pressedIcons()
    {
        // The tab bar announces a change of tab asynchronously. Forcing the pending message out
        // here means the pictures are read after they were updated, without running the message
        // loop.
        tabs().getTabbedButtonBar().dispatchPendingMessages();
        std::vector<bool> pressed;
        for (iButton* icon : tabs().icons)
            pressed.push_back(icon->getToggleState());
        return pressed;
    }

    // These look the node up on each call instead of keeping a reference, because the trees are
    // built anew for each test.
    static Csolo& solo() { return *root->config->solo; }
    static Ctalkback& talk() { return *root->config->talk; }
    static Cosc& osc() { return *root->config->osc; }

    CmessageQueue queue{ nullptr, nullptr };
    MonitorStage stage;
    std::unique_ptr<MonitorModule> module;
};

// ------------------------------------------------------------------ tabs

TEST_F(MonitorWindowTest, ConsoleMonitorPageAndTabPicturesChooseTheTab)
{
    EXPECT_EQ(shownTab(), 0);
    EXPECT_EQ(pressedIcons(), (std::vector<bool>{ true, false, false, false }));
    Cparam* page = root->stat->page[monitorScreen];
    // Page values count from 0, so 2 chooses the third tab and its picture.
    change(page, 2); // "TALKB"
    EXPECT_EQ(shownTab(), 2);
    EXPECT_EQ(pressedIcons(), (std::vector<bool>{ false, false, true, false }));
    // The editor's choice leaves the console's page alone.
    tabs().icons[3]->triggerClick();
    // triggerClick only posts the click, so the message loop has to run before the tab can be
    // checked.
    pumpMessages(5);
    EXPECT_EQ(shownTab(), 3);
    EXPECT_EQ(pressedIcons(), (std::vector<bool>{ false, false, false, true }));
    EXPECT_EQ(page->value, 2);
}

TEST_F(MonitorWindowTest, ShiftArrowsStepThroughTheTabsAndStopAtTheEnds)
{
    const auto shift = juce::ModifierKeys(juce::ModifierKeys::shiftModifier);
    const juce::KeyPress shiftRight(juce::KeyPress::rightKey, shift, 0);
    const juce::KeyPress shiftLeft(juce::KeyPress::leftKey, shift, 0);
    struct Case
    {
        int from;
        juce::KeyPress key;
        bool consumed;
        int to;
    };
    // The end stops still count as handled: Shift+Right on tab 3 returns true and stays on 3. An
    // arrow without Shift, an arrow with Ctrl added, and Shift with a letter return false and
    // leave the tab where it was, so the key can be offered elsewhere.
    const Case cases[] = {
        { 0, shiftRight, true, 1 },
        { 3, shiftRight, true, 3 },
        { 0, shiftLeft, true, 0 },
        { 2, shiftLeft, true, 1 },
        { 3, juce::KeyPress(juce::KeyPress::rightKey), false, 3 },
        { 1, juce::KeyPress(juce::KeyPress::leftKey, juce::ModifierKeys::ctrlModifier | juce::ModifierKeys::shiftModifier, 0), false, 1 },
        { 1, juce::KeyPress('a', shift, 'A'), false, 1 },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.key.getTextDescription() + " from " + juce::String(c.from));
        // Each case sets its own starting tab, so a failure in one row does not shift the rows
        // after it.
        module->selectTab(c.from);
        EXPECT_EQ(module->keyPressed(c.key), c.consumed);
        EXPECT_EQ(shownTab(), c.to);
        std::vector<bool> expected(4, false);
        expected[static_cast<size_t>(c.to)] = true;
        EXPECT_EQ(pressedIcons(), expected);
    }
}

// ------------------------------------------------------------- monitor page

TEST_F(MonitorWindowTest, DelayInMetresFeetAndMillisecondsKeepsOneStep)
{
    type(monitor().metresBox, "3.43");
    // Sound covers 3.43 m in 10.0 ms at 343 m/s, and 3.43 / 0.3048 is 11.25 feet, shown as 11.3.
    // The typed length becomes one step, 97, which the delay time and the feet mirror both hold;
    // the boxes differ only in the unit they print.
    EXPECT_EQ(solo().delaytime->value, 97);
    EXPECT_EQ(local->mondel_ft->value, 97);
    EXPECT_TRUE(monitor().faders[MonitorControl::delayFader]->box.getText().contains("10.0"));
    EXPECT_TRUE(monitor().feetBox.getText().contains("11.3"));
    EXPECT_EQ(monitor().faders[MonitorControl::delayFader]->fader.getValue(), 97.0);

    // From the console (or the delay fader): all three boxes follow.
    change(solo().delaytime, 200);
    // The opposite direction: the delay time is the source here, and handling its record has to
    // copy step 200 into both mirrors before the two length boxes can show it.
    EXPECT_EQ(local->mondel_ft->value, 200);
    EXPECT_EQ(local->mondel_mt->value, 200);
    EXPECT_EQ(monitor().metresBox.getText(), monitor().metresBox.shownText());
    EXPECT_EQ(monitor().feetBox.getText(), monitor().feetBox.shownText());
    EXPECT_EQ(monitor().faders[MonitorControl::delayFader]->fader.getValue(), 200.0);
}

// No records are delivered after the second construction, so the mirrors can only have got step
// 321 from the constructor. A page that waited for the first change record would show a stale
// length until somebody moved the delay.
TEST_F(MonitorWindowTest, MirrorsStartOnTheDelayStep)
{
    module.reset();
    freshTrees_preset(solo().delaytime, 321);
    module = std::make_unique<MonitorModule>();
    EXPECT_EQ(local->mondel_ft->value, 321);
    EXPECT_EQ(local->mondel_mt->value, 321);
}

// Pins which widget belongs to which parameter. Options and switches are plain arrays reached by
// index, so reordering them in the page breaks the pairs checked here, such as option 2 with
// followsolo and switch 3 with mute.
TEST_F(MonitorWindowTest, SoloRecordsShowOnTheMonitorPage)
{
    change(solo().source, 6);
    EXPECT_EQ(monitor().source.getText(), "AUX 7/8");
    change(solo().followsolo, 1);
    EXPECT_TRUE(monitor().options[2]->getToggleState());
    change(solo().mute, 1);
    EXPECT_TRUE(monitor().switches[3]->getToggleState());
    change(solo().level, 120);
    EXPECT_EQ(monitor().faders[MonitorControl::levelFader]->fader.getValue(), 120.0);
    EXPECT_EQ(monitor().faders[MonitorControl::levelFader]->box.getText(),
              monitor().faders[MonitorControl::levelFader]->box.shownText());
}

TEST_F(MonitorWindowTest, BatchElevenMovesEveryPageMeterWithTheWindowClosed)
{
    ASSERT_FALSE(module->isShowing());
    // The levels fall by half each time, so the two bars of the monitor meter get different values
    // and the comparison between them below can tell a swapped or duplicated pair.
    const float levels[5] = { 1.0f, 0.5f, 0.25f, 0.125f, 0.0625f };
    // Read before the batch arrives, so it is the resting level that the bars must rise above.
    const float floorLevel = monitor().meter.level[0];
    sMSG m = records_meterBatch(11, levels);
    // Goes straight to the stage rather than through the queue. The window is not showing, and the
    // meters must take the values even so, which keeps them current for the moment it opens.
    stage.processMessage(&m);
    EXPECT_GT(monitor().meter.level[0], floorLevel);
    EXPECT_GT(monitor().meter.level[1], floorLevel);
    EXPECT_GT(monitor().meter.level[0], monitor().meter.level[1]);
    for (int t : { 0, 1 })
    {
        // Only a departure from the floor is asked for, not a direction, so the same check fits
        // the level meter and the reduction meter.
        EXPECT_NE(talkback(t).levelMeter.level[0], talkback(t).levelMeter.floor());
        EXPECT_NE(talkback(t).reductionMeter.level[0], talkback(t).reductionMeter.floor());
    }
    EXPECT_NE(oscillator().meter.level[0], oscillator().meter.floor());
}

// Draws each page twice with the same meter levels, once with see-through meters and once with
// meters filled in the page colour. Zero differing pixels means the fill matches what lies behind
// the meters, so opaque meters can be repainted alone without a visible patch.
TEST_F(MonitorWindowTest, PageMetersAreOpaqueAndThePagesLookTheSame)
{
    const float levels[5] = { 0.7f, 0.21f, 0.033f, 0.4f, 0.09f };
    sMSG m = records_meterBatch(11, levels);
    stage.processMessage(&m);
    struct Page
    {
        juce::Component* panel;
        std::vector<gMeter*> meters;
    };
    const Page pages[] = {
        { &monitor(), { &monitor().meter } },
        { &talkback(0), { &talkback(0).levelMeter, &talkback(0).reductionMeter } },
        { &talkback(1), { &talkback(1).levelMeter, &talkback(1).reductionMeter } },
        { &oscillator(), { &oscillator().meter } },
    };
    for (const Page& page : pages)
    {
        SCOPED_TRACE(page.panel->getName());
        // Both pictures need the page at a real size, whichever tab happens to be showing, so the
        // size is set here and not left to the tab layout.
        page.panel->setSize(690, 360);
        const juce::Image seenThrough = meterPicture(*page.panel, page.meters, juce::Colours::transparentBlack);
        const juce::Image opaque = meterPicture(*page.panel, page.meters, monitorpanel::pageFill);
        EXPECT_TRUE(meterPicture_barsOpaque(page.meters));
        EXPECT_EQ(meterPicture_differing(opaque, seenThrough), 0);
    }
}

// ------------------------------------------------------------ talkback pages

TEST_F(MonitorWindowTest, DestinationBitsAndTheirToggles)
{
    // From the console: channel A's bits 0 and 17 tick page A only.
    change(talk().A->destmap, 131073);
    // 131073 is 131072 + 1, that is bits 17 and 0. Every destination is checked on both pages, so
    // a bit that ticks a wrong button, or one on the other channel's page, is caught as well.
    for (int k = 0; k < TalkbackControl::destinationCount; ++k)
    {
        SCOPED_TRACE(k);
        EXPECT_EQ(talkback(0).destinations[static_cast<size_t>(k)]->getToggleState(), k == 0 || k == 17);
        EXPECT_FALSE(talkback(1).destinations[static_cast<size_t>(k)]->getToggleState());
    }
    EXPECT_EQ(talkback(0).destinations[17]->getButtonText(), "Main M/C");

    // From the page: unticking "MixBus 03" on page B clears bit 2 only.
    change(talk().B->destmap, (1 << 0) | (1 << 2) | (1 << 16));
    tButton& bus3 = *talkback(1).destinations[2];
    ASSERT_EQ(bus3.getButtonText(), "MixBus 03");
    ASSERT_TRUE(bus3.getToggleState());
    bus3.triggerClick();
    pumpMessages(5);
    // The click has written the new map by now; its record still has to pass through the stage
    // before the button's state can be judged.
    deliver();
    // The map started as 1 + 4 + 65536 = 65541. Taking out bit 2, worth 4, must leave 65537, so
    // the click has to edit the stored map and not write back a map holding a single button.
    EXPECT_EQ(talk().B->destmap->value, (1 << 0) | (1 << 16));
    EXPECT_FALSE(bus3.getToggleState());
    EXPECT_EQ(talk().A->destmap->value, 131073);
}

// Separates what belongs to one channel from what both share: latch and level may change their own
// page only, while the external source and the two talk switches have to agree on both pages.
TEST_F(MonitorWindowTest, TalkbackPagesShowTheirOwnChannel)
{
    change(talk().B->latch, 1);
    EXPECT_TRUE(talkback(1).latch.getToggleState());
    EXPECT_FALSE(talkback(0).latch.getToggleState());
    change(talk().A->level, 100);
    EXPECT_EQ(talkback(0).level.fader.getValue(), 100.0);
    EXPECT_NE(talkback(1).level.fader.getValue(), 100.0);
    // The shared settings and both talk switches show on both pages.
    change(talk().source, 1);
    change(root->stat->talkB, 1);
    for (int t : { 0, 1 })
    {
        EXPECT_TRUE(talkback(t).ext.getToggleState());
        EXPECT_TRUE(talkback(t).talkB.getToggleState());
        EXPECT_FALSE(talkback(t).talkA.getToggleState());
    }
}

// The talk rule: the talk switch after a press or a release.
TEST_F(MonitorWindowTest, TalkRule)
{
    struct Case
    {
        bool latch;
        bool enable;
        int before;
        bool pressed;
        int after;
    };
    // Each row reads latch, enable, state before, press or release, state after. With the latch
    // on, 0 goes to 1 on a press, stays 1 on the release, and returns to 0 on the next press.
    // Pressing again while already talking with the latch off leaves the 1 in place.
    const Case cases[] = {
        // Latch off: talk while held.
        { false, true, 0, true, 1 },
        { false, true, 1, false, 0 },
        { false, false, 0, true, 0 },
        { false, true, 1, true, 1 },
        // Latch on: each press toggles, a release keeps the state.
        { true, true, 0, true, 1 },
        { true, true, 1, false, 1 },
        { true, true, 1, true, 0 },
        { true, true, 0, false, 0 },
        // Disabled: a press never switches on, but switches a latched one off.
        { true, false, 0, true, 0 },
        { true, false, 1, true, 0 },
    };
    // The whole table runs for both channels. The call below passes c + 2, so it uses 2 and 3,
    // whose lowest bits 0 and 1 select A and B.
    for (int c = 0; c < 2; ++c)
        for (const Case& k : cases)
        {
            SCOPED_TRACE(::testing::Message() << "channel " << c << " latch " << k.latch << " enable " << k.enable
                                              << " from " << k.before << (k.pressed ? " press" : " release"));
            Ctalkscn& channel = c == 0 ? *talk().A : *talk().B;
            Cparam* state = c == 0 ? root->stat->talkA : root->stat->talkB;
            Cparam* other = c == 0 ? root->stat->talkB : root->stat->talkA;
            // The rule works on the model directly, so plain setInt calls are enough here and no
            // records need delivering between the setup and the press.
            channel.latch->setInt(k.latch ? 1 : 0);
            talk().enable->setInt(k.enable ? 1 : 0);
            state->setInt(k.before);
            other->setInt(0);
            // Only the lowest bit of the talkback number counts.
            talk_button(c + 2, k.pressed);
            EXPECT_EQ(state->value, k.after);
            // The other switch starts at 0 and must remain there: pressing one channel neither
            // opens nor toggles its neighbour.
            EXPECT_EQ(other->value, 0);
        }
}

// A talk button reports its press to the talk rule; the page lights it
// from the state's record.
TEST_F(MonitorWindowTest, TalkButtonsOfBothPagesPressTheirChannel)
{
    // The latch needs no setup, since with talk enabled a press from 0 gives 1 whether it is on or
    // off.
    talk().enable->setInt(1);
    for (int t : { 0, 1 })
    {
        SCOPED_TRACE(t);
        // Both switches go back to 0 and the records are delivered, so the buttons are dark on
        // both pages before the second round. Otherwise that round could pass on what the first
        // one left behind.
        root->stat->talkA->setInt(0);
        root->stat->talkB->setInt(0);
        deliver();
        talkback(t).talkB.triggerClick();
        pumpMessages(5);
        // Checked before any delivery: the press changes the model by itself, and the lights on
        // the two pages follow from the record afterwards.
        EXPECT_EQ(root->stat->talkB->value, 1);
        EXPECT_EQ(root->stat->talkA->value, 0);
        deliver();
        EXPECT_TRUE(talkback(0).talkB.getToggleState());
        EXPECT_TRUE(talkback(1).talkB.getToggleState());
    }
}

// ------------------------------------------------------------ oscillator page

TEST_F(MonitorWindowTest, OscillatorPageFollowsItsParameters)
{
    change(osc().dest, 18);
    // Combo box ids are one above the parameter value, because JUCE keeps id 0 for no selection.
    // Destination 18 therefore has id 19.
    EXPECT_EQ(oscillator().destination.getSelectedId(), 19);
    EXPECT_EQ(oscillator().destination.getText(), "Main L+R");
    change(osc().type, 2);
    EXPECT_TRUE(oscillator().waveform.buttons[2]->getToggleState());
    EXPECT_EQ(oscillator().waveform.buttons[2]->getButtonText(), "White Noise");
    change(osc().fsel, 1);
    EXPECT_TRUE(oscillator().frequency.buttons[1]->getToggleState());
    change(osc().f2, 60);
    EXPECT_EQ(oscillator().faders[OscControl::f2Fader]->fader.getValue(), 60.0);
    EXPECT_EQ(oscillator().faders[OscControl::f2Fader]->box.getText(),
              oscillator().faders[OscControl::f2Fader]->box.shownText());
    change(root->stat->oscOn, 1);
    EXPECT_TRUE(oscillator().tone.getToggleState());
}

// ------------------------------------------------- what the console hears

class MonitorWindowSending : public MonitorWindowTest
{
protected:
    void SetUp() override
    {
        // The link is opened only after the base fixture has built the module and delivered its
        // first records, and clear then drops what is left, so the tests count only sends they
        // cause themselves. When the link is not ready the test is skipped, and TearDown still
        // runs.
        MonitorWindowTest::SetUp();
        console = std::make_unique<ConsoleLink>();
        if (!console->ready())
            GTEST_SKIP() << "no loopback console";
        console->clear();
    }
    void TearDown() override
    {
        // The link goes first, while the trees and the queue it was used with still exist.
        console.reset();
        MonitorWindowTest::TearDown();
    }

    std::unique_ptr<ConsoleLink> console;
};

// Talk has to be sent on every call, even when the value does not change: a lost release would
// leave the console's talk open, and repeating the release is what closes it.
TEST_F(MonitorWindowSending, EveryPressAndReleaseIsSentWhileConnected)
{
    talk().enable->setInt(1);
    talk().A->latch->setInt(0);
    talk_button(0, true);
    talk_button(0, false);
    talk_button(0, false); // unchanged, sent all the same
    // The result is not used; the call collects the three sends before their values are read in
    // the next check.
    console->sent(3);
    EXPECT_EQ(console->valuesSentTo("/-stat/talk/A"), (std::vector<std::string>{ "1", "0", "0" }));
    console->clear();
    console->setConnected(false);
    talk_button(0, true);
    // Without a connection the rule still updates the model, so the state on screen keeps
    // following the button although nothing goes out.
    EXPECT_EQ(root->stat->talkA->value, 1);
    EXPECT_TRUE(console->sent().empty());
}

TEST_F(MonitorWindowSending, ToneIsSentOnceWhenItsRecordComesBack)
{
    oscillator().tone.triggerClick();
    pumpMessages(5);
    EXPECT_EQ(root->stat->oscOn->value, 1);
    // The click only changes the value. The send belongs to the handling of the record, so nothing
    // may have left yet; sending in both places would make the console hear the tone switch twice.
    EXPECT_TRUE(console->sent().empty());
    deliver();
    console->sent(1);
    EXPECT_EQ(console->valuesSentTo("/-stat/osc/on"), std::vector<std::string>{ "1" });
    EXPECT_TRUE(oscillator().tone.getToggleState());

    console->clear();
    console->setConnected(false);
    // The same click without a connection turns the tone from 1 back to 0. The button must still
    // go dark, and the record must be dropped for sending.
    oscillator().tone.triggerClick();
    pumpMessages(5);
    deliver();
    EXPECT_FALSE(oscillator().tone.getToggleState());
    EXPECT_TRUE(console->sent().empty());
}

// The record is passed on to more than one page, so the send has to sit in a single place on its
// way. If each page sent what it handles, the list would hold more than one "1".
TEST_F(MonitorWindowSending, LampChangesAreSentOnce)
{
    change(root->prefs->lampon, 1);
    console->sent(1);
    EXPECT_EQ(console->valuesSentTo("/-prefs/lampon"), (std::vector<std::string>{ "1" })) << "not once per page";
}

TEST_F(MonitorWindowSending, ConsoleChangesOfLampAndToneAreNotSentBack)
{
    for (Cparam* p : { root->prefs->lampon, root->stat->oscOn })
    {
        SCOPED_TRACE(p->path);
        {
            // The guard covers only the setInt call and is gone when the records are delivered.
            // The origin therefore has to be noted at the time of the change, not looked up when
            // the record is handled.
            const ConsoleOrigin fromConsole;
            // Flipping between 0 and 1 makes a real change whatever the parameter started with.
            p->setInt(1 - p->value);
        }
        deliver();
    }
    EXPECT_EQ(oscillator().tone.getToggleState(), root->stat->oscOn->value == 1);
    EXPECT_TRUE(console->sent().empty()) << "a value sent back could overwrite a newer change on the console";
}
} // namespace
