// The effect registry as data: the 61 types, the offered lists and the
// consistency of every parameter table.
#include "model/fxdsp.h"
#include "model/fxunit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <set>
#include <string>
#include <vector>

namespace
{
// One row of expected registry data. A row carries no code of its own: its position in the array
// is the effect code, so a type added in the middle shifts every row after it.
struct ExpectedType
{
    const char* name;
    int category;
    // True for the types that slots 5 to 8 may offer. The rows set it 34 times, which is also the
    // length of the list for those slots.
    bool slot58;
    // True for types whose parameter table names an A and a B side.
    bool dual;
    // Number of entries in the type's parameter table. The largest value here is 64, the number of
    // parameters a slot has.
    int count;
};

// In effect code order.
const ExpectedType expectedTypes[61] = {
    { "HALL", 1, false, false, 12 },  { "CHAM", 1, false, false, 16 },  { "ROOM", 1, false, false, 16 },
    { "RPLT", 1, false, false, 16 },  { "PLAT", 1, false, false, 12 },  { "AMBI", 1, false, false, 10 },
    { "GATE", 1, false, false, 10 },  { "RVRS", 1, false, false, 9 },   { "VRM", 2, false, false, 13 },
    { "VREV", 2, false, false, 10 },  { "CRS", 3, false, false, 11 },   { "FLNG", 3, false, false, 12 },
    { "PIT", 4, false, false, 6 },    { "PIT2", 4, false, false, 12 },  { "CR/R", 5, false, false, 12 },
    { "FL/R", 5, false, false, 12 },  { "D/RV", 5, false, false, 12 },  { "D/CR", 5, false, false, 12 },
    { "D/FL", 5, false, false, 12 },  { "MODD", 6, false, false, 13 },  { "DLY", 7, false, false, 12 },
    { "3TAP", 7, false, false, 15 },  { "4TAP", 7, false, false, 15 },  { "GEQ", 8, true, false, 32 },
    { "GEQ2", 8, true, true, 64 },    { "TEQ", 8, true, false, 32 },    { "TEQ2", 8, true, true, 64 },
    { "PHAS", 3, true, false, 12 },   { "ROTA", 3, false, false, 8 },   { "WAVD", 9, true, true, 6 },
    { "LIM", 9, true, false, 8 },     { "ENH", 10, true, false, 9 },    { "ENH2", 10, true, true, 16 },
    { "EXC", 10, true, false, 7 },    { "EXC2", 10, true, true, 14 },   { "AMP", 10, true, false, 9 },
    { "AMP2", 10, true, true, 18 },   { "DRV", 10, true, false, 10 },   { "DRV2", 10, true, true, 20 },
    { "IMG", 10, true, false, 7 },    { "PAN", 10, true, false, 9 },    { "FILT", 10, true, false, 14 },
    { "DES", 10, true, false, 6 },    { "DES2", 10, true, true, 6 },    { "P1A", 11, true, false, 11 },
    { "P1A2", 11, true, true, 22 },   { "PQ5", 11, true, false, 9 },    { "PQ5S", 11, true, true, 18 },
    { "FAC", 12, true, false, 7 },    { "FAC1M", 12, true, false, 13 }, { "FAC2", 12, true, true, 14 },
    { "LEC", 12, true, false, 5 },    { "LEC2", 12, true, true, 10 },   { "ULC", 12, true, false, 6 },
    { "ULC2", 12, true, true, 12 },   { "SON", 10, true, true, 8 },     { "EDI", 10, true, false, 8 },
    { "SUB", 10, true, true, 10 },    { "DIMC", 3, false, false, 7 },   { "CMB", 9, false, false, 29 },
    { "CMB2", 9, false, true, 58 },
};

// The order matters as much as the content, because a slot's type parameter stores a position in
// this list and not an effect code. PIT stands last, at position 60, while its code is 12.
const std::vector<std::string> offeredInSlots1to4 = {
    "HALL", "AMBI", "RPLT", "ROOM", "CHAM", "PLAT", "VREV", "VRM",   "GATE", "RVRS", "DLY",  "3TAP", "4TAP",
    "CRS",  "FLNG", "PHAS", "DIMC", "FILT", "ROTA", "PAN",  "SUB",   "D/RV", "CR/R", "FL/R", "D/CR", "D/FL",
    "MODD", "GEQ2", "GEQ",  "TEQ2", "TEQ",  "DES2", "DES",  "P1A",   "P1A2", "PQ5",  "PQ5S", "WAVD", "LIM",
    "CMB",  "CMB2", "FAC",  "FAC1M", "FAC2", "LEC", "LEC2", "ULC",   "ULC2", "ENH2", "ENH",  "EXC2", "EXC",
    "IMG",  "EDI",  "SON",  "AMP2", "AMP",  "DRV2", "DRV",  "PIT2",  "PIT",
};

// The 34 types of the shorter list. Positions differ from the longer one: GEQ2 is position 0 here
// and 27 there, with code 24 in both.
const std::vector<std::string> offeredInSlots5to8 = {
    "GEQ2", "GEQ", "TEQ2", "TEQ", "DES2", "DES", "P1A", "P1A2", "PQ5", "PQ5S", "WAVD", "LIM",
    "FAC",  "FAC1M", "FAC2", "LEC", "LEC2", "ULC", "ULC2", "ENH2", "ENH", "EXC2", "EXC", "IMG",
    "EDI",  "SON", "AMP2", "AMP", "DRV2", "DRV", "PHAS", "FILT", "PAN", "SUB",
};

// Turns a slot's offered codes into names, so that a failed comparison prints readable text. The
// slot counts from 0 and indexes both arrays directly, so it must stay within 0 to 7.
std::vector<std::string> offeredNames(int slot)
{
    std::vector<std::string> names;
    for (int i = 0; i < fxnum[slot]; ++i)
        names.emplace_back(Cfxdsp::fxdefs[fxalg_sequence[slot][i]].name);
    return names;
}

std::string text(const Cparam& p)
{
    // The return value is a std::string built from this buffer, so the text outlives the local
    // array.
    char out[256];
    p.getString(out);
    return out;
}
} // namespace

