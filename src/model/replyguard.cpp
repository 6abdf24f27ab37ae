/*
 * Numbers outgoing requests and stamps from one counter, and lets the thread applying an answer
 * line ask which parameters that line must skip. requestSent and stamp add the entries; building
 * an Answer turns the line into the tick of its request and keeps it in thread-local state, which
 * leavesAlone compares with the stamps of the parameter and its ancestors. The private helpers
 * take no lock themselves: their callers already hold the mutex, and std::mutex cannot be taken
 * twice by one thread.
 */
#include "replyguard.h"

#include "logic.h"

#include <algorithm>
#include <cstring>
#include <string_view>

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

bool within(const Cnode* node, const Cnode* top)
{
    for (; node != nullptr; node = node->parent)
        if (node == top)
            return true;
    return false;
}
} // namespace

void ReplyGuard::requestSent(const char* path, int length)
{
    const juce::uint32 time = now();
    std::string asked(path, static_cast<size_t>(length));
    const std::lock_guard<std::mutex> locked(lock);
    // Lost requests go first, so that they do not push a live one out at the limit.
    dropLost(time);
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
    settle(time);
    // The check before the lock is only a cheap way out; settle may just have found the last
    // request expired, so it is asked again.
    if (waiting())
        stamps[node] = ++clock;
}

void ReplyGuard::forget(const Cnode* node)
{
    if (node == nullptr)
        return;
    const std::lock_guard<std::mutex> locked(lock);
    for (auto s = stamps.begin(); s != stamps.end();)
        s = within(s->first, node) ? stamps.erase(s) : std::next(s);
}

void ReplyGuard::clear()
{
    const std::lock_guard<std::mutex> locked(lock);
    requests.clear();
    recent.clear();
    stamps.clear();
    requestsWaiting = false;
}

void ReplyGuard::dropLost(juce::uint32 time)
{
    // Unsigned subtraction gives the right age across a wrap of the counter: sent at 4294967290
    // and read at 10 is 16 ms.
    while (!requests.empty() && time - requests.front().sentMs > requestLifeMs)
        requests.pop_front();
}

uint64_t ReplyGuard::answered(const std::string& path, const char* line, juce::uint32 time)
{
    dropRepeatable(time);
    const size_t bytes = std::hash<std::string_view>{}(line);
    const auto same = [&](const Applied& a) { return a.line == bytes && a.path == path; };
    if (const auto a = std::find_if(recent.begin(), recent.end(), same); a != recent.end())
        return a->tick;
    const uint64_t tick = takeRequest(path);
    recent.push_back({ path, bytes, tick, time });
    return tick;
}

uint64_t ReplyGuard::takeRequest(const std::string& path)
{
    const auto r = std::find_if(requests.begin(), requests.end(), [&path](const Request& q) { return q.path == path; });
    if (r == requests.end())
        return 0;
    const uint64_t tick = r->tick;
    requests.erase(r);
    return tick;
}

void ReplyGuard::dropRepeatable(juce::uint32 time)
{
    while (!recent.empty() && time - recent.front().appliedMs > repeatMs)
        recent.pop_front();
}

void ReplyGuard::settle(juce::uint32 time)
{
    dropRepeatable(time);
    requestsWaiting = !requests.empty();
    // A repeat must leave alone what the answer it repeats left alone.
    if (requests.empty() && recent.empty())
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
    // A line starting with "/ch/01/mix ON" gives the path "ch/01/mix", the form in which
    // requestSent keeps paths, so the two compare equal.
    int start = 0;
    while (isBlank(line[start]))
        ++start;
    if (line[start] == '/')
        ++start;
    int end = start;
    while (line[end] != 0 && !isBlank(line[end]))
        ++end;
    const std::string path(line + start, static_cast<size_t>(end - start));
    const juce::uint32 time = guard.now();
    const std::lock_guard<std::mutex> locked(guard.lock);
    guard.dropLost(time);
    guard.settle(time);
    // Done even when nothing is stamped, because the answer must still use up its request and be
    // remembered in case it is repeated.
    const uint64_t tick = guard.answered(path, line, time);
    // With nothing stamped the line is applied as it came.
    if (guard.stamps.empty())
        guard.settle(time);
    else
        applying = { &guard, tick };
}

ReplyGuard::Answer::~Answer()
{
    ReplyGuard* guard = applying.guard;
    applying = {};
    if (guard == nullptr)
        return;
    const juce::uint32 time = guard->now();
    const std::lock_guard<std::mutex> locked(guard->lock);
    guard->settle(time);
}

bool ReplyGuard::leavesAlone(const Cnode& param)
{
    if (applying.guard == nullptr)
        return false;
    // The lock is taken anew for each parameter, so a stamp made while the line is being applied
    // still counts for the parameters that follow.
    const std::lock_guard<std::mutex> locked(applying.guard->lock);
    return applying.guard->stampedAfter(param, applying.tick);
}
