/*
 * Acts on the console tree behind root and on the editor's own nodes behind local, both of which
 * may still be null, so the entry points test them before use. The solo switches are the input
 * from which cuesrc is rebuilt, and the routing blocks are the input from which a head amp is
 * found. An undo snapshot is taken into state_undobuffer by state_createUndoPoint and later handed
 * back to the tree by the undo button. The undopoint parameter links those two steps: it tells the
 * button which kind of undo is on offer.
 */
#include "application.h"

#include "aesdevs.h"
#include "guiprefs.h"
#include "local.h"
#include "os_msg.h"
#include "root.h"

#include <sys/time.h>

#include <cstring>
#include <ctime>

Cconfirm* app_confirm = nullptr;
AppHooks app_hooks;

int cuesrc[cueSources] = { -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1 };

char* state_undobuffer = nullptr;
char state_undotime[16] = "00:00:00";
// Length in bytes of the text in state_undobuffer, and at the same time the flag for a usable
// snapshot: 0 means there is none.
int state_undoavail = 0;

bool app_connected()
{
    const CqueueLink* link = ui::qmain != nullptr ? ui::qmain->link() : nullptr;
    return link != nullptr && link->isConnected();
}

void app_sendSolostates()
{
    if (app_hooks.sendSolostates != nullptr)
        app_hooks.sendSolostates();
}

// The text leaves this function exactly once: to the link, to the tree, or to delete[] when
// neither can take it. It must therefore come from new char[], and the caller must not touch it
// afterwards.
void app_sendNodeData(char* text, int size)
{
    if (app_connected() && app_hooks.sendNodeData != nullptr)
        app_hooks.sendNodeData(text, size);
    else if (root != nullptr)
        root->enqueueUpdateBlock(text, size, true);
    else
        delete[] text;
}

// ---------------------------------------------------------------- solo

namespace
{
constexpr int soloSwitches = Cstate::soloSwitches;
// Added to a strip index in cuesrc. Strip indexes stay below 256, so both parts can be told apart:
// strip 5 after the fader is 261.
constexpr int afl = 256;
constexpr int mainStereo = 70;
constexpr int mainMono = 71;
constexpr int firstDca = 72;

bool isOn(const Cparam* p) { return p != nullptr && p->value != 0; }

bool soloed(int strip) { return isOn(root->stat->solosw[strip]); }

// The limit comes first because the mains have no link parameter and the DCA numbers from 72 on
// have no entry in strips.
bool pairLinked(int strip) { return strip < 70 && isOn(root->strips[strip]->link); }

// The cue list being built.
struct CueList
{
    int used = 0;

    bool full() const { return used >= cueSources; }
    // Entries beyond the sixteenth are dropped silently, so the strips appended first win.
    void append(int entry)
    {
        if (!full())
            cuesrc[used++] = entry;
    }
};

void appendSoloed(CueList& list, int first, int end, int offset)
{
    for (int s = first; s < end; ++s)
        if (soloed(s))
            list.append(s + offset);
}

// Appends the strips assigned to one DCA, found by its bit in their dca mask: DCA strip 74 is bit
// 2, mask 4. Members go in without the after-fader offset, whatever the solo modes say.
void addDcaMembers(CueList& list, int dca)
{
    const int bit = 1 << (dca - firstDca);
    for (int s = 0; s < firstDca && !list.full(); ++s)
        if (s != mainStereo && (root->strips[s]->grp->dca->value & bit) != 0)
            list.append(s);
    // The stereo main takes two entries, so it is added only when both still fit, that is with at
    // most 14 used.
    if ((root->mainst->grp->dca->value & bit) != 0 && list.used <= cueSources - 2)
    {
        list.append(mainStereo);
        list.append(mainStereo);
    }
    // A soloed DCA without members leaves one empty entry. It makes the list count as used, so the
    // later families stay out and the solo flag is still set.
    if (list.used == 0)
        cuesrc[list.used++] = -1;
}
} // namespace

void solo_selectsingle(int strip, bool)
{
    if (root == nullptr || strip < 0 || strip >= soloSwitches)
        return;
    // Decided before the loop below, which overwrites the switch being tested.
    const int target = soloed(strip) ? -1 : strip;
    for (int k = 0; k < soloSwitches; ++k)
        root->stat->solosw[k]->setInt(k == target ? 1 : 0);
    // Must follow the loop, which has just cleared the partner. Flipping the lowest bit finds it
    // from either side: 4 gives 5 and 5 gives 4.
    if (target >= 0 && pairLinked(target))
        root->stat->solosw[target ^ 1]->setInt(1);
    app_sendSolostates();
}

