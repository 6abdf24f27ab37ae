// The graphs' filter sections as numbers: every shape against its analogue
// prototype through the bilinear transform, the landmarks an engineer reads
// off a response (centre gain, -3 dB and -6 dB points), and the axis.
#include "widgets/filtermath.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <vector>

namespace
{
using cplx = std::complex<double>;

// An analogue prototype H(s) = (n2 s^2 + n1 s + n0) / (d2 s^2 + d1 s + d0),
// normalised to 1 rad/s at the filter frequency.
struct Prototype
{
    // Numerator first, highest power first: { 1, 0, 0, 1, r2, 1 } reads s^2 / (s^2 + r2 s + 1).
    double n2, n1, n0, d2, d1, d0;
};

// Takes an amplitude ratio, not a power: the square root of 0.5 gives -3.01 dB.
double db(double v) { return 20.0 * std::log10(v); }

// The prototype's level in dB at f for a filter at f0: the bilinear
// transform maps f to tan(pi f / fs) / tan(pi f0 / fs) rad/s.
double prototypeLevel(const Prototype& p, float f0, float f)
{
    // The ratio of the two warped frequencies is 1 at f = f0, so a landmark of the prototype at 1
    // rad/s falls exactly on the filter frequency.
    const double omega = filter_prewarp(f) / filter_prewarp(f0);
    const cplx s(0.0, omega);
    const cplx h = (p.n2 * s * s + p.n1 * s + p.n0) / (p.d2 * s * s + p.d1 * s + p.d0);
    return db(std::abs(h));
}

// Builds the reference curve independently of eqHelper(). V is the gain as an amplitude ratio and
// W its inverse. The cuts and high-passes ignore g, and of the shapes here only the bells and the
// two second-order filters use q.
Prototype prototypeOf(int shape, float g, float q)
{
    const double V = std::pow(10.0, g / 20.0);
    const double W = 1.0 / V;
    const double r2 = std::sqrt(2.0);
    const double A = std::sqrt(V);
    const double U = std::min(1.0, V);
    switch (shape)
    {
    case SHAPE_LCUT:
        // At s = j the s^2 and constant terms of the denominator cancel and leave 1 / r2 in
        // magnitude, the -3 dB corner.
        return { 1, 0, 0, 1, r2, 1 };
    case SHAPE_LSHV:
        // A cut is the inverse of the boost with the opposite gain: numerator and denominator
        // change places and W stands for V. At s = 0 the boost gives V / 1 and the cut 1 / W, both
        // equal to V.
        return V >= 1 ? Prototype{ 1, std::sqrt(2 * V), V, 1, r2, 1 } : Prototype{ 1, r2, 1, 1, std::sqrt(2 * W), W };
    case SHAPE_PEQ:
        // At the centre only the middle terms remain: (A / q) / (1 / (A q)) = A * A = V. The gain
        // is split evenly between numerator and denominator, which makes boost and cut mirror
        // images.
        return { 1, A / q, 1, 1, 1 / (A * q), 1 };
    case SHAPE_VEQ:
        // For a boost U is 1 and the denominator keeps 1 / q; for a cut U is V and the numerator
        // becomes 1 / q instead. Either way the centre gain is V.
        return { 1, V / (U * q), 1, 1, 1 / (U * q), 1 };
    case SHAPE_HSHV:
        return V >= 1 ? Prototype{ V, std::sqrt(2 * V), 1, 1, r2, 1 } : Prototype{ 1, r2, 1, W, std::sqrt(2 * W), 1 };
    case SHAPE_HCUT:
        return { 0, 0, 1, 1, r2, 1 };
    case SHAPE_HP1:
        return { 0, 1, 0, 0, 1, 1 };
    case SHAPE_LP1:
        return { 0, 0, 1, 0, 1, 1 };
    case SHAPE_HP2:
        return { 1, 0, 0, 1, 1 / q, 1 };
    // Any value without a case ends up here, so a shape added to allShapes needs its own case
    // first, or it is compared with a low-pass.
    default: // SHAPE_LP2
        return { 0, 0, 1, 1, 1 / q, 1 };
    }
}

// The shapes prototypeOf() has a curve for.
const int allShapes[] = { SHAPE_LCUT, SHAPE_LSHV, SHAPE_PEQ, SHAPE_VEQ, SHAPE_HSHV,
                          SHAPE_HCUT, SHAPE_HP1,  SHAPE_HP2, SHAPE_LP1, SHAPE_LP2 };
const float probeFrequencies[] = { 20.0f, 63.0f, 250.0f, 1000.0f, 3150.0f, 12500.0f, 20000.0f };

// Level of a single section, for the tests that do not chain two.
double level(const double* s, float f) { return filter_level(s, 1, f); }
} // namespace

