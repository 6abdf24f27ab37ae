// The analyser page as the main view builds it, and the main solo meter:
// which preference each control is bound to, the source box's entries, the
// option toggles and the gain fader, and the three meters; and the source
// the equaliser editors' analyser overlay sends the console.
#include "channel/link_env.h"
#include "common/fresh_trees.h"
#include "common/gui_environment.h"
#include "common/records.h"

#include "meters/MainSoloMeter.h"
#include "meters/RtaModule.h"

#include "effects/SpecEditor.h"
#include "effects/fxcodes.h"

#include "model/prefs.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace
{
[[maybe_unused]] auto* const environment = ::testing::AddGlobalTestEnvironment(new GuiEnvironment);

// Sets up the trees and the queue but no page, because the tests below preset preferences first
// and then build a page to see what its constructor makes of them.
class RtaModuleTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ui::qmain = &queue;
        freshTrees_build();
    }
    void TearDown() override
    {
        freshTrees_delete();
        ui::qmain = nullptr;
    }

    static Crtaprefs& rta() { return *root->prefs->rta; }

    // A member of the fixture, so it is still there while TearDown deletes the trees, and only
    // after that does the global pointer to it get cleared.
    CmessageQueue queue{ nullptr, nullptr };
};

TEST_F(RtaModuleTest, GainFaderFollowsTheStoredRange)
{
    // The pointer to member names the gain parameter a range uses without needing a tree, so the
    // table can be written down before any preference is read.
    struct Case
    {
        int range;
        Cparam* Crtaprefs::*gain;
        const char* topLabel;
    };
    for (const Case c : { Case{ 1, &Crtaprefs::gain30, "30" }, Case{ 0, &Crtaprefs::gain, "60" } })
    {
        SCOPED_TRACE(c.range);
        // Both presets are in place before the page exists and no records are delivered, so this
        // covers the constructor's own choice of parameter, scale and range button. Range 1 must
        // pick gain30 with 30 at the top, range 0 gain with 60.
        freshTrees_preset(rta().range, c.range);
        freshTrees_preset(rta().*c.gain, 4);
        const RtaModule page(nullptr);
        const auto& group = page.groups[RtaModule::gainGroup];
        EXPECT_EQ(group.fader.param, rta().*c.gain);
        EXPECT_EQ(group.box.param, rta().*c.gain);
        EXPECT_EQ(group.fader.getValue(), 4.0);
        EXPECT_STREQ(group.scale.labels[0], c.topLabel);
        EXPECT_EQ(page.range.buttons[c.range]->getToggleState(), true);
    }
}

TEST_F(RtaModuleTest, ControlsAreBoundToTheAnalyserPreferences)
{
    freshTrees_preset(rta().pos, 1);
    freshTrees_preset(rta().det, 1);
    freshTrees_preset(rta().source, 5);
    const RtaModule page(nullptr);
    // The order is that of the page's fader groups. The third entry is gain and not gain30 because
    // the range is left at its fresh value here.
    const Cparam* faders[] = { rta().decay, rta().peakhold, rta().gain, rta().visibility };
    const int divisions[] = { 6, 8, 6, 6 };
    for (int k = 0; k < RtaModule::faderGroups; ++k)
    {
        const auto& g = page.groups[static_cast<size_t>(k)];
        EXPECT_EQ(g.fader.param, faders[k]) << k;
        EXPECT_EQ(g.box.param, faders[k]) << k;
        EXPECT_EQ(g.scale.divisions, divisions[k]) << k;
    }
    EXPECT_TRUE(page.position.buttons[1]->getToggleState());
    EXPECT_TRUE(page.detector.buttons[1]->getToggleState());
    EXPECT_EQ(page.autoGain.param, rta().autogain);
    EXPECT_EQ(page.mode.param, rta().mode);
    EXPECT_EQ(page.compact.param, root->guiprefs->rtacompact);
    EXPECT_TRUE(page.compact.getNormalImage().isValid());

    EXPECT_EQ(page.source.param, rta().source);
    // The stored source is the entry's index. Entry 0 is the selected channel and the strips start
    // at entry 2, so strip number n counted from 0 sits at n + 2. Item ids are one higher than the
    // index, since JUCE reserves id 0: index 73 has id 74.
    EXPECT_EQ(page.source.getNumItems(), RtaModule::sourceCount);
    EXPECT_EQ(page.source.getItemText(0), "Selected Ch");
    EXPECT_EQ(page.source.getItemText(2), "Chan 01");
    EXPECT_EQ(page.source.getItemText(42), "Fx 1L");
    EXPECT_EQ(page.source.getItemText(73), "Mono");
    EXPECT_EQ(page.source.getItemId(73), 74);
    EXPECT_EQ(page.source.getSelectedItemIndex(), 5);
    // With the compact preference left at its fresh value, no control may be hidden.
    for (const juce::Component* c : page.getChildren())
        EXPECT_TRUE(c->isVisible()) << c->getName();
}