// Builds the list by priority: channels and other inputs 0-47, then DCAs, then strips 48-63, then
// 64-69, and the mains last. The first family with a solo decides, so a soloed channel hides a
// soloed bus.
void solo_setupcuemix()
{
    if (root == nullptr)
        return;
    const Csolo* solo = root->config->solo;
    // The input strips and the outputs have separate solo modes. With chmode set, soloed strip 3
    // is listed as 259, while bus entries keep their plain index if busmode is 0.
    const int chOffset = solo->chmode->value != 0 ? afl : 0;
    const int busOffset = solo->busmode->value != 0 ? afl : 0;
    CueList list;
    appendSoloed(list, 0, 48, chOffset);
    // Each later family counts only while nothing before it is soloed.
    if (list.used == 0)
        for (int d = firstDca; d < soloSwitches; ++d)
            if (soloed(d))
                addDcaMembers(list, d);
    if (list.used == 0)
        appendSoloed(list, 48, 64, busOffset);
    if (list.used == 0)
        appendSoloed(list, 64, 70, busOffset);
    // Mono takes one entry and stereo two, so at most three are used here.
    if (list.used == 0)
    {
        if (soloed(mainMono))
            list.append(mainMono + busOffset);
        if (soloed(mainStereo))
        {
            list.append(mainStereo + busOffset);
            list.append(mainStereo + busOffset);
        }
    }
    // Overwrites what an earlier, longer list left behind.
    for (int e = list.used; e < cueSources; ++e)
        cuesrc[e] = -1;
    root->stat->solo->setInt(list.used > 0 ? 1 : 0);
}

// ---------------------------------------------------------------- head amps

namespace
{
// First head amp of the aux sockets an AUX block value routes, by value.
constexpr int auxGroupOffset[13] = { -8, 0, 0, 0, 32, 32, 32, 80, 80, 80, 128, 128, 128 };
constexpr int firstUserInputGroup = 20; // UIN1-8 in an input block
constexpr int firstUserAuxGroup = 13;   // UIN1-2 in an AUX block

// Head amp number of a user-input slot: its value less one.
int userInputHeadamp(int slot) { return root->config->userrout->in[slot]->value - 1; }

// Turns an input source into a head amp number, which may be out of range; get_headamp checks
// that. Sources 0-31 go through four blocks of eight: source 13 with block value 4 gives 8 * 4 + 5
// = 37. With value 21 it reads user slot 13 instead, and an empty slot of value 0 gives -1.
int headampNumber(int s)
{
    const Crouting* const* set = root->config->routing->activeInputs();
    if (s < 32)
    {
        const int b = set[s / 8]->value;
        if (b < firstUserInputGroup)
            return 8 * b + s % 8;
        return userInputHeadamp((b - firstUserInputGroup) * 8 + s % 8);
    }
    const int k = s - 32;
    const int a = set[Croutingcfg::AUX_BLOCK]->value;
    // The AUX values run in groups of three that route 2, 4 and 6 sockets. Value 5 routes four, so
    // source 35 (k = 3) gives head amp 3 + 32 = 35, while source 36 gets -1. Values below 1 route
    // nothing and never reach the offset table.
    if (a < 1 || k >= 2 * ((a - 1) % 3 + 1))
        return -1;
    return a < firstUserAuxGroup ? k + auxGroupOffset[a] : userInputHeadamp(k);
}

// Whether head amp h is sent out on an AES50 port whose device shares its
// preamps with another console; that console then owns the gain.
bool sharedOnPort(int port, int h)
{
    const Cparam* status = port == 0 ? root->stat->aes50A : root->stat->aes50B;
    const Taesdev* device = aesdev_of(status->getStringRef()[0]);
    if (device == nullptr || !device->preampShare)
        return false;
    // Each port sends six blocks of eight channels, and head amp h counts as sent if one of them
    // contains it.
    const int first = port == 0 ? Croutingcfg::AES50A_FIRST : Croutingcfg::AES50B_FIRST;
    const Cuserrout* userrout = root->config->userrout;
    for (int block = first; block < first + 6; ++block)
    {
        const int e = root->config->routing->blocks[block]->value;
        // Values below 26 stand for eight consecutive head amps, so 3 covers 24 to 31. From 26 on
        // the value picks eight user output slots, from 32 on eight user input slots.
        if (e < 26)
        {
            if (8 * e <= h && h < 8 * e + 8)
                return true;
            continue;
        }
        const Cuserslot* const* slots = e < 32 ? &userrout->out[(e - 26) * 8] : &userrout->in[(e - 32) * 8];
        // User slots hold the head amp number plus one, with 0 for none, hence the comparison with
        // h + 1.
        for (int i = 0; i < 8; ++i)
            if (slots[i]->value == h + 1)
                return true;
    }
    return false;
}

// Bit 2 of haflags blocks all gain changes. Bits 4 and 8 turn on the sharing test for the first
// and the second AES50 port; with a bit clear, sharing on that port is ignored.
bool adjustable(const Cheadamp& headamp)
{
    const int flags = root->prefs->haflags->value;
    if (headamp.model == 0 || (flags & 2) != 0)
        return false;
    if ((flags & 4) != 0 && sharedOnPort(0, headamp.index))
        return false;
    return (flags & 8) == 0 || !sharedOnPort(1, headamp.index);
}
} // namespace

