// The parameter tables of the effect registry, one per effect type in effect
// code order. Parameter 1 of a table is /fx/N/par/01. Rows are built with the
// helpers below so that every row reads like its definition: name, display
// range, number of values, unit, format, default.
//
// Dual types hold two sides whose parameters differ only by the suffix "A" or
// "B" on their names; such a side is written once, as a macro over the suffix
// (FX_..._SIDE), and so is a single type whose rows a dual type repeats with
// suffixes (FX_AMP for AMP and AMP2).
#include "fxdsp.h"

#include "logic.h"

#include <cstddef>

namespace
{
// Short names for the unit codes that end up in the unit field of each row. They sit in the
// unnamed namespace, so names as common as ms and none stay private to this source.
constexpr int none = UNIT_NONE;
constexpr int ms = UNIT_MS;
constexpr int sec = UNIT_S;
constexpr int Hz = UNIT_HZ;
constexpr int dB = UNIT_DB;
constexpr int pct = UNIT_PERCENT;
constexpr int meter = UNIT_M;

// n values from lo to hi in equal steps.
constexpr fxparcfg lin(const char* name, float lo, float hi, int n, int unitCode, const char* format, float def)
{
    // The braces follow the member order of fxparcfg, not the argument order: format comes before
    // unit, and name is next to last. A positive n marks the scale as linear. Both ends count as
    // values, so the step is (hi - lo) / (n - 1): 0 to 200 with 101 values moves by 2, whereas n =
    // 100 would give an uneven step.
    return { lo, hi, n, format, unitCode, def, name, nullptr };
}

// n values from lo to hi in equal ratios.
constexpr fxparcfg logr(const char* name, float lo, float hi, int n, int unitCode, const char* format, float def)
{
    // Rows pass n as a positive number and the minus sign is added here; that sign alone tells a
    // logarithmic row from a linear one. Neighbouring values differ by the factor (hi / lo) to the
    // power 1 / (n - 1), so lo must be above zero. For 0.5 to 2 with 51 values the factor is about
    // 1.028, and the 26th value is exactly the geometric middle, 1.
    return { lo, hi, -n, format, unitCode, def, name, nullptr };
}

// One of the given texts; def is the index of the default choice.
template <std::size_t N>
constexpr fxparcfg choice(const char* name, const char* const (&texts)[N], int def)
{
    // N is deduced from the text array, so range and count follow when a text is added: offOn
    // gives min 0, max 1, steps 2. The default is not checked against N and must stay within 0 to
    // N - 1. The row keeps a pointer to the texts and does not copy them, so the array must have
    // static lifetime, as those below do.
    return { 0.0f, static_cast<float>(N - 1), static_cast<int>(N), "", UNIT_NONE, static_cast<float>(def), name,
             texts };
}

// 61 values over 30 dB make a step of 0.5 dB, and the odd count puts 0 dB exactly on the middle
// value, index 30.
constexpr fxparcfg band(const char* name) { return lin(name, -15, 15, 61, dB, "%.1f", 0); }

// The position of a text is the parameter's value, so reordering any of these lists changes what a
// default index in the tables selects. With OFF first, 0 and 1 read as false and true.
const char* const offOn[] = { "OFF", "ON" };
const char* const frontRear[] = { "FRONT", "REAR" };
// Seven fractions, then the same seven with an X in the same order, so index i + 7 is the X form
// of index i. Index 5 is "3/4" and index 6 is "1", the two defaults used below.
const char* const pattern[] = { "1/4",  "1/3",  "3/8",  "1/2",  "2/3",  "3/4",  "1",
                                "1/4X", "1/3X", "3/8X", "1/2X", "2/3X", "3/4X", "1X" };
// Not in ascending order, and not interchangeable with the factor list below: here index 0 is "1",
// there it is "1/4".
const char* const moddFactor[] = { "1", "1/2", "2/3", "3/2" };
const char* const parSer[] = { "PAR", "SER" };
const char* const reverbType[] = { "AMB", "CLUB", "HALL" };
const char* const delayMode[] = { "ST", "X", "M" };
// Ascending, with "1" at index 4. The delay tables take their defaults from here: 4 is "1", 5 is
// "4/3" and 6 is "3/2".
const char* const factor[] = { "1/4", "3/8", "1/2", "2/3", "1", "4/3", "3/2", "2", "3" };
const char* const runStop[] = { "RUN", "STOP" };
const char* const slowFast[] = { "SLOW", "FAST" };
const char* const filterMode[] = { "LP", "HP", "BP", "NO" };
const char* const filterWave[] = { "TRI", "SIN", "SAW", "SAW-", "RMP", "SQU", "RND" };
const char* const poles[] = { "2POL", "4POL" };
const char* const femMale[] = { "FEM", "MALE" };
const char* const stMs[] = { "ST", "MS" };
// The frequencies in this list and the ones after it are texts. The parameter itself holds just
// the index, so a numeric frequency cannot be had from the row's min and max.
const char* const p1aLoFreq[] = { "20", "30", "60", "100" };
const char* const p1aHiFreq[] = { "3k", "4k", "5k", "8k", "10k", "12k", "16k" };
const char* const p1aHiAttenF[] = { "5k", "10k", "20k" };
const char* const pq5LoFreq[] = { "200", "300", "500", "700", "1000" };
// In "1k5" the k stands where the decimal point would be, so it reads as 1500. The spacing is
// irregular, which neither lin nor logr could express.
const char* const pq5MidFreq[] = { "200", "300", "500", "700", "1k", "1k5", "2k", "3k", "4k", "5k", "7k" };
const char* const pq5HiFreq[] = { "1k5", "2k", "3k", "4k", "5k" };
const char* const compLim[] = { "COMP", "LIM" };
const char* const ulcRatio[] = { "4", "8", "12", "20", "ALL" };
// The same two options in the same order as stMs, differing just in the text that is displayed.
const char* const stMsSlash[] = { "ST", "M/S" };
const char* const subRange[] = { "LO", "MID", "HI" };
const char* const monoStereo[] = { "M", "ST" };
const char* const soloBand[] = { "OFF", "Bd1", "Bd2", "Bd3", "Bd4", "Bd5" };
const char* const slope[] = { "12", "48" };
// A choice because the spacing is irregular and the last entry is a word, not a ratio. Index 7,
// the default, is "3".
const char* const cmbRatio[] = { "1.1", "1.2", "1.3", "1.5", "1.7", "2",  "2.5",
                                 "3",   "3.5", "4",   "5",   "7",   "10", "LIM" };
const char* const meterSel[] = { "GR", "PEAK", "SBC" };
} // namespace

// The empty brackets take their bound from the declaration in the class. A surplus row does not
// compile, but a missing one can pass as a zero-filled entry with a null name, so change the row
// count, the bound in the header and the registry's count together. Logarithmic defaults are
// rounded display values: Decay 1.57 stands for index 32 of 0.2 to 5, which is about 1.569.
const fxparcfg Cfxdsp::fxparcfg_HALL[] = {
    lin("PreDelay", 0, 200, 101, ms, "%.0f", 20),
    logr("Decay", 0.2, 5, 51, sec, "%.2f", 1.57),
    lin("Size", 2, 100, 50, none, "%.0f", 60),
    logr("Damping", 1000, 20000, 25, Hz, "%.1kf", 5740),
    lin("Diffusion", 1, 30, 30, none, "%.0f", 25),
    lin("Level", -12, 12, 49, dB, "%.1f", 0),
    logr("LoCut", 10, 500, 51, Hz, "%.0f", 83),
    logr("HiCut", 200, 20000, 51, Hz, "%.0kf", 7200),
    logr("BassMult", 0.5, 2, 51, none, "%.2f", 0.95),
    lin("Spread", 0, 50, 51, none, "%.0f", 25),
    lin("Shape", 0, 250, 51, none, "%.0f", 50),
    lin("ModSpeed", 0, 100, 21, none, "%.0f", 30),
};

