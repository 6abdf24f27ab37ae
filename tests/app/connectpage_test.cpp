// The connection page on screen: which controls are usable in each link
// state, the table's column widths, the sync-direction toggles, renaming,
// and the boxes it shows through the alert helpers. Against the console
// stand-in on 127.0.0.1, in the private network namespace.
#include "app/ConnectPage.h"
#include "model/testtree.h"
#include "standin/ConsoleStandin.h"

#include "link/OscCom.h"
#include "link/OscSubscription.h"
#include "model/guiprefs.h"
#include "model/local.h"
#include "model/prefs.h"
#include "model/root.h"
#include "widgets/alertbox.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
// A DISPLAY that is set but empty counts as no display, the same as one that is unset.
bool haveDisplay()
{
    const char* display = std::getenv("DISPLAY");
    return display != nullptr && *display != 0;
}

// Stands in for the modal boxes: each call is written to the list and answered at once, so no test
// waits for a click. The entries of one test pile up in call order until it clears them.
class ScriptedAlerts : public AlertResponder
{
public:
    void showWarning(const juce::String& title, const juce::String& text) override
    {
        shown.add(title + " | " + text);
    }
    // Records the title alone, without the separator the other two use, and answers as if Cancel
    // was pressed.
    bool askOkCancel(const juce::String& title, const juce::String&) override
    {
        shown.add(title);
        return false;
    }
    int askChoice(const juce::String& title, const juce::String&, const juce::StringArray& buttons) override
    {
        shown.add(title + " | " + buttons.joinIntoString(", "));
        return choice;
    }

    // The index of the button, counted from 0, given to each choice box until a test changes it.
    // The initial -1 matches no button.
    int choice = -1;
    juce::StringArray shown;
};

class NoListener : public juce::MessageListener
{
public:
    void handleMessage(const juce::Message&) override {}
};

class ConnectPageTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The skip leaves SetUp before anything is built, but TearDown still runs and recognises
        // this by the null com.
        if (!haveDisplay())
            GTEST_SKIP() << "needs a display (run under xvfb-run)";
        gui = std::make_unique<juce::ScopedJuceInitialiser_GUI>();
        ui::qmain = nullptr;
        root = new Croot();
        root->createPath();
        local = new Clocal();
        local->createPath();
        com = std::make_unique<osc::OscCom>();
        subs = std::make_unique<OscSub>(&listener);
        osc_comm = com.get();
        osc_subs = subs.get();
        ASSERT_TRUE(console.start()) << "run inside a private network namespace";
        osc::remoteIP.clear(); // left by whatever pointed a link somewhere earlier in this process
        com->openLink("127.0.0.1");
        // The responder is reached through a global that points at a member of this fixture, so
        // TearDown has to take it out again.
        alert_setResponder(&alerts);
        page = std::make_unique<ConnectPage>();
        com->connection = page->connectionLogic();
        page->setSize(620, 340);
    }

    void TearDown() override
    {
        alert_setResponder(nullptr);
        page.reset();
        if (com == nullptr)
            return;
        // The link's thread has to end before the objects it works with are destroyed, so it gets
        // up to 4 seconds.
        com->stopThread(4000);
        osc_comm = nullptr;
        osc_subs = nullptr;
        subs.reset();
        com.reset();
        testtree::Tree::destroy(root);
        testtree::Tree::destroy(local);
        root = nullptr;
        local = nullptr;
    }

    // Button::triggerClick only posts a message, so a click takes effect during the next pump and
    // not in the call itself.
    void pump(int ms) { juce::MessageManager::getInstance()->runDispatchLoopUntil(ms); }

    // What the queue would deliver after the parameter changed.
    void announce(Cparam* p)
    {
        // There is no queue in these tests (ui::qmain is null), so the notice is handed to the
        // page directly. The record lives on the stack and is valid only during the call.
        sMSG record;
        record.kind = 'N';
        record.payload = p;
        page->processMessage(&record);
    }

    void setStatus(int status)
    {
        local->setup->network->status->setInt(status);
        announce(local->setup->network->status);
    }

    // Declared first so that it is destroyed last, after the page and everything else that may
    // need the message manager.
    std::unique_ptr<juce::ScopedJuceInitialiser_GUI> gui;
    NoListener listener;
    std::unique_ptr<osc::OscCom> com;
    std::unique_ptr<OscSub> subs;
    standin::ConsoleStandin console;
    ScriptedAlerts alerts;
    std::unique_ptr<ConnectPage> page;
};