TEST_F(RtaModuleTest, OptionTogglesAndGainFaderWriteThePreferences)
{
    // Each toggle owns one bit of the same value. Starting from bits 0 and 5, which is 33, ticking
    // option 3 adds 8 to give 41, and unticking option 0 leaves 40; a toggle that overwrote the
    // value would lose the others' bits.
    freshTrees_preset(rta().options, 0b100001);
    RtaModule page(nullptr);
    EXPECT_TRUE(page.options[0]->getToggleState());
    EXPECT_TRUE(page.options[5]->getToggleState());
    EXPECT_FALSE(page.options[3]->getToggleState());

    page.options[3]->triggerClick();
    pumpMessages();
    EXPECT_EQ(rta().options->value, 0b101001);
    page.options[0]->triggerClick();
    pumpMessages();
    EXPECT_EQ(rta().options->value, 0b101000);

    // The fader is bound to gain, yet gain30 has to receive the same step, so that changing the
    // range later finds the fader at the same position.
    page.groups[RtaModule::gainGroup].fader.setValue(4.0, juce::sendNotificationSync);
    EXPECT_EQ(rta().gain->value, 4);
    EXPECT_EQ(rta().gain30->value, 4);
}

// The page as the dispatch feeds it: every change record a change posts is
// handed to the page, and what the page's handling posts in turn.
class RtaPageTest : public RtaModuleTest
{
protected:
    void SetUp() override
    {
        RtaModuleTest::SetUp();
        // The page needs the trees, so the base fixture runs before it and tears down after it.
        page = std::make_unique<RtaModule>(nullptr);
        // The graph's scale and band edges are worked out from its size, so the page needs one
        // before those tests read them.
        page->setSize(780, 400);
    }
    void TearDown() override
    {
        page.reset();
        RtaModuleTest::TearDown();
    }

    void deliver() { records_deliver(queue, *page); }
    void set(Cparam* p, int value)
    {
        p->setInt(value);
        deliver();
    }
    // The point is where the analyser listens at present, as the status tree holds it; the command
    // is the value last written for the console. The tests compare the two to see that they move
    // together.
    static int point() { return root->stat->rtasource->value; }
    static int command() { return root->action->setrtasrc->value; }

    std::unique_ptr<RtaModule> page;
};

TEST_F(RtaPageTest, SourcePointFromThePreferences)
{
    struct Case
    {
        const char* what;
        int source;
        int pos;
        int selected;
        int before;
        int expected;
    };
    // Points before the equaliser are the plain numbers and those after it lie 98 higher. Selected
    // channel 4 counted from 0, post, is 4 + 98 = 102; the monitor is 72 or 170; source 11 is
    // strip 11 - 2 = 9. Source -1 keeps the strip but still changes side, so 5 becomes 103 and 103
    // becomes 5.
    const Case cases[] = {
        { "selected channel 5, post", 0, 1, 4, 0, 102 },
        { "monitor, pre", 1, 0, 0, 3, 72 },
        { "monitor, post", 1, 1, 0, 3, 170 },
        { "strip 10, pre", 11, 0, 0, 150, 9 },
        { "none keeps the point, post", -1, 1, 0, 5, 103 },
        { "none keeps a post point, pre", -1, 0, 0, 103, 5 },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        freshTrees_preset(root->stat->selidx, c.selected);
        freshTrees_preset(root->stat->rtasource, c.before);
        freshTrees_preset(rta().pos, c.pos);
        // Puts a different source in place first, so that the set below is a real change and posts
        // a record to act on.
        freshTrees_preset(rta().source, c.source == 0 ? 1 : 0);
        set(rta().source, c.source);
        EXPECT_EQ(point(), c.expected);
        EXPECT_EQ(command(), c.expected);
    }
}

