// Takes every record waiting in a queue whose thread is not running, so a
// test can see what the code under test posted.
#pragma once

#include "model/os_msg.h"

#include <vector>

inline std::vector<sMSG> takeRecords(CmessageQueue& queue)
{
    std::vector<sMSG> records;
    sMSG m;
    while (queue.takeMessage(m))
        records.push_back(m);
    return records;
}

// An 'M' record of a meter batch pointing at values, as the link posts it.
inline sMSG records_meterBatch(int batch, const void* values)
{
    sMSG m;
    m.kind = MSG_METERS;
    m.type = 1;
    m.index = static_cast<uint16_t>(batch);
    m.payload = const_cast<void*>(values);
    return m;
}

// Offers the records waiting in queue to stage as the running queue
// forwards them (the console's changes as any other), and those they cause
// in turn; false when they kept coming (a change loop that never settles).
template <class Stage> bool records_deliver(CmessageQueue& queue, Stage& stage, int rounds = 20)
{
    for (int round = 0; round < rounds; ++round)
    {
        std::vector<sMSG> waiting = takeRecords(queue);
        if (waiting.empty())
            return true;
        for (sMSG& r : waiting)
        {
            if (r.kind == MSG_OSCNOTIFY)
                r.kind = MSG_NOTIFY;
            stage.processMessage(&r);
        }
    }
    return false;
}
