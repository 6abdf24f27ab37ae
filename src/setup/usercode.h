// The user-assignable encoders and buttons of sets A, B and C: their
// assignment codes parsed into the records the actions, the overview page
// and the control surface work on.
#pragma once

#include "model/taptempo.h"

#include <cstdint>

class Cparam;

struct UserEncoder
{
    char letter = 0;       // 0: not assigned
    int32_t function = 0;  // selected-channel function of a "D" code
    int32_t number = 0;    // strip, source * 256 + send, slot * 256 + parameter, recorder function
    Cparam* bound = nullptr;
    Cparam* second = nullptr; // the effect slot's type for "X"
    int32_t steps = 0;        // turns counted by the surface input
};

struct UserButton
{
    char letter = 0; // 0: not assigned
    bool lamp = false;
    int32_t number = 0;
    Cparam* bound = nullptr;
    Cparam* second = nullptr;
    TapTempo tempo; // an effect button's taps and blinking
};

constexpr int userSets = 3;
constexpr int userEncoders = 4;
constexpr int userButtons = 8;

extern UserEncoder userencs[userSets][userEncoders];
extern UserButton userbtns[userSets][userButtons];
extern char encoderText[userSets][userEncoders][32];
extern char encoderValue[userSets][userEncoders][32];

// The refreshes that end a parse, filled by the user-control actions; empty
// entries do nothing.
struct UserCodeHooks
{
    void (*midicontrolEncoder)(int control) = nullptr;
    void (*updateBtn)(int set, int control) = nullptr;
};
extern UserCodeHooks usercode_hooks;

// Parses the code of encoder (0-3) or button (0-7) `control` of `set` into
// its record; index is 4 * set + control (encoders) or 8 * set + control
// (buttons) and picks the control's MIDI value node.
void user_assignctrl(bool isButton, int set, int control, int index);

// The parameter of selected-channel function (0-12) on strip, or none where
// the strip lacks it.
Cparam* user_selectedParam(int function, int strip);
// Binds a "D" encoder again to the strip now selected.
void user_bindSelected(int set, int control);

// The sends a send source strip (0-71) has: inputs 16, mix buses and the
// mains the 6 matrix sends, matrices none.
int user_sendCount(int strip);

// The number in the count digits of code from position pos, or -1 when one
// of those positions (the code's end included) holds no digit.
int user_codeNumber(const char* code, int pos, int count);
