// The output delay page on fresh trees: the three units of an output kept
// on one index, the controls following the console, and the round trip to
// a console stand-in, which hears the time and never the distances.
#include "routing/RoutDelay.h"

#include "channel/link_env.h"
#include "common/forwarded.h"
#include "common/fresh_trees.h"
#include "common/gui_environment.h"
#include "common/records.h"
#include "model/outputs.h"

#include <gtest/gtest.h>

#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace
{
// These helpers count outputs from 1, while page->out counts from 0: output 12 is page->out[11].
Cchdelay& delay(int output) { return *root->outputs[output - 1]->delay; }
Cparam* feet(int output) { return local->outputdelay_ft[output - 1]; }
Cparam* metres(int output) { return local->outputdelay_mt[output - 1]; }

class OutDelayTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ui::qmain = &queue;
        freshTrees_build();
        // The page is made on trees that already exist, and TearDown goes the other way round, so
        // the page never outlives the parameters it shows.
        page = std::make_unique<RoutDelay>();
        page->setSize(1000, 490);
    }
    void TearDown() override
    {
        page.reset();
        freshTrees_delete();
        ui::qmain = nullptr;
    }

    // No queue thread runs in most of these tests, so a change reaches the page when the test
    // hands over the waiting records.
    void deliver() { records_deliver(queue, *page); }

    static void type(kTextbox& box, const char* text)
    {
        // The text is set without a notification and the handler is then called directly, which
        // makes one entry per call.
        box.setText(text, false);
        box.textChanged();
    }

    CmessageQueue queue{ nullptr, nullptr };
    std::unique_ptr<RoutDelay> page;
};

TEST_F(OutDelayTest, EndsOfTheRangeInAllThreeUnits)
{
    // One index step is 0.1 ms, starting from 0.3 ms: 4997 gives 0.3 + 499.7 = 500.0 ms. At about
    // 343 m/s that is 171.5 m, or 562.7 ft.
    const struct
    {
        int index;
        const char* ms;
        const char* m;
        const char* ft;
    } cases[] = {
        { 0, "0.3", "0.10", "0.3" },
        // Five places in all: the metres give up their second decimal.
        { 4997, "500.0", "171.5", "562.7" },
    };
    for (const auto& c : cases)
    {
        delay(1).time->setInt(c.index);
        deliver();
        const RoutDelay::Output& o = *page->out[0];
        EXPECT_EQ(o.ms.shownText().trim(), juce::String(c.ms) + " ms");
        EXPECT_EQ(o.mt.shownText().trim(), juce::String(c.m) + " m");
        EXPECT_EQ(o.ft.shownText().trim(), juce::String(c.ft) + " ft");
    }
}

TEST_F(OutDelayTest, ATimeFromTheConsoleMovesFaderAndAllThreeBoxes)
{
    {
        // The guard covers the change alone and ends before the delivery, so the page's own writes
        // to feet and metres happen outside it.
        const ConsoleOrigin console;
        delay(12).time->setInt(1200);
    }
    deliver();
    const RoutDelay::Output& o = *page->out[11];
    EXPECT_EQ(o.fader.getValue(), 1200.0);
    EXPECT_EQ(feet(12)->value, 1200);
    EXPECT_EQ(metres(12)->value, 1200);
    // Compares the text in each box with the text its value calls for, so a box that was not
    // refreshed fails even when its parameter is right.
    EXPECT_EQ(o.ms.getText(), o.ms.shownText());
    EXPECT_EQ(o.ft.getText(), o.ft.shownText());
    EXPECT_EQ(o.mt.getText(), o.mt.shownText());
    EXPECT_EQ(o.ms.shownText().trim(), "120.3 ms");
}

TEST_F(OutDelayTest, TheOnSwitchFollowsTheConsoleAndAClickTogglesIt)
{
    {
        const ConsoleOrigin console;
        delay(1).on->setInt(1);
    }
    deliver();
    EXPECT_TRUE(page->out[0]->onOff.getToggleState());
    page->out[0]->onOff.triggerClick();
    // triggerClick posts the click instead of running it, so the message loop must turn before the
    // value is read.
    juce::MessageManager::getInstance()->runDispatchLoopUntil(50);
    EXPECT_EQ(delay(1).on->value, 0);
}

