// The bus, matrix and DCA windows of the main view built in this process:
// their first show and their stored places, the sections kept across a
// close, clicks on the graphs as the pointer makes them, and the records the
// dispatch hands the sections only while their windows are open.
#include "windows_fixture.h"

#include "app/ToolWindows.h"
#include "common/peer_mouse.h"

#include "link/MyMessage.h"
#include "model/local.h"
#include "pageapi/ChannelEditorTarget.h"
#include "surface/ColumnSection.h"
#include "surface/UserSection.h"
#include "widgets/metercontrol.h"

#include <array>
#include <functional>

namespace
{
using Main = MainContentComponent;

// Indexes into root->strips, counted from 0: the buses start at 48, so bus 3 is 48 + 2 = 50 and
// bus 12 is 48 + 11 = 59. The DCAs follow the mains from 72.
constexpr int bus3 = 50;
constexpr int bus12 = 59;
constexpr int mainStereo = 70;
constexpr int mainMono = 71;

// Null when the window is closed or its content is not itself a ColumnSection. The user windows
// wrap their section in a frame, so those tests go through pUserModule instead.
ColumnSection* sectionIn(int window)
{
    ToolWindow* w = toolwindow_find(window);
    return w != nullptr ? dynamic_cast<ColumnSection*>(w->getContentComponent()) : nullptr;
}

// Adds real message loop runs, pointer clicks and hand-made meter blocks to the windows fixture.
// meter_connected is a global that tests here replace, so it is saved after the base SetUp and put
// back before the base TearDown.
class SectionWindowsTest : public WindowsTest
{
protected:
    void SetUp() override
    {
        WindowsTest::SetUp();
        viewsLink = meter_connected;
    }

    void TearDown() override
    {
        // The view's own, for the tests after this one.
        meter_connected = viewsLink;
        WindowsTest::TearDown();
    }

    // Runs the message loop until the condition holds, at most 2 s.
    static bool waitFor(const std::function<bool()>& condition)
    {
        // The condition is tested before each 10 ms turn and once more after the last, so one that
        // already holds returns without running the loop, and one met in the final turn still
        // counts.
        for (int waited = 0; waited < 2000; waited += 10)
        {
            if (condition())
                return true;
            // The test runs on the message thread itself, so a plain sleep would hold up the very
            // timers and messages the condition waits for.
            juce::MessageManager::getInstance()->runDispatchLoopUntil(10);
        }
        return condition();
    }

    // Presses and releases as the pointer does, once or twice in a row, on
    // the centre of a component in a tool window.
    void click(int window, juce::Component& target, juce::ModifierKeys keys, int clicks = 1)
    {
        ToolWindow* w = toolwindow_find(window);
        // A failed ASSERT returns from this helper only, and needs it to return void; the calling
        // test carries on.
        ASSERT_NE(w, nullptr);
        juce::ComponentPeer* peer = w->getPeer();
        ASSERT_NE(peer, nullptr);
        // The peer takes positions relative to the window, so the target's centre is converted
        // from its own coordinates first.
        mouse.click(*peer, w->getLocalPoint(&target, target.getLocalBounds().getCentre()).toFloat(), keys, clicks);
        juce::MessageManager::getInstance()->runDispatchLoopUntil(20);
    }

    // A meter block as the link hands it to the view.
    void deliverMeters(int batch, void* values)
    {
        // The record and the caller's array are only pointed to. handleMessage is called directly
        // rather than posted, so both are still alive while the view reads them, and tests can
        // check the meters straight after.
        sMSG m{};
        m.kind = MSG_METERS;
        m.type = 1;
        m.index = static_cast<uint16_t>(batch);
        m.payload = values;
        view->handleMessage(MyMessage(MYMSG_RECORD, &m, sizeof m));
    }

    int shownTab() const { return view->channelEditor()->shownTab(); }

