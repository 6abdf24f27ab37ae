// The USB tape recorder page built headless and worked through its
// handlers against a silent console stand-in: what the keys, buttons and
// list clicks send in each transport state, the directory-name
// subscriptions, the times, the title and the compact layout.
#include "common/drawn_glyphs.h"
#include "common/gui_environment.h"
#include "common/hostile_text.h"
#include "common/param_text.h"
#include "common/peer_mouse.h"
#include "common/records.h"
#include "recorder_fixture.h"

#include "recorders/RecordControl.h"
#include "recorders/tapetransport.h"

#include "model/config.h"
#include "model/guiprefs.h"
#include "pageapi/MainView.h"
#include "widgets/metercontrol.h"

#include <memory>

namespace
{
// Googletest takes ownership of the pointer, so nothing here may delete it. The initializer runs
// before main, and registering the environment is its only purpose; the variable itself is never
// read.
[[maybe_unused]] auto* const environment = ::testing::AddGlobalTestEnvironment(new GuiEnvironment);

using Strings = std::vector<std::string>;

// Indexed by the tape state number, 0 for STOP up to 6 for REW, so the order must match the tape
// constants. The result tables below use the same numbering for their rows.
const char* const stateNames[] = { "STOP", "PPAUSE", "PLAY", "RPAUSE", "REC", "FF", "REW" };

// Stands in for the main view and counts the resize requests, so that a test can tell one relayout
// from two.
class CountingView : public MainView
{
public:
    void resizeToolWindows() override { ++resizes; }
    int resizes = 0;
};

class RecordControlTest : public RecorderLink
{
protected:
    void SetUp() override
    {
        RecorderLink::SetUp();
        page = std::make_unique<RecordControl>(&view);
        page->setSize(880, 480);
        // Building the page may already have sent something. This call waits its 100 ms and
        // empties the log, so the first check of a test sees only what that test caused.
        commands();
    }
    void TearDown() override
    {
        // The page goes first, while the view it points to, the console and the alert responder
        // are still in place.
        page.reset();
        RecorderLink::TearDown();
    }

    // The change record of p as the queue hands it to the page.
    void offer(Cparam* p) { records_offer(*page, p); }
    // Use this where the page has to react to a change, such as lamps, times or layout. A plain
    // setInt on the parameter, as in setState, hands the page no record from here.
    void setAndOffer(Cparam* p, int value) { records_setAndOffer(*page, p, value); }

    // Row names of the stick's folder; a name in brackets is a folder.
    void setEntries(const Strings& names)
    {
        // Names are written before the count, so the rows counted by maxpos already have their
        // text. Names left by an earlier, longer list stay in dir but lie past maxpos.
        for (size_t r = 0; r < names.size(); ++r)
            setText(local->rec->usb->dir[r]->name, names[r].c_str());
        local->rec->usb->maxpos->setInt(static_cast<int>(names.size()));
        // No change record is offered for maxpos here, so the list has to be told to reread its
        // row count; selecting a row afterwards depends on it.
        page->entries.updateContent();
    }

    // Enough for checking what a handler sends. Tests of what the page shows for a state offer the
    // change record as well.
    void setState(int state) { root->stat->tape->state->setInt(state); }

    // The "/formatsubscribe" datagrams that reached the console, each as
    // its arguments.
    std::vector<Strings> subscriptions()
    {
        // Datagrams arrive on their own time. The pause lets those already sent come in, and it
        // also gives an unwanted one the chance to show up when none is expected.
        juce::Thread::sleep(50);
        std::vector<Strings> found;
        for (const standin::Received& r : console.received())
            if (r.address == "/formatsubscribe")
                found.push_back(r.arguments());
        // Clears the whole log, not just the subscriptions. Commands still of interest must be
        // read before this, and a call with its result ignored serves to drain the log.
        console.clearReceived();
        return found;
    }

