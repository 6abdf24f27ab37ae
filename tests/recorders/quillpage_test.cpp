// The card recorder page built headless and worked through its handlers
// against a silent console stand-in: the time and session texts, the
// record handling, the button actions with their questions and refusals,
// the option groups, the SD card format with its wait, and the tick.
#include "recorder_fixture.h"

#include "common/hostile_text.h"
#include "common/param_text.h"
#include "common/records.h"

#include "recorders/QuillControlPage.h"
#include "recorders/progresswait.h"
#include "recorders/quillcontrol.h"

#include "link/TickNeed.h"
#include "model/guiprefs.h"
#include "pageapi/MainView.h"

#include <atomic>
#include <memory>
#include <thread>

namespace
{
using Strings = std::vector<std::string>;

// Keeps the warnings and questions, answers questions as told.
class AnsweringAlerts : public RecordingAlerts
{
public:
    // Title and text are joined by a bar, so a test compares the whole question as one string.
    bool askOkCancel(const juce::String& title, const juce::String& text) override
    {
        questions.push_back((title + "|" + text).toStdString());
        return answerOk;
    }
    // The answer is the index of a button in the order given: for "STOP/Continue", 0 is STOP and 1
    // is Continue.
    int askChoice(const juce::String& title, const juce::String& text, const juce::StringArray& buttons) override
    {
        questions.push_back((title + "|" + text + "|" + buttons.joinIntoString("/")).toStdString());
        return choice;
    }

    Strings questions;
    bool answerOk = true;
    int choice = 0;
};

// Keeps the jobs instead of opening a window.
class KeptJobs : public ProgressLauncher
{
public:
    // The kept jobs are not run by the tests here. The format test checks the title, and the wait
    // itself is tested by calling quill_formatWait with a work object of its own.
    void launch(const juce::String& title, ProgressJob job) override
    {
        titles.push_back(title.toStdString());
        jobs.push_back(std::move(job));
    }
    Strings titles;
    std::vector<ProgressJob> jobs;
};

// Counts the resize requests, the visible effect on the main view when the page changes between
// its two layouts.
class CountingView : public MainView
{
public:
    void resizeToolWindows() override { ++resizes; }
    int resizes = 0;
};

// Builds a new page for each test on top of the recorder link. Tests change parameters, hand the
// page the matching record or call its button handler, and then look at the commands, the answers
// object and the page's components.
class QuillPageTest : public RecorderLink
{
protected:
    void SetUp() override
    {
        // Comes first, so that the responder set next replaces the base's and the page's warnings
        // land in answers.warnings.
        RecorderLink::SetUp();
        alert_setResponder(&answers);
        progress_setLauncher(&launcher);
        // A common start for the tests: stopped at position 0, no sessions or markers, no span,
        // the first card selected and the full layout.
        for (Cparam* p : { root->stat->urec->state, root->urec->sessionmax, root->urec->sessionpos,
                           root->urec->markermax, root->urec->markerpos, root->urec->sessionspan,
                           root->prefs->card->URECsdsel, root->guiprefs->reccompact, root->stat->urec->etime })
            p->setInt(0);
        // Makes deletions ask first; tests that want none switch it off themselves.
        root->prefs->confirm_overwrite->setInt(1);
        page = std::make_unique<QuillControl>(&view);
        page->setSize(876, 470);
        // Drops whatever building the page sent.
        commands();
    }
    void TearDown() override
    {
        // The page goes first, while the launcher, the view and the link it works with still
        // exist.
        page.reset();
        progress_setLauncher(nullptr);
        RecorderLink::TearDown();
    }

