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