TEST_F(RtaPageTest, SelectedChannelAndSoloPriorityMoveThePoint)
{
    freshTrees_preset(root->stat->selidx, 4);
    set(rta().pos, 1);
    set(rta().source, 0);
    // Selected channel 4 after the equaliser gives 4 + 98; moving the selection to 6 must carry
    // the point along to 104.
    EXPECT_EQ(point(), 102);
    set(root->stat->selidx, 6);
    EXPECT_EQ(point(), 104);

    // A fixed strip gives way to a solo and comes back after it.
    set(rta().source, 12);
    // Source 12 is strip 10, and 10 + 98 is 108.
    EXPECT_EQ(point(), 108);
    set(rta().options, 1 << 5);
    set(root->stat->solo, 1);
    // Bit 5 of the options is the solo priority. While it is set, a solo pulls the point to the
    // monitor, 72 + 98, and the stored source stays 12, which is what allows the return
    // afterwards.
    EXPECT_EQ(point(), 170);
    set(root->stat->solo, 0);
    EXPECT_EQ(point(), 108);

    // Without solo priority a solo leaves the analyser alone.
    set(rta().options, 0);
    set(root->stat->solo, 1);
    EXPECT_EQ(point(), 108);
    set(root->stat->solo, 0);

    // The selection comes back with the next selection change.
    set(rta().options, 1 << 5);
    set(rta().source, 0);
    set(root->stat->solo, 1);
    EXPECT_EQ(point(), 170);
    set(root->stat->selidx, 2);
    // A new selection during a solo must not take the analyser away from the monitor.
    EXPECT_EQ(point(), 170);
    set(root->stat->solo, 0);
    set(root->stat->selidx, 3);
    // The solo has ended and channel 3 is then selected: 3 + 98. In contrast to the fixed strip
    // above, the test waits for this selection change before it expects the point to move.
    EXPECT_EQ(point(), 101);
}

TEST_F(RtaPageTest, TheConsoleHearsThePointAndTheSentPreferences)
{
    ConsoleLink console;
    ASSERT_TRUE(console.ready());
    freshTrees_preset(root->stat->selidx, 4);
    set(rta().pos, 1);
    set(rta().source, 0);
    // Setting the side and setting the source may each move the point, so only the last value sent
    // is compared.
    console.sent(2);
    EXPECT_EQ(console.valuesSentTo("/-action/setrtasrc").back(), "102");
    console.clear();
    set(root->stat->selidx, 6);
    console.sent(1);
    EXPECT_EQ(console.valuesSentTo("/-action/setrtasrc"), std::vector<std::string>{ "104" });

    // A point that is already the console's sends nothing of its own; the
    // preferences the console keeps go out, the display ones do not.
    console.clear();
    // Posts the record again without changing the value. The point is already 104, so no further
    // command may follow, and the exact list below would show one.
    root->stat->selidx->notify(root->stat->selidx);
    deliver();
    set(rta().options, 5);
    set(rta().decay, 3);
    set(rta().det, 1);
    set(rta().peakhold, 2);
    set(rta().gain, 3);
    set(rta().visibility, 4);
    // The options value 5 sets bits 0 and 2, not the solo bit, so the point stays put and the list
    // holds preferences alone. Peak hold, gain and visibility were changed as well and must be
    // missing from it.
    const auto sent = console.sent(3);
    EXPECT_EQ(sent, (std::vector<std::string>{ "/-prefs/rta/options", "/-prefs/rta/decay", "/-prefs/rta/det" }));
}

