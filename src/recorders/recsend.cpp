/*
 * Stores a value in a parameter, then sends that parameter; null does nothing.
 */
#include "recsend.h"

#include "link/OscCom.h"
#include "model/logic.h"

void rec_setAndSend(Cparam* p, int v)
{
    if (p == nullptr)
        return;
    p->setInt(v);
    osc::sendDirect(p);
}