    bool (*viewsLink)() = nullptr;
    PeerMouse mouse;
};

TEST_F(SectionWindowsTest, FirstShowCentresTheWindowAroundItsSectionAndAReopenKeepsIt)
{
    struct Case
    {
        int entry;
        std::function<void()> show;
        // A reference to the global pointer, not a copy: the table is filled while the pointers
        // are still null, and the loop must see the section that show() builds.
        juce::Component*& section;
        const char* title;
        const char* sectionName;
        int width;
        int height;
        // Index into guiprefs->winontop, numbered separately from the window's entry.
        int pin;
    };
    const Case cases[] = {
        { winstate::buses1, [this] { view->showBusesWindow(0); }, pBusesModule[0], "Bus 1-8", "Bus Section", 381, 470,
          8 },
        { winstate::buses2, [this] { view->showBusesWindow(1); }, pBusesModule[1], "Bus 9-16", "Bus Section", 381, 470,
          9 },
        { winstate::matrix, [this] { view->showMatrixWindow(); }, pMatrixModule, "Matrix/Main", "Matrix Section", 399,
          470, 10 },
        { winstate::dcas, [this] { view->showDcasWindow(); }, pDcasModule, "DCA 1-8", "DCA Section", 381, 378, 11 },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.title);
        // Holds only if no earlier step in this process has built the section, so the fixture has
        // to start each test without one.
        EXPECT_EQ(c.section, nullptr) << "built on the first show";
        c.show();
        ToolWindow* window = toolwindow_find(c.entry);
        ASSERT_NE(window, nullptr);
        ASSERT_NE(c.section, nullptr);
        juce::Component* const built = c.section;
        EXPECT_EQ(window->getName(), c.title);
        EXPECT_EQ(built->getName(), c.sectionName);
        EXPECT_EQ(window->getContentComponent(), built);
        EXPECT_TRUE(window->isShowing());
        EXPECT_FALSE(window->isResizable());
        // The window adds a 1-pixel frame on each side and the title bar: a 381 by 470 section
        // gives a window 383 wide and 472 plus the title bar high, with the section at x 1, just
        // below the bar.
        EXPECT_EQ(window->getBounds(), centredOnScreen(c.width + 2, c.height + window->getTitleBarHeight() + 2));
        EXPECT_EQ(built->getBounds(), juce::Rectangle<int>(1, window->getTitleBarHeight() + 1, c.width, c.height));
        EXPECT_EQ(entry(c.entry)->actpage->value, 1);
        // The window cannot be resized, yet it has a maximise button: the button serves as the
        // stay-on-top pin, its toggle state showing winontop and a press switching it.
        ASSERT_NE(window->getMaximiseButton(), nullptr);
        EXPECT_FALSE(window->isAlwaysOnTop());

        // A place away from the centre, so that finding the window here after the reopen can only
        // come from the stored position.
        window->setTopLeftPosition(40, 60);
        window->closeButtonPressed();
        EXPECT_EQ(toolwindow_find(c.entry), nullptr);
        EXPECT_EQ(entry(c.entry)->actpage->value, 0);
        EXPECT_EQ(c.section, built) << "the section outlives its window";

        // Pinned while closed: the next window stays on top, at the place
        // the last one left.
        root->guiprefs->winontop[c.pin]->setInt(1);
        c.show();
        // Looked up anew, because the pointer from before the close no longer stands for an open
        // window.
        window = toolwindow_find(c.entry);
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(window->getContentComponent(), built);
        EXPECT_EQ(window->getPosition(), juce::Point<int>(40, 60));
        EXPECT_TRUE(window->isAlwaysOnTop());
        EXPECT_TRUE(window->getMaximiseButton()->getToggleState());
        window->maximiseButtonPressed();
        EXPECT_EQ(root->guiprefs->winontop[c.pin]->value, 0);
        EXPECT_FALSE(window->isAlwaysOnTop());
        // Unpinning must leave the window open, so its entry still reads 1.
        EXPECT_EQ(entry(c.entry)->actpage->value, 1);
    }
}