TEST_F(RtaPageTest, PreferencesTheConsoleChangedAreNotSentBack)
{
    ConsoleLink console;
    ASSERT_TRUE(console.ready());
    const std::pair<Cparam*, int> changes[] = {
        { rta().source, 1 }, { rta().options, 5 }, { rta().decay, 3 }, { rta().det, 1 }
    };
    for (const auto& [p, value] : changes)
    {
        // The guard is alive just for the one change, while the records are delivered after the
        // loop, so the origin has to stay attached to each change until then.
        const ConsoleOrigin fromConsole;
        p->setInt(value);
    }
    deliver();
    EXPECT_EQ(page->detector.buttons[1]->getToggleState(), true);
    // The new source may still move the point, and that command is allowed to go out. Only
    // addresses that begin with the preference path are refused, which is what a result of 0 from
    // rfind at position 0 means.
    for (const std::string& address : console.sent())
        EXPECT_NE(address.rfind("/-prefs/rta/", 0), 0u) << address << ": sent back, it could overwrite a newer change";
}

TEST_F(RtaPageTest, GainFaderAndScaleFollowTheRange)
{
    set(rta().range, 1);
    EXPECT_TRUE(page->range.buttons[1]->getToggleState());
    auto& group = page->groups[RtaModule::gainGroup];
    // Fader and box have to be rebound together; if one stayed on the old parameter, dragging and
    // typing would edit different gains.
    EXPECT_EQ(group.fader.param, rta().gain30);
    EXPECT_EQ(group.box.param, rta().gain30);
    EXPECT_STREQ(group.scale.labels[0], "30");
    EXPECT_STREQ(group.scale.labels[5], "5");

    group.fader.setValue(4.0, juce::sendNotificationSync);
    deliver();
    // One step, two values: step 4 is 24 on the wide gain and 12 on gain30. The offset of the
    // graph comes from the gain that the range has chosen, in units of 1/256 dB, hence 12 * 256
    // here and 24 * 256 once the range is back at 0.
    EXPECT_FLOAT_EQ(rta().gain->getFloat(), 24.0f);
    EXPECT_FLOAT_EQ(rta().gain30->getFloat(), 12.0f);
    EXPECT_EQ(page->graph.offset, 12 * 256);
    // Range 1 spreads 60 dB over the height and range 0 spreads 30, so the same graph has about
    // twice the scale in range 0.
    EXPECT_EQ(page->graph.scale, page->graph.getHeight() * 128 / 60);

    set(rta().range, 0);
    EXPECT_EQ(group.fader.param, rta().gain);
    EXPECT_STREQ(group.scale.labels[0], "60");
    EXPECT_EQ(page->graph.offset, 24 * 256);
    EXPECT_EQ(page->graph.scale, page->graph.getHeight() * 128 / 30);
    // A hundred bands have a hundred and one edges, and the last one must meet the right border so
    // that no strip stays undrawn.
    EXPECT_EQ(page->graph.edges[100], page->graph.getWidth());
}

TEST_F(RtaPageTest, AutomaticGainKeepsTheOffsetWithinTheScale)
{
    set(rta().range, 1); // the top of a 60 dB span is 30 dB
    // Written past the top by hand. Turning automatic gain on must pull the offset from 40 down to
    // 30 dB, because from that moment the graph moves it and the fader no longer corrects it.
    page->graph.offset = 40 * 256;
    set(rta().autogain, 1);
    EXPECT_TRUE(page->graph.autoGain);
    EXPECT_TRUE(page->autoGain.getToggleState());
    EXPECT_EQ(page->graph.offset, 30 * 256);
    page->graph.offset = 20 * 256;
    page->resized(); // already automatic: the graph's own offset stays
    EXPECT_EQ(page->graph.offset, 20 * 256);

    set(rta().gain30, 2);
    set(rta().autogain, 0);
    EXPECT_FALSE(page->graph.autoGain);
    // With automatic gain off the fader's parameter rules again: gain30 at step 2 stands for 6 dB,
    // and the 20 dB the graph had reached is dropped.
    EXPECT_EQ(page->graph.offset, 6 * 256);
}

