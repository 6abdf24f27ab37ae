/*
 * Turns filter settings into biquad coefficients and reads the response back as points for a
 * graph. The shape functions work on K, the prewarped frequency, and hand their terms to store,
 * which puts them in the section's order; filter_identity and filter_powerAt rely on that same
 * order, so the three must change together. A caller fills one or more consecutive sections, then
 * asks filter_power or filter_level for the gain at a frequency. No state is kept between calls.
 */
#include "filtermath.h"

#include <algorithm>
#include <cmath>

namespace
{
// pi / 96000 and 2 pi in single precision.
constexpr double prewarpFactor = 3.2724925404181704e-05;
constexpr double twoPi = 6.2831854820251465;
// sqrt(2) in single precision.
constexpr double root2 = 1.4142135381698608;
// ln(10) / 20: dB to a linear factor.
constexpr double dbToLn = 0.115129254758358;

const float bandpassQ[5] = { 1.0f, 2.0f, 3.0f, 5.0f, 10.0f };

// Stores b0, b1, b2, a1, a2 in the section's order.
void store(double* s, double b0, double b1, double b2, double a1, double a2)
{
    // The feedback terms are stored negated, so a section runs on additions alone: y = s[1] x +
    // s[2] x1 + s[0] x2 + s[4] y1 + s[3] y2, where 1 and 2 mean one and two samples back.
    s[0] = b2;
    s[1] = b0;
    s[2] = b1;
    s[3] = -a2;
    s[4] = -a1;
}

// The shelves take sqrt(2V) in single precision, so that at 0 dB it equals
// the single-precision sqrt(2) of the denominator and the section is flat.
double shelfRoot(double v) { return static_cast<float>(std::sqrt(2.0 * v)); }

void butterworthHighPass(double* s, double K)
{
    // n divides every term by a0. At 24 kHz K is 1, so n is 0.293, a1 is 0 and a2 is 0.172. The
    // numerator 1, -2, 1 puts a double zero at 0 Hz.
    const double n = 1.0 / (1.0 + root2 * K + K * K);
    store(s, n, -2.0 * n, n, 2.0 * (K * K - 1.0) * n, (1.0 - root2 * K + K * K) * n);
}

void butterworthLowPass(double* s, double K)
{
    const double n = 1.0 / (1.0 + root2 * K + K * K);
    const double k2 = K * K * n;
    store(s, k2, 2.0 * k2, k2, 2.0 * (K * K - 1.0) * n, (1.0 - root2 * K + K * K) * n);
}

void lowShelf(double* s, double K, double V, float g)
{
    if (V >= 1.0)
    {
        const double r = shelfRoot(V);
        const double n = 1.0 / (1.0 + root2 * K + K * K);
        store(s, (1.0 + r * K + V * K * K) * n, 2.0 * (V * K * K - 1.0) * n, (1.0 - r * K + V * K * K) * n,
              2.0 * (K * K - 1.0) * n, (1.0 - root2 * K + K * K) * n);
        return;
    }
    // A cut is the boost turned upside down, with W = 1/V in the denominator: at -6 dB V is 0.501
    // and W is 1.995. W is taken from g, not from V, because V is 0 from -90 dB down.
    const double W = g >= 90.0f ? 0.0 : std::exp(g * -0.115129254758358f);
    const double r = std::sqrt(2.0 * W);
    const double n = 1.0 / (1.0 + r * K + W * K * K);
    store(s, (1.0 + root2 * K + K * K) * n, 2.0 * (K * K - 1.0) * n, (1.0 - root2 * K + K * K) * n,
          2.0 * (W * K * K - 1.0) * n, (1.0 - r * K + W * K * K) * n);
}

void highShelf(double* s, double K, double V, float g)
{
    if (V >= 1.0)
    {
        const double r = shelfRoot(V);
        const double n = 1.0 / (1.0 + root2 * K + K * K);
        store(s, (V + r * K + K * K) * n, 2.0 * (K * K - V) * n, (V - r * K + K * K) * n, 2.0 * (K * K - 1.0) * n,
              (1.0 - root2 * K + K * K) * n);
        return;
    }
    const double W = g >= 90.0f ? 0.0 : std::exp(g * -0.115129254758358f);
    const double r = std::sqrt(2.0 * W);
    const double rw = std::sqrt(2.0 / W);
    const double n = 1.0 / (W + r * K + K * K);
    // m equals W * n: the denominator is written divided through by W, and both halves of the
    // section still share one a0.
    const double m = 1.0 / (1.0 + rw * K + K * K / W);
    store(s, (1.0 + root2 * K + K * K) * n, 2.0 * (K * K - 1.0) * n, (1.0 - root2 * K + K * K) * n,
          2.0 * (K * K / W - 1.0) * m, (1.0 - rw * K + K * K / W) * m);
}

void peak(double* s, double K, double V, float q)
{
    // Splitting V evenly between numerator and denominator gives a gain of A * A = V at the centre
    // and makes a cut the mirror of the boost of the same size.
    const double A = std::sqrt(V);
    const double n = 1.0 / (1.0 + K / (A * q) + K * K);
    store(s, (1.0 + A * K / q + K * K) * n, 2.0 * (K * K - 1.0) * n, (1.0 - A * K / q + K * K) * n,
          2.0 * (K * K - 1.0) * n, (1.0 - K / (A * q) + K * K) * n);
}

void variablePeak(double* s, double K, double V, float q)
{
    // A boost leaves the denominator's middle term at K / q (U = 1). A cut divides that term by V
    // instead and leaves the numerator's at K / q. The centre gain is V either way.
    const double U = std::min(1.0, V);
    const double n = 1.0 / (1.0 + K / (U * q) + K * K);
    store(s, (1.0 + V * K / (U * q) + K * K) * n, 2.0 * (K * K - 1.0) * n, (1.0 - V * K / (U * q) + K * K) * n,
          2.0 * (K * K - 1.0) * n, (1.0 - K / (U * q) + K * K) * n);
}

void firstOrder(double* s, double K, bool highPass)
{
    // At 24 kHz K is 1, so b is 0.5 and a1 is 0: the low-pass is then the mean of the last two
    // samples, the high-pass half their difference.
    const double b = highPass ? 1.0 / (1.0 + K) : K / (1.0 + K);
    store(s, b, highPass ? -b : b, 0.0, (K - 1.0) / (K + 1.0), 0.0);
}

void secondOrder(double* s, double K, float q, bool highPass)
{
    const double n = 1.0 / (1.0 + K / q + K * K);
    const double a1 = 2.0 * (K * K - 1.0) * n;
    const double a2 = (1.0 - K / q + K * K) * n;
    if (highPass)
        store(s, n, -2.0 * n, n, a1, a2);
    else
        store(s, K * K * n, 2.0 * K * K * n, K * K * n, a1, a2);
}

// One crossover stage: order 1 or 2, frequency scale, Q of the high-pass and
// of the low-pass (equal except for the staggered Bessel pair).
struct Stage
{
    int order; // 0: no section
    float scale;
    float qHigh;
    float qLow;
};

struct Recipe
{
    Stage first;
    Stage second;
};

// Indexed by recipe number, so the order of the rows matters. At scale 1 a section's gain at f is
// its Q, or 0.707 for order 1, and the two multiply: BU24 gives 0.541 * 1.307 = 0.707 (-3 dB),
// LR24 gives 0.707 * 0.707 = 0.5 (-6 dB).
const Recipe recipes[crossoverRecipes] = {
    { { 1, 1.0f, 0, 0 }, { 0, 1.0f, 0, 0 } },                                       // BU6
    { { 2, 1.0f, 0.70710677f, 0.70710677f }, { 0, 1.0f, 0, 0 } },                  // BU12
    { { 2, 1.0f, 0.57735026f, 0.57735026f }, { 0, 1.0f, 0, 0 } },                  // BS12
    { { 1, 1.0f, 0, 0 }, { 1, 1.0f, 0, 0 } },                                       // LR12
    { { 1, 1.0f, 0, 0 }, { 2, 1.0f, 1.0f, 1.0f } },                                // BU18
    { { 2, 1.0f, 0.5411961f, 0.5411961f }, { 2, 1.0f, 1.306563f, 1.306563f } },    // BU24
    { { 2, 1.058817516f, 0.8055382966995239f, 0.5219345688819885f },
      { 2, 0.944449808f, 0.5219345688819885f, 0.8055382966995239f } },             // BS24
    { { 2, 1.0f, 0.70710677f, 0.70710677f }, { 2, 1.0f, 0.70710677f, 0.70710677f } }, // LR24
};

void crossoverStage(double* s, const Stage& stage, bool highPass, float f)
{
    // Scaled before prewarping, because the tangent is not linear in f.
    const double K = filter_prewarp(f * stage.scale);
    if (stage.order == 1)
        firstOrder(s, K, highPass);
    else if (stage.order == 2)
        secondOrder(s, K, highPass ? stage.qHigh : stage.qLow, highPass);
    else
        filter_identity(s);
}
} // namespace

