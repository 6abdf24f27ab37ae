// The main view built in this process: every permanent object exists and
// runs after construction, and the teardown leaves only what outlives it.
// It opens the link's socket, so it runs in the private network namespace.
#include "viewrecords.h"

#include "app/MainContentComponent.h"
#include "app/MainContentViewport.h"
#include "common/network_guard.h"
#include "app/activity.h"
#include "app/ConnectPageBase.h"
#include "app/storedstate.h"
#include "channel/NameColourSelector.h"

#include "link/MyMessage.h"
#include "link/OscCom.h"
#include "link/OscSubscription.h"
#include "meters/MonitorModule.h"
#include "meters/OscControl.h"
#include "meters/TalkbackControl.h"
#include "midi/MidiCom.h"
#include "model/config.h"
#include "pageapi/ServiceHooks.h"
#include "pageapi/TopBarHooks.h"
#include "model/application.h"
#include "model/fxunit.h"
#include "model/guiprefs.h"
#include "model/fileio.h"
#include "model/local.h"
#include "model/preset.h"
#include "model/root.h"
#include "model/settings.h"
#include "show/scenes.h"
#include "widgets/alertbox.h"
#include "widgets/metercontrol.h"

#include "common/gui_session.h"

#include <gtest/gtest.h>

#include <ifaddrs.h>
#include <net/if.h>

namespace
{
// Answers the questions the program asks, and notes their titles.
class AnsweringAlerts : public AlertResponder
{
public:
    void showWarning(const juce::String&, const juce::String&) override {}
    bool askOkCancel(const juce::String& title, const juce::String& text) override
    {
        asked.add(title + " | " + text);
        return answer;
    }

