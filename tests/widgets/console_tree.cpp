#include "console_tree.h"

Croot* useConsoleTree()
{
    static Croot* const tree = [] {
        auto* t = new Croot();
        t->createPath();
        return t;
    }();
    root = tree;
    return tree;
}