void filter_identity(double* section)
{
    for (int i = 0; i < sectionSize; ++i)
        section[i] = 0.0;
    section[1] = 1.0;
}

// 0 at 0 Hz, 1 at 24 kHz and growing without bound towards 48 kHz. Beyond that the tangent turns
// negative, so f must stay below half the sample rate.
double filter_prewarp(float f) { return std::tan(static_cast<double>(f) * prewarpFactor); }

bool eqHelper(double* section, int shape, float f, float g, float q)
{
    const double K = filter_prewarp(f);
    // 0 dB gives 1 and +6 dB gives 1.995; from -90 dB down the factor is exactly 0.
    const double V = g <= -90.0f ? 0.0 : std::exp(g * dbToLn);
    switch (shape)
    {
    case SHAPE_LCUT:
        butterworthHighPass(section, K);
        return true;
    case SHAPE_LSHV:
        lowShelf(section, K, V, g);
        return true;
    case SHAPE_PEQ:
        peak(section, K, V, q);
        return true;
    case SHAPE_VEQ:
        variablePeak(section, K, V, q);
        return true;
    case SHAPE_HSHV:
        highShelf(section, K, V, g);
        return true;
    case SHAPE_HCUT:
        butterworthLowPass(section, K);
        return true;
    case SHAPE_HP1:
    case SHAPE_LP1:
        firstOrder(section, K, shape == SHAPE_HP1);
        return true;
    case SHAPE_HP2:
    case SHAPE_LP2:
        secondOrder(section, K, q, shape == SHAPE_HP2);
        return true;
    default:
        return false;
    }
}

