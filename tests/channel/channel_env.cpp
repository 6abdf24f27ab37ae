/*
 * Gives each test a known set of globals: the two parameter trees, built at the first set-up and
 * then reused, and a new message queue. Because the trees are shared, a changed value outlives its
 * test unless something resets it. TearDown puts the previous globals back.
 */
#include "channel_env.h"

#include "model/guiprefs.h"

namespace
{
[[maybe_unused]] auto* const environment = ::testing::AddGlobalTestEnvironment(new GuiEnvironment);

Croot* testRoot = nullptr;
Clocal* testLocal = nullptr;
} // namespace

void ChannelTest::SetUp()
{
    savedRoot = root;
    savedLocal = local;
    if (testRoot == nullptr)
    {
        testRoot = new Croot();
        testRoot->createPath();
        testLocal = new Clocal();
        testLocal->createPath();
    }
    root = testRoot;
    local = testLocal;
    queue = std::make_unique<CmessageQueue>(nullptr, root);
    ui::qmain = queue.get();
}

void ChannelTest::TearDown()
{
    // Cleared before the queue it points to is destroyed.
    ui::qmain = nullptr;
    queue.reset();
    root = savedRoot;
    local = savedLocal;
}

std::vector<Cparam*> ChannelTest::notified()
{
    std::vector<Cparam*> params;
    sMSG m{};
    // Records of other kinds are taken and dropped too, so the queue ends up empty.
    while (queue->takeMessage(m))
        if (m.kind == MSG_NOTIFY)
            params.push_back(static_cast<Cparam*>(m.payload));
    return params;
}

void ChannelTest::quietly(Cparam* p, int value)
{
    p->setInt(value);
    notified();
}

void ChannelTest::setBank(int b, const std::vector<int>& strips)
{
    Cuserbank* bank = root->guiprefs->bank[b];
    // Slots past the given strips keep their old values.
    for (size_t i = 0; i < strips.size(); ++i)
        bank->channel[i]->setInt(strips[i]);
    bank->count->setInt(static_cast<int>(strips.size()));
    notified();
}

std::vector<int> ChannelTest::bankSlots(int b, int n) const
{
    std::vector<int> slots;
    for (int i = 0; i < n; ++i)
        slots.push_back(root->guiprefs->bank[b]->channel[i]->value);
    return slots;
}