TEST_F(RtaPageTest, ShowingTakesThePointTheConsoleAnalyses)
{
    struct Case
    {
        int consolePoint;
        int sourceBefore;
        int source;
        int pos;
    };
    freshTrees_preset(root->stat->selidx, 3);
    // The conversion runs backwards here, from point to preferences. Subtracting 98 gives the
    // side: 101 is channel 3 after the equaliser. As channel 3 is also selected, a source of 0 is
    // kept and not replaced by the strip's own entry. Point 9 is another strip, so the source
    // becomes 9 + 2 = 11.
    const Case cases[] = {
        { 80 + 98, 5, -1, 1 }, // a graphic equaliser's point has no entry
        { 72, 5, 1, 0 },
        { 3 + 98, 0, 0, 1 }, // the selected channel stays chosen
        { 9, 0, 11, 0 },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.consolePoint);
        freshTrees_preset(root->stat->rtasource, c.consolePoint);
        freshTrees_preset(rta().source, c.sourceBefore);
        // Brings the box to the preset source, so that what it shows at the end is the work of
        // prepareShow and the records.
        page->source.setValue();
        page->prepareShow();
        deliver();
        EXPECT_EQ(rta().source->value, c.source);
        EXPECT_EQ(rta().pos->value, c.pos);
        EXPECT_EQ(page->source.getSelectedItemIndex(), c.source);
        // The preferences follow the console and not the reverse. If the records they post moved
        // the point, opening the page would change what the console analyses.
        EXPECT_EQ(point(), c.consolePoint);
    }
    EXPECT_EQ(page->graph.dataSource, &RtaModule::getrtacurve);
    EXPECT_FLOAT_EQ(page->graph.opacity, 0.7f);
    // No frame was fed in this test, so the band holds the lowest 16-bit value, the bottom of the
    // curve.
    EXPECT_EQ(RtaModule::getrtacurve()[0], -32768);
}

TEST_F(RtaPageTest, AnalyserFramesFillTheBandsOpenOrNot)
{
    // Each word carries two bands, the lower half first. Word 28 is built from 57 and 56, so band
    // 57 must read 57; swapped halves would show in every band checked.
    uint32_t words[50];
    for (uint32_t i = 0; i < 50; ++i)
        words[i] = ((2 * i + 1) << 16) | (2 * i);
    sMSG frame;
    frame.kind = MSG_METERS;
    frame.type = 1;
    frame.index = 15;
    frame.payload = words;
    page->processMessage(&frame);
    // The page is not on screen, and the frame still has to be stored and marked for drawing.
    EXPECT_TRUE(page->graph.hasFrameToDraw());
    for (int k : { 0, 1, 57, 99 })
        EXPECT_EQ(RtaModule::getrtacurve()[k], k);

    // Another batch of the same message kind must be ignored. Band 0 staying at 0 also shows that
    // the earlier frame was copied, since the array behind it has just been overwritten.
    frame.index = 14;
    words[0] = 0x7000;
    page->processMessage(&frame);
    EXPECT_EQ(RtaModule::getrtacurve()[0], 0);
}

// A frame that would draw the same picture again is skipped; any change,
// or a graph still moving (peak marks falling), draws.
TEST_F(RtaPageTest, UnchangedFramesOnASettledGraphAreSkipped)
{
    page->prepareShow();
    uint32_t words[50];
    // Feeds one flat frame and reports whether the graph wants to draw it. The snapshot paints at
    // once, which uses up the waiting frame, so the next answer depends only on the next frame.
    const auto send = [&](uint32_t level) {
        for (uint32_t& w : words)
            w = (level << 16) | level;
        sMSG frame;
        frame.kind = MSG_METERS;
        frame.type = 1;
        frame.index = RtaModule::analyserBatch;
        frame.payload = words;
        page->processMessage(&frame);
        const bool drawn = page->graph.hasFrameToDraw();
        if (drawn)
            page->graph.createComponentSnapshot(page->graph.getLocalBounds());
        return drawn;
    };
    // -20 dB is -5120 in 1/256 dB. The cast to 16 bits drops the sign extension, giving 60416, so
    // that the value fits each half of a word without spilling into the other.
    const uint32_t level = static_cast<uint16_t>(-20 * 256);
    EXPECT_TRUE(send(level)) << "a new frame";
    int drawn = 0;
    // Repeats the frame until it is skipped. The limit of 200 makes a graph that does not settle
    // fail the check below instead of hanging the test.
    for (int i = 0; i < 200 && send(level); ++i)
        ++drawn;
    EXPECT_LT(drawn, 200) << "the same frame settles the graph";
    EXPECT_FALSE(send(level)) << "and is then skipped";
    EXPECT_TRUE(send(static_cast<uint16_t>(-30 * 256))) << "a changed frame draws";

    // A paint without a frame (an expose) leaves no bars: the next frame
    // draws them again even when it is the same.
    send(level);
    for (int i = 0; i < 200 && send(level); ++i)
    {
    }
    // This paint has no new frame behind it. The graph must remember that its bars are gone, or
    // the identical frame that follows would be skipped and the picture would stay empty.
    page->graph.createComponentSnapshot(page->graph.getLocalBounds());
    EXPECT_TRUE(send(level));
}