    void offer(Cparam* p) { records_offer(*page, p); }
    void setAndOffer(Cparam* p, int value) { records_setAndOffer(*page, p, value); }
    // Hands a tick straight to the page, so animation and button repeat are tested by the number
    // of ticks and not by the clock.
    void tick()
    {
        sMSG m;
        m.kind = MSG_TICK;
        m.type = QuillControl::tickType;
        page->processMessage(&m);
    }
    void setState(int state) { root->stat->urec->state->setInt(state); }
    // current is a session number counted from 1; 0 stands for no session.
    void setSessions(int count, int current)
    {
        root->urec->sessionmax->setInt(count);
        root->urec->sessionpos->setInt(current);
    }
    // Selects a row of a list as a click does, without the record it posts.
    static void selectRow(kTable& list, int row)
    {
        // The layout comes before the selection, because a JUCE list box ignores a row beyond the
        // row count it last took in.
        list.resized();
        list.table.selectRow(row);
    }

    AnsweringAlerts answers;
    KeptJobs launcher;
    CountingView view;
    std::unique_ptr<QuillControl> page;
};

TEST_F(QuillPageTest, TimeAndLengthTexts)
{
    // 3725040 ms is 1 h, 2 min, 5 s and 40 ms, and the last field shows the 40 ms as 04. The
    // remaining time has a minus sign and a single hour digit.
    EXPECT_EQ(QuillControl::positionText(3725040), "01:02:05:04");
    EXPECT_EQ(QuillControl::remainingText(3725040), "-1:02:05:04");
    // Length 0 gives an empty text, parts of a second are cut off (3599999 stays at 59 s), and the
    // hours appear from 3600000 on.
    const std::pair<int, const char*> lengths[] = {
        { 0, "" }, { 59000, "0m, 59s " }, { 3599999, "59m, 59s " }, { 3600000, "1h,  0m,  0s " },
    };
    for (const auto& [ms, text] : lengths)
    {
        root->urec->sessionlen->setInt(ms);
        EXPECT_EQ(QuillControl::getSessionLength(), text) << ms;
    }
    setAndOffer(root->stat->urec->etime, 3725040);
    EXPECT_EQ(page->elapsed.getText(), "01:02:05:04");
    // The new length is not offered to the page, so the timeline can only get its maximum of
    // 4000000 while the rtime record is handled.
    root->urec->sessionlen->setInt(4000000);
    setAndOffer(root->stat->urec->rtime, 3725040);
    EXPECT_EQ(page->remaining.getText(), "-1:02:05:04");
    EXPECT_EQ(page->timeline.getMaximum(), 4000000.0);
}

TEST_F(QuillPageTest, SessionHeadingNamesTheCardTheSessionLiesOn)
{
    struct Case
    {
        int span, selected, position;
        const char* heading;
    };
    // Spans 0, 1 and 2 name the selected card. With span 3 the second part lies on the other card,
    // so selected 1 (SD-2) gives "SD-1 ... (2/2)". Session 0 leaves the number out.
    const Case cases[] = {
        { 0, 0, 3, "SD-1 Session: 3" },       { 0, 1, 3, "SD-2 Session: 3" },
        { 1, 0, 4, "SD-1 Session: 4 (1/2)" }, { 2, 1, 5, "SD-2 Session: 5 (2/2)" },
        { 3, 1, 7, "SD-1 Session: 7 (2/2)" }, { 3, 0, 7, "SD-2 Session: 7 (2/2)" },
        { 0, 0, 0, "SD-1 Session: " },
    };
    for (const Case& c : cases)
    {
        root->urec->sessionspan->setInt(c.span);
        root->prefs->card->URECsdsel->setInt(c.selected);
        root->urec->sessionpos->setInt(c.position);
        EXPECT_EQ(QuillControl::getSessionText(), c.heading);
    }
    EXPECT_EQ(QuillControl::rateText(1, 16), "44.1 kHz, 16 Channels ");
    // The channel count is padded to two places, hence the two blanks before 8.
    EXPECT_EQ(QuillControl::rateText(0, 8), "48 kHz,  8 Channels ");
}

TEST_F(QuillPageTest, ErrorCodesAskOrWarnAndAreAlwaysAcknowledged)
{
    struct Case
    {
        int code;
        const char* message;
        int choice;
        Strings sent;
        Strings warnings;
    };
    // Code 12 asks, and STOP sends state 0 before the acknowledgement. Other codes warn with the
    // console's message, code 35 under the information title and code 4 under the error title. An
    // empty message shows no warning but is still acknowledged.
    const Case cases[] = {
        { 12, "", 0, { "/-stat/urec/state 0", "/-action/clearalert 1" }, {} },
        { 12, "", 1, { "/-action/clearalert 1" }, {} },
        { 35, "Card full", 0, { "/-action/clearalert 1" }, { "SD-Card Information:|Card full" } },
        { 4, "Write error", 0, { "/-action/clearalert 1" }, { "SD-Card ERROR:|Write error" } },
        { 4, "", 0, { "/-action/clearalert 1" }, {} },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.code);
        // Set anew for each case, because answering STOP in the first one leaves the recording
        // state.
        setState(quillStateRec);
        setText(root->urec->errormessage, c.message);
        answers.choice = c.choice;
        answers.questions.clear();
        alerts.warnings.clear();
        setAndOffer(root->urec->errorcode, c.code);
        EXPECT_EQ(commands(c.sent.size()), c.sent);
        EXPECT_EQ(answers.warnings, c.warnings);
        answers.warnings.clear();
        const Strings asked =
            c.code == 12 ? Strings{ "Session dropout occured!|Do you want to STOP recording?|STOP/Continue" } : Strings{};
        EXPECT_EQ(answers.questions, asked);
    }
    setAndOffer(root->urec->errorcode, 0);
    EXPECT_TRUE(commands().empty()) << "code 0 is no alert";
}

