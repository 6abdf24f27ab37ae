// Filter maths shared by the equaliser, key-filter and analyser graphs.
// A section is one biquad normalised to a0 = 1 and stored as five doubles
// b2, b0, b1, -a2, -a1, so that
//   H(z) = (b0 + b1 z^-1 + b2 z^-2) / (1 + a1 z^-1 + a2 z^-2).
// Responses are evaluated for a 96 kHz sample rate and drawn on a
// logarithmic axis from 20 Hz to 20 kHz. Nothing here paints, so the tests
// read the curves as numbers.
#pragma once

constexpr int sectionSize = 5;

// Shapes of eqHelper.
enum Tfiltershape : int
{
    SHAPE_LCUT = 16,   // 2nd-order Butterworth high-pass
    SHAPE_LSHV = 17,   // low shelf, Q 1/sqrt(2)
    SHAPE_PEQ = 18,    // constant-Q peak/dip
    SHAPE_VEQ = 19,    // peak with the cut's Q moved into the denominator
    SHAPE_HSHV = 20,   // high shelf, Q 1/sqrt(2)
    SHAPE_HCUT = 21,   // 2nd-order Butterworth low-pass
    SHAPE_HP1 = 22,    // 1st-order high-pass
    SHAPE_HP2 = 23,    // 2nd-order high-pass with Q
    SHAPE_LP1 = 26,    // 1st-order low-pass
    SHAPE_LP2 = 27,    // 2nd-order low-pass with Q
};

// Frequencies above this end a drawn curve (half the sample rate).
constexpr float graphNyquist = 48000.0f;

void filter_identity(double* section);

// Bilinear prewarping at 96 kHz: tan(pi f / 96000), with f and pi/96000
// taken in single precision as the console does.
double filter_prewarp(float f);

// Writes the section of one filter shape at f Hz, g dB and Q q. An unknown
// shape leaves the section as it was and returns false.
bool eqHelper(double* section, int shape, float f, float g, float q);

// Key (side-chain) filter of a gate or compressor, types 0 to 8: "LC6",
// "LC12", "HC6", "HC12" and band-passes with Q 1, 2, 3, 5, 10. An unknown
// type gives the identity.
constexpr int keyFilterTypes = 9;
void keyfilter_section(double* section, int type, float f);

// Crossover recipe 0 to 7 ("BU6" ... "LR24") as a high-pass or a low-pass at
// f Hz, written into two sections; a recipe with one section leaves the
// second as the identity. False for an unknown recipe (nothing written).
constexpr int crossoverRecipes = 8;
bool eq_crossover(double* first, double* second, int recipe, bool highPass, float f);

// Power gain |H|^2 of count consecutive sections at f Hz, and the same for a
// precomputed cos and sin of the angular frequency (the graphs take one sine
// and cosine pair per pixel column).
double filter_power(const double* sections, int count, float f);
double filter_powerAt(const double* sections, int count, double cosw, double sinw);
// The angular frequency of f Hz at 96 kHz, 2 pi in single precision.
double filter_omega(float f);
// 10 log10 of filter_power.
double filter_level(const double* sections, int count, float f);
// A power gain in dB, floored at -300 dB so that a zero of the response
// (a high-pass at 0 Hz) still gives a finite point to draw.
double power_db(double power);

// The log frequency axis: frequency at pixel column u of a graph width wide
// (20 Hz at 0, 20 kHz at width and beyond), and the column of a frequency.
float graph_frequency(int u, int width);
double graph_column(float f, int width);
