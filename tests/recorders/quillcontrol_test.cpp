/*
 * Calls the recorder's control functions directly and checks what they send to the console, which
 * local values they change and when they warn. A test sets the parameters that describe the
 * recorder, calls one function and compares the collected commands with the expected texts. Where
 * a refused call must post a notification, settle and sink.clear come first, so that the count
 * holds just the records of that call.
 */
#include "recorder_fixture.h"

#include "recorders/quillcontrol.h"

using Strings = std::vector<std::string>;

class QuillControlTest : public RecorderLink
{
};

TEST_F(QuillControlTest, TransportSendsTheTableStateEvenWhenUnchanged)
{
    const char* const names[] = { "STOP", "PPAUSE", "PLAY", "REC" };
    // Rows: present state; columns: buttons 0..4 and one beyond.
    const int expected[4][6] = {
        { 0, 2, 0, 0, 3, 0 },
        { 0, 2, 1, 1, 1, 1 },
        { 0, 1, 2, 2, 2, 2 },
        { 0, 3, 3, 3, 3, 3 },
    };
    for (int state = 0; state < 4; ++state)
    {
        for (int button = 0; button < 6; ++button)
        {
            SCOPED_TRACE(std::string(names[state]) + " button " + std::to_string(button));
            root->stat->urec->state->setInt(state);
            // The count is set after the marker list, so that a clearing shows as a change from 5
            // to 0.
            setMarkers({});
            root->urec->markermax->setInt(5);
            // Drops what the setup may have sent, leaving the button's command alone for the check
            // below.
            commands();
            // In PLAY (2), button 1 sends 1, while button 2 sends 2 again although the state stays
            // the same. In REC (3), button 0 is the one that leads to another state.
            quillControl_buttonPressed(button);
            EXPECT_EQ(commands(1), Strings{ "/-stat/urec/state " + std::to_string(expected[state][button]) });
            // Button 4 pressed in REC sends 3 as well, but must keep the markers of the running
            // recording.
            const bool startsRecording = state == 0 && button == 4;
            EXPECT_EQ(root->urec->markermax->value, startsRecording ? 0 : 5) << "markers clear only on a new recording";
        }
    }
    EXPECT_TRUE(alerts.warnings.empty());
}

TEST_F(QuillControlTest, PlayingASessionOfAnotherSampleRateWarnsAndStops)
{
    root->urec->srate->setInt(1);  // 44.1 kHz session
    root->prefs->clockrate->setInt(0); // 48 kHz console
    for (const int state : { 0, 1, 2 })
    {
        root->stat->urec->state->setInt(state);
        // From STOP and PPAUSE play/pause asks for PLAY; while playing a
        // marker step asks for it again.
        quillControl_buttonPressed(state == 2 ? 3 : 1);
        EXPECT_EQ(commands(1), Strings{ "/-stat/urec/state 0" }) << "state " << state;
    }
    // One warning for each of the three states, so the repeated request while playing is checked
    // too.
    EXPECT_EQ(alerts.warnings, Strings(3, "Session sample rate does not|match console sample rate..."));
}

TEST_F(QuillControlTest, PreviousMarkerSkipsTheOneJustPassedOnlyWhilePlaying)
{
    setMarkers({ 1000, 2000, 3000 });
    // The position is 300 ms past marker 3. While playing, the step goes on to marker 2, as it
    // would otherwise keep returning to marker 3; when paused, the same position selects marker 3.
    root->stat->urec->etime->setInt(3300);
    root->stat->urec->state->setInt(2);
    quillControl_gotoPrevMarker();
    EXPECT_EQ(commands(1), Strings{ "/-action/selmarker 2" });
    // mpos is the row counted from 0, markerpos the marker number counted from 1.
    EXPECT_EQ(local->urec->mpos->value, 1);
    EXPECT_EQ(root->urec->markerpos->value, 2);

    root->stat->urec->state->setInt(1);
    quillControl_gotoPrevMarker();
    EXPECT_EQ(commands(1), Strings{ "/-action/selmarker 3" });

    // Position 1000 lies exactly on the first marker, which does not count as being before it.
    for (const int position : { 1000, 400 })
    {
        root->stat->urec->etime->setInt(position);
        quillControl_gotoPrevMarker();
        EXPECT_TRUE(commands().empty()) << "nothing before the first marker, position " << position;
    }
}

TEST_F(QuillControlTest, NextMarkerTakesTheFirstOneAfterThePosition)
{
    struct Case
    {
        std::vector<int> markers;
        int position;
        Strings sent;
    };
    // A marker must lie strictly after the position: 2999 finds the one at 3000, but 3000 itself
    // finds none. With position 0 taken as 1, a marker at 0 or 1 is passed over and the one at
    // 5000 is selected.
    const Case cases[] = {
        { { 1, 5000 }, 0, { "/-action/selmarker 2" } }, // position 0 counts as 1
        { { 0, 5000 }, 0, { "/-action/selmarker 2" } },
        { { 1000, 2000, 3000 }, 1500, { "/-action/selmarker 2" } },
        { { 1000, 2000, 3000 }, 2999, { "/-action/selmarker 3" } },
        { { 1000, 2000, 3000 }, 3000, {} },
        { {}, 0, {} },
    };
    for (const Case& c : cases)
    {
        setMarkers(c.markers);
        root->stat->urec->etime->setInt(c.position);
        quillControl_gotoNextMarker();
        EXPECT_EQ(commands(c.sent.size()), c.sent) << "position " << c.position;
    }
}

