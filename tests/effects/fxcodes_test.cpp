// The effect code table, the choice test and the meter reading, against the
// codes as the effect windows must show them.
#include "effects/EffectContent.h"
#include "effects/SpecEditor.h"
#include "effects/fxcodes.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
// Compares the program's effect tables and lookup functions with expectations written out by hand.
// One test walks codeCases and uses the code of each row both as an index into the tables and as
// the argument of the lookups; another asks for codes and slots outside the range; the last gives
// fx_hasChoice parameters of several kinds. Values that few codes have are not columns here:
// tappedFor finds the tap parameter in a short list, and the test names codes 8 and 43 itself.
struct CodeCase
{
    int code;
    const char* shortName;
    const char* displayName;
    const char* editorClass;
    int pages;
    // Not the same as having two pages: code 49 has two pages and is not dual, while 29, 43, 55
    // and 57 are dual on a single page.
    bool dual;
    int count;
    // Position in the type list of slots 0 to 3, with pos58 the same for slots 4 to 7. The lists
    // are ordered differently: code 24 is at 27 in the first and at 0 in the second.
    int pos14; // -1: not offered
    int pos58;
};

// No row has -1 for pos14, so slots 0 to 3 offer all 61 codes; 34 rows have a pos58, numbered 0 to
// 33.
const CodeCase codeCases[] = {
    { 0, "HALL", "Hall Reverb", "Cfxhallrev", 2, false, 12, 0, -1 },
    { 1, "CHAM", "Chamber Reverb", "Cfxhallrev", 3, false, 16, 4, -1 },
    { 2, "ROOM", "Room Reverb", "Cfxhallrev", 3, false, 16, 3, -1 },
    { 3, "RPLT", "Rich Plate Reverb", "Cfxhallrev", 3, false, 16, 2, -1 },
    { 4, "PLAT", "Plate Reverb", "Cfxrevplate", 1, false, 12, 5, -1 },
    { 5, "AMBI", "Ambience", "Cfxhallrev", 2, false, 10, 1, -1 },
    { 6, "GATE", "Gated Reverb", "Cfxrevgated", 1, false, 10, 8, -1 },
    { 7, "RVRS", "Reverse Reverb", "Cfxrevrevers", 1, false, 9, 9, -1 },
    { 8, "VRM", "Vintage Room", "Cfxvntroom", 1, false, 13, 7, -1 },
    { 9, "VREV", "Vintage Reverb", "Cfxvntrev", 2, false, 10, 6, -1 },
    { 10, "CRS", "Stereo Chorus", "Cfxchorus", 1, false, 11, 13, -1 },
    { 11, "FLNG", "Stereo Flanger", "Cfxchorus", 1, false, 12, 14, -1 },
    { 12, "PIT", "Stereo Pitch Shifter", "Cfxstpitch", 1, false, 6, 60, -1 },
    { 13, "PIT2", "Dual Pitch Shifter", "Cfxdpitch", 1, false, 12, 59, -1 },
    { 14, "CR/R", "Chorus + Chamber", "Cfxchamber", 1, false, 12, 22, -1 },
    { 15, "FL/R", "Flanger + Chamber", "Cfxchamber", 1, false, 12, 23, -1 },
    { 16, "D/RV", "Delay + Chamber", "Cfxchamber", 1, false, 12, 21, -1 },
    { 17, "D/CR", "Delay + Chorus", "Cfxdualfx", 1, false, 12, 24, -1 },
    { 18, "D/FL", "Delay + Flanger", "Cfxdualfx", 1, false, 12, 25, -1 },
    { 19, "MODD", "Modulation Delay", "Cfxmoddelay", 1, false, 13, 26, -1 },
    { 20, "DLY", "Stereo Delay", "Cfxstdelay", 1, false, 12, 10, -1 },
    { 21, "3TAP", "3-Tap Delay", "Cfx3tapdelay", 1, false, 15, 11, -1 },
    { 22, "4TAP", "Rhythm Delay", "Cfx4tapdelay", 1, false, 15, 12, -1 },
    { 23, "GEQ", "Stereo Graphic EQ", "Cfxgeq", 1, false, 32, 28, 1 },
    { 24, "GEQ2", "Dual Graphic EQ", "Cfxgeq", 2, true, 64, 27, 0 },
    { 25, "TEQ", "Stereo TruEQ", "Cfxgeq", 1, false, 32, 30, 3 },
    { 26, "TEQ2", "Dual TruEQ", "Cfxgeq", 2, true, 64, 29, 2 },
    { 27, "PHAS", "Stereo Phaser", "Cfxchorus", 1, false, 12, 15, 30 },
    { 28, "ROTA", "Rotary Speaker", "Cfxrotary", 1, false, 8, 18, -1 },
    { 29, "WAVD", "Wave Designer", "Cfxwavdesign", 1, true, 6, 37, 10 },
    { 30, "LIM", "Precision Limiter", "Cfxlimiter", 1, false, 8, 38, 11 },
    { 31, "ENH", "Stereo Enhancer", "Cfxenhancer", 1, false, 9, 49, 20 },
    { 32, "ENH2", "Dual Enhancer", "Cfxdenhancer", 2, true, 16, 48, 19 },
    { 33, "EXC", "Stereo Exciter", "Cfxexciter", 1, false, 7, 51, 22 },
    { 34, "EXC2", "Dual Exciter", "Cfxexciter", 2, true, 14, 50, 21 },
    { 35, "AMP", "Stereo Guitar Amp", "Cfxrackamp", 1, false, 9, 56, 27 },
    { 36, "AMP2", "Dual Guitar Amp", "Cfxrackamp", 2, true, 18, 55, 26 },
    { 37, "DRV", "Stereo Tube Stage", "Cfxtubestage", 1, false, 10, 58, 29 },
    { 38, "DRV2", "Dual Tube Stage", "Cfxtubestage", 2, true, 20, 57, 28 },
    { 39, "IMG", "Stereo Imager", "Cfximager", 1, false, 7, 52, 23 },
    { 40, "PAN", "Tremolo / Panner", "Cfxpan", 1, false, 9, 19, 32 },
    { 41, "FILT", "Mood Filter", "Cfxmood", 1, false, 14, 17, 31 },
    { 42, "DES", "Stereo DeEsser", "Cfxdeesser", 1, false, 6, 32, 5 },
    { 43, "DES2", "Dual DeEsser", "Cfxdeesser", 1, true, 6, 31, 4 },
    { 44, "P1A", "Stereo Ktec EQ1", "Cfxeq1ktec", 1, false, 11, 33, 6 },
    { 45, "P1A2", "Dual Ktec EQ1", "Cfxeq1ktec", 2, true, 22, 34, 7 },
    { 46, "PQ5", "Stereo Ktec EQ5", "Cfxeq5ktec", 1, false, 9, 35, 8 },
    { 47, "PQ5S", "Dual Ktec EQ5", "Cfxeq5ktec", 2, true, 18, 36, 9 },
    { 48, "FAC", "Stereo Fair Compressor", "Cfxfaircomp", 1, false, 7, 41, 12 },
    { 49, "FAC1M", "M/S Fair Compressor", "Cfxfaircomp", 2, false, 13, 42, 13 },
    { 50, "FAC2", "Dual Fair Compressor", "Cfxfaircomp", 2, true, 14, 43, 14 },
    { 51, "LEC", "Stereo Leisure Compressor", "Cfxleiscomp", 1, false, 5, 44, 15 },
    { 52, "LEC2", "Dual Leisure Compressor", "Cfxleiscomp", 2, true, 10, 45, 16 },
    { 53, "ULC", "Stereo Ultimo Compressor", "Cfxulticomp", 1, false, 6, 46, 17 },
    { 54, "ULC2", "Dual Ultimo Compressor", "Cfxulticomp", 2, true, 12, 47, 18 },
    { 55, "SON", "Sound Maxer", "Cfxsonmax", 1, true, 8, 54, 25 },
    { 56, "EDI", "Edison EX1", "Cfxedison", 1, false, 8, 53, 24 },
    { 57, "SUB", "Suboctaver", "Cfxsuboct", 1, true, 10, 20, 33 },
    { 58, "DIMC", "Dimensional Chorus", "Cfxdimc", 1, false, 7, 16, -1 },
    { 59, "CMB", "Stereo Combinator", "Cfxcombi", 1, false, 29, 39, -1 },
    { 60, "CMB2", "Dual Combinator", "Cfxcombi", 2, true, 58, 40, -1 },
};

