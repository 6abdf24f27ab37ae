// Takes every record waiting in a queue whose thread is not running, so a
// test can see what the code under test posted.
#pragma once

#include "model/logic.h"
#include "model/os_msg.h"

#include <functional>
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

// The change record of p as the main view hands it to a page, of the node
// kind given or else of p's own node.
inline sMSG records_change(Cparam* p, int nodeKind)
{
    sMSG m{};
    m.kind = MSG_NOTIFY;
    m.type = static_cast<uint8_t>(nodeKind);
    m.payload = p;
    return m;
}
inline sMSG records_change(Cparam* p) { return records_change(p, p->parent->kind); }

// Hands stage the change record of p.
template <class Stage> void records_offer(Stage& stage, Cparam* p, int nodeKind)
{
    sMSG m = records_change(p, nodeKind);
    stage.processMessage(&m);
}
template <class Stage> void records_offer(Stage& stage, Cparam* p) { records_offer(stage, p, p->parent->kind); }
// Hands stage the change record of p as the pages take one the console made.
template <class Stage> void records_offerFromConsole(Stage& stage, Cparam* p)
{
    sMSG m = records_change(p);
    m.kind = MSG_OSCNOTIFY;
    record_forPages(m);
    stage.processMessage(&m);
}
// Sets p as an edit would and hands stage its change record.
template <class Stage> void records_setAndOffer(Stage& stage, Cparam* p, int value)
{
    p->setInt(value);
    records_offer(stage, p);
}

// Offers the records waiting in queue to stage as the running queue
// forwards them (the console's changes as any other), and those they cause
// in turn; eachRound runs before every round, for what the stage leaves
// pending on the message thread. False when they kept coming (a change loop
// that never settles).
template <class Stage>
bool records_deliver(CmessageQueue& queue, Stage& stage, const std::function<void()>& eachRound = {})
{
    for (int round = 0; round < 20; ++round)
    {
        if (eachRound)
            eachRound();
        std::vector<sMSG> waiting = takeRecords(queue);
        if (waiting.empty())
            return true;
        for (sMSG& r : waiting)
        {
            record_forPages(r);
            stage.processMessage(&r);
        }
    }
    return false;
}