TEST(FilterMath, EveryShapeFollowsItsPrototype)
{
    const float frequencies[] = { 40.0f, 1000.0f, 9000.0f };
    const float gains[] = { -15.0f, -6.0f, -0.25f, 3.0f, 15.0f };
    const float qs[] = { 0.3f, 0.707f, 4.0f, 10.0f };
    // This makes 10 * 3 * 5 * 4 = 600 sections, each compared at seven frequencies. Shapes that
    // ignore g or q simply repeat the same expected curve.
    for (int shape : allShapes)
        for (float f0 : frequencies)
            for (float g : gains)
                for (float q : qs)
                {
                    double s[sectionSize];
                    // Has to stop the test on failure: eqHelper() leaves the section alone for a
                    // shape it does not know, and s would be read uninitialised.
                    ASSERT_TRUE(eqHelper(s, shape, f0, g, q));
                    const Prototype p = prototypeOf(shape, g, q);
                    for (float f : probeFrequencies)
                        ASSERT_NEAR(level(s, f), prototypeLevel(p, f0, f), 1e-3)
                            << "shape " << shape << " f0 " << f0 << " g " << g << " q " << q << " at " << f;
                }
}

// One reading off a response: the filter set to f0, g and q is measured at the frequency at, which
// may differ from f0.
struct Landmark
{
    const char* what;
    int shape;
    float f0, g, q, at;
    double expected; // dB
};

TEST(FilterMath, LevelsAtTheirLandmarks)
{
    // Half power, about -3.01 dB. The second-order filters with a free Q read Q itself at the
    // corner instead, so Q 2 gives +6.02 dB.
    const double half = db(std::sqrt(0.5));
    const Landmark cases[] = {
        { "PEQ boost at its centre", SHAPE_PEQ, 1000.0f, 9.0f, 2.0f, 1000.0f, 9.0 },
        { "PEQ cut at its centre", SHAPE_PEQ, 250.0f, -12.0f, 0.7f, 250.0f, -12.0 },
        { "VEQ boost at its centre", SHAPE_VEQ, 4000.0f, 6.0f, 1.0f, 4000.0f, 6.0 },
        { "VEQ cut at its centre", SHAPE_VEQ, 4000.0f, -6.0f, 1.0f, 4000.0f, -6.0 },
        { "low shelf far below", SHAPE_LSHV, 2000.0f, 12.0f, 1.0f, 20.0f, 12.0 },
        { "low shelf far above", SHAPE_LSHV, 100.0f, 12.0f, 1.0f, 20000.0f, 0.0 },
        { "low shelf cut far below", SHAPE_LSHV, 2000.0f, -9.0f, 1.0f, 20.0f, -9.0 },
        { "high shelf far above", SHAPE_HSHV, 200.0f, -9.0f, 1.0f, 20000.0f, -9.0 },
        { "high shelf boost far above", SHAPE_HSHV, 200.0f, 15.0f, 1.0f, 20000.0f, 15.0 },
        { "high shelf far below", SHAPE_HSHV, 8000.0f, 15.0f, 1.0f, 20.0f, 0.0 },
        { "low cut at its corner", SHAPE_LCUT, 120.0f, 0.0f, 1.0f, 120.0f, half },
        { "high cut at its corner", SHAPE_HCUT, 5000.0f, 0.0f, 1.0f, 5000.0f, half },
        { "1st-order high-pass at its corner", SHAPE_HP1, 300.0f, 0.0f, 1.0f, 300.0f, half },
        { "1st-order low-pass at its corner", SHAPE_LP1, 300.0f, 0.0f, 1.0f, 300.0f, half },
        { "2nd-order high-pass Q 2 at its corner", SHAPE_HP2, 300.0f, 0.0f, 2.0f, 300.0f, db(2.0) },
        { "2nd-order low-pass Q 0.5 at its corner", SHAPE_LP2, 300.0f, 0.0f, 0.5f, 300.0f, db(0.5) },
    };
    for (const auto& c : cases)
    {
        double s[sectionSize];
        eqHelper(s, c.shape, c.f0, c.g, c.q);
        // A centre or corner is met exactly, so it gets the tight tolerance. Far from f0 a shelf
        // only approaches its final level, hence the wider 0.05 dB.
        EXPECT_NEAR(level(s, c.at), c.expected, c.at == c.f0 ? 1e-3 : 0.05) << c.what;
    }
}

