// Change records handed to a channel page the way the dispatch hands them:
// every record waiting in a queue whose thread is not running.
#pragma once

#include "channel/ChannelPage.h"
#include "common/records.h"
#include "model/logic.h"

inline void deliverRecords(CmessageQueue& queue, ChannelPage& page)
{
    for (sMSG m : takeRecords(queue))
        if (m.kind == MSG_NOTIFY)
            page.processMessage(&m);
}

// Sets p as a user edit would and hands the page what that caused.
inline void setAndDeliver(CmessageQueue& queue, ChannelPage& page, Cparam* p, int value)
{
    p->setInt(value);
    deliverRecords(queue, page);
}
