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

// Hands page every record waiting, as the running queue forwards them (the
// console's changes as any other), and what handling them posts in turn,
// for a few rounds at most.
template <class Page> void deliverRecords(CmessageQueue& queue, Page& page)
{
    for (int round = 0; round < 10; ++round)
    {
        const std::vector<sMSG> records = takeRecords(queue);
        if (records.empty())
            return;
        for (sMSG m : records)
        {
            if (m.kind == MSG_OSCNOTIFY)
                m.kind = MSG_NOTIFY;
            page.processMessage(&m);
        }
    }
}
