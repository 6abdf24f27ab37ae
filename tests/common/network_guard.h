// Tests that let the program talk to the network run only where nothing can
// leave the machine: a private network namespace with loopback alone up.
#pragma once

#include <ifaddrs.h>
#include <net/if.h>

inline bool onlyLoopback()
{
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0)
        return false;
    bool only = true;
    for (const ifaddrs* a = list; a != nullptr; a = a->ifa_next)
        if ((a->ifa_flags & IFF_UP) != 0 && (a->ifa_flags & IFF_LOOPBACK) == 0)
            only = false;
    freeifaddrs(list);
    return only;
}
