// The Setup window of the main view built in this process: its module holds
// the view's connection page, follows the link state through the dispatch,
// and its GUI Prefs page works with the other tool windows (pins, meter
// rates, the window reset).
#include "windows_fixture.h"

#include "app/ConnectPage.h"
#include "app/ToolWindows.h"
#include "common/recording_alerts.h"
#include "standin/ConsoleStandin.h"

#include "link/OscCom.h"
#include "model/local.h"
#include "setup/GuiSetup.h"
#include "setup/SetupModule.h"
#include "widgets/alertbox.h"

#include <functional>

namespace
{
using Main = MainContentComponent;

// Runs the message loop in 10 ms slices, at most 500 of them (5000 ms in all), and stops as soon
// as done() holds. The condition is asked once more for the result, so it must bear repeated
// calls; false means the time ran out.
bool pumpUntil(const std::function<bool()>& done)
{
    for (int waited = 0; waited < 5000 && !done(); waited += 10)
        juce::MessageManager::getInstance()->runDispatchLoopUntil(10);
    return done();
}

// Answers an OK/Cancel question at once from the answer field and keeps it as "title|text", so a
// test can check the wording and choose the outcome beforehand.
class OkAlerts : public RecordingAlerts
{
public:
    bool askOkCancel(const juce::String& title, const juce::String& text) override
    {
        questions.push_back((title + "|" + text).toStdString());
        return answer;
    }
    std::vector<std::string> questions;
    bool answer = true;
};

class SetupWindowTest : public WindowsTest
{
protected:
    void SetUp() override
    {
        WindowsTest::SetUp();
        // A skip in the base SetUp only returns from that function, so without this check the
        // lines below would still run.
        if (IsSkipped())
            return;
        alert_setResponder(&alerts);
        // The cast gives null for another kind of component. A failed ASSERT here keeps the test
        // body from running, so the tests use module and page unchecked.
        module = dynamic_cast<SetupModule*>(pSetupModule);
        ASSERT_NE(module, nullptr);
        page = module->tabbedComponent().guiSetup();
        ASSERT_NE(page, nullptr);
    }
    void TearDown() override
    {
        // The responder points at a member of this fixture and must be cleared before the fixture
        // goes. This runs after a skipped SetUp too.
        alert_setResponder(nullptr);
        WindowsTest::TearDown();
    }

    void showGuiPrefs()
    {
        Main::showSetupWindow(true);
        module->tabbedComponent().setCurrentTabIndex(SetupModuleTabbedComponent::guiPrefsTab, true);
    }

    // Later matches overwrite earlier ones, so the result is the last argument of the newest
    // five-argument request for that batch, or empty when there is none.
    std::string lastRateOf(const char* batch) const
    {
        std::string rate;
        for (const auto& r : console.receivedWith("/batchsubscribe"))
            if (const auto args = r.arguments(); args.size() == 5 && args[0] == batch)
                rate = args.back();
        return rate;
    }

    OkAlerts alerts;
    SetupModule* module = nullptr;
    GuiSetup* page = nullptr;
    standin::ConsoleStandin console;
};

TEST_F(SetupWindowTest, TheWindowShowsTheModuleWithTheViewsConnectionPage)
{
    Main::showSetupWindow(true);
    ToolWindow* window = toolwindow_find(winstate::setup);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->getContentComponent(), pSetupModule);
    EXPECT_EQ(module->tabbedComponent().page(SetupModuleTabbedComponent::connectionTab), pConnect);
    EXPECT_EQ(module->tabbedComponent().getCurrentTabIndex(), SetupModuleTabbedComponent::connectionTab);
    EXPECT_EQ(window->getMaximiseButton(), nullptr) << "the setup window has no pin";
    // Closing deletes only the window: the module keeps the tab shown.
    module->tabbedComponent().setCurrentTabIndex(SetupModuleTabbedComponent::cardTab, true);
    window->closeButtonPressed();
    EXPECT_EQ(toolwindow_find(winstate::setup), nullptr);
    Main::showSetupWindow(true);
    EXPECT_EQ(toolwindow_find(winstate::setup)->getContentComponent(), pSetupModule);
    EXPECT_EQ(module->tabbedComponent().getCurrentTabIndex(), SetupModuleTabbedComponent::cardTab);
}

