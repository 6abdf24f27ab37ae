#include "aesdevs.h"

namespace
{
constexpr Taesdev none{ 0, 0, false };
constexpr Taesdev shared{ 0, 0, true };
} // namespace

const Taesdev aesdevs[aesdevCount] = {
    { 2, 2, false },  // A
    shared,           // B
    shared,           // C
    none,             // D
    { 6, 3, false },  // E
    shared,           // F
    { 4, 4, false },  // G
    shared,           // H
    shared,           // I
    shared,           // J
    shared,           // K
    shared,           // L
    shared,           // M
    { 2, 3, false },  // N
    shared,           // O
    { 2, 2, false },  // P
    shared,           // Q
    { 1, 2, false },  // R
    shared,           // S
    none,             // T
    { 3, 3, false },  // U
    { 3, 3, false },  // V
    { 4, 2, false },  // W
    { 4, 0, false },  // X
    { 4, 3, false },  // Y
    { 4, 0, false },  // Z
    shared,           // [
    none,             // backslash
    none,             // ]
    none,             // ^
    none,             // _
    none,             // `
    shared,           // a
    none,             // b
    shared,           // c
    { 1, 3, false },  // d
    shared,           // e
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