    // Declared before the page, which holds its address, so that it is destroyed after it.
    CountingView view;
    std::unique_ptr<RecordControl> page;
};

// Matches the form commands() returns, address, space, arguments: state 2 gives "/-stat/tape/state
// 2".
std::string stateSent(int state) { return "/-stat/tape/state " + std::to_string(state); }

// The row is the current state and the column the key. In PLAY (row 2) the PAUSE key (column 2)
// holds 1, so "/-stat/tape/state 1" is expected; in REC the same key holds 3, the record pause.
TEST_F(RecordControlTest, DeckKeysSendByState)
{
    // What each key STOP, PLAY, PAUSE, REW, FFW, REC sends; -1 nothing.
    const int expected[7][6] = {
        { -1, 2, -1, -1, -1, 4 }, { 0, 2, 2, 6, 5, -1 },   { 0, -1, 1, 6, 5, -1 }, { 0, -1, 4, -1, -1, 4 },
        { 0, -1, 3, -1, -1, -1 }, { 0, 2, -1, -1, -1, -1 }, { 0, 2, -1, -1, -1, -1 },
    };
    for (int state = 0; state < 7; ++state)
        for (int key = 0; key < RecordControl::keyCount; ++key)
        {
            SCOPED_TRACE(std::string(stateNames[state]) + " key " + std::to_string(key));
            setState(state);
            page->keyAreas[static_cast<size_t>(key)].triggerClick();
            // triggerClick only posts a message, so the handler does not run until the message
            // loop has been pumped.
            pump(5);
            const int sent = expected[state][key];
            // With a count of 1 the call returns as soon as the command is there. With 0 it
            // watches for the full 100 ms, which is what makes "nothing sent" a real check.
            EXPECT_EQ(commands(sent >= 0 ? 1 : 0), sent >= 0 ? Strings{ stateSent(sent) } : Strings{});
            EXPECT_EQ(root->stat->tape->state->value, state) << "only the console's echo sets the state";
        }
}

TEST_F(RecordControlTest, DeckKeysShowTheStateSentOrTheCurrentOne)
{
    // Keys down, STOP to REC, after a press.
    struct Case
    {
        int state;
        int key;
        // Indexed like the keys: STOP, PLAY, PAUSE, REW, FFW, REC. A pause state holds two keys
        // down, PAUSE together with PLAY or with REC, so a single index would not do.
        std::array<bool, 6> down;
    };
    const Case cases[] = {
        { tapePlay, 2, { false, true, true, false, false, false } },   // PAUSE sends PPAUSE
        { tapeStop, 5, { false, false, false, false, false, true } },  // REC sends REC
        { tapeRec, 2, { false, false, true, false, false, true } },    // PAUSE sends RPAUSE
        { tapeRec, 5, { false, false, false, false, false, true } },   // nothing sent: REC shown
        { tapeFastForward, 4, { false, false, false, false, true, false } },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(stateNames[c.state]) + " key " + std::to_string(c.key));
        setState(c.state);
        // Called directly instead of through a click, so the keys can be read at once without
        // pumping.
        page->keyPressed(c.key);
        for (size_t k = 0; k < 6; ++k)
            EXPECT_EQ(page->keys[k].getToggleState(), c.down[k]) << "key " << k;
    }
    commands();
}