TEST_F(SectionWindowsTest, ClicksOnTheGraphsOpenTheBlockOrSwitchIt)
{
    // Set before the windows are built: the equaliser has to be on for the command-click to switch
    // it off, and strip 5 is in none of the three windows, so a selection made by mistake would
    // show.
    root->strips[bus3]->eq->on->setInt(1);
    root->stat->selidx->setInt(5);
    view->showBusesWindow(0);
    view->showBusesWindow(1);
    view->showMatrixWindow();
    ColumnSection* busesLow = sectionIn(winstate::buses1);
    ColumnSection* busesHigh = sectionIn(winstate::buses2);
    ColumnSection* matrix = sectionIn(winstate::matrix);
    ASSERT_TRUE(busesLow != nullptr && busesHigh != nullptr && matrix != nullptr);
    // Side by side: a window under another takes no clicks.
    toolwindow_find(winstate::buses1)->setTopLeftPosition(0, 0);
    // A bus window is 383 pixels wide with its frame, so steps of 400 leave a gap of 17 between
    // neighbours.
    toolwindow_find(winstate::buses2)->setTopLeftPosition(400, 0);
    toolwindow_find(winstate::matrix)->setTopLeftPosition(800, 0);
    // Column 2 of "Bus 1-8" is strip 48 + 2 = 50, bus 3. Waiting for its switch to light makes
    // sure the click starts from the state set above.
    ASSERT_TRUE(waitFor([&] { return busesLow->columns[2].eqSwitch->getToggleState(); }));
    const int tab = shownTab();

    // Command-click on bus 3's equaliser: off, and nothing else moves.
    const juce::ModifierKeys command(juce::ModifierKeys::commandModifier);
    click(winstate::buses1, *busesLow->columns[2].eqSwitch, command);
    EXPECT_EQ(root->strips[bus3]->eq->on->value, 0);
    // The parameter changes with the click, but the graph follows through the message loop, hence
    // the wait. Bit 0 of mode is set while the equaliser is on.
    EXPECT_TRUE(waitFor([&] { return (busesLow->columns[2].eqGraph->mode & 1) == 0; })) << "the graph greys";
    EXPECT_EQ(root->stat->selidx->value, 5);
    EXPECT_EQ(shownTab(), tab);

    // A plain click on bus 12's dynamics in "Bus 9-16": selected, Dyn shown.
    click(winstate::buses2, busesHigh->columns[3].dyn->onSwitch, {});
    EXPECT_EQ(root->stat->selidx->value, bus12);
    EXPECT_EQ(shownTab(), TAB_DYN);
    // Columns are 47 pixels apart and the frame of column 0 starts at 2, so column 3 gives 3 * 47
    // + 2 = 143.
    EXPECT_TRUE(waitFor([&] { return busesHigh->selectionFrame().getX() == 143; }));

    // Main M/C's equaliser in the matrix window.
    click(winstate::matrix, *matrix->columns[6].eqSwitch, {});
    // The mains stand in the reverse of their strip order: column 6 is mono, strip 71, and column
    // 7 is stereo, strip 70.
    EXPECT_EQ(root->stat->selidx->value, mainMono);
    EXPECT_EQ(shownTab(), TAB_EQ);
    // 6 * 47 + 2 would be 284; the frame lies 18 further right, the same 18 pixels by which this
    // section is wider than a bus section (399 against 381).
    EXPECT_TRUE(waitFor([&] { return matrix->selectionFrame().getX() == 302; }));

    // A double click centres the balance.
    Cparam* balance = root->strips[mainStereo]->mix->pan;
    // Starts off centre, and the slider must have taken the value over before the double click, or
    // the result could not be told from the starting state.
    balance->setInt(10);
    ASSERT_TRUE(waitFor([&] { return matrix->columns[7].pan->getValue() == 10.0; }));
    click(winstate::matrix, *matrix->columns[7].pan, {}, 2);
    // Values run from 0 to max, so the centre is half the number of steps: a max of 99 would give
    // 50.
    EXPECT_EQ(balance->value, (balance->max + 1) / 2);
}

TEST_F(SectionWindowsTest, SectionsHearOfRecordsOnlyWhileTheirWindowsAreOpen)
{
    // meter_connected is a plain function pointer, which a lambda converts to only when it
    // captures nothing.
    meter_connected = [] { return true; };
    std::array<short, 96> reductions{};
    // Full scale means no reduction, so only the entry lowered next, to about a tenth of full
    // scale, may move a meter.
    reductions.fill(32767);
    reductions[86] = 3277; // main stereo
    std::array<float, 27> levels{};
    // The DCA levels start at 16 in this block, so DCA 3 is at 18.
    levels[16 + 2] = 1.0f; // DCA 3

    // Both windows are shown once so that their sections exist; after the close the globals still
    // own them and the pointers taken here stay valid.
    view->showMatrixWindow();
    view->showDcasWindow();
    auto* matrix = dynamic_cast<ColumnSection*>(pMatrixModule);
    auto* dcas = dynamic_cast<ColumnSection*>(pDcasModule);
    ASSERT_TRUE(matrix != nullptr && dcas != nullptr);
    toolwindow_find(winstate::matrix)->closeButtonPressed();
    toolwindow_find(winstate::dcas)->closeButtonPressed();

    // A meter that has been given nothing, or no reduction, rests at its floor.
    const auto reduced = [&](int column) {
        const gMeter& m = matrix->columns[static_cast<size_t>(column)].dyn->meter;
        return m.level[0] > m.floor();
    };
    const auto dca3Lit = [&] {
        const mFader& f = dcas->columns[2].channelStrip->fader;
        return f.level[0] > f.holdFloor();
    };
    Cparam* mainDyn = root->strips[mainStereo]->dyn->on;
    const bool switchWas = matrix->columns[7].dyn->onSwitch.getToggleState();
    // Set to the opposite of what the switch shows, so the change is a real one whatever the
    // default is.
    mainDyn->setInt(switchWas ? 0 : 1);
    deliverMeters(16, reductions.data());
    deliverMeters(5, levels.data());
    // The strip area hears of the change all the same.
    auto* stripArea = dynamic_cast<FaderSection*>(view->stripArea());
    ASSERT_NE(stripArea, nullptr);
    // This wait also proves that the dispatch has handled the record, so the unchanged matrix
    // switch below means it was not told, rather than not told yet.
    ASSERT_TRUE(waitFor([&] { return stripArea->upper(mainStereo)->dyn->onSwitch.getToggleState() != switchWas; }));
    EXPECT_FALSE(reduced(7));
    EXPECT_FALSE(dca3Lit());
    EXPECT_EQ(matrix->columns[7].dyn->onSwitch.getToggleState(), switchWas);

    // Reopened: the kept sections, showing what changed meanwhile, and the
    // records reach them. Main LR's value goes to the last column,
    // mono/centre's to the one before.
    view->showMatrixWindow();
    view->showDcasWindow();
    EXPECT_EQ(pMatrixModule, matrix);
    EXPECT_EQ(pDcasModule, dcas);
    // Checked without a wait: showing the window brings the kept section up to date by itself.
    EXPECT_NE(matrix->columns[7].dyn->onSwitch.getToggleState(), switchWas);
    // Sent again because the blocks delivered while the windows were closed were not kept for the
    // sections.
    deliverMeters(16, reductions.data());
    deliverMeters(5, levels.data());
    EXPECT_TRUE(reduced(7));
    EXPECT_FALSE(reduced(6));
    EXPECT_TRUE(dca3Lit());
}