// The console's texts hold its bytes: questions and warnings show each byte
// as one Latin-1 character.
TEST_F(QuillPageTest, ConsoleTextsAreAskedOneLatin1CharacterPerByte)
{
    // Sessions are listed newest first: with 4 of them, row 1 is session 4 - 1 = 3, whose name is
    // at index 2.
    setText(root->urec->session[2]->name, hostileBytes);
    setSessions(4, 1);
    setState(quillStateStop);
    selectRow(page->sessions, 1);
    page->buttonClicked(&page->deleteSession);
    EXPECT_EQ(answers.questions, Strings{ "Delete selected Session? |" + hostileShown().toStdString() });

    setText(root->urec->errormessage, hostileBytes);
    setAndOffer(root->urec->errorcode, 4);
    EXPECT_EQ(answers.warnings, Strings{ "SD-Card ERROR:|" + hostileShown().toStdString() });
}

TEST_F(QuillPageTest, MarkerEditingByStateAndConfirmation)
{
    setMarkers({ 1000, 2000, 3000 });
    selectRow(page->markers, 1);

    // A refused deletion sends nothing but posts a notification of the marker count. The queue is
    // emptied first so that this one is counted alone.
    setState(quillStatePlay);
    settle();
    sink.clear();
    page->buttonClicked(&page->deleteMarker);
    EXPECT_TRUE(commands().empty()) << "no deleting while playing";
    settle();
    EXPECT_EQ(sink.count(MSG_NOTIFY, root->urec->markermax), 1) << "the marker list is drawn again";
    page->buttonClicked(&page->saveMarker);
    EXPECT_EQ(commands(1), Strings{ "/-action/savemarker 2" }) << "saving works in every state";

    setState(quillStatePause);
    answers.answerOk = false;
    page->buttonClicked(&page->deleteMarker);
    // Row 1 is marker 2, since markers are listed in rising order.
    EXPECT_EQ(answers.questions, Strings{ "Delete selected Marker? |   M2" });
    EXPECT_TRUE(commands().empty()) << "cancelled";
    answers.answerOk = true;
    page->buttonClicked(&page->deleteMarker);
    EXPECT_EQ(commands(1), Strings{ "/-action/delmarker 2" });

    answers.questions.clear();
    root->prefs->confirm_overwrite->setInt(0);
    setState(quillStateStop);
    page->buttonClicked(&page->deleteMarker);
    EXPECT_EQ(commands(1), Strings{ "/-action/delmarker 2" });
    EXPECT_TRUE(answers.questions.empty()) << "no question without confirm_overwrite";

    // Without a selection the row is -1, which would turn into marker number 0; neither button may
    // send that.
    page->markers.table.deselectAllRows();
    page->buttonClicked(&page->deleteMarker);
    page->buttonClicked(&page->saveMarker);
    EXPECT_TRUE(commands().empty()) << "no row, no marker 0";
}

