// Application-wide state helpers shared by the pages, the key commands, the
// MIDI input and the queue thread: exclusive solo, the cue source list, the
// head-amp lookup of an input source, the undo snapshot and the four
// show-control buttons.
#pragma once

#include <juce_core/juce_core.h>

class Cheadamp;

// Asks the user to confirm an action. The application installs one that shows
// a modal dialog; tests install one that answers. With none installed nothing
// is confirmed.
class Cconfirm
{
public:
    virtual ~Cconfirm() = default;
    // The texts arrive translated. True for the OK button.
    virtual bool askOkCancel(const juce::String& title, const juce::String& message, const juce::String& ok,
                             const juce::String& cancel) = 0;
};
extern Cconfirm* app_confirm;

// What the helpers and the file layer need of the link and the show
// subsystem; installed by the application, null while there is none.
struct AppHooks
{
    // Sends all 80 solo switches to the console.
    void (*sendSolostates)() = nullptr;
    // Uploads a text (new char[], the link's from here on) to the console
    // line by line and returns once it has gone.
    void (*sendNodeData)(const char* text, int size) = nullptr;
    // The recall safes' verdict on one line of scene text (without its
    // leading "/"): true drops it; values may be blanked in place.
    bool (*checkSceneLine)(int scene, char* line) = nullptr;
};
extern AppHooks app_hooks;

// True while the queue's link to the console is up.
bool app_connected();
// Sends the solo switches to the console, when a link is installed.
void app_sendSolostates();
// A recalled text (new char[], owned from here on) to the console while the
// link is up, else as a text block for the console tree.
void app_sendNodeData(char* text, int size);

// The cue source list: strip indexes (plus 256 for a strip soloed after the
// fader), -1 for an empty entry.
constexpr int cueSources = 16;
extern int cuesrc[cueSources];

// The undo snapshot of the console tree in the text line format.
constexpr int state_undosize = 100000;
extern char* state_undobuffer;
extern char state_undotime[16];
extern int state_undoavail;

// Allocates the snapshot buffer (once) and clears the snapshot.
void state_initUndo();

// Solos strip (0-79) alone, with its partner when the pair is linked; soloing
// the strip that is soloed already switches every solo off.
void solo_selectsingle(int strip, bool unused = false);

// The head amplifier feeding 0-based input source s through the active input
// routing, or null. With adjustable, null also when the editor must not change
// its gain (unknown preamp, preamp control off, or shared over AES50).
Cheadamp* get_headamp(int source, bool adjustable);

// Rebuilds cuesrc from the solo switches and sets /-stat/solo.
void solo_setupcuemix();

// Takes the undo snapshot of the whole console tree.
void state_createUndoPoint();

// The show-control buttons: 0 previous, 1 next, 2 undo, 3 go. Returns 0.
int scene_buttonFunction(int type);
