// The card recorder's commands: transport, session and marker selection,
// locate. They keep no state of their own: they read and write the
// recorder's parameters in the shared tree and send the console's action
// parameters at once. Message thread, or the MIDI input thread when a user
// button of the control surface calls them.
#pragma once

// Transport buttons, shared with the USB recorder and the main section.
enum QuillButton
{
    quillStop = 0,
    quillPlayPause = 1,
    quillPrevMarker = 2,
    quillNextMarker = 3,
    quillRecord = 4
};

// The card recorder's transport states (/-stat/urec/state).
enum QuillState
{
    quillStateStop = 0,
    quillStatePause = 1,
    quillStatePlay = 2,
    quillStateRec = 3
};

// One press of a transport button. The state asked for is sent even when
// it equals the present one; a request to play a session recorded at
// another sample rate than the console's warns and sends STOP instead.
void quillControl_buttonPressed(int button);
void quillControl_addNewMarker();
// The marker before the position; while playing it has to lie more than
// 400 ms before, so that a second press passes the marker just reached.
void quillControl_gotoPrevMarker();
void quillControl_gotoNextMarker();
// Marker n (1-based; 0 clears the selection). Beyond the session's markers
// nothing is sent and the marker count is notified again for the pages.
void quillControl_gotoMarker(int n);
// Session n, only while stopped or paused and when it exists; otherwise the
// session count is notified again.
void quillControl_loadSession(int n);
// Moves the position by delta ms, held inside the playable part of the
// current session (which may span both SD cards), and sends it (at least 1).
void quillControl_setLocator(int delta);