// Size is in metres here and moves by 2 m, where HALL's Size has no unit. BassMult has 53 values
// so that 1 is hit exactly: index 26 of 0.25 to 4 is the geometric middle.
const fxparcfg Cfxdsp::fxparcfg_CHAM[] = {
    lin("PreDelay", 0, 200, 101, ms, "%.0f", 14),
    logr("Decay", 0.3, 29, 51, sec, "%.2f", 1.7),
    lin("Size", 4, 76, 37, meter, "%.0f", 56),
    logr("Damping", 1000, 20000, 25, Hz, "%.1kf", 4470),
    lin("Diffusion", 0, 100, 26, pct, "%.0f", 100),
    lin("Level", -12, 12, 49, dB, "%.1f", 0),
    logr("LoCut", 10, 500, 51, Hz, "%.0f", 60),
    logr("HiCut", 200, 20000, 51, Hz, "%.0kf", 5000),
    logr("BassMult", 0.25, 4, 53, none, "%.2f", 1),
    lin("Spread", 0, 50, 51, none, "%.0f", 33),
    lin("Shape", 0, 250, 51, none, "%.0f", 70),
    lin("Spin", 0, 100, 21, pct, "%.0f", 50),
    lin("ERLeft", 0, 500, 101, ms, "%.0f", 115),
    lin("ERRight", 0, 500, 101, ms, "%.0f", 135),
    lin("ERLvlL", 0, 100, 51, pct, "%.0f", 54),
    lin("ERLvlR", 0, 100, 51, pct, "%.0f", 66),
};

// The first twelve rows have the names and ranges of CHAM and differ in defaults; the last four
// are different parameters. EcLeft and EcRight move by 5 ms (1200 / 240). EcFbL and EcFbR are
// signed, move by 2 and have 0 at index 50.
const fxparcfg Cfxdsp::fxparcfg_ROOM[] = {
    lin("PreDelay", 0, 200, 101, ms, "%.0f", 6),
    logr("Decay", 0.3, 29, 51, sec, "%.2f", 0.43),
    lin("Size", 4, 76, 37, meter, "%.0f", 18),
    logr("Damping", 1000, 20000, 25, Hz, "%.1kf", 3940),
    lin("Diffusion", 0, 100, 26, pct, "%.0f", 68),
    lin("Level", -12, 12, 49, dB, "%.1f", 1.5),
    logr("LoCut", 10, 500, 51, Hz, "%.0f", 83),
    logr("HiCut", 200, 20000, 51, Hz, "%.0kf", 5000),
    logr("BassMult", 0.25, 4, 53, none, "%.2f", 1),
    lin("Spread", 0, 50, 51, none, "%.0f", 18),
    lin("Shape", 0, 250, 51, none, "%.0f", 40),
    lin("Spin", 0, 100, 21, pct, "%.0f", 25),
    lin("EcLeft", 0, 1200, 241, ms, "%.0f", 10),
    lin("EcRight", 0, 1200, 241, ms, "%.0f", 20),
    lin("EcFbL", -100, 100, 101, pct, "%.0f", 0),
    lin("EcFbR", -100, 100, 101, pct, "%.0f", 0),
};

// Close to ROOM, but not row for row. Size ends at 39 m with 36 values, which makes the step 1 m
// instead of 2, and parameter 11 is Attack (0 to 100 by 2) where ROOM has Shape (0 to 250 by 5).
const fxparcfg Cfxdsp::fxparcfg_RPLT[] = {
    lin("PreDelay", 0, 200, 101, ms, "%.0f", 10),
    logr("Decay", 0.3, 29, 51, sec, "%.2f", 1.7),
    lin("Size", 4, 39, 36, meter, "%.0f", 27),
    logr("Damping", 1000, 20000, 25, Hz, "%.1kf", 4470),
    lin("Diffusion", 0, 100, 26, pct, "%.0f", 100),
    lin("Level", -12, 12, 49, dB, "%.1f", 0),
    logr("LoCut", 10, 500, 51, Hz, "%.0f", 89),
    logr("HiCut", 200, 20000, 51, Hz, "%.0kf", 5000),
    logr("BassMult", 0.25, 4, 53, none, "%.2f", 0.8),
    lin("Spread", 0, 50, 51, none, "%.0f", 18),
    lin("Attack", 0, 100, 51, none, "%.0f", 26),
    lin("Spin", 0, 100, 21, pct, "%.0f", 50),
    lin("EcLeft", 0, 1200, 241, ms, "%.0f", 90),
    lin("EcRight", 0, 1200, 241, ms, "%.0f", 80),
    lin("EcFbL", -100, 100, 101, pct, "%.0f", 34),
    lin("EcFbR", -100, 100, 101, pct, "%.0f", -28),
};

// The first nine rows line up with HALL, though Decay has its own range of 0.5 to 10 s. From
// parameter 10 on the meaning changes: Xover, ModDepth and ModSpeed, where HALL has Spread, Shape
// and ModSpeed.
const fxparcfg Cfxdsp::fxparcfg_PLAT[] = {
    lin("PreDelay", 0, 200, 101, ms, "%.0f", 32),
    logr("Decay", 0.5, 10, 51, sec, "%.2f", 2.11),
    lin("Size", 2, 100, 50, none, "%.0f", 60),
    logr("Damping", 1000, 20000, 25, Hz, "%.1kf", 6500),
    lin("Diffusion", 1, 30, 30, none, "%.0f", 30),
    lin("Level", -12, 12, 49, dB, "%.1f", 0),
    logr("LoCut", 10, 500, 51, Hz, "%.0f", 60),
    logr("HiCut", 200, 20000, 51, Hz, "%.0kf", 7200),
    logr("BassMult", 0.5, 2, 51, none, "%.2f", 1.1),
    logr("Xover", 10, 500, 51, Hz, "%.2f", 211),
    lin("ModDepth", 1, 50, 50, none, "%.0f", 20),
    lin("ModSpeed", 0, 100, 21, none, "%.0f", 20),
};

// Parameter 9 is a linear percentage here, while in the four tables above that position holds a
// logarithmic BassMult. Code that relies on a position must therefore know the effect type.
const fxparcfg Cfxdsp::fxparcfg_AMBI[] = {
    lin("PreDelay", 0, 200, 101, ms, "%.0f", 4),
    logr("Decay", 0.2, 7.3, 51, sec, "%.2f", 0.84),
    lin("Size", 2, 100, 50, none, "%.0f", 60),
    logr("Damping", 1000, 20000, 25, Hz, "%.1kf", 5060),
    lin("Diffusion", 1, 30, 30, none, "%.0f", 30),
    lin("Level", -12, 12, 49, dB, "%.1f", 0),
    logr("LoCut", 10, 500, 51, Hz, "%.0f", 71),
    logr("HiCut", 200, 20000, 51, Hz, "%.0kf", 7900),
    lin("Mod", 0, 100, 51, pct, "%.0f", 20),
    lin("TailGain", 0, 100, 51, pct, "%.0f", 50),
};

// Decay is in milliseconds and linear, unlike the seconds and logarithmic scale of the tables
// above. Its step is 860 / 50 = 17.2 ms, so the default 312 is exactly index 10, and the format
// without decimals rounds the values between.
const fxparcfg Cfxdsp::fxparcfg_GATE[] = {
    lin("PreDelay", 0, 200, 101, ms, "%.0f", 8),
    lin("Decay", 140, 1000, 51, ms, "%.0f", 312),
    lin("Attack", 0, 30, 31, none, "%.0f", 6),
    lin("Density", 1, 50, 50, none, "%.0f", 22),
    lin("Spread", 0, 100, 51, none, "%.0f", 60),
    lin("Level", -12, 12, 49, dB, "%.1f", 0),
    logr("LoCut", 10, 500, 51, Hz, "%.0f", 65),
    logr("HiSvFreq", 200, 20000, 51, Hz, "%.0kf", 5000),
    lin("HiSvGain", -30, 0, 61, dB, "%.1f", -12),
    lin("Diffusion", 1, 30, 30, none, "%.0f", 30),
};

