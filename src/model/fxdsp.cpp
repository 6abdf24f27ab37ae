/*
 * Holds the fixed tables of effect types and answers which type stands at a given position in the
 * list of one effects slot. A type is known by its code, 0 to 60, which is its row in the
 * definition table and its place in the table of long names. Per-slot lists hold those codes in
 * display order, and a lookup goes from slot to list to code, which then indexes the other two
 * tables. The data is constant, so calls need no set-up and no order.
 */
#include "fxdsp.h"

#include <cstddef>

namespace
{
// Taking the table by reference to an array lets the compiler deduce N, so the parameter count of
// a row follows its table when entries are added or removed. A plain pointer would not match. The
// two flags are both bool, so swapping them in a row still compiles.
template <std::size_t N>
constexpr fxdef fx(const char* name, int category, bool slot58, bool dual, const fxparcfg (&table)[N])
{
    // The braces fill by position, so these values must stay in the order fxdef expects.
    return { name, category, static_cast<uint8_t>(slot58), static_cast<uint8_t>(dual), static_cast<int>(N), table };
}

constexpr bool no = false;
constexpr bool yes = true;
} // namespace

// The row number is the type code, so inserting or moving a row changes the meaning of the numbers
// in the slot lists and must be matched in effect_name. Categories are not contiguous: PHAS in row
// 27 has category 3, like CRS in row 10. The dual flag cannot be told from the name either: PIT2
// has it off, WAVD has it on.
const fxdef Cfxdsp::fxdefs[numTypes] = {
    fx("HALL", 1, no, no, fxparcfg_HALL),
    fx("CHAM", 1, no, no, fxparcfg_CHAM),
    fx("ROOM", 1, no, no, fxparcfg_ROOM),
    fx("RPLT", 1, no, no, fxparcfg_RPLT),
    fx("PLAT", 1, no, no, fxparcfg_PLAT),
    fx("AMBI", 1, no, no, fxparcfg_AMBI),
    fx("GATE", 1, no, no, fxparcfg_GATE),
    fx("RVRS", 1, no, no, fxparcfg_RVRS),
    fx("VRM", 2, no, no, fxparcfg_VRM),
    fx("VREV", 2, no, no, fxparcfg_VREV),
    fx("CRS", 3, no, no, fxparcfg_CRS),
    fx("FLNG", 3, no, no, fxparcfg_FLNG),
    fx("PIT", 4, no, no, fxparcfg_PIT),
    fx("PIT2", 4, no, no, fxparcfg_PIT2),
    fx("CR/R", 5, no, no, fxparcfg_CR_R),
    fx("FL/R", 5, no, no, fxparcfg_FL_R),
    fx("D/RV", 5, no, no, fxparcfg_D_RV),
    fx("D/CR", 5, no, no, fxparcfg_D_CR),
    fx("D/FL", 5, no, no, fxparcfg_D_FL),
    fx("MODD", 6, no, no, fxparcfg_MODD),
    fx("DLY", 7, no, no, fxparcfg_DLY),
    fx("3TAP", 7, no, no, fxparcfg_3TAP),
    fx("4TAP", 7, no, no, fxparcfg_4TAP),
    fx("GEQ", 8, yes, no, fxparcfg_GEQ),
    fx("GEQ2", 8, yes, yes, fxparcfg_GEQ2),
    fx("TEQ", 8, yes, no, fxparcfg_TEQ),
    fx("TEQ2", 8, yes, yes, fxparcfg_TEQ2),
    fx("PHAS", 3, yes, no, fxparcfg_PHAS),
    fx("ROTA", 3, no, no, fxparcfg_ROTA),
    fx("WAVD", 9, yes, yes, fxparcfg_WAVD),
    fx("LIM", 9, yes, no, fxparcfg_LIM),
    fx("ENH", 10, yes, no, fxparcfg_ENH),
    fx("ENH2", 10, yes, yes, fxparcfg_ENH2),
    fx("EXC", 10, yes, no, fxparcfg_EXC),
    fx("EXC2", 10, yes, yes, fxparcfg_EXC2),
    fx("AMP", 10, yes, no, fxparcfg_AMP),
    fx("AMP2", 10, yes, yes, fxparcfg_AMP2),
    fx("DRV", 10, yes, no, fxparcfg_DRV),
    fx("DRV2", 10, yes, yes, fxparcfg_DRV2),
    fx("IMG", 10, yes, no, fxparcfg_IMG),
    fx("PAN", 10, yes, no, fxparcfg_PAN),
    fx("FILT", 10, yes, no, fxparcfg_FILT),
    fx("DES", 10, yes, no, fxparcfg_DES),
    fx("DES2", 10, yes, yes, fxparcfg_DES2),
    fx("P1A", 11, yes, no, fxparcfg_P1A),
    fx("P1A2", 11, yes, yes, fxparcfg_P1A2),
    fx("PQ5", 11, yes, no, fxparcfg_PQ5),
    fx("PQ5S", 11, yes, yes, fxparcfg_PQ5S),
    fx("FAC", 12, yes, no, fxparcfg_FAC),
    fx("FAC1M", 12, yes, no, fxparcfg_FAC1),
    fx("FAC2", 12, yes, yes, fxparcfg_FAC2),
    fx("LEC", 12, yes, no, fxparcfg_LEC),
    fx("LEC2", 12, yes, yes, fxparcfg_LEC2),
    fx("ULC", 12, yes, no, fxparcfg_ULC),
    fx("ULC2", 12, yes, yes, fxparcfg_ULC2),
    fx("SON", 10, yes, yes, fxparcfg_SON),
    fx("EDI", 10, yes, no, fxparcfg_EDI),
    fx("SUB", 10, yes, yes, fxparcfg_SUB),
    fx("DIMC", 3, no, no, fxparcfg_DIMC),
    fx("CMB", 9, no, no, fxparcfg_CMB),
    fx("CMB2", 9, no, yes, fxparcfg_CMB2),
};