TEST_F(QuillPageTest, DeleteSessionAsksOnlyWhenStoppedWithARow)
{
    setText(root->urec->session[2]->name, "Gig");
    setSessions(4, 1);
    // For sessions even a pause counts as in use, whereas a marker may be deleted while paused.
    setState(quillStatePause);
    selectRow(page->sessions, 1);
    page->buttonClicked(&page->deleteSession);
    EXPECT_EQ(answers.warnings, Strings{ "Session in use!|Please stop recorder first." });
    EXPECT_TRUE(commands().empty());

    setState(quillStateStop);
    page->buttonClicked(&page->deleteSession);
    EXPECT_EQ(answers.questions, Strings{ "Delete selected Session? |Gig" }) << "row 1 of 4 is session 3";
    EXPECT_EQ(commands(1), Strings{ "/-action/delsession 3" });

    // The row selected earlier no longer belongs to a session once the count is 0, so the button
    // must not work out a number from it.
    setSessions(0, 0);
    page->sessions.resized();
    page->buttonClicked(&page->deleteSession);
    EXPECT_TRUE(commands().empty()) << "a card without sessions";
}

TEST_F(QuillPageTest, RowClicksLoadOrLocateOnlyWhenItMakesSense)
{
    setSessions(5, 2);
    setMarkers({ 1000, 2000, 3000 });
    root->urec->markerpos->setInt(2);

    // Row 0 is session 5.
    setState(quillStatePlay);
    // A change of spos is what a click on a session row causes, and mpos does the same for
    // markers.
    setAndOffer(local->urec->spos, 0);
    EXPECT_TRUE(commands().empty()) << "the loaded session stays while playing";
    setState(quillStateStop);
    // Row 1 of 5 is session 5 - 1 = 4, which differs from the current session 2 and is loaded. Row
    // 3 is session 2 itself and sends nothing.
    setAndOffer(local->urec->spos, 1);
    EXPECT_EQ(commands(1), Strings{ "/-action/selsession 4" });
    setAndOffer(local->urec->spos, 3);
    EXPECT_TRUE(commands().empty()) << "the current session's row";

    // Row 1 is marker 2, already current; row 2 is marker 3 and is located.
    setAndOffer(local->urec->mpos, 1);
    EXPECT_TRUE(commands().empty()) << "the current marker's row";
    setAndOffer(local->urec->mpos, 2);
    EXPECT_EQ(commands(1), Strings{ "/-action/selmarker 3" });
    setState(quillStateRec);
    setAndOffer(local->urec->mpos, 0);
    EXPECT_TRUE(commands().empty()) << "no locating while recording";
}

TEST_F(QuillPageTest, OptionGroupsSendOrRefuseByState)
{
    struct Case
    {
        // Pointers to members pair each button group with its parameter, so one loop covers the
        // four groups.
        rButton QuillControl::*group;
        Cparam* Ccardp::*param;
        int state;
        bool sent;
    };
    // Routing may change even while recording and the track count while playing, but the playback
    // source is refused even in a pause.
    const Case cases[] = {
        { &QuillControl::tracks, &Ccardp::URECtracks, quillStatePlay, true },
        { &QuillControl::tracks, &Ccardp::URECtracks, quillStateRec, false },
        { &QuillControl::playback, &Ccardp::URECplayb, quillStatePause, false },
        { &QuillControl::playback, &Ccardp::URECplayb, quillStateStop, true },
        { &QuillControl::select, &Ccardp::URECsdsel, quillStatePlay, false },
        { &QuillControl::routing, &Ccardp::URECrout, quillStateRec, true },
    };
    for (const Case& c : cases)
    {
        Cparam* p = root->prefs->card->*c.param;
        SCOPED_TRACE(std::string(p->name) + " in state " + std::to_string(c.state));
        p->setInt(0);
        // Lets the page show option 0 as pressed, so that clicking button 1 is a real change.
        setAndOffer(p, 0);
        answers.warnings.clear();
        setState(c.state);
        (page.get()->*c.group).buttons[1]->triggerClick();
        // triggerClick only posts the click; the message loop must run before the page sees it.
        pump(5);
        if (c.sent)
        {
            EXPECT_EQ(commands(1), Strings{ "/-prefs/card/" + std::string(p->name) + " 1" });
            EXPECT_EQ(p->value, 1);
            continue;
        }
        EXPECT_TRUE(commands().empty());
        EXPECT_EQ(answers.warnings, Strings{ "SD-Card in use!|Please stop recorder first..." });
        EXPECT_EQ(p->value, 0);
        // The click has already pressed button 1 on screen while the value stayed 0. The page must
        // handle this record to bring the display back to the stored option.
        offer(p); // the notification the refusal posted
        EXPECT_TRUE((page.get()->*c.group).buttons[0]->getToggleState()) << "the stored option is pressed again";
    }
}