// Unlike the large previous and next buttons, rewind and fast forward here must stay silent when
// stopped. commands() also collects "/-action" addresses, so a track step sent in place of a state
// would fail the empty cases.
TEST_F(RecordControlTest, SmallButtonsNeverStepTheTrack)
{
    // Small stop, rewind, fast forward and record by state: the state
    // sent, -1 none.
    const int buttons[] = { RecordControl::miniStop, RecordControl::miniRewind, RecordControl::miniForward,
                            RecordControl::miniRecord };
    // Columns follow the buttons array, not the button numbers. In REC (row 4) the last column
    // holds 3, so the small record button goes to record pause, where the deck's REC key sends
    // nothing.
    const int expected[7][4] = {
        { -1, -1, -1, 4 }, { 0, 6, 5, -1 },  { 0, 6, 5, -1 },  { 0, -1, -1, 4 },
        { 0, -1, -1, 3 },  { 0, -1, -1, -1 }, { 0, -1, -1, -1 },
    };
    for (int state = 0; state < 7; ++state)
        for (int b = 0; b < 4; ++b)
        {
            SCOPED_TRACE(std::string(stateNames[state]) + " button " + std::to_string(buttons[b]));
            setState(state);
            page->minis[static_cast<size_t>(buttons[b])].triggerClick();
            pump(5);
            const int sent = expected[state][b];
            EXPECT_EQ(commands(sent >= 0 ? 1 : 0), sent >= 0 ? Strings{ stateSent(sent) } : Strings{});
        }
}

// Stop, previous and next stay dark in every state. Both pause states light the button of the mode
// they interrupt: PPAUSE lights play and RPAUSE lights record.
TEST_F(RecordControlTest, SmallButtonLampsFollowTheState)
{
    // Lit: stop, play, rewind, fast forward, record, previous, next.
    const std::array<bool, 7> lit[7] = {
        { false, false, false, false, false, false, false }, { false, true, false, false, false, false, false },
        { false, true, false, false, false, false, false },  { false, false, false, false, true, false, false },
        { false, false, false, false, true, false, false },  { false, false, false, true, false, false, false },
        { false, false, true, false, false, false, false },
    };
    for (int state = 0; state < 7; ++state)
    {
        SCOPED_TRACE(stateNames[state]);
        setAndOffer(root->stat->tape->state, state);
        for (size_t b = 0; b < 7; ++b)
            EXPECT_EQ(page->minis[b].getToggleState(), lit[state][b]) << "button " << b;
        EXPECT_EQ(page->largePlay.getToggleState(), state == tapePause || state == tapePlay);
    }
    // The lit play image is the pause symbol while paused.
    setAndOffer(root->stat->tape->state, tapePause);
    // The local Image keeps the paused picture alive after the button changes to the other one.
    // Pixel (14, 20) has to be a spot where the two symbols differ, so a redrawn symbol may need
    // another point.
    const juce::Image pausedLit = page->minis[RecordControl::miniPlay].getDownImage();
    setAndOffer(root->stat->tape->state, tapePlay);
    EXPECT_NE(pausedLit.getPixelAt(14, 20), page->minis[RecordControl::miniPlay].getDownImage().getPixelAt(14, 20));
    commands();
}

TEST_F(RecordControlTest, LargeButtons)
{
    setState(tapeStop);
    page->largeStop.triggerClick();
    // Stop is clicked first on purpose: if it did send a state while already stopped, that command
    // would come ahead of the two track steps and break the comparison.
    page->largeNext.triggerClick();
    page->largePrevious.triggerClick();
    pump(5);
    EXPECT_EQ(commands(2), (Strings{ "/-action/playtrack 1", "/-action/playtrack -1" })) << "stop is not sent again";
    setState(tapeRec);
    page->largeStop.triggerClick();
    pump(5);
    EXPECT_EQ(commands(1), Strings{ stateSent(tapeStop) });
}

TEST_F(RecordControlTest, PlayLoadsASelectedFileFirst)
{
    setEntries({ "[Live]", "one.wav", "two.wav" });
    setState(tapeStop);
    page->entries.selectRow(1);
    page->largePlay.triggerClick();
    pump(5);
    // The console counts entries from 1, so row 1 is sent as 2. Only the load goes out on the
    // first press, although the button is play.
    EXPECT_EQ(commands(1), Strings{ "/-action/recselect 2" }) << "no state with the load";
    EXPECT_EQ(page->loadedRow(), 1);
    // The selected row is now the loaded one, so the same button goes on to send PLAY. The state
    // is still STOP, since nothing echoes a change.
    page->minis[RecordControl::miniPlay].triggerClick();
    pump(5);
    EXPECT_EQ(commands(1), Strings{ stateSent(tapePlay) });
}

