// The Show Control window with its real module in the main view built in
// this process: the module follows the connection, the console's SCENE
// screen opens the window on the matching tab and closes it again, and a
// restored window keeps its place but not its size.
#include "windows_fixture.h"

#include "app/ToolWindows.h"

#include "link/OscCom.h"
#include "model/local.h"
#include "model/guiprefs.h"
#include "show/scenecontrol.h"
#include "show/scenemodule.h"

namespace
{
using Main = MainContentComponent;

void pump(int ms = 100) { juce::MessageManager::getInstance()->runDispatchLoopUntil(ms); }

constexpr int scenesScreen = 8;
constexpr int chnsafePage = 4;

class ShowWindowTest : public WindowsTest
{
protected:
    void TearDown() override
    {
        if (osc_comm != nullptr)
            osc_comm->connected = false;
        oldscreen = 0;
        WindowsTest::TearDown();
    }

    static SceneModule* module() { return dynamic_cast<SceneModule*>(pSceneModule); }
    static ToolWindow* window() { return toolwindow_find(winstate::scenes); }

    // The link's flag and the connection status change as the connection
    // logic changes them, and the status record reaches the view.
    static void setConnected(bool up)
    {
        osc_comm->findDevice("127.0.0.1");
        osc_comm->connected = up;
        local->setup->network->status->setInt(up ? 2 : 1);
        pump();
    }

    static void setScreen(int screen)
    {
        root->stat->screen->setInt(screen);
        pump();
    }
};

TEST_F(ShowWindowTest, TheModuleIsRebuiltForEveryConnectionChange)
{
    ASSERT_NE(module(), nullptr);
    EXPECT_EQ(module()->tabCount(), 4);
    Main::showSceneWindow(true);
    ASSERT_NE(window(), nullptr);
    EXPECT_EQ(window()->getContentComponent(), module());

    for (const bool up : { true, false })
    {
        SCOPED_TRACE(up ? "connecting" : "disconnecting");
        juce::Component::SafePointer<juce::Component> before(pSceneModule);
        setConnected(up);
        EXPECT_EQ(window(), nullptr) << "closed as by its close button";
        EXPECT_EQ(entry(winstate::scenes)->actpage->value, 0);
        EXPECT_EQ(before, nullptr);
        ASSERT_NE(module(), nullptr);
        EXPECT_EQ(module()->tabCount(), up ? 8 : 4);
        EXPECT_EQ(maxtabs, up ? 8 : 4);

        Main::showSceneWindow(true);
        ASSERT_NE(window(), nullptr);
        EXPECT_EQ(window()->getContentComponent(), module());
    }
}

// Records reach the module built last: a console-show page of a connected
// module follows its entry.
TEST_F(ShowWindowTest, TheDispatchReachesTheNewModulesPages)
{
    setConnected(true);
    ASSERT_EQ(module()->tabCount(), 8);
    local->scenes->scenecontrol[1]->pos->setInt(9);
    pump();
    EXPECT_EQ(module()->tabbed().consoleScenes->selectedScene, 9);
}

TEST_F(ShowWindowTest, TheScenesScreenOpensTheMatchingTabAndClosesTheWindowItOpened)
{
    setConnected(true);
    root->stat->page[scenesScreen]->setInt(chnsafePage);
    pump();
    setScreen(scenesScreen);
    ASSERT_NE(window(), nullptr);
    EXPECT_EQ(oldscreen, scenesScreen);
    EXPECT_EQ(module()->tabbed().getCurrentTabIndex(), SceneModuleTabbedComponent::safesTab);
    EXPECT_EQ(local->scenes->tabidx->value, SceneModuleTabbedComponent::safesTab);

    // The user's close leaves the console's screen and waits for it.
    ToolWindow* opened = window();
    opened->closeButtonPressed();
    EXPECT_EQ(window(), opened);
    EXPECT_EQ(root->stat->screen->value, 0);
    pump();
    EXPECT_EQ(window(), nullptr);
    EXPECT_EQ(oldscreen, 0);

    // A window the user opened closes at once.
    Main::showSceneWindow(true);
    window()->closeButtonPressed();
    EXPECT_EQ(window(), nullptr);
}

TEST_F(ShowWindowTest, OfflineTheScenesPageChangesNoTab)
{
    root->guiprefs->show_control[0]->setInt(1);
    setConnected(false);
    Main::closeSomeWindows();
    ASSERT_EQ(module()->tabbed().getCurrentTabIndex(), 1);
    root->stat->page[scenesScreen]->setInt(chnsafePage);
    pump();
    EXPECT_EQ(module()->tabbed().getCurrentTabIndex(), 1);
    EXPECT_EQ(local->scenes->tabidx->value, 1);
    root->guiprefs->show_control[0]->setInt(3);
}

TEST_F(ShowWindowTest, ARestoredWindowKeepsItsPlaceButGetsItsOwnSizeBack)
{
    const char* state = "70 90 500 300";
    entry(winstate::scenes)->state->setString(state, static_cast<int>(std::strlen(state)));
    Main::showSceneWindow(true);
    ASSERT_NE(window(), nullptr);
    EXPECT_EQ(window()->getBounds(), juce::Rectangle<int>(70, 90, 880, 570));
    EXPECT_EQ(entry(winstate::scenes)->actpage->value, 1);
}
} // namespace
