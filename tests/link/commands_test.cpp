// Console commands, going offline and a flood of malformed datagrams,
// against the console stand-in.
#include "linkfixture.h"
#include "standin/ConsoleStandin.h"

#include <functional>

using namespace linktest;

namespace
{
class Commands : public LinkFixture
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(console.start()) << "run inside a private network namespace";
        connect();
    }

    // Waits for the given number of messages at this address and returns the bytes of the latest.
    // If none came the result is empty, so a comparison fails instead of reading past the end.
    // Pass count 2 to get the second message and not the first again.
    std::string lastBytes(const char* address, size_t count = 1)
    {
        console.waitFor(address, count, 1000);
        const auto all = console.receivedWith(address);
        return all.empty() ? std::string() : all.back().bytes;
    }

    standin::ConsoleStandin console;
};

struct CommandCase
{
    const char* name;
    std::function<void(osc::OscCom&)> send;
    std::string expected;
};
} // namespace

TEST_F(Commands, ShowCommandsExactlyWhileConnectedAndNothingOffline)
{
    // Some arguments must not reach the wire: load is given 7 and 9, save 3 and copy 4, and each
    // of these goes out as 0. The name is written without its slash, which is added where it is
    // used.
    const CommandCase cases[] = {
        { "load", [](osc::OscCom& c) { c.send_load_command("scene", 5, 7, 9); }, packet("/load", "scene", 5, 0, 0) },
        { "save", [](osc::OscCom& c) { c.send_save_command("snippet", 12, "Verse", "", 3); },
          packet("/save", "snippet", 12, "Verse", "", 0) },
        { "copy", [](osc::OscCom& c) { c.send_copy_command("scene", 1, 2, 4); }, packet("/copy", "scene", 1, 2, 0) },
        { "delete", [](osc::OscCom& c) { c.send_delete_command("cue", 499); }, packet("/delete", "cue", 499) },
        { "rename", [](osc::OscCom& c) { c.send_rename_command("scene", 3, "Intro", "soft"); },
          packet("/rename", "scene", 3, "Intro", "soft") },
    };
    for (const CommandCase& c : cases)
    {
        c.send(com);
        const std::string address = std::string("/") + c.name;
        EXPECT_EQ(lastBytes(address.c_str()), c.expected) << c.name;
    }
    com.connected = false;
    console.clearReceived();
    for (const CommandCase& c : cases)
        c.send(com);
    // Plain text is still sent while disconnected. It goes out after the commands, so its arrival
    // marks the point at which their absence can be checked.
    com.send_text("/status");
    ASSERT_TRUE(console.waitFor("/status", 1, 1000));
    for (const CommandCase& c : cases)
        EXPECT_EQ(console.countOf(std::string("/") + c.name), 0u) << c.name;
}

TEST_F(Commands, BareCommandAndDiscoveryRequest)
{
    com.send_text("/kinfo");
    // The length is given because the packet contains zero bytes. The address fills 8 bytes with
    // its padding and the empty type tag another 4, 12 in all; the discovery request below stops
    // after the first 8.
    EXPECT_EQ(lastBytes("/kinfo"), std::string("/kinfo\0\0,\0\0\0", 12));
    com.broadcastDevice("127.0.0.1");
    EXPECT_EQ(lastBytes("/kinfo", 2), std::string("/kinfo\0\0", 8));
    // A null text must be harmless; the next command still has to go out as usual.
    com.send_text(nullptr);
    com.send_path("/unsubscribe");
    EXPECT_EQ(Parsed(lastBytes("/unsubscribe")).argumentCount, 0);
}

TEST_F(Commands, FindDeviceOnTheCurrentAddressKeepsTheSocket)
{
    const juce::String before = osc::udp->getRemoteHost();
    // Asking for the address already in use must leave the socket thread running and the host as
    // it was. A different address moves both the socket's host and remoteIP.
    com.findDevice("127.0.0.1");
    EXPECT_TRUE(osc::udp->isThreadRunning());
    EXPECT_EQ(osc::udp->getRemoteHost(), before);
    com.findDevice("127.0.0.2");
    EXPECT_EQ(osc::udp->getRemoteHost(), "127.0.0.2");
    EXPECT_EQ(osc::remoteIP, "127.0.0.2");
}