TEST_F(RecordControlTest, PlayTogglesPlayAndPause)
{
    setEntries({ "[Live]", "one.wav" });
    struct Case
    {
        int state;
        int row;
        Strings sent;
    };
    // Row 0 is the folder and row 1 the file. Only a stopped tape with a file selected would load,
    // and no case combines the two, so the loaded row must stay unset throughout.
    const Case cases[] = {
        { tapeStop, 0, { stateSent(tapePlay) } },    // a folder is never loaded
        { tapeStop, -1, { stateSent(tapePlay) } },   // nothing selected
        { tapePlay, 1, { stateSent(tapePause) } },   // not stopped: no load
        { tapePause, 1, { stateSent(tapePlay) } },
        { tapeRec, 1, {} },
        { tapeRecPause, 1, {} },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(stateNames[c.state]) + " row " + std::to_string(c.row));
        setState(c.state);
        if (c.row < 0)
            page->entries.deselectAllRows();
        else
            page->entries.selectRow(c.row);
        page->playSelectedTrack();
        EXPECT_EQ(commands(c.sent.size()), c.sent);
        EXPECT_EQ(page->loadedRow(), RecordControl::noRow);
    }
}

TEST_F(RecordControlTest, ClicksOnRows)
{
    struct Case
    {
        int state;
        int row;
        bool twice;
        Strings sent;
        // The loaded row expected afterwards. Since row 2 is loaded beforehand, 2 means the click
        // left it alone, 1 that the file was loaded, and none that opening a folder cleared it.
        int loaded;
    };
    const int none = RecordControl::noRow;
    const Case cases[] = {
        { tapeStop, 1, false, {}, 2 },                             // a file: selected only
        { tapeStop, 1, true, { "/-action/recselect 2" }, 1 },      // loaded
        { tapePlay, 0, false, { "/-action/recselect 1" }, none },  // a folder opens
        { tapePause, 0, true, { "/-action/recselect 1" }, none },
        { tapeRec, 1, true, {}, 2 },
        { tapeRecPause, 0, false, {}, 2 },
        { tapeFastForward, 1, true, {}, 2 },
        { tapeRewind, 0, false, {}, 2 },
    };
    setEntries({ "[Live]", "one.wav", "two.wav" });
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(stateNames[c.state]) + (c.twice ? " double click row " : " click row ") +
                     std::to_string(c.row));
        // Row 2 is loaded before each click.
        setState(tapeStop);
        page->rowDoubleClicked(2);
        // Takes the "/-action/recselect 3" of the preparing double click out of the log, so it is
        // not counted for the case.
        commands(1);
        setState(c.state);
        if (c.twice)
            page->rowDoubleClicked(c.row);
        else
            page->rowClicked(c.row);
        EXPECT_EQ(commands(c.sent.size()), c.sent);
        EXPECT_EQ(page->loadedRow(), c.loaded);
        // The preparation left row 2 selected. The handler must therefore move the selection
        // itself, even in the states where it sends nothing.
        EXPECT_EQ(page->entries.getSelectedRow(), c.row);
    }
}

