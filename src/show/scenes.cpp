/*
 * Resets show entries, sends requests about console-show entries, and decides line by line which
 * scene text a recall may apply. The editor-show resets work on pcshow, while the requests and the
 * safes read the console show. scenes_checkLine picks a checker by the line's first word; that
 * checker combines the recalled scene's own bits with the header's global fields. Strip lines go
 * on to scenes_getParamSafe_Input, which may also blank values inside the line, so a line that is
 * kept can differ from the one passed in.
 */
#include "scenes.h"

#include "link/OscCom.h"
#include "model/fileio.h"
#include "model/local.h"
#include "model/preset.h"
#include "model/root.h"

#include <cstring>

// ---------------------------------------------------------------- entries

namespace
{
Cshowfile* consoleShow() { return root->show->showfile; }
Cshowfile* editorShow() { return root->pcshow->showfile; }

bool inRange(int index, int count) { return index >= 0 && index < count; }

void deleteFile(const char* name)
{
    // Without a preset object there is no file layer to ask; the entry's reset stands all the
    // same.
    if (preset != nullptr)
        preset->fileio->clearPreset(name);
}

bool sceneUsed(int index)
{
    // The range test comes first and keeps a bad index from reaching the array.
    return inRange(index, Cshowfile::sceneCount) && consoleShow()->scenes[index]->hasdata->value != 0;
}

bool snippetUsed(int index)
{
    return inRange(index, Cshowfile::snippetCount) && consoleShow()->snippets[index]->hasdata->value != 0;
}

bool cueUsed(int index) { return inRange(index, Cshowfile::cueCount) && consoleShow()->cues[index]->numb->value != 0; }

bool linked() { return osc_comm != nullptr; }
} // namespace

void scenes_initializeConsoleShowData() { root->show->initialize(); }

void scenes_initCue(int index)
{
    if (inRange(index, Cshowfile::cueCount))
        editorShow()->cues[index]->reset();
}

void scenes_initScene(int index)
{
    if (!inRange(index, Cshowfile::sceneCount))
        return;
    editorShow()->scenes[index]->reset();
    deleteFile(Cfileio::sceneFilename(index));
}

void scenes_initBit(int index)
{
    if (!inRange(index, Cshowfile::snippetCount))
        return;
    editorShow()->snippets[index]->reset();
    deleteFile(Cfileio::bitFilename(index));
}

void scenes_console_renameScene(const char* name, const char* notes, int index)
{
    if (sceneUsed(index) && linked())
        osc_comm->send_rename_command("scene", index, name, notes);
}

void scenes_console_renameBit(const char* name, int index)
{
    // Snippets send empty text in the place where scenes send their notes.
    if (snippetUsed(index) && linked())
        osc_comm->send_rename_command("snippet", index, name, "");
}

void scenes_console_deleteBit(int index)
{
    if (snippetUsed(index) && linked())
        osc_comm->send_delete_command("snippet", index);
}

void scenes_console_loadCue(int index)
{
    if (!cueUsed(index))
        return;
    if (linked())
        osc_comm->send_load_command("cue", index, 0, 0);
    local->undopoint->setInt(2);
}

void scenes_console_renameCue(int index, const char* name)
{
    if (cueUsed(index) && linked())
        osc_comm->send_rename_command("cue", index, name, "");
}

// ---------------------------------------------------------------- recall safes