// Compares without tolerance, since at zero gain the numerator must equal the denominator term by
// term. s[1] is the leading numerator term, and s[0] and s[2] pair with s[3] and s[4], which are
// stored with the opposite sign.
TEST(FilterMath, ShelvesAndPeaksAreExactlyFlatAtZeroGain)
{
    for (int shape : { SHAPE_LSHV, SHAPE_PEQ, SHAPE_VEQ, SHAPE_HSHV })
        for (float f : { 20.0f, 1000.0f, 20000.0f })
        {
            double s[sectionSize];
            eqHelper(s, shape, f, 0.0f, 1.3f);
            EXPECT_EQ(s[1], 1.0) << shape;
            EXPECT_EQ(s[0], -s[3]) << shape;
            EXPECT_EQ(s[2], -s[4]) << shape;
            EXPECT_EQ(filter_power(s, 1, 777.0f), 1.0) << shape;
        }
}

// Negating the gain turns A into 1 / A, which swaps the middle terms of numerator and denominator,
// so the levels in dB differ only in sign.
TEST(FilterMath, PeqBoostAndCutAreMirrorImages)
{
    double boost[sectionSize];
    double cut[sectionSize];
    eqHelper(boost, SHAPE_PEQ, 800.0f, 7.5f, 1.4f);
    eqHelper(cut, SHAPE_PEQ, 800.0f, -7.5f, 1.4f);
    for (float f : probeFrequencies)
        EXPECT_NEAR(level(boost, f), -level(cut, f), 1e-9) << f;
}

// "VEQ" keeps q for the gain's own bandwidth: against "PEQ" at the same
// settings its bell is wider for a boost and for a cut alike, and a cut is
// still the boost turned upside down.
TEST(FilterMath, VeqIsWiderThanPeqAndMirrored)
{
    for (float g : { 6.0f, -6.0f })
    {
        double veq[sectionSize];
        double peq[sectionSize];
        double mirror[sectionSize];
        eqHelper(veq, SHAPE_VEQ, 1000.0f, g, 2.0f);
        eqHelper(peq, SHAPE_PEQ, 1000.0f, g, 2.0f);
        eqHelper(mirror, SHAPE_VEQ, 1000.0f, -g, 2.0f);
        // The centre, 1000 Hz, is left out because both bells have the full gain there and could
        // not differ.
        for (float f : { 500.0f, 700.0f, 1400.0f, 2000.0f })
        {
            // Magnitudes are compared so that one check serves boost and cut; the 0.3 dB margin
            // rules out a mere rounding difference.
            EXPECT_GT(std::abs(level(veq, f)), std::abs(level(peq, f)) + 0.3) << g << " at " << f;
            EXPECT_NEAR(level(veq, f), -level(mirror, f), 1e-9) << g << " at " << f;
        }
    }
}

TEST(FilterMath, UnknownShapeLeavesTheSection)
{
    double s[sectionSize] = { 1, 2, 3, 4, 5 };
    // Neither 24 nor 0 is a shape. The call must report that and leave the numbers already in the
    // section as they were.
    EXPECT_FALSE(eqHelper(s, 24, 1000.0f, 0.0f, 1.0f));
    EXPECT_FALSE(eqHelper(s, 0, 1000.0f, 0.0f, 1.0f));
    EXPECT_EQ(s[4], 5.0);
}

// Expected behaviour of one recipe, used for both its high-pass and its low-pass side.
struct CrossoverCase
{
    const char* name;
    int recipe;
    double atCorner; // dB at the crossover frequency
    int order;       // slope in 6 dB per octave steps
};

