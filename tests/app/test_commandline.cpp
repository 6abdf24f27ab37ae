#include "app/commandline.h"

#include <gtest/gtest.h>

namespace
{
struct Case
{
    std::vector<std::string> args;
    bool passes;
    std::string out;
};

TEST(CommandLine, FirstPass)
{
    const std::string help = commandline_help;
    const Case cases[] = {
        { {}, true, "" },
        { { "-s", "0" }, true, "" },
        { { "--console", "99" }, true, "" },
        { { "-s", "5x" }, true, "" },
        { { "-s", "00" }, false, "Invalide scene number: 00\n" },
        { { "-c", "100" }, false, "Invalide scene number: 100\n" },
        { { "-s" }, false, "Invalide scene number: \n" },
        { { "-z", "0.4" }, false, "Invalide size parameter: 0.4\n" },
        { { "-z", "3" }, true, "" },
        { { "--size", "big" }, false, "Invalide size parameter: big\n" },
        { { "-z" }, false, "Invalide size parameter: \n" },
        { { "-f" }, true, "" },
        { { "--name" }, true, "" },
        { { "-i", "-h" }, true, "" }, // the address is skipped unread
        { { "-x", "-d", "-h" }, false, help },
        { { "-?" }, false, help },
        { { "-e", "--minimized", "-l", "-t", "-m", "-g", "-u", "-p" }, true, "" },
        { { "-s", "100", "-h" }, false, "Invalide scene number: 100\n" },
        { { "--Help" }, false, "Unrecognised command: --Help\n" },
    };
    for (const Case& c : cases)
    {
        std::string out;
        EXPECT_EQ(commandline_check(c.args, out), c.passes) << ::testing::PrintToString(c.args);
        EXPECT_EQ(out, c.out) << ::testing::PrintToString(c.args);
    }
}

TEST(CommandLine, HelpText)
{
    const std::string help = commandline_help;
    EXPECT_EQ(help.find("\nOptions: \n"), 0u);
    EXPECT_NE(help.find(" -f, --file      <scenefile>  connect and load external scene file \n"), std::string::npos);
    EXPECT_EQ(help.find("minimized"), std::string::npos);
    EXPECT_EQ(help.find("-?"), std::string::npos);
    EXPECT_EQ(std::count(help.begin(), help.end(), '\n'), 21);
}
} // namespace
