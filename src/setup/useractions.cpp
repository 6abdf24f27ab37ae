// A user button drives the recorders and the console show, and a user
// encoder is drawn on the control surface: these actions call into those
// subsystems directly, none of which knows of the user controls.
#include "useractions.h"

#include "usercode.h"

#include "link/LinkClock.h"
#include "link/OscCom.h"
#include "link/OscSubscription.h"
#include "link/TickNeed.h"
#include "midi/SurfaceInput.h"
#include "midi/SurfaceRemote.h"
#include "model/guiprefs.h"
#include "model/local.h"
#include "model/midiremote.h"
#include "model/prefs.h"
#include "model/root.h"
#include "recorders/quillcontrol.h"
#include "recorders/recsend.h"
#include "show/scenes.h"

#include <algorithm>
#include <cctype>
#include <cstring>

namespace
{
constexpr int screens = Cstate::screens;
constexpr int chanScreen = 0;
constexpr int fxScreen = 5;
constexpr int sendsOnFader = 0xFF00;
constexpr int mainLR = 70;
constexpr int mainMC = 71;
constexpr int busmasterMainLR = 16;
constexpr int busmasterMainMC = 17;

// The view (screen + 256 * page) shown before a jump last went to each screen.
int scr_lastview[screens] = {};

TickNeed tapTicks;

bool validButton(int set, int n) { return set >= 0 && set < userSets && n >= 0 && n < userButtons; }

void setLamp(int set, int n, bool on)
{
    userbtns[set][n].lamp = on;
    local->user->buttonstate[userButtons * set + n]->setInt(on ? 1 : 0);
}

int currentScreen() { return root->stat->screen->value; }

int pageOf(int screen) { return screen >= 0 && screen < screens ? root->stat->page[screen]->value : 0; }

bool isOn(const Cparam* p) { return p != nullptr && p->value != 0; }

// The effect layer shown on effect page p (1-8: slots FX1-FX8), or null.
Cparam* fxlayerOfPage(int p) { return p >= 1 && p <= 8 ? local->effects[p - 1]->fxlayer : nullptr; }

// --- recorders --------------------------------------------------------------

// The USB recorder's new state by button number (rows) and the state now
// (columns STOP, PPAUSE, PLAY, RPAUSE, REC, FF, REW).
constexpr int tapeStates = 7;
constexpr int tapeNext[8][tapeStates] = {
    { 0, 0, 0, 0, 0, 0, 0 }, // "USB Stop"
    { 2, 2, 2, 3, 4, 5, 6 }, // "USB Play"
    { 4, 1, 2, 4, 4, 5, 6 }, // "USB Record"
    { 0, 1, 1, 3, 3, 5, 6 }, // "USB Pause"
    { 2, 2, 0, 3, 4, 5, 6 }, // "USB PlayStop"
    { 2, 2, 1, 3, 4, 5, 6 }, // "USB PlayPause"
    { 4, 1, 2, 4, 0, 5, 6 }, // "USB RecStop"
    { 4, 1, 2, 4, 3, 5, 6 }, // "USB RecPause"
};

void usbButton(int number)
{
    const int state = root->stat->tape->state->value;
    if (number < 0 || number >= 8 || state < 0 || state >= tapeStates)
        return;
    // The tree follows the console's echo.
    const int next = tapeNext[number][state];
    if (next != state && osc_subs != nullptr)
        osc_subs->sendTapeState(next);
}

// The card recorder's new state for buttons 0-5 by the state now (columns
// STOP, PPAUSE, PLAY, REC).
constexpr int cardStates = 4;
constexpr int cardNext[6][cardStates] = {
    { 0, 0, 0, 0 }, // "SD Stop"
    { 2, 2, 2, 3 }, // "SD Play"
    { 3, 1, 2, 3 }, // "SD Record"
    { 0, 1, 1, 3 }, // "SD Pause"
    { 2, 2, 0, 3 }, // "SD Play/Stop"
    { 2, 2, 1, 3 }, // "SD Play/Pause"
};

// "Play Marker": while playing, go back to the remembered position and
// pause there; otherwise remember the position and play.
int playMarker(int state)
{
    if (state == quillStatePlay)
    {
        rec_setAndSend(root->action->setposition, local->urec->mktime->value);
        return quillStatePause;
    }
    local->urec->mktime->setInt(root->stat->urec->etime->value);
    return state < quillStateRec ? quillStatePlay : state;
}

// Markers, sessions and the two switches, none of them while recording.
void cardCommand(int number)
{
    switch (number)
    {
    case 7:
        quillControl_gotoPrevMarker();
        break;
    case 8:
        quillControl_gotoNextMarker();
        break;
    case 10:
        quillControl_gotoMarker(local->urec->marker->value);
        break;
    case 11:
        quillControl_loadSession(local->urec->session->value);
        break;
    case 12:
        root->prefs->card->URECplayb->flip();
        break;
    case 13:
        root->config->routing->routswitch->flip();
        break;
    default:
        break;
    }
}

void cardButton(int number)
{
    const int state = root->stat->urec->state->value;
    if (number < 0 || number > 13 || state < 0 || state >= cardStates)
        return;
    if (number == 6)
    {
        quillControl_addNewMarker();
        return;
    }
    if (number < 6 || number == 9)
    {
        const int next = number == 9 ? playMarker(state) : cardNext[number][state];
        if (next != state)
            rec_setAndSend(root->stat->urec->state, next);
        return;
    }
    if (state != quillStateRec)
        cardCommand(number);
}

// --- scenes, snippets and cues of the console show --------------------------

void showButton(int number)
{
    const Cshowfile* show = root->show->showfile;
    auto load = [](const char* type, int index) {
        if (osc_comm != nullptr)
            osc_comm->send_load_command(type, index, 0, 0);
        local->undopoint->setInt(2);
    };
    if (number >= 0 && number < Cshowfile::sceneCount)
    {
        if (isOn(show->scenes[number]->hasdata))
            load("scene", number);
    }
    else if (number >= 200 && number < 200 + Cshowfile::snippetCount)
    {
        if (isOn(show->snippets[number - 200]->hasdata))
            load("snippet", number - 200);
    }
    else if (number >= 400 && number < 400 + Cshowfile::cueCount)
        scenes_console_loadCue(number - 400);
}

void sessionOrMarker(int number)
{
    if (number >= 0 && number < 100)
        quillControl_loadSession(number + 1);
    else if (number >= 100 && number < 200)
        quillControl_gotoMarker(number - 99);
}

// --- page jumps -------------------------------------------------------------

void selectStrip(int strip)
{
    root->stat->selidx->setInt(strip);
    root->stat->sendsonfader->setInt(0);
}

void showLayer(int page, int strip)
{
    Cparam* layer = fxlayerOfPage(page);
    if (layer != nullptr && strip >= 1)
        layer->setInt(strip - 1);
}

void sendsOnFaderButton(int strip)
{
    Cstate* stat = root->stat;
    if (stat->selidx->value == strip && isOn(stat->sendsonfader))
    {
        stat->sendsonfader->setInt(0);
        return;
    }
    if (strip == mainLR || strip < 0 || strip > mainMC)
        return;
    stat->selidx->setInt(strip);
    if (strip < 48)
    {
        stat->page[chanScreen]->setInt(5); // "MIX"
        stat->screen->setInt(chanScreen);
        local->busmaster->setInt(busmasterMainLR);
    }
    else if (strip < 64)
        local->busmaster->setInt(strip - 48);
    else
        local->busmaster->setInt(strip == mainMC ? busmasterMainMC : busmasterMainLR);
    stat->sendsonfader->setInt(1);
}

void jumpTo(int screen, int page, int strip)
{
    scr_jump(screen, page);
    if (screen == chanScreen)
        selectStrip(strip);
    else if (screen == fxScreen)
        showLayer(page, strip);
}

// A second press of the button of the view now shown: select another strip
// or layer, or go back to the view before the first press.
void jumpAgain(int screen, int page, int strip)
{
    if (screen == chanScreen)
    {
        if (root->stat->selidx->value != strip)
            jumpTo(screen, page, strip);
        else
            scr_return(screen);
        return;
    }
    const Cparam* layer = fxlayerOfPage(page);
    if (screen == fxScreen && layer != nullptr && strip >= 1 && layer->value != strip - 1)
        jumpTo(screen, page, strip);
    else
        scr_return(screen);
}

void pageJumpButton(int number)
{
    const int strip = number / 65536;
    const int page = (number / 256) % 256;
    int screen = number % 256;
    if (screen >= 10)
        screen = 0;
    if (number % 65536 == sendsOnFader)
    {
        sendsOnFaderButton(strip);
        return;
    }
    const Cstate* stat = root->stat;
    if (!isOn(root->prefs->viewrtn) || currentScreen() != screen)
        jumpTo(screen, page, strip);
    else if (isOn(stat->sendsonfader) && screen == chanScreen)
        jumpTo(screen, page, strip);
    else if (pageOf(screen) != page)
        jumpTo(screen, page, strip);
    else
        jumpAgain(screen, page, strip);
}

bool pageJumpLit(int number)
{
    const Cstate* stat = root->stat;
    const int screen = currentScreen();
    const int page = pageOf(screen);
    const int selected = stat->selidx->value;
    if (number % 65536 == sendsOnFader)
        return number == selected * 65536 + sendsOnFader && isOn(stat->sendsonfader);
    const int view = page * 256 + screen + (screen == chanScreen ? selected * 65536 : 0);
    const Cparam* layer = fxlayerOfPage(page);
    if (screen == fxScreen && layer != nullptr && number / 65536 >= 1)
        return number == (layer->value + 1) * 65536 + page * 256 + fxScreen;
    return number == view;
}

// Every page-jump lamp of all three sets against the view now shown.
void updatePageJumpLamps()
{
    for (int set = 0; set < userSets; ++set)
        for (int n = 0; n < userButtons; ++n)
            if (userbtns[set][n].letter == 'P')
                setLamp(set, n, pageJumpLit(userbtns[set][n].number));
}

// --- effect buttons ---------------------------------------------------------

// One press of an effect button: a switch toggles; a time or rate takes the
// tempo tapped.
void effectButton(UserButton& b)
{
    if (b.bound != nullptr)
        tap_press(b.tempo, b.bound, osc::millis(), isOn(root->guiprefs->tapflash));
    user_followBlinking();
}

void showTapLamp(int set, int n, TapLamp lamp)
{
    if (lamp != TapLamp::Keep)
        setLamp(set, n, lamp == TapLamp::On);
}

// An effect button's lamp: a switch shows its value; a time or rate blinks
// at its period once tapped, when that period can be tapped at all.
void effectLamp(int set, int n)
{
    UserButton& b = userbtns[set][n];
    showTapLamp(set, n, tap_follow(b.tempo, b.bound));
    user_followBlinking();
}

// --- lamps ------------------------------------------------------------------

bool tapeLamp(int number)
{
    switch (root->stat->tape->state->value)
    {
    case 0:
        return number == 0;
    case 2:
        return number == 1 || number == 4 || number == 5;
    case 4:
        return number == 2 || number == 6 || number == 7;
    case 1:
    case 3:
        return number == 3;
    default:
        return false;
    }
}

bool cardLamp(const UserButton& b)
{
    if (b.number == 12 || b.number == 13)
        return b.bound != nullptr && b.bound->value > 0;
    switch (root->stat->urec->state->value)
    {
    case 0:
        return b.number == 0;
    case 2:
        return b.number == 1 || b.number == 4 || b.number == 5 || b.number == 9;
    case 3:
        return b.number == 2;
    case 1:
        return b.number == 3;
    default:
        return false;
    }
}

bool showLamp(int number)
{
    static constexpr int base[3] = { 400, 0, 200 }; // "CUES", "SCENES", "SNIPPETS"
    const int control = root->prefs->show_control->value;
    if (control < 0 || control > 2)
        return false;
    return number == base[control] + root->show->current->value;
}

bool boundLamp(const UserButton& b)
{
    const Cparam* p = b.bound;
    if (p == nullptr)
        return false;
    switch (b.letter)
    {
    case 'A':
        return p->value > 0;
    case 'M':
    case 'R':
        return p->value >= 64;
    case 'O':
        // Strips and DCAs light when muted, mute groups when on.
        return b.number < 80 ? p->value == 0 : p->value != 0;
    default: // 'I'
        return p->value != 0;
    }
}

// --- the surface ------------------------------------------------------------

// Copies text into out, keeping its first character and dropping the
// characters in drop after it when it is seven characters or longer.
void compacted(const char* text, const char* drop, char (&out)[32])
{
    std::strncpy(out, text, sizeof out - 1);
    out[sizeof out - 1] = 0;
    if (std::strlen(out) < 7)
        return;
    char* end = std::remove_if(out + 1, out + std::strlen(out), [drop](char c) { return std::strchr(drop, c) != nullptr; });
    *end = 0;
}

void sendCell(int position, const char* text)
{
    uint8_t message[15] = { 0xF0, 0x00, 0x00, 0x66, 0x14, 0x12, static_cast<uint8_t>(position) };
    const size_t length = std::min<size_t>(std::strlen(text), 6);
    for (size_t i = 0; i < 6; ++i)
        message[7 + i] = static_cast<uint8_t>(i < length ? text[i] : ' ');
    message[13] = '|';
    message[14] = 0xF7;
    midi_sendSysExMessage(message);
}
} // namespace

