/*
 * Answers questions about an effect code from one constant table whose array index is the code
 * itself. The other lookups go through fx_codeRow, which does the range check, and fall back to a
 * harmless answer for an unknown code. Dual state and parameter count come from Cfxdsp::fxdefs
 * under the same index, so the two tables have to stay in the same order. The position lookup is
 * separate and searches the list a slot offers.
 */
#include "effects/fxcodes.h"

#include "effects/fxeditors.h"

namespace
{
// Zero cannot stand for "no parameter", because 0 is a real index: the chorus rows use it for tap
// tempo.
constexpr int none = -1;
constexpr int dualDeEsser = 43;
} // namespace

// Rows must stay in code order, as nothing but the position ties a row to its code. Codes may
// share a description and differ in pages: 59 and 60 both use Cfxcombi, with one page and two. A
// row missing at the end would be filled with zeros, giving a null editor, no pages and parameter
// 0 for tap tempo and Freeze. Only addresses of the descriptions are stored, so the table does not
// depend on when they are constructed.
const FxCode fx_codes[Cfxdsp::numTypes] = {
    { "Cfxhallrev", &Cfxhallrev, 2, none, none },     // 0
    { "Cfxhallrev", &Cfxhallrev, 3, none, none },     // 1
    { "Cfxhallrev", &Cfxhallrev, 3, none, none },     // 2
    { "Cfxhallrev", &Cfxhallrev, 3, none, none },     // 3
    { "Cfxrevplate", &Cfxrevplate, 1, none, none },   // 4
    { "Cfxhallrev", &Cfxhallrev, 2, none, none },     // 5
    { "Cfxrevgated", &Cfxrevgated, 1, none, none },   // 6
    { "Cfxrevrevers", &Cfxrevrevers, 1, none, none }, // 7
    { "Cfxvntroom", &Cfxvntroom, 1, none, 12 },       // 8
    { "Cfxvntrev", &Cfxvntrev, 2, none, none },       // 9
    { "Cfxchorus", &Cfxchorus, 1, 0, none },          // 10
    { "Cfxchorus", &Cfxchorus, 1, 0, none },          // 11
    { "Cfxstpitch", &Cfxstpitch, 1, none, none },     // 12
    { "Cfxdpitch", &Cfxdpitch, 1, none, none },       // 13
    { "Cfxchamber", &Cfxchamber, 1, 0, none },        // 14
    { "Cfxchamber", &Cfxchamber, 1, 0, none },        // 15
    { "Cfxchamber", &Cfxchamber, 1, 0, none },        // 16
    { "Cfxdualfx", &Cfxdualfx, 1, 0, none },          // 17
    { "Cfxdualfx", &Cfxdualfx, 1, 0, none },          // 18
    { "Cfxmoddelay", &Cfxmoddelay, 1, 0, none },      // 19
    { "Cfxstdelay", &Cfxstdelay, 1, 1, none },        // 20
    { "Cfx3tapdelay", &Cfx3tapdelay, 1, 0, none },    // 21
    { "Cfx4tapdelay", &Cfx4tapdelay, 1, 0, none },    // 22
    { "Cfxgeq", &Cfxgeq, 1, none, none },             // 23
    { "Cfxgeq", &Cfxgeq, 2, none, none },             // 24
    { "Cfxgeq", &Cfxgeq, 1, none, none },             // 25
    { "Cfxgeq", &Cfxgeq, 2, none, none },             // 26
    { "Cfxchorus", &Cfxchorus, 1, 0, none },          // 27
    { "Cfxrotary", &Cfxrotary, 1, 0, none },          // 28
    { "Cfxwavdesign", &Cfxwavdesign, 1, none, none }, // 29
    { "Cfxlimiter", &Cfxlimiter, 1, none, none },     // 30
    { "Cfxenhancer", &Cfxenhancer, 1, none, none },   // 31
    { "Cfxdenhancer", &Cfxdenhancer, 2, none, none }, // 32
    { "Cfxexciter", &Cfxexciter, 1, none, none },     // 33
    { "Cfxexciter", &Cfxexciter, 2, none, none },     // 34
    { "Cfxrackamp", &Cfxrackamp, 1, none, none },     // 35
    { "Cfxrackamp", &Cfxrackamp, 2, none, none },     // 36
    { "Cfxtubestage", &Cfxtubestage, 1, none, none }, // 37
    { "Cfxtubestage", &Cfxtubestage, 2, none, none }, // 38
    { "Cfximager", &Cfximager, 1, none, none },       // 39
    { "Cfxpan", &Cfxpan, 1, 0, none },                // 40
    { "Cfxmood", &Cfxmood, 1, 0, none },              // 41
    { "Cfxdeesser", &Cfxdeesser, 1, none, none },     // 42
    { "Cfxdeesser", &Cfxdeesser, 1, none, none },     // 43
    { "Cfxeq1ktec", &Cfxeq1ktec, 1, none, none },     // 44
    { "Cfxeq1ktec", &Cfxeq1ktec, 2, none, none },     // 45
    { "Cfxeq5ktec", &Cfxeq5ktec, 1, none, none },     // 46
    { "Cfxeq5ktec", &Cfxeq5ktec, 2, none, none },     // 47
    { "Cfxfaircomp", &Cfxfaircomp, 1, none, none },   // 48
    { "Cfxfaircomp", &Cfxfaircomp, 2, none, none },   // 49
    { "Cfxfaircomp", &Cfxfaircomp, 2, none, none },   // 50
    { "Cfxleiscomp", &Cfxleiscomp, 1, none, none },   // 51
    { "Cfxleiscomp", &Cfxleiscomp, 2, none, none },   // 52
    { "Cfxulticomp", &Cfxulticomp, 1, none, none },   // 53
    { "Cfxulticomp", &Cfxulticomp, 2, none, none },   // 54
    { "Cfxsonmax", &Cfxsonmax, 1, none, none },       // 55
    { "Cfxedison", &Cfxedison, 1, none, none },       // 56
    { "Cfxsuboct", &Cfxsuboct, 1, none, none },       // 57
    { "Cfxdimc", &Cfxdimc, 1, none, none },           // 58
    { "Cfxcombi", &Cfxcombi, 1, none, none },         // 59
    { "Cfxcombi", &Cfxcombi, 2, none, none },         // 60
};

const FxCode* fx_codeRow(int code)
{
    return code >= 0 && code < Cfxdsp::numTypes ? &fx_codes[code] : nullptr;
}

int fx_pageCount(int code)
{
    const FxCode* row = fx_codeRow(code);
    return row != nullptr ? row->pages : 1;
}

// The row test comes first so that fxdefs is not indexed with a code outside the table.
bool fx_isDual(int code) { return fx_codeRow(code) != nullptr && Cfxdsp::fxdefs[code].dual != 0; }

int fx_paramCount(int code) { return fx_codeRow(code) != nullptr ? Cfxdsp::fxdefs[code].count : 0; }

bool fx_hasLinkButton(int code) { return fx_isDual(code) && code != dualDeEsser; }

// The position counts from 0: in a list of 5, 9, 12, code 9 gives 1. The first occurrence wins if
// a code is listed twice, and an empty list gives -1.
int fx_position(int slot, int code)
{
    if (slot < 0 || slot >= 8)
        return -1;
    for (int p = 0; p < fxnum[slot]; ++p)
        if (fxalg_sequence[slot][p] == code)
            return p;
    return -1;
}