TEST_F(ConnectPageTest, StartsWithTheLinkControlsDisabledAndTheLayoutInPlace)
{
    EXPECT_FALSE(page->connectButton.isEnabled());
    EXPECT_FALSE(page->syncButton.isEnabled());
    EXPECT_FALSE(page->renameButton.isEnabled());
    EXPECT_FALSE(page->renameBox.isVisible());
    EXPECT_TRUE(page->mixerToPcButton.getToggleState());
    EXPECT_EQ(page->mixerToPcButton.getName(), "sync to pc");
    EXPECT_EQ(page->table.getName(), "device list table");
    EXPECT_EQ(page->table.getBounds(), juce::Rectangle<int>(15, 86, 290, 178));
    EXPECT_EQ(page->connectButton.getBounds(), juce::Rectangle<int>(486, 10, 100, 25));
    EXPECT_EQ(page->renameBox.getBounds(), juce::Rectangle<int>(144, 272, 160, 25));
    EXPECT_EQ(page->autoSyncButton.param, root->guiprefs->autosync);
    // Loopback only here: no address label is shown.
    for (const juce::Label& label : page->addressLabels)
        EXPECT_FALSE(label.isVisible());
    // With no rows each column gets the minimum: 32 for the text plus 8 of margin.
    for (int column = 1; column <= 5; ++column)
        EXPECT_EQ(page->getColumnAutoSizeWidth(column), 40) << column;
}

TEST_F(ConnectPageTest, AutoSizeIsTheWidestTextAtLeast32Plus8)
{
    page->logic.addIpDevice("192.168.100.200", "FOH console left", "K60RACK", "4.10");
    page->logic.addIpDevice("10.0.0.2", "M", "R60", "4.06");
    const juce::Font font;
    // Rounds the wider text up before applying the minimum: 100.2 pixels become 101 + 8 = 109,
    // while 20 pixels are raised to 32 + 8 = 40.
    auto fitted = [&font](const char* a, const char* b) {
        const float widest = std::max(font.getStringWidthFloat(a), font.getStringWidthFloat(b));
        return std::max(static_cast<int>(std::ceil(widest)), 32) + 8;
    };
    EXPECT_EQ(page->getColumnAutoSizeWidth(1), 40);
    EXPECT_EQ(page->getColumnAutoSizeWidth(2), fitted("K60RACK", "R60"));
    EXPECT_EQ(page->getColumnAutoSizeWidth(3), fitted("192.168.100.200", "10.0.0.2"));
    EXPECT_EQ(page->getColumnAutoSizeWidth(4), fitted("FOH console left", "M"));
    // Makes sure the long address really exceeds the minimum; otherwise the comparisons above
    // could hold with 40 on both sides.
    EXPECT_GT(page->getColumnAutoSizeWidth(3), 40);
}

TEST_F(ConnectPageTest, ControlsFollowTheLinkState)
{
    // One flag, linked, stands for the sync button, the rename button and the rename box, which
    // change together.
    struct Case
    {
        int status;
        bool connect, linked, rescan;
    };
    // Status 0 has to stay last: it empties the device list, and the checks after the loop look at
    // what it left behind.
    const Case cases[] = {
        { 1, true, false, true },
        { 2, true, true, false },
        { 3, true, false, false },
        { 0, false, false, true },
    };
    for (const Case& c : cases)
    {
        page->logic.addIpDevice("127.0.0.1", "Stage", "R60", "4.10");
        page->logic.setActiveDevice(0);
        setStatus(c.status);
        SCOPED_TRACE(c.status);
        EXPECT_EQ(page->connectButton.isEnabled(), c.connect);
        EXPECT_EQ(page->syncButton.isEnabled(), c.linked);
        EXPECT_EQ(page->renameButton.isEnabled(), c.linked);
        EXPECT_EQ(page->renameBox.isVisible(), c.linked);
        EXPECT_EQ(page->rescanButton.isEnabled(), c.rescan);
        EXPECT_EQ(page->connectButton.getToggleState(), c.status == 2);
    }
    // Searching again forgets the consoles.
    EXPECT_EQ(page->getNumRows(), 0);
    EXPECT_STREQ(local->setup->network->version->getStringRef(), "-");
    EXPECT_STREQ(local->setup->network->console->getStringRef(), "-");

    // Without an active row, a console that answered cannot be connected yet.
    page->logic.addIpDevice("127.0.0.1", "Stage", "R60", "4.10");
    // The same status enabled the button in the first case above; the difference is that no row
    // was made active after the list was emptied.
    setStatus(1);
    EXPECT_FALSE(page->connectButton.isEnabled());
}

TEST_F(ConnectPageTest, SyncDirectionTogglesAndPreference)
{
    page->pcToMixerButton.triggerClick();
    pump(50);
    EXPECT_EQ(root->guiprefs->syncdir->value, 1);
    EXPECT_FALSE(page->mixerToPcButton.getToggleState());
    page->mixerToPcButton.triggerClick();
    pump(50);
    EXPECT_EQ(root->guiprefs->syncdir->value, 0);

    // Now the other way round: the preference changes first and the button follows, without
    // writing a different direction back.
    root->guiprefs->syncdir->setInt(1);
    announce(root->guiprefs->syncdir);
    EXPECT_TRUE(page->pcToMixerButton.getToggleState());
    EXPECT_EQ(root->guiprefs->syncdir->value, 1);
}