// Decay spans the same 140 to 1000 ms as in GATE, but logarithmically, so the same index gives a
// different time: index 38 is about 624 ms here and 793.6 ms there. HiSvFreq and HiSvGain keep
// positions 8 and 9, and there is no tenth row.
const fxparcfg Cfxdsp::fxparcfg_RVRS[] = {
    lin("PreDelay", 0, 200, 101, ms, "%.0f", 30),
    logr("Decay", 140, 1000, 51, ms, "%.0f", 624),
    lin("Rise", 0, 50, 51, none, "%.0f", 28),
    lin("Diffusion", 1, 30, 30, none, "%.0f", 24),
    lin("Spread", 0, 100, 51, none, "%.0f", 78),
    lin("Level", -12, 12, 49, dB, "%.1f", 0),
    logr("LoCut", 10, 500, 51, Hz, "%.0f", 105),
    logr("HiSvFreq", 200, 20000, 51, Hz, "%.0kf", 7900),
    lin("HiSvGain", -30, 0, 61, dB, "%.1f", -12),
};

// LoMult and HiMult run from 0.1 to 10, so a multiplier of 1 is exactly index 25. The defaults are
// neighbouring points rounded to one decimal: 1.1 is index 26 (about 1.096) and 0.7 is index 21
// (about 0.692).
const fxparcfg Cfxdsp::fxparcfg_VRM[] = {
    lin("RevDelay", 0, 200, 101, ms, "%.0f", 20),
    logr("Decay", 0.1, 20, 51, sec, "%.2f", 2.16),
    lin("Size", 2, 100, 50, none, "%.0f", 24),
    lin("Density", 1, 30, 30, none, "%.0f", 30),
    lin("ERLevel", 0, 100, 51, pct, "%.0f", 22),
    lin("Level", -12, 12, 49, dB, "%.1f", 0),
    logr("LoMult", 0.1, 10, 51, none, "%.2f", 1.1),
    logr("HiMult", 0.1, 10, 51, none, "%.2f", 0.7),
    logr("LoCut", 10, 500, 51, Hz, "%.0f", 89),
    logr("HiCut", 200, 20000, 51, Hz, "%.0kf", 10400),
    lin("ERLeft", 0, 200, 101, ms, "%.0f", 28),
    lin("ERRight", 0, 200, 101, ms, "%.0f", 34),
    choice("Freeze", offOn, 0),
};

// Decay is linear here: 42 values from 0.4 to 4.5 s give a step of 0.1 s, which one decimal shows
// in full. LoMult has 1 in the middle of its range, while HiMult has 1 as its upper end.
const fxparcfg Cfxdsp::fxparcfg_VREV[] = {
    lin("PreDelay", 0, 120, 61, ms, "%.0f", 40),
    lin("Decay", 0.4, 4.5, 42, sec, "%.1f", 3),
    lin("Mod", 0, 100, 51, pct, "%.0f", 100),
    choice("Vintage", offOn, 0),
    choice("Output", frontRear, 0),
    lin("Level", -12, 12, 49, dB, "%.1f", 0),
    logr("LoCut", 10, 500, 51, Hz, "%.0f", 76),
    logr("HiCut", 10000, 20000, 51, Hz, "%.0kf", 12000),
    logr("LoMult", 0.5, 2, 51, none, "%.2f", 1),
    logr("HiMult", 0.25, 1, 51, none, "%.2f", 0.7),
};

// Speed has 101 values, so each is about 4.7 % above the one before (a range of 100 to 1 in 100
// steps). Phase moves by 5 over 0 to 180 and carries no unit code.
const fxparcfg Cfxdsp::fxparcfg_CRS[] = {
    logr("Speed", 0.05, 5, 101, Hz, "%.2f", 0.48),
    lin("WidthL", 0, 100, 21, pct, "%.0f", 20),
    lin("WidthR", 0, 100, 21, pct, "%.0f", 20),
    logr("DelayL", 0.5, 50, 51, ms, "%.1f", 15.1),
    logr("DelayR", 0.5, 50, 51, ms, "%.1f", 16.6),
    lin("Mix", 0, 100, 51, pct, "%.0f", 100),
    logr("LoCut", 10, 500, 51, Hz, "%.0f", 83),
    logr("HiCut", 200, 20000, 51, Hz, "%.0kf", 10400),
    lin("Phase", 0, 180, 37, none, "%.0f", 120),
    lin("Wave", 0, 100, 21, pct, "%.0f", 100),
    lin("Spread", 0, 100, 21, pct, "%.0f", 100),
};

// Feed is signed and ends at 90 % on either side; 37 values give steps of 5 with 0 at index 18.
// The delays end at 20 ms, where those of CRS go up to 50 ms.
const fxparcfg Cfxdsp::fxparcfg_FLNG[] = {
    logr("Speed", 0.05, 5, 101, Hz, "%.2f", 0.32),
    lin("WidthL", 0, 100, 21, pct, "%.0f", 80),
    lin("WidthR", 0, 100, 21, pct, "%.0f", 80),
    logr("DelayL", 0.5, 20, 51, ms, "%.1f", 4.2),
    logr("DelayR", 0.5, 20, 51, ms, "%.1f", 4.2),
    lin("Mix", 0, 100, 51, pct, "%.0f", 100),
    logr("LoCut", 10, 500, 51, Hz, "%.0f", 83),
    logr("HiCut", 200, 20000, 51, Hz, "%.0kf", 15100),
    lin("Phase", 0, 180, 37, none, "%.0f", 180),
    logr("FeedLC", 10, 500, 51, Hz, "%.0f", 122),
    logr("FeedHC", 200, 20000, 51, Hz, "%.0kf", 11500),
    lin("Feed", -90, 90, 37, pct, "%.0f", 70),
};

// Semi and Cent have one value per whole number: 25 for -12 to 12 and 101 for -50 to 50. Delay
// starts at 1 ms and not 0 because a logarithmic scale cannot start at zero.
const fxparcfg Cfxdsp::fxparcfg_PIT[] = {
    lin("Semi", -12, 12, 25, none, "%.0f", 0),
    lin("Cent", -50, 50, 101, none, "%.0f", 0),
    logr("Delay", 1, 500, 101, ms, "%.1f", 5),
    logr("LoCut", 10, 500, 51, Hz, "%.0f", 50),
    logr("HiCut", 2000, 20000, 51, Hz, "%.0kf", 16000),
    lin("Mix", 0, 100, 51, pct, "%.0f", 100),
};

// Two voices of five rows each, with a shared row after each: Mix at 6 and HiCut at 12. A
// parameter of the second voice is therefore six positions after its partner, as with Semi1 at 1
// and Semi2 at 7. The range of HiCut is that of PIT; there is no LoCut here.
const fxparcfg Cfxdsp::fxparcfg_PIT2[] = {
    lin("Semi1", -12, 12, 25, none, "%.0f", 0),
    lin("Cent1", -50, 50, 101, none, "%.0f", -10),
    logr("Delay1", 1, 500, 101, ms, "%.1f", 5),
    lin("Gain1", 0, 100, 51, pct, "%.0f", 100),
    lin("Pan1", -100, 100, 41, pct, "%.0f", -50),
    lin("Mix", 0, 100, 51, pct, "%.0f", 100),
    lin("Semi2", -12, 12, 25, none, "%.0f", 0),
    lin("Cent2", -50, 50, 101, none, "%.0f", 10),
    logr("Delay2", 1, 500, 101, ms, "%.1f", 7),
    lin("Gain2", 0, 100, 51, pct, "%.0f", 100),
    lin("Pan2", -100, 100, 41, pct, "%.0f", 50),
    logr("HiCut", 2000, 20000, 51, Hz, "%.0kf", 16000),
};

// In this table and the next four, parameter 6 is Balance and parameter 12 is Mix, whichever two
// effects are combined. The plus in Balance's format shows the sign of positive values too, so the
// default 10 reads "+10".
const fxparcfg Cfxdsp::fxparcfg_CR_R[] = {
    logr("Speed", 0.05, 4, 101, Hz, "%.2f", 0.47),
    lin("Depth", 0, 100, 21, pct, "%.0f", 20),
    logr("Delay", 0.5, 50, 51, ms, "%.1f", 15.1),
    lin("Phase", 0, 180, 37, none, "%.0f", 180),
    lin("Wave", 0, 100, 21, pct, "%.0f", 100),
    lin("Balance", -100, 100, 41, none, "%+.0f", 10),
    lin("PreDelay", 0, 200, 101, ms, "%.0f", 20),
    logr("Decay", 0.1, 5, 51, sec, "%.2f", 1.32),
    lin("Size", 2, 100, 50, none, "%.0f", 40),
    logr("Damp", 1000, 20000, 51, Hz, "%.0kf", 6400),
    logr("LoCut", 10, 500, 51, Hz, "%.0f", 83),
    lin("Mix", 0, 100, 51, pct, "%.0f", 100),
};