TEST_F(RecordControlTest, MouseOnTheList)
{
    setEntries({ "[Live]", "one.wav" });
    setState(tapeStop);
    // Mouse events enter through a window peer, and the page has one only while it is on the
    // desktop.
    page->addToDesktop(0);
    page->setVisible(true);
    juce::ComponentPeer& peer = *page->getPeer();
    PeerMouse mouse;
    const float rowHeight = static_cast<float>(page->entries.getRowHeight());
    // The list's rows start 12 pixels down, and 1.5 row heights more is the middle of row 1: with
    // rows 20 high, y would be 42.
    const juce::Point<float> file(100.0f, 12.0f + 1.5f * rowHeight);

    mouse.click(peer, file, {});
    pump(5);
    EXPECT_TRUE(commands().empty()) << "one click only selects a file";
    EXPECT_EQ(page->entries.getSelectedRow(), 1);
    // Away from the first click, so that the two make a double click alone.
    mouse.click(peer, file.translated(60.0f, 0.0f), {}, 2);
    pump(5);
    EXPECT_EQ(commands(1), Strings{ "/-action/recselect 2" });
    EXPECT_EQ(page->loadedRow(), 1);

    // Destroys the peer, so the reference taken above must not be used after this.
    page->removeFromDesktop();
}

TEST_F(RecordControlTest, RowsPastTheFolderAreIgnored)
{
    setEntries({ "one.wav" });
    // With one entry only row 0 exists, so 1 is the first row past the end; -1 on the next line
    // covers the other side.
    page->rowDoubleClicked(1);
    page->rowClicked(-1);
    EXPECT_TRUE(commands().empty());
    EXPECT_EQ(page->loadedRow(), RecordControl::noRow);
}

TEST_F(RecordControlTest, NamesAreSubscribedInChunksOf42)
{
    root->stat->usbmounted->setInt(1);
    subscriptions();
    setAndOffer(local->rec->usb->maxpos, 100);
    // Each range ends one past its last entry, and the next starts there. For 100 names the chunks
    // hold 42, 42 and 16, so the last ends at 101 and not at 127.
    EXPECT_EQ(subscriptions(), (std::vector<Strings>{ { "usb/dirnames1", "/-usb/dir/***/name", "1", "43", "20" },
                                                      { "usb/dirnames2", "/-usb/dir/***/name", "43", "85", "20" },
                                                      { "usb/dirnames3", "/-usb/dir/***/name", "85", "101", "20" } }));
    EXPECT_EQ(page->entries.getNumRows(), 100);

    // Six aliases at most: the last rows stay unnamed.
    setAndOffer(local->rec->usb->maxpos, 256);
    const auto six = subscriptions();
    // Must stop the test on failure, because the next line reads the sixth element.
    ASSERT_EQ(six.size(), 6u);
    EXPECT_EQ(six[5], (Strings{ "usb/dirnames6", "/-usb/dir/***/name", "211", "253", "20" }));
}

TEST_F(RecordControlTest, NoStickNoSubscriptionAndNoLoadedRow)
{
    setEntries({ "one.wav", "two.wav" });
    root->stat->usbmounted->setInt(1);
    setState(tapeStop);
    page->rowDoubleClicked(1);
    commands(1);
    // Empties the log, so the later check for no subscriptions is not upset by earlier traffic.
    subscriptions();
    setAndOffer(root->stat->usbmounted, 0);
    EXPECT_EQ(page->loadedRow(), RecordControl::noRow);
    // A new folder position would normally ask for names again; without a stick it must not.
    setAndOffer(local->rec->usb->dirpos, 3);
    EXPECT_TRUE(subscriptions().empty());
    EXPECT_EQ(page->entries.getNumRows(), 2) << "the rows stay";
    setAndOffer(root->stat->usbmounted, 1);
    // The two rows kept from before fit into a single chunk, hence one subscription once the stick
    // is back.
    EXPECT_EQ(subscriptions().size(), 1u);
}

