#include "aesdevs.h"

namespace
{
// Devices that bring no preamps of their own, with their picture code.
constexpr Taesdev none(int picture) { return { 0, 0, false, picture }; }
constexpr Taesdev shared(int picture) { return { 0, 0, true, picture }; }
} // namespace

const Taesdev aesdevs[aesdevCount] = {
    { 2, 2, false, -1 },  // A
    shared(2),            // B
    shared(1),            // C
    none(3),              // D
    { 6, 3, false, 3 },   // E
    shared(-1),           // F
    { 4, 4, false, -2 },  // G
    shared(4),            // H
    shared(5),            // I
    shared(-3),           // J
    shared(-4),           // K
    shared(6),            // L
    shared(7),            // M
    { 2, 3, false, -1 },  // N
    shared(-1),           // O
    { 2, 2, false, -5 },  // P
    shared(-5),           // Q
    { 1, 2, false, -6 },  // R
    shared(-6),           // S
    none(-7),             // T
    { 3, 3, false, -7 },  // U
    { 3, 3, false, 8 },   // V
    { 4, 2, false, -9 },  // W
    { 4, 0, false, -9 },  // X
    { 4, 3, false, -10 }, // Y
    { 4, 0, false, -10 }, // Z
    shared(10),           // [
    none(0),              // backslash
    none(0),              // ]
    none(0),              // ^
    none(0),              // _
    none(0),              // `
    shared(-8),           // a
    none(9),              // b
    shared(-11),          // c
    { 1, 3, false, -12 }, // d
    shared(-12),          // e
};

const Taesdev* aesdev_of(char letter)
{
    if (letter < aesdevFirst || letter > aesdevLast)
        return nullptr;
    return &aesdevs[letter - aesdevFirst];
}

const char* const aesdev_names[aesdevNameCount] = {
    "-",    "n/n",  "R60",  "R60C", "R60R", "K60",  "K60C", "K60R", "K60P", "Z5",   "SB8",  "SB8+", "SB16", "SB16+",
    "SB32", "SB32+", "IO8", "IO8+", "IO16", "IO16+", "IO24", "IO48", "DS8",  "DS16", "DS32", "DS48", "HB4",  "HB8",
    "PM16", "PM32", "MX8",  "MX16", "MX32", "RK16", "RK32", "ST8",  "ST16", "AN8",  "AN16", "CV32", "EXT",
};

namespace
{
// Per device letter "A" ... "e": the plain and the variant name index.
constexpr unsigned char nameIndex[aesdevCount][2] = {
    { 12, 13 }, { 2, 3 },   { 3, 4 },   { 1, 1 },   { 14, 15 }, { 4, 2 },   { 20, 21 }, { 5, 6 },   { 6, 5 },
    { 7, 8 },   { 8, 7 },   { 9, 9 },   { 2, 4 },   { 16, 17 }, { 5, 7 },   { 10, 11 }, { 6, 8 },   { 18, 19 },
    { 3, 2 },   { 40, 40 }, { 22, 23 }, { 24, 25 }, { 26, 27 }, { 28, 29 }, { 30, 31 }, { 32, 33 }, { 4, 3 },
    { 40, 40 }, { 40, 40 }, { 40, 40 }, { 40, 40 }, { 40, 40 }, { 7, 9 },  { 34, 35 }, { 8, 9 },   { 36, 37 },
    { 38, 39 },
};
} // namespace

int aesdev_nameIndex(const char* portText)
{
    const char letter = portText != nullptr ? portText[0] : '\0';
    if (letter < aesdevFirst || letter > aesdevLast)
        return 1;
    const bool variant = static_cast<signed char>(portText[1]) >= 'A';
    return nameIndex[letter - aesdevFirst][variant ? 1 : 0];
}