// Compared with CR_R, Feed replaces Wave at parameter 5, and Delay ends at 20 ms instead of 50.
// Parameters 7 to 12 have the same names and ranges in both.
const fxparcfg Cfxdsp::fxparcfg_FL_R[] = {
    logr("Speed", 0.05, 4, 101, Hz, "%.2f", 0.41),
    lin("Depth", 0, 100, 21, pct, "%.0f", 80),
    logr("Delay", 0.5, 20, 51, ms, "%.1f", 2.2),
    lin("Phase", 0, 180, 37, none, "%.0f", 25),
    lin("Feed", -90, 90, 37, pct, "%.0f", 70),
    lin("Balance", -100, 100, 41, none, "%+.0f", -15),
    lin("PreDelay", 0, 200, 101, ms, "%.0f", 14),
    logr("Decay", 0.1, 5, 51, sec, "%.2f", 0.97),
    lin("Size", 2, 100, 50, none, "%.1f", 24),
    logr("Damp", 1000, 20000, 51, Hz, "%.0kf", 7200),
    logr("LoCut", 10, 500, 51, Hz, "%.0f", 113),
    lin("Mix", 0, 100, 51, pct, "%.0f", 100),
};

// Time has 3000 values from 1 to 3000, hence one per millisecond. Pattern stores an index, and its
// default 5 means "3/4".
const fxparcfg Cfxdsp::fxparcfg_D_RV[] = {
    lin("Time", 1, 3000, 3000, ms, "%.0f", 240),
    choice("Pattern", pattern, 5),
    logr("FeedHC", 1000, 20000, 51, Hz, "%.0kf", 7600),
    lin("Feedback", 0, 100, 51, pct, "%.1f", 40),
    lin("X-Feed", 0, 100, 51, pct, "%.0f", 40),
    lin("Balance", -100, 100, 41, none, "%+.0f", 0),
    lin("PreDelay", 0, 200, 101, ms, "%.0f", 24),
    logr("Decay", 0.1, 5, 51, sec, "%.2f", 1.43),
    lin("Size", 2, 100, 50, none, "%.0f", 52),
    logr("Damp", 1000, 20000, 51, Hz, "%.0kf", 5600),
    logr("LoCut", 10, 500, 51, Hz, "%.0f", 89),
    lin("Mix", 0, 100, 51, pct, "%.0f", 100),
};

// The first six rows match D_RV in name and range, so the delay half sits at the same positions in
// both. Speed to Wave at 7 to 11 repeat the first five rows of CR_R, apart from their defaults.
const fxparcfg Cfxdsp::fxparcfg_D_CR[] = {
    lin("Time", 1, 3000, 3000, ms, "%.0f", 201),
    choice("Pattern", pattern, 6),
    logr("FeedHC", 1000, 20000, 51, Hz, "%.0kf", 9700),
    lin("Feedback", 0, 100, 51, pct, "%.1f", 30),
    lin("X-Feed", 0, 100, 51, pct, "%.0f", 40),
    lin("Balance", -100, 100, 41, none, "%+.0f", 60),
    logr("Speed", 0.05, 4, 101, Hz, "%.2f", 1.07),
    lin("Depth", 0, 100, 21, pct, "%.0f", 20),
    logr("Delay", 0.5, 50, 51, ms, "%.1f", 15.1),
    lin("Phase", 0, 180, 37, none, "%.0f", 100),
    lin("Wave", 0, 100, 21, pct, "%.0f", 100),
    lin("Mix", 0, 100, 51, pct, "%.0f", 100),
};

// The delay half is again that of D_RV and D_CR. The two feedback amounts are separate: Feedback
// at 4 is 0 to 100 %, while Feed at 11 is signed and ends at 90 %.
const fxparcfg Cfxdsp::fxparcfg_D_FL[] = {
    lin("Time", 1, 3000, 3000, ms, "%.0f", 185),
    choice("Pattern", pattern, 6),
    logr("FeedHC", 1000, 20000, 51, Hz, "%.0kf", 9700),
    lin("Feedback", 0, 100, 51, pct, "%.1f", 38),
    lin("X-Feed", 0, 100, 51, pct, "%.0f", 30),
    lin("Balance", -100, 100, 41, none, "%+.0f", 50),
    logr("Speed", 0.05, 4, 101, Hz, "%.2f", 0.56),
    lin("Depth", 0, 100, 21, pct, "%.0f", 80),
    logr("Delay", 0.5, 20, 51, ms, "%.1f", 4.2),
    lin("Phase", 0, 180, 37, none, "%.0f", 180),
    lin("Feed", -90, 90, 37, pct, "%.0f", 80),
    lin("Mix", 0, 100, 51, pct, "%.0f", 100),
};

// Decay has no unit code: it is a setting from 1 to 10 in steps of 0.5, not a time in seconds as
// in the reverb tables. The choice defaults resolve to "1" for Factor, "SER" for Serial and "CLUB"
// for Rtype.
const fxparcfg Cfxdsp::fxparcfg_MODD[] = {
    lin("Time", 1, 3000, 3000, ms, "%.0f", 300),
    choice("Factor", moddFactor, 0),
    lin("Feedback", 0, 100, 51, pct, "%.1f", 30),
    logr("FeedLC", 10, 500, 51, Hz, "%.0f", 97),
    logr("FeedHC", 200, 20000, 51, Hz, "%.0kf", 9700),
    lin("Depth", 0, 100, 21, pct, "%.0f", 20),
    logr("Speed", 0.05, 10, 101, Hz, "%.2f", 1.07),
    choice("Serial", parSer, 1),
    choice("Rtype", reverbType, 1),
    lin("Decay", 1, 10, 19, none, "%.1f", 5),
    logr("Damp", 1000, 20000, 51, Hz, "%.0kf", 5600),
    lin("Balance", -100, 100, 41, none, "%+.0f", 0),
    lin("Mix", 0, 100, 51, pct, "%.0f", 100),
};

// Mix comes first here, so Time is parameter 2 and not 1 as in the other delay tables. Offset is
// signed with one value per millisecond, 201 in all and 0 at index 100. The defaults of LC and HC
// are the outer ends of their ranges.
const fxparcfg Cfxdsp::fxparcfg_DLY[] = {
    lin("Mix", 0, 100, 51, pct, "%.0f", 100),
    lin("Time", 1, 3000, 3000, ms, "%.0f", 223),
    choice("Mode", delayMode, 1),
    choice("FactorL", factor, 4),
    choice("FactorR", factor, 4),
    lin("Offset", -100, 100, 201, ms, "%.0f", 13),
    logr("LC", 10, 500, 51, Hz, "%.0f", 10),
    logr("HC", 200, 20000, 51, Hz, "%.0kf", 20000),
    logr("FeedLC", 10, 500, 51, Hz, "%.0f", 97),
    lin("FeedL", 0, 100, 51, pct, "%.0f", 30),
    lin("FeedR", 0, 100, 51, pct, "%.0f", 30),
    logr("FeedHC", 200, 20000, 51, Hz, "%.0kf", 20000),
};

