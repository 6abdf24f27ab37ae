/*
 * Lends every dispatch test the same pair of trees and a fresh queue that nothing runs, and puts
 * the previous globals back afterwards.
 */
#include "dispatch_fixture.h"

namespace
{
Croot* testRoot = nullptr;
Clocal* testLocal = nullptr;
} // namespace

void DispatchTest::SetUpTestSuite()
{
    if (testRoot != nullptr)
        return;
    testRoot = new Croot();
    testRoot->createPath();
    testLocal = new Clocal();
    testLocal->createPath();
}

void DispatchTest::SetUp()
{
    savedRoot = root;
    savedLocal = local;
    root = testRoot;
    local = testLocal;
    queue = std::make_unique<CmessageQueue>(nullptr, root);
    ui::qmain = queue.get();
}

void DispatchTest::TearDown()
{
    ui::qmain = nullptr;
    queue.reset();
    root = savedRoot;
    local = savedLocal;
}

sMSG DispatchTest::noticeOf(Cparam* p)
{
    // Empties the queue first, so that the record taken below is the one p posts and not an older
    // one.
    notified();
    p->notify(p);
    sMSG m{};
    EXPECT_TRUE(queue->takeMessage(m));
    notified();
    return m;
}

std::vector<Cparam*> DispatchTest::notified()
{
    std::vector<Cparam*> params;
    sMSG m{};
    while (queue->takeMessage(m))
        params.push_back(static_cast<Cparam*>(m.payload));
    return params;
}

sMSG records_meterBatch(int batch, const void* values)
{
    sMSG m{};
    m.kind = MSG_METERS;
    m.type = 1;
    m.index = static_cast<uint16_t>(batch);
    // The record only points at the values, so the caller must keep them alive while it is in use.
    m.payload = const_cast<void*>(values);
    return m;
}
