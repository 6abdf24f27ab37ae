// The factory library: channel strip starting points per instrument, one or
// more settings per effect family and the common input routings, each in the
// library slot format.
#include "textgen.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace textgen
{
namespace
{
// ---------------------------------------------------------------- channels

// Processing of one channel preset. Texts hold values in the order of the
// block's parameters; null switches the block off at its factory values. The
// name is also the strip name, so it keeps to the twelve characters a strip
// name holds.
struct Tchannel
{
    // Goes into both the header line and the /config command. header ends the run only beyond
    // sixteen characters, so the twelve of a strip name has to be kept here when a row is added;
    // "Glockenspiel" uses up all twelve.
    const char* name;
    int icon;
    const char* colour;
    // May not be null: setChannel appends it to a string without a test and switches the filter on
    // in each preset. A source that needs no real cut gets a low frequency instead, such as the 20
    // of Playback.
    const char* hpf;  // high-pass frequency
    // The values are positional. Leaving one out would move the later ones, and the closing 0 that
    // setChannel adds, one parameter forward.
    const char* gate; // thr range attack hold release
    // These seven values go between "COMP RMS LOG" and "POST 0". For Kick In, "-18 4.0 2 3 5 10
    // 80" gives thr -18, ratio 4.0, knee 2, mgain 3, attack 5, hold 10 and release 80.
    const char* dyn;  // thr ratio knee mgain attack hold release
    // May not be null either, and needs exactly four bands: a fifth would be ignored, a missing
    // one would send a band command without values. The k stands at the decimal point, so 3k5 is
    // 3500.
    const char* eq;   // four bands "type f g q", separated by "|"
};

// Icons by family.
constexpr int drums = 2, percussion = 12, bass = 20, guitar = 24, strings = 30, keys = 34, brass = 42, vocal = 50,
              speech = 56, playback = 64;

// The gain is 0 in each band, so the equaliser can stay switched on, as setChannel leaves it,
// without shaping the sound.
const char* const flatEq = "LShv 200 0 2|PEQ 500 0 2|PEQ 2k 0 2|HShv 10k 0 2";

// The position in this table fixes the slot number and so the file name: Kick In becomes
// libchan.001 and Playback, the 75th row, libchan.075. Inserting a row renumbers those below it; a
// row added at the end moves just the bus preset, which follows the table.
const Tchannel channels[] = {
    { "Kick In", drums, "RD", "30", "-30 40 0 20 120", "-18 4.0 2 3 5 10 80", "PEQ 60 +4 2|PEQ 350 -6 1.5|PEQ 3k5 +5 2|HShv 10k -3 2" },
    { "Kick Out", drums, "RD", "30", "-35 30 2 20 150", "-16 3.0 2 2 10 10 100", "LShv 80 +3 2|PEQ 400 -5 1.5|PEQ 2k5 +3 2|HShv 8k -2 2" },
    { "Kick Sub", drums, "RD", "20", "-30 40 0 30 200", nullptr, "LShv 50 +4 2|PEQ 250 -6 2|PEQ 2k -6 2|HCut 4k 0 2" },
    { "Snare Top", drums, "RD", "100", "-28 30 0 20 100", "-16 3.0 2 2 5 10 80", "PEQ 200 +3 2|PEQ 800 -3 2|PEQ 5k +4 2|HShv 10k +2 2" },
    { "Snare Bottom", drums, "RD", "160", "-30 30 0 20 100", nullptr, "LCut 200 0 2|PEQ 600 -4 2|PEQ 6k +4 2|HShv 12k +2 2" },
    { "Rack Tom", drums, "RD", "70", "-32 40 0 50 200", "-14 3.0 2 2 10 10 120", "PEQ 120 +3 2|PEQ 450 -6 1.5|PEQ 4k +4 2|HShv 10k 0 2" },
    { "Floor Tom", drums, "RD", "50", "-32 40 0 60 250", "-14 3.0 2 2 10 10 150", "PEQ 90 +4 2|PEQ 400 -6 1.5|PEQ 3k5 +4 2|HShv 10k 0 2" },
    { "Hi-Hat", drums, "RD", "250", nullptr, nullptr, "LCut 300 0 2|PEQ 1k -2 2|PEQ 6k +2 2|HShv 12k +2 2" },
    { "Ride", drums, "RD", "200", nullptr, nullptr, "LCut 250 0 2|PEQ 800 -3 2|PEQ 5k +2 2|HShv 12k +2 2" },
    { "Crash", drums, "RD", "200", nullptr, nullptr, "LCut 250 0 2|PEQ 1k -2 2|PEQ 4k -2 2|HShv 12k +2 2" },
    { "Overhead L", drums, "RD", "120", nullptr, nullptr, "LShv 150 -2 2|PEQ 400 -3 1.5|PEQ 3k +1 2|HShv 10k +3 2" },
    { "Overhead R", drums, "RD", "120", nullptr, nullptr, "LShv 150 -2 2|PEQ 400 -3 1.5|PEQ 3k +1 2|HShv 10k +3 2" },
    { "Drum Room", drums, "RD", "80", nullptr, "-20 4.0 2 4 20 10 200", "LShv 100 0 2|PEQ 500 -3 2|PEQ 3k +2 2|HShv 10k 0 2" },
    { "E-Kick", drums, "RD", "25", nullptr, "-12 2.0 2 0 10 10 100", "LShv 60 +2 2|PEQ 300 -3 2|PEQ 3k +1 2|HShv 10k 0 2" },
    { "E-Snare", drums, "RD", "80", nullptr, "-12 2.0 2 0 10 10 100", "PEQ 200 +1 2|PEQ 800 -2 2|PEQ 5k +2 2|HShv 10k 0 2" },
    { "Congas", percussion, "MG", "80", nullptr, "-14 2.5 2 1 10 10 120", "PEQ 200 +2 2|PEQ 700 -3 2|PEQ 4k +3 2|HShv 10k +1 2" },
    { "Bongos", percussion, "MG", "120", nullptr, "-14 2.5 2 1 10 10 120", "PEQ 300 +2 2|PEQ 900 -3 2|PEQ 5k +3 2|HShv 10k +1 2" },
    { "Cajon", percussion, "MG", "50", nullptr, "-16 3.0 2 2 10 10 100", "PEQ 80 +4 2|PEQ 400 -5 1.5|PEQ 3k +4 2|HShv 10k 0 2" },
    { "Djembe", percussion, "MG", "60", nullptr, "-16 3.0 2 2 10 10 100", "PEQ 90 +3 2|PEQ 500 -4 1.5|PEQ 3k +3 2|HShv 10k 0 2" },
    { "Timbales", percussion, "MG", "120", nullptr, "-14 2.5 2 1 5 10 100", "PEQ 250 +1 2|PEQ 800 -3 2|PEQ 5k +3 2|HShv 10k +1 2" },
    { "Shaker", percussion, "MG", "300", nullptr, nullptr, "LCut 400 0 2|PEQ 1k -2 2|PEQ 6k +2 2|HShv 12k +1 2" },
    { "Tambourine", percussion, "MG", "300", nullptr, nullptr, "LCut 400 0 2|PEQ 1k -2 2|PEQ 7k +2 2|HShv 12k +1 2" },
    { "Cowbell", percussion, "MG", "250", nullptr, nullptr, "LCut 300 0 2|PEQ 800 +2 2|PEQ 3k -2 2|HShv 10k 0 2" },
    { "Glockenspiel", percussion, "MG", "400", nullptr, nullptr, "LCut 500 0 2|PEQ 1k5 0 2|PEQ 5k +2 2|HShv 12k +1 2" },
    { "Vibraphone", percussion, "MG", "120", nullptr, nullptr, "LShv 200 -1 2|PEQ 600 -2 2|PEQ 3k +2 2|HShv 10k +1 2" },
    { "Marimba", percussion, "MG", "80", nullptr, nullptr, "LShv 150 +1 2|PEQ 500 -2 2|PEQ 2k5 +2 2|HShv 10k 0 2" },
    { "Bass DI", bass, "BL", "30", nullptr, "-20 4.0 2 4 15 10 150", "LShv 80 +2 2|PEQ 250 -3 2|PEQ 1k +2 2|HShv 5k -2 2" },
    { "Bass Amp", bass, "BL", "35", nullptr, "-20 4.0 2 4 15 10 150", "PEQ 100 +2 2|PEQ 300 -4 2|PEQ 800 +2 2|HShv 5k -3 2" },
    { "Upright Bass", bass, "BL", "40", nullptr, "-18 3.0 2 3 20 10 200", "PEQ 90 +2 2|PEQ 250 -3 2|PEQ 1k5 +2 2|HShv 6k -2 2" },
    { "Synth Bass", bass, "BL", "25", nullptr, "-14 3.0 2 2 10 10 100", "LShv 60 +2 2|PEQ 300 -2 2|PEQ 1k +1 2|HShv 8k 0 2" },
    { "Fretless", bass, "BL", "35", nullptr, "-18 3.0 2 3 15 10 150", "PEQ 100 +2 2|PEQ 300 -3 2|PEQ 1k2 +2 2|HShv 5k -2 2" },
    { "E-Gtr Clean", guitar, "CY", "90", nullptr, "-14 2.5 2 2 10 10 120", "LShv 120 -2 2|PEQ 400 -2 2|PEQ 3k +2 2|HShv 8k +1 2" },
    { "E-Gtr Crunch", guitar, "CY", "100", nullptr, nullptr, "LShv 120 -2 2|PEQ 500 -3 2|PEQ 2k5 +2 2|HShv 7k -2 2" },
    { "E-Gtr Lead", guitar, "CY", "100", nullptr, "-12 2.0 2 2 10 10 150", "LShv 150 -2 2|PEQ 800 +1 2|PEQ 2k +3 2|HShv 7k -2 2" },
    { "E-Gtr Rhythm", guitar, "CY", "100", nullptr, nullptr, "LShv 150 -2 2|PEQ 350 -3 2|PEQ 3k +2 2|HShv 8k -1 2" },
    { "Acoustic Gtr", guitar, "CY", "80", nullptr, "-18 3.0 2 3 10 10 150", "LShv 120 -3 2|PEQ 300 -3 2|PEQ 3k +2 2|HShv 10k +2 2" },
    { "Acoustic DI", guitar, "CY", "80", nullptr, "-18 3.0 2 3 10 10 150", "LShv 150 -3 2|PEQ 250 -4 2|PEQ 2k5 +2 2|HShv 10k +2 2" },
    { "12-String", guitar, "CY", "100", nullptr, "-18 3.0 2 3 10 10 150", "LShv 150 -3 2|PEQ 350 -3 2|PEQ 4k +2 2|HShv 12k +2 2" },
    { "Nylon Gtr", guitar, "CY", "70", nullptr, "-18 2.5 2 2 15 10 200", "LShv 120 -2 2|PEQ 250 -2 2|PEQ 3k +2 2|HShv 10k +1 2" },
    { "Mandolin", guitar, "CY", "150", nullptr, nullptr, "LShv 200 -2 2|PEQ 600 -2 2|PEQ 4k +2 2|HShv 10k +1 2" },
    { "Banjo", guitar, "CY", "150", nullptr, nullptr, "LShv 200 -2 2|PEQ 700 -3 2|PEQ 3k +1 2|HShv 10k 0 2" },
    { "Pedal Steel", guitar, "CY", "80", nullptr, "-16 2.5 2 2 10 10 150", "LShv 150 -2 2|PEQ 500 -2 2|PEQ 3k +2 2|HShv 8k 0 2" },
    { "Violin", strings, "GN", "150", nullptr, "-18 2.5 2 2 15 10 200", "LShv 200 -2 2|PEQ 800 -2 2|PEQ 3k +1 2|HShv 10k +2 2" },
    { "Viola", strings, "GN", "110", nullptr, "-18 2.5 2 2 15 10 200", "LShv 180 -2 2|PEQ 700 -2 2|PEQ 3k +1 2|HShv 10k +1 2" },
    { "Cello", strings, "GN", "60", nullptr, "-18 2.5 2 2 15 10 200", "PEQ 120 +1 2|PEQ 400 -2 2|PEQ 2k +1 2|HShv 8k 0 2" },
    { "Piano L", keys, "WH", "60", nullptr, "-20 2.0 2 2 20 10 200", "LShv 100 0 2|PEQ 350 -2 2|PEQ 3k +2 2|HShv 10k +2 2" },
    { "Piano R", keys, "WH", "60", nullptr, "-20 2.0 2 2 20 10 200", "LShv 100 0 2|PEQ 350 -2 2|PEQ 3k +2 2|HShv 10k +2 2" },
    { "Upright Pno", keys, "WH", "70", nullptr, "-20 2.0 2 2 20 10 200", "LShv 120 -1 2|PEQ 400 -3 2|PEQ 3k +2 2|HShv 10k +1 2" },
    { "E-Piano", keys, "WH", "50", nullptr, "-16 2.0 2 1 15 10 150", "LShv 100 0 2|PEQ 500 -2 2|PEQ 2k +1 2|HShv 8k 0 2" },
    { "Organ", keys, "WH", "40", nullptr, nullptr, "LShv 100 0 2|PEQ 400 -2 2|PEQ 2k5 +1 2|HShv 8k 0 2" },
    { "Organ Rotary", keys, "WH", "50", nullptr, nullptr, "LShv 120 0 2|PEQ 500 -2 2|PEQ 3k +2 2|HShv 8k -1 2" },
    { "Synth Pad", keys, "WH", "50", nullptr, nullptr, "LShv 100 -1 2|PEQ 400 -2 2|PEQ 3k 0 2|HShv 10k +1 2" },
    { "Synth Lead", keys, "WH", "80", nullptr, "-14 2.0 2 1 10 10 100", "LShv 150 -2 2|PEQ 800 0 2|PEQ 2k5 +2 2|HShv 8k 0 2" },
    { "Clavinet", keys, "WH", "80", nullptr, "-14 2.5 2 1 5 10 100", "LShv 150 -2 2|PEQ 600 -2 2|PEQ 2k +3 2|HShv 8k 0 2" },
    { "Accordion", keys, "WH", "100", nullptr, "-18 2.5 2 2 15 10 200", "LShv 150 -2 2|PEQ 700 -3 2|PEQ 3k +1 2|HShv 8k 0 2" },
    { "Trumpet", brass, "YE", "120", nullptr, "-14 3.0 2 2 5 10 100", "LShv 200 -2 2|PEQ 1k -2 2|PEQ 3k +1 2|HShv 8k -2 2" },
    { "Trombone", brass, "YE", "80", nullptr, "-14 3.0 2 2 5 10 100", "LShv 150 -1 2|PEQ 600 -2 2|PEQ 2k5 +1 2|HShv 8k -1 2" },
    { "French Horn", brass, "YE", "70", nullptr, "-16 2.5 2 2 10 10 150", "LShv 150 0 2|PEQ 500 -2 2|PEQ 2k +1 2|HShv 8k 0 2" },
    { "Tuba", brass, "YE", "30", nullptr, "-16 2.5 2 2 10 10 150", "PEQ 80 +1 2|PEQ 300 -2 2|PEQ 1k5 +1 2|HShv 6k -2 2" },
    { "Alto Sax", brass, "YE", "100", nullptr, "-16 3.0 2 2 10 10 120", "LShv 150 -2 2|PEQ 800 -2 2|PEQ 3k +2 2|HShv 8k 0 2" },
    { "Tenor Sax", brass, "YE", "90", nullptr, "-16 3.0 2 2 10 10 120", "LShv 150 -1 2|PEQ 500 -2 2|PEQ 2k5 +2 2|HShv 8k 0 2" },
    { "Baritone Sax", brass, "YE", "60", nullptr, "-16 3.0 2 2 10 10 120", "PEQ 120 +1 2|PEQ 400 -2 2|PEQ 2k +2 2|HShv 8k 0 2" },
    { "Clarinet", brass, "YE", "120", nullptr, "-18 2.5 2 2 10 10 150", "LShv 200 -2 2|PEQ 700 -1 2|PEQ 3k +1 2|HShv 10k +1 2" },
    { "Flute", brass, "YE", "200", nullptr, "-18 2.5 2 2 10 10 150", "LShv 250 -2 2|PEQ 800 -1 2|PEQ 5k +1 2|HShv 10k +2 2" },
    { "Harmonica", brass, "YE", "150", nullptr, "-16 3.0 2 2 10 10 100", "LShv 200 -2 2|PEQ 1k -3 2|PEQ 3k +1 2|HShv 8k -1 2" },
    { "Lead Vox M", vocal, "GN", "100", nullptr, "-20 3.0 2 3 10 10 120", "LShv 150 -2 2|PEQ 300 -2 2|PEQ 3k +2 2|HShv 10k +2 2" },
    { "Lead Vox F", vocal, "GN", "130", nullptr, "-20 3.0 2 3 10 10 120", "LShv 200 -2 2|PEQ 400 -2 2|PEQ 3k5 +2 2|HShv 12k +2 2" },
    { "Backing Vox", vocal, "GN", "140", nullptr, "-18 4.0 2 3 10 10 120", "LShv 200 -3 2|PEQ 400 -3 2|PEQ 3k +1 2|HShv 10k +1 2" },
    { "Choir", vocal, "GN", "120", nullptr, "-20 2.0 2 2 20 10 200", "LShv 200 -2 2|PEQ 500 -2 2|PEQ 3k +1 2|HShv 10k +2 2" },
    { "Rap Vox", vocal, "GN", "100", nullptr, "-18 5.0 2 4 5 10 80", "LShv 150 -1 2|PEQ 350 -3 2|PEQ 2k5 +3 2|HShv 10k +1 2" },
    { "Speech", speech, "WH", "120", "-50 20 1 100 400", "-20 3.0 2 3 10 10 150", "LShv 150 -3 2|PEQ 300 -2 2|PEQ 3k +2 2|HShv 10k 0 2" },
    { "Lavalier", speech, "WH", "150", "-50 20 1 100 400", "-20 3.0 2 3 10 10 150", "LShv 200 -3 2|PEQ 500 -2 2|PEQ 4k +3 2|HShv 10k +1 2" },
    { "Headset Mic", speech, "WH", "130", "-50 20 1 100 400", "-20 3.0 2 3 10 10 150", "LShv 200 -2 2|PEQ 400 -2 2|PEQ 3k +2 2|HShv 10k 0 2" },
    { "Talkback Mic", speech, "WH", "150", "-45 30 1 100 300", "-24 5.0 2 6 5 10 100", "LShv 200 -3 2|PEQ 500 -2 2|PEQ 3k +3 2|HShv 8k -2 2" },
    { "Playback", playback, "WH", "20", nullptr, nullptr, flatEq },
};

// Section bits of a channel preset's flags: present and switched on.
enum : int
{
    // The HAS_ bits tell which sections the body holds, the _ON bits which of them are switched
    // on. Each pair lies eight bits apart, for example the gate at 11 and 3; HPF_ON at 2 is the
    // partner of HAS_PREAMP at 10.
    HAS_DELAY = 1 << 9,
    HAS_PREAMP = 1 << 10,
    HAS_GATE = 1 << 11,
    HAS_EQ = 1 << 12,
    HAS_DYN = 1 << 13,
    DELAY_ON = 1 << 1,
    HPF_ON = 1 << 2,
    GATE_ON = 1 << 3,
    EQ_ON = 1 << 4,
    DYN_ON = 1 << 5,
};

// Writes the low sixteen bits as binary digits, highest first, keeping leading zeros so that the
// field is always 17 characters wide. Kick In has all five sections, with the high-pass, gate,
// equaliser and dynamics on and the delay off: 0x3E3C, written as %0011111000111100.
std::string flagsText(int flags)
{
    std::string text = "%";
    for (int bit = 15; bit >= 0; --bit)
        text += (flags >> bit) & 1 ? '1' : '0';
    return text;
}

// The header line: "#2.0#" and the slot values pos, name, type, flags and
// hasdata; fill blanks make the line the length the library expects.
std::string header(int pos, const char* name, int type, const std::string& flags, int fillTo, int fillBlanks)
{
    // Sixteen characters still pass, which "Flanger + Reverb" needs. The test sits here because
    // channel, bus, effect and routing presets all build their header through this function.
    constexpr size_t slotNameLength = 16;
    if (std::strlen(name) > slotNameLength)
    {
        std::fprintf(stderr, "preset name \"%s\" is longer than a slot name\n", name);
        // Ends the whole generator instead of cutting the name short. The texts are built in
        // memory before any is written, so the resources folder is still untouched at this point.
        std::exit(2);
    }
    // The name is put between the quotes unescaped, so it must not contain a double quote itself.
    // The closing 1 is hasdata.
    std::string line = "#2.0# " + std::to_string(pos) + " \"" + name + "\" " + std::to_string(type) + " " + flags + " 1";
    // fillTo is a minimum length without the line end; a longer line is left as it is, and the
    // test also keeps the unsigned subtraction from wrapping. The line of Kick In has 39
    // characters, so fillTo 131 adds 92 blanks.
    if (fillTo > 0 && static_cast<int>(line.size()) < fillTo)
        line.append(static_cast<size_t>(fillTo) - line.size(), ' ');
    // These blanks are added whatever the length so far, so with fillBlanks the total still varies
    // with the name. Callers use one kind of fill or neither and pass 0 for the other.
    line.append(static_cast<size_t>(fillBlanks), ' ');
    return line + "\n";
}

// Preset names contain blanks, which separate the values of a command; the quotes keep "Kick In" a
// single value.
std::string quoted(const char* text) { return std::string("\"") + text + "\""; }

// Used on values read back from the tree, so the flags in a header follow the same state as the
// body lines and not the table text.
int on(const Cparam* p) { return p->value != 0; }

// Turns a table row into text commands on the strip's path. Sections the row switches off are set
// as well, with fixed values, so the preset does not depend on what a new tree holds for them. The
// values stay in the tree, where channelPreset reads them afterwards.
void setChannel(Cchannel& strip, const Tchannel& c)
{
    const std::string path = strip.path;
    apply(root, path + "/config " + quoted(c.name) + " " + std::to_string(c.icon) + " " + c.colour);
    apply(root, path + "/delay OFF 0.3");
    apply(root, path + "/preamp 0 OFF ON 12 " + c.hpf);
    // The conditional has to stay in parentheses, as + binds tighter than ?:. Kick In gives "/gate
    // ON GATE -30 40 0 20 120 0", a null gate "/gate OFF GATE -80 60 0 50 250 0". The last 0
    // belongs to both cases.
    apply(root, path + "/gate " + (c.gate != nullptr ? std::string("ON GATE ") + c.gate : "OFF GATE -80 60 0 50 250") + " 0");
    apply(root, path + "/gate/filter OFF 3.0 1k");
    // Built like the gate: four leading words, seven values and "POST 0" make thirteen values in
    // either case, the count channelPreset passes to valuesLine for this node.
    apply(root, path + "/dyn " + (c.dyn != nullptr ? std::string("ON COMP RMS LOG ") + c.dyn : "OFF COMP RMS LOG 0 3.0 0 0 10 10 100")
                    + " POST 0");
    apply(root, path + "/dyn/filter OFF 3.0 1k");
    apply(root, path + "/eq ON");
    // A working copy that loses its first band on each pass. For Kick In the first pass sends
    // "/eq/1 PEQ 60 +4 2" and leaves "PEQ 350 -6 1.5|PEQ 3k5 +5 2|HShv 10k -3 2".
    std::string bands = c.eq;
    for (int b = 1; b <= 4; ++b)
    {
        const size_t bar = bands.find('|');
        apply(root, path + "/eq/" + std::to_string(b) + " " + bands.substr(0, bar));
        // The last band has no bar after it. Without the test, npos + 1 would wrap to 0 and substr
        // would return the same text again instead of nothing.
        bands = bar == std::string::npos ? "" : bands.substr(bar + 1);
    }
}

// Sets the preset up on the first strip of a new tree and then prints that strip's nodes. Going
// through the tree gives the body the tree's own value formatting instead of the table's spelling.
std::string channelPreset(int slot, const Tchannel& c)
{
    // Has to come before any command: the commands go to root while the values are read from this
    // tree, and starting anew keeps settings of the preceding preset out.
    Croot& tree = *freshTree();
    Cchannel& strip = *tree.strips[0];
    setChannel(strip, c);
    // The length of the strip's own path. Cutting it leaves the body lines relative to the strip,
    // so that they do not name the channel the preset was built on.
    const int cut = strip.pathlen;
    // The order of these lines is part of the slot format. The 3 covers the name, icon and colour
    // that setChannel sends to /config, the 13 the values it sends to /dyn.
    std::string body = valuesLine(*strip.config, cut, 3) + valuesLine(*strip.delay, cut) + valuesLine(*strip.preamp, cut)
                       + valuesLine(*strip.gate, cut) + valuesLine(*strip.gate->filter, cut)
                       + valuesLine(*strip.dyn, cut, 13) + valuesLine(*strip.dyn->filter, cut) + valuesLine(*strip.eq, cut);
    for (int b = 0; b < 4; ++b)
        body += valuesLine(*strip.eq->bands[b], cut);
    // The HAS_ bits are constant because the body holds the five sections for each preset, even
    // when one is off. Hi-Hat, without gate and dynamics, keeps HAS_GATE and HAS_DYN and loses
    // just GATE_ON and DYN_ON.
    const int flags = HAS_DELAY | HAS_PREAMP | HAS_GATE | HAS_EQ | HAS_DYN | (on(strip.delay->on) ? DELAY_ON : 0)
                      | (on(strip.preamp->hpon) ? HPF_ON : 0) | (on(strip.gate->on) ? GATE_ON : 0)
                      | (on(strip.eq->on) ? EQ_ON : 0) | (on(strip.dyn->on) ? DYN_ON : 0);
    return header(slot, c.name, 0, flagsText(flags), 131, 0) + body;
}

// A mix bus feeding wedges: gentle compression, a six-band equaliser that
// takes out the usual feedback regions, fader at unity.
std::string busPreset(int slot)
{
    static const char* const name = "Monitor Bus";
    Croot& tree = *freshTree();
    // Works like channelPreset, but on the first mix bus. The delay, preamp and gate lines are
    // absent, there are six bands instead of four, and the mix and its first send come last.
    Cchannel& bus = *tree.buses[0];
    const std::string path = bus.path;
    apply(root, path + "/config " + quoted(name) + " 1 CY");
    apply(root, path + "/dyn ON COMP PEAK LOG -12 2.5 2 0 10 10 150 POST 0");
    apply(root, path + "/dyn/filter OFF 3.0 1k");
    apply(root, path + "/eq ON");
    // Index 0 becomes /eq/1, since the paths count from one. The two cuts bound the range at 80
    // and 16k, and the four bands between them lower the level by 1 or 2.
    static const char* const bands[6] = { "LCut 80 0 2", "PEQ 250 -2 2", "PEQ 630 -2 3", "PEQ 2k5 -2 3", "PEQ 5k -1 3", "HCut 16k 0 2" };
    for (int b = 0; b < 6; ++b)
        apply(root, path + "/eq/" + std::to_string(b + 1) + " " + bands[b]);
    apply(root, path + "/mix ON 0 ON 0 OFF -oo");
    // Sets the first send explicitly, since its line is part of the body below.
    apply(root, path + "/mix/01 OFF -oo 0 POST 0");
    const int cut = bus.pathlen;
    std::string body = valuesLine(*bus.config, cut, 3) + valuesLine(*bus.dyn, cut, 13) + valuesLine(*bus.dyn->filter, cut)
                       + valuesLine(*bus.eq, cut);
    for (int b = 0; b < 6; ++b)
        body += valuesLine(*bus.eq->bands[b], cut);
    body += valuesLine(*bus.mix, cut) + valuesLine(*bus.mix->sends[0], cut);
    // Config and mix have no bit of their own, so the result is 0x3030, written as
    // %0011000000110000.
    const int flags = HAS_EQ | HAS_DYN | (on(bus.eq->on) ? EQ_ON : 0) | (on(bus.dyn->on) ? DYN_ON : 0);
    return header(slot, name, 0, flagsText(flags), 131, 0) + body;
}

// ---------------------------------------------------------------- effects

// An effect preset: the type's defaults with some parameters changed, given
// as "Name=value" by the registry's parameter names.
struct Teffect
{
    const char* name;
    // The type name as the tree accepts it. It decides which parameter names are valid in changes.
    const char* type;
    // Entries are separated by exactly one blank and have none around the equals sign, because
    // effectPreset splits at each blank. It may be empty but not null; an empty text keeps the
    // defaults of the type.
    const char* changes;
};

// As with the channels, the position gives the slot: Concert Hall is libfx.001. Several rows may
// share a type, as the four HALL ones do.
const Teffect effects[] = {
    { "Concert Hall", "HALL", "Decay=2.5 Size=80 PreDelay=30" },
    { "Large Hall", "HALL", "Decay=3.5 Size=100 PreDelay=40" },
    { "Vocal Hall", "HALL", "Decay=1.8 Size=60 PreDelay=60 LoCut=150" },
    { "Drum Hall", "HALL", "Decay=1.2 Size=50 PreDelay=10 HiCut=6000" },
    { "Vocal Plate", "PLAT", "Decay=1.6 PreDelay=40 LoCut=150" },
    { "Snare Plate", "PLAT", "Decay=1.0 PreDelay=10" },
    { "Bright Plate", "PLAT", "Decay=2.2 HiCut=12000" },
    { "Small Room", "ROOM", "Decay=0.4 Size=12" },
    { "Drum Room", "ROOM", "Decay=0.7 Size=24 PreDelay=4" },
    { "Live Room", "ROOM", "Decay=1.1 Size=40" },
    { "Chamber", "CHAM", "" },
    { "Vocal Chamber", "CHAM", "Decay=1.4 PreDelay=30 LoCut=150" },
    { "Ambience", "AMBI", "" },
    { "Short Ambience", "AMBI", "Decay=0.4" },
    { "Rich Plate", "RPLT", "" },
    { "Long Rich Plate", "RPLT", "Decay=3.0" },
    { "Gated Snare", "GATE", "" },
    { "Gated Drums", "GATE", "Decay=300" },
    { "Reverse Verb", "RVRS", "" },
    { "Vintage Room", "VRM", "" },
    { "Vintage Room Lg", "VRM", "Decay=2.0" },
    { "Vintage Reverb", "VREV", "" },
    { "Vintage Vocal", "VREV", "Decay=1.5" },
    { "Stereo Delay", "DLY", "" },
    { "Slap Delay", "DLY", "Time=110 FeedL=5 FeedR=5" },
    { "Vocal Delay", "DLY", "Time=375 Mix=30" },
    { "Long Echo", "DLY", "Time=750 FeedL=40 FeedR=40" },
    { "3-Tap Delay", "3TAP", "" },
    { "4-Tap Delay", "4TAP", "" },
    { "Mod Delay", "MODD", "" },
    { "Stereo Chorus", "CRS", "" },
    { "Slow Chorus", "CRS", "Speed=0.3" },
    { "Flanger", "FLNG", "" },
    { "Jet Flanger", "FLNG", "Speed=0.2 Feed=60" },
    { "Phaser", "PHAS", "" },
    { "Slow Phaser", "PHAS", "Speed=0.2" },
    { "Rotary Speaker", "ROTA", "" },
    { "Pitch Up Octave", "PIT", "Semi=12" },
    { "Vocal Doubler", "PIT", "Semi=0 Cent=8 Delay=20 Mix=40" },
    { "Dual Pitch", "PIT2", "" },
    { "Chorus + Reverb", "CR/R", "" },
    { "Flanger + Reverb", "FL/R", "" },
    { "Delay + Reverb", "D/RV", "" },
    { "Delay + Chorus", "D/CR", "" },
    { "Delay + Flanger", "D/FL", "" },
    { "Enhancer", "ENH", "" },
    { "Exciter", "EXC", "" },
    { "Guitar Amp", "AMP", "" },
    { "Tube Drive", "DRV", "" },
    { "Stereo Limiter", "LIM", "" },
    { "Bus Limiter", "LIM", "Squeeze=60" },
    { "Stereo Imager", "IMG", "" },
    { "Auto Panner", "PAN", "" },
    { "Auto Filter", "FILT", "" },
};

// Splits "Decay=2.5" into "Decay" and "2.5", looks the name up among the parameters of the unit's
// present type and sends the value to the path of the one found. The comparison is exact,
// including upper and lower case.
void setEffectParameter(Cfxunit& unit, const std::string& change)
{
    const size_t equals = change.find('=');
    const std::string name = change.substr(0, equals);
    const std::string value = change.substr(equals + 1);
    // Selected by the unit's current code, so the type must already have been applied. The index
    // found in this table is also used for unit.pars, which relies on both having the same order.
    const fxdef& d = Cfxdsp::fxdefs[unit.code()];
    for (int i = 0; i < d.count; ++i)
        if (name == d.table[i].name)
        {
            apply(root, std::string(unit.pars[i]->path) + " " + value);
            return;
        }
    apply(root, std::string(unit.path) + "/" + name + " " + value); // names no parameter: refused
}

std::string effectPreset(int slot, const Teffect& e)
{
    Croot& tree = *freshTree();
    Cfxunit& unit = *tree.fxunits[0];
    // Comes first because the parameter names in changes are looked up by type.
    apply(root, std::string(unit.type->path) + " " + e.type);
    apply(root, std::string(unit.source->path) + " INS INS");
    std::string changes = e.changes;
    // "Decay=0.4 Size=12" takes two passes, one for each entry, and an empty text none. The npos
    // test below matters here too: without it the last entry would come back for ever.
    while (!changes.empty())
    {
        const size_t blank = changes.find(' ');
        setEffectParameter(unit, changes.substr(0, blank));
        changes = blank == std::string::npos ? "" : changes.substr(blank + 1);
    }
    // One more than the unit's path length, so the slash after it goes too. This matches the type
    // line below, which is written by hand without a leading slash.
    const int cut = unit.pathlen + 1;
    const std::string body = std::string("type ") + unit.type->getStringRef() + "\n" + valuesLine(*unit.source, cut)
                             + valuesLine(*unit.par, cut);
    // Effect slots carry the numeric code of the type where the other presets have their flag
    // digits, and their header is not filled up with blanks.
    return header(slot, e.name, 1, std::to_string(unit.code()), 0, 0) + body;
}

// ---------------------------------------------------------------- routing

struct Trouting
{
    // The four texts after the name list sources in blocks: five for in, six for each AES50 port
    // and four for the card. The number and order of blocks have to match the parameters of the
    // routing node they are sent to.
    const char* name;
    const char* in;
    const char* aes50a;
    const char* aes50b;
    const char* card;
};

// In the first three rows the card gets the same four blocks that feed the inputs. Card Playback
// takes its inputs from the card, so there the card is given the local inputs instead of its own
// signal.
const Trouting routings[] = {
    { "Local Inputs", "AN1-8 AN9-16 AN17-24 AN25-32 AUX1-4", "AN1-8 AN9-16 AN17-24 AN25-32 OUT1-8 OUT9-16",
      "AN1-8 AN9-16 AN17-24 AN25-32 OUT1-8 OUT9-16", "AN1-8 AN9-16 AN17-24 AN25-32" },
    { "Stage Box A", "A1-8 A9-16 A17-24 A25-32 AUX1-4", "OUT1-8 OUT9-16 AN1-8 AN9-16 AN17-24 AN25-32",
      "A1-8 A9-16 A17-24 A25-32 OUT1-8 OUT9-16", "A1-8 A9-16 A17-24 A25-32" },
    { "Local + Stage A", "AN1-8 AN9-16 A1-8 A9-16 AUX1-4", "OUT1-8 OUT9-16 AN1-8 AN9-16 AN17-24 AN25-32",
      "AN1-8 AN9-16 A1-8 A9-16 OUT1-8 OUT9-16", "AN1-8 AN9-16 A1-8 A9-16" },
    { "Card Playback", "CARD1-8 CARD9-16 CARD17-24 CARD25-32 CARD1-4", "AN1-8 AN9-16 AN17-24 AN25-32 OUT1-8 OUT9-16",
      "AN1-8 AN9-16 AN17-24 AN25-32 OUT1-8 OUT9-16", "AN1-8 AN9-16 AN17-24 AN25-32" },
};

std::string routingPreset(int slot, const Trouting& r)
{
    Croot& tree = *freshTree();
    const std::string routing = tree.config->routing->path;
    // Runs parallel to values below: the same index picks the node name and its text, so both
    // lists must change together. The order is also that of the body lines.
    const char* const groups[4] = { "IN", "AES50A", "AES50B", "CARD" };
    const char* const values[4] = { r.in, r.aes50a, r.aes50b, r.card };
    std::string body;
    for (int g = 0; g < 4; ++g)
    {
        apply(root, routing + "/" + groups[g] + " " + values[g]);
        // A cut of 0 keeps the whole path, unlike in the channel and effect presets, as routing
        // exists once and is not tied to a numbered strip or unit.
        body += valuesLine(*tree.locateChild((std::string("config/routing/") + groups[g]).c_str()), 0);
    }
    // Routing has no section bits, so the flags are sixteen zeros. The 98 blanks are a fixed
    // addition: Local Inputs has 44 characters before them and 142 after.
    return header(slot, r.name, 2, flagsText(0), 0, 98) + body;
}

std::string slotName(const char* library, int slot)
{
    // Room for the dot, up to six digits and the terminating zero. Slot 1 of libchan becomes
    // "library/libchan.001", a path relative to the resources folder.
    char number[8];
    std::snprintf(number, sizeof number, ".%03d", slot);
    return std::string("library/") + library + number;
}
} // namespace

// Slots count from 1 and start again for each of the three libraries. The same number goes into
// the file name and the header, so the two always agree.
std::vector<Tfile> factoryLibraryFiles()
{
    std::vector<Tfile> files;
    int slot = 0;
    for (const Tchannel& c : channels)
    {
        ++slot;
        files.push_back({ slotName("libchan", slot), channelPreset(slot, c) });
    }
    // The bus preset shares the channel library and takes the slot after the last channel, 76 with
    // the present table.
    ++slot;
    files.push_back({ slotName("libchan", slot), busPreset(slot) });
    slot = 0;
    for (const Teffect& e : effects)
    {
        ++slot;
        files.push_back({ slotName("libfx", slot), effectPreset(slot, e) });
    }
    slot = 0;
    for (const Trouting& r : routings)
    {
        ++slot;
        files.push_back({ slotName("librout", slot), routingPreset(slot, r) });
    }
    return files;
}
} // namespace textgen
