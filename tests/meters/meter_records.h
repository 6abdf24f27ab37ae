// Record delivery for the meter tests; meter records themselves come from
// common/records.h.
#pragma once

#include "common/records.h"

#include "model/os_msg.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>

// Offers the records waiting in queue to offer, then those they cause,
// until none is left; eachRound runs before every round.
inline void deliverRecords(CmessageQueue& queue, const std::function<void(sMSG&)>& offer,
                           const std::function<void()>& eachRound = {})
{
    for (int round = 0; round < 20; ++round)
    {
        if (eachRound)
            eachRound();
        std::vector<sMSG> waiting = takeRecords(queue);
        if (waiting.empty())
            return;
        for (sMSG& r : waiting)
            offer(r);
    }
    ADD_FAILURE() << "records kept coming";
}
