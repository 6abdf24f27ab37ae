// The reply guard on a clock of the test's own: which request an answer is
// taken to answer when answers are lost, held back or repeated, and so
// whether the value the editor sent after asking is left alone.
#include "model/replyguard.h"
#include "testtree.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// The guard reads time only through the function it is built with, so a step moves time by
// assigning here. The value lives outside the test because a plain function has no other way to
// reach it.
juce::uint32 fakeNow = 0;
juce::uint32 fakeClock() { return fakeNow; }

// A case lists its steps as aggregates and leaves off trailing fields that keep their defaults. To
// reach a later field the earlier ones must be spelled out, as in the ask for ch/02/preamp, which
// writes false first.
struct Step
{
    juce::uint32 atMs;
    enum
    {
        ask,    // a request for the node leaves
        edit,   // the editor sends the node's value
        answer, // an answer for the node is applied
        reset,  // the console sets the node's values anew
    } what;
    // Left at false, an answer step expects that the edit is not protected, so it is a check as
    // well, not a skipped one.
    bool leftAlone = false; // for an answer: whether it leaves the edit alone
    // Read for asks and answers only: an edit or a reset acts on the first channel's trim,
    // whatever stands here.
    const char* node = "ch/01/preamp";
    const char* values = "+3.00 OFF"; // for an answer
};

struct Case
{
    const char* what;
    std::vector<Step> steps;
};

// Traced for the third case: asks at 0 and 500, an edit at 100. The answer at 700 is matched to
// the ask at 0, which is older than the edit, so the edit stays. The answer at 1200 is matched to
// the ask at 500, which is newer, so the edit is not protected.
TEST(ReplyGuard, AnAnswerIsTakenAsTheAnswerToTheOldestRequestStillWaitingForItsNode)
{
    const Case cases[] = {
        { "the answers held back past the request asked again: each takes its own, both older than the edit",
          { { 0, Step::ask },
            { 500, Step::ask },
            { 650, Step::edit },
            { 700, Step::answer, true },
            { 1200, Step::answer, true } } },
        { "the edit between the answers held back: the second was made before it",
          { { 0, Step::ask },
            { 500, Step::ask },
            { 700, Step::answer },
            { 950, Step::edit },
            { 1200, Step::answer, true } } },
        { "the edit before the request asked again: only the first answer is older",
          { { 0, Step::ask },
            { 100, Step::edit },
            { 500, Step::ask },
            { 700, Step::answer, true },
            { 1200, Step::answer } } },
        { "the first answer lost: the one that comes is taken as the first request's, and the next as the second's",
          { { 0, Step::ask },
            { 100, Step::edit },
            { 500, Step::ask },
            { 520, Step::answer, true },
            { 600, Step::ask },
            { 620, Step::answer } } },
        { "an edit after the request asked again is left alone",
          { { 0, Step::ask }, { 600, Step::ask }, { 650, Step::edit }, { 700, Step::answer, true } } },
        { "another node asked for: the node's own request still waits",
          { { 0, Step::ask },
            { 100, Step::edit },
            { 600, Step::ask, false, "ch/02/preamp" },
            { 700, Step::answer, true } } },
        { "a request unanswered past its life is lost: nothing is stamped for it",
          { { 0, Step::ask },
            { ReplyGuard::requestLifeMs + 100, Step::edit },
            { ReplyGuard::requestLifeMs + 200, Step::ask },
            { ReplyGuard::requestLifeMs + 220, Step::answer } } },
        { "an answer the network repeats takes no request",
          { { 0, Step::ask },
            { 100, Step::edit },
            { 500, Step::ask },
            { 700, Step::answer, true },
            { 701, Step::answer, true },
            { 1200, Step::answer, false, "ch/01/preamp", "+6.00 OFF" } } },
        { "a repeat of the last answer, with nothing more asked",
          { { 0, Step::ask }, { 100, Step::edit }, { 300, Step::answer, true }, { 301, Step::answer, true } } },
        { "the same values half a second later are an answer of their own",
          { { 0, Step::ask },
            { 100, Step::edit },
            { 500, Step::ask },
            { 700, Step::answer, true },
            { 1200, Step::answer } } },
        { "values set anew by the console: what was sent before counts no more",
          { { 0, Step::ask }, { 100, Step::edit }, { 200, Step::reset }, { 300, Step::answer } } },
    };
    // Tree and guard are built anew for each case, so no waiting request or stamp carries over
    // into the next.
    for (const Case& c : cases)
    {
        // The expectation below prints only the time of the answer, and several cases share times
        // such as 700, so the trace is what names the case.
        SCOPED_TRACE(c.what);
        testtree::Tree tree;
        Cparam* trim = tree.ch[0].trim;
        ReplyGuard guard(fakeClock);
        for (const Step& step : c.steps)
        {
            // Steps count from 1000, so an ask at 0 happens at clock 1000. A new case sets the
            // clock back, which is one more reason not to share a guard between cases.
            fakeNow = 1000 + step.atMs;
            const std::string path(step.node);
            switch (step.what)
            {
            case Step::ask:
                guard.requestSent(path.c_str(), static_cast<int>(path.size()));
                break;
            case Step::edit:
                guard.stamp(trim);
                break;
            case Step::reset:
                // This takes the node, not the parameter: the reset covers the trim's whole
                // parent. The answer 100 ms later must then find neither the request nor the edit.
                guard.forget(trim->parent);
                break;
            case Step::answer:
            {
                // Requests name the node without a slash, answers with one: "/ch/01/preamp +3.00
                // OFF". The check has to run while this object is in scope, and the braces end it
                // before the next step.
                const ReplyGuard::Answer answer(guard, ("/" + path + " " + step.values).c_str());
                EXPECT_EQ(ReplyGuard::leavesAlone(*trim), step.leftAlone) << "the answer at " << step.atMs << " ms";
                break;
            }
            }
        }
    }
}
} // namespace
