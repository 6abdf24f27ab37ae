#include "channel_env.h"

#include "common/gui_session.h"

#include "model/guiprefs.h"
#include "widgets/lookandfeel.h"

namespace
{
class GuiEnvironment : public ::testing::Environment
{
public:
    void SetUp() override
    {
        gui = gui_startSession();
        look = std::make_unique<DefaultLookAndFeel>();
        juce::LookAndFeel::setDefaultLookAndFeel(look.get());
    }

    void TearDown() override
    {
        juce::LookAndFeel::setDefaultLookAndFeel(nullptr);
        look.reset();
        gui.reset();
    }

private:
    std::unique_ptr<juce::ScopedJuceInitialiser_GUI> gui;
    std::unique_ptr<DefaultLookAndFeel> look;
};

[[maybe_unused]] auto* const environment = ::testing::AddGlobalTestEnvironment(new GuiEnvironment);

Croot* testRoot = nullptr;
Clocal* testLocal = nullptr;
} // namespace

void pumpMessages(int milliseconds) { juce::MessageManager::getInstance()->runDispatchLoopUntil(milliseconds); }

bool pumpUntil(const std::function<bool()>& done, int timeoutMilliseconds)
{
    const auto end = juce::Time::getMillisecondCounter() + static_cast<juce::uint32>(timeoutMilliseconds);
    while (!done() && juce::Time::getMillisecondCounter() < end)
        pumpMessages(10);
    return done();
}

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
    ui::qmain = nullptr;
    queue.reset();
    root = savedRoot;
    local = savedLocal;
}

std::vector<Cparam*> ChannelTest::notified()
{
    std::vector<Cparam*> params;
    sMSG m{};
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