// The first tap is described by GainT and PanT, the other two by a factor, a gain and a pan each.
// The factor defaults 5 and 6 are "4/3" and "3/2". X-Feed is an on/off choice here, whereas in
// D_RV, D_CR and D_FL the same name is a percentage.
const fxparcfg Cfxdsp::fxparcfg_3TAP[] = {
    lin("Time", 1, 3000, 3000, ms, "%.0f", 200),
    lin("GainT", 0, 100, 51, pct, "%.0f", 100),
    lin("PanT", -100, 100, 41, pct, "%.0f", 0),
    lin("Feedback", 0, 100, 51, pct, "%.1f", 30),
    logr("LC", 10, 500, 51, Hz, "%.0f", 10),
    logr("HC", 200, 20000, 51, Hz, "%.0kf", 20000),
    choice("FactorA", factor, 5),
    lin("GainA", 0, 100, 51, pct, "%.0f", 50),
    lin("PanA", -100, 100, 41, pct, "%.0f", -100),
    choice("FactorB", factor, 6),
    lin("GainB", 0, 100, 51, pct, "%.0f", 60),
    lin("PanB", -100, 100, 41, pct, "%.0f", 100),
    choice("X-Feed", offOn, 0),
    choice("Mono", offOn, 0),
    choice("Dry", offOn, 0),
};

// The taps have no pan rows as in 3TAP; one Spread with the seven whole values 0 to 6 takes their
// place. Factor and gain pairs therefore start at 7, 9 and 11, two positions apart instead of
// three. The factor defaults are "4/3", "1" and "3/2".
const fxparcfg Cfxdsp::fxparcfg_4TAP[] = {
    lin("Time", 1, 3000, 3000, ms, "%.0f", 200),
    lin("Gain", 0, 100, 51, pct, "%.0f", 100),
    lin("Feedback", 0, 100, 51, pct, "%.1f", 30),
    logr("LC", 10, 500, 51, Hz, "%.0f", 10),
    logr("HC", 200, 20000, 51, Hz, "%.0kf", 20000),
    lin("Spread", 0, 6, 7, none, "%.0f", 5),
    choice("FactorA", factor, 5),
    lin("GainA", 0, 100, 51, pct, "%.0f", 50),
    choice("FactorB", factor, 4),
    lin("GainB", 0, 100, 51, pct, "%.0f", 50),
    choice("FactorC", factor, 6),
    lin("GainC", 0, 100, 51, pct, "%.0f", 50),
    choice("X-Feed", offOn, 0),
    choice("Mono", offOn, 0),
    choice("Dry", offOn, 0),
};

// The graphic and true-response equalisers: one gain per third-octave band.
#define FX_EQ_BANDS \
    band("20"), band("25"), band("31.5"), band("40"), band("50"), band("63"), band("80"), band("100"), \
    band("125"), band("160"), band("200"), band("250"), band("315"), band("400"), band("500"), band("630"), \
    band("800"), band("1k"), band("1k25"), band("1k6"), band("2k"), band("2k5"), band("3k15"), band("4k"), \
    band("5k"), band("6k3"), band("8k"), band("10k"), band("12k5"), band("16k"), band("20k")

// The macro gives 31 bands, so the level row is parameter 32.
const fxparcfg Cfxdsp::fxparcfg_GEQ[] = { FX_EQ_BANDS, band("Lvl") };

// Side B lies 32 positions after side A: "20" is parameter 1 and again 33, and the levels are 32
// and 64. The band names carry no suffix, so a band's side can be told just from its position. The
// table fills all 64 generic parameters of a slot, which leaves no room for another row.
const fxparcfg Cfxdsp::fxparcfg_GEQ2[] = { FX_EQ_BANDS, band("LvlA"), FX_EQ_BANDS, band("LvlB") };

// The rows equal those of GEQ because both come from the same macro, so a change to FX_EQ_BANDS or
// band reaches all four equaliser tables at once.
const fxparcfg Cfxdsp::fxparcfg_TEQ[] = { FX_EQ_BANDS, band("Lvl") };

// Laid out like GEQ2, with side B at an offset of 32 and unsuffixed band names.
const fxparcfg Cfxdsp::fxparcfg_TEQ2[] = { FX_EQ_BANDS, band("LvlA"), FX_EQ_BANDS, band("LvlB") };

// Stages takes the whole numbers 2 to 12. Attack, Hold and Release are logarithmic so that short
// times get fine steps; the default release of 209 ms is index 33 of 10 to 1000 (about 208.9).
// Wave is signed here, -50 to 50, not the 0 to 100 % of CRS.
const fxparcfg Cfxdsp::fxparcfg_PHAS[] = {
    logr("Speed", 0.05, 5, 101, Hz, "%.2f", 1.44),
    lin("Depth", 0, 100, 51, pct, "%.0f", 54),
    lin("Reso", 0, 80, 41, pct, "%.0f", 42),
    lin("Base", 0, 50, 26, none, "%.0f", 28),
    lin("Stages", 2, 12, 11, none, "%.0f", 4),
    lin("Mix", 0, 100, 51, pct, "%.0f", 70),
    lin("Wave", -50, 50, 21, none, "%.0f", -25),
    lin("Phase", 0, 180, 37, none, "%.0f", 0),
    lin("EnvMod", -100, 100, 41, pct, "%.0f", 0),
    logr("Attack", 10, 1000, 51, ms, "%.0f", 21),
    logr("Hold", 1, 2000, 51, ms, "%.0f", 52),
    logr("Release", 10, 1000, 51, ms, "%.0f", 209),
};

// LoSpeed and HiSpeed overlap between 2 and 4 Hz, so the ranges alone do not keep the first below
// the second. For Stop and Fast the row name describes value 1: 0 shows "RUN" or "SLOW", 1 shows
// "STOP" or "FAST".
const fxparcfg Cfxdsp::fxparcfg_ROTA[] = {
    logr("LoSpeed", 0.1, 4, 101, Hz, "%.2f", 0.66),
    logr("HiSpeed", 2, 10, 101, Hz, "%.2f", 5.01),
    lin("Accel", 0, 100, 51, pct, "%.0f", 38),
    lin("Distance", 0, 100, 51, pct, "%.0f", 0),
    lin("Balance", -100, 100, 41, pct, "%.0f", -15),
    lin("Mix", 0, 100, 51, pct, "%.0f", 100),
    choice("Stop", runStop, 0),
    choice("Fast", slowFast, 0),
};

// WAVD: one side, then the other
#define FX_WAVD_SIDE(S) \
    lin("Attack" S, -100, 100, 101, pct, "%.0f", 0), \
    lin("Sustain" S, -100, 100, 101, pct, "%.0f", 0), \
    lin("OutGain" S, -24, 24, 97, dB, "%.1f", 0)

// The suffix has to be a string literal, because the compiler joins adjacent literals: "Attack"
// "A" becomes "AttackA". Three rows per side put side B at an offset of 3. OutGain moves by 0.5 dB
// (48 / 96).
const fxparcfg Cfxdsp::fxparcfg_WAVD[] = { FX_WAVD_SIDE("A"), FX_WAVD_SIDE("B") };

// InGain goes from 0 up and OutGain from 0 down, both in steps of 0.5 dB. The default attack is
// the low end of its range, and the default release of 662 ms is index 38 of 20 to 2000.
const fxparcfg Cfxdsp::fxparcfg_LIM[] = {
    lin("InGain", 0, 18, 37, dB, "%.1f", 0),
    lin("OutGain", -18, 0, 37, dB, "%.1f", -0.5),
    lin("Squeeze", 0, 100, 51, pct, "%.0f", 0),
    lin("Knee", 0, 10, 11, dB, "%.0f", 3),
    logr("Attack", 0.05, 1, 51, ms, "%.2f", 0.05),
    logr("Release", 20, 2000, 51, ms, "%.0f", 662),
    choice("STLink", offOn, 1),
    choice("AutoGain", offOn, 0),
};

// BassFreq, HiFreq and MidQ are settings from 1 to 50 without a unit, so their values must not be
// read as Hz or as a Q factor.
const fxparcfg Cfxdsp::fxparcfg_ENH[] = {
    lin("OutGain", -12, 12, 49, dB, "%.1f", 0),
    lin("Spread", 0, 100, 51, pct, "%.0f", 22),
    lin("BassGain", 0, 100, 51, pct, "%.0f", 16),
    lin("BassFreq", 1, 50, 50, none, "%.0f", 11),
    lin("MidGain", 0, 100, 51, pct, "%.0f", 16),
    lin("MidQ", 1, 50, 50, none, "%.0f", 25),
    lin("HiGain", 0, 100, 51, pct, "%.0f", 12),
    lin("HiFreq", 1, 50, 50, none, "%.0f", 40),
    choice("Solo", offOn, 0),
};

