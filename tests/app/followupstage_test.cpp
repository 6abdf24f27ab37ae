// The last dispatch stage: the tool windows that follow the console's
// screen selection, the page rules of the effects and meters screens, and
// the editor preferences that shape the main view (compact top bar, active
// bank with the selection following it, spilled DCA, bank names).
#include "dispatch_fixture.h"

#include "app/FollowUpStage.h"

#include "link/OscCom.h"
#include "model/channel.h"
#include "model/chblocks.h"
#include "model/guiprefs.h"
#include "model/prefs.h"

namespace
{
std::string str(int v) { return std::to_string(v); }

// Each view callback writes a line of text into log, so a test compares which calls the stage
// made, with what arguments and in what order. What the stage notifies about other parameters does
// not show there; a test reads that from the queue with notified().
class FollowUpStageTest : public DispatchTest
{
protected:
    void SetUp() override
    {
        DispatchTest::SetUp();
        // The stage remembers the screen being left in oldscreen, so a value left by another test
        // would log a "close" that this test did not cause.
        oldscreen = 0;
        root->stat->page[1]->setInt(0);
        root->guiprefs->activechannel->setInt(0);
        // Takes the notices of the two settings above out of the queue, so that a later notified()
        // holds just what the stage caused.
        notified();
    }

    void TearDown() override
    {
        // The analyser test points osc_comm at a link on its own stack, which is gone by now; the
        // pointer is cleared before the base class tears down.
        osc_comm = nullptr;
        oldscreen = 0;
        DispatchTest::TearDown();
    }

    FollowUpStage::View recordingView()
    {
        // The callbacks keep this and not a copy of log, so the view must not outlive the fixture.
        FollowUpStage::View v;
        v.setCompact = [this](bool c) { log.push_back("compact " + str(c)); };
        v.showActiveBank = [this](int b) { log.push_back("bank " + str(b)); };
        v.nameBank = [this](int b, const juce::String& n) { log.push_back("name " + str(b) + " " + n.toStdString()); };
        v.colourDcaBank = [this](juce::Colour c) { log.push_back("colour " + c.toString().toStdString()); };
        v.nameUserWindow = [this](int w, const juce::String& n) {
            log.push_back("window " + str(w) + " " + n.toStdString());
        };
        v.screenWindow = [this](int s, bool open) { log.push_back((open ? "open " : "close ") + str(s)); };
        v.showRta = [this] { log.push_back("rta"); };
        v.selectEditorTab = [this](int t) { log.push_back("tab " + str(t)); };
        return v;
    }

    // Sets p and hands the stage its record; what the stage notified in
    // turn is left in the queue.
    Log change(Cparam* p, int value)
    {
        // Emptied first, so the returned log belongs to this one change; setup calls of change()
        // whose result is ignored leave nothing behind for the next check.
        log.clear();
        p->setInt(value);
        sMSG m = noticeOf(p);
        stage.processMessage(&m);
        return log;
    }