void scr_jump(int screen, int page)
{
    Cstate* stat = root->stat;
    stat->utils->setInt(0);
    if (screen < 0 || screen >= screens)
        return;
    if (screen != 0 || page != 0)
    {
        const int now = currentScreen();
        if (now != screen && now >= 0 && now < screens)
            scr_lastview[screen] = now + 256 * pageOf(now);
    }
    else
        std::fill(std::begin(scr_lastview), std::end(scr_lastview), 0);
    stat->page[screen]->setInt(page);
    stat->screen->setInt(screen);
}

void scr_return(int screen)
{
    Cstate* stat = root->stat;
    stat->utils->setInt(0);
    if (screen < 0 || screen >= screens)
        return;
    const int view = scr_lastview[screen];
    const int target = view % 256 < screens ? view % 256 : 0;
    stat->page[target]->setInt(view / 256);
    stat->screen->setInt(target);
}

void user_button(int set, int n, int)
{
    if (!validButton(set, n))
        return;
    UserButton& b = userbtns[set][n];
    switch (b.letter)
    {
    case 'A':
    case 'I':
    case 'O':
        if (b.bound != nullptr)
            b.bound->setInt(b.bound->value == 0 ? 1 : 0);
        break;
    case 'M':
        if (b.bound == nullptr)
            break;
        // A push message goes up and back, so that every press is a change
        // that the lamp and the shared value nodes follow.
        if (std::isupper(static_cast<unsigned char>(root->stat->userpar[userButtons * set + n]->msgtype)))
        {
            b.bound->setInt(127);
            b.bound->setInt(0);
        }
        else
            b.bound->setInt(b.bound->value < 64 ? 127 : 0);
        break;
    case 'L':
        sessionOrMarker(b.number);
        break;
    case 'S':
        showButton(b.number);
        break;
    case 'T':
        usbButton(b.number);
        break;
    case 'U':
        cardButton(b.number);
        break;
    case 'P':
        pageJumpButton(b.number);
        break;
    case 'X':
        effectButton(b);
        break;
    default:
        break;
    }
}