TEST_F(RecordControlTest, TimesAndPositionBar)
{
    struct Case
    {
        bool remaining;
        int value;
        const char* text;
    };
    // Times are in seconds: 3725 is 1 hour, 2 minutes and 5 seconds. A negative remaining time is
    // shown as DR with -value - 1, so -1 gives 0 and -1000 gives 999. From 36000, ten hours, stars
    // replace the digits.
    const Case cases[] = {
        { false, 3600, " 1:00:00" }, { false, 59, "  00:59" },     { false, 35999, " 9:59:59" },
        { true, -1, "  DR:0" },      { true, -1000, "  DR:999" },  { true, 36000, "**:**:**" },
        { true, 600, "  10:00" },    { true, 3725, " 1:02:05" },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.value);
        Cparam* p = c.remaining ? root->stat->tape->rtime : root->stat->tape->etime;
        setAndOffer(p, c.value);
        // The parameter's range ends below ten hours; the page still guards
        // against a longer time.
        if (c.value > p->max)
        {
            // Written straight into the field because the normal setter keeps the value within the
            // range; 36000 would never reach the page otherwise.
            p->value = c.value;
            offer(p);
        }
        EXPECT_EQ((c.remaining ? page->remaining : page->elapsed).getText(), c.text);
    }
    setAndOffer(root->stat->tape->etime, 60);
    EXPECT_EQ(page->position.getValue(), 60.0);
    setAndOffer(root->stat->tape->rtime, 120);
    // The bar's end is elapsed plus remaining, here 60 + 120.
    EXPECT_EQ(page->position.getMaximum(), 180.0);
    setAndOffer(root->stat->tape->rtime, -5);
    // A negative remaining time is no length to add, so the bar falls back to a fixed maximum.
    EXPECT_EQ(page->position.getMaximum(), 216000.0);
    // Elapsed is zeroed first. Were it still 60 when the remaining time became 0, the sum would be
    // a valid range of 60 and the empty case would not be reached.
    setAndOffer(root->stat->tape->etime, 0);
    setAndOffer(root->stat->tape->rtime, 0);
    EXPECT_EQ(page->position.getMaximum(), 216000.0) << "an empty range is kept from before";
}

TEST_F(RecordControlTest, TitleOnTheCassette)
{
    // What follows the last slash is kept, and the .wav ending is dropped. "ab.c" and "Live", four
    // characters each, stay whole, and a trailing slash leaves an empty title.
    const std::pair<const char*, const char*> cases[] = {
        { "folder/Song.wav", "Song" }, { "a.wav", "a" }, { "ab.c", "ab.c" }, { "x/y/", "" }, { "Live", "Live" },
    };
    // Needed before the titles, since without a stick the title is empty whatever the parameter
    // holds.
    root->stat->usbmounted->setInt(1);
    for (const auto& [title, painted] : cases)
    {
        SCOPED_TRACE(title);
        setText(root->stat->tape->title, title);
        offer(root->stat->tape->title);
        EXPECT_STREQ(RecordControl::tapeTitle(), painted);
    }
    setAndOffer(root->stat->usbmounted, 0);
    EXPECT_STREQ(RecordControl::tapeTitle(), "") << "nothing without a stick";
}

TEST_F(RecordControlTest, TitleMarksTheLoadedRow)
{
    root->stat->usbmounted->setInt(1);
    setEntries({ "[Live]", "one.wav", "two.wav" });
    setText(root->stat->tape->title, "two.wav");
    offer(root->stat->tape->title);
    EXPECT_EQ(page->loadedRow(), 2);
    // A title inside the reported path is a folder being shown, not a file.
    setText(root->stat->tape->path, "two");
    // The title itself has not changed; offering it again makes the page judge it against the new
    // path.
    offer(root->stat->tape->title);
    EXPECT_EQ(page->loadedRow(), RecordControl::noRow);
    // Cleared so that the last case fails to match for one reason only: no row is called
    // "three.wav".
    setText(root->stat->tape->path, "");
    setText(root->stat->tape->title, "three.wav");
    offer(root->stat->tape->title);
    EXPECT_EQ(page->loadedRow(), RecordControl::noRow);
}

