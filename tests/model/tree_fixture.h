// A small hand-built tree and a record queue that the tests read back, so
// that what a setter posts can be checked record by record.
#pragma once

#include "model/logic.h"
#include "model/os_msg.h"

#include <gtest/gtest.h>

#include <vector>

class RecordingQueue : public CmessageQueue
{
public:
    RecordingQueue() : CmessageQueue(nullptr, nullptr) { ui::qmain = this; }
    ~RecordingQueue() override { ui::qmain = nullptr; }

    std::vector<sMSG> drain()
    {
        std::vector<sMSG> out;
        sMSG m;
        while (takeMessage(m))
            out.push_back(m);
        return out;
    }
};

inline bool operator==(const sMSG& a, const sMSG& b)
{
    return a.kind == b.kind && a.type == b.type && a.index == b.index && a.payload == b.payload;
}

inline sMSG record(uint8_t kind, uint8_t type, uint16_t index, void* payload)
{
    sMSG m{};
    m.kind = kind;
    m.type = type;
    m.index = index;
    m.payload = payload;
    return m;
}