void user_updatebtn(int set, int n)
{
    if (!validButton(set, n))
        return;
    const UserButton& b = userbtns[set][n];
    switch (b.letter)
    {
    case 'A':
    case 'I':
    case 'M':
    case 'R':
    case 'O':
        setLamp(set, n, boundLamp(b));
        break;
    case 'S':
        setLamp(set, n, showLamp(b.number));
        break;
    case 'T':
        setLamp(set, n, tapeLamp(b.number));
        break;
    case 'U':
        setLamp(set, n, cardLamp(b));
        break;
    case 'P':
        updatePageJumpLamps();
        break;
    case 'X':
        effectLamp(set, n);
        break;
    default:
        setLamp(set, n, false);
        break;
    }
}

void user_blinkStep(int set)
{
    if (set < 0 || set >= userSets)
        return;
    const juce::uint32 now = osc::millis();
    for (int n = 0; n < userButtons; ++n)
        if (userbtns[set][n].letter == 'X')
            showTapLamp(set, n, tap_tick(userbtns[set][n].tempo, now));
    user_followBlinking();
}

void user_followBlinking()
{
    bool blinking = false;
    for (const auto& set : userbtns)
        for (const UserButton& b : set)
            blinking = blinking || (b.letter == 'X' && tap_blinking(b.tempo));
    tapTicks.set(blinking);
}

