// The records the rack hands an effect editor, made by hand.
#pragma once

#include "model/logic.h"
#include "model/os_msg.h"

// A meter record of batch carrying values.
inline sMSG records_meterBatch(int batch, float* values)
{
    sMSG m{};
    m.kind = MSG_METERS;
    m.type = 1;
    m.index = static_cast<uint16_t>(batch);
    m.payload = values;
    return m;
}

// The change record of an effect parameter (node kind 21, index = slot).
inline sMSG changeRecord(Cparam* p)
{
    sMSG m{};
    m.kind = MSG_NOTIFY;
    m.type = NODE_PAR;
    m.index = static_cast<uint16_t>(p->index & 0xFF);
    m.payload = p;
    return m;
}