TEST_F(RtaPageTest, CompactModeLeavesTheGraphAlone)
{
    struct Case
    {
        int width;
        bool compact;
        int toggle;
    };
    // Size and mode vary separately: the toggle is 18 wide at 430 and 36 at 600 and 780, compact
    // or not. The full page keeps 130 of the width for margins and controls, so 780 leaves 650 for
    // the graph, while the compact page gives up just 12, so 430 leaves 418.
    for (const Case c : { Case{ 780, false, 36 }, Case{ 430, false, 18 }, Case{ 430, true, 18 }, Case{ 600, true, 36 } })
    {
        SCOPED_TRACE(c.width);
        set(root->guiprefs->rtacompact, c.compact ? 1 : 0);
        page->setSize(c.width, 300);
        EXPECT_EQ(page->compact.getBounds(), juce::Rectangle<int>(6, 6, c.toggle, c.toggle));
        EXPECT_EQ(page->graph.getBounds(),
                  c.compact ? juce::Rectangle<int>(6, 6, c.width - 12, 274) : juce::Rectangle<int>(6, 6, c.width - 130, 222));
        EXPECT_EQ(page->source.isVisible(), !c.compact);
        EXPECT_EQ(page->groups[0].fader.isVisible(), !c.compact);
        // The toggle has to stay visible in compact mode, since it is the page's way back to the
        // full view.
        EXPECT_TRUE(page->compact.isVisible());
        EXPECT_TRUE(page->graph.isVisible());
    }
}

TEST_F(RtaPageTest, ModeRecordSwitchesTheGraph)
{
    set(rta().mode, 1);
    EXPECT_TRUE(page->graph.spectrogram);
    EXPECT_TRUE(page->mode.getToggleState());
    set(rta().mode, 0);
    EXPECT_FALSE(page->graph.spectrogram);
    set(rta().options, 0b010110);
    // The value has bits 1, 2 and 4 set, so option 0 must be off. This is the path from record to
    // toggle, the counterpart of the clicks that write the bits.
    EXPECT_FALSE(page->options[0]->getToggleState());
    EXPECT_TRUE(page->options[1]->getToggleState());
    EXPECT_TRUE(page->options[4]->getToggleState());
    set(rta().decay, 7);
    EXPECT_EQ(page->groups[0].fader.getValue(), 7.0);
}

TEST(MainSoloMeter, ThreeLevelMetersLabelledInTheMiddle)
{
    MainSoloMeter meter;
    // A fatal check placed ahead of the loop and the global change below: with another number of
    // children the test ends here, before anything needs restoring.
    ASSERT_EQ(meter.getNumChildComponents(), 3);
    for (const gMeter& m : meter.meters)
    {
        EXPECT_EQ(m.type, 0);
        EXPECT_TRUE(m.lightColours);
        EXPECT_TRUE(m.isVisible());
    }
    EXPECT_FALSE(meter.meters[MainSoloMeterTarget::monoMeter].levelLabels);
    EXPECT_TRUE(meter.meters[MainSoloMeterTarget::leftMeter].levelLabels);
    EXPECT_FALSE(meter.meters[MainSoloMeterTarget::rightMeter].levelLabels);

    // Meters stay at their floor while no console is connected.
    const auto saved = meter_connected;
    meter_connected = [] { return true; };
    const float floor = meter.meters[0].floor();
    meter.setMainMeter(MainSoloMeterTarget::leftMeter, 1.0f);
    // The valid indices are 0 to 2, so 3 has to be ignored; the two untouched meters at their
    // floor show that it did not land on one of them.
    meter.setMainMeter(3, 1.0f); // no such meter
    EXPECT_GT(meter.meters[MainSoloMeterTarget::leftMeter].level[0], floor);
    EXPECT_EQ(meter.meters[MainSoloMeterTarget::monoMeter].level[0], floor);
    EXPECT_EQ(meter.meters[MainSoloMeterTarget::rightMeter].level[0], floor);
    meter_connected = saved;
}