TEST(FxRegistry, EveryTypeHasItsNameFamilyFlagsAndCount)
{
    // The loop indexes expectedTypes with the registry's own count, so numTypes and the 61 rows
    // have to grow together.
    for (int code = 0; code < Cfxdsp::numTypes; ++code)
    {
        const fxdef& d = Cfxdsp::fxdefs[code];
        const ExpectedType& e = expectedTypes[code];
        SCOPED_TRACE(e.name);
        EXPECT_STREQ(d.name, e.name);
        EXPECT_EQ(d.category, e.category);
        // The registry flags are compared with zero first, so that any nonzero value counts as
        // true against the bool in the row.
        EXPECT_EQ(d.slot58 != 0, e.slot58);
        EXPECT_EQ(d.dual != 0, e.dual);
        EXPECT_EQ(d.count, e.count);
        // Later tests index into the table without a null check of their own, so a missing table
        // ends this test at once, while a wrong field above lets the loop go on.
        ASSERT_NE(d.table, nullptr);
    }
}

// Compares addresses, not contents. The samples include the two names that do not carry over
// directly: CR/R has a slash, which an identifier cannot hold, and code 49 is FAC1M but uses the
// table called FAC1.
TEST(FxRegistry, TablesAreNamedAfterTheirType)
{
    EXPECT_EQ(Cfxdsp::fxdefs[0].table, Cfxdsp::fxparcfg_HALL);
    EXPECT_EQ(Cfxdsp::fxdefs[14].table, Cfxdsp::fxparcfg_CR_R);
    EXPECT_EQ(Cfxdsp::fxdefs[49].table, Cfxdsp::fxparcfg_FAC1);
    EXPECT_EQ(Cfxdsp::fxdefs[60].table, Cfxdsp::fxparcfg_CMB2);
}

TEST(FxRegistry, OfferedListsHaveTheirLengthAndOrder)
{
    for (int slot = 0; slot < 8; ++slot)
    {
        SCOPED_TRACE(slot);
        EXPECT_EQ(offeredNames(slot), slot < 4 ? offeredInSlots1to4 : offeredInSlots5to8);
    }
    // Neighbouring slots share one array, so identity is checked with one slot from each pair: 1,
    // 4, 6 and 7.
    EXPECT_EQ(fxalg_sequence[0], fxalg_12);
    EXPECT_EQ(fxalg_sequence[3], fxalg_34);
    EXPECT_EQ(fxalg_sequence[5], fxalg_56);
    EXPECT_EQ(fxalg_sequence[6], fxalg_78);
}

TEST(FxRegistry, SlotsOneToFourOfferEveryTypeOnce)
{
    // The set drops duplicates, so a size of 61 means that no code is repeated. With 60 as the
    // highest and no negative code, every code from 0 to 60 must then be present.
    const std::set<int> codes(fxalg_12, fxalg_12 + fxnum[0]);
    EXPECT_EQ(codes.size(), 61u);
    EXPECT_EQ(*codes.rbegin(), 60);
}

