// The effect registry: for each of the 61 effect types its name, family, where
// it may be used and the definition of each of its parameters. All of it is
// constant data; an effect slot reconfigures its 64 generic parameters from it
// whenever its type changes, and the pages, user controls and control surface
// read it to label and scale those parameters.
#pragma once

#include <cstdint>

// One parameter definition.
struct fxparcfg
{
    float min;          // lowest display value
    float max;          // highest display value
    int steps;          // > 0 linear with that many values, <= 0 logarithmic with -steps values,
                        // for a choice the number of choices
    const char* format; // myspf format; "" marks a choice, a leading "#" a level kind
    int unit;           // unit code 0-8
    float def;          // display value taken when the type is selected offline (choice: the index)
    const char* name;   // display name
    const char* const* choices; // choice texts of a choice parameter, else null
};

// One effect type; its position in Cfxdsp::fxdefs is its effect code.
struct fxdef
{
    const char* name;
    int category;     // family 1-12
    uint8_t slot58;   // offered in slots 5-8
    uint8_t dual;     // two independent sides, parameters suffixed "A" and "B"
    int count;        // number of parameters, 5-64
    const fxparcfg* table;
};

class Cfxdsp
{
public:
    static constexpr int numTypes = 61;
    static constexpr int numParams = 64; // generic parameters per slot
    static const fxdef fxdefs[numTypes];

    static const fxparcfg fxparcfg_HALL[12];
    static const fxparcfg fxparcfg_CHAM[16];
    static const fxparcfg fxparcfg_ROOM[16];
    static const fxparcfg fxparcfg_RPLT[16];
    static const fxparcfg fxparcfg_PLAT[12];
    static const fxparcfg fxparcfg_AMBI[10];
    static const fxparcfg fxparcfg_GATE[10];
    static const fxparcfg fxparcfg_RVRS[9];
    static const fxparcfg fxparcfg_VRM[13];
    static const fxparcfg fxparcfg_VREV[10];
    static const fxparcfg fxparcfg_CRS[11];
    static const fxparcfg fxparcfg_FLNG[12];
    static const fxparcfg fxparcfg_PIT[6];
    static const fxparcfg fxparcfg_PIT2[12];
    static const fxparcfg fxparcfg_CR_R[12];
    static const fxparcfg fxparcfg_FL_R[12];
    static const fxparcfg fxparcfg_D_RV[12];
    static const fxparcfg fxparcfg_D_CR[12];
    static const fxparcfg fxparcfg_D_FL[12];
    static const fxparcfg fxparcfg_MODD[13];
    static const fxparcfg fxparcfg_DLY[12];
    static const fxparcfg fxparcfg_3TAP[15];
    static const fxparcfg fxparcfg_4TAP[15];
    static const fxparcfg fxparcfg_GEQ[32];
    static const fxparcfg fxparcfg_GEQ2[64];
    static const fxparcfg fxparcfg_TEQ[32];
    static const fxparcfg fxparcfg_TEQ2[64];
    static const fxparcfg fxparcfg_PHAS[12];
    static const fxparcfg fxparcfg_ROTA[8];
    static const fxparcfg fxparcfg_WAVD[6];
    static const fxparcfg fxparcfg_LIM[8];
    static const fxparcfg fxparcfg_ENH[9];
    static const fxparcfg fxparcfg_ENH2[16];
    static const fxparcfg fxparcfg_EXC[7];
    static const fxparcfg fxparcfg_EXC2[14];
    static const fxparcfg fxparcfg_AMP[9];
    static const fxparcfg fxparcfg_AMP2[18];
    static const fxparcfg fxparcfg_DRV[10];
    static const fxparcfg fxparcfg_DRV2[20];
    static const fxparcfg fxparcfg_IMG[7];
    static const fxparcfg fxparcfg_PAN[9];
    static const fxparcfg fxparcfg_FILT[14];
    static const fxparcfg fxparcfg_DES[6];
    static const fxparcfg fxparcfg_DES2[6];
    static const fxparcfg fxparcfg_P1A[11];
    static const fxparcfg fxparcfg_P1A2[22];
    static const fxparcfg fxparcfg_PQ5[9];
    static const fxparcfg fxparcfg_PQ5S[18];
    static const fxparcfg fxparcfg_FAC[7];
    static const fxparcfg fxparcfg_FAC1[13];
    static const fxparcfg fxparcfg_FAC2[14];
    static const fxparcfg fxparcfg_LEC[5];
    static const fxparcfg fxparcfg_LEC2[10];
    static const fxparcfg fxparcfg_ULC[6];
    static const fxparcfg fxparcfg_ULC2[12];
    static const fxparcfg fxparcfg_SON[8];
    static const fxparcfg fxparcfg_EDI[8];
    static const fxparcfg fxparcfg_SUB[10];
    static const fxparcfg fxparcfg_DIMC[7];
    static const fxparcfg fxparcfg_CMB[29];
    static const fxparcfg fxparcfg_CMB2[58];
};

// Effect codes offered to each slot, in the order of the slot's type choices.
// A slot's type value is a position in its list, never the effect code.
extern const uint8_t fxalg_12[61];
extern const uint8_t fxalg_34[61];
extern const uint8_t fxalg_56[34];
extern const uint8_t fxalg_78[34];
extern const uint8_t* const fxalg_sequence[8];
extern const int fxnum[8];

// The name of each effect code as the user reads it (type boxes, the type
// chooser, effect window titles).
extern const char* const effect_name[Cfxdsp::numTypes];

// The effect code at position of slot's offered list (slot 0-7); -1 when the
// slot or the position is out of range.
int fx_code(int slot, int position);