// The console's analyser as the equaliser overlay points it: the source the
// graphic equaliser's editor chooses reaches the console, with the meter
// request for the analyser's frames.
class GeqSourceTest : public RtaModuleTest
{
protected:
    // The editor of code on slot fx showing page, as its window shows it.
    std::unique_ptr<CEffectContent> open(int fx, int code, int page)
    {
        // The slot must already hold the effect when the editor gets its parameters. The stored
        // type is a position in the slot's own list, hence the conversion from the code.
        root->fxunits[fx]->type->setInt(fx_position(fx, code));
        auto e = fx_makeEditor(code);
        e->setVisible(true);
        e->setParams(fx, page, code);
        // Throws away the records that opening the editor caused, so that a later delivery carries
        // only what the test changes.
        takeRecords(queue);
        return e;
    }

    void deliver(CEffectContent& e) { records_deliver(queue, e); }
};

TEST_F(GeqSourceTest, TheConsoleHearsTheEqualisersSignalAfterTheEqualiser)
{
    ConsoleLink console;
    if (!console.ready())
        GTEST_SKIP() << "needs a private network namespace with loopback only and the console port";
    freshTrees_preset(root->stat->rtageqpost, 1);
    freshTrees_preset(root->prefs->rta->source, 1); // the monitor
    for (const int page : { 0, 1 })
    {
        SCOPED_TRACE(page);
        console.clear();
        auto e = open(2, 24, page);
        root->prefs->rta->rtaongeq->setInt(2);
        deliver(*e);
        const auto sent = console.sent(2);
        // Looked up anywhere in the list, because the order of the request and the source command
        // does not matter. Without the request the console would be pointed correctly but send no
        // analyser frames.
        EXPECT_NE(std::find(sent.begin(), sent.end(), "meters 15"), sent.end());
        // Slot 2 gives 74 + 2 * 2 = 78 for the first side, plus 98 after the equaliser: 176, and
        // 177 for page 1. One value is expected, so opening or delivering twice must not repeat
        // the command.
        EXPECT_EQ(console.valuesSentTo("/-action/setrtasrc"), std::vector<std::string>{ std::to_string(176 + page) });
        EXPECT_EQ(root->stat->rtasource->value, 176 + page);

        // Handed back with the editor: the analyser window's own source.
        console.clear();
        // Destroying the editor is what hands the analyser back. No records are delivered after
        // it, so the release and the monitor's point 72 have to come from the destruction itself.
        e.reset();
        console.sent(1);
        EXPECT_EQ(root->prefs->rta->rtaongeq->value, -1);
        EXPECT_EQ(console.valuesSentTo("/-action/setrtasrc"), std::vector<std::string>{ "72" });
        // Leaves the queue empty for the second page, whose editor would otherwise be fed records
        // from this round.
        takeRecords(queue);
    }
}

TEST_F(GeqSourceTest, NothingIsSentWhileTheLinkIsDown)
{
    ConsoleLink console;
    if (!console.ready())
        GTEST_SKIP() << "needs a private network namespace with loopback only and the console port";
    console.setConnected(false);
    auto e = open(0, 23, 0);
    root->prefs->rta->rtaongeq->setInt(0);
    deliver(*e);
    // Slot 0, first side, before the equaliser is point 74. Storing it without a link keeps the
    // chosen source known in the model.
    EXPECT_EQ(root->action->setrtasrc->value, 74) << "stored all the same";
    EXPECT_TRUE(console.valuesSentTo("/-action/setrtasrc").empty());
    // Looks a second time after collecting, so a command that had not yet been gathered at the
    // first check would be noticed too.
    console.sent(0);
    EXPECT_TRUE(console.valuesSentTo("/-action/setrtasrc").empty());
    // The editor was declared after the link and is therefore destroyed before it, so its
    // hand-back still finds the link in place and connected again.
    console.setConnected(true);
}
} // namespace