// ENH2: one side, then the other
#define FX_ENH2_SIDE(S) \
    lin("OutGain" S, -12, 12, 49, dB, "%.1f", 0), \
    lin("BassGain" S, 0, 100, 51, pct, "%.0f", 14), \
    lin("BassFreq" S, 1, 50, 50, none, "%.0f", 20), \
    lin("MidGain" S, 0, 100, 51, pct, "%.0f", 12), \
    lin("MidQ" S, 1, 50, 50, none, "%.0f", 38), \
    lin("HiGain" S, 0, 100, 51, pct, "%.0f", 16), \
    lin("HiFreq" S, 1, 50, 50, none, "%.0f", 50), \
    choice("Solo" S, offOn, 0)

// Eight rows per side, one fewer than ENH because Spread is absent. BassGain is thus parameter 2
// for side A and 10 for side B, against 3 in ENH. The defaults differ from ENH too, which is why
// the rows are not shared.
const fxparcfg Cfxdsp::fxparcfg_ENH2[] = { FX_ENH2_SIDE("A"), FX_ENH2_SIDE("B") };

// Timbre is signed and moves by 2, with 0 at index 25. Tune's default of 3310 Hz is index 26 of
// 1000 to 10000, about 3311 Hz.
const fxparcfg Cfxdsp::fxparcfg_EXC[] = {
    logr("Tune", 1000, 10000, 51, Hz, "%.1kf", 3310),
    lin("Peak", 0, 100, 51, pct, "%.0f", 28),
    lin("ZeroFill", 0, 100, 51, pct, "%.0f", 24),
    lin("Timbre", -50, 50, 51, none, "%.0f", 14),
    lin("Harmonics", 0, 100, 51, pct, "%.0f", 30),
    lin("Mix", 0, 100, 51, pct, "%.0f", 30),
    choice("Solo", offOn, 0),
};

// EXC2: one side, then the other
#define FX_EXC2_SIDE(S) \
    logr("Tune" S, 1000, 10000, 51, Hz, "%.1kf", 7000), \
    lin("Peak" S, 0, 100, 51, pct, "%.0f", 0), \
    lin("ZeroFill" S, 0, 100, 51, pct, "%.0f", 0), \
    lin("Timbre" S, -50, 50, 51, none, "%.0f", 0), \
    lin("Harmoncs" S, 0, 100, 51, pct, "%.0f", 0), \
    lin("Mix" S, 0, 100, 51, pct, "%.0f", 30), \
    choice("Solo" S, offOn, 0)

// Seven rows per side, so side B starts at parameter 8. The ranges are those of EXC, but most
// amounts default to 0 and Tune to 7000, hence the separate rows.
const fxparcfg Cfxdsp::fxparcfg_EXC2[] = { FX_EXC2_SIDE("A"), FX_EXC2_SIDE("B") };

#define FX_AMP(S) \
    lin("PreAmp" S, 0, 10, 41, none, "%.1f", 5), \
    lin("Buzz" S, 0, 10, 41, none, "%.1f", 5), \
    lin("Punch" S, 0, 10, 41, none, "%.1f", 5), \
    lin("Crunch" S, 0, 10, 41, none, "%.1f", 5), \
    lin("Drive" S, 0, 10, 41, none, "%.1f", 5), \
    lin("Level" S, 0, 10, 41, none, "%.1f", 5), \
    lin("Low" S, 0, 10, 41, none, "%.1f", 5), \
    lin("High" S, 0, 10, 41, none, "%.1f", 5), \
    choice("Cabinet" S, offOn, 1)

// An empty suffix joins to nothing, so the names come out plain. The settings move by 0.25 (10 /
// 40), finer than the one decimal the format shows, so two neighbouring values can differ by more
// or less than that on screen.
const fxparcfg Cfxdsp::fxparcfg_AMP[] = { FX_AMP("") };

// Nine rows per side, with Cabinet at 9 and 18. Since AMP uses the same macro, an edited range or
// default changes both sides here and the single type together.
const fxparcfg Cfxdsp::fxparcfg_AMP2[] = { FX_AMP("A"), FX_AMP("B") };

// Even and Odd have 26 values over 0 to 50, a step of 2. The gains move by 0.5 dB, so the default
// of -6.5 is an exact value, index 11.
const fxparcfg Cfxdsp::fxparcfg_DRV[] = {
    lin("Drive", 0, 100, 21, pct, "%.0f", 25),
    lin("Even", 0, 50, 26, pct, "%.0f", 20),
    lin("Odd", 0, 50, 26, pct, "%.0f", 28),
    lin("Gain", -12, 12, 49, dB, "%.1f", -6.5),
    logr("LoCut", 20, 200, 51, Hz, "%.0f", 55),
    logr("HiCut", 4000, 20000, 51, Hz, "%.0kf", 18700),
    lin("LoGain", -12, 12, 49, dB, "%.1f", 0),
    logr("LoFreq", 50, 400, 51, Hz, "%.0f", 154),
    lin("HiGain", -12, 12, 49, dB, "%.1f", 0),
    logr("HiFreq", 1000, 10000, 51, Hz, "%.0kf", 4100),
};

// DRV2: one side, then the other
#define FX_DRV2_SIDE(S) \
    lin("Drive" S, 0, 100, 21, pct, "%.0f", 50), \
    lin("Even" S, 0, 50, 26, pct, "%.0f", 20), \
    lin("Odd" S, 0, 50, 26, pct, "%.0f", 20), \
    lin("Gain" S, -12, 12, 49, dB, "%.1f", 0), \
    logr("LoCut" S, 20, 200, 51, Hz, "%.0f", 100), \
    logr("HiCut" S, 4000, 20000, 51, Hz, "%.0kf", 7000), \
    lin("LoGain" S, -12, 12, 49, dB, "%.1f", 0), \
    logr("LoFreq" S, 50, 400, 51, Hz, "%.0f", 200), \
    lin("HiGain" S, -12, 12, 49, dB, "%.1f", 0), \
    logr("HiFreq" S, 1000, 10000, 51, Hz, "%.0kf", 3000)

// Ten rows per side at the same positions and ranges as DRV, so side B is DRV's position plus 10.
// The defaults are different, for instance Drive 50 instead of 25, and that keeps DRV from sharing
// the macro.
const fxparcfg Cfxdsp::fxparcfg_DRV2[] = { FX_DRV2_SIDE("A"), FX_DRV2_SIDE("B") };

// Defaults need not fall on a step. With 25 logarithmic values, ShvFreq has neighbours at about
// 237 and 261 Hz around its default of 250, so turning the default into a step index involves
// rounding. Balance and the two pans move by 2 with 0 at index 50.
const fxparcfg Cfxdsp::fxparcfg_IMG[] = {
    lin("Balance", -100, 100, 101, pct, "%.0f", 0),
    lin("MonoPan", -100, 100, 101, pct, "%.0f", 0),
    lin("StereoPan", -100, 100, 101, pct, "%.0f", 0),
    lin("ShvGain", 0, 12, 25, dB, "%.1f", 0),
    logr("ShvFreq", 100, 1000, 25, Hz, "%.0f", 250),
    logr("ShvQ", 1, 10, 25, none, "%.2f", 2),
    lin("OutGain", -12, 12, 49, dB, "%.1f", 0),
};

// Attack, Hold and Release are the same rows as in PHAS, defaults included, but at 7 to 9 instead
// of 10 to 12. EnvSpd and EnvDepth both default to 0.
const fxparcfg Cfxdsp::fxparcfg_PAN[] = {
    logr("Speed", 0.05, 5, 101, Hz, "%.2f", 1.44),
    lin("Phase", 0, 180, 37, none, "%.0f", 180),
    lin("Wave", -50, 50, 21, none, "%.0f", 0),
    lin("Depth", 0, 100, 21, pct, "%.0f", 100),
    lin("EnvSpd", 0, 100, 21, pct, "%.0f", 0),
    lin("EnvDepth", 0, 100, 21, pct, "%.0f", 0),
    logr("Attack", 10, 1000, 51, ms, "%.0f", 21),
    logr("Hold", 1, 2000, 51, ms, "%.0f", 52),
    logr("Release", 10, 1000, 51, ms, "%.0f", 209),
};

