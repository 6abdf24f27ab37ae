/*
 * Turns presses and choices for the card recorder into parameter values sent to the console:
 * transport, markers, sessions, locator, card options and formatting. Most actions read the
 * present state from the parameter tree, settle on a value and pass it to rec_setAndSend, while
 * several refused ones notify the unchanged parameter instead. Marker steps search by time and end
 * in quillControl_gotoMarker. Formatting sends its command after a confirmation and then starts a
 * job that polls the card's state.
 */
#include "quillcontrol.h"

#include "progresswait.h"
#include "recsend.h"

#include "link/OscCom.h"
#include "model/application.h"
#include "model/latin1.h"
#include "model/local.h"
#include "model/logic.h"
#include "model/prefs.h"
#include "model/root.h"
#include "widgets/alertbox.h"

#include <algorithm>
#include <string>

namespace
{
// A marker passed less than this long ago while playing counts as the
// position itself.
constexpr int playingThresholdMs = 400;
// Where the first part of a spanning session has to stop short of its end.
constexpr int spanEndMarginMs = 10;

// Marker numbers start at 1 and the array at 0, so a number below 1 would read outside it.
int markerTime(int number) { return root->urec->marker[number - 1]->time->value; }

// Marker numbers held to the entries the tree has.
int markerCount() { return std::clamp(root->urec->markermax->value, 0, Curechelper::entries); }

int transportState() { return root->stat->urec->state->value; }

void renotify(Cparam* p) { p->notify(p); }

// PLAY unless the session's sample rate differs from the console's.
int playOrWarn()
{
    // A mismatch gives STOP rather than the present state, so pressing play in pause with the
    // wrong rate also ends the pause.
    if (root->urec->srate->value != root->prefs->clockrate->value)
    {
        alert_show_warning("Session sample rate does not", "match console sample rate...");
        return quillStateStop;
    }
    return quillStatePlay;
}

// The state each button asks for, by present state; -1 stands for PLAY
// after the sample-rate test.
constexpr int playChecked = -1;
// The transport state's number picks the row and the button's number the column. In the last row
// every button except stop keeps the recording going.
constexpr int targetState[4][5] = {
    // stop, play/pause, previous, next, record
    { quillStateStop, playChecked, quillStateStop, quillStateStop, quillStateRec },
    { quillStateStop, playChecked, quillStatePause, quillStatePause, quillStatePause },
    { quillStateStop, quillStatePause, playChecked, playChecked, playChecked },
    { quillStateStop, quillStateRec, quillStateRec, quillStateRec, quillStateRec },
};

int targetFor(int state, int button)
{
    // Any other button asks for the present state again.
    const int target = button >= 0 && button <= quillRecord ? targetState[state][button]
                                                            : (state == quillStatePlay ? playChecked : state);
    // The rate is tested only when the outcome is PLAY, so no other press can raise the warning.
    return target == playChecked ? playOrWarn() : target;
}

// The position held inside the playable part of the current session.
int correctedPosition(int p)
{
    // With length 60000 and offset 20000 the first part ends at 40000. Span 1 turns 45000 into
    // 39990, span 2 turns 15000 into 20001, and span 3 turns 15000 into 40001. Without a span only
    // the upper end is held, so the caller has to take care of the lower one.
    const Curechelper* u = root->urec;
    const int length = u->sessionlen->value;
    const int offset = u->sessionoffs->value;
    const int firstPartEnd = length - offset;
    switch (u->sessionspan->value)
    {
    case 1:
        return p >= firstPartEnd ? firstPartEnd - spanEndMarginMs : p;
    case 2:
        return p > length ? length : (p <= offset ? offset + 1 : p);
    case 3:
        return p > length ? length : (p <= firstPartEnd ? firstPartEnd + 1 : p);
    default:
        return p > length ? length : p;
    }
}

void selectAndGo(int number)
{
    // mpos counts from 0 and marker numbers from 1. The number is read back from mpos, so the
    // marker sent is the one actually stored there.
    local->urec->mpos->setInt(number - 1);
    quillControl_gotoMarker(local->urec->mpos->value + 1);
}
} // namespace

