// The tool windows of the main view built in this process: showing and
// closing them, the console-screen case, their meter batches as the
// console stand-in hears them, stored places, pins, the size resets and
// the windows reopened at start and deleted at exit.
#include "windows_fixture.h"

#include "app/MainContentViewport.h"
#include "app/ToolWindows.h"
#include "standin/ConsoleStandin.h"

#include "effects/ChannelFx.h"
#include "link/MyMessage.h"
#include "link/OscCom.h"
#include "link/OscSubscription.h"
#include "meters/RtaModule.h"
#include "recorders/RecorderModule.h"
#include "routing/RoutingModule.h"
#include "model/local.h"
#include "model/prefs.h"

#include <functional>

namespace
{
using Main = MainContentComponent;

// Runs the message loop on the calling thread for the given time, so that messages posted by
// earlier steps are handled before the test reads their results.
void pump(int ms) { juce::MessageManager::getInstance()->runDispatchLoopUntil(ms); }

// Puts a place into a window's entry as if an earlier run had saved it. The text is passed with
// its length, without the closing zero; a usable one reads "x y width height", such as "40 60 680
// 570". It must be stored before the window is shown, because a show is what reads it.
void storeState(int i, const char* state)
{
    WindowsTest::entry(i)->state->setString(state, static_cast<int>(std::strlen(state)));
}

class ToolWindowsTest : public WindowsTest
{
protected:
    // The link aimed at the stand-in and taken as connected, so that the
    // meter requests go out.
    void connectToStandin()
    {
        ASSERT_TRUE(console.start());
        osc_comm->findDevice("127.0.0.1");
        osc_comm->connected = true;
    }

    std::vector<std::string> subscriptionsSent(const char* address) const
    {
        std::vector<std::string> ids;
        for (const auto& r : console.receivedWith(address))
            ids.push_back(r.arguments().empty() ? std::string() : r.arguments().front());
        return ids;
    }

    // Selects the strip in slot 5 of the active bank without a record; a
    // record of the selection then moves the active channel there.
    void selectSlotFiveQuietly()
    {
        // The active channel is first set to 0, so that a later 5 can only come from the selection
        // being recorded. The selection itself is written straight into value instead of through
        // setInt, which is what leaves it without a record.
        Cuserbank* bank = root->guiprefs->bank[root->guiprefs->activebank->value];
        root->guiprefs->activechannel->setInt(0);
        root->stat->selidx->value = bank->channel[5]->value;
    }

