// The console link as the meters see it, switched by the test: up while an
// object of this class lives, unless the test sets it down.
#pragma once

#include "widgets/metercontrol.h"

struct LinkUp
{
    LinkUp()
    {
        up = true;
        meter_connected = [] { return up; };
    }
    ~LinkUp() { meter_connected = nullptr; }
    LinkUp(const LinkUp&) = delete;
    LinkUp& operator=(const LinkUp&) = delete;

    static inline bool up = true;
};