void user_midicontrol_encoder(int n)
{
    const int set = root->stat->userbank->value;
    if (set < 0 || set >= userSets || n < 0 || n >= 8)
        return;
    if (n < userEncoders)
        user_bindSelected(set, n);
    // Odd encoder modes are the user-encoder modes.
    if (!isOn(root->prefs->remoteEnable) || local->midi->encoder->value % 2 == 0)
        return;
    const Cparam* p = n < userEncoders ? userencs[set][n].bound : nullptr;
    if (p == nullptr)
    {
        midi_clr_encoder(n);
        return;
    }
    const int ring = p->value - p->min;
    if (rmt_enc[n] == ring)
        return;
    rmt_enc[n] = ring;
    const int64_t count = std::max<int64_t>(p->valueCount(), 1);
    midi_sendMessage(0xB0, 0x30 + n, static_cast<int>((static_cast<int64_t>(ring) * 11 / count + 1) % 16));
    // The shared texts belong to the overview page's thread: compact copies.
    char name[32];
    char value[32];
    compacted(encoderText[set][n], " .:", name);
    compacted(encoderValue[set][n], " ", value);
    sendCell(7 * n, name);
    sendCell(7 * n + 56, value);
}

void user_midicontrol_turn(int n, int d)
{
    const int set = root->stat->userbank->value;
    if (set < 0 || set >= userSets || n < 0 || n >= userEncoders)
        return;
    UserEncoder& e = userencs[set][n];
    if (e.letter == 'U')
    {
        Cparam* const recorder[3] = { local->urec->etime, local->urec->marker, local->urec->session };
        if (e.number >= 0 && e.number < 3)
            recorder[e.number]->adjust(d);
        return;
    }
    if (e.bound == nullptr)
        return;
    // A fader's 1024 positions against its 161 dB-scaled detents.
    if (e.letter == 'F' || (e.letter == 'D' && e.function == 0))
        e.bound->adjust(d * 1024 / 161);
    else if (e.letter != 0 && std::strchr("DMPSX", e.letter) != nullptr)
        midi_stepped_turn(e.bound, e.steps, d);
}
