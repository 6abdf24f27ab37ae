#include "console_tree.h"

#include "model/os_msg.h"

Croot* useConsoleTree()
{
    static Croot* const tree = [] {
        // Building the tree sets values; the test's queue must not see them.
        CmessageQueue* const queue = ui::qmain;
        ui::qmain = nullptr;
        auto* t = new Croot();
        t->createPath();
        ui::qmain = queue;
        return t;
    }();
    root = tree;
    return tree;
}