void keyfilter_section(double* section, int type, float f)
{
    const double K = filter_prewarp(f);
    switch (type)
    {
    case 0:
        firstOrder(section, K, true);
        return;
    case 1:
        butterworthHighPass(section, K);
        return;
    case 2:
        // 1/(1/K + 1) is K/(1 + K) written so that K = 0 gives 0, not 0/0.
        store(section, 1.0 / (1.0 / K + 1.0), 1.0 / (1.0 / K + 1.0), 0.0, (K - 1.0) / (K + 1.0), 0.0);
        return;
    case 3:
        butterworthLowPass(section, K);
        return;
    default:
        break;
    }
    // Guards the table lookup below: only types 4 to 8 get past, so the index stays within 0 to 4.
    if (type < 4 || type >= keyFilterTypes)
    {
        filter_identity(section);
        return;
    }
    const double Q = bandpassQ[type - 4];
    const double n = 1.0 / (1.0 + K / Q + K * K);
    // The numerator's K / Q is also the middle term of the denominator, so the gain at f is 1
    // whatever the Q.
    store(section, K / Q * n, 0.0, -(K / Q) * n, 2.0 * (K * K - 1.0) * n, (1.0 - K / Q + K * K) * n);
}

bool eq_crossover(double* first, double* second, int recipe, bool highPass, float f)
{
    if (recipe < 0 || recipe >= crossoverRecipes)
        return false;
    crossoverStage(first, recipes[recipe].first, highPass, f);
    crossoverStage(second, recipes[recipe].second, highPass, f);
    return true;
}

double filter_omega(float f) { return twoPi * static_cast<double>(f) / 96000.0; }

double filter_powerAt(const double* sections, int count, double cosw, double sinw)
{
    // e^-jw and e^-2jw from the one pair.
    const double cos2 = 2.0 * cosw * cosw - 1.0;
    const double sin2 = 2.0 * sinw * cosw;
    double power = 1.0;
    for (int i = 0; i < count; ++i)
    {
        const double* s = sections + i * sectionSize;
        const double nr = s[1] + s[2] * cosw + s[0] * cos2;
        const double ni = -(s[2] * sinw + s[0] * sin2);
        // s[4] and s[3] already hold -a1 and -a2, hence the minus signs for 1 + a1 z^-1 + a2 z^-2.
        const double dr = 1.0 - s[4] * cosw - s[3] * cos2;
        const double di = s[4] * sinw + s[3] * sin2;
        // Sections in series multiply their gains; a count of 0 gives 1, which is 0 dB.
        power *= (nr * nr + ni * ni) / (dr * dr + di * di);
    }
    return power;
}

double filter_power(const double* sections, int count, float f)
{
    const double w = filter_omega(f);
    return filter_powerAt(sections, count, std::cos(w), std::sin(w));
}

double power_db(double power) { return 10.0 * std::log10(std::max(power, 1e-30)); }

double filter_level(const double* sections, int count, float f) { return power_db(filter_power(sections, count, f)); }

float graph_frequency(int u, int width)
{
    // The middle column gives 20 * sqrt(1000), about 632 Hz. A width of 0 gives 20 Hz instead of a
    // division by zero.
    const float x = width > 0 ? std::min(1.0f, static_cast<float>(u) / static_cast<float>(width)) : 0.0f;
    return 20.0f * std::pow(1000.0f, x);
}

double graph_column(float f, int width)
{
    // The inverse of graph_frequency, but not clamped to the graph: below 20 Hz the column is
    // negative, above 20 kHz it lies past width. The floor on f keeps the logarithm finite at 0
    // Hz.
    return width * std::log(std::max(f, 0.00001f) / 20.0f) / std::log(1000.0);
}