TEST_F(QuillPageTest, CardSizeReadsAllLeadingDigits)
{
    // Reading starts at the first character, so "GB64" gives 0. Eleven digits would overflow an
    // int and are held at 1000000.
    const std::pair<const char*, int> sizes[] = {
        { "128GB", 128 }, { "8GB", 8 }, { "1024GB", 1024 }, { "", 0 }, { "GB64", 0 }, { "99999999999GB", 1000000 },
    };
    for (const auto& [info, size] : sizes)
        EXPECT_EQ(quill_cardSize(info), size) << info;
    // The border lies between 32 and 33: up to 32 GB the button offers Format, above that Erase.
    const std::pair<const char*, const char*> labels[] = { { "128GB", "Erase" }, { "8GB", "Format" },
                                                           { "32GB", "Format" }, { "33GB", "Erase" } };
    for (const auto& [info, label] : labels)
    {
        setText(root->urec->sd1info, info);
        offer(root->urec->sd1info);
        EXPECT_EQ(page->format.getButtonText(), label) << info;
    }
    // The last label case, "33GB", leaves this size behind.
    EXPECT_EQ(local->urec->size1->value, 33);
    setText(root->urec->sd2info, "64GB");
    offer(root->urec->sd2info);
    EXPECT_EQ(page->format.getButtonText(), "Erase") << "still SD-1's size";
    setAndOffer(root->prefs->card->URECsdsel, 1);
    EXPECT_EQ(page->format.getButtonText(), "Erase");
    EXPECT_EQ(local->urec->size2->value, 64);
}

TEST_F(QuillPageTest, FormatRefusalsQuestionAndWait)
{
    // Offline a ready card is refused before any question or progress.
    root->urec->sd1state->setInt(quillCardReady);
    // Offline only for this one click; the later steps need the connection to see a command sent.
    com.connected = false;
    page->buttonClicked(&page->format);
    com.connected = true;
    EXPECT_EQ(answers.warnings, Strings{ "Can't format SD-Card!|Go online..." });
    EXPECT_TRUE(answers.questions.empty());
    EXPECT_TRUE(launcher.titles.empty());
    EXPECT_TRUE(commands().empty());

    answers.warnings.clear();
    setText(root->urec->sd1info, "64GB protected");
    offer(root->urec->sd1info);
    // For a protected card the warning shows the card's own info text, and no question is asked.
    root->urec->sd1state->setInt(quillCardProtect);
    page->buttonClicked(&page->format);
    EXPECT_EQ(answers.warnings, Strings{ "Can't format SD-Card!|64GB protected" });

    answers.warnings.clear();
    root->urec->sd1state->setInt(quillCardReady);
    for (const int state : { quillStatePlay, quillStateRec })
    {
        setState(state);
        page->buttonClicked(&page->format);
    }
    EXPECT_EQ(answers.warnings, Strings(2, "SD-Card in use!|Please stop recorder first."));
    EXPECT_TRUE(commands().empty());

    // A pause is enough for formatting; only PLAY and REC were refused above.
    setState(quillStatePause);
    // Choice 1 is Cancel in "Erase/Cancel", choice 0 confirms.
    answers.choice = 1;
    page->buttonClicked(&page->format);
    EXPECT_TRUE(commands().empty()) << "cancelled";
    answers.choice = 0;
    page->buttonClicked(&page->format);
    // The same question came twice, once cancelled and once confirmed, but one command and one
    // wait followed. The wording is Erase because the card has 64 GB.
    EXPECT_EQ(answers.questions, Strings(2, "Erase SD-1?|All data will be deleted!|Erase/Cancel"));
    EXPECT_EQ(commands(1), Strings{ "/-action/formatcard 1" });
    EXPECT_EQ(launcher.titles, Strings{ "Erasing SD-Card..." });
}