TEST_F(SectionWindowsTest, BusMasterAndDcaNamesRebindEveryStripOfTheOpenWindows)
{
    view->showBusesWindow(0);
    view->showBusesWindow(1);
    view->showDcasWindow();
    std::vector<ChannelStrip*> busStrips;
    for (int window : { winstate::buses1, winstate::buses2 })
        for (ColumnSection::Column& c : sectionIn(window)->columns)
            busStrips.push_back(c.channelStrip.get());
    // Each strip must both note the new view and bind its fader to the mono level of its own
    // strip; checking one alone would miss a half-done change.
    local->busmaster->setInt(ChannelStrip::monoView);
    EXPECT_TRUE(waitFor([&] {
        return std::all_of(busStrips.begin(), busStrips.end(), [](const ChannelStrip* s) {
            return s->bus == ChannelStrip::monoView && s->fader.faderParam == root->strips[s->strip]->mix->mlevel;
        });
    }));

    ColumnSection* dcas = sectionIn(winstate::dcas);
    // Unbinding the faders first means that only a fresh rebind can satisfy the check below. One
    // DCA's rename has to rebind them all.
    for (ColumnSection::Column& c : dcas->columns)
        c.channelStrip->fader.setParam(nullptr);
    root->dcas[2]->config->nameText->setString("Drums", 5);
    // DCA strips are numbered from 72, so strip 74 must hold the fader of root->dcas[2].
    EXPECT_TRUE(waitFor([&] {
        return std::all_of(dcas->columns.begin(), dcas->columns.end(), [](const ColumnSection::Column& c) {
            return c.channelStrip->fader.faderParam == root->dcas[c.channelStrip->strip - 72]->fader;
        });
    }));
}