// Slots 1-4 offer every type, families grouped; slots 5-8 only the types
// that run there.
const uint8_t fxalg_12[61] = { 0,  5,  3,  2,  1,  4,  9,  8,  6,  7,  20, 21, 22, 10, 11, 27, 58, 41, 28, 40, 57,
                               16, 14, 15, 17, 18, 19, 24, 23, 26, 25, 43, 42, 44, 45, 46, 47, 29, 30, 59, 60, 48,
                               49, 50, 51, 52, 53, 54, 32, 31, 34, 33, 39, 56, 55, 36, 35, 38, 37, 13, 12 };
// Same codes and order as fxalg_12, each of the 61 types once; a change meant for slots 1-4 has to
// go into both.
const uint8_t fxalg_34[61] = { 0,  5,  3,  2,  1,  4,  9,  8,  6,  7,  20, 21, 22, 10, 11, 27, 58, 41, 28, 40, 57,
                               16, 14, 15, 17, 18, 19, 24, 23, 26, 25, 43, 42, 44, 45, 46, 47, 29, 30, 59, 60, 48,
                               49, 50, 51, 52, 53, 54, 32, 31, 34, 33, 39, 56, 55, 36, 35, 38, 37, 13, 12 };
// These 34 codes are exactly the rows whose slot58 flag is yes. The lookup does not consult the
// flag, so the flag and this list have to be changed together.
const uint8_t fxalg_56[34] = { 24, 23, 26, 25, 43, 42, 44, 45, 46, 47, 29, 30, 48, 49, 50, 51, 52,
                               53, 54, 32, 31, 34, 33, 39, 56, 55, 36, 35, 38, 37, 27, 41, 40, 57 };
const uint8_t fxalg_78[34] = { 24, 23, 26, 25, 43, 42, 44, 45, 46, 47, 29, 30, 48, 49, 50, 51, 52,
                               53, 54, 32, 31, 34, 33, 39, 56, 55, 36, 35, 38, 37, 27, 41, 40, 57 };

// Indexed from 0, so slot 5 of the comment above is index 4 here.
const uint8_t* const fxalg_sequence[8] = { fxalg_12, fxalg_12, fxalg_34, fxalg_34,
                                           fxalg_56, fxalg_56, fxalg_78, fxalg_78 };
// The pointers above carry no length, so each number must equal the size of the list at the same
// index; a larger one would let fx_code read past the end.
const int fxnum[8] = { 61, 61, 61, 61, 34, 34, 34, 34 };

// In the order of fxdefs, not of the slot lists: code 24 is GEQ2 there and "Dual Graphic EQ" here.
const char* const effect_name[Cfxdsp::numTypes] = {
    "Hall Reverb", "Chamber Reverb", "Room Reverb", "Rich Plate Reverb", "Plate Reverb", "Ambience", "Gated Reverb",
    "Reverse Reverb", "Vintage Room", "Vintage Reverb", "Stereo Chorus", "Stereo Flanger", "Stereo Pitch Shifter",
    "Dual Pitch Shifter", "Chorus + Chamber", "Flanger + Chamber", "Delay + Chamber", "Delay + Chorus",
    "Delay + Flanger", "Modulation Delay", "Stereo Delay", "3-Tap Delay", "Rhythm Delay", "Stereo Graphic EQ",
    "Dual Graphic EQ", "Stereo TruEQ", "Dual TruEQ", "Stereo Phaser", "Rotary Speaker", "Wave Designer",
    "Precision Limiter", "Stereo Enhancer", "Dual Enhancer", "Stereo Exciter", "Dual Exciter", "Stereo Guitar Amp",
    "Dual Guitar Amp", "Stereo Tube Stage", "Dual Tube Stage", "Stereo Imager", "Tremolo / Panner", "Mood Filter",
    "Stereo DeEsser", "Dual DeEsser", "Stereo Ktec EQ1", "Dual Ktec EQ1", "Stereo Ktec EQ5", "Dual Ktec EQ5",
    "Stereo Fair Compressor", "M/S Fair Compressor", "Dual Fair Compressor", "Stereo Leisure Compressor",
    "Dual Leisure Compressor", "Stereo Ultimo Compressor", "Dual Ultimo Compressor", "Sound Maxer", "Edison EX1",
    "Suboctaver", "Dimensional Chorus", "Stereo Combinator", "Dual Combinator",
};

// Turns a zero-based list position into a type code: slot 4, position 0 gives 24, while slot 0,
// position 1 gives 5.
int fx_code(int slot, int position)
{
    // The slot is tested first because fxnum[slot] is read in the same condition. Position 34 is
    // refused for slot 4 but gives 45 for slot 0.
    if (slot < 0 || slot >= 8 || position < 0 || position >= fxnum[slot])
        return -1;
    return fxalg_sequence[slot][position];
}