// Tap tempo's parameter of the tap-capable codes; every other code has none.
struct TapCase
{
    int code;
    int parameter;
};
const TapCase tapCases[] = { { 10, 0 }, { 11, 0 }, { 14, 0 }, { 15, 0 }, { 16, 0 }, { 17, 0 }, { 18, 0 }, { 19, 0 },
                             { 20, 1 }, { 21, 0 }, { 22, 0 }, { 27, 0 }, { 28, 0 }, { 40, 0 }, { 41, 0 } };

// A code missing from the list gives -1, since 0 is itself a valid parameter: tappedFor(10) is 0,
// tappedFor(12) is -1.
int tappedFor(int code)
{
    for (const TapCase& t : tapCases)
        if (t.code == code)
            return t.parameter;
    return -1;
}

TEST(FxCodes, EveryCodeAsTheWindowsShowIt)
{
    // An effect added to the program without a row here fails at this count, before any row is
    // compared. The loop then uses c.code as a bare array index, so each code must stay below
    // numTypes.
    ASSERT_EQ(std::size(codeCases), static_cast<size_t>(Cfxdsp::numTypes));
    for (const CodeCase& c : codeCases)
    {
        SCOPED_TRACE(c.code);
        const FxCode* row = fx_codeRow(c.code);
        ASSERT_NE(row, nullptr);
        EXPECT_STREQ(Cfxdsp::fxdefs[c.code].name, c.shortName);
        EXPECT_STREQ(effect_name[c.code], c.displayName);
        EXPECT_STREQ(row->editorClass, c.editorClass);
        // A row may have no editor entry; then only the class name stored in the row is checked.
        if (row->editor != nullptr)
        {
            EXPECT_STREQ(row->editor->name, c.editorClass);
        }
        EXPECT_EQ(fx_pageCount(c.code), c.pages);
        EXPECT_EQ(fx_isDual(c.code), c.dual);
        // Code 43 is dual but has no link button; the other dual codes have one, even those with a
        // single page such as 29.
        EXPECT_EQ(fx_hasLinkButton(c.code), c.dual && c.code != 43);
        EXPECT_EQ(fx_paramCount(c.code), c.count);
        for (int slot = 0; slot < 8; ++slot)
            EXPECT_EQ(fx_position(slot, c.code), slot < 4 ? c.pos14 : c.pos58) << "slot " << slot;
        EXPECT_EQ(row->tapped, tappedFor(c.code));
        EXPECT_EQ(row->freeze, c.code == 8 ? 12 : -1);
    }
}

