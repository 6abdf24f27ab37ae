/*
 * Supplies the texts of the assignment editor's lists, one entry at a time. user_listEntry picks
 * the source by list kind: a fixed table, a text formatted from the index, or names read live from
 * the tree. Tree names are fetched on each call, so a renamed scene or a changed effect shows up
 * the next time the entry is asked for. An index outside a list gives an empty string. The caption
 * code in usercaptions.cpp shares some of these lists, so their order has to match the numbers in
 * the assignment codes.
 */
#include "userlists.h"

#include "model/root.h"

#include <cstdio>

// A const array at namespace scope would be local to its file; the extern declaration in
// userlists.h, seen first, is what lets other files link to it.
const char* const encfunc_txt[9] = { "Not assigned", "Fader",       "Panorama",    "Sends",      "FX Params",
                                     "Midi",         "Remote",      "Selected Ch", "SD Recorder" };
const char* const btnfunc_txt[16] = { "Not assigned", "Jump to Page",   "Mutes",        "Inserts",
                                      "Effect Button", "Midi Push",     "Midi Toggle",  "Remote",
                                      "Cue Recall",   "Scene Recall",   "Snippet Recall", "USB Recorder",
                                      "SD Recorder",  "SD Session",     "SD Marker",    "Automix" };
// The position is the function number of a "D" code, so the order must follow the gate and
// dynamics arrays in user_selectedParam.
const char* const selectedch_txt[13] = { "Fader",      "Gate thr",   "Gate range", "Gate attack", "Gate hold",
                                         "Gate release", "Dyn. thr", "Dyn. ratio", "Dyn. knee",   "Dyn. mgain",
                                         "Dyn. attack", "Dyn. hold", "Dyn. release" };

namespace
{
const char* const user_remoteenc_txt[9] = { "1", "2", "3", "4", "5", "6", "7", "8", "JOG" };
const char* const user_urecenc_txt[3] = { "Markerposition", "Marker List", "Session List" };
const char* const user_tape_txt[10] = { "USB Stop",    "USB Play",      "USB Record", "USB Pause",  "USB PlayStop",
                                        "USB PlayPause", "USB RecStop", "USB RecPause", "Prev Track", "Next Track" };
const char* const user_layer_txt[5] = { "-", "L1", "L2", "L3", "L4" };
// The position is the number in a button's "U" code, so entries cannot be moved without changing
// what stored codes are called.
const char* const user_urecbtn_txt[14] = { "SD Stop",      "SD Play",       "SD Record",   "SD Pause",
                                           "SD Play/Stop", "SD Play/Pause", "Add Marker",  "Prev Marker",
                                           "Next Marker",  "Play Marker",   "Select Marker", "Select Session",
                                           "USB Playback", "Chn. Routing" };
const char* const midiKind_txt[3] = { "Ctrl Chg", "Note", "Pgm Chg" };
const char* const group_txt[2] = { "Group X", "Group Y" };

// The array's length is deduced from its type, so a table can grow without a separate count to
// maintain.
template <size_t N> std::string pick(const char* const (&texts)[N], int j)
{
    return j >= 0 && j < static_cast<int>(N) ? texts[j] : "";
}

// Patterns with fewer fields simply ignore the spare arguments. Only numbers go through this
// buffer; names are appended by the callers and so are not cut at 47 characters.
std::string format(const char* pattern, int a, int b = 0, int c = 0)
{
    char text[48];
    std::snprintf(text, sizeof text, pattern, a, b, c);
    return text;
}

std::string choiceText(const Cparam* p, int j)
{
    if (p == nullptr || j < 0 || j >= p->count)
        return "";
    return static_cast<const char* const*>(p->data)[j];
}

std::string stringOf(const Cparam* p)
{
    const char* text = p != nullptr ? p->getStringRef() : nullptr;
    return text != nullptr ? text : "";
}

std::string channelText(int j)
{
    if (j < 0 || j >= 86)
        return "";
    if (j < 32)
        return format("Channel %02d", j + 1);
    if (j < 40)
        return format("Aux %d", j - 31);
    // Two entries make one stereo return, with the even index on the left: 40 is "Fx Return 1L"
    // and 43 is "Fx Return 2R".
    if (j < 48)
        return format("Fx Return %d%c", (j - 40) / 2 + 1, (j % 2) != 0 ? 'R' : 'L');
    if (j < 64)
        return format("MixBus %02d", j - 47);
    if (j < 70)
        return format("Matrix %d", j - 63);
    if (j < 72)
        return j == 70 ? "Main LR" : "Main M/C";
    if (j < 80)
        return format("DCA %d", j - 71);
    return format("MuteGrp %d", j - 79);
}

// An effect button acts on two-valued parameters, on times of at least half a
// second and on rates that reach down to 2 Hz; the rest it cannot use.
bool buttonUsable(const Cparam* p)
{
    // Two-valued parameters are accepted before unit and range are looked at, as a press can
    // simply switch them.
    if (p->valueCount() == 2)
        return true;
    float low = 0.0f;
    float high = 0.0f;
    p->getFloatRange(low, high);
    switch (p->unit)
    {
    case UNIT_MS:
        // Both time units apply the same half-second limit, 500 in milliseconds and 0.5 in
        // seconds.
        return high >= 500.0f;
    case UNIT_S:
        return high >= 0.5f;
    case UNIT_HZ:
        return p->kind != PARAM_FADER && p->kind != PARAM_LEVEL && low <= 2.0f;
    default:
        return false;
    }
}

std::string effectParameter(int slot, int j, bool button)
{
    if (slot < 0 || slot > 7 || j < 0 || j >= Cfxdsp::numParams)
        return "";
    const int code = root->fxunits[slot]->code();
    // The slot has numParams parameters, but an effect may name fewer. The rest get a placeholder
    // numbered from 1, so the list does not end early.
    if (code < 0 || j >= Cfxdsp::fxdefs[code].count)
        return format("- Param %d -", j + 1);
    const std::string name = Cfxdsp::fxdefs[code].table[j].name;
    // Brackets mark a parameter that an effect button cannot use. It stays in the list, so the
    // entry's position still equals the parameter number. Encoder lists skip this test.
    return !button || buttonUsable(root->fxunits[slot]->pars[j]) ? name : "[" + name + "]";
}

std::string cueText(int j)
{
    if (j < 0 || j >= Cshowfile::cueCount)
        return "";
    const Ccueentry* cue = root->show->showfile->cues[j];
    const int c = cue->numb->value;
    // Number 0 gives a single space rather than an empty string, which keeps an existing cue slot
    // apart from an index outside the list.
    if (c == 0)
        return " ";
    // The number is held in hundredths, and trailing zero parts are dropped: 105 becomes "1.0.5",
    // 150 becomes "1.5" and 200 becomes "2".
    const std::string number = c % 10 != 0    ? format("%d.%d.%d ", c / 100, c / 10 % 10, c % 10)
                               : c % 100 != 0 ? format("%d.%d ", c / 100, c / 10 % 10)
                                              : format("%d ", c / 100);
    return number + stringOf(cue->nameText);
}

} // namespace