// A wait run on a thread of the test, with Cancel pressed at will.
class TimedWork : public ProgressWork
{
public:
    bool shouldStop() override { return cancel.load(); }
    void setProgress(double p) override { progress.push_back(p); }
    // Really sleeps, so the time measured in the test is that of the wait itself.
    void pause(int ms) override
    {
        pauses.push_back(ms);
        juce::Thread::sleep(ms);
    }
    // Atomic because the test sets it while the wait reads it on another thread. The two vectors
    // have no lock and may be read only after that thread is joined.
    std::atomic<bool> cancel{ false };
    std::vector<double> progress;
    std::vector<int> pauses;
};

TEST_F(QuillPageTest, FormatWaitPollsWhileErasingUntilCancelThenShowsFull)
{
    // The wait looks at the selected card, so the second one is selected and its state set to
    // erasing.
    root->prefs->card->URECsdsel->setInt(1);
    root->urec->sd2state->setInt(quillCardErase);
    TimedWork work;
    std::thread waiting([&work] { quill_formatWait(work); });
    // Long enough to get past the first pause of 500 ms and into the polling.
    juce::Thread::sleep(800);
    const auto cancelled = juce::Time::getMillisecondCounter();
    work.cancel = true;
    waiting.join();
    const auto ended = juce::Time::getMillisecondCounter() - cancelled;
    // At most one polling pause of 200 ms may still be running when Cancel comes, then the full
    // bar stays for 1000 ms; 150 ms are allowed for scheduling.
    EXPECT_LT(ended, 1000u + 200u + 150u) << "the next check ends the polling, then the full bar for 1 s";
    // JUCE draws a progress value outside 0 to 1 as a moving bar without a fixed length, so 2.0
    // means busy and 1.0 is the full bar at the end.
    EXPECT_EQ(work.progress, (std::vector<double>{ 2.0, 1.0 }));
    EXPECT_GT(work.pauses.size(), 3u);

    root->urec->sd2state->setInt(quillCardReady);
    TimedWork done;
    // Runs on the test's own thread, as a card that is ready needs no Cancel to end the wait.
    quill_formatWait(done);
    EXPECT_EQ(done.pauses, (std::vector<int>{ 500, 1000 })) << "a card no longer erasing ends after 500 ms";
    // Back to the first card, so the parameter does not stay changed after this test.
    root->prefs->card->URECsdsel->setInt(0);
}

TEST_F(QuillPageTest, HeldLocateRepeatsFromTheSeventhTick)
{
    root->urec->sessionlen->setInt(100000);
    root->stat->urec->etime->setInt(5000);
    page->locateForward.setState(juce::Button::buttonDown);
    page->buttonClicked(&page->locateForward);
    // The press itself moves by 10, from 5000 to 5010. Six ticks then pass without a move, and the
    // seventh and eighth add 20 each, giving 5030 and 5050.
    EXPECT_EQ(commands(1), Strings{ "/-action/setposition 5010" });
    for (int i = 0; i < 6; ++i)
        tick();
    EXPECT_TRUE(commands().empty());
    tick();
    tick();
    EXPECT_EQ(commands(2), (Strings{ "/-action/setposition 5030", "/-action/setposition 5050" }));
    page->locateForward.setState(juce::Button::buttonNormal);
    // A tick with both buttons up resets the countdown. The back button therefore needs seven
    // ticks of its own before it moves from 5050 to 5030.
    tick();
    page->locateBack.setState(juce::Button::buttonDown);
    for (int i = 0; i < 7; ++i)
        tick();
    EXPECT_EQ(commands(1), Strings{ "/-action/setposition 5030" }) << "the countdown starts anew";
    page->locateBack.setState(juce::Button::buttonNormal);
    // The handler is called for a press and for a release alike; the button's state tells them
    // apart.
    page->buttonClicked(&page->locateBack);
    tick();
    EXPECT_TRUE(commands().empty()) << "a release moves nothing";
}