TEST_F(RecordControlTest, CompactToggleLaysThePageOutAgain)
{
    EXPECT_FALSE(page->isCompact());
    EXPECT_TRUE(page->keys[0].isVisible());
    EXPECT_FALSE(page->minis[0].isVisible());
    EXPECT_EQ(page->entries.getHeight(), 375);

    page->layout.triggerClick();
    pump(5);
    EXPECT_EQ(root->guiprefs->reccompact->value, 1);
    // The click stores the preference, and the change record then reaches the page as it would
    // from the queue. One resize is expected for both steps together.
    offer(root->guiprefs->reccompact);
    EXPECT_TRUE(page->isCompact());
    EXPECT_EQ(view.resizes, 1);
    EXPECT_EQ(page->entries.getHeight(), 262);
    EXPECT_FALSE(page->keys[0].isVisible());
    EXPECT_FALSE(page->sources[0].isVisible());
    EXPECT_TRUE(page->minis[0].isVisible());
    EXPECT_TRUE(page->folder.isVisible());
    EXPECT_EQ(page->position.getBounds(), juce::Rectangle<int>(60, 288, 305, 12));
    EXPECT_EQ(page->minis[RecordControl::miniNext].getBounds(), juce::Rectangle<int>(262, 304, 20, 20));

    // The way back is driven by the record alone, without a click, and must restore the full
    // layout's bounds.
    setAndOffer(root->guiprefs->reccompact, 0);
    EXPECT_FALSE(page->isCompact());
    EXPECT_EQ(view.resizes, 2);
    EXPECT_EQ(page->position.getBounds(), juce::Rectangle<int>(470, 16, 315, 19));
    EXPECT_EQ(page->keyAreas[5].getBounds(), juce::Rectangle<int>(735, 278, 53, 68));
}

TEST_F(RecordControlTest, BoundControlsFollowTheirParameters)
{
    // Outputs 40 and 41 feed the first and second entry of the source and tap boxes. One parameter
    // is changed on each side, so a swapped pair would show.
    Coutputs& left = *root->outputs[40];
    Coutputs& right = *root->outputs[41];
    EXPECT_EQ(page->sources[0].getNumItems(), 77);
    EXPECT_EQ(page->taps[1].getNumItems(), 9);
    EXPECT_EQ(page->taps[1].getItemText(8), "Post Fader");
    setAndOffer(right.src, 12);
    setAndOffer(left.pos, 3);
    EXPECT_EQ(page->sources[1].getSelectedItemIndex(), 12);
    EXPECT_EQ(page->taps[0].getSelectedItemIndex(), 3);
    setAndOffer(root->config->tape->gainR, 20);
    EXPECT_EQ(page->trimRight.getValue(), 20.0);
    // The box must already hold the text it would produce for the current gain; comparing with
    // shownText avoids repeating the number format here.
    EXPECT_EQ(page->trimBoxes[1].getText(), page->trimBoxes[1].shownText());
    // One parameter drives two buttons, and both have to follow it.
    setAndOffer(root->config->tape->autoplay, 1);
    EXPECT_TRUE(page->playFolder.getToggleState());
    EXPECT_TRUE(page->folder.getToggleState());
}

