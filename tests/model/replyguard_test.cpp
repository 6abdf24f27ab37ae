// The reply guard on a clock of the test's own: which request an answer is
// taken to answer when answers go lost, and so whether the value the editor
// sent after asking is left alone. Each answer here is the console's answer
// to the newest request for its node.
#include "model/replyguard.h"
#include "testtree.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
juce::uint32 fakeNow = 0;
juce::uint32 fakeClock() { return fakeNow; }

struct Step
{
    juce::uint32 atMs;
    enum
    {
        ask,    // a request for the node leaves
        edit,   // the editor sends the node's value
        answer, // an answer for the node is applied
    } what;
    const char* node = "ch/01/preamp";
    bool leftAlone = false; // for an answer: whether it leaves the edit alone
};

struct Case
{
    const char* what;
    std::vector<Step> steps;
};

TEST(ReplyGuard, ARequestLongUnansweredIsLostOnceItsNodeIsAskedForAgain)
{
    const Case cases[] = {
        { "the first answer lost: the request asked again answers, and it came after the edit",
          { { 0, Step::ask }, { 100, Step::edit }, { 500, Step::ask }, { 520, Step::answer } } },
        { "the same after long silence",
          { { 0, Step::ask }, { 100, Step::edit }, { 5000, Step::ask }, { 5010, Step::answer } } },
        { "asked again sooner: the first answer may still come and is the first request's",
          { { 0, Step::ask },
            { 100, Step::edit },
            { 300, Step::ask },
            { 320, Step::answer, "ch/01/preamp", true },
            { 340, Step::answer } } },
        { "an edit after the request asked again is left alone",
          { { 0, Step::ask }, { 600, Step::ask }, { 650, Step::edit }, { 700, Step::answer, "ch/01/preamp", true } } },
        { "another node asked for: the node's own request still waits",
          { { 0, Step::ask },
            { 100, Step::edit },
            { 600, Step::ask, "ch/02/preamp" },
            { 700, Step::answer, "ch/01/preamp", true } } },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        testtree::Tree tree;
        Cparam* trim = tree.ch[0].trim;
        ReplyGuard guard(fakeClock);
        for (const Step& step : c.steps)
        {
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
            case Step::answer:
            {
                const ReplyGuard::Answer answer(guard, ("/" + path + " +3.00 OFF").c_str());
                EXPECT_EQ(ReplyGuard::leavesAlone(*trim), step.leftAlone) << "the answer at " << step.atMs << " ms";
                break;
            }
            }
        }
    }
}
} // namespace