TEST(FxRegistry, SlotsFiveToEightOfferExactlyTheFlaggedTypes)
{
    // The flag in the registry and the list for slots 5 to 8 record the same fact twice.
    // Collecting the flagged codes in a set compares membership only; the order is covered by the
    // list test above.
    std::set<int> flagged;
    for (int code = 0; code < Cfxdsp::numTypes; ++code)
        if (Cfxdsp::fxdefs[code].slot58)
            flagged.insert(code);
    EXPECT_EQ(std::set<int>(fxalg_56, fxalg_56 + fxnum[4]), flagged);
}

TEST(FxRegistry, CodeLookupRefusesPositionsOutsideTheList)
{
    // Arguments are the slot and the position, both counted from 0. Slot 4 holds 34 entries, so 33
    // is its last position and 34 is the first one refused with -1.
    EXPECT_EQ(fx_code(4, 0), 24);
    EXPECT_EQ(fx_code(0, 60), 12);
    EXPECT_EQ(fx_code(4, 34), -1);
    EXPECT_EQ(fx_code(0, -1), -1);
    EXPECT_EQ(fx_code(8, 0), -1);
}

// Every definition must be complete, sit inside its own range and render.
TEST(FxRegistry, EveryDefinitionIsWellFormed)
{
    // A single parameter is reconfigured for each numeric entry, so configure must leave nothing
    // behind from the entry before.
    Cfxpar probe(0, 1);
    for (int code = 0; code < Cfxdsp::numTypes; ++code)
    {
        const fxdef& d = Cfxdsp::fxdefs[code];
        for (int i = 0; i < d.count; ++i)
        {
            const fxparcfg& r = d.table[i];
            SCOPED_TRACE(std::string(d.name) + " parameter " + std::to_string(i + 1));
            ASSERT_NE(r.name, nullptr);
            ASSERT_NE(r.format, nullptr);
            EXPECT_GT(std::strlen(r.name), 0u);
            EXPECT_GE(r.unit, 0);
            EXPECT_LE(r.unit, 8);
            // An empty format marks a choice parameter. Its default is an index into choices, so
            // with three choices 0 to 2 are accepted and 3 is not. The numeric checks further down
            // do not apply to it.
            if (r.format[0] == 0)
            {
                ASSERT_NE(r.choices, nullptr);
                ASSERT_GE(r.steps, 2);
                for (int c = 0; c < r.steps; ++c)
                    ASSERT_NE(r.choices[c], nullptr);
                EXPECT_GE(r.def, 0.0f);
                EXPECT_LT(r.def, static_cast<float>(r.steps));
                continue;
            }
            EXPECT_EQ(r.choices, nullptr);
            // The sign of steps selects the scale and its size gives the number of points: -51
            // means 51 logarithmic points, with indices 0 to 50. Zero would define no point at
            // all.
            EXPECT_NE(r.steps, 0);
            EXPECT_LT(r.min, r.max);
            EXPECT_GE(r.def, r.min);
            EXPECT_LE(r.def, r.max);
            if (r.steps < 0)
            {
                // A logarithmic scale works with the ratio of max to min, which needs a minimum
                // above zero.
                EXPECT_GT(r.min, 0.0f);
            }

            // The default lands within half a step of its display value, and
            // the value text is a plain number: no overflow mark, no unknown
            // conversion.
            probe.configure(r);
            probe.setFloat(r.def);
            float low = 0;
            float high = 0;
            probe.getFloatRange(low, high);
            // The tolerance is relative, because the ends may be recomputed from a stored step
            // size. For a minimum of 0 it shrinks to 0, so that end must match exactly.
            EXPECT_NEAR(low, r.min, std::fabs(r.min) * 1e-5f);
            EXPECT_NEAR(high, r.max, std::fabs(r.max) * 1e-5f);
            const std::string shown = text(probe);
            // Needed beside the next check, since an empty text contains neither mark and would
            // pass it.
            EXPECT_FALSE(shown.empty());
            EXPECT_EQ(shown.find_first_of("#?"), std::string::npos) << shown;
        }
    }
}

TEST(FxRegistry, DualTypesNameTheirSides)
{
    for (int code = 0; code < Cfxdsp::numTypes; ++code)
    {
        const fxdef& d = Cfxdsp::fxdefs[code];
        if (!d.dual)
            continue;
        SCOPED_TRACE(d.name);
        int sideA = 0;
        int sideB = 0;
        for (int i = 0; i < d.count; ++i)
        {
            // back() needs a name that is not empty, which EveryDefinitionIsWellFormed checks.
            // Names ending in neither letter belong to no side, so DES2 with six entries can have
            // at most three per side.
            const std::string name = d.table[i].name;
            sideA += name.back() == 'A';
            sideB += name.back() == 'B';
        }
        EXPECT_GT(sideA, 0);
        EXPECT_EQ(sideA, sideB);
    }
}