TEST(FxCodes, OutsideTheTableThereIsNothing)
{
    // 61 is the first number past the last code, 60, and -1 the last one before code 0.
    for (const int code : { -1, 61, 255 })
    {
        EXPECT_EQ(fx_codeRow(code), nullptr) << code;
        // An unknown code still counts as one page, not as none.
        EXPECT_EQ(fx_pageCount(code), 1) << code;
        EXPECT_FALSE(fx_isDual(code)) << code;
        EXPECT_FALSE(fx_hasLinkButton(code)) << code;
        EXPECT_EQ(fx_paramCount(code), 0) << code;
        EXPECT_EQ(fx_makeEditor(code), nullptr) << code;
    }
    // Slots run from 0 to 7. Code 0 is at position 0 in slots 0 to 3, so the -1 for slot -1 comes
    // from the slot and not from the code.
    EXPECT_EQ(fx_position(-1, 0), -1);
    EXPECT_EQ(fx_position(8, 0), -1);
}

TEST(FxCodes, ChoiceTest)
{
    static const char* const two[] = { "OFF", "ON" };
    static const char* const one[] = { "ONLY" };
    struct Case
    {
        const char* what;
        Cparam* p;
        bool offers;
    };
    // A parameter offers a choice when its range holds at least two values. The direction does not
    // matter: 5..2 holds four values and counts, 3..3 holds one and does not. For a string the
    // limit is its greatest length, where 1 is too little and 2 is enough.
    const Case cases[] = {
        { "a parameter the effect does not use", Cparam::makeLin("unused", 0, 0, 0.0f, 0.0f, "%.0f"), false },
        { "linear, two values", Cparam::makeLin("lin", 0, 1, 0.0f, 1.0f, "%.0f"), true },
        { "logarithmic, two values", Cparam::makeLog("log", 0, 1, 20.0f, 0.1f, "%.0f"), true },
        { "integer -1..0", Cparam::makeInt("int", 0, -1, 0), true },
        { "integer 3..3", Cparam::makeInt("same", 0, 3, 3), false },
        { "integer counting down 5..2", Cparam::makeInt("down", 0, 5, 2), true },
        { "choice of two", Cparam::makeEnum("enum", 0, two, 2), true },
        { "choice of one", Cparam::makeEnum("single", 0, one, 1), false },
        { "fader", Cparam::makeFader("fader", 0), true },
        { "level", Cparam::makeLevel("level", 0), true },
        { "string of at most 1", Cparam::makeString("s1", 0, 1), false },
        { "string of at most 2", Cparam::makeString("s2", 0, 2), true },
    };
    for (const Case& c : cases)
    {
        // The table holds bare pointers, so each parameter is taken over here and freed at the end
        // of its turn. The check below does not stop the loop, so a failure still lets the rest be
        // freed.
        const std::unique_ptr<Cparam> owned(c.p);
        EXPECT_EQ(fx_hasChoice(c.p), c.offers) << c.what;
    }
    EXPECT_FALSE(fx_hasChoice(nullptr));
}
} // namespace
