// The card recorder's commands: transport, session and marker selection,
// locate. They keep no state of their own: they read and write the
// recorder's parameters in the shared tree and send the console's action
// parameters at once. Message thread, or the MIDI input thread when a user
// button of the control surface calls them.
#pragma once

class Cparam;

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

// The card's recording options, shared with the card setup page. The
// option values are the indices.
extern const char* playbackText[2];
extern const char* routingText[3];
extern const char* selectText[2];
extern const char* channelsText[3];

// What the option groups call with the pressed index. Playback source and
// SD card choice are refused unless stopped, the track count while
// recording: the refusal warns and notifies the stored value again, so
// that the group presses it once more.
void cbSendPlayback(int i);
// The group has stored the choice itself; it is sent while the link is up.
void cbSendRouting(int i);
void cbSendSelect(int i);
void cbSendTracks(int i);

// The size in GB that an SD card's information text begins with ("128GB"
// is 128): all its leading digits, 0 when it begins with none.
int quill_cardSize(const char* info);
// Cards of this size and above are erased rather than formatted.
constexpr int quillEraseSize = 33;
// The selected SD card (/-prefs/card/URECsdsel): 0 SD-1, 1 SD-2.
int quill_selectedCard();
// State, information text and size of card 0 (SD-1) or 1 (SD-2).
Cparam* quill_cardState(int card);
Cparam* quill_cardInfo(int card);
Cparam* quill_cardSizeParam(int card);
// "Erase" for a card of quillEraseSize GB and more, else "Format".
const char* quill_formatLabel(int card);

// The SD card states (/-urec/sd1state, /-urec/sd2state).
enum QuillCardState
{
    quillCardNone = 0,
    quillCardReady = 1,
    quillCardProtect = 2,
    quillCardErase = 3,
    quillCardError = 4
};

// The format button of the card pages: refused with a warning unless the
// console is connected, the selected card is READY and the recorder neither
// plays nor records; asks
// "Format" or "Erase" by the card's size; on confirmation sends
// /-action/formatcard 1 and opens the wait below.
void quillControl_formatCard();

class ProgressWork;
// The wait after a format command, on the progress window's thread: the bar
// runs without end while the selected card reports ERASE (looked at after
// 500 ms, then every 200 ms, until Cancel), then shows full for 1 s. It
// only reads the tree.
void quill_formatWait(ProgressWork& work);
