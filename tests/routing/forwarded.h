// What a running queue forwards, taken on the test's thread, where the
// page under test answers it as the routing window would.
#pragma once

#include "model/os_msg.h"

#include <mutex>
#include <utility>
#include <vector>

class Forwarded : public CqueueOwner
{
public:
    void postRecord(const sMSG& record) override
    {
        const std::lock_guard<std::mutex> lock(mutex);
        records.push_back(record);
    }
    std::vector<sMSG> take()
    {
        const std::lock_guard<std::mutex> lock(mutex);
        return std::exchange(records, {});
    }

private:
    std::mutex mutex;
    std::vector<sMSG> records;
};