Cheadamp* get_headamp(int source, bool mustBeAdjustable)
{
    // Sources 0-31 are the block inputs and 32-37 the six aux inputs.
    if (root == nullptr || source < 0 || source > 37)
        return nullptr;
    const int h = headampNumber(source);
    if (h < 0 || h >= Croot::headampCount)
        return nullptr;
    Cheadamp* headamp = root->headamps[h];
    if (mustBeAdjustable && !adjustable(*headamp))
        return nullptr;
    return headamp;
}

// ---------------------------------------------------------------- undo

void state_initUndo()
{
    // The buffer is kept for later calls; only its content is reset.
    if (state_undobuffer == nullptr)
        state_undobuffer = new char[state_undosize];
    state_undobuffer[0] = 0;
    std::strcpy(state_undotime, "00:00:00");
    state_undoavail = 0;
}

// Replaces any earlier snapshot, so just one level of undo exists. The time is kept for the
// question the undo button asks.
void state_createUndoPoint()
{
    if (root == nullptr)
        return;
    if (state_undobuffer == nullptr)
        state_initUndo();
    timeval now{};
    gettimeofday(&now, nullptr);
    std::tm local_time{};
    const std::time_t seconds = now.tv_sec;
    localtime_r(&seconds, &local_time);
    std::snprintf(state_undotime, sizeof state_undotime, "%02d:%02d:%02d", local_time.tm_hour, local_time.tm_min,
                  local_time.tm_sec);
    // The returned length is what undo copies later. Setting undopoint to 1 then marks this local
    // snapshot as the one to restore.
    state_undoavail = root->getAllParams(state_undobuffer, 0, 0, state_undosize);
    if (local != nullptr)
        local->undopoint->setInt(1);
}

// ---------------------------------------------------------------- show control

