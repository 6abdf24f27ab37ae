#include "link_env.h"

#include "common/network_guard.h"

ConsoleLink::ConsoleLink()
{
    if (!onlyLoopback() || !console.start())
        return;
    console.setSilent(true);
    link = std::make_unique<osc::OscCom>();
    link->openLink("127.0.0.1");
    osc_comm = link.get();
    subs = std::make_unique<OscSub>(nullptr);
    osc_subs = subs.get();
    link->connected = true;
    bound = true;
}

ConsoleLink::~ConsoleLink()
{
    if (link != nullptr)
        link->connected = false;
    // The globals are emptied before the objects behind them are freed, and the subscription goes
    // before the link.
    osc_subs = nullptr;
    osc_comm = nullptr;
    subs.reset();
    link.reset();
    console.stop();
}

std::vector<std::string> ConsoleLink::sent(size_t count)
{
    // With a count the wait ends once enough has come, or after 3 s. With 0 it lasts the full 100
    // ms, to catch datagrams that should not exist.
    const auto end = juce::Time::getMillisecondCounter() + (count > 0 ? 3000u : 100u);
    while ((count == 0 || console.received().size() < count) && juce::Time::getMillisecondCounter() < end)
        juce::Thread::sleep(5);
    std::vector<std::string> addresses;
    for (const standin::Received& r : console.received())
    {
        if (r.address == "/batchsubscribe")
        {
            const auto args = r.arguments();
            // The second argument "/meters/6" becomes "meters 6".
            addresses.push_back("meters " + (args.size() > 1 ? args[1].substr(std::string("/meters/").size()) : ""));
        }
        else
            addresses.push_back(r.address);
    }
    return addresses;
}

// Datagrams from one socket arrive in order: the stand-in's greeting, sent
// last, marks the end of what was sent before.
void ConsoleLink::clear()
{
    if (bound)
    {
        link->send_text(standin::ConsoleStandin::helloAddress);
        console.waitFor(standin::ConsoleStandin::helloAddress, 1, 3000);
    }
    console.clearReceived();
}

std::vector<std::string> ConsoleLink::valuesSentTo(const std::string& address)
{
    std::vector<std::string> values;
    for (const standin::Received& r : console.received())
        if (r.address == address && !r.arguments().empty())
            values.push_back(r.arguments().front());
    return values;
}