TEST_F(ConnectPageTest, OnlyRenameMixerSendsTheName)
{
    page->logic.addIpDevice("127.0.0.1", "Stage", "R60", "4.10");
    page->logic.cellClicked(0);
    // Leaves time for a wrongly sent name to reach the console before the count is taken.
    pump(100);
    EXPECT_EQ(console.countOf("/-prefs/name"), 0u);
    EXPECT_STREQ(root->prefs->nameText->getStringRef(), "Stage");

    com->connected = true;
    root->guiprefs->ipaddr->setString("127.0.0.1", 9);
    // Status 2 enables the rename button; a click triggered on a disabled button does nothing.
    setStatus(2);
    page->renameBox.setText("Monitors", juce::dontSendNotification);
    page->renameButton.triggerClick();
    pump(50);
    ASSERT_TRUE(console.waitFor("/-prefs/name", 1, 2000));
    EXPECT_EQ(console.receivedWith("/-prefs/name").front().arguments(), std::vector<std::string>{ "Monitors" });
    EXPECT_EQ(page->logic.cellText(0, 4), "Monitors");
}

// "Connect" pressed and the console's answer never comes: after the last
// ask the page says so in its box and "Connect" is off again.
TEST_F(ConnectPageTest, AStatusNeverAnsweredIsToldInABoxAndConnectGoesOff)
{
    standin::NetworkFault lost;
    lost.address = "/status";
    lost.count = -1;
    console.addFault(lost);
    page->logic.addIpDevice("127.0.0.1", "R60-Standin", "R60", "4.10");
    page->logic.setActiveDevice(0);
    setStatus(1);
    page->connectButton.triggerClick();
    pump(50);
    ASSERT_TRUE(console.waitFor("/status", 1, 2000));
    EXPECT_TRUE(page->connectButton.getToggleState());
    ::testing::internal::CaptureStderr();
    // The click was the first ask, so the last of these turns finds the asks used up and gives up.
    // Were statusAsks 3, turns 1 and 2 would send asks 2 and 3, and turn 3 would show the box.
    for (int turn = 1; turn <= osc::ConnectLogic::statusAsks; ++turn)
        page->logic.askStatusAgain();
    ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(alerts.shown, juce::StringArray{ "Mixer Not Responding! | Please check the network and connect again" });
    EXPECT_FALSE(page->connectButton.getToggleState());
    EXPECT_EQ(local->setup->network->connect->value, 0);
    EXPECT_FALSE(com->connected);
}

TEST_F(ConnectPageTest, BoxesGoThroughTheAlertHelpers)
{
    page->logic.addIpDevice("127.0.0.1", "R60-Standin", "R60", "4.04");
    page->logic.setActiveDevice(0);
    local->setup->network->status->setInt(1);
    page->logic.checkAndConnectDevice("127.0.0.1", "R60-Standin");
    EXPECT_EQ(alerts.shown, juce::StringArray{ "Incompatible Mixer Firmware! | Please update to latest version" });
    EXPECT_FALSE(com->connected);

    alerts.shown.clear();
    alerts.choice = 2;
    page->logic.addIpDevice("127.0.0.1", "R60-Standin", "R60", "4.10");
    page->logic.setActiveDevice(0);
    page->logic.checkAndConnectDevice("127.0.0.1", "R60-Standin");
    // Cancel declines only the transfer; the connection itself stays.
    EXPECT_TRUE(com->connected);
    EXPECT_EQ(alerts.shown,
              juce::StringArray{ "Synchronize (recommended) | Mixer -> PC, PC -> Mixer, Cancel" });
    // "Cancel": only the default meters.
    EXPECT_TRUE(console.waitFor("/batchsubscribe", 5, 2000));

    // "PC -> Mixer", then "Cancel" in the confirmation: still no transfer.
    com->gooffline();
    alerts.shown.clear();
    // One answer serves both boxes: index 1 is "PC -> Mixer" in the first and "Cancel" in the
    // second.
    alerts.choice = 1;
    local->setup->network->status->setInt(1);
    page->logic.checkAndConnectDevice("127.0.0.1", "R60-Standin");
    EXPECT_EQ(alerts.shown[1], "Synchronize from PC | Continue, Cancel");
    EXPECT_FALSE(com->isThreadRunning());
    // The direction picked in the first box is not kept when the confirmation is cancelled.
    EXPECT_EQ(root->guiprefs->syncdir->value, 0);

    const juce::File shot = juce::File::getCurrentWorkingDirectory().getChildFile("test-output/connect-page.png");
    shot.getParentDirectory().createDirectory();
    // FileOutputStream appends to an existing file, so an old picture has to go first.
    shot.deleteFile();
    juce::FileOutputStream out(shot);
    juce::PNGImageFormat().writeImageToStream(page->createComponentSnapshot(page->getLocalBounds()), out);
}
} // namespace
