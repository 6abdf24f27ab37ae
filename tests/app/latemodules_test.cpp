// The tool-window modules built at the first show of their windows: a module
// built after records arrived shows what one built before them shows, and
// the windows open at the last exit come back with their modules.
#include "windows_fixture.h"

#include "app/ToolWindows.h"
#include "common/recording_alerts.h"
#include "standin/ConsoleStandin.h"

#include "library/LibraryModule.h"
#include "link/OscCom.h"
#include "meters/MeterModule.h"
#include "meters/MonitorModule.h"
#include "model/application.h"
#include "model/local.h"
#include "model/os_msg.h"
#include "model/root.h"
#include "recorders/RecordControl.h"
#include "routing/RoutDelay.h"
#include "routing/RoutingModule.h"
#include "setup/AssignModule.h"

#include <functional>
#include <string>

namespace
{
using Main = MainContentComponent;

void pump(int ms) { juce::MessageManager::getInstance()->runDispatchLoopUntil(ms); }

// Every change posted so far, and those its records set off, handled.
void settle()
{
    const auto end = juce::Time::getMillisecondCounter() + 3000;
    int quietRounds = 0;
    while (quietRounds < 3 && juce::Time::getMillisecondCounter() < end)
    {
        pump(20);
        quietRounds = ui::qmain != nullptr && ui::qmain->drained() ? quietRounds + 1 : 0;
    }
}

template <class Module> Module& module(juce::Component* c)
{
    auto* m = dynamic_cast<Module*>(c);
    if (m == nullptr)
        throw std::runtime_error("module not built");
    return *m;
}

std::string tabOf(const juce::TabbedComponent& tabs) { return std::to_string(tabs.getCurrentTabIndex()); }

void setText(Cparam* p, const char* text) { p->setString(text, static_cast<int>(std::strlen(text))); }

struct LateCase
{
    const char* name;
    int entry;
    std::function<void(Main&)> show;
    // What reaches the stages, through the queue, as the console's records do.
    std::function<void()> change;
    // What the module, or what its stage did for it, shows once shown.
    std::function<std::string()> shown;
    const char* expected;
};

const LateCase lateCases[] = {
    { "routing tab", winstate::routing, [](Main&) { Main::showRoutingWindow(true); },
      [] { root->stat->page[2]->setInt(6); },
      [] { return tabOf(module<RoutingModule>(pRoutingModule).tabs); }, "6" },
    { "output delay mirrors", winstate::routing, [](Main&) { Main::showRoutingWindow(true); },
      [] { root->outputs[3]->delay->time->setInt(20); },
      [] {
          const RoutDelay::Output& o = *module<RoutingModule>(pRoutingModule).tabs.delay->out[3];
          return std::to_string(local->outputdelay_ft[3]->value) + " " + std::to_string(local->outputdelay_mt[3]->value)
                 + " " + std::to_string(static_cast<int>(o.fader.getValue()));
      },
      "20 20 20" },
    { "library tab", winstate::library, [](Main&) { Main::showLibraryWindow(true); },
      [] { root->stat->page[4]->setInt(2); },
      [] { return tabOf(module<LibraryModule>(pLibraryModule).tabs); }, "2" },
    { "monitor tab", winstate::monitor, [](Main&) { Main::showMonitorWindow(true); },
      [] { root->stat->page[6]->setInt(2); },
      [] { return tabOf(module<MonitorModule>(pMonitorModule).tabs); }, "2" },
    { "meter tab", winstate::meter, [](Main&) { Main::showMeterWindow(true); },
      [] { root->stat->page[1]->setInt(3); },
      [] { return tabOf(module<MeterModule>(pMeterModule).tabs); }, "3" },
    { "edit-assign tab", winstate::editassign, [](Main& view) { view.showEditAssignWindow(true); },
      [] { root->stat->page[9]->setInt(3); },
      [] { return tabOf(module<AssignModule>(pAssignModule).tabs); }, "2" },
    { "cassette title", winstate::recorder, [](Main&) { Main::showRecorderWindow(true); },
      [] {
          setText(root->stat->tape->title, "/music/song.wav");
          root->stat->usbmounted->setInt(1);
      },
      [] { return std::string(RecordControl::tapeTitle()); }, "song" },
};

class LateModulesTest : public WindowsTest
{
protected:
    // A fresh view, as a new start builds it, aimed at the stand-in and
    // taken as connected.
    void restart()
    {
        view.reset();
        settings_folder().deleteRecursively();
        resetProcessState();
        view = std::make_unique<MainContentComponent>(mainWindow.get());
        osc_comm->findDevice("127.0.0.1");
        osc_comm->connected = true;
        // The cassette title outlives the recorder modules of a process.
        RecordControl::setTapeTitle();
        settle();
    }