// Base covers 20 to 15000 Hz in 101 values, each about 6.8 % above the last; the default 104.7 is
// index 25, 20 times the fourth root of 750. "4-Pole" is a choice between "2POL" and "4POL", so
// its default of 1 means four.
const fxparcfg Cfxdsp::fxparcfg_FILT[] = {
    logr("Speed", 0.05, 20, 151, Hz, "%.2f", 0.2),
    lin("Depth", 0, 100, 51, pct, "%.0f", 0),
    lin("Reso", 0, 100, 21, pct, "%.0f", 70),
    logr("Base", 20, 15000, 101, Hz, "%.1kf", 104.7),
    choice("Mode", filterMode, 0),
    lin("Mix", 0, 100, 51, pct, "%.0f", 100),
    choice("Wave", filterWave, 0),
    lin("Phase", 0, 180, 37, none, "%.0f", 90),
    lin("EnvMod", -100, 100, 101, pct, "%.0f", 64),
    logr("Attack", 10, 250, 51, ms, "%.0f", 12),
    logr("Release", 10, 500, 51, ms, "%.0f", 143),
    lin("Drive", 0, 100, 51, pct, "%.0f", 60),
    choice("4-Pole", poles, 1),
    choice("SideChain", offOn, 0),
};

// The four amounts move in whole steps (51 values over 0 to 50), although the format shows a
// decimal. Both choices default to index 0, "FEM" and "ST".
const fxparcfg Cfxdsp::fxparcfg_DES[] = {
    lin("Low", 0, 50, 51, none, "%.1f", 0),
    lin("High", 0, 50, 51, none, "%.1f", 0),
    lin("LowS", 0, 50, 51, none, "%.1f", 0),
    lin("HighS", 0, 50, 51, none, "%.1f", 0),
    choice("Male", femMale, 0),
    choice("MS", stMs, 0),
};

// Unlike the other A/B tables, this one is not two complete side blocks: the amounts come in pairs
// and both voice choices follow at the end. Side B is therefore 2 positions after side A for Low
// and High but just 1 for Male, and a single side offset does not work here.
const fxparcfg Cfxdsp::fxparcfg_DES2[] = {
    lin("LowA", 0, 50, 51, none, "%.1f", 0),
    lin("HighA", 0, 50, 51, none, "%.1f", 0),
    lin("LowB", 0, 50, 51, none, "%.1f", 0),
    lin("HighB", 0, 50, 51, none, "%.1f", 0),
    choice("MaleA", femMale, 0),
    choice("MaleB", femMale, 0),
};

#define FX_P1A(S) \
    choice("On" S, offOn, 1), \
    lin("Gain" S, -12, 12, 49, dB, "%.1f", 0), \
    lin("LoBoost" S, 0, 10, 101, none, "%.1f", 0), \
    choice("LoFreq" S, p1aLoFreq, 0), \
    lin("LoAtten" S, 0, 10, 101, none, "%.1f", 0), \
    lin("HiWidth" S, 0, 10, 101, none, "%.1f", 0.6), \
    lin("HiBoost" S, 0, 10, 101, none, "%.1f", 0), \
    choice("HiFreq" S, p1aHiFreq, 5), \
    lin("HiAtten" S, 0, 10, 101, none, "%.1f", 0), \
    choice("HiAttenF" S, p1aHiAttenF, 2), \
    choice("Transf" S, offOn, 1)

// The 0 to 10 settings have 101 values, a step of 0.1. The choice defaults resolve to "20" for
// LoFreq, "12k" for HiFreq and "20k" for HiAttenF.
const fxparcfg Cfxdsp::fxparcfg_P1A[] = { FX_P1A("") };

// Eleven rows per side, so side B starts at parameter 12; its rows change together with those of
// P1A.
const fxparcfg Cfxdsp::fxparcfg_P1A2[] = { FX_P1A("A"), FX_P1A("B") };

// MidFreq's default 5 is "1k5" and HiFreq's default 3 is "4k". Index 3 would mean "700" in the
// MidFreq list, so indices cannot be carried from one frequency row to another.
const fxparcfg Cfxdsp::fxparcfg_PQ5[] = {
    choice("On", offOn, 1),
    lin("Gain", -12, 12, 49, dB, "%.1f", 0),
    choice("LoFreq", pq5LoFreq, 0),
    lin("LoBoost", 0, 10, 101, none, "%.1f", 0),
    choice("MidFreq", pq5MidFreq, 5),
    lin("MidCut", 0, 10, 101, none, "%.1f", 0),
    choice("HiFreq", pq5HiFreq, 3),
    lin("HiBoost", 0, 10, 101, none, "%.1f", 0),
    choice("Transf", offOn, 1),
};

// PQ5S: one side, then the other
#define FX_PQ5S_SIDE(S) \
    choice("On" S, offOn, 0), \
    lin("Gain" S, -12, 12, 49, dB, "%.1f", 0), \
    choice("LoFreq" S, pq5LoFreq, 0), \
    lin("LoBoost" S, 0, 10, 101, none, "%.1f", 0), \
    choice("MidFreq" S, pq5MidFreq, 0), \
    lin("MidCut" S, 0, 10, 101, none, "%.1f", 0), \
    choice("HiFreq" S, pq5HiFreq, 0), \
    lin("HiBoost" S, 0, 10, 101, none, "%.1f", 0), \
    choice("Transf" S, offOn, 0)

// Nine rows per side, in the order and with the ranges of PQ5. Every choice here defaults to index
// 0, so On and Transf start off and MidFreq starts at "200", and PQ5 keeps rows of its own.
const fxparcfg Cfxdsp::fxparcfg_PQ5S[] = { FX_PQ5S_SIDE("A"), FX_PQ5S_SIDE("B") };

// Time is one of six whole-number positions and carries no time unit. InGain and OutGain both move
// by 0.5, which makes the defaults -8 and -8.5 exact values.
const fxparcfg Cfxdsp::fxparcfg_FAC[] = {
    choice("On", offOn, 1),
    lin("InGain", -20, 0, 41, none, "%.1f", -8),
    lin("Thresh", 0, 10, 101, none, "%.1f", 5),
    lin("Time", 1, 6, 6, none, "%.0f", 2),
    lin("DCBias", 0, 100, 51, pct, "%.0f", 50),
    lin("OutGain", -18, 6, 49, dB, "%.1f", -8.5),
    lin("Balance", -100, 100, 41, pct, "%.0f", 55),
};

// One On serves both halves, so the table has 1 + 6 + 6 rows: M at 2 to 7 and S at 8 to 13. An S
// row is 6 positions after its M partner, not 7 as between the sides of FAC2.
const fxparcfg Cfxdsp::fxparcfg_FAC1[] = {
    choice("On", offOn, 1),
    lin("InGainM", -20, 0, 41, none, "%.1f", -8),
    lin("ThreshM", 0, 10, 101, none, "%.1f", 5),
    lin("TimeM", 1, 6, 6, none, "%.0f", 2),
    lin("DCBiasM", 0, 100, 51, pct, "%.0f", 50),
    lin("OutGainM", -18, 6, 49, dB, "%.1f", -8.5),
    lin("BalanceM", -100, 100, 41, pct, "%.0f", 55),
    lin("InGainS", -20, 0, 41, none, "%.1f", -8),
    lin("ThreshS", 0, 10, 101, none, "%.1f", 5),
    lin("TimeS", 1, 6, 6, none, "%.0f", 2),
    lin("DCBiasS", 0, 100, 51, pct, "%.0f", 50),
    lin("OutGainS", -18, 6, 49, dB, "%.1f", -8.5),
    lin("BalanceS", -100, 100, 41, pct, "%.0f", 55),
};

