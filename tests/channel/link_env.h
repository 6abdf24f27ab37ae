// A link to a silent console stand-in on loopback, for the tests that look
// at what the channel editor sends: the stand-in records every datagram and
// answers nothing.
#pragma once

#include "standin/ConsoleStandin.h"

#include "link/OscCom.h"
#include "link/OscSubscription.h"

#include <memory>
#include <string>
#include <vector>

class ConsoleLink
{
public:
    ConsoleLink();
    ~ConsoleLink();
    ConsoleLink(const ConsoleLink&) = delete;
    ConsoleLink& operator=(const ConsoleLink&) = delete;

    bool ready() const { return bound; }
    void setConnected(bool on) { link->connected = on; }
    // The datagrams that arrived, each as its address; meter requests as
    // "meters N". Waits until count have come, or briefly when count is 0.
    std::vector<std::string> sent(size_t count = 0);
    // Forgets what came, once everything sent before has come.
    void clear();
    // The first argument of every datagram to address, as text.
    std::vector<std::string> valuesSentTo(const std::string& address);

private:
    standin::ConsoleStandin console;
    std::unique_ptr<osc::OscCom> link;
    std::unique_ptr<OscSub> subs;
    bool bound = false;
};
