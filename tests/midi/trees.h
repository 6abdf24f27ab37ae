// The console and editor trees, built once for the test program.
#pragma once

#include "model/local.h"
#include "model/os_msg.h"
#include "model/root.h"

inline void buildTrees()
{
    static const bool trees = [] {
        ui::qmain = nullptr;
        root = new Croot();
        root->createPath();
        local = new Clocal();
        local->createPath();
        return true;
    }();
    (void)trees;
}
