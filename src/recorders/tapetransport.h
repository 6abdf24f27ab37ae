// The USB recorder's transport as the main section, the key commands and
// the control surface work it: one press of a transport button, and the
// steps to the previous and next track.
#pragma once

// The USB recorder's transport states (/-stat/tape/state).
enum TapeState
{
    tapeStop = 0,
    tapePause = 1,
    tapePlay = 2,
    tapeRecPause = 3,
    tapeRec = 4,
    tapeFastForward = 5,
    tapeRewind = 6
};

// Button 0 stop, 1 play/pause, 2 rewind, 3 fast forward, 4 record. Sends
// the new state, or steps the track where winding makes no sense; a state
// equal to the present one is never sent. Other numbers do nothing.
void rec_tapeButtonPressed(int button);
// The state the button asks for in state, or -1 where it asks for none (it
// does nothing, or steps the track); -1 for numbers outside the table.
int rec_transportState(int state, int button);
void rec_loadPrevTrack();
void rec_loadNextTrack();
