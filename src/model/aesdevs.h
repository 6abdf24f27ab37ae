// The devices a console reports on an AES50 port, one letter each in the
// port's status text ("A" ... "e"): how many blocks of eight preamps a device
// brings, which preamp model they are, and whether the device shares its
// preamps with another console.
#pragma once

struct Taesdev
{
    int blocks;       // blocks of eight channels
    int kind;         // preamp model of those blocks, 0 unknown
    bool preampShare; // the preamps are shared with another console
};

constexpr char aesdevFirst = 'A';
constexpr char aesdevLast = 'e';
constexpr int aesdevCount = aesdevLast - aesdevFirst + 1;

extern const Taesdev aesdevs[aesdevCount];

// The record of a status letter, or null for a character outside "A" ... "e".
const Taesdev* aesdev_of(char letter);
