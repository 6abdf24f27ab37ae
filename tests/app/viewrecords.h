// Hands the main view a parameter's change record as its queue would.
#pragma once

#include "app/MainContentComponent.h"
#include "link/MyMessage.h"
#include "model/os_msg.h"

inline void viewrecords_deliver(MainContentComponent& view, Cparam* p)
{
    sMSG record{};
    record.kind = MSG_NOTIFY;
    record.type = static_cast<uint8_t>(p->parent->kind);
    record.index = static_cast<uint16_t>(p->parent->index);
    record.payload = p;
    view.handleMessage(MyMessage(MYMSG_RECORD, &record, sizeof record));
}