    void TearDown() override
    {
        if (osc_comm != nullptr)
            osc_comm->connected = false;
        WindowsTest::TearDown();
    }

    // What the case shows when its module is built before the change (shown
    // and closed again) or only at the show after it.
    std::string run(const LateCase& c, bool builtBefore)
    {
        restart();
        if (builtBefore)
        {
            c.show(*view);
            toolwindow_find(c.entry)->closeButtonPressed();
            settle();
        }
        c.change();
        settle();
        c.show(*view);
        settle();
        EXPECT_NE(toolwindow_find(c.entry), nullptr);
        return c.shown();
    }

    standin::ConsoleStandin console;
};

TEST_F(LateModulesTest, AModuleBuiltAfterTheRecordsShowsWhatOneBuiltBeforeShows)
{
    ASSERT_TRUE(console.start());
    for (const LateCase& c : lateCases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(run(c, true), c.expected) << "built before";
        EXPECT_EQ(run(c, false), c.expected) << "built after";
    }
}

// A stick mounted before the recorder window was ever shown: the console is
// asked for the names of its entries all the same.
TEST_F(LateModulesTest, BeforeTheFirstShowTheStickStillGetsItsNamesAskedFor)
{
    ASSERT_TRUE(console.start());
    restart();
    ASSERT_EQ(pRecorderModule, nullptr);
    console.clearReceived();
    local->rec->usb->maxpos->setInt(3);
    root->stat->usbmounted->setInt(1);
    settle();
    EXPECT_FALSE(console.receivedWith("/formatsubscribe").empty());
    EXPECT_EQ(pRecorderModule, nullptr);
}

// The show control module is built at start: with its window never shown,
// the GO of the top bar and the keys is carried out by its pages.
TEST_F(LateModulesTest, GoIsCarriedOutWithTheShowWindowNeverShown)
{
    RecordingAlerts alerts;
    alert_setResponder(&alerts);
    constexpr int editorShowScenes = 1;
    root->guiprefs->show_control[0]->setInt(editorShowScenes);
    root->pcshow->current->setInt(0);
    local->scenes->scenecontrol[0]->pos->setInt(3);
    settle();
    scene_buttonFunction(3);
    settle();
    alert_setResponder(nullptr);
    EXPECT_EQ(toolwindow_find(winstate::scenes), nullptr);
    EXPECT_EQ(alerts.warnings, std::vector<std::string>{ "Sorry, scene is empty!| " });
    EXPECT_EQ(local->scenes->scenecontrol[0]->load->value, 0);
}

// The windows open at the last exit come back at start with their modules,
// which are built for them there.
TEST_F(LateModulesTest, WindowsOpenAtTheLastExitReopenWithTheirModules)
{
    const struct
    {
        int entry;
        juce::Component* const* module;
    } reopened[] = {
        { winstate::routing, &pRoutingModule }, { winstate::library, &pLibraryModule },
        { winstate::monitor, &pMonitorModule }, { winstate::meter, &pMeterModule },
        { winstate::editassign, &pAssignModule },
    };
    root->guiprefs->winrestore->setInt(1);
    for (const auto& r : reopened)
    {
        EXPECT_EQ(*r.module, nullptr) << r.entry;
        entry(r.entry)->actpage->setInt(1);
    }
    view->showSomeWindows();
    pump(100);
    for (const auto& r : reopened)
    {
        SCOPED_TRACE(r.entry);
        ToolWindow* window = toolwindow_find(r.entry);
        ASSERT_NE(window, nullptr);
        ASSERT_NE(*r.module, nullptr);
        EXPECT_EQ(window->getContentComponent(), *r.module);
        EXPECT_TRUE((*r.module)->isShowing());
        EXPECT_FALSE((*r.module)->getLocalBounds().isEmpty());
    }
}
} // namespace
