// The recorder buttons as the console hears them. Run in a private network
// namespace.
#include "recorders/recorder_fixture.h"

#include "setup/useractions.h"
#include "setup/usercode.h"

#include <cstdio>
#include <cstring>

using Strings = std::vector<std::string>;

// Each test sets a recorder's state in root->stat, presses one assigned button and compares what
// the console hears with a table or a fixed list. press() stores a code in the button at set 0,
// switches the assignment on and then fires user_button, so the whole path from code to command
// runs. A state that is already current must send nothing, which is why the tables hold the
// resulting state and not a command.
class UserRecorderTest : public RecorderLink
{
protected:
    void press(const char* code)
    {
        root->config->userBtn[0][0]->setString(code, static_cast<int>(std::strlen(code)));
        user_assignctrl(true, 0, 0, 0);
        // The result is dropped on purpose: whatever storing and assigning the code sent must not
        // count among the commands compared after the press.
        commands();
        user_button(0, 0, 0);
    }
};

TEST_F(UserRecorderTest, UsbButtonsSendOnlyANewState)
{
    // The state each button asks for, by state now (STOP, PPAUSE, PLAY,
    // RPAUSE, REC, FF, REW).
    const int next[8][7] = {
        { 0, 0, 0, 0, 0, 0, 0 }, { 2, 2, 2, 3, 4, 5, 6 }, { 4, 1, 2, 4, 4, 5, 6 }, { 0, 1, 1, 3, 3, 5, 6 },
        { 2, 2, 0, 3, 4, 5, 6 }, { 2, 2, 1, 3, 4, 5, 6 }, { 4, 1, 2, 4, 0, 5, 6 }, { 4, 1, 2, 4, 3, 5, 6 },
    };
    // The table has rows for T0 to T7 only; T8 and T9 run too and must send no command in any
    // state.
    for (int number = 0; number < 10; ++number)
    {
        for (int state = 0; state < 7; ++state)
        {
            SCOPED_TRACE("T" + std::to_string(number) + " in state " + std::to_string(state));
            root->stat->tape->state->setInt(state);
            const std::string code = "T" + std::to_string(number);
            press(code.c_str());
            // T2 in STOP expects state 4, as next[2][0] is 4; in REC next[2][4] is also 4, so the
            // list stays empty.
            Strings sent;
            if (number < 8 && next[number][state] != state)
                sent.push_back("/-stat/tape/state " + std::to_string(next[number][state]));
            EXPECT_EQ(commands(sent.size()), sent);
        }
    }
}

TEST_F(UserRecorderTest, CardTransportButtonsSendOnlyANewState)
{
    // By state now (STOP, PPAUSE, PLAY, REC).
    const int next[6][4] = { { 0, 0, 0, 0 }, { 2, 2, 2, 3 }, { 3, 1, 2, 3 },
                             { 0, 1, 1, 3 }, { 2, 2, 0, 3 }, { 2, 2, 1, 3 } };
    for (int number = 0; number < 6; ++number)
    {
        for (int state = 0; state < 4; ++state)
        {
            SCOPED_TRACE("U0" + std::to_string(number) + " in state " + std::to_string(state));
            root->stat->urec->state->setInt(state);
            const std::string code = "U0" + std::to_string(number);
            press(code.c_str());
            Strings sent;
            if (next[number][state] != state)
                sent.push_back("/-stat/urec/state " + std::to_string(next[number][state]));
            EXPECT_EQ(commands(sent.size()), sent);
            // The node must hold the new state after the press as well, since the next press
            // decides by it.
            EXPECT_EQ(root->stat->urec->state->value, next[number][state]);
        }
    }
}

TEST_F(UserRecorderTest, PlayMarkerRemembersThePositionAndComesBackToIt)
{
    root->stat->urec->state->setInt(0);
    root->stat->urec->etime->setInt(42000);
    press("U09");
    EXPECT_EQ(commands(1), Strings{ "/-stat/urec/state 2" });
    EXPECT_EQ(local->urec->mktime->value, 42000);
    // Moving the position away from 42000 shows that the second press returns to the remembered
    // position and not to the current one.
    root->stat->urec->etime->setInt(50000);
    press("U09");
    EXPECT_EQ(commands(2), (Strings{ "/-action/setposition 42000", "/-stat/urec/state 1" }));
}

TEST_F(UserRecorderTest, MarkerButtonsWhileRecording)
{
    // Position 3000 lies between the two markers, so a previous marker does exist and only the
    // recording state keeps U07 silent.
    setMarkers({ 1000, 5000 });
    root->stat->urec->etime->setInt(3000);
    root->stat->urec->state->setInt(3);
    press("U07");
    EXPECT_TRUE(commands().empty()) << "no previous marker while recording";
    press("U06");
    EXPECT_EQ(commands(1).size(), 1u) << "a marker is added in every state";
}
