// What the real program tells the console of its own accord, against the
// console stand-in: nothing after it took the console's state or followed the
// console's changes, and, however it is ended, the end of every
// subscription it made. Under the virtual display, inside the private
// network namespace the test run provides.
#include "editor_process.h"
#include "window_close.h"

#include "console_waits.h"
#include "standin/ConsoleStandin.h"

#include <gtest/gtest.h>
#include <signal.h>

#include <functional>
#include <string>

namespace
{
using namespace editor_process;

using console_waits::connected;
using console_waits::transferEnded;

// The "/unsubscribe" without arguments that ends every subscription.
size_t endsOfAll(const standin::ConsoleStandin& console)
{
    size_t n = 0;
    for (const standin::Received& r : console.receivedWith("/unsubscribe"))
        n += r.arguments().empty() ? 1 : 0;
    return n;
}

class SendsEndToEnd : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (const std::string missing = userTestMissing(); !missing.empty())
            GTEST_SKIP() << missing;
        home = freshHome("sends-e2e");
    }

    juce::File home;
};

// The window's close button (here the message a window manager sends for
// it), Ctrl-C in the terminal and a logout's SIGTERM all end the program
// the same way: the console hears that its subscriptions are over and stops
// sending meters to a port nobody reads any more.
TEST_F(SendsEndToEnd, EveryWayOfQuittingEndsTheSubscriptions)
{
    const WindowCloser closer;
    ASSERT_TRUE(closer.ready());
    struct Way
    {
        const char* what;
        std::function<bool(const Editor&)> quit;
    };
    const Way ways[] = {
        { "window close", [&closer](const Editor& e) { return closer.askToClose(mainWindowReady(e)); } },
        { "Ctrl-C", [](const Editor& e) { return kill(e.pid, SIGINT) == 0; } },
        { "SIGTERM", [](const Editor& e) { return kill(e.pid, SIGTERM) == 0; } },
    };
    for (const Way& way : ways)
    {
        SCOPED_TRACE(way.what);
        standin::ConsoleStandin console;
        ASSERT_TRUE(console.start());
        const juce::File log = home.getChildFile("quit.log");
        Editor editor(home, { "-i", "127.0.0.1" }, log);
        ASSERT_GT(editor.pid, 0);
        ASSERT_TRUE(connected(console)) << log.loadFileAsString();
        ASSERT_TRUE(console.waitFor("/batchsubscribe", 1, 20000));
        ASSERT_GT(console.subscriptionCount(), 0u);
        ASSERT_TRUE(way.quit(editor));
        EXPECT_EQ(editor.waitForExit(30000), 0) << log.loadFileAsString();
        EXPECT_EQ(endsOfAll(console), 1u);
        EXPECT_TRUE(waitUntil([&console] { return console.subscriptionCount() == 0; }, 2000, 50))
            << console.subscriptionCount() << " still served";
        EXPECT_TRUE(home.getChildFile(".config/.R60-Edit/R60Edit.init").existsAsFile()) << "the state is written";
    }
}

// Taking the console's state leaves the console as it was: its key solo
// stays on. The console's own renames are shown and never sent back.
TEST_F(SendsEndToEnd, TheConsolesStateAndChangesAreNotSentBack)
{
    standin::ConsoleStandin console;
    ASSERT_TRUE(console.start());
    ASSERT_TRUE(console.setValue("/-stat/keysolo", "ON"));
    const juce::File log = home.getChildFile("sync.log");
    Editor editor(home, { "-i", "127.0.0.1", "-x" }, log);
    ASSERT_GT(editor.pid, 0);
    ASSERT_TRUE(connected(console)) << log.loadFileAsString();
    ASSERT_TRUE(transferEnded(console, 120000)) << console.countOf("/node");
    // The title names the console once the program has taken the end of
    // the transfer in.
    ASSERT_TRUE(windowShown("R60 EDIT [R60-Standin, IP: 127.0.0.1]", 20000));

    constexpr int renames = 20;
    for (int n = 1; n <= renames; ++n)
    {
        ASSERT_TRUE(console.sendChange("/-show/showfile/show/name \"Show " + std::to_string(n) + "\""));
        juce::Thread::sleep(50);
    }
    // Its last word, the end of its subscriptions, comes after anything it
    // sent before.
    ASSERT_EQ(kill(editor.pid, SIGINT), 0);
    EXPECT_EQ(editor.waitForExit(30000), 0) << log.loadFileAsString();
    waitUntil([&console] { return endsOfAll(console) != 0; }, 5000, 50);

    EXPECT_EQ(console.getValue("/-stat/keysolo"), "ON");
    EXPECT_EQ(console.countOf("/-stat/keysolo"), 0u);
    EXPECT_EQ(console.countOf("/-show/showfile/show/name"), 0u) << "of " << renames << " renames";
}
} // namespace