// The dispatch hands the link state to the connection page inside the
// module.
TEST_F(SetupWindowTest, LinkStatusFallingToZeroResetsTheConnectionPage)
{
    auto* connect = dynamic_cast<ConnectPage*>(pConnect);
    ASSERT_NE(connect, nullptr);
    Csetnetwork* network = local->setup->network;
    // Both fields get real texts first, so that the dashes expected below can only come from the
    // reset.
    network->console->setString("R60", 3);
    network->version->setString("4.10", 4);
    network->status->setInt(2);
    ASSERT_TRUE(pumpUntil([&] { return connect->syncButton.isEnabled(); }));
    EXPECT_TRUE(connect->renameButton.isEnabled());
    EXPECT_TRUE(connect->connectButton.getToggleState());

    network->status->setInt(0);
    // Only the sync button is waited for; the checks after it count on the same reset having done
    // the rest.
    ASSERT_TRUE(pumpUntil([&] { return !connect->syncButton.isEnabled(); }));
    EXPECT_STREQ(network->console->getStringRef(), "-");
    EXPECT_STREQ(network->version->getStringRef(), "-");
    EXPECT_FALSE(connect->connectButton.isEnabled());
    EXPECT_FALSE(connect->renameButton.isEnabled());
    EXPECT_FALSE(connect->renameBox.isVisible());
    EXPECT_TRUE(connect->rescanButton.isEnabled());
}

TEST_F(SetupWindowTest, AWindowsOwnPinShowsOnTheGuiPrefsPage)
{
    showGuiPrefs();
    Main::showMeterWindow(true);
    ToolWindow* meters = toolwindow_find(winstate::meter);
    ASSERT_NE(meters, nullptr);
    const int pin = meters->getKind().pin;
    ASSERT_FALSE(page->pinToggle(pin).getToggleState());
    // The maximise button serves as the window's pin: the first press sets the toggle on the page,
    // the second clears it.
    meters->maximiseButtonPressed();
    EXPECT_TRUE(pumpUntil([&] { return page->pinToggle(pin).getToggleState(); }));
    meters->maximiseButtonPressed();
    EXPECT_TRUE(pumpUntil([&] { return !page->pinToggle(pin).getToggleState(); }));
}

TEST_F(SetupWindowTest, MeterRatesReachTheNextBatchRequests)
{
    ASSERT_TRUE(console.start());
    osc_comm->findDevice("127.0.0.1");
    osc_comm->connected = true;
    showGuiPrefs();
    // triggerClick only posts the click, so the loop has to run before the preference changes. The
    // windows are opened after that, so their requests carry the new rate.
    page->toggle("Meter 50%").triggerClick();
    pumpUntil([&] { return root->guiprefs->updrate[0]->value == 1; });
    ASSERT_EQ(root->guiprefs->updrate[1]->value, 0);
    Main::showMeterWindow(true);
    view->showRtaWindow();
    ASSERT_TRUE(console.waitFor("/batchsubscribe", 2, 5000));
    // With updrate[0] at 1 the meters/1 request ends in "2"; with updrate[1] still at 0 the
    // meters/15 request ends in "1".
    EXPECT_EQ(lastRateOf("meters/1"), "2");
    EXPECT_EQ(lastRateOf("meters/15"), "1");
    osc_comm->connected = false;
}

// "Initialize" confirmed closes every tool window, this one too, and
// forgets them, so that the next start reopens none.
TEST_F(SetupWindowTest, InitializeClosesAndForgetsEveryWindow)
{
    root->guiprefs->winrestore->setInt(1);
    showGuiPrefs();
    Main::showMeterWindow(true);
    Main::showLibraryWindow(true);

    alerts.answer = false;
    page->initializeButton().triggerClick();
    pumpUntil([&] { return !alerts.questions.empty(); });
    ASSERT_EQ(alerts.questions, std::vector<std::string>{ "Initialize windows?|Utility windows will be closed." });
    // That nothing happens cannot be waited for with a condition, so a fixed 100 ms gives a wrong
    // close time to show.
    juce::MessageManager::getInstance()->runDispatchLoopUntil(100);
    EXPECT_NE(toolwindow_find(winstate::setup), nullptr) << "Cancel changes nothing";
    EXPECT_EQ(local->setup->closewindows->value, 0);

    alerts.answer = true;
    page->initializeButton().triggerClick();
    // The first question is still in the list, so waiting for a question would return at once; the
    // closed window is the sign here.
    ASSERT_TRUE(pumpUntil([] { return toolwindow_find(winstate::setup) == nullptr; }));
    for (int i : { winstate::setup, winstate::meter, winstate::library })
    {
        EXPECT_EQ(toolwindow_find(i), nullptr) << i;
        EXPECT_EQ(entry(i)->actpage->value, 0) << i;
        EXPECT_STREQ(entry(i)->state->getStringRef(), "") << i;
    }
    EXPECT_EQ(local->setup->closewindows->value, 0) << "set back by the main view";
}
} // namespace