void quillControl_buttonPressed(int button)
{
    if (button == quillPrevMarker)
        quillControl_gotoPrevMarker();
    else if (button == quillNextMarker)
        quillControl_gotoNextMarker();
    // Keeps an unexpected state value inside the rows of targetState, which targetFor indexes
    // without a check.
    const int state = std::clamp(transportState(), 0, static_cast<int>(quillStateRec));
    const int target = targetFor(state, button);
    rec_setAndSend(root->stat->urec->state, target);
    // Compares the state read before the send. A recording started from stop begins with no
    // markers, while one that is already running keeps its count.
    if (state == quillStateStop && target == quillStateRec)
        root->urec->markermax->setInt(0);
}

void quillControl_addNewMarker() { rec_setAndSend(root->action->addmarker, 1); }

void quillControl_gotoPrevMarker()
{
    // With markers at 1000 and 5000 and the position at 5200, playing goes back to 1000, since 200
    // is within the threshold; in any other state the step goes to 5000. The search runs down from
    // the highest number, and nothing is sent when no marker qualifies.
    const int threshold = transportState() == quillStatePlay ? playingThresholdMs : 0;
    const int position = root->stat->urec->etime->value;
    for (int i = markerCount(); i >= 1; --i)
    {
        if (position - markerTime(i) > threshold)
        {
            selectAndGo(i);
            return;
        }
    }
}

void quillControl_gotoNextMarker()
{
    const int etime = root->stat->urec->etime->value;
    // At the very start the position counts as 1, so a marker at time 1 is not taken as lying
    // ahead.
    const int position = etime == 0 ? 1 : etime;
    // The last marker is the fallback when no earlier one lies ahead. For times 1000, 5000 and
    // 9000, position 6000 gives marker 3, and position 9500 also ends at 3 but fails the final
    // test. Without markers the lower limit of 1 keeps the array index valid.
    const int last = std::max(markerCount(), 1);
    int next = last;
    for (int j = 1; j < last; ++j)
    {
        if (markerTime(j) > position)
        {
            next = j;
            break;
        }
    }
    if (markerTime(next) > position)
        selectAndGo(next);
}

void quillControl_gotoMarker(int n)
{
    Curechelper* u = root->urec;
    // Only the upper end is tested, so callers must pass 1 or more. A number beyond the count
    // leaves the selection parameters below untouched.
    if (n > u->markermax->value)
    {
        renotify(u->markermax);
        return;
    }
    local->urec->mpos->setInt(n - 1);
    u->markerpos->setInt(n);
    rec_setAndSend(root->action->selmarker, n);
}

void quillControl_loadSession(int n)
{
    const int state = transportState();
    Cparam* sessions = root->urec->sessionmax;
    if ((state == quillStateStop || state == quillStatePause) && n <= sessions->value)
        rec_setAndSend(root->action->selsession, n);
    else
        renotify(sessions);
}

void quillControl_setLocator(int delta)
{
    Cparam* etime = root->stat->urec->etime;
    etime->adjust(delta);
    // The corrected value is written back before sending, so the tree holds the playable position.
    // A position of 0 stays 0 in the tree but goes out as 1.
    const int p = correctedPosition(etime->value);
    if (p != etime->value)
        etime->setInt(p);
    rec_setAndSend(root->action->setposition, std::max(p, 1));
}

// ---------------------------------------------------------------- options

const char* playbackText[2] = { "SD-Card", "USB-Interface" };
const char* routingText[3] = { "Recording", "Playback", "Automatic" };
const char* selectText[2] = { "SD-1", "SD-2" };
const char* channelsText[3] = { "32-Channel", "16-Channel", "8-Channel" };