TEST(FilterMath, CrossoversAtTheirFrequencyAndSlope)
{
    const double half = db(std::sqrt(0.5));
    // Recipe 6 is missing because its stages are staggered; it has a test of its own. The LR
    // entries are down twice half power at the corner, about -6.02 dB, and BS12 is at a third of
    // the power, about -4.77 dB.
    const CrossoverCase cases[] = {
        { "BU6", 0, half, 1 },         { "BU12", 1, half, 2 },        { "BS12", 2, db(std::sqrt(1.0 / 3.0)), 2 },
        { "LR12", 3, 2 * half, 2 },    { "BU18", 4, half, 3 },        { "BU24", 5, half, 4 },
        { "LR24", 7, 2 * half, 4 },
    };
    for (const auto& c : cases)
        for (bool highPass : { true, false })
        {
            // An octave deep in the stop band, well away from the ends of
            // the axis, costs 6 dB per order.
            const float fc = highPass ? 1000.0f : 100.0f;
            // near and far are an octave apart with far deeper in the stop band: 40 and 20 Hz for
            // the high-pass, 1600 and 3200 Hz for the low-pass. The level lost between them is the
            // slope, for example 4 * 6.02 = 24.08 dB for order 4.
            const float near = highPass ? 40.0f : 1600.0f;
            const float far = highPass ? 20.0f : 3200.0f;
            // The two sections lie one after the other in memory, so a pointer to the first with a
            // count of 2 covers both.
            double s[2][sectionSize];
            ASSERT_TRUE(eq_crossover(s[0], s[1], c.recipe, highPass, fc));
            EXPECT_NEAR(filter_level(s[0], 2, fc), c.atCorner, 1e-3) << c.name << " hp " << highPass;
            EXPECT_NEAR(filter_level(s[0], 2, near) - filter_level(s[0], 2, far), 6.02 * c.order, 0.3)
                << c.name << " hp " << highPass;
        }
}

TEST(FilterMath, BesselFourthOrderIsStaggered)
{
    double hp[2][sectionSize];
    double lp[2][sectionSize];
    eq_crossover(hp[0], hp[1], 6, true, 1000.0f);
    eq_crossover(lp[0], lp[1], 6, false, 1000.0f);
    // Each stage is its own frequency and Q, so the two sections differ and
    // the high-pass stages are the low-pass ones in the other order of Q.
    EXPECT_NE(hp[0][4], hp[1][4]);
    double check[sectionSize];
    // The high-pass factor 1.0588 and the low-pass factor 0.9444 used below are reciprocals: their
    // product is 1. A stage above the crossover on one side is matched by one equally far below it
    // on the other, with the same Q.
    eqHelper(check, SHAPE_HP2, 1000.0f * 1.058817516f, 0.0f, 0.8055382966995239f);
    for (int i = 0; i < sectionSize; ++i)
        EXPECT_DOUBLE_EQ(hp[0][i], check[i]);
    eqHelper(check, SHAPE_LP2, 1000.0f * 0.944449808f, 0.0f, 0.8055382966995239f);
    for (int i = 0; i < sectionSize; ++i)
        EXPECT_DOUBLE_EQ(lp[1][i], check[i]);
    // A decade into the stop band both sides must be well down, which checks the pair of sections
    // as a whole.
    EXPECT_LT(filter_level(hp[0], 2, 100.0f), -30.0);
    EXPECT_LT(filter_level(lp[0], 2, 10000.0f), -30.0);
}

TEST(FilterMath, OneSectionCrossoversLeaveTheSecondFlat)
{
    // Filled with nines so that a second section left unwritten would show.
    double s[2][sectionSize] = { { 9, 9, 9, 9, 9 }, { 9, 9, 9, 9, 9 } };
    eq_crossover(s[0], s[1], 1, false, 500.0f);
    // With s[1] at 1 and the rest at 0 a section passes its input unchanged, so callers can chain
    // two sections for any recipe.
    const double identity[sectionSize] = { 0, 1, 0, 0, 0 };
    for (int i = 0; i < sectionSize; ++i)
        EXPECT_EQ(s[1][i], identity[i]);
    // The recipes used in these tests run from 0 to 7; 8 is the first number beyond them and is
    // refused.
    EXPECT_FALSE(eq_crossover(s[0], s[1], 8, false, 500.0f));
}