namespace
{
// Per-scene bits.
enum : int
{
    // These are bit numbers, not masks. The scene list shows them from high to low: its column 4
    // uses mask 256, bit 8, and its column 11 uses mask 2, bit 1.
    SCENE_TALKBACK = 1,
    SCENE_EFFECTS = 2,
    SCENE_BUSES = 3,
    SCENE_CHANNELS = 4,
    SCENE_CONFIG = 5,
    SCENE_PREAMP = 6,
    SCENE_OUTPUTS = 7,
    SCENE_ROUTING = 8,
};

// Console bits.
enum : int
{
    CONSOLE_CONFIG = 0,
    CONSOLE_MONITOR = 1,
    CONSOLE_ROUTING = 2,
    CONSOLE_OUTPATCH = 3,
    CONSOLE_USERIN = 4,
    CONSOLE_USEROUT = 5,
};

// Parameter-group bits of the inputs and mxbuses fields.
enum : int
{
    GROUP_PREAMP = 0,
    GROUP_FADER = 6,
    GROUP_MUTE = 7,
};

constexpr int inputStrips = 48;
constexpr int inputSends = 16;
constexpr int busSends = 6;
constexpr int headampInputs = 40; // channels and auxiliary inputs
constexpr int maxBlanked = 99;

bool bitSet(int value, int bit) { return ((value >> bit) & 1) != 0; }

bool bitSet(const Cparam* field, int bit) { return bitSet(field->value, bit); }

// Compares the leading characters only; a line ends at a control character,
// which matches no word.
bool starts(const char* text, const char* word) { return std::strncmp(text, word, std::strlen(word)) == 0; }

// The strip number 1..count written as two digits at text, else 0.
int twoDigits(const char* text, int count)
{
    // The second character is read only when the first is a digit, so a line that ends early is
    // not overrun. With a count of 32, "05" gives 5, while "00" and "33" give 0.
    if (text[0] < '0' || text[0] > '9' || text[1] < '0' || text[1] > '9')
        return 0;
    const int n = (text[0] - '0') * 10 + (text[1] - '0');
    return n >= 1 && n <= count ? n : 0;
}

// A group or slot number 1..8 written as one digit, else 0.
int oneDigit(const char* text) { return text[0] >= '1' && text[0] <= '8' ? text[0] - '0' : 0; }

const Cshowentry& safes() { return *root->show->showfile->header; }

// The whole-strip safe of strips 0..63.
bool stripSafe(int strip)
{
    // Each field holds 16 strips from its bit 0 up: strip 20 is bit 4 of chan32, strip 40 (the
    // first "fxrtn") is bit 8 of returns, and strip 50 is bit 2 of buses.
    const Cshowentry& h = safes();
    if (strip < 16)
        return bitSet(h.chan16, strip);
    if (strip < 32)
        return bitSet(h.chan32, strip - 16);
    if (strip < inputStrips)
        return bitSet(h.returns, strip - 32);
    return bitSet(h.buses, strip - inputStrips);
}

// The strips whose lines carry a number and a parameter-group path.
struct StripRule
{
    const char* word;
    int count;      // strips of the kind
    int firstStrip; // strip index of number 1
    int sceneBit;
    bool preamp; // the per-scene preamp bit applies
    int field;   // 0 input groups, 2 bus groups
};

// firstStrip has to agree with the ranges in stripSafe. The first three kinds share the scene's
// channels bit.
const StripRule stripRules[] = {
    { "ch", 32, 0, SCENE_CHANNELS, true, 0 },
    { "auxin", 8, 32, SCENE_CHANNELS, true, 0 },
    { "fxrtn", 8, 40, SCENE_CHANNELS, false, 0 },
    { "bus", 16, inputStrips, SCENE_BUSES, false, 2 },
};

bool isDigit(char c) { return c >= '0' && c <= '9'; }

bool checkStrip(const StripRule& rule, int sceneSafes, char* line)
{
    // The scene bit protects the whole kind, so it drops the line whatever its number or path.
    if (bitSet(sceneSafes, rule.sceneBit))
        return true;
    const size_t w = std::strlen(rule.word);
    // For "ch/05/mix ON", w is 2, the digits are at 3 and 4, and rest points at "mix ON". The
    // number 5 then becomes strip 0 + 5 - 1 = 4.
    const bool numbered = line[w] == '/' && isDigit(line[w + 1]) && isDigit(line[w + 2]);
    char* rest = numbered && line[w + 3] == '/' ? line + w + 4 : nullptr;
    if (rule.preamp && rest != nullptr && starts(rest, "preamp") && bitSet(sceneSafes, SCENE_PREAMP))
        return true;
    const int n = numbered ? twoDigits(line + w + 1, rule.count) : 0;
    if (n == 0)
        return false;
    const int strip = rule.firstStrip + n - 1;
    // The whole-strip safe is tested first because the group check may rewrite the line, which is
    // pointless for one that is dropped.
    return stripSafe(strip) || (rest != nullptr && scenes_getParamSafe_Input(rest, strip, rule.field));
}

bool checkGroups(int sceneSafes, const char* line)
{
    // lrmtxdca packs three kinds: bits 0-5 are "mtx" 1-6, bit 6 is "main/st", bit 7 is "main/m"
    // and bits 8-15 are "dca" 1-8. So "dca/3" tests bit 7 + 3 = 10.
    const Cshowentry& h = safes();
    if (starts(line, "mtx"))
    {
        const int n = line[3] == '/' ? twoDigits(line + 4, 6) : 0;
        return n != 0 && bitSet(h.lrmtxdca, n - 1);
    }
    if (starts(line, "main"))
        return line[4] == '/' && ((starts(line + 5, "st") && bitSet(h.lrmtxdca, 6)) ||
                                  (starts(line + 5, "m") && bitSet(h.lrmtxdca, 7)));
    if (starts(line, "dca"))
    {
        const int n = line[3] == '/' ? oneDigit(line + 4) : 0;
        return n != 0 && bitSet(h.lrmtxdca, 7 + n);
    }
    // "fx": the effect slots ("fxrtn" lines are taken before).
    if (bitSet(sceneSafes, SCENE_EFFECTS))
        return true;
    const int n = line[2] == '/' ? oneDigit(line + 3) : 0;
    return n != 0 && bitSet(h.effects, n - 1);
}

bool checkConfig(int sceneSafes, const char* line)
{
    const Cshowentry& h = safes();
    // Without a slash the word is empty and matches none of the tests below, which leaves the
    // config bits to decide.
    const char* word = line[6] == '/' ? line + 7 : "";
    if (starts(word, "talk"))
        return bitSet(sceneSafes, SCENE_TALKBACK);
    if (bitSet(sceneSafes, SCENE_CONFIG))
        return true;
    if (starts(word, "rout"))
        return bitSet(sceneSafes, SCENE_ROUTING) || bitSet(h.console, CONSOLE_ROUTING);
    if (starts(word, "solo") || starts(word, "orbo"))
        return bitSet(h.console, CONSOLE_MONITOR);
    if (starts(word, "userrout"))
    {
        if (bitSet(sceneSafes, SCENE_OUTPUTS))
            return true;
        // "userrout" is eight characters long, so word[8] is the first one after it. A side other
        // than "in" or "out" is kept, without falling through to the general config bit.
        const char* side = word[8] == '/' ? word + 9 : "";
        if (starts(side, "in"))
            return bitSet(h.console, CONSOLE_USERIN);
        return starts(side, "out") && bitSet(h.console, CONSOLE_USEROUT);
    }
    return bitSet(h.console, CONSOLE_CONFIG);
}

bool checkHeadampLine(int sceneSafes, const char* line)
{
    const Cshowentry& h = safes();
    if (bitSet(sceneSafes, SCENE_PREAMP) || bitSet(h.inputs, GROUP_PREAMP))
        return true;
    // Three digits after "headamp/", each by its low four bits; a short line
    // is read no further than its end.
    int headamp = 0;
    // Starting at the slash (index 7) makes the end test cover it before any digit is read.
    // "headamp/017" builds 0, 1, then 17.
    for (int i = 7; i < 11 && static_cast<unsigned char>(line[i]) >= 32; ++i)
        if (i > 7)
            headamp = headamp * 10 + (line[i] & 15);
    // A head amp is also protected through the strips it feeds: one safe strip whose source leads
    // to it is enough to drop the line.
    for (int strip = 0; strip < headampInputs; ++strip)
        if (stripSafe(strip) && checkHeadAmp(strip, headamp))
            return true;
    return false;
}

// Start of the first value of a "mix" line: after "mix" and its blank.
int firstValue(const char* mix) { return mix[4] == ' ' ? 5 : 4; }

// Only the fader and what follows: every value after the on switch becomes
// a backslash run, which leaves its parameter unchanged.
void blankAfterSwitch(char* mix)
{
    const int v = firstValue(mix);
    int start = v + maxBlanked;
    // Finds the blank that ends the switch. In "mix ON -5.0 ON" v is 4, the blank is at 6 and
    // start becomes 7.
    for (int i = v; i < v + 100; ++i)
        if (static_cast<unsigned char>(mix[i]) < 33)
        {
            if (static_cast<unsigned char>(mix[i]) < 32)
                return; // the switch is the line's last value
            start = i + 1;
            break;
        }
    // The blanks between the values are overwritten too, so the rest becomes one run and the line
    // keeps its length. The control character that ends the line is left in place.
    for (int i = start; i < start + maxBlanked && static_cast<unsigned char>(mix[i]) >= 32; ++i)
        mix[i] = '\\';
}
} // namespace