namespace
{
// Sends v to p when allowed; otherwise warns and lets the group show the
// stored value again.
void sendOrRefuse(Cparam* p, int v, bool allowed)
{
    if (allowed)
    {
        rec_setAndSend(p, v);
        return;
    }
    alert_show_warning("SD-Card in use!", "Please stop recorder first...");
    renotify(p);
}
} // namespace

void cbSendPlayback(int i) { sendOrRefuse(root->prefs->card->URECplayb, i, transportState() == quillStateStop); }

// Uses neither the index nor the transport state: the parameter goes out with the value it already
// holds.
void cbSendRouting(int) { osc::sendDirect(root->prefs->card->URECrout); }

void cbSendSelect(int i) { sendOrRefuse(root->prefs->card->URECsdsel, i, transportState() == quillStateStop); }

// Refused only during recording, whereas the playback source and the card choice need a full stop.
void cbSendTracks(int i) { sendOrRefuse(root->prefs->card->URECtracks, i, transportState() != quillStateRec); }

// ---------------------------------------------------------------- SD cards

int quill_cardSize(const char* info)
{
    // Held below the parameter's own ceiling long before an int could
    // overflow.
    constexpr int ceiling = 1000000;
    // Reads leading digits only: "32 GB" gives 32, and null or text that starts otherwise gives 0.
    // The limit applies at every digit, so the product never exceeds 10000009.
    int size = 0;
    for (const char* c = info; c != nullptr && *c >= '0' && *c <= '9'; ++c)
        size = std::min(size * 10 + (*c - '0'), ceiling);
    return size;
}

int quill_selectedCard() { return root->prefs->card->URECsdsel->value == 0 ? 0 : 1; }

Cparam* quill_cardState(int card) { return card == 0 ? root->urec->sd1state : root->urec->sd2state; }

Cparam* quill_cardInfo(int card) { return card == 0 ? root->urec->sd1info : root->urec->sd2info; }

Cparam* quill_cardSizeParam(int card) { return card == 0 ? local->urec->size1 : local->urec->size2; }

const char* quill_formatLabel(int card)
{
    return quill_cardSizeParam(card)->value >= quillEraseSize ? "Erase" : "Format";
}

void quillControl_formatCard()
{
    const int card = quill_selectedCard();
    const int state = transportState();
    // Offline nothing reaches a card, and a progress bar would say otherwise.
    if (!app_connected())
    {
        alert_show_warning("Can't format SD-Card!", "Go online...");
        return;
    }
    if (quill_cardState(card)->value != quillCardReady)
    {
        alert_show_warning("Can't format SD-Card!", latin1_textOf(quill_cardInfo(card)).toRawUTF8());
        return;
    }
    if (state == quillStatePlay || state == quillStateRec)
    {
        alert_show_warning("SD-Card in use!", "Please stop recorder first.");
        return;
    }
    const char* word = quill_formatLabel(card);
    const std::string title = std::string(word) + " SD-" + std::to_string(card + 1) + "?";
    // Only choice 0, the format or erase button, goes on; any other answer leaves the card alone.
    if (alert_show_choice(title.c_str(), "All data will be deleted!", { word, "Cancel" }) != 0)
        return;
    rec_setAndSend(root->action->formatcard, 1);
    progress_launch("Erasing SD-Card...", quill_formatWait);
}

void quill_formatWait(ProgressWork& work)
{
    constexpr double endless = 2.0;
    work.setProgress(endless);
    // Gives the console time to report the erase; otherwise the loop could still see the earlier
    // state and end at once.
    work.pause(500);
    // The selected card is looked up on every turn. Cancel ends only this wait, as nothing is sent
    // to the console to stop the erase.
    while (!work.shouldStop() && quill_cardState(quill_selectedCard())->value == quillCardErase)
        work.pause(200);
    work.setProgress(1.0);
    // Leaves the full bar visible for a moment, because the window closes once the job returns.
    work.pause(1000);
}
