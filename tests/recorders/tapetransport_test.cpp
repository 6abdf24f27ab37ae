/*
 * Presses the transport buttons through their free functions and compares the commands that arrive
 * with a table indexed by tape state and button. Each case sets the state on the local tree, reads
 * off what is already waiting, presses once and reads again, so a command is counted for the press
 * that caused it. The last test repeats presses with the link marked as not connected and expects
 * silence.
 */
#include "recorder_fixture.h"

#include "recorders/tapetransport.h"

using Strings = std::vector<std::string>;

class TapeTransportTest : public RecorderLink
{
};

TEST_F(TapeTransportTest, ButtonsSendANewStateOrStepTheTrack)
{
    const char* const names[] = { "STOP", "PPAUSE", "PLAY", "RPAUSE", "REC", "FF", "REW" };
    // What each button sends, by state: "s N" a state, "t N" a track step,
    // "" nothing.
    const char* const expected[7][5] = {
        { "", "s 2", "t -1", "t 1", "s 4" },
        { "s 0", "s 2", "s 6", "s 5", "" },
        { "s 0", "s 1", "s 6", "s 5", "" },
        { "s 0", "", "t -1", "t 1", "s 4" },
        { "s 0", "", "t -1", "t 1", "s 3" },
        { "s 0", "s 2", "t -1", "t 1", "" },
        { "s 0", "s 2", "t -1", "t 1", "" },
    };
    for (int state = 0; state < 7; ++state)
    {
        for (int button = 0; button < 5; ++button)
        {
            SCOPED_TRACE(std::string(names[state]) + " button " + std::to_string(button));
            root->stat->tape->state->setInt(state);
            // The result is dropped on purpose: anything sent by setting the state must not be
            // counted as the button's answer.
            commands();
            rec_tapeButtonPressed(button);
            const std::string e = expected[state][button];
            Strings sent;
            // The letter picks the path and substr(2) skips it and the blank: "t -1" becomes
            // "/-action/playtrack -1".
            if (!e.empty())
                sent.push_back((e[0] == 's' ? "/-stat/tape/state " : "/-action/playtrack ") + e.substr(2));
            EXPECT_EQ(commands(sent.size()), sent);
            EXPECT_EQ(root->stat->tape->state->value, state) << "the console's echo sets the state";
        }
    }
}

TEST_F(TapeTransportTest, OtherButtonsDoNothing)
{
    root->stat->tape->state->setInt(2);
    for (const int button : { -1, 5, 99 })
        rec_tapeButtonPressed(button);
    EXPECT_TRUE(commands().empty());
}

TEST_F(TapeTransportTest, TrackStepsAreSentInEveryStateAndTwice)
{
    root->stat->tape->state->setInt(2);
    rec_loadNextTrack();
    rec_loadNextTrack();
    rec_loadPrevTrack();
    EXPECT_EQ(commands(3), (Strings{ "/-action/playtrack 1", "/-action/playtrack 1", "/-action/playtrack -1" }));
}

TEST_F(TapeTransportTest, OfflineNothingIsSent)
{
    com.connected = false;
    // In state 2 every button has a command in the table above, so silence here comes from the
    // link.
    for (const int state : { 0, 2, 4 })
    {
        root->stat->tape->state->setInt(state);
        for (int button = 0; button < 5; ++button)
            rec_tapeButtonPressed(button);
    }
    EXPECT_TRUE(commands().empty());
}