namespace
{
// The values match those of the show_control settings, which are used as the kind directly.
enum Tshowkind : int
{
    SHOW_CUES = 0,
    SHOW_SCENES = 1,
    SHOW_SNIPPETS = 2,
};

// What the buttons act on: a show, its entry kind and the selection.
struct ShowTarget
{
    Cshow* show;
    int kind;
    Cparam* pos;
    Cparam* trigger; // go for cues, load for scenes and snippets
};

// Resolves the current show settings on each button press. Mode 3 means the console's own show:
// the kind then comes from the console's preference and the second set of controls is used. Modes
// 0 to 2 name the kind themselves and act on the editor's show. Any other kind is handled as
// snippets.
ShowTarget showTarget()
{
    const int mode = root->guiprefs->show_control[0]->value;
    const bool console = mode == 3;
    const int set = console ? 1 : 0;
    const int kind = console ? root->prefs->show_control->value : mode;
    Cscenenode* scenes = local->scenes;
    switch (kind)
    {
    case SHOW_CUES:
        return { console ? root->show : root->pcshow, kind, scenes->cuecontrol[set]->pos,
                 scenes->cuecontrol[set]->go };
    case SHOW_SCENES:
        return { console ? root->show : root->pcshow, kind, scenes->scenecontrol[set]->pos,
                 scenes->scenecontrol[set]->load };
    default:
        return { console ? root->show : root->pcshow, SHOW_SNIPPETS, scenes->bitcontrol[set]->pos,
                 scenes->bitcontrol[set]->load };
    }
}

// For scenes and snippets only; cues are judged by their number instead.
bool hasData(const ShowTarget& t, int entry)
{
    const Cshowfile* file = t.show->showfile;
    const Cparam* flag = t.kind == SHOW_SCENES ? file->scenes[entry]->hasdata : file->snippets[entry]->hasdata;
    return flag->value == 1;
}

// The cue a step from pos lands on: the first one not skipped, the first and
// last cue whatever their skip flag; -1 when there is none.
int stepCue(const Cshowfile* file, int pos, int step)
{
    // Only the end lying in the step direction ignores its skip flag. Going back from cue 3 with 1
    // and 2 skipped lands on 0; from cue 0 the loop does not run and the result is -1.
    const int last = step < 0 ? 0 : Cshowfile::cueCount - 1;
    for (int c = pos + step; step < 0 ? c >= 0 : c < Cshowfile::cueCount; c += step)
        if (c == last || file->cues[c]->skip->value == 0)
            return c;
    return -1;
}

void stepSelection(const ShowTarget& t, int step)
{
    const int pos = t.pos->value;
    if (t.kind == SHOW_CUES)
    {
        const int c = stepCue(t.show->showfile, pos, step);
        // A cue numbered 0 is not selectable, and the selection then stays where it is.
        if (c >= 0 && t.show->showfile->cues[c]->numb->value != 0)
            t.pos->setInt(c);
        return;
    }
    const int count = t.kind == SHOW_SCENES ? Cshowfile::sceneCount : Cshowfile::snippetCount;
    // Passes over empty entries; if none with data follows, the selection is left alone.
    for (int e = pos + step; e >= 0 && e < count; e += step)
        if (hasData(t, e))
        {
            t.pos->setInt(e);
            return;
        }
}

bool confirmRestore(const juce::String& message)
{
    return app_confirm != nullptr &&
           app_confirm->askOkCancel(juce::translate("Restore console state?"), message, juce::translate("Ok"),
                                    juce::translate("Cancel"));
}

// Sends the parameter at once over the link, without waiting for the queue, then reports it to the
// link as sent. Blocks the calling thread for a millisecond.
void sendNow(const Cparam* p)
{
    CqueueLink* link = ui::qmain != nullptr ? ui::qmain->link() : nullptr;
    if (link == nullptr || !link->isConnected())
        return;
    char message[CmessageQueue::sendBufferSize];
    const int length = p->getOscMessage(message);
    if (length <= 0)
        return;
    link->sendMessage(message, length);
    link->parameterSent(*p);
    juce::Thread::sleep(1);
}

// Value 1 of undopoint restores the snapshot held here, value 2 asks the console to undo by
// itself. A declined question changes nothing, so the undo stays available.
void undo()
{
    Cparam* undopoint = local->undopoint;
    if (state_undoavail != 0 && undopoint->value == 1)
    {
        if (!confirmRestore(juce::translate("Before last cue load: ") + juce::String(state_undotime)))
            return;
        // A copy is handed over, because the snapshot buffer is reused by the next undo point.
        auto* text = new char[static_cast<size_t>(state_undoavail)];
        std::memcpy(text, state_undobuffer, static_cast<size_t>(state_undoavail));
        root->enqueueUpdateBlock(text, state_undoavail, true);
        // Both marks are cleared so that a snapshot can be restored only once.
        state_undoavail = 0;
        undopoint->setInt(0);
    }
    else if (undopoint->value == 2)
    {
        if (!confirmRestore(juce::translate("Before last cue or scene load.")))
            return;
        undopoint->setInt(0);
        root->action->doundo->setInt(1);
        sendNow(root->action->doundo);
    }
}
} // namespace

int scene_buttonFunction(int type)
{
    if (root == nullptr || local == nullptr)
        return 0;
    switch (type)
    {
    case 0:
        stepSelection(showTarget(), -1);
        break;
    case 1:
        stepSelection(showTarget(), 1);
        break;
    case 2:
        undo();
        break;
    case 3:
    {
        const ShowTarget t = showTarget();
        // Go does nothing when the selected entry is already the current one.
        if (t.pos->value != t.show->current->value)
            t.trigger->setInt(1);
        break;
    }
    default:
        break;
    }
    return 0;
}