    // Belongs to the fixture object, which googletest builds anew for every test, so received
    // messages do not carry over from one test to the next.
    standin::ConsoleStandin console;
};

// One row of the toggle test: which window, how to show it and what it must look like once open.
struct ToggleCase
{
    // Index from winstate, used both to find the window and to reach its stored entry.
    int entry;
    // Holds static functions and a lambda alike, since the Edit Assigns window is shown through
    // the view object and not through a static function.
    std::function<void(bool)> show;
    const char* title;
    int width;
    // Outer height with the title bar included, as getBounds reports it. Setup is therefore given
    // as 406 + 26 = 432.
    int height;
    // Whether the window has a pin. The pin sits in the place of the maximise button, so the test
    // looks for that button.
    bool pinnable;
};

// The windows the key commands toggle and the console's screen selection
// opens: false opens a closed window and closes an open one.
TEST_F(ToolWindowsTest, ShowFalseTogglesAndTheOpenFlagFollows)
{
    const int titleBar = 26;
    // Sizes are those of a window with no stored place, which is why the expected bounds are
    // centred.
    const ToggleCase cases[] = {
        { winstate::meter, Main::showMeterWindow, "Meters", 810, 474, true },
        { winstate::routing, Main::showRoutingWindow, "Routing", 1002, 570, false },
        { winstate::setup, Main::showSetupWindow, "Setup", 600, 406 + titleBar, false },
        { winstate::library, Main::showLibraryWindow, "Library", 680, 570, true },
        { winstate::monitor, Main::showMonitorWindow, "Monitor", 700, 406, true },
        { winstate::recorder, Main::showRecorderWindow, "Recorder", 880, 510, true },
        { winstate::scenes, Main::showSceneWindow, "Show Control", 880, 570, true },
        { winstate::editassign, [this](bool s) { view->showEditAssignWindow(s); }, "Edit Assigns", 800, 496, false },
    };
    for (const ToggleCase& c : cases)
    {
        SCOPED_TRACE(c.title);
        // The window is closed here, so false opens it. The same call further down finds it open
        // and closes it.
        c.show(false);
        ToolWindow* window = toolwindow_find(c.entry);
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(entry(c.entry)->actpage->value, 1);
        EXPECT_EQ(window->getName(), c.title);
        EXPECT_TRUE(window->isShowing());
        EXPECT_FALSE(window->isUsingNativeTitleBar());
        EXPECT_FALSE(window->isResizable());
        EXPECT_EQ(window->getTitleBarHeight(), titleBar);
        EXPECT_EQ(window->getBounds(), centredOnScreen(c.width, c.height));
        EXPECT_EQ(window->getBackgroundColour(), juce::Colour(0xff2f2f2f));
        EXPECT_EQ(window->findColour(juce::DocumentWindow::textColourId), juce::Colour(0xff63a9ff));
        EXPECT_EQ(window->getMaximiseButton() != nullptr, c.pinnable);
        EXPECT_NE(window->getCloseButton(), nullptr);
        EXPECT_NE(window->getContentComponent(), nullptr);

        // True on an open window must keep the same object: the pointer compared here was taken
        // before the call and is used again right after it.
        c.show(true);
        EXPECT_EQ(toolwindow_find(c.entry), window) << "an open window is shown again, not rebuilt";
        EXPECT_EQ(window->getHeight(), c.height);

        c.show(false);
        EXPECT_EQ(toolwindow_find(c.entry), nullptr);
        EXPECT_EQ(entry(c.entry)->actpage->value, 0);
        // Eleven characters is the shortest text accepted as a place; "0 0 600 432" has exactly
        // that many. The entry must hold such a text after the close, while the open flag is
        // already 0.
        EXPECT_GE(std::strlen(entry(c.entry)->state->getStringRef()), 11u) << "the place is kept";
    }
}

// The console opened the window (screen 3): the user's close leaves the
// screen and waits for the dispatch to close it.
TEST_F(ToolWindowsTest, AWindowTheConsoleOpenedClosesThroughTheScreen)
{
    // Both values are needed: screen is what the console shows now, and oldscreen is the one last
    // dealt with. With oldscreen at 3 the Setup window counts as opened by the console.
    root->stat->screen->setInt(3);
    oldscreen = 3;
    Main::showSetupWindow(true);
    ToolWindow* setup = toolwindow_find(winstate::setup);
    ASSERT_NE(setup, nullptr);

    // The close sets the screen back to 0 and clears the open flag, but the window object stays
    // until showSetupWindow(false) is called.
    setup->closeButtonPressed();
    EXPECT_EQ(root->stat->screen->value, 0);
    EXPECT_EQ(entry(winstate::setup)->actpage->value, 0);
    ASSERT_EQ(toolwindow_find(winstate::setup), setup) << "stays until the screen change came through";

    // A second close in between changes nothing.
    root->stat->screen->setInt(4);
    // The screen has gone to 4 and back to 0 while oldscreen is still 3, so the window still
    // counts as waiting and the second close must neither delete it nor move the screen.
    root->stat->screen->setInt(0);
    setup->closeButtonPressed();
    EXPECT_EQ(root->stat->screen->value, 0);
    EXPECT_EQ(toolwindow_find(winstate::setup), setup);

    // What the dispatch does once the screen is 0.
    oldscreen = 0;
    // The window is still open at this point, so false closes it. Now that oldscreen is 0, the
    // close no longer waits.
    Main::showSetupWindow(false);
    EXPECT_EQ(toolwindow_find(winstate::setup), nullptr);

    // A window of another screen closes at once.
    oldscreen = 3;
    // Screen 3 belongs to Setup, so the Library window has nothing to wait for even though
    // oldscreen is not 0.
    Main::showLibraryWindow(true);
    toolwindow_find(winstate::library)->closeButtonPressed();
    EXPECT_EQ(toolwindow_find(winstate::library), nullptr);
    // oldscreen is a global and would otherwise reach the next test in this process.
    oldscreen = 0;
}

TEST_F(ToolWindowsTest, MeterBatchesAsTheConsoleHearsThem)
{
    connectToStandin();
    // The identifiers are taken from the application's own table, so the test checks which batch
    // is sent and does not depend on how its identifier is spelled.
    const std::string monitorBatch = subscription_id[11];
    const std::string metersBatch = subscription_id[1];
    const std::string rtaBatch = subscription_id[15];

    // Monitor: batch 11 on show, cancelled on close even when the close
    // waits for the console's screen.
    oldscreen = 6;
    // Messages travel through a socket, so each check first waits up to 2000 ms for the expected
    // number to arrive.
    Main::showMonitorWindow(true);
    ASSERT_TRUE(console.waitFor("/batchsubscribe", 1, 2000));
    EXPECT_EQ(subscriptionsSent("/batchsubscribe").front(), monitorBatch);
    // With oldscreen at 6 the monitor window stays open after this, yet its cancel goes out at
    // once.
    toolwindow_find(winstate::monitor)->closeButtonPressed();
    EXPECT_NE(toolwindow_find(winstate::monitor), nullptr);
    ASSERT_TRUE(console.waitFor("/unsubscribe", 1, 2000));
    EXPECT_EQ(subscriptionsSent("/unsubscribe"), std::vector<std::string>{ monitorBatch });
    oldscreen = 0;
    // This is the close that deletes the window. It cancels the batch a second time, hence the
    // count of 2 since the test began.
    Main::showMonitorWindow(false);
    ASSERT_TRUE(console.waitFor("/unsubscribe", 2, 2000));

    // Meters: batch 1 on show, nothing cancelled.
    console.clearReceived();
    // The received list was just emptied, so the counts start again at 1 from here.
    Main::showMeterWindow(true);
    ASSERT_TRUE(console.waitFor("/batchsubscribe", 1, 2000));
    EXPECT_EQ(subscriptionsSent("/batchsubscribe").front(), metersBatch);
    Main::showMeterWindow(false);

    // RTA: batch 15 on show; closing cancels it and refreshes the pages of
    // the selection.
    view->showRtaWindow();
    // The request for the meters is still in the list, so the one for the analyser is the second
    // and is read from the back.
    ASSERT_TRUE(console.waitFor("/batchsubscribe", 2, 2000));
    EXPECT_EQ(subscriptionsSent("/batchsubscribe").back(), rtaBatch);
    // Must come before the close: the close refreshes the selection, and only a selection that is
    // waiting unrecorded can show that it did.
    selectSlotFiveQuietly();
    toolwindow_find(winstate::rta)->closeButtonPressed();
    EXPECT_EQ(toolwindow_find(winstate::rta), nullptr);
    ASSERT_TRUE(console.waitFor("/unsubscribe", 1, 2000));
    // The whole list holds one entry although the Meters window was closed as well, which shows
    // that its close sent no cancel.
    EXPECT_EQ(subscriptionsSent("/unsubscribe"), std::vector<std::string>{ rtaBatch });
    // The active channel changes only when the message loop handles the refresh. The loop pumps in
    // steps of 20 ms and gives up after 2000 ms, so a missing refresh fails the check below
    // instead of hanging.
    for (int waited = 0; root->guiprefs->activechannel->value != 5 && waited < 2000; waited += 20)
        pump(20);
    EXPECT_EQ(root->guiprefs->activechannel->value, 5);
    osc_comm->connected = false;
}

TEST_F(ToolWindowsTest, ReopensWhatWasOpenAtExitExceptRecorderAndRta)
{
    root->guiprefs->winrestore->setInt(1);
    // The open flags are set by hand, as a previous exit would have left them. Recorder, analyser
    // and Setup are among them because each is expected to stay closed.
    for (int i : { winstate::meter, winstate::recorder, winstate::rta, winstate::library, winstate::setup,
                   winstate::setA + 1, winstate::user2, winstate::dcaspill })
        entry(i)->actpage->setInt(1);
    storeState(winstate::library, "40 60 680 570");
    // Stored away from the base size: the Meters window gets its size back.
    storeState(winstate::meter, "100 120 500 300");
    // Connecting at start is what holds Setup back in this test.
    local->setup->network->connect->setInt(1);

    view->showSomeWindows();
    EXPECT_NE(toolwindow_find(winstate::meter), nullptr);
    EXPECT_NE(toolwindow_find(winstate::library), nullptr);
    EXPECT_NE(toolwindow_find(winstate::setA + 1), nullptr);
    EXPECT_NE(toolwindow_find(winstate::user2), nullptr);
    EXPECT_NE(toolwindow_find(winstate::dcaspill), nullptr);
    EXPECT_EQ(toolwindow_find(winstate::setup), nullptr) << "connecting at start keeps Setup closed";
    EXPECT_EQ(toolwindow_find(winstate::recorder), nullptr);
    EXPECT_EQ(toolwindow_find(winstate::rta), nullptr);
    // The flags of the recorder and the analyser are cleared, so they are forgotten, whereas Setup
    // is only held back and keeps its flag.
    EXPECT_EQ(entry(winstate::recorder)->actpage->value, 0);
    EXPECT_EQ(entry(winstate::rta)->actpage->value, 0);
    EXPECT_EQ(entry(winstate::setup)->actpage->value, 1) << "reopens when the next start does not connect";
    EXPECT_EQ(toolwindow_find(winstate::library)->getBounds(), juce::Rectangle<int>(40, 60, 680, 570));
    // The stored position 100, 120 is used, but the stored 500 by 300 gives way to the base size
    // of 810 by 474.
    EXPECT_EQ(toolwindow_find(winstate::meter)->getBounds(), juce::Rectangle<int>(100, 120, 810, 474));

    // This leaves the open flags set, so the second start has something to ignore. With winrestore
    // at 0 it must open nothing and clear the flags, the one kept for Setup included.
    Main::saveWindowsStates(false);
    root->guiprefs->winrestore->setInt(0);
    view->showSomeWindows();
    for (int i = 1; i < winstate::count; ++i)
    {
        EXPECT_EQ(toolwindow_find(i), nullptr) << i;
        EXPECT_EQ(entry(i)->actpage->value, 0) << i;
    }
}

TEST_F(ToolWindowsTest, SavingDeletesEveryWindowAndResetForgetsThem)
{
    Main::showMeterWindow(true);
    Main::showLibraryWindow(true);
    view->showUserAssignWindow(2);
    view->showMainMeterWindow();
    // Sizes far from the base size, so that the saved text shows whether the window's current size
    // or its base size was written.
    toolwindow_find(winstate::library)->setBounds(30, 50, 300, 200);
    toolwindow_find(winstate::mainmtr)->setBounds(500, 50, 400, 400);

    // At exit: every window deleted, places stored at base size, open
    // flags kept.
    Main::saveWindowsStates(false);
    for (int i = 1; i < winstate::count; ++i)
        EXPECT_EQ(toolwindow_find(i), nullptr) << i;
    // Only the start of the text is compared, so whatever follows the four numbers does not matter
    // here.
    EXPECT_TRUE(juce::String(entry(winstate::library)->state->getStringRef()).startsWith("30 50 680 570"));
    EXPECT_TRUE(juce::String(entry(winstate::mainmtr)->state->getStringRef()).startsWith("500 50 130 270"));
    for (int i : { winstate::meter, winstate::library, winstate::setA + 2, winstate::mainmtr })
        EXPECT_EQ(entry(i)->actpage->value, 1) << i;

    // "Initialize windows?": everything forgotten, the next show centres.
    Main::showLibraryWindow(true);
    // The Library window was opened again just before, so the reset has a live window to delete as
    // well as stored entries to empty.
    Main::saveWindowsStates(true);
    for (int i = 0; i < winstate::count; ++i)
    {
        EXPECT_EQ(toolwindow_find(i), nullptr) << i;
        EXPECT_EQ(entry(i)->actpage->value, 0) << i;
        EXPECT_STREQ(entry(i)->state->getStringRef(), "") << i;
    }
    Main::showLibraryWindow(true);
    // The place 30, 50 saved earlier must be gone; had it survived, the window would open there
    // and not in the centre.
    EXPECT_EQ(toolwindow_find(winstate::library)->getBounds(), centredOnScreen(680, 570));
}

// The effect windows go with the tool windows: reopened at start by the
// application's place check, reset in size, deleted at exit keeping their
// open flags, and forgotten with the others.
TEST_F(ToolWindowsTest, EffectWindowsReopenResizeAndCloseWithTheOthers)
{
    // Entries of the effect windows follow one another from fx1, so fx1 + 2 belongs to fxpage[2]
    // and fx1 + 6 to fxpage[6].
    const int third = winstate::fx1 + 2;
    const int seventh = winstate::fx1 + 6;
    root->guiprefs->winrestore->setInt(1);
    entry(third)->actpage->setInt(1);
    entry(seventh)->actpage->setInt(1);
    storeState(third, "100 120 500 300");
    storeState(seventh, "-90000 -90000 856 270"); // on no screen

    view->showSomeWindows();
    // Checks every slot, so a window opened for a wrong slot fails too, not just a missing one.
    for (int fx = 0; fx < Cchanfx::slots; ++fx)
        EXPECT_EQ(fxpage[static_cast<size_t>(fx)] != nullptr, fx == 2 || fx == 6) << fx;
    ASSERT_NE(fxpage[2], nullptr);
    ASSERT_NE(fxpage[6], nullptr);
    // Taken from the live window instead of written as numbers. Local bounds start at 0, 0, so
    // withPosition turns them into the expected place on screen.
    const auto size = fxpage[2]->getLocalBounds();
    EXPECT_EQ(fxpage[2]->getContentComponent()->getBounds().getHeight(), CEffectComponent::height);
    // The stored 500 by 300 is dropped and only the position is used, as for the Meters window.
    EXPECT_EQ(fxpage[2]->getBounds(), size.withPosition(100, 120));
    // A position on no display centres the window, and it still gets the normal size.
    EXPECT_EQ(fxpage[6]->getBounds(), centredOnScreen(size.getWidth(), size.getHeight()));

    fxpage[2]->setSize(300, 200);
    Main::resizeWindows();
    EXPECT_EQ(fxpage[2]->getBounds(), size.withPosition(100, 120));

    Main::saveWindowsStates(false);
    EXPECT_EQ(fxpage[2], nullptr);
    EXPECT_EQ(fxpage[6], nullptr);
    EXPECT_EQ(entry(third)->actpage->value, 1);
    EXPECT_EQ(entry(seventh)->actpage->value, 1);
    const juce::String stored = juce::String("100 120 ") + juce::String(size.getWidth()) + " " + juce::String(size.getHeight());
    EXPECT_TRUE(juce::String(entry(third)->state->getStringRef()).startsWith(stored));

    // The save above kept both open flags and winrestore is still 1, so this opens the windows
    // again and gives the reset something to delete.
    view->showSomeWindows();
    Main::saveWindowsStates(true);
    EXPECT_EQ(fxpage[2], nullptr);
    EXPECT_EQ(entry(third)->actpage->value, 0);
    EXPECT_STREQ(entry(third)->state->getStringRef(), "");
}

// A stored state that cannot place a window on this screen is ignored.
TEST_F(ToolWindowsTest, StoredStatesThatCannotPlaceAWindowCentreIt)
{
    struct StateCase
    {
        // Text put into the entry before the window is shown.
        const char* state;
        // True when the text must be used, giving 30, 40 with 252 by 320; false when the window
        // must be centred.
        bool placed;
    };
    // The leading zeros in the fourth case must be read as decimal: taken as octal, 0252 and 0320
    // would give 170 by 208. The other cases fail by length, by form, by position or by size.
    const StateCase cases[] = {
        { "", false },
        { "1 2 3 4", false },          // fewer than 11 characters
        { "30 40 252 320", true },
        { "30 40 0252 0320", true },
        { "no window at all", false },
        { "30 40 252 x320", false },
        { "9000 9000 252 320", false },        // beyond every display
        { "-400 -400 252 320", false },
        { "30 40 252 99999999999", false },    // does not fit an int
        { "30 40 -252 320", false },
        { "30 40 20000 320", false },          // larger than any window
    };
    for (const StateCase& c : cases)
    {
        SCOPED_TRACE(c.state);
        storeState(winstate::setA, c.state);
        view->showUserAssignWindow(0);
        ToolWindow* window = toolwindow_find(winstate::setA);
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(window->getBounds(), c.placed ? juce::Rectangle<int>(30, 40, 252, 320) : centredOnScreen(252, 320));
        EXPECT_EQ(entry(winstate::setA)->actpage->value, 1);
        // Closing makes the next round build a new window, which then reads its state. The close
        // also stores a place, but the next round overwrites that before showing.
        window->closeButtonPressed();
    }
}

// The three sets share winontop[7]. A press changes the shared value and the pressed window at
// once; another window takes the value over only when it is shown again.
TEST_F(ToolWindowsTest, OnePinServesAllThreeAssignSets)
{
    view->showUserAssignWindow(0);
    view->showUserAssignWindow(1);
    ToolWindow* setA = toolwindow_find(winstate::setA);
    ToolWindow* setB = toolwindow_find(winstate::setA + 1);
    EXPECT_FALSE(setA->isAlwaysOnTop());
    EXPECT_FALSE(setA->getMaximiseButton()->getToggleState());

    // The maximise button serves as the pin, so pressing it must not make the window full screen.
    setA->maximiseButtonPressed();
    EXPECT_EQ(root->guiprefs->winontop[7]->value, 1);
    EXPECT_TRUE(setA->isAlwaysOnTop());
    EXPECT_TRUE(setA->getMaximiseButton()->getToggleState());
    EXPECT_FALSE(setA->isFullScreen());
    EXPECT_FALSE(setB->isAlwaysOnTop()) << "the others follow when they are next shown";

    // Showing set B again updates the open window, while set C is first made here and must start
    // out pinned.
    view->showUserAssignWindow(1);
    view->showUserAssignWindow(2);
    for (int set = 0; set < 3; ++set)
    {
        ToolWindow* window = toolwindow_find(winstate::setA + set);
        EXPECT_TRUE(window->isAlwaysOnTop()) << set;
        EXPECT_TRUE(window->getMaximiseButton()->getToggleState()) << set;
    }

    // The press starts from the pinned state set B took over, so the shared value goes from 1 back
    // to 0.
    setB->maximiseButtonPressed();
    EXPECT_EQ(root->guiprefs->winontop[7]->value, 0);
    EXPECT_FALSE(setB->isAlwaysOnTop());
    EXPECT_FALSE(setB->getMaximiseButton()->getToggleState());
}

TEST_F(ToolWindowsTest, EscapeWithoutModifiersCloses)
{
    Main::showLibraryWindow(true);
    ToolWindow* window = toolwindow_find(winstate::library);
    // False tells JUCE that the key was not used, so it can be offered to other components. Only a
    // plain Escape is consumed.
    EXPECT_FALSE(window->keyPressed(juce::KeyPress('a')));
    for (const auto mods : { juce::ModifierKeys::shiftModifier, juce::ModifierKeys::ctrlModifier,
                             juce::ModifierKeys::altModifier })
        EXPECT_FALSE(window->keyPressed(juce::KeyPress(juce::KeyPress::escapeKey, mods, 0)));
    EXPECT_EQ(toolwindow_find(winstate::library), window);
    EXPECT_TRUE(window->keyPressed(juce::KeyPress(juce::KeyPress::escapeKey)));
    // The window is deleted inside keyPressed, so the pointer may no longer be used and the window
    // is looked up again.
    EXPECT_EQ(toolwindow_find(winstate::library), nullptr);
    EXPECT_EQ(entry(winstate::library)->actpage->value, 0);
}

// Showing prepares the analyser page from the console's point, and the
// dispatch feeds it frames whether its window is open or not.
TEST_F(ToolWindowsTest, RtaPagePreparedOnShowAndFedByTheDispatch)
{
    root->prefs->rta->source->setInt(5);
    // Lets anything posted by the first change be handled before the next value is set.
    pump(50);
    root->stat->rtasource->setInt(80 + 98);
    pump(50);
    view->showRtaWindow();
    auto* page = dynamic_cast<RtaModule*>(pRtaModule);
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(toolwindow_find(winstate::rta)->getContentComponent(), page);
    // The curve starts at the lowest 16-bit value, so the frame further down visibly replaces it.
    EXPECT_EQ(RtaModule::getrtacurve()[0], -32768);
    EXPECT_EQ(root->prefs->rta->source->value, -1);
    EXPECT_EQ(root->prefs->rta->pos->value, 1);
    // An id of 0 means that no item is selected, which matches the source of -1.
    EXPECT_EQ(page->source.getSelectedId(), 0);
    // Closed before the frame is sent, so that the rest of the test shows the curve being filled
    // without an open window.
    toolwindow_find(winstate::rta)->closeButtonPressed();

    // Each word carries two 16-bit values, low half first: 0x00020001 gives 1 and then 2, which
    // the curve must show at positions 0 and 1.
    juce::uint32 words[50] = { 0x00020001 };
    sMSG frame;
    frame.kind = MSG_METERS;
    frame.type = 1;
    frame.index = RtaModule::analyserBatch;
    frame.payload = words;
    // The message is given the frame, but the frame only points to the words. Calling the handler
    // directly means they are still alive when it reads them; a posted message could outlast them.
    view->handleMessage(MyMessage(MYMSG_RECORD, &frame, sizeof frame));
    EXPECT_EQ(RtaModule::getrtacurve()[0], 1);
    EXPECT_EQ(RtaModule::getrtacurve()[1], 2);
}

TEST_F(ToolWindowsTest, RtaWindowLimitsFollowCompactMode)
{
    view->showRtaWindow();
    ToolWindow* rta = toolwindow_find(winstate::rta);
    ASSERT_NE(rta, nullptr);
    EXPECT_TRUE(rta->isResizable());
    // This pointer is read again after each mode change below, so the limits must be altered in
    // the same constrainer, not in a new one.
    const auto* limits = rta->getConstrainer();
    ASSERT_NE(limits, nullptr);
    EXPECT_EQ(limits->getMinimumWidth(), 680);
    EXPECT_EQ(limits->getMinimumHeight(), 240);
    EXPECT_EQ(limits->getMaximumWidth(), 10000);

    root->guiprefs->rtacompact->setInt(1);
    // Setting the preference is followed by this call, which brings the limits and the size in
    // line with the new mode.
    Main::resizeRtaWindow();
    EXPECT_EQ(limits->getMinimumWidth(), 300);
    EXPECT_EQ(limits->getMinimumHeight(), 100);
    EXPECT_EQ(rta->getBounds().getWidth(), 780);
    // Within the compact limits of 300 by 100 but below the normal ones, so this size can only
    // come back through the compact mode.
    rta->setSize(400, 200);

    root->guiprefs->rtacompact->setInt(0);
    Main::resizeRtaWindow();
    // After a return from compact mode the lower limits are 620 by 230, not the 680 by 240 of a
    // window first made in normal mode.
    EXPECT_EQ(limits->getMinimumWidth(), 620);
    EXPECT_EQ(limits->getMinimumHeight(), 230);
    EXPECT_EQ(rta->getWidth(), 780);
    EXPECT_EQ(rta->getHeight(), 430);

    // The compact size is remembered.
    root->guiprefs->rtacompact->setInt(1);
    Main::resizeRtaWindow();
    EXPECT_EQ(rta->getWidth(), 400);
    EXPECT_EQ(rta->getHeight(), 200);

    // Made in compact mode.
    Main::saveWindowsStates(true);
    // The reset deleted the previous window together with its limits, so neither rta nor limits
    // may be used from here on and the window is looked up afresh.
    view->showRtaWindow();
    EXPECT_EQ(toolwindow_find(winstate::rta)->getConstrainer()->getMinimumWidth(), 300);
    root->guiprefs->rtacompact->setInt(0);
}

TEST_F(ToolWindowsTest, SizeResetsAfterAScaleChange)
{
    Main::showSetupWindow(true);
    Main::showLibraryWindow(true);
    view->showRtaWindow();
    view->showUserAssignWindow(0);
    // All four get the same wrong size, so what each has afterwards shows its own rule; the
    // position 20, 30 must survive in each case.
    for (int i : { winstate::setup, winstate::library, winstate::rta, winstate::setA })
        toolwindow_find(i)->setBounds(20, 30, 900, 700);

    Main::resizeWindows();
    EXPECT_EQ(toolwindow_find(winstate::setup)->getBounds(), juce::Rectangle<int>(20, 30, 600, 406 + 26))
        << "the page keeps its size below the title bar";
    EXPECT_EQ(toolwindow_find(winstate::library)->getBounds(), juce::Rectangle<int>(20, 30, 680, 570));
    EXPECT_EQ(toolwindow_find(winstate::setA)->getBounds(), juce::Rectangle<int>(20, 30, 252, 320));
    // The analyser window can be resized by the user, so its 900 by 700 is left alone.
    EXPECT_EQ(toolwindow_find(winstate::rta)->getBounds(), juce::Rectangle<int>(20, 30, 900, 700));
}

TEST_F(ToolWindowsTest, RecorderModuleIsNewOnEveryShowAndCompactKeepsItsSize)
{
    Main::showRecorderWindow(true);
    // A SafePointer turns null when its component is deleted, so it can be tested after the second
    // show, where a plain pointer would dangle.
    juce::Component::SafePointer<juce::Component> first(pRecorderModule);
    Main::showRecorderWindow(true);
    EXPECT_EQ(first, nullptr);
    EXPECT_EQ(toolwindow_find(winstate::recorder)->getContentComponent(), pRecorderModule);
    Main::showRecorderWindow(false);

    root->guiprefs->reccompact->setInt(1);
    storeState(winstate::recorder, "50 60 500 500");
    Main::showRecorderWindow(true);
    // In compact mode a show takes the stored size as it is. Only the resize that follows brings
    // it to 380 by 410, with the position kept.
    EXPECT_EQ(toolwindow_find(winstate::recorder)->getBounds(), juce::Rectangle<int>(50, 60, 500, 500));
    Main::resizeWindows();
    EXPECT_EQ(toolwindow_find(winstate::recorder)->getBounds(), juce::Rectangle<int>(50, 60, 380, 410));
    root->guiprefs->reccompact->setInt(0);
}

// Every show builds the module anew for the card fitted then; the
// dispatch reaches whichever module is current, and batch 12 follows every
// show and every close.
TEST_F(ToolWindowsTest, RecorderWindowFollowsTheCardAndItsRecordsReachTheNewModule)
{
    connectToStandin();
    const std::string recorderBatch = subscription_id[12];
    // Looks the module up at every call, because each show replaces it and a kept pointer to its
    // tabs would dangle.
    const auto tabs = [] { return &dynamic_cast<RecorderModule&>(*pRecorderModule).tabs; };
    // Sets the chosen tab and pumps until the current module follows, for at most 2000 ms. It
    // returns the tab actually reached, so a timeout shows up in the caller's check.
    const auto choose = [&tabs](int choice) {
        root->guiprefs->show_control[1]->setInt(choice);
        for (int waited = 0; tabs()->getCurrentTabIndex() != choice && waited < 2000; waited += 20)
            pump(20);
        return tabs()->getCurrentTabIndex();
    };
    root->guiprefs->show_control[1]->setInt(0);
    // Card type 2 gives one tab and type 10 gives two. The type is changed while the window is
    // open to show that the existing module does not react.
    root->stat->kcardtype->setInt(2);
    Main::showRecorderWindow(true);
    EXPECT_EQ(tabs()->getNumTabs(), 1);
    root->stat->kcardtype->setInt(10);
    EXPECT_EQ(tabs()->getNumTabs(), 1) << "the tabs change only at the next show";
    Main::showRecorderWindow(true);
    // One request for each of the two shows so far, both for the same batch.
    ASSERT_TRUE(console.waitFor("/batchsubscribe", 2, 5000));
    EXPECT_EQ(subscriptionsSent("/batchsubscribe"), std::vector<std::string>(2, recorderBatch));
    EXPECT_EQ(tabs()->getNumTabs(), 2);
    EXPECT_EQ(choose(1), 1);
    Main::showRecorderWindow(true);
    EXPECT_EQ(tabs()->getCurrentTabIndex(), 1) << "the new module starts on the chosen tab";
    // A module was built by the show just before, so a change of tab here proves that this one is
    // reached and not the one it replaced.
    EXPECT_EQ(choose(0), 0) << "the records reach the module built last";

    using K = juce::KeyPress;
    ToolWindow* window = toolwindow_find(winstate::recorder);
    EXPECT_FALSE(window->keyPressed(K(K::escapeKey, juce::ModifierKeys::shiftModifier, 0)));
    EXPECT_EQ(toolwindow_find(winstate::recorder), window);
    EXPECT_TRUE(window->keyPressed(K(K::escapeKey)));
    EXPECT_EQ(toolwindow_find(winstate::recorder), nullptr);
    ASSERT_TRUE(console.waitFor("/unsubscribe", 1, 5000));
    // Three shows and one close: the cancel belongs to the close, and rebuilding the module sends
    // none.
    EXPECT_EQ(subscriptionsSent("/unsubscribe"), std::vector<std::string>{ recorderBatch });
    root->stat->kcardtype->setInt(0);
    osc_comm->connected = false;
}

TEST_F(ToolWindowsTest, ConnectionChangeClosesTheConnectionDependentWindows)
{
    Main::showSceneWindow(true);
    Main::showRoutingWindow(true);
    Main::showRecorderWindow(true);
    view->showEditAssignWindow(true);
    Main::showLibraryWindow(true);
    // Taken before the change so that the old modules can be told from the new ones afterwards.
    juce::Component::SafePointer<juce::Component> scenes(pSceneModule);
    juce::Component::SafePointer<juce::Component> routing(pRoutingModule);

    Main::closeSomeWindows();
    for (int i : { winstate::scenes, winstate::routing, winstate::recorder, winstate::editassign })
    {
        EXPECT_EQ(toolwindow_find(i), nullptr) << i;
        EXPECT_EQ(entry(i)->actpage->value, 0) << i;
    }
    EXPECT_NE(toolwindow_find(winstate::library), nullptr);
    EXPECT_EQ(scenes, nullptr);
    EXPECT_EQ(routing, nullptr);
    // Both modules are replaced at once, not at the next show, so the global pointers are usable
    // even while the windows are closed.
    EXPECT_NE(pSceneModule, nullptr);
    EXPECT_NE(pRoutingModule, nullptr);
    Main::showSceneWindow(true);
    EXPECT_EQ(toolwindow_find(winstate::scenes)->getContentComponent(), pSceneModule);
}

// The routing module outlives its window and follows the console's routing
// page through the dispatch; a connection change builds it afresh.
TEST_F(ToolWindowsTest, RoutingTabsSurviveReopeningButNotAConnectionChange)
{
    // Reads the global on each call, since closeSomeWindows puts a new module there.
    const auto tabOf = [] { return dynamic_cast<RoutingModule&>(*pRoutingModule).tabs.getCurrentTabIndex(); };
    // Pumps in steps of 20 ms until the tab is reached or 3000 ms have passed, and returns the
    // current tab either way.
    const auto waitForTab = [&](int tab) {
        const auto end = juce::Time::getMillisecondCounter() + 3000;
        while (tabOf() != tab && juce::Time::getMillisecondCounter() < end)
            juce::MessageManager::getInstance()->runDispatchLoopUntil(20);
        return tabOf();
    };
    Main::showRoutingWindow(true);
    root->stat->page[2]->setInt(6);
    EXPECT_EQ(waitForTab(6), 6);
    toolwindow_find(winstate::routing)->closeButtonPressed();
    ASSERT_EQ(toolwindow_find(winstate::routing), nullptr);
    Main::showRoutingWindow(true);
    // No message loop ran since the reopening, so the tab was kept by the module and not set again
    // by the dispatch.
    EXPECT_EQ(tabOf(), 6);
    EXPECT_EQ(toolwindow_find(winstate::routing)->getContentComponent(), pRoutingModule);

    Main::closeSomeWindows();
    // A freshly built module starts on its first tab, although the console's page value is still
    // 6.
    EXPECT_EQ(tabOf(), 0);
    root->stat->page[2]->setInt(8);
    // The page number is not the tab index throughout: page 6 leads to tab 6, but page 8 leads to
    // tab 9.
    EXPECT_EQ(waitForTab(9), 9) << "the new module hears the dispatch";
}

// The base the section windows use: a user window fitted to its section
// keeps its right edge when the section's width changes.
TEST_F(ToolWindowsTest, UserWindowFitsItsSectionKeepingTheRightEdge)
{
    juce::Component section;
    section.setSize(300, 400);
    // The handle owns the window once it is moved in, so the closing code can delete it. The
    // reference taken in between stays valid until then.
    auto& handle = toolwindow_handle(winstate::user1);
    auto made = std::make_unique<UserWindow>(0, "USER 1");
    UserWindow& window = *made;
    handle = std::move(made);
    window.showSection(section);
    window.setTopLeftPosition(100, 50);
    // The frame adds 2 to the section's width and 28 to its height: 300 by 400 becomes 302 by 428.
    EXPECT_EQ(window.getBounds(), juce::Rectangle<int>(100, 50, 302, 428));

    // The section reports its new width after taking it.
    section.setSize(200, 400);
    // Number 6 addresses the first user window, whose width is kept in userwidth[0]. The right
    // edge was at 100 + 302 = 402; with the new width of 202 the left edge moves to 200, which
    // gives 402 again.
    Main::resizeUserWindow(6, 200.0f);
    EXPECT_EQ(userwidth[0], 200.0f);
    EXPECT_EQ(window.getBounds(), juce::Rectangle<int>(200, 50, 202, 428));
    // Number 5 does not address this window, so its width must stay at 202.
    Main::resizeUserWindow(5, 100.0f);
    EXPECT_EQ(window.getWidth(), 202);
    Main::resizeWindows();
    EXPECT_EQ(window.getWidth(), 202) << "user windows keep their size";

    // A bank of 80 slots is wider than any display: the window takes the
    // usable area's width, stays on it, and scrolls the section with a bar
    // below it.
    section.setSize(80 * 47 + 48, 400);
    // The section is now 80 * 47 + 48 = 3808 wide. Keeping the right edge alone would push the
    // window off to the left, so its position is limited as well as its width.
    Main::resizeUserWindow(6, static_cast<float>(section.getWidth()));
    const auto* display = juce::Desktop::getInstance().getDisplays().getDisplayForRect(window.getBounds());
    ASSERT_NE(display, nullptr);
    EXPECT_TRUE(display->userArea.contains(window.getBounds())) << window.getBounds().toString();
    EXPECT_EQ(window.getWidth(), display->userArea.getWidth());
    // The 16 is the height of the scroll bar, added so that it does not cover the section.
    EXPECT_EQ(window.getHeight(), 428 + 16);
    // The section is a local variable shown inside the window, so the window is closed before the
    // section goes away. The reference to the window is dead after this.
    handle->closeButtonPressed();
    EXPECT_EQ(toolwindow_find(winstate::user1), nullptr);
}

// The strip viewport lays the main view out again when it scrolls.
TEST_F(ToolWindowsTest, ScrollingTheStripsLaysTheViewOut)
{
    MainContentViewport* strips = nullptr;
    juce::Component* topBar = nullptr;
    // The viewport is recognised by its type and the top bar by its component name, since the view
    // is searched only through its list of children.
    for (juce::Component* child : view->getChildren())
    {
        if (auto* v = dynamic_cast<MainContentViewport*>(child))
            strips = v;
        if (child->getName() == "MainSection")
            topBar = child;
    }
    ASSERT_NE(strips, nullptr);
    ASSERT_NE(topBar, nullptr);
    const auto laidOut = topBar->getBounds();
    // Moved away by hand so that a new layout can be noticed: the old bounds return only if
    // scrolling lays the view out again.
    topBar->setTopLeftPosition(0, 0);
    // The layout has to happen within this call, as no message loop runs before the bounds are
    // checked.
    strips->setViewPosition(200, 0);
    EXPECT_EQ(strips->getViewPosition().getX(), 200);
    EXPECT_EQ(topBar->getBounds(), laidOut);
}
} // namespace
