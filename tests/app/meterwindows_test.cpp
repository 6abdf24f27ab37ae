// The meter window and the main meter window in the main view built in this
// process: the meter module as the window's content, the batches the
// console stand-in hears on showing and closing, the console's meter page
// reaching the tabs through the dispatch, and the main meter's reset on
// every show.
#include "windows_fixture.h"

#include "app/ToolWindows.h"
#include "common/peer_mouse.h"
#include "standin/ConsoleStandin.h"

#include "link/MyMessage.h"
#include "link/OscCom.h"
#include "link/OscSubscription.h"
#include "meters/MainSoloMeter.h"
#include "meters/MeterModule.h"
#include "meters/RtaModule.h"
#include "surface/FaderSection.h"

#include <array>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace
{
using Main = MainContentComponent;
using Strings = std::vector<std::string>;

void pump(int ms) { juce::MessageManager::getInstance()->runDispatchLoopUntil(ms); }

class MeterWindowsTest : public WindowsTest
{
protected:
    void connectToStandin()
    {
        ASSERT_TRUE(console.start());
        osc_comm->findDevice("127.0.0.1");
        osc_comm->connected = true;
    }
    void TearDown() override
    {
        if (osc_comm != nullptr)
            osc_comm->connected = false;
        WindowsTest::TearDown();
    }

    // The first argument of each datagram to address: the subscription
    // names of "/batchsubscribe" and "/unsubscribe".
    Strings subscriptionsSent(const char* address) const
    {
        Strings ids;
        for (const auto& r : console.receivedWith(address))
            ids.push_back(r.arguments().empty() ? std::string() : r.arguments().front());
        return ids;
    }

    void waitUntil(const std::function<bool()>& done)
    {
        for (int waited = 0; !done() && waited < 2000; waited += 20)
            pump(20);
    }

    void dispatchMainBatch(std::array<float, 27>& values)
    {
        sMSG frame;
        frame.kind = MSG_METERS;
        frame.type = 1;
        frame.index = 5;
        frame.payload = values.data();
        view->handleMessage(MyMessage(MYMSG_RECORD, &frame, sizeof frame));
    }

    standin::ConsoleStandin console;
};

TEST_F(MeterWindowsTest, OpeningRequestsTheChannelBatchAndClosingKeepsTheShownOne)
{
    connectToStandin();
    // The console chose Aux/FX before the window first showed: nothing is
    // asked for until then. The module built for the show shows Aux/FX,
    // which gives up batch 1 and asks for batch 3, before the window asks
    // for batch 1.
    root->stat->page[1]->setInt(MeterTarget::auxFxTab);
    pump(200);
    EXPECT_EQ(pMeterModule, nullptr);
    EXPECT_TRUE(subscriptionsSent("/batchsubscribe").empty());

    Main::showMeterWindow(true);
    auto* module = dynamic_cast<MeterModule*>(pMeterModule);
    ASSERT_NE(module, nullptr);
    ToolWindow* window = toolwindow_find(winstate::meter);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->getContentComponent(), module);
    EXPECT_EQ(window->getName(), "Meters");
    ASSERT_TRUE(console.waitFor("/batchsubscribe", 2, 2000));
    EXPECT_EQ(subscriptionsSent("/unsubscribe"), Strings{ "meters/1" });
    EXPECT_EQ(subscriptionsSent("/batchsubscribe"), (Strings{ "meters/3", "meters/1" }));
    EXPECT_EQ(module->tabs.shownTab(), MeterTarget::auxFxTab);
    console.clearReceived();

    Main::showMeterWindow(false);
    EXPECT_EQ(toolwindow_find(winstate::meter), nullptr);
    pump(200);
    EXPECT_TRUE(subscriptionsSent("/unsubscribe").empty());
}

// Opened by the console's meter screen, the window waits for the console
// to leave that screen, and still gives up no batch.
TEST_F(MeterWindowsTest, CloseWaitsForTheConsoleScreenItOpenedWith)
{
    connectToStandin();
    root->stat->screen->setInt(1);
    oldscreen = 1;
    Main::showMeterWindow(true);
    ToolWindow* window = toolwindow_find(winstate::meter);
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(console.waitFor("/batchsubscribe", 1, 2000));

    window->closeButtonPressed();
    EXPECT_EQ(root->stat->screen->value, 0);
    EXPECT_EQ(entry(winstate::meter)->actpage->value, 0);
    EXPECT_EQ(toolwindow_find(winstate::meter), window);
    oldscreen = 0;
    Main::showMeterWindow(false);
    EXPECT_EQ(toolwindow_find(winstate::meter), nullptr);
    pump(200);
    EXPECT_TRUE(subscriptionsSent("/unsubscribe").empty());
}