int user_pageCount(int screen)
{
    return screen >= 0 && screen < 10 ? root->stat->page[screen]->count : 0;
}

std::string user_listEntry(int kind, int j, int screen)
{
    const Cshowfile* show = root->show->showfile;
    // The effect slot is part of the kind: 12 lists the parameters of slot 2 for encoders, and 22
    // lists the same slot for buttons, with the brackets.
    if (kind >= 10 && kind <= 17)
        return effectParameter(kind - 10, j, false);
    if (kind >= 20 && kind <= 27)
        return effectParameter(kind - 20, j, true);
    switch (kind)
    {
    case 1: return pick(encfunc_txt, j);
    case 2: return pick(btnfunc_txt, j);
    case 3: return channelText(j);
    case 4: return j >= 0 && j < 16 ? format("Send %02d", j + 1) : "";
    case 5: return pick(selectedch_txt, j);
    // Entry 10 lies beyond the tree's screens and is added here by hand. Negative indexes reach
    // choiceText, which returns an empty text for them.
    case 6: return j == 10 ? "SendsOnFdr" : j < 10 ? choiceText(root->stat->screen, j) : "";
    case 7: return screen >= 0 && screen < 10 ? choiceText(root->stat->page[screen], j) : "";
    case 9: return j >= 0 && j < 8 ? format("FX %d Params", j + 1) : "";
    case 28: return pick(midiKind_txt, j);
    case 29: return j >= 0 && j < 128 ? format("%3d", j) : "";
    case 30: return j >= 0 && j < 35 ? format("%d", j + 1) : "";
    case 31: return pick(user_remoteenc_txt, j);
    case 32:
        return j >= 0 && j < Cshowfile::sceneCount ? format("%02d: ", j) + stringOf(show->scenes[j]->nameText) : "";
    // This list leaves out indexes 32-47, the aux inputs and effect returns. Entry 32 therefore
    // becomes 48, "MixBus 01", and the last entry, 55, becomes 71, "Main M/C".
    case 33: return j >= 0 && j < 56 ? channelText(j < 32 ? j : j + 16) : "";
    case 34: return pick(user_tape_txt, j);
    case 35: return pick(user_layer_txt, j);
    case 36:
        return j >= 0 && j < Cshowfile::snippetCount ? format("%02d: ", j) + stringOf(show->snippets[j]->nameText)
                                                     : "";
    case 37: return cueText(j);
    case 38: return pick(user_urecbtn_txt, j);
    case 39: return j >= 0 && j < 100 ? format("Session %3d", j + 1) : "";
    case 40: return j >= 0 && j < 100 ? format("Marker %3d", j + 1) : "";
    case 41: return pick(user_urecenc_txt, j);
    case 42: return pick(group_txt, j);
    default: return "";
    }
}
