// Both trees behind root and local, built once for the benchmark program
// as the editor builds them.
#pragma once

#include "model/local.h"
#include "model/root.h"

inline void buildTrees()
{
    if (root != nullptr)
        return;
    root = new Croot();
    root->createPath();
    local = new Clocal();
    local->createPath();
}
