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
