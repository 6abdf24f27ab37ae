// A whole console tree and editor tree behind the globals root and local,
// built for one test and deleted after it, for tests that change many
// values and must start from the defaults.
#pragma once

#include "model/local.h"
#include "model/os_msg.h"
#include "model/root.h"

inline void freshTrees_deleteNode(Cnode* node)
{
    for (Cnode* c = node->firstChild(); c != nullptr;)
    {
        Cnode* next = c->nextSibling();
        freshTrees_deleteNode(c);
        c = next;
    }
    delete node;
}

// Builds both trees; what building them sets posts nothing.
inline void freshTrees_build()
{
    CmessageQueue* const queue = ui::qmain;
    ui::qmain = nullptr;
    root = new Croot();
    root->createPath();
    local = new Clocal();
    local->createPath();
    ui::qmain = queue;
}

inline void freshTrees_delete()
{
    // Head amps past the addressed ones live outside the tree.
    for (int h = Croot::headampsAddressed; h < Croot::headampCount; ++h)
        delete root->headamps[h];
    freshTrees_deleteNode(root);
    freshTrees_deleteNode(local);
    root = nullptr;
    local = nullptr;
}
