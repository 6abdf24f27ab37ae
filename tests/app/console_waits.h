// What the end-to-end tests wait for on the stand-in's side of the link.
#pragma once

#include "standin/ConsoleStandin.h"

#include <juce_core/juce_core.h>

#include <cstddef>

namespace console_waits
{
// The connection made: the status question, then the three status, solo
// and preference subscriptions.
inline bool connected(const standin::ConsoleStandin& console, int timeoutMs = 20000)
{
    return console.waitFor("/status", 1, timeoutMs) && console.waitFor("/formatsubscribe", 3, timeoutMs);
}

// Waits until the transfer's node requests have stopped for a while, at
// most timeoutMs; true when many came and then stopped.
inline bool transferEnded(const standin::ConsoleStandin& console, int timeoutMs)
{
    size_t last = 0;
    int quietMs = 0;
    for (int waited = 0; waited <= timeoutMs; waited += 100)
    {
        const size_t now = console.countOf("/node");
        quietMs = now == last ? quietMs + 100 : 0;
        last = now;
        if (now > 1000 && quietMs >= 1500)
            return true;
        juce::Thread::sleep(100);
    }
    return false;
}

// Mute switches the console heard of (shift + M is the key command that
// mutes the selected channel).
inline size_t mutesHeard(const standin::ConsoleStandin& console)
{
    size_t count = 0;
    for (const auto& r : console.received())
        count += juce::String(r.address).endsWith("/mix/on");
    return count;
}

// Key commands the console heard of: mutes, solos and talkback.
inline size_t keyCommandsHeard(const standin::ConsoleStandin& console)
{
    size_t count = 0;
    for (const auto& r : console.received())
    {
        const juce::String address(r.address);
        count += address.endsWith("/mix/on") || address.containsIgnoreCase("solo") || address.containsIgnoreCase("talk");
    }
    return count;
}

// True once the console heard of the text in a message's arguments.
inline bool heardText(const standin::ConsoleStandin& console, const std::string& text)
{
    for (const auto& r : console.received())
        for (const auto& argument : r.arguments())
            if (argument.find(text) != std::string::npos)
                return true;
    return false;
}
} // namespace console_waits