TEST_F(Commands, ClockAndDefaultMeters)
{
    com.sendTimeToMixer();
    const Parsed clock(lastBytes("/-action/setclock"));
    ASSERT_EQ(clock.strings.size(), 1u);
    const std::string text = clock.strings[0];
    // Fourteen digits and nothing else, beginning with the four of the year. The same text must
    // also be stored in the setclock node.
    ASSERT_EQ(text.size(), 14u);
    EXPECT_EQ(text.find_first_not_of("0123456789"), std::string::npos);
    EXPECT_EQ(text.substr(0, 4), std::to_string(juce::Time::getCurrentTime().getYear()));
    EXPECT_STREQ(root->action->setclock->getStringRef(), text.c_str());

    com.subscribeDefaultMeters();
    console.waitFor("/batchsubscribe", 5, 1000);
    // The first string of each request names its meter group, and the list keeps the order of
    // arrival, so the sequence is checked as well as the set.
    std::vector<std::string> order;
    for (const auto& r : console.receivedWith("/batchsubscribe"))
        order.push_back(Parsed(r.bytes).strings.at(0));
    EXPECT_EQ(order, (std::vector<std::string>{ "meters/0", "meters/16", "meters/5", "meters/2", "meters/6" }));
}

TEST_F(Commands, GoingOfflineResetsTheConsoleStatus)
{
    // Everything that going offline resets is first moved away from its offline value, so each
    // later check proves a real change.
    subs.send_metersrequest(0);
    subs.heartbeat = 1234;
    local->setup->network->connect->setInt(1);
    local->setup->network->sync->setInt(1);
    root->stat->aes50A->setString("Stage box", 9);
    root->stat->kcardtype->setInt(10);
    root->urec->sessionmax->setInt(4);
    root->show->showfile->scenes[3]->nameText->setString("Intro", 5);
    local->rec->usb->dirpos->setInt(3);
    settle();
    // Drops the records caused by the setup, so the counts below belong to gooffline alone.
    sink.clear();

    com.gooffline();
    EXPECT_EQ(Parsed(lastBytes("/unsubscribe")).argumentCount, 0);
    EXPECT_FALSE(com.connected.load());
    EXPECT_EQ(subs.heartbeat.load(), 0u);
    EXPECT_EQ(subscription_on[0], 0u);
    EXPECT_EQ(subscription_time[0], 0u);
    EXPECT_EQ(local->setup->network->status->value, 1);
    EXPECT_EQ(local->setup->network->connect->value, 0);
    EXPECT_EQ(local->setup->network->sync->value, 0);
    EXPECT_EQ(root->stat->aes50state->value, 31);
    EXPECT_STREQ(root->stat->aes50A->getStringRef(), "");
    EXPECT_EQ(root->stat->kcardtype->value, 0);
    EXPECT_EQ(root->urec->sessionmax->value, 0);
    EXPECT_EQ(local->rec->usb->dirpos->value, 0);
    EXPECT_STREQ(root->show->showfile->scenes[3]->nameText->getStringRef(), "");
    EXPECT_STREQ(root->show->showfile->header->nameText->getStringRef(), "MyShow");
    settle();
    EXPECT_EQ(sink.count(MSG_NOTIFY, root->stat->kcardtype), 1);

    sink.clear();
    // A repeated call still sends its unsubscribe, though the link is already down, but the values
    // no longer change and so post no records.
    com.gooffline();
    EXPECT_EQ(Parsed(lastBytes("/unsubscribe", 2)).argumentCount, 0);
    EXPECT_EQ(console.countOf("/unsubscribe"), 2u);
    settle();
    EXPECT_EQ(sink.count(MSG_NOTIFY, root->stat->kcardtype), 0) << "values already offline are not announced again";
    EXPECT_EQ(sink.count(MSG_NOTIFY, root->stat->aes50A), 0);
}

TEST_F(Commands, MalformedFloodChangesNothing)
{
    // Changes still pending are let through before the snapshots, or they would later look like
    // damage done by the flood.
    settle();
    const std::string consoleBefore = treeText(root);
    const std::string editorBefore = treeText(local);
    // The stand-in sends to whoever spoke last.
    ASSERT_TRUE(greetConsole(console));
    EXPECT_EQ(console.sendMalformedFlood(100000), 100000);
    // A valid meter blob behind the flood: once one is delivered, everything
    // that came before it has been posted (or was given up under the load,
    // as the first blobs may be), and is handled before what is posted now.
    for (int tries = 0; tries < 600 && mainView.items.empty(); ++tries)
    {
        // Each round sends one well-formed blob and pumps for it, for at most 600 rounds; the loop
        // ends as soon as the view has received something.
        console.sendRaw(blobPacket("meters/6", 4, std::vector<juce::uint32>(4, 0)));
        mainView.pumpUntil(1, 100);
    }
    EXPECT_FALSE(mainView.items.empty());
    pumpPosted();
    settle();
    // Both trees are compared as whole texts, so a change in a single parameter anywhere would
    // fail the test.
    EXPECT_EQ(treeText(root), consoleBefore);
    EXPECT_EQ(treeText(local), editorBefore);
    EXPECT_TRUE(com.connected.load());
}