TEST_F(QuillControlTest, GotoMarkerZeroClearsTheSelectionAndBeyondTheCountSendsNothing)
{
    setMarkers({ 1000, 2000 });
    quillControl_gotoMarker(2);
    EXPECT_EQ(commands(1), Strings{ "/-action/selmarker 2" });

    quillControl_gotoMarker(0);
    EXPECT_EQ(commands(1), Strings{ "/-action/selmarker 0" });
    // Row -1 means that no row is selected, matching marker number 0.
    EXPECT_EQ(local->urec->mpos->value, -1);
    EXPECT_EQ(root->urec->markerpos->value, 0);

    // The earlier calls may have left records in the queue; they are delivered and dropped so that
    // the count of 1 belongs to the refused call.
    settle();
    sink.clear();
    quillControl_gotoMarker(3);
    EXPECT_TRUE(commands().empty());
    settle();
    EXPECT_EQ(sink.count(MSG_NOTIFY, root->urec->markermax), 1) << "the pages redraw the marker list";
}

TEST_F(QuillControlTest, LoadSessionOnlyWhileStoppedOrPausedAndWhenItExists)
{
    root->urec->sessionmax->setInt(4);
    struct Case
    {
        int state;
        int session;
        bool sent;
    };
    // STOP and PPAUSE load, PLAY and REC refuse. Session 5 is refused even when stopped, because
    // the count is 4.
    const Case cases[] = { { 0, 4, true }, { 1, 1, true }, { 2, 1, false }, { 3, 1, false }, { 0, 5, false } };
    for (const Case& c : cases)
    {
        root->stat->urec->state->setInt(c.state);
        settle();
        sink.clear();
        quillControl_loadSession(c.session);
        EXPECT_EQ(commands(c.sent ? 1 : 0), c.sent ? Strings{ "/-action/selsession " + std::to_string(c.session) } : Strings{})
            << "state " << c.state << " session " << c.session;
        settle();
        // A refusal posts one notification of the session count, a load that is sent posts none.
        EXPECT_EQ(sink.count(MSG_NOTIFY, root->urec->sessionmax), c.sent ? 0 : 1);
    }
}

TEST_F(QuillControlTest, LocateHoldsThePositionInsideTheSession)
{
    struct Case
    {
        int span, length, offset, position, delta;
        int expected; // the position stored and sent
    };
    // With length L and offset O, span 1 ends at L - O - 10, so 40000 + 10 is held at 60000 -
    // 20000 - 10 = 39990. Span 2 starts at O + 1 = 20001 and ends at L. Span 3 starts at L - O + 1
    // = 40001.
    const Case cases[] = {
        { 0, 60000, 0, 1000, 10, 1010 },
        { 0, 60000, 0, 59995, 10, 60000 },
        { 1, 60000, 20000, 40000, 10, 39990 }, // at L - O
        { 1, 60000, 20000, 45000, 0, 39990 },
        { 1, 60000, 20000, 30000, -20, 29980 },
        { 2, 60000, 20000, 20000, -10, 20001 },
        { 2, 60000, 20000, 59990, 20, 60000 },
        { 3, 60000, 20000, 40000, -10, 40001 },
        { 3, 60000, 20000, 50000, 20, 50020 },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE("span " + std::to_string(c.span) + " position " + std::to_string(c.position));
        root->urec->sessionspan->setInt(c.span);
        root->urec->sessionlen->setInt(c.length);
        root->urec->sessionoffs->setInt(c.offset);
        root->stat->urec->etime->setInt(c.position);
        quillControl_setLocator(c.delta);
        EXPECT_EQ(root->stat->urec->etime->value, c.expected);
        EXPECT_EQ(commands(1), Strings{ "/-action/setposition " + std::to_string(c.expected) });
    }
}

// 5 - 10 is held at 0. The local position becomes 0, but the command carries 1, so here the stored
// and the sent value differ.
TEST_F(QuillControlTest, ALocateToZeroSendsOne)
{
    root->urec->sessionspan->setInt(0);
    root->urec->sessionlen->setInt(60000);
    root->stat->urec->etime->setInt(5);
    quillControl_setLocator(-10);
    EXPECT_EQ(root->stat->urec->etime->value, 0);
    EXPECT_EQ(commands(1), Strings{ "/-action/setposition 1" });
}

// Both presses send the same value 1, so the command must not be dropped as unchanged.
TEST_F(QuillControlTest, EveryAddMarkerPressIsSent)
{
    quillControl_addNewMarker();
    quillControl_addNewMarker();
    EXPECT_EQ(commands(2), Strings(2, "/-action/addmarker 1"));
}

TEST_F(QuillControlTest, OfflineOnlyTheLocalValuesChange)
{
    com.connected = false;
    setMarkers({ 1000, 2000 });
    root->stat->urec->state->setInt(0);
    // Must come before the record button, which sets the marker count to 0 and would leave no
    // marker 1 to go to. The selected number 1 outlasts that clearing.
    quillControl_gotoMarker(1);
    quillControl_buttonPressed(4);
    quillControl_addNewMarker();
    EXPECT_TRUE(commands().empty());
    EXPECT_EQ(root->stat->urec->state->value, 3);
    EXPECT_EQ(root->urec->markermax->value, 0);
    EXPECT_EQ(root->urec->markerpos->value, 1);
}
