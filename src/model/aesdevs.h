// The devices a console reports on an AES50 port, one letter each in the
// port's status text ("A" ... "e"): how many blocks of eight preamps a device
// brings, which preamp model they are, whether the device shares its
// preamps with another console, and which picture shows it.
#pragma once

struct Taesdev
{
    int blocks;       // blocks of eight channels
    int kind;         // preamp model of those blocks, 0 unknown
    bool preampShare; // the preamps are shared with another console
    // The device's picture on the routing window's Inputs page: -1 to -12
    // a picture one slot high, 1 to 10 one two slots high, 0 none.
    int picture;
};

constexpr char aesdevFirst = 'A';
constexpr char aesdevLast = 'e';
constexpr int aesdevCount = aesdevLast - aesdevFirst + 1;

extern const Taesdev aesdevs[aesdevCount];

// The record of a status letter, or null for a character outside "A" ... "e".
const Taesdev* aesdev_of(char letter);

// The short device names the status box shows: 0 "-" (nothing connected),
// 1 "n/n" (an unknown device), then one per device model.
constexpr int aesdevNameCount = 41;
extern const char* const aesdev_names[aesdevNameCount];

// The name index of a port's status text: its first character is the
// device letter, a second character "A" or above chooses the device's
// variant; 1 for a letter outside "A" ... "e".
int aesdev_nameIndex(const char* portText);
