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
// tick. Applying one line of an answer takes out the oldest request still
// waiting for the line's path and leaves alone every parameter that itself
// or whose ancestor was stamped after that request. Leaving alone more than
// needed does no harm: the copy then holds what the editor sent, which the
// console has or will get.
//
// UDP loses answers and holds them back, and the link asks again for a node
// left unanswered for half a second. An answer tells nothing of which of
// the requests for its node it answers, so it is taken as the answer to the
// oldest one: a late answer then never counts as newer than it is, however
// often its node was asked for. A request is kept until an answer takes it
// or requestLifeMs has passed, and the stamps until no request waits (a
// step made between two late answers is still stamped): a request whose
// answer was lost costs no more than the next answer for its node taken as
// older than it is. A datagram the network repeats is no new answer: the
// same line again right after the one before takes no request, and leaves
// alone what that one left alone.
//
// An effect slot's values are set anew by the console when its type
// changes: what the editor sent for them before then no longer counts
// (forget), and the answer for the new type's values is taken whole.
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
    // lost: the link gives up asking by then.
    static constexpr juce::uint32 requestLifeMs = 10000;
    // An answer the same as the one applied for its node at most this long
    // before is that one repeated by the network. The console answers a
    // request asked again half a second after the first.
    static constexpr juce::uint32 repeatMs = 20;

    // clock: the millisecond counter the requests' ages are read on.
    explicit ReplyGuard(Clock clock = juce::Time::getMillisecondCounter) : now(clock) {}
    ReplyGuard(const ReplyGuard&) = delete;
    ReplyGuard& operator=(const ReplyGuard&) = delete;

    // A "/node" request for path (without its leading "/") has left.
    void requestSent(const char* path, int length);
    // node has left for the console, or the editor has just changed it.
    void stamp(const Cnode* node);
    // The console sets node's values anew: what the editor sent for node and
    // the nodes below it no longer counts.
    void forget(const Cnode* node);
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
    // An answer applied lately, to know it when the network repeats it.
    struct Applied
    {
        std::string path;
        size_t line; // hash of its bytes
        uint64_t tick;
        juce::uint32 appliedMs;
    };

    // Under lock: drops the requests that are too old to be answered.
    void dropLost(juce::uint32 time);
    // Under lock: the tick of the request the answer line for path answers;
    // 0 when none waits (every stamp then counts as later).
    uint64_t answered(const std::string& path, const char* line, juce::uint32 time);
    // Under lock: the tick of the oldest request for path, taken out; 0 when
    // none waits.
    uint64_t takeRequest(const std::string& path);
    // Under lock: drops the answers too old to be repeated.
    void dropRepeatable(juce::uint32 time);
    // Under lock: stamps only while a request waits, and forgets the stamps
    // once no answer may come for one, nor come again.
    void settle(juce::uint32 time);
    bool stampedAfter(const Cnode& param, uint64_t tick) const;

    const Clock now;
    mutable std::mutex lock;
    uint64_t clock = 0;
    std::deque<Request> requests;
    std::unordered_map<const Cnode*, uint64_t> stamps;
    std::deque<Applied> recent; // oldest first
    std::atomic<bool> requestsWaiting{ false };
};

// The editor's guard: the link notes what leaves, the tree what the editor
// changes, the queue applies the answers through it.
extern ReplyGuard replyGuard;