    // Declared before stage, so it is built first and destroyed last: the callbacks held by the
    // stage write into it.
    Log log;
    FollowUpStage stage{ recordingView() };
};

TEST_F(FollowUpStageTest, ScreensOpenTheirWindowsAndTheHomeScreenClosesTheLastOne)
{
    Cparam* screen = root->stat->screen;
    EXPECT_EQ(change(screen, 3), Log{ "open 3" });
    EXPECT_EQ(oldscreen, 3);
    // The page's value did not change. It is notified all the same, so that the rules of the page
    // run for the screen just entered.
    EXPECT_EQ(notified(), std::vector<Cparam*>{ root->stat->page[3] }) << "page 3 notified unchanged";

    EXPECT_EQ(change(screen, 0), Log{ "close 3" });
    EXPECT_EQ(oldscreen, 0);
    EXPECT_TRUE(notified().empty());

    // Again on the home screen: only its page is told.
    EXPECT_EQ(change(screen, 0), Log{});
    // With oldscreen already 0 there is no window to close. Page 0 is notified here, unlike on the
    // way home from screen 3 above, which notifies nothing.
    EXPECT_EQ(notified(), std::vector<Cparam*>{ root->stat->page[0] });

    // One screen straight to another leaves the first window open.
    EXPECT_EQ(change(screen, 2), Log{ "open 2" });
    // Going from 2 to 9 logs no "close 2". As oldscreen holds one screen, the way home then closes
    // 9 alone.
    EXPECT_EQ(change(screen, 9), Log{ "open 9" });
    EXPECT_EQ(change(screen, 0), Log{ "close 9" });
}

TEST_F(FollowUpStageTest, ScreensWithoutAWindowStillBecomeTheOldScreen)
{
    Cparam* screen = root->stat->screen;
    // These screens log neither "open" nor "close", but oldscreen and the page notice must still
    // follow them, or the next change would act on an outdated screen.
    for (int s : { 5, 10 })
    {
        EXPECT_EQ(change(screen, s), Log{}) << "screen " << s;
        EXPECT_EQ(oldscreen, s);
        EXPECT_EQ(notified(), std::vector<Cparam*>{ root->stat->page[s] });
        EXPECT_EQ(change(screen, 0), Log{}) << "nothing to close after " << s;
        EXPECT_EQ(oldscreen, 0);
    }
    // The effects page it notified selects the first effects tab.
    EXPECT_EQ(change(root->stat->page[5], 0), Log{ "tab 8" });
    // Only page value 0 was seen to select tab 8; value 1 leaves the tab alone.
    EXPECT_EQ(change(root->stat->page[5], 1), Log{});
}

TEST_F(FollowUpStageTest, TheAnalyserPageOpensItsOwnWindowOnlyWhileConnected)
{
    osc::OscCom link;
    osc_comm = &link;
    EXPECT_EQ(change(root->stat->page[1], 4), Log{}) << "not connected";
    // Page 1 still holds 4 from the line above, which holds back "open 1" although the link is
    // down.
    EXPECT_EQ(change(root->stat->screen, 1), Log{}) << "no meters window over the analyser page";
    EXPECT_EQ(oldscreen, 1);
    link.connected = true;
    EXPECT_EQ(change(root->stat->page[1], 3), Log{});
    EXPECT_EQ(change(root->stat->page[1], 4), Log{ "rta" });
    // Closing does not look at the page: "close 1" comes although no "open 1" was logged before.
    EXPECT_EQ(change(root->stat->screen, 0), Log{ "close 1" });
    EXPECT_EQ(change(root->stat->screen, 1), Log{}) << "page 1 is still 4";
    // Page 1 leaves 4 and the screen goes home first, so that the next change to screen 1 is a
    // fresh entry and logs "open 1".
    change(root->stat->page[1], 0);
    change(root->stat->screen, 0);
    EXPECT_EQ(change(root->stat->screen, 1), Log{ "open 1" });
    link.connected = false;
}

TEST_F(FollowUpStageTest, CompactTopBar)
{
    EXPECT_EQ(change(root->guiprefs->maincompact, 1), Log{ "compact 1" });
    EXPECT_EQ(change(root->guiprefs->maincompact, 0), Log{ "compact 0" });
}

struct FollowCase
{
    const char* what;
    std::vector<int> slots;
    // Counts from 0 and indexes slots: 1 with { 10, 20, 30 } means strip 20.
    int activechannel;
    int selidx;        // before
    int expectSelidx;  // after
    int expectActive;
};

TEST_F(FollowUpStageTest, TheSelectionFollowsTheActiveBank)
{
    // In the first row slot 1 holds 20, so the selection goes from 0 to 20. In the second, index 3
    // lies beyond two slots: the active channel becomes 1, the last valid index, yet the selection
    // stays at 5 and does not jump to 20. A DCA (74) or an empty place cannot be selected, so
    // there too the selection stays at 5.
    const FollowCase cases[] = {
        { "slot in the bank", { 10, 20, 30 }, 1, 0, 20, 1 },
        { "past the bank's end", { 10, 20 }, 3, 5, 5, 1 },
        { "DCA in the slot", { 10, 74 }, 1, 5, 5, 1 },
        { "empty place in the slot", { 10, Cuserbank::emptySlot }, 1, 5, 5, 1 },
    };
    Cuserbank* bank = root->guiprefs->bank[4];
    root->prefs->selfollowsbank->setInt(1);
    for (const auto& c : cases)
    {
        // Every row starts from bank 0, so that going to bank 4 is a real switch each time.
        root->guiprefs->activebank->setInt(0);
        // Only the first count places belong to the bank; places beyond it keep what an earlier
        // row put there.
        bank->count->setInt(static_cast<int>(c.slots.size()));
        for (size_t i = 0; i < c.slots.size(); ++i)
            bank->channel[i]->setInt(c.slots[i]);
        root->guiprefs->activechannel->setInt(c.activechannel);
        root->stat->selidx->setInt(c.selidx);
        EXPECT_EQ(change(root->guiprefs->activebank, 4), Log{ "bank 4" }) << c.what;
        EXPECT_EQ(root->stat->selidx->value, c.expectSelidx) << c.what;
        EXPECT_EQ(root->guiprefs->activechannel->value, c.expectActive) << c.what;
    }

    // Without following, only the button.
    root->prefs->selfollowsbank->setInt(0);
    root->guiprefs->activebank->setInt(0);
    bank->count->setInt(1);
    // Slot 0 holds 40, which the selection would take if it followed; it must stay at 3.
    bank->channel[0]->setInt(40);
    root->guiprefs->activechannel->setInt(0);
    root->stat->selidx->setInt(3);
    EXPECT_EQ(change(root->guiprefs->activebank, 4), Log{ "bank 4" });
    EXPECT_EQ(root->stat->selidx->value, 3);
}

TEST_F(FollowUpStageTest, TheActiveDcaNamesAndColoursTheSpillBank)
{
    // DCAs count from 0, so index 2 gives the name "DCA 3". The colour goes to the view at once,
    // while the name is only stored in bank 8 and reaches the button when the record of that name
    // is processed.
    root->dcas[2]->config->color->setInt(4);
    EXPECT_EQ(change(root->guiprefs->activedca, 2), Log{ "colour ff0060ff" });
    EXPECT_STREQ(root->guiprefs->bank[8]->nameText->getStringRef(), "DCA 3");
    // Its record then names the button.
    sMSG m = noticeOf(root->guiprefs->bank[8]->nameText);
    log.clear();
    stage.processMessage(&m);
    EXPECT_EQ(log, Log{ "name 8 DCA 3" });
}

TEST_F(FollowUpStageTest, BankNamesReachTheButtonsAndTheUserWindows)
{
    const struct
    {
        // Banks 6 and 7 also have a user window, numbered bank - 6, so their name is logged twice:
        // first for the button, then for the window.
        int bank;
        Log expected;
    } cases[] = {
        { 0, { "name 0 Caf\xc3\xa9" } },
        { 6, { "name 6 Caf\xc3\xa9", "window 0 Caf\xc3\xa9" } },
        { 7, { "name 7 Caf\xc3\xa9", "window 1 Caf\xc3\xa9" } },
    };
    // The parameter holds Latin-1, where the accented letter is the single byte e9, hence length
    // 4. The view must get it as a proper juce::String, which the log writes as the two UTF-8
    // bytes c3 a9.
    const char latin1[] = "Caf\xe9";
    for (const auto& c : cases)
    {
        Cparam* name = root->guiprefs->bank[c.bank]->nameText;
        name->setString(latin1, 4);
        sMSG m = noticeOf(name);
        log.clear();
        stage.processMessage(&m);
        EXPECT_EQ(log, c.expected) << "bank " << c.bank;
    }
}
} // namespace
