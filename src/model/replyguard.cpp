#include "replyguard.h"

#include "logic.h"

#include <algorithm>
#include <cstring>

ReplyGuard replyGuard;

namespace
{
// The answer line this thread applies: its guard and the tick of the
// request it answers; no guard outside an answer.
struct Applying
{
    ReplyGuard* guard = nullptr;
    uint64_t tick = 0;
};
thread_local Applying applying;

bool isBlank(char c) { return c == ' ' || c == '\t'; }
} // namespace

void ReplyGuard::requestSent(const char* path, int length)
{
    const juce::uint32 time = now();
    std::string asked(path, static_cast<size_t>(length));
    const std::lock_guard<std::mutex> locked(lock);
    dropLost(time);
    dropAskedAgain(asked, time);
    if (requests.size() >= requestLimit)
        requests.pop_front();
    requests.push_back({ std::move(asked), ++clock, time });
    requestsWaiting = true;
}

void ReplyGuard::stamp(const Cnode* node)
{
    if (node == nullptr || !waiting())
        return;
    const juce::uint32 time = now();
    const std::lock_guard<std::mutex> locked(lock);
    dropLost(time);
    settle();
    if (!requests.empty())
        stamps[node] = ++clock;
}

void ReplyGuard::clear()
{
    const std::lock_guard<std::mutex> locked(lock);
    requests.clear();
    settle();
}

void ReplyGuard::dropLost(juce::uint32 time)
{
    while (!requests.empty() && time - requests.front().sentMs > requestLifeMs)
        requests.pop_front();
}

void ReplyGuard::dropAskedAgain(const std::string& path, juce::uint32 time)
{
    const auto lost = [&](const Request& r) { return r.path == path && time - r.sentMs >= lostAfterMs; };
    requests.erase(std::remove_if(requests.begin(), requests.end(), lost), requests.end());
}

uint64_t ReplyGuard::takeRequest(const char* path, int length)
{
    for (auto r = requests.begin(); r != requests.end(); ++r)
        if (r->path.size() == static_cast<size_t>(length) && std::memcmp(r->path.data(), path, r->path.size()) == 0)
        {
            const uint64_t tick = r->tick;
            requests.erase(r);
            return tick;
        }
    return 0;
}

void ReplyGuard::settle()
{
    requestsWaiting = !requests.empty();
    if (requests.empty())
        stamps.clear();
}

bool ReplyGuard::stampedAfter(const Cnode& param, uint64_t tick) const
{
    for (const Cnode* n = &param; n != nullptr; n = n->parent)
        if (const auto s = stamps.find(n); s != stamps.end() && s->second > tick)
            return true;
    return false;
}

ReplyGuard::Answer::Answer(ReplyGuard& guard, const char* line)
{
    int start = 0;
    while (isBlank(line[start]))
        ++start;
    if (line[start] == '/')
        ++start;
    int end = start;
    while (line[end] != 0 && !isBlank(line[end]))
        ++end;
    const std::lock_guard<std::mutex> locked(guard.lock);
    const uint64_t tick = guard.takeRequest(line + start, end - start);
    // With nothing stamped the line is applied as it came.
    if (guard.stamps.empty())
        guard.settle();
    else
        applying = { &guard, tick };
}

ReplyGuard::Answer::~Answer()
{
    ReplyGuard* guard = applying.guard;
    applying = {};
    if (guard == nullptr)
        return;
    const std::lock_guard<std::mutex> locked(guard->lock);
    guard->settle();
}

bool ReplyGuard::leavesAlone(const Cnode& param)
{
    if (applying.guard == nullptr)
        return false;
    const std::lock_guard<std::mutex> locked(applying.guard->lock);
    return applying.guard->stampedAfter(param, applying.tick);
}