TEST_F(QuillPageTest, ActivityAnimationRunsWhilePlayingOrRecording)
{
    setState(quillStateStop);
    tick();
    EXPECT_EQ(page->animationFrame(), 0);
    // Bring the shared counter to its start: the tick after frame 3.
    setState(quillStatePlay);
    // The counter's value at this point is unknown, but five ticks are enough to come past frame
    // 3.
    for (int i = 0; i < 5 && page->animationFrame() != 3; ++i)
        tick();
    tick();
    EXPECT_EQ(page->animationFrame(), 0);
    std::vector<int> frames;
    for (int i = 0; i < 5; ++i)
    {
        tick();
        frames.push_back(page->animationFrame());
    }
    // A round takes five ticks and shows frame 0 for two of them: the tick before the loop gave
    // the first 0, the loop begins with the second.
    EXPECT_EQ(frames, (std::vector<int>{ 0, 1, 2, 3, 0 }));
}

// The page repaints at every tick while on screen: a paint asks for ticks,
// and a tick that finds the page off screen gives them up.
TEST_F(QuillPageTest, TicksAreAskedForFromAPaintUntilOffScreen)
{
    EXPECT_FALSE(TickNeed::anyHeld());
    // Taking a snapshot paints the page although it is not on screen, so the next tick finds it
    // hidden and releases the need.
    page->createComponentSnapshot(page->getLocalBounds());
    EXPECT_TRUE(TickNeed::anyHeld());
    tick();
    EXPECT_FALSE(TickNeed::anyHeld());
}

TEST_F(QuillPageTest, PrelistenPlaysWhileHeldAndReturns)
{
    root->stat->urec->etime->setInt(4200);
    page->prelisten.setState(juce::Button::buttonDown);
    page->buttonClicked(&page->prelisten);
    EXPECT_EQ(commands(1), Strings{ "/-stat/urec/state 2" });
    // Stands for playback moving on while the button is held. The release must return to 4200, the
    // position at the press, and not to this one.
    root->stat->urec->etime->setInt(9000);
    page->prelisten.setState(juce::Button::buttonNormal);
    page->buttonClicked(&page->prelisten);
    // The release pauses first and then locates back.
    EXPECT_EQ(commands(2), (Strings{ "/-stat/urec/state 1", "/-action/setposition 4200" }));

    setState(quillStateRec);
    page->prelisten.setState(juce::Button::buttonDown);
    page->buttonClicked(&page->prelisten);
    page->prelisten.setState(juce::Button::buttonNormal);
    // The release must stay silent too, or it would pause the recording and move its position.
    page->buttonClicked(&page->prelisten);
    EXPECT_TRUE(commands().empty()) << "nothing while recording";
}

TEST_F(QuillPageTest, TransportButtonsOfBothSetsAndTheirDisplay)
{
    page->buttonClicked(&page->transport[quillRecord]);
    EXPECT_EQ(commands(1), Strings{ "/-stat/urec/state 3" });
    EXPECT_TRUE(page->transport[quillRecord].getToggleState());
    page->buttonClicked(&page->mini[QuillControl::addMarkerButton]);
    EXPECT_EQ(commands(1), Strings{ "/-action/addmarker 1" });

    // One state record updates both button sets, and the record button pressed before goes out.
    setAndOffer(root->stat->urec->state, quillStatePause);
    EXPECT_TRUE(page->transport[quillPlayPause].getToggleState());
    EXPECT_TRUE(page->mini[quillPlayPause].getToggleState());
    EXPECT_FALSE(page->transport[quillRecord].getToggleState());

    // Set without the page's knowledge, so the reset to 0 comes from handling the PLAY state.
    root->urec->markerpos->setInt(2);
    setAndOffer(root->stat->urec->state, quillStatePlay);
    EXPECT_EQ(root->urec->markerpos->value, 0) << "playing leaves the marker";
}

