// A whole console tree and editor tree behind the globals root and local,
// built for one test and deleted after it, for tests that change many
// values and must start from the defaults.
#pragma once

#include "model/guiprefs.h"
#include "model/local.h"
#include "model/os_msg.h"
#include "model/root.h"
#include "model/userbank.h"

#include <vector>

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

// Marks a value stored and valid without posting anything.
inline void freshTrees_preset(Cparam* p, int value)
{
    p->value = value;
    p->valid = true;
}

// Gives fader bank b exactly these slots, the rest 0, without posting.
inline void freshTrees_presetBank(int b, const std::vector<int>& list)
{
    Cuserbank* bank = root->guiprefs->bank[b];
    for (int k = 0; k < Cuserbank::slots; ++k)
        freshTrees_preset(bank->channel[k], k < static_cast<int>(list.size()) ? list[static_cast<size_t>(k)] : 0);
    freshTrees_preset(bank->count, static_cast<int>(list.size()));
}
