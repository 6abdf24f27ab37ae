// A user fader bank of the editor preferences: which strips it shows, in
// which order.
#pragma once

#include "logic.h"

// Default bank names, bank 1 first, then a null entry.
extern const char* const bankSelektButtonText[10];

class Cuserbank : public Cnode
{
public:
    static constexpr int slots = 80;
    static constexpr int emptySlot = 80; // a slot value for no strip

    // n = 1-9, named "bank" followed by n. The caller appends it.
    explicit Cuserbank(int n);

    // The first of the bank's count slots that holds strip; -1 when none
    // does.
    int slotOf(int strip) const;

    Cparam* count = nullptr; // the first count slots form the bank
    Cparam* showmix = nullptr;
    Cparam* nameText = nullptr; // "name"
    Cnode* channels = nullptr;
    Cparam* channel[slots] = {}; // strip index per slot
};