TEST_F(QuillPageTest, CompactSwitchRelaysOutAtOnce)
{
    EXPECT_TRUE(page->transport[0].isVisible());
    setAndOffer(root->guiprefs->reccompact, 1);
    EXPECT_TRUE(page->isCompact());
    EXPECT_EQ(view.resizes, 1);
    for (int i = 0; i < QuillControl::transportCount; ++i)
    {
        EXPECT_FALSE(page->transport[static_cast<size_t>(i)].isVisible());
        EXPECT_TRUE(page->mini[static_cast<size_t>(i)].isVisible());
    }
    // Read straight after the record with no resize by the test, so the handler itself must have
    // laid the page out again.
    EXPECT_EQ(page->sessions.getBounds(), juce::Rectangle<int>(12, 28, 300, 118));
    EXPECT_EQ(page->timeline.getBounds(), juce::Rectangle<int>(12, 160, 348, 12));
    setAndOffer(root->guiprefs->reccompact, 0);
    EXPECT_EQ(page->timeline.getBounds(), juce::Rectangle<int>(376, 136, 480, 19));
}

TEST_F(QuillPageTest, ListsShowSessionsNewestFirstAndMarkerTimes)
{
    setText(root->urec->session[4]->name, "Newest");
    setSessions(5, 5);
    setMarkers({ 3725040, 0 });
    // Column 1 is the number, column 2 the name or time. Row 0 of 5 is session 5, and row 5 lies
    // past the end and gives an empty text, as does a marker time of 0.
    EXPECT_EQ(QuillControl::sessionListCallback(0, 1), "5");
    EXPECT_EQ(QuillControl::sessionListCallback(0, 2), "Newest");
    EXPECT_EQ(QuillControl::sessionListCallback(5, 1), "");
    EXPECT_EQ(QuillControl::markerListCallback(0, 1), "M1");
    EXPECT_EQ(QuillControl::markerListCallback(0, 2), "01:02:05:04");
    EXPECT_EQ(QuillControl::markerListCallback(1, 2), "");

    // The lists must know their new row counts before a row can be selected in them.
    offer(root->urec->sessionmax);
    offer(root->urec->markermax);
    setAndOffer(root->urec->sessionpos, 2);
    // Session 2 of 5 is row 5 - 2 = 3, whereas marker 2 is row 2 - 1 = 1.
    EXPECT_EQ(local->urec->spos->value, 3);
    EXPECT_EQ(page->sessions.table.getSelectedRow(), 3);
    setAndOffer(root->urec->markerpos, 2);
    EXPECT_EQ(local->urec->mpos->value, 1);
    EXPECT_EQ(page->markers.table.getSelectedRow(), 1);
}

TEST_F(QuillPageTest, TimelineDragLocatesWithinTheSession)
{
    root->urec->sessionlen->setInt(60000);
    // Gives the timeline its range first, because a JUCE slider holds a new value inside its
    // range.
    offer(root->urec->sessionlen);
    // The synchronous notification runs the page's handler within the call, so the command can be
    // checked at once.
    page->timeline.setValue(30000.0, juce::sendNotificationSync);
    EXPECT_EQ(commands(1), Strings{ "/-action/setposition 30000" });
    EXPECT_EQ(root->stat->urec->etime->value, 30000);
    page->usbMode.setSelectedItemIndex(4, juce::sendNotificationSync);
    EXPECT_EQ(commands(1), Strings{ "/-prefs/card/USBmode 4" });
}
} // namespace