// Clicked in the window: a tab's toggle also moves the console's meter
// page, the tab's name does not.
TEST_F(MeterWindowsTest, ClickingAToggleOrATabName)
{
    Main::showMeterWindow(true);
    auto* module = dynamic_cast<MeterModule*>(pMeterModule);
    ASSERT_NE(module, nullptr);
    ToolWindow* window = toolwindow_find(winstate::meter);
    ASSERT_NE(window, nullptr);
    pump(100);
    juce::ComponentPeer* peer = window->getPeer();
    ASSERT_NE(peer, nullptr);
    Cparam* page = root->stat->page[1];
    PeerMouse mouse;

    const juce::Component* toggle = module->tabs.toggle(MeterTarget::inOutTab);
    mouse.click(*peer, window->getLocalPoint(toggle, toggle->getLocalBounds().getCentre()).toFloat(), {});
    pump(100);
    EXPECT_EQ(module->tabs.shownTab(), MeterTarget::inOutTab);
    EXPECT_EQ(page->value, 3);
    EXPECT_TRUE(module->tabs.toggle(MeterTarget::inOutTab)->getToggleState());

    // Right of the toggle, on the name.
    const juce::Component* name = module->tabs.getTabbedButtonBar().getTabButton(MeterTarget::automixTab);
    const juce::Point<int> onName(name->getWidth() - 12, name->getHeight() / 2);
    mouse.click(*peer, window->getLocalPoint(name, onName).toFloat(), {});
    pump(100);
    EXPECT_EQ(module->tabs.shownTab(), MeterTarget::automixTab);
    EXPECT_EQ(page->value, 3);
    EXPECT_TRUE(module->tabs.toggle(MeterTarget::automixTab)->getToggleState());
    EXPECT_FALSE(module->tabs.toggle(MeterTarget::inOutTab)->getToggleState());
}

TEST_F(MeterWindowsTest, ConsoleMeterPageReachesTheTabsOpenOrNot)
{
    // Built at the first show, the module stays when its window closes.
    Main::showMeterWindow(true);
    Main::showMeterWindow(false);
    ASSERT_EQ(toolwindow_find(winstate::meter), nullptr);
    auto* module = dynamic_cast<MeterModule*>(pMeterModule);
    ASSERT_NE(module, nullptr);
    Cparam* page = root->stat->page[1];
    struct Step
    {
        int page;
        int tab;
    };
    for (const Step s : { Step{ 5, MeterTarget::automixTab }, Step{ 4, MeterTarget::automixTab },
                          Step{ 2, MeterTarget::auxFxTab } })
    {
        SCOPED_TRACE(s.page);
        page->setInt(s.page);
        waitUntil([&] { return module->tabs.shownTab() == s.tab; });
        pump(50);
        EXPECT_EQ(module->tabs.shownTab(), s.tab);
        EXPECT_TRUE(module->tabs.toggle(s.tab)->getToggleState());
    }
}

TEST_F(MeterWindowsTest, MainMeterShowReturnsTheMetersToTheFloor)
{
    connectToStandin();
    auto* meter = dynamic_cast<MainSoloMeter*>(pMainSoloMeter);
    ASSERT_NE(meter, nullptr);
    view->showMainMeterWindow();
    ToolWindow* window = toolwindow_find(winstate::mainmtr);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->getContentComponent(), meter);
    EXPECT_EQ(window->getName(), "Main");
    EXPECT_EQ(meter->meters[MainSoloMeterTarget::leftMeter].getBounds(), juce::Rectangle<int>(46, 8, 41, 200));

    std::array<float, 27> values{};
    values[24] = 1.0f;
    values[25] = 1.0f;
    values[26] = 1.0f;
    dispatchMainBatch(values);
    EXPECT_FLOAT_EQ(meter->meters[MainSoloMeterTarget::leftMeter].level[0], 0.0f);

    // Closed, the meter still follows the console; showing starts it over.
    window->closeButtonPressed();
    EXPECT_EQ(toolwindow_find(winstate::mainmtr), nullptr);
    dispatchMainBatch(values);
    EXPECT_FLOAT_EQ(meter->meters[MainSoloMeterTarget::monoMeter].level[0], 0.0f);
    view->showMainMeterWindow();
    for (const gMeter& m : meter->meters)
        EXPECT_EQ(m.level[0], -70.0f);
}
} // namespace