    bool answer = false;
    juce::StringArray asked;
};

// The undo button asks before it restores the snapshot, through the alert
// boxes; "Cancel" keeps the snapshot, "Ok" restores it.
void checkUndoQuestion()
{
    AnsweringAlerts alerts;
    alert_setResponder(&alerts);
    state_createUndoPoint();
    const juce::String question = "Restore console state? | Before last cue load: " + juce::String(state_undotime);
    scene_buttonFunction(2);
    EXPECT_EQ(alerts.asked, juce::StringArray(question));
    EXPECT_EQ(local->undopoint->value, 1);
    EXPECT_NE(state_undoavail, 0);
    alerts.answer = true;
    scene_buttonFunction(2);
    EXPECT_EQ(alerts.asked.size(), 2);
    EXPECT_EQ(local->undopoint->value, 0);
    EXPECT_EQ(state_undoavail, 0);
    alert_setResponder(nullptr);
}

// What the subsystems below the view expect it to install, and its dispatch
// doing its own work on the trees and the window.
void checkWiring(MainContentComponent& view, juce::DocumentWindow& window)
{
    EXPECT_EQ(fx_hooks.requestNode, &OscSub::requestNode);
    ASSERT_NE(fx_hooks.connected, nullptr);
    ASSERT_NE(meter_connected, nullptr);
    EXPECT_NE(app_hooks.sendSolostates, nullptr);
    EXPECT_NE(app_hooks.sendNodeData, nullptr);
    EXPECT_EQ(app_hooks.checkSceneLine, &scenes_checkLine);
    EXPECT_FALSE(fx_hooks.connected());
    osc_comm->connected = true;
    EXPECT_TRUE(fx_hooks.connected());
    EXPECT_TRUE(meter_linkUp());
    osc_comm->connected = false;

    // The queue thread runs the derived rules: a solo switch rebuilds the
    // cue list and the solo state.
    root->stat->solosw[3]->setInt(1);
    for (int waited = 0; root->stat->solo->value != 1 && waited < 2000; waited += 5)
        juce::Thread::sleep(5);
    EXPECT_EQ(root->stat->solo->value, 1);
    EXPECT_EQ(cuesrc[0], 3);
    root->stat->solosw[3]->setInt(0);

    viewrecords_deliver(view, local->setup->network->status);
    EXPECT_EQ(window.getName(), "R60 EDIT [Device: (Not Connected)]");
    // The title follows the link both ways, also back to one shown before.
    osc_comm->connected = true;
    viewrecords_deliver(view, local->setup->network->status);
    EXPECT_NE(window.getName(), "R60 EDIT [Device: (Not Connected)]");
    osc_comm->connected = false;
    viewrecords_deliver(view, local->setup->network->status);
    EXPECT_EQ(window.getName(), "R60 EDIT [Device: (Not Connected)]");
    Cuserbank* bank = root->guiprefs->bank[root->guiprefs->activebank->value];
    ASSERT_GT(bank->count->value, 5);
    root->stat->selidx->setInt(bank->channel[5]->value);
    viewrecords_deliver(view, root->stat->selidx);
    EXPECT_EQ(root->guiprefs->activechannel->value, 5);

    // Every talk control goes through the one talk rule, and the monitor
    // window's pages hear the dispatch.
    EXPECT_EQ(topbar_hooks.talk_button, &talk_button);
    ASSERT_NE(service_hooks.talk_button.target<void (*)(int, bool)>(), nullptr);
    EXPECT_EQ(*service_hooks.talk_button.target<void (*)(int, bool)>(), &talk_button);
    MainContentComponent::showMonitorWindow(true);
    auto* monitor = dynamic_cast<MonitorModule*>(pMonitorModule);
    ASSERT_NE(monitor, nullptr);
    root->config->osc->dest->setInt(18);
    viewrecords_deliver(view, root->config->osc->dest);
    EXPECT_EQ(monitor->tabs.oscillator->destination.getText(), "Main L+R");
    checkUndoQuestion();

    // The edit-name request opens the name and colour selector of the
    // selection in a call-out box and reads 0 again.
    root->action->editname->setInt(1);
    viewrecords_deliver(view, root->action->editname);
    EXPECT_EQ(root->action->editname->value, 0);
    auto* modal = juce::ModalComponentManager::getInstance();
    const auto openBox = [modal] { return dynamic_cast<juce::CallOutBox*>(modal->getModalComponent(0)); };
    for (int turns = 0; openBox() == nullptr && turns < 100; ++turns)
        juce::MessageManager::getInstance()->runDispatchLoopUntil(10);
    juce::CallOutBox* box = openBox();
    ASSERT_NE(box, nullptr);
    const auto* selector = dynamic_cast<NameColourSelector*>(box->getChildComponent(0));
    ASSERT_NE(selector, nullptr);
    EXPECT_EQ(selector->config, root->strips[bank->channel[5]->value]->config);
    box->exitModalState(0);
    for (int turns = 0; modal->getNumModalComponents() > 0 && turns < 100; ++turns)
        juce::MessageManager::getInstance()->runDispatchLoopUntil(10);

    // The channel editor is the first stage: the console's channel-screen
    // page brings it to the tab of that page, in front of the strips.
    ChannelSection* section = nullptr;
    for (juce::Component* c : view.getChildren())
        if (c->getName() == "ChannelSection")
            section = dynamic_cast<ChannelSection*>(c);
    ASSERT_NE(section, nullptr);
    EXPECT_EQ(section->shownTab(), TAB_MIXER);
    EXPECT_EQ(section->owner, &view);
    EXPECT_EQ(view.stripArea()->getName(), "FaderSection");
    root->stat->page[0]->setInt(2);
    viewrecords_deliver(view, root->stat->page[0]);
    section->tabs.getTabbedButtonBar().dispatchPendingMessages();
    EXPECT_EQ(section->shownTab(), TAB_GATE);
    const juce::Component* stripViewport = view.stripArea()->findParentComponentOfClass<MainContentViewport>();
    ASSERT_NE(stripViewport, nullptr);
    EXPECT_GT(view.getIndexOfChildComponent(section), view.getIndexOfChildComponent(stripViewport));

    // The top bar is the third stage: the GUI scale sizes the view for the
    // scale before the desktop takes it, and scale 1 gives the standard size.
    root->guiprefs->guiscale->setFloat(2.0f);
    viewrecords_deliver(view, root->guiprefs->guiscale);
    EXPECT_EQ(view.getWidth(), 2344);
    EXPECT_EQ(view.getHeight(), 1458);
    root->guiprefs->guiscale->setFloat(1.0f);
    viewrecords_deliver(view, root->guiprefs->guiscale);
    EXPECT_EQ(view.getWidth(), MainContentComponent::viewWidth);
    EXPECT_EQ(view.getHeight(), MainContentComponent::viewHeight);
    EXPECT_FLOAT_EQ(juce::Desktop::getInstance().getGlobalScaleFactor(), 1.0f);

}

TEST(MainView, OwnsThePermanentObjectsAndTearsThemDown)
{
    const char* display = std::getenv("DISPLAY");
    if (display == nullptr || *display == 0)
        GTEST_SKIP() << "needs a display (run under xvfb-run)";
    if (!onlyLoopback())
        GTEST_SKIP() << "needs a private network namespace with loopback only";
    const auto gui = gui_startSession();
    settings_folder().deleteRecursively();
    // Saved global safes: the console show is reset at start and then
    // takes them from the editor show.
    const juce::File showFile = settings_file(state_showFileName);
    showFile.getParentDirectory().createDirectory();
    ASSERT_TRUE(showFile.replaceWithText("showfile/show/inputs 5\nshowfile/show/lrmtxdca 64\n"));
    const juce::File workingFolder = juce::File::getCurrentWorkingDirectory();
    juce::DocumentWindow window("main view test", juce::Colours::black, 0);
    // Main views built earlier in this process hold the activity too.
    const int holdersBefore = lcldetail::LatencyCriticalLock::holders();

    auto view = std::make_unique<MainContentComponent>(&window);
    EXPECT_EQ(view->getWidth(), MainContentComponent::viewWidth);
    EXPECT_EQ(view->getHeight(), MainContentComponent::viewHeight);
    ASSERT_NE(root, nullptr);
    ASSERT_NE(local, nullptr);
    ASSERT_NE(osc_comm, nullptr);
    ASSERT_NE(osc::udp, nullptr);
    ASSERT_NE(osc_subs, nullptr);
    ASSERT_NE(ui::qmain, nullptr);
    ASSERT_NE(pConnect, nullptr);
    EXPECT_TRUE(osc::udp->isThreadRunning());
    EXPECT_TRUE(osc_subs->isThreadRunning());
    EXPECT_TRUE(ui::qmain->isThreadRunning());
    EXPECT_EQ(osc_subs->getThreadName(), "OSC subs");
    EXPECT_EQ(ui::qmain->getThreadName(), "messagequeue");
    EXPECT_EQ(osc::udp->getThreadName(), "UDP connection");
    // The MIDI communicator's thread starts only when an output is chosen.
    ASSERT_NE(midi_com, nullptr);
    EXPECT_EQ(midicom, midi_com);
    EXPECT_EQ(midi_com->getThreadName(), "MidiCom");
    EXPECT_FALSE(midi_com->isThreadRunning());
    EXPECT_EQ(juce::File::getCurrentWorkingDirectory(), juce::File::getSpecialLocation(juce::File::userHomeDirectory));
    // The stored state of a first start was applied.
    EXPECT_EQ(root->guiprefs->bank[0]->count->value, 32);
    // The library is the window's to read, once its first paint is out.
    EXPECT_FALSE(settings_file(state_libraryFolderName).isDirectory());
    EXPECT_EQ(root->show->showfile->header->inputs->value, 5);
    EXPECT_EQ(root->show->showfile->header->lrmtxdca->value, 64);
    ASSERT_NE(preset, nullptr);
    EXPECT_EQ(preset->fileio->basefolder + ".R60-Edit", settings_folder().getFullPathName());
    for (juce::Component* module : { pSetupModule, pSceneModule, pUserAssignModule[0], pUserAssignModule[2],
                                     pRtaModule, pMainSoloMeter })
        EXPECT_NE(module, nullptr);
    // Modules and section-window contents wait for their first show.
    for (juce::Component* module : { pRoutingModule, pLibraryModule, pMonitorModule, pAssignModule,
                                     pRecorderModule, pMeterModule })
        EXPECT_EQ(module, nullptr);
    for (juce::Component* section : { pBusesModule[0], pBusesModule[1], pMatrixModule, pDcasModule, pUserModule[0],
                                      pUserModule[1], pDcaSpillModule })
        EXPECT_EQ(section, nullptr);
    EXPECT_EQ(lcldetail::LatencyCriticalLock::holders(), holdersBefore + 1);
    checkWiring(*view, window);

    view.reset();
    EXPECT_EQ(ui::qmain, nullptr);
    EXPECT_EQ(osc_subs, nullptr);
    EXPECT_EQ(osc_comm, nullptr);
    EXPECT_EQ(osc::udp, nullptr);
    EXPECT_EQ(pConnect, nullptr);
    EXPECT_EQ(preset, nullptr);
    EXPECT_EQ(app_confirm, nullptr);
    for (juce::Component* module : { pSetupModule, pRoutingModule, pSceneModule, pLibraryModule, pMonitorModule,
                                     pRecorderModule, pMeterModule, pRtaModule, pMainSoloMeter, pAssignModule,
                                     pUserAssignModule[0], pUserAssignModule[1], pUserAssignModule[2] })
        EXPECT_EQ(module, nullptr);
    // What lives to the end of the process.
    EXPECT_NE(root, nullptr);
    EXPECT_NE(local, nullptr);
    EXPECT_NE(midicom, nullptr);
    EXPECT_EQ(lcldetail::LatencyCriticalLock::holders(), holdersBefore + 1);
    workingFolder.setAsCurrentWorkingDirectory();
}
} // namespace