TEST_F(OutDelayTest, EachUnitCarriesItsIndexToTheOtherTwo)
{
    type(page->out[4]->ft, "100");
    deliver();
    const int index = feet(5)->value;
    // Without this the comparisons below would also pass if the entry had been ignored, with all
    // three units still at 0.
    EXPECT_GT(index, 0);
    EXPECT_EQ(delay(5).time->value, index);
    EXPECT_EQ(metres(5)->value, index);
    // The synchronous notification runs the fader's handler before setValue returns, so its
    // records are waiting when deliver is called.
    page->out[4]->fader.setValue(2000.0, juce::sendNotificationSync);
    deliver();
    EXPECT_EQ(delay(5).time->value, 2000);
    EXPECT_EQ(feet(5)->value, 2000);
    EXPECT_EQ(metres(5)->value, 2000);
    // Walks all outputs to catch an index that is one off: output 5 alone may have moved.
    for (int other = 1; other <= 16; ++other)
        EXPECT_EQ(delay(other).time->value, other == 5 ? 2000 : 0) << other;
}

TEST_F(OutDelayTest, LayoutTable)
{
    const RoutDelay::Output& first = *page->out[0];
    const RoutDelay::Output& last = *page->out[15];
    EXPECT_EQ(first.onOff.getBounds(), juce::Rectangle<int>(74, 16, 24, 24));
    EXPECT_EQ(first.ft.getBounds(), juce::Rectangle<int>(60, 50, 62, 17));
    EXPECT_EQ(first.fader.getBounds(), juce::Rectangle<int>(70, 106, 32, 114));
    // Outputs 9 to 16 form the second row, so the last one stands seven steps of 116 to the right
    // of the first column. The boxes start 14 left of the switch, as 60 against 74 shows, which
    // gives 74 + 812 - 14 = 872.
    EXPECT_EQ(last.mt.getBounds(), juce::Rectangle<int>(74 + 116 * 7 - 14, 310, 62, 17));
    EXPECT_EQ(last.scale.getBounds(), juce::Rectangle<int>(74 + 116 * 7 - 4, 350, 32, 106));
    writePng(snapshot(*page), "routing-outdelay.png");
}

TEST_F(OutDelayTest, TheConsoleHearsTheTimeAndNeverTheDistances)
{
    ConsoleLink console;
    ASSERT_TRUE(console.ready()) << "run inside a private network namespace";
    // The page made by SetUp goes before the queue is exchanged, and a new one is made once the
    // running queue is in place, so no page works across two queues.
    page.reset();
    ui::qmain = nullptr;
    Forwarded forwarded;
    CmessageQueue running(&forwarded, root);
    running.setLink(osc_comm);
    ui::qmain = &running;
    running.startThread();
    page = std::make_unique<RoutDelay>();

    type(page->out[2]->mt, "10");
    // The page answers each forwarded change as the routing window would,
    // until the three units are on one index.
    const auto end = juce::Time::getMillisecondCounter() + 3000;
    // All three units start at 0 and are therefore equal from the beginning; the test for more
    // than 0 keeps the loop from ending before the entry has been handled. After 3 seconds it
    // gives up and the checks below report the state reached.
    while (juce::Time::getMillisecondCounter() < end &&
           !(delay(3).time->value == metres(3)->value && feet(3)->value == metres(3)->value && metres(3)->value > 0))
    {
        for (const sMSG& m : forwarded.take())
            page->processMessage(&m);
        juce::Thread::sleep(5);
    }
    const int index = metres(3)->value;
    EXPECT_EQ(index, metres(3)->indexFromFloat(10.0f));
    EXPECT_EQ(delay(3).time->value, index);
    EXPECT_EQ(feet(3)->value, index);
    // One path and one value: bringing the other two units into line must not send the time a
    // second time.
    EXPECT_EQ(console.sent(1), std::vector<std::string>{ "/outputs/main/03/delay/time" });
    EXPECT_EQ(console.valuesSentTo("/outputs/main/03/delay/time").size(), 1u);

    // The page goes while its queue still exists, and the thread is stopped before running and
    // forwarded leave scope. The fixture's queue is put back because TearDown still deletes the
    // trees, when the local queue is already gone.
    page.reset();
    running.stopThread(2000);
    ui::qmain = &queue;
}
} // namespace
