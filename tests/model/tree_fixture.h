// Record comparison for checking what a setter posts, record by record.
#pragma once

#include "model/logic.h"
#include "model/os_msg.h"
#include "treehelpers.h"

#include <gtest/gtest.h>

#include <vector>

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