TEST(FilterMath, KeyFilters)
{
    const double half = db(std::sqrt(0.5));
    struct
    {
        int type;
        float at;
        double expected;
    } const cases[] = {
        { 0, 1000.0f, half }, { 1, 1000.0f, half },  { 2, 1000.0f, half }, { 3, 1000.0f, half },
        { 4, 1000.0f, 0.0 },  { 8, 1000.0f, 0.0 },   { 0, 20000.0f, 0.0 },  { 2, 20.0f, 0.0 },
    };
    for (const auto& c : cases)
    {
        double s[sectionSize];
        keyfilter_section(s, c.type, 1000.0f);
        EXPECT_NEAR(filter_level(s, 1, c.at), c.expected, 0.01) << "type " << c.type << " at " << c.at;
    }
    // The band-pass narrows with its Q: one octave off, Q 10 is far lower.
    const double qs[] = { 1, 2, 3, 5, 10 };
    // The Q is looked up by type - 4, so type 4 has Q 1 and type 8 has Q 10.
    for (int type = 4; type <= 8; ++type)
    {
        double s[sectionSize];
        keyfilter_section(s, type, 1000.0f);
        // With equal middle terms above and below, the level at the centre is 0 dB whatever the Q.
        const Prototype bandpass{ 0, 1 / qs[type - 4], 0, 1, 1 / qs[type - 4], 1 };
        for (float f : probeFrequencies)
            EXPECT_NEAR(filter_level(s, 1, f), prototypeLevel(bandpass, 1000.0f, f), 1e-3) << type << " at " << f;
    }
    double s[sectionSize] = { 1, 2, 3, 4, 5 };
    // Unlike eqHelper(), an unknown type here overwrites the section with a flat one. The junk
    // values put in beforehand make sure that it is really written.
    keyfilter_section(s, 9, 1000.0f);
    EXPECT_EQ(filter_power(s, 1, 100.0f), 1.0);
    keyfilter_section(s, -1, 1000.0f);
    EXPECT_EQ(filter_power(s, 1, 100.0f), 1.0);
}

TEST(FilterMath, SectionsMultiply)
{
    double s[2][sectionSize];
    eqHelper(s[0], SHAPE_PEQ, 1000.0f, 6.0f, 1.0f);
    eqHelper(s[1], SHAPE_PEQ, 1000.0f, 3.0f, 1.0f);
    // Powers multiply along the chain, so levels in dB add: 6 + 3 = 9 at the shared centre.
    EXPECT_NEAR(filter_level(s[0], 2, 1000.0f), 9.0, 1e-3);
}

// The axis spans three decades, 20 Hz to 20 kHz, so 600 columns give 200 per decade. Column 300 is
// 20 * 10^1.5 = 632.456 Hz.
TEST(FilterMath, LogAxis)
{
    EXPECT_FLOAT_EQ(graph_frequency(0, 600), 20.0f);
    EXPECT_NEAR(graph_frequency(300, 600), 632.456f, 0.01f);
    EXPECT_FLOAT_EQ(graph_frequency(600, 600), 20000.0f);
    // Columns past the right edge stay at the top frequency.
    EXPECT_FLOAT_EQ(graph_frequency(900, 600), 20000.0f);
    EXPECT_NEAR(graph_column(20.0f, 600), 0.0, 1e-9);
    EXPECT_NEAR(graph_column(200.0f, 600), 200.0, 1e-4);
    EXPECT_NEAR(graph_column(20000.0f, 600), 600.0, 1e-3);
    // The logarithm of 0 is minus infinity, so the axis has to limit its input to give a usable
    // column.
    EXPECT_TRUE(std::isfinite(graph_column(0.0f, 600)));
    double s[sectionSize];
    eqHelper(s, SHAPE_HP1, 1000.0f, 0.0f, 1.0f);
    // A high-pass lets nothing through at 0 Hz, where a plain logarithm would again be infinite.
    EXPECT_TRUE(std::isfinite(filter_level(s, 1, 0.0f)));
}