namespace
{
// What a meter shows, read from its widget: true when it shows nothing.
struct OfflineMeter
{
    const char* name;
    int batch;
    int word;                        // the meter's word in the batch
    juce::uint32 loud;               // a level that lights it
    std::function<bool()> empty;
};

// The link drops: every meter, meter fader and the analyser show empty at
// once, without another frame from the console.
TEST_F(MeterWindowsTest, GoingOfflineEmptiesEveryMeterAtOnce)
{
    connectToStandin();
    FaderSection* strips = view->getFaderSection();
    ASSERT_NE(strips, nullptr);
    auto* mainMeter = dynamic_cast<MainSoloMeter*>(pMainSoloMeter);
    ASSERT_NE(mainMeter, nullptr);
    view->showMainMeterWindow();
    const auto fullScale = [] {
        const float one = 1.0f;
        juce::uint32 w;
        std::memcpy(&w, &one, sizeof w);
        return w;
    }();
    const auto barEmpty = [](const kMeter& bar) { return bar.darkHeight >= static_cast<float>(bar.getHeight()); };
    const OfflineMeter meters[] = {
        { "channel 1's meter fader", 0, 0, fullScale,
          [&] { ChannelStrip* s = strips->lower(0); return s != nullptr && barEmpty(s->fader.barA); } },
        { "main left meter", 5, 24, fullScale,
          [&] {
              const gMeter& m = mainMeter->meters[MainSoloMeterTarget::leftMeter];
              return m.level[0] <= m.floor();
          } },
        { "analyser", 15, 0, 0x10001000u,
          [] { return RtaModule::getrtacurve()[0] == -32768 && RtaModule::getrtacurve()[1] == -32768; } },
    };
    for (const OfflineMeter& m : meters)
    {
        std::array<juce::uint32, osc::meterRowWords> frame{};
        frame[static_cast<size_t>(m.word)] = m.loud;
        sMSG record;
        record.kind = MSG_METERS;
        record.type = 1;
        record.index = static_cast<uint16_t>(m.batch);
        record.payload = frame.data();
        view->handleMessage(MyMessage(MYMSG_RECORD, &record, sizeof record));
        EXPECT_FALSE(m.empty()) << m.name << " lit while connected";
    }
    osc_comm->gooffline();
    pump(100);
    for (const OfflineMeter& m : meters)
        EXPECT_TRUE(m.empty()) << m.name;
}
} // namespace

namespace
{
Strings joined(Strings first, const Strings& then)
{
    first.insert(first.end(), then.begin(), then.end());
    return first;
}

// Windows shown while the link is down ask for their batches in vain. Once
// the link is up and has asked for its default batches, every meter page on
// screen asks again, after those and each batch once; the next default
// batches of the same connection (the end of a scene upload) bring no
// second ask, a new connection does, and a window closed meanwhile asks
// nothing.
TEST_F(MeterWindowsTest, PagesShownOfflineAskAgainOnceTheLinkIsUp)
{
    ASSERT_TRUE(console.start());
    osc_comm->findDevice("127.0.0.1");
    Main::showMeterWindow(true);
    Main::showMonitorWindow(true);
    view->showRtaWindow();
    // Built hidden until now: the main meter reads only default batches.
    view->showMainMeterWindow();
    pump(200);
    EXPECT_TRUE(subscriptionsSent("/batchsubscribe").empty());

    const Strings defaults{ "meters/0", "meters/16", "meters/5", "meters/2", "meters/6" };
    const auto comeUp = [&](size_t expected) {
        console.clearReceived();
        osc_comm->connected = true;
        osc_comm->subscribeDefaultMeters();
        console.waitFor("/batchsubscribe", expected, 2000);
        // Time for an ask too many to show.
        pump(300);
    };
    comeUp(8);
    EXPECT_EQ(subscriptionsSent("/batchsubscribe"), joined(defaults, { "meters/1", "meters/11", "meters/15" }));

    comeUp(5);
    EXPECT_EQ(subscriptionsSent("/batchsubscribe"), defaults) << "once a connection";

    osc_comm->gooffline();
    pump(100);
    auto* module = dynamic_cast<MeterModule*>(pMeterModule);
    ASSERT_NE(module, nullptr);
    module->tabs.setCurrentTabIndex(MeterTarget::auxFxTab);
    ToolWindow* rta = toolwindow_find(winstate::rta);
    ASSERT_NE(rta, nullptr);
    rta->closeButtonPressed();
    pump(100);
    comeUp(8);
    // The meter window asks for batch 1 whatever its tab, as showing it does.
    EXPECT_EQ(subscriptionsSent("/batchsubscribe"), joined(defaults, { "meters/1", "meters/3", "meters/11" }));
}
} // namespace