bool scenes_checkLine(int scene, char* line)
{
    // The index is checked before the scene's safes are read; dropping the line is the protective
    // answer when there are no bits to go by.
    if (!inRange(scene, Cshowfile::sceneCount))
        return true;
    const int sceneSafes = root->show->showfile->scenes[scene]->safes->value;
    // The first matching word decides. This table has to come before the "fx" test below, which
    // would otherwise take the "fxrtn" lines.
    for (const StripRule& rule : stripRules)
        if (starts(line, rule.word))
            return checkStrip(rule, sceneSafes, line);
    if (starts(line, "mtx") || starts(line, "main") || starts(line, "dca") || starts(line, "fx"))
        return checkGroups(sceneSafes, line);
    if (starts(line, "config"))
        return checkConfig(sceneSafes, line);
    if (starts(line, "outputs"))
        return bitSet(sceneSafes, SCENE_OUTPUTS) || bitSet(safes().console, CONSOLE_OUTPATCH);
    if (starts(line, "headamp"))
        return checkHeadampLine(sceneSafes, line);
    // Of the lines no checker claimed, those that begin with a minus sign are dropped and the rest
    // pass.
    return line[0] == '-';
}

bool scenes_getParamSafe_Input(char* rest, int strip, int field)
{
    const Cshowentry& h = safes();
    const Cparam* const fields[] = { h.inputs, h.mxsends, h.mxbuses, h.console };
    if (field < 0 || field > 3)
        return false;
    const int f = fields[field]->value;
    struct Group
    {
        const char* word;
        int bit;
    };
    // Some words share a bit: "preamp" with "delay", and "gate" with "dyn".
    static const Group groups[] = {
        { "preamp", 0 }, { "delay", 0 }, { "conf", 1 }, { "eq", 2 },  { "gate", 3 },
        { "dyn", 3 },    { "ins", 4 },   { "grp", 5 },
    };
    for (const Group& g : groups)
        if (starts(rest, g.word))
            return bitSet(f, g.bit);
    if (!starts(rest, "mix"))
        return false;
    const int send = rest[3] == '/' ? twoDigits(rest + 4, strip < inputStrips ? inputSends : busSends) : 0;
    // An input strip has one bit for each send, so "mix/07" tests bit 6 of mxsends. The sends of a
    // bus share bit 0 of its group field.
    if (send != 0)
        return field == 0 ? bitSet(h.mxsends, send - 1) : bitSet(f, 0);
    if (rest[3] != ' ')
        return false; // not the mix node's own line of values
    const bool fader = bitSet(f, GROUP_FADER);
    const bool mute = bitSet(f, GROUP_MUTE);
    // With both bits set no value of the line is left to apply, so it is dropped whole.
    if (fader && mute)
        return true;
    if (mute)
    {
        // Both ON and OFF begin with O. Replacing that one letter turns "mix ON -5.0" into "mix \N
        // -5.0", and the fader value still gets through.
        char& on = rest[firstValue(rest)];
        if (on == 'O')
            on = '\\';
    }
    else if (fader)
        blankAfterSwitch(rest);
    // The line is kept, with any protected values already blanked in place.
    return false;
}

bool checkHeadAmp(int strip, int headamp)
{
    if (!inRange(strip, headampInputs))
        return false;
    const Cparam* source = root->strips[strip]->config->source;
    if (source == nullptr)
        return false;
    // Sources count from 1, so 0 becomes -1 and fails the range test, as does anything above 32.
    const int s = source->value - 1;
    if (!inRange(s, 32))
        return false;
    // Inputs are routed in blocks of eight. Source 13 gives s = 12, the second block and offset 4;
    // if that block's value is 4, the head amp is 4 * 8 + 4 = 36.
    const int block = root->config->routing->blocks[Croutingcfg::IN_FIRST + s / 8]->value;
    return headamp == block * 8 + s % 8;
}
