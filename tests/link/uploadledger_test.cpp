// What the upload's ledger makes of the console's echoes, without a network:
// which lines count as the console's, which go again and in what order, and
// which nodes are asked for afterwards.
#include "link/UploadLedger.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace
{
using osc::UploadLedger;

// A scene's lines: two that set the same fader (the mix node and the fader
// itself), a channel node above both, and two of other channels.
const std::vector<std::string> block{
    "ch/01/config \"One\" 1 RD 1", // 0
    "ch/02/mix OFF -20.0",         // 1
    "ch/03/config \"Three\" 1 GN 3", // 2
    "ch/02/mix/fader -5.0",        // 3
    "ch/04/config \"Four\" 1 BL 4", // 4
};

void echo(UploadLedger& ledger, const std::string& line)
{
    ledger.echoed(line.c_str(), static_cast<int>(line.size()));
}

class UploadLedgerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ledger.begin();
        for (const std::string& line : block)
            ledger.add(line.c_str(), static_cast<int>(line.size()));
    }

    UploadLedger ledger;
};

TEST_F(UploadLedgerTest, OnlyTheEchoOfTheVeryLineConfirmsIt)
{
    const struct
    {
        const char* echo;
        size_t waitingAfter;
    } echoes[] = {
        { "ch/01/config \"Other\" 1 RD 1", 5 }, // another line of the node
        { "ch/01/config \"One\" 1 RD", 5 },     // the line cut short
        { "ch/01/config \"One\" 1 RD 1 \n", 4 }, // blanks and a line end do not count
        { "ch/01/config \"One\" 1 RD 1", 4 },   // once more: nothing more waits for it
        { "ch/09/config \"One\" 1 RD 1", 4 },   // a line of no upload
    };
    for (const auto& e : echoes)
    {
        echo(ledger, e.echo);
        EXPECT_EQ(ledger.waiting(), e.waitingAfter) << e.echo;
    }
    EXPECT_TRUE(ledger.holds("ch/01/config \"One\" 1 RD 1  ", 27));
    EXPECT_FALSE(ledger.holds("ch/09/config", 12));
}

// A line sent again goes before the later lines that set the same
// parameters, and they go after it; lines of other nodes that were
// confirmed do not go again.
TEST_F(UploadLedgerTest, ALineSentAgainTakesTheLaterOverlappingLinesWithIt)
{
    for (const size_t confirmed : { 0u, 2u, 3u, 4u })
        echo(ledger, block[confirmed]);
    EXPECT_EQ(ledger.resendRound(), (std::vector<std::string>{ block[1], block[3] }));
    EXPECT_EQ(ledger.waiting(), 2u) << "both wait for their echo again";

    // Above and below: a channel node line overlaps every line of the
    // channel after it.
    ledger.begin();
    for (const char* line : { "ch/02 \"x\"", "ch/02/mix ON", "ch/02/mix/fader -5.0", "ch/03/mix ON" })
        ledger.add(line, static_cast<int>(std::strlen(line)));
    for (const char* line : { "ch/02/mix ON", "ch/02/mix/fader -5.0", "ch/03/mix ON" })
        echo(ledger, line);
    EXPECT_EQ(ledger.resendRound(), (std::vector<std::string>{ "ch/02 \"x\"", "ch/02/mix ON", "ch/02/mix/fader -5.0" }));
}

// The echo of a line that comes after the echo of a later line setting the
// same parameters says that the console took them out of order: the later
// line counts as the console's no longer.
TEST_F(UploadLedgerTest, ALineTakenAfterALaterOverlappingLineAsksForThatLineAgain)
{
    for (const size_t i : { 0u, 2u, 3u, 4u })
        echo(ledger, block[i]);
    echo(ledger, block[1]);
    EXPECT_EQ(ledger.waiting(), 1u);
    EXPECT_EQ(ledger.resendRound(), std::vector<std::string>{ block[3] });
    EXPECT_EQ(ledger.unconfirmedNodes(), std::vector<std::string>{ "/ch/02/mix/fader" });
}

// Nodes asked for once the upload is over: those of lines still waiting
// (named), and in doubt those of lines echoed once more or late, or crossed
// by a change the editor sent meanwhile.
TEST_F(UploadLedgerTest, NodesInDoubtAreAskedForAgain)
{
    for (const std::string& line : block)
        echo(ledger, line);
    echo(ledger, block[0]); // once more while sending
    ledger.changedByEditor("/ch/04/config/name");
    ledger.changedByEditor("/bus/01/mix/fader"); // no line sets it
    ledger.close();
    echo(ledger, block[2]); // late
    ledger.end();
    echo(ledger, block[3]); // no longer looked into
    EXPECT_EQ(ledger.unconfirmedNodes(), std::vector<std::string>{});
    EXPECT_EQ(ledger.doubtfulNodes(), (std::vector<std::string>{ "/ch/01/config", "/ch/03/config", "/ch/04/config" }));
}
} // namespace