TEST_F(SectionWindowsTest, UserAndSpillWindowsFitTheirBanksAndCatchUpWhenShownAgain)
{
    // User window 0 shows bank 6 and user window 1 bank 7; the spill window shows bank 8.
    Cuserbank* bank = root->guiprefs->bank[6];
    bank->nameText->setString("Drums", 5);
    for (int slot : { 0, 1, 2 })
        bank->channel[slot]->setInt(5 + slot);
    bank->count->setInt(3);
    EXPECT_EQ(pUserModule[0], nullptr);
    view->showUserWindow(0);
    ToolWindow* window = toolwindow_find(winstate::user1);
    ASSERT_NE(window, nullptr);
    auto* section = dynamic_cast<UserSection*>(pUserModule[0]);
    ASSERT_NE(section, nullptr);
    // The window shows the section in a frame that can scroll it.
    EXPECT_TRUE(window->getContentComponent()->isParentOf(section));
    EXPECT_EQ(window->getName(), "Drums");
    const int titleBar = window->getTitleBarHeight();
    // Three strips make the section 3 * 47 + 48 = 189 wide, and the frame adds 2. userwidth holds
    // the width without the frame.
    EXPECT_EQ(window->getBounds(), centredOnScreen(191, 684 + titleBar + 2));
    EXPECT_EQ(userwidth[0], 189.0f);
    EXPECT_EQ(entry(winstate::user1)->actpage->value, 1);
    window->maximiseButtonPressed();
    EXPECT_EQ(root->guiprefs->winontop[12]->value, 1);
    EXPECT_TRUE(window->isAlwaysOnTop());
    window->maximiseButtonPressed();

    // Without the upper strips the window shrinks, keeping its right edge.
    const int right = window->getRight();
    bank->showmix->setInt(0);
    EXPECT_TRUE(waitFor([&] { return window->getHeight() == 378 + titleBar + 2; }));
    EXPECT_EQ(window->getRight(), right);
    // The top stays where the taller window had it, so the height is taken off at the bottom.
    EXPECT_EQ(window->getY(), centredOnScreen(191, 684 + titleBar + 2).getY());

    // A rename reaches the open window.
    bank->nameText->setString("Band", 4);
    EXPECT_TRUE(waitFor([&] { return window->getName() == "Band"; }));

    // Closed, the section hears nothing; shown again, it catches up.
    window->closeButtonPressed();
    EXPECT_EQ(toolwindow_find(winstate::user1), nullptr);
    EXPECT_EQ(entry(winstate::user1)->actpage->value, 0);
    bank->count->setInt(2);
    bank->showmix->setInt(1);
    // Time for the records to pass the dispatch.
    juce::MessageManager::getInstance()->runDispatchLoopUntil(100);
    // Still the width for three strips, although the bank now counts two.
    EXPECT_EQ(section->getWidth(), 189);
    view->showUserWindow(0);
    window = toolwindow_find(winstate::user1);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(pUserModule[0], section);
    // One strip fewer: 189 - 47 = 142, and 144 with the frame. The height returns to 684 because
    // showmix was switched on again while the window was closed.
    EXPECT_TRUE(waitFor([&] { return section->getWidth() == 142 && window->getWidth() == 144; }));
    EXPECT_EQ(window->getHeight(), 684 + titleBar + 2);
    EXPECT_TRUE(section->upper(5)->isVisible());

    // The spill window: its own title, entry and pin; its section is bank 8.
    view->showDcaSpillWindow();
    ToolWindow* spill = toolwindow_find(winstate::dcaspill);
    ASSERT_NE(spill, nullptr);
    auto* spillSection = dynamic_cast<UserSection*>(pDcaSpillModule);
    ASSERT_NE(spillSection, nullptr);
    EXPECT_EQ(spillSection->bank, 8);
    EXPECT_EQ(spill->getName(), "DCA Spill");
    EXPECT_EQ(entry(winstate::dcaspill)->actpage->value, 1);
    spill->maximiseButtonPressed();
    EXPECT_EQ(root->guiprefs->winontop[14]->value, 1);
    // userwidth[1] goes with the second user window, which this test never shows, so it must still
    // be 0.
    EXPECT_EQ(userwidth[1], 0.0f) << "the spill window keeps no user width";
}

TEST_F(SectionWindowsTest, TheDispatchOffersUserSectionsTheirRecordsWhileOpen)
{
    meter_connected = [] { return true; };
    Cuserbank* bank = root->guiprefs->bank[7];
    bank->channel[0]->setInt(5);
    bank->count->setInt(1);
    view->showUserWindow(1);
    auto* section = dynamic_cast<UserSection*>(pUserModule[1]);
    ASSERT_NE(section, nullptr);
    Cparam* fader = root->strips[5]->mix->fader;
    fader->setInt(500);
    EXPECT_TRUE(waitFor([&] { return static_cast<int>(section->lower(5)->fader.fader.getValue()) == 500; }));
    std::array<float, 27> levels{};
    levels[16] = 1.0f;
    deliverMeters(5, levels.data());
    // lower() takes the strip number, not the slot in the bank: 72 is DCA 1, whose level was put
    // at index 16.
    const mFader& dca1 = section->lower(72)->fader;
    EXPECT_GT(dca1.level[0], dca1.holdFloor());

    toolwindow_find(winstate::user2)->closeButtonPressed();
    fader->setInt(100);
    // Passing means waiting out the full 2 s, which gives the record ample time to arrive. The
    // section outlives its window, so it can still be read here.
    EXPECT_FALSE(waitFor([&] { return static_cast<int>(section->lower(5)->fader.fader.getValue()) == 100; }));
}
} // namespace
