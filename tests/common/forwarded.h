// Takes what a running queue forwards to its owner, so that the test's
// thread can answer it as the page under test would, or look at what was
// announced and in which order.
#pragma once

#include "model/os_msg.h"

#include <algorithm>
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

    // Every record forwarded since the last take, oldest first.
    std::vector<sMSG> take()
    {
        const std::lock_guard<std::mutex> lock(mutex);
        return std::exchange(records, {});
    }

    // The parameters of the change records forwarded since the last take,
    // oldest first.
    std::vector<Cparam*> takeNotified()
    {
        std::vector<Cparam*> params;
        for (const sMSG& r : take())
            if (r.kind == MSG_NOTIFY)
                params.push_back(static_cast<Cparam*>(r.payload));
        return params;
    }

    // Whether a change of p waits among the records not yet taken.
    bool hasNotified(const Cparam* p)
    {
        const std::lock_guard<std::mutex> lock(mutex);
        return std::any_of(records.begin(), records.end(),
                           [p](const sMSG& r) { return r.kind == MSG_NOTIFY && r.payload == p; });
    }

private:
    std::mutex mutex;
    std::vector<sMSG> records;
};
