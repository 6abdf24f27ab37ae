// Keeps the console's answer to a "/node" request from overwriting, in the
// editor's copy, a value the editor sent after asking. The console answers
// with what it holds when the request comes; a value sent after the request
// reaches the console after the answer was made, so the answer carries the
// value from before it. Such a value is left as the editor has it when the
// answer is applied.
//
// One clock orders what leaves for the console: each "/node" request is
// noted with its tick, and, while any request waits for its answer, each
// node that leaves (a parameter message, an uploaded line) and each change
// the editor makes (which may still wait in the queue) is stamped with a
// tick. Applying one line of an answer takes out the oldest request for the
// line's path and leaves alone every parameter that itself or whose
// ancestor was stamped after that request. Leaving alone more than needed
// does no harm: the copy then holds what the console has or will get.
//
// UDP loses answers, and the link asks again for a node left unanswered
// for half a second. A request that has waited lostAfterMs is taken as lost
// once a newer request for the same path leaves: the next answer for the
// path then answers the newer one, and what the editor sent before it is no
// longer counted as sent after the request the console answers.
#pragma once

#include <juce_core/juce_core.h>

#include <atomic>
#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <unordered_map>

class Cnode;

class ReplyGuard
{
public:
    using Clock = juce::uint32 (*)();

    // Requests kept at most; the oldest go first.
    static constexpr size_t requestLimit = 1024;
    // A request whose answer has not been applied this long is taken as
    // lost: nothing more is stamped for its sake.
    static constexpr juce::uint32 requestLifeMs = 10000;
    // A request unanswered this long is taken as lost once the same path is
    // asked for again. The link asks again after 500 ms, a little more than
    // this: the ages read here, a few milliseconds after the link read its
    // clock, then never fall short of it.
    static constexpr juce::uint32 lostAfterMs = 400;

    // clock: the millisecond counter the requests' ages are read on.
    explicit ReplyGuard(Clock clock = juce::Time::getMillisecondCounter) : now(clock) {}
    ReplyGuard(const ReplyGuard&) = delete;
    ReplyGuard& operator=(const ReplyGuard&) = delete;

    // A "/node" request for path (without its leading "/") has left.
    void requestSent(const char* path, int length);
    // node has left for the console, or the editor has just changed it.
    void stamp(const Cnode* node);
    // Whether any request waits for its answer: only then is anything
    // stamped.
    bool waiting() const { return requestsWaiting.load(std::memory_order_relaxed); }

    // Applying one line of a node answer on this thread: the line's
    // parameters are tested with leavesAlone for as long as it lives.
    class Answer
    {
    public:
        Answer(ReplyGuard& guard, const char* line);
        ~Answer();
        Answer(const Answer&) = delete;
        Answer& operator=(const Answer&) = delete;
    };
    // Whether the line of an answer being applied on this thread must leave
    // param as it is; false outside an answer.
    static bool leavesAlone(const Cnode& param);

    // Forgets every request and stamp (the link went down).
    void clear();

private:
    struct Request
    {
        std::string path;
        uint64_t tick;
        juce::uint32 sentMs;
    };

    // Under lock: drops the requests that are too old to be answered.
    void dropLost(juce::uint32 time);
    // Under lock: drops the requests for path that went unanswered long
    // enough to be lost.
    void dropAskedAgain(const std::string& path, juce::uint32 time);
    // Under lock: the tick of the oldest request for path, taken out; 0
    // when none waits (every stamp then counts as later).
    uint64_t takeRequest(const char* path, int length);
    // Under lock: forgets the stamps once no request waits any more.
    void settle();
    bool stampedAfter(const Cnode& param, uint64_t tick) const;

    const Clock now;
    mutable std::mutex lock;
    uint64_t clock = 0;
    std::deque<Request> requests;
    std::unordered_map<const Cnode*, uint64_t> stamps;
    std::atomic<bool> requestsWaiting{ false };
};

// The editor's guard: the link notes what leaves, the tree what the editor
// changes, the queue applies the answers through it.
extern ReplyGuard replyGuard;
