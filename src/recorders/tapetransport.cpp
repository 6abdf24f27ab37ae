/*
 * Turns a press of a transport button into a state to send or a track step, looked up by present
 * state and button in one table. Entries from 0 up are states, negative ones a step or nothing.
 * The press and the state query read the same table, so they agree.
 */
#include "tapetransport.h"

#include "recsend.h"

#include "link/OscSubscription.h"
#include "model/logic.h"
#include "model/root.h"

namespace
{
// What a button does in a state: a state to send, a track step, or nothing.
constexpr int none = -1;
constexpr int prevTrack = -2;
constexpr int nextTrack = -3;

constexpr int buttons = 5;
constexpr int states = 7;
// Rows follow the order of TapeState, columns the button numbers: play/pause (1) in PLAY (2) gives
// tapePause.
constexpr int transportTable[states][buttons] = {
    // stop, play/pause, rewind, fast forward, record
    { tapeStop, tapePlay, prevTrack, nextTrack, tapeRec },           // STOP
    { tapeStop, tapePlay, tapeRewind, tapeFastForward, none },       // PPAUSE
    { tapeStop, tapePause, tapeRewind, tapeFastForward, none },      // PLAY
    { tapeStop, none, prevTrack, nextTrack, tapeRec },               // RPAUSE
    { tapeStop, none, prevTrack, nextTrack, tapeRecPause },          // REC
    { tapeStop, tapePlay, prevTrack, nextTrack, none },              // FF
    { tapeStop, tapePlay, prevTrack, nextTrack, none },              // REW
};

// Two presses of next both send 1, as an unchanged value is sent too.
void stepTrack(int step) { rec_setAndSend(root->action->playtrack, step); }
} // namespace

void rec_tapeButtonPressed(int button)
{
    const int state = root->stat->tape->state->value;
    if (button < 0 || button >= buttons || state < 0 || state >= states)
        return;
    const int action = transportTable[state][button];
    if (action == prevTrack)
        rec_loadPrevTrack();
    else if (action == nextTrack)
        rec_loadNextTrack();
    else if (action != none && action != state && osc_subs != nullptr)
        osc_subs->sendTapeState(action);
}

int rec_transportState(int state, int button)
{
    if (button < 0 || button >= buttons || state < 0 || state >= states)
        return none;
    const int action = transportTable[state][button];
    // Track steps are negative as well, so rewind in STOP (-2) is returned as -1.
    return action >= 0 ? action : none;
}

void rec_loadPrevTrack() { stepTrack(-1); }

void rec_loadNextTrack() { stepTrack(1); }