// FAC2: one side, then the other
#define FX_FAC2_SIDE(S) \
    choice("On" S, offOn, 1), \
    lin("InGain" S, -20, 0, 41, dB, "%.1f", -8), \
    lin("Thresh" S, 0, 10, 101, none, "%.1f", 5), \
    lin("Time" S, 1, 6, 6, none, "%.0f", 2), \
    lin("DCBias" S, 0, 100, 51, pct, "%.0f", 50), \
    lin("OutGain" S, -18, 6, 49, dB, "%.1f", -8.5), \
    lin("Balance" S, -100, 100, 41, pct, "%.0f", 55)

// Each side has its own On, which makes seven rows per side and an offset of 7. InGain is given in
// dB here, while FAC and FAC1 leave it without a unit.
const fxparcfg Cfxdsp::fxparcfg_FAC2[] = { FX_FAC2_SIDE("A"), FX_FAC2_SIDE("B") };

#define FX_LEC(S) \
    choice("On" S, offOn, 1), \
    lin("Gain" S, 0, 100, 51, none, "%.0f", 44), \
    lin("PeakRed" S, 0, 100, 51, none, "%.0f", 48), \
    choice("Mode" S, compLim, 0), \
    lin("OutGain" S, -18, 6, 49, dB, "%.1f", 1)

// Gain and PeakRed are settings from 0 to 100 in steps of 2 without a unit; OutGain alone is in
// dB, by 0.5. Mode's default 0 is "COMP".
const fxparcfg Cfxdsp::fxparcfg_LEC[] = { FX_LEC("") };

// Five rows per side, so side B runs from parameter 6 to 10.
const fxparcfg Cfxdsp::fxparcfg_LEC2[] = { FX_LEC("A"), FX_LEC("B") };

#define FX_ULC(S) \
    choice("On" S, offOn, 1), \
    lin("InGain" S, -48, 0, 49, dB, "%.0f", -24), \
    lin("OutGain" S, -48, 0, 49, dB, "%.0f", -23), \
    lin("Attack" S, 1, 7, 61, none, "%.1f", 3.7), \
    lin("Release" S, 1, 7, 61, none, "%.1f", 1.9), \
    choice("Ratio" S, ulcRatio, 0)

// Attack and Release are positions from 1 to 7 in steps of 0.1, not times. Ratio is a choice
// because its last entry, "ALL", is not a number; its default 0 means "4".
const fxparcfg Cfxdsp::fxparcfg_ULC[] = { FX_ULC("") };

// Six rows per side, so side B starts at parameter 7 and its Ratio is the last row, 12.
const fxparcfg Cfxdsp::fxparcfg_ULC2[] = { FX_ULC("A"), FX_ULC("B") };

// SON: one side, then the other
#define FX_SON_SIDE(S) \
    choice("On" S, offOn, 1), \
    lin("LoCont" S, 0, 10, 51, none, "%.1f", 0.6), \
    lin("Process" S, 0, 10, 51, none, "%.1f", 0.8), \
    lin("Gain" S, -12, 12, 49, dB, "%.1f", 0)

// LoCont and Process move by 0.2 (10 / 50), so the defaults 0.6 and 0.8 are indices 3 and 4. Side
// B starts at parameter 5.
const fxparcfg Cfxdsp::fxparcfg_SON[] = { FX_SON_SIDE("A"), FX_SON_SIDE("B") };

// InMode and OutMode are set independently of each other. The four -50 to 50 rows move by 2 and
// have their neutral 0 at index 25.
const fxparcfg Cfxdsp::fxparcfg_EDI[] = {
    choice("On", offOn, 1),
    choice("InMode", stMsSlash, 0),
    choice("OutMode", stMsSlash, 0),
    lin("StSpread", -50, 50, 51, none, "%.0f", 0),
    lin("LMFSpread", -50, 50, 51, none, "%.0f", 0),
    lin("Balance", -50, 50, 51, none, "%.0f", 0),
    lin("CntrDist", -50, 50, 51, none, "%.0f", 0),
    lin("Gain", -12, 12, 49, dB, "%.1f", 0),
};

// SUB: one side, then the other
#define FX_SUB_SIDE(S) \
    choice("On" S, offOn, 1), \
    choice("Range" S, subRange, 0), \
    lin("Dry" S, 0, 100, 51, pct, "%.0f", 100), \
    lin("Oct1" S, 0, 100, 51, pct, "%.0f", 30), \
    lin("Oct2" S, 0, 100, 51, pct, "%.0f", 0)

// Five rows per side, so side B starts at parameter 6. Dry is a percentage here, while in DIMC
// below the same name is an on/off choice.
const fxparcfg Cfxdsp::fxparcfg_SUB[] = { FX_SUB_SIDE("A"), FX_SUB_SIDE("B") };

// Every row is a choice, so none has a numeric format or a unit. The four switches are separate
// parameters and not one selector, so several can be on together; by default Sw1 and Sw3 are.
// Mode's default 1 is "ST".
const fxparcfg Cfxdsp::fxparcfg_DIMC[] = {
    choice("On", offOn, 1),
    choice("Mode", monoStereo, 1),
    choice("Dry", offOn, 1),
    choice("Sw1", offOn, 1),
    choice("Sw2", offOn, 0),
    choice("Sw3", offOn, 1),
    choice("Sw4", offOn, 0),
};

#define FX_CMB(S) \
    choice("On" S, offOn, 1), \
    choice("SoloBd" S, soloBand, 0), \
    lin("Mix" S, 0, 100, 51, pct, "%.0f", 100), \
    lin("Attack" S, 0, 19, 20, none, "%.0f", 5), \
    logr("Release" S, 20, 3000, 51, ms, "%.0f", 500), \
    choice("AutoRel" S, offOn, 1), \
    lin("SBC" S, 1, 10, 10, none, "%.0f", 5), \
    choice("SBCOn" S, offOn, 1), \
    lin("XOSpc" S, -50, 50, 51, none, "%.0f", 0), \
    choice("Slope" S, slope, 1), \
    choice("Ratio" S, cmbRatio, 7), \
    lin("Thresh" S, -40, 0, 81, dB, "%.1f", 0), \
    lin("Gain" S, -10, 10, 41, dB, "%.1f", 0), \
    lin("Thr1" S, -10, 10, 41, dB, "%.1f", 0), \
    lin("Gain1" S, -10, 10, 41, dB, "%.1f", 0), \
    lin("Lock1" S, 0, 1, 2, none, "%.0f", 0), \
    lin("Thr2" S, -10, 10, 41, dB, "%.1f", 0), \
    lin("Gain2" S, -10, 10, 41, dB, "%.1f", 0), \
    lin("Lock2" S, 0, 1, 2, none, "%.0f", 0), \
    lin("Thr3" S, -10, 10, 41, dB, "%.1f", 0), \
    lin("Gain3" S, -10, 10, 41, dB, "%.1f", 0), \
    lin("Lock3" S, 0, 1, 2, none, "%.0f", 0), \
    lin("Thr4" S, -10, 10, 41, dB, "%.1f", 0), \
    lin("Gain4" S, -10, 10, 41, dB, "%.1f", 0), \
    lin("Lock4" S, 0, 1, 2, none, "%.0f", 0), \
    lin("Thr5" S, -10, 10, 41, dB, "%.1f", 0), \
    lin("Gain5" S, -10, 10, 41, dB, "%.1f", 0), \
    lin("Lock5" S, 0, 1, 2, none, "%.0f", 0), \
    choice("MeterSel" S, meterSel, 0)

// Parameters 1 to 13 apply to the whole effect. Five bands of Thr, Gain and Lock follow, and
// MeterSel closes the table at 29. Thr of band b is parameter 11 + 3b: 14 for band 1, 26 for band
// 5. The Lock rows are linear with the two values 0 and 1, not choices, so they have a number
// format and a null choices pointer.
const fxparcfg Cfxdsp::fxparcfg_CMB[] = { FX_CMB("") };

// Side B is 29 positions after side A, so Thr3B is 11 + 9 + 29 = 49. The 58 rows leave 6 of a
// slot's 64 generic parameters without a definition.
const fxparcfg Cfxdsp::fxparcfg_CMB2[] = { FX_CMB("A"), FX_CMB("B") };