TEST_F(RecordControlTest, MeterRecordsTurnTheReels)
{
    // A global hook that makes the meters count as connected; it is reset at the end so that later
    // tests do not inherit it.
    meter_connected = [] { return true; };
    // In each pair the first level is the higher one, which lets the checks at the end notice
    // swapped channels.
    const float levels[4] = { 0.5f, 0.25f, 1.0f, 0.0f };
    sMSG m;
    m.kind = MSG_METERS;
    m.type = 1;
    m.index = RecordControl::recorderBatch;
    // The message only borrows the array, which is fine because processMessage is called directly
    // while levels is in scope. The cast is there because payload is not const.
    m.payload = const_cast<float*>(levels);
    // Sends count meter records in the given state and returns the reel phase after each as one
    // digit, so a whole movement compares as a string.
    const auto phases = [&](int state, int count) {
        setState(state);
        std::string seen;
        for (int i = 0; i < count; ++i)
        {
            page->processMessage(&m);
            seen += std::to_string(page->reelPhase());
        }
        return seen;
    };
    // The counter outlives pages: play until it wraps (the only step from
    // the last phase back to the first while playing), then it is 0.
    setState(tapePlay);
    // Starting last at -1 keeps the first pass from looking like a wrap. While playing, a full
    // turn takes eight records, as the string below shows, so 20 is ample and only bounds the loop
    // if the reels stand still.
    for (int i = 0, last = -1; i < 20 && !(last == 2 && page->reelPhase() == 0); ++i)
    {
        last = page->reelPhase();
        page->processMessage(&m);
    }
    ASSERT_EQ(page->reelPhase(), 0);
    EXPECT_EQ(phases(tapeStop, 3), "000");
    // These runs share one counter, each going on where the one before stopped, so reordering them
    // or changing a count changes the strings that follow.
    EXPECT_EQ(phases(tapePlay, 9), "001112200") << "slow while playing";
    EXPECT_EQ(phases(tapeFastForward, 4), "1200") << "fast while winding";
    EXPECT_EQ(phases(tapeRewind, 4), "0210") << "backwards while rewinding";
    EXPECT_GT(page->recordMeter.level[0], page->recordMeter.level[1]);
    EXPECT_GT(page->playMeter.level[0], page->playMeter.level[1]);
    meter_connected = nullptr;
}

TEST_F(RecordControlTest, OfflineOnlyTheOneShotIsStored)
{
    // Online, each of the actions below would send: a load, PLAY, REC and a name subscription.
    com.connected = false;
    setEntries({ "one.wav" });
    setState(tapeStop);
    page->rowDoubleClicked(0);
    page->keyAreas[1].triggerClick();
    page->minis[RecordControl::miniRecord].triggerClick();
    root->stat->usbmounted->setInt(1);
    setAndOffer(local->rec->usb->maxpos, 5);
    pump(5);
    EXPECT_TRUE(commands().empty());
    EXPECT_TRUE(subscriptions().empty());
    // Row 0 as the console counts it, from 1: the load is kept in the parameter although nothing
    // was sent.
    EXPECT_EQ(root->action->recselect->value, 1);
}

TEST_F(RecordControlTest, PaintsBothLayouts)
{
    root->stat->usbmounted->setInt(1);
    setEntries({ "[Live]", "one.wav" });
    setText(root->stat->tape->title, "Live/one.wav");
    offer(root->stat->tape->title);
    setAndOffer(root->stat->tape->state, tapeRec);
    for (const int compact : { 0, 1 })
    {
        setAndOffer(root->guiprefs->reccompact, compact);
        // Renders the page into an image without a window, so both layouts run their paint code
        // headless.
        const juce::Image shot = page->createComponentSnapshot(page->getLocalBounds());
        EXPECT_EQ(shot.getWidth(), 880);
        // The record lamp is lit while recording.
        EXPECT_EQ(shot.getPixelAt(780, 267).getRed(), juce::Colour(0xffe8322e).getRed());
    }
}

// Names from the stick hold the console's bytes: the list and the cassette
// show each byte as one Latin-1 character.
TEST_F(RecordControlTest, NamesFromTheStickAreShownOneLatin1CharacterPerByte)
{
    root->stat->usbmounted->setInt(1);
    setEntries({ "[Live]", std::string(hostileBytes) + ".wav" });
    // The added Z sets the cassette's text apart from the list's. Without it the name drawn in the
    // list could satisfy the cassette check as well.
    setText(root->stat->tape->title, (std::string("Live/Z") + hostileBytes + ".wav").c_str());
    offer(root->stat->tape->title);
    const DrawnGlyphs screen(*page);
    EXPECT_TRUE(screen.drew(hostileShown() + ".wav")) << "the list";
    EXPECT_TRUE(screen.drew("Z" + hostileShown())) << "the cassette";
}
} // namespace
