// What the tool-window stages share: the console screen pages, the link
// state and the tab tables.
#pragma once

#include "link/OscCom.h"
#include "model/root.h"

#include <initializer_list>
#include <optional>

// The page parameter of console screen n.
inline Cparam* stage_screenPage(int n) { return root->stat->page[n]; }

inline bool stage_linkUp() { return osc_comm != nullptr && osc_comm->connected; }

// The tab a table gives a page value; -1 outside the table.
inline int stage_tabOf(std::initializer_list<int> table, int page)
{
    return page >= 0 && page < static_cast<int>(table.size()) ? table.begin()[page] : -1;
}

// A module built late shows the tab the console's screen chose while it was
// absent: its stage keeps the last choice and hands it over here.
template <class Target> void stage_handOverTab(Target* target, std::optional<int>& choice)
{
    std::optional<int> kept;
    kept.swap(choice);
    if (target != nullptr && kept)
        target->selectTab(*kept);
}
