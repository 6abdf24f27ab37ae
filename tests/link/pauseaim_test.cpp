// The aim of the pauses that pace the console: early by what recent pauses
// overran, so that they last as asked on average, and never by more than
// the bound.
#include "link/LinkClock.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
constexpr double pauseMs = 1.0;

// Pauses of pauseMs, each ending a wake and a send that come overruns[i % n]
// after the aim; the lengths of the last half, as the console sees them.
std::vector<double> pauses(osc::PauseAim& aim, const std::vector<double>& overruns, int count = 400)
{
    std::vector<double> lengths;
    double answer = 100.0;
    for (int i = 0; i < count; ++i)
    {
        const double deadline = answer + pauseMs;
        const double at = aim.aimFor(deadline);
        EXPECT_GE(at, deadline - osc::PauseAim::maxLeadMs) << "pause " << i;
        const double sent = at + overruns[static_cast<size_t>(i) % overruns.size()];
        aim.sent(sent);
        if (i >= count / 2)
            lengths.push_back(sent - answer);
        answer = sent + 0.1;
    }
    return lengths;
}

double mean(const std::vector<double>& values)
{
    double sum = 0.0;
    for (const double v : values)
        sum += v;
    return sum / static_cast<double>(values.size());
}
} // namespace

TEST(PauseAim, PausesLastAsAskedOnAverageAndTheLeadStaysBounded)
{
    struct Case
    {
        const char* name;
        std::vector<double> overruns;
        double lead;      // where the lead settles
        double meanPause; // the pauses' average length
    } const cases[] = {
        { "woken on time", { 0.0 }, 0.0, pauseMs },
        { "idle machine", { 0.05 }, 0.05, pauseMs },
        { "busy machine", { 0.3 }, 0.3, pauseMs },
        { "uneven wakes", { 0.1, 0.3, 0.05, 0.35 }, 0.2, pauseMs },
        // Stalls longer than any bounded lead: the aim stops at the bound.
        { "stalled thread", { 5.0 }, osc::PauseAim::maxLeadMs, pauseMs - osc::PauseAim::maxLeadMs + 5.0 },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        osc::PauseAim aim;
        const std::vector<double> lengths = pauses(aim, c.overruns);
        EXPECT_NEAR(aim.leadMs(), c.lead, 0.05);
        EXPECT_NEAR(mean(lengths), c.meanPause, 0.01);
    }
}

// Only the first send after a pause says how late the pause ended: a resend
// half a second later, or a request sent without a pause, teaches nothing.
TEST(PauseAim, OnlyTheFirstSendAfterAPauseTeaches)
{
    osc::PauseAim aim;
    aim.sent(50.0);
    EXPECT_EQ(aim.leadMs(), 0.0);
    const double at = aim.aimFor(10.0);
    aim.sent(at + 0.2);
    const double lead = aim.leadMs();
    EXPECT_NEAR(lead, 0.2 * osc::PauseAim::learnRate, 1e-9);
    aim.sent(at + 500.0);
    EXPECT_EQ(aim.leadMs(), lead);
}
