// The console's answer to a "/node" request against what the editor sent
// after asking: FX 1 goes from HALL to ROOM, the request for the new type's
// values leaves, and then the editor sends the values a recall, a library
// load or a knob brings. The console answered with what it held when the
// request came, before those values; applied after them, the answer must
// leave them as the editor sent them. An answer to a request after which
// nothing was sent is taken whole. Each step is held until the one before
// it has left, so the order on the wire is the one the case names; the
// answer waits on the message thread until the values went out. Against a
// console that echoes a set to its sender and one that does not. Run in a
// private network namespace.
#include "linkfixture.h"

#include "common/effect_slots.h"
#include "model/fxunit.h"
#include "model/local.h"

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

using namespace linktest;

namespace
{
using effect_slots::editorValues;

// A room the scene keeps: each of the type's 16 values away from its
// default.
const std::vector<std::string> sceneValues = { "16",  "0.68", "24",  "8k00", "52", "-3.0", "120", "8k00",
                                               "1.50", "30",  "100", "60",   "200", "400", "-20", "30" };

std::string parPath(int number)
{
    char path[32];
    std::snprintf(path, sizeof path, "/fx/1/par/%02d", number);
    return path;
}

void upload(osc::OscCom& com, const std::string& block)
{
    auto* text = new char[block.size()];
    std::memcpy(text, block.data(), block.size());
    com.send_node_data(text, static_cast<int>(block.size()));
}

// How something goes out from the editor.
enum class Sending
{
    none,
    upload,  // uploaded lines, as a scene, snippet or cue recall sends them
    block,   // the slot's lines applied as the editor's change, as a library load
    setters, // single changes, as a type pick and a knob
};

struct Case
{
    const char* what;
    Sending type;              // how ROOM goes out, before the request
    Sending values;            // how the values go out, after it
    std::vector<int> pars; // which of the scene's values (1-16)
    // The values are made while the answer waits in the queue, ahead of
    // their changes.
    bool whileAnswerWaits = false;
};

const std::vector<int> allPars = { 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16 };

// The consoles of the test, built before the link fixture starts its queue:
// building a tree posts its first values, which must not reach the editor's
// queue.
struct Consoles
{
    static standin::Options echoing(bool toSender)
    {
        standin::Options options;
        options.echoToSender = toSender;
        return options;
    }

    standin::ConsoleStandin echoingToSender{ echoing(true) };
    standin::ConsoleStandin echoingToOthers{ echoing(false) };
    // Takes what a case sends, to tell what a console holds afterwards.
    standin::ConsoleStandin scratch;
};

class ReplyGuardLink : protected Consoles, public LinkFixture
{
protected:
    void SetUp() override
    {
        // The subscription thread's turns run on the real clock.
        osc::setClock(nullptr);
        connect();
        fx_hooks.connected = [] { return osc_comm != nullptr && osc_comm->connected.load(); };
        fx_hooks.requestNode = OscSub::requestNode;
    }

    void TearDown() override { fx_hooks = FxHooks{}; }

    bool startConsole(bool echoToSender)
    {
        if (console != nullptr)
            console->stop();
        console = echoToSender ? &echoingToSender : &echoingToOthers;
        return console->start();
    }

    // The slot's values on a console that took ROOM and then the scene's
    // values of pars.
    std::string roomTaking(const std::vector<int>& pars)
    {
        EXPECT_TRUE(scratch.applyLine("fx/1 HALL"));
        EXPECT_TRUE(scratch.applyLine("fx/1 ROOM"));
        for (const int n : pars)
            EXPECT_TRUE(scratch.setValue(parPath(n), sceneValues[static_cast<size_t>(n - 1)]));
        return scratch.nodeLine("fx/1/par");
    }

    // Both sides hold HALL with the console's values, and no request waits:
    // the editor took the console's change of type and asked for the
    // values, as it does whenever the console changes a slot's type.
    void startAtHall()
    {
        ASSERT_TRUE(console->applyLine("fx/1 HALL"));
        {
            const ConsoleOrigin fromConsole;
            Cnode* current = root;
            root->processLine("/fx/1 HALL", &current);
        }
        settle();
        if (local_nodeRequestWaiting())
        {
            requestGoesOut("fx/1/par");
            takeEverything();
        }
        ASSERT_EQ(editorValues(0), console->nodeLine("fx/1/par"));
        ASSERT_FALSE(local_nodeRequestWaiting());
    }

    // ROOM, or the scene's values of pars, going out the way given; what
    // the queue does with them is not waited for.
    void send(Sending way, bool room, const std::vector<int>& pars)
    {
        Cfxunit* fx = root->fxunits[0];
        std::string values;
        for (const int n : pars)
            values += " " + sceneValues[static_cast<size_t>(n - 1)];
        switch (way)
        {
        case Sending::none:
            return;
        case Sending::upload:
            // A line gives the values from the first on.
            ASSERT_TRUE(room || pars == allPars);
            upload(com, (room ? "/fx/1 ROOM" : "/fx/1/par" + values) + "\n");
            // Nothing is pumped: an answer waits on the message thread.
            ASSERT_TRUE(com.waitForThreadToExit(10000));
            return;
        case Sending::block:
        {
            ASSERT_TRUE(room || pars == allPars);
            const std::string line = (room ? "type ROOM" : "par" + values) + "\n";
            auto* text = new char[line.size()];
            std::memcpy(text, line.data(), line.size());
            fx->enqueueUpdateBlock(text, static_cast<int>(line.size()), true);
            return;
        }
        case Sending::setters:
            if (room)
                fx->type->setInt(effect_slots::positionOf(0, "ROOM"));
            for (const int n : pars)
            {
                const std::string& v = sceneValues[static_cast<size_t>(n - 1)];
                fx->pars[n - 1]->setString(v.c_str(), static_cast<int>(v.size()));
            }
            return;
        }
    }

    // The subscription thread sends the request the type change left.
    void requestGoesOut(const std::string& path)
    {
        ASSERT_TRUE(local_nodeRequestWaiting()) << "the type change asks for the values";
        const size_t before = console->countOf("/node");
        juce::Thread::sleep(OscSub::tickMs + 10);
        subs.turn();
        ASSERT_TRUE(console->waitFor("/node", before + 1, 2000));
        EXPECT_EQ(console->receivedWith("/node").back().arguments(), std::vector<std::string>{ path });
    }

    // The console's answer has come (the receive thread takes it as the
    // answer to the request at once, before it posts it on), and everything
    // the console sent until it took the greeting is taken in and applied.
    void takeEverything()
    {
        ASSERT_TRUE(greetConsole(*console));
        for (int waited = 0; osc::message_request_flag && waited < 5000; waited += 5)
            juce::Thread::sleep(5);
        ASSERT_FALSE(osc::message_request_flag) << "the answer came";
        juce::Thread::sleep(20);
        for (int round = 0; round < 2; ++round)
        {
            pumpPosted();
            settle();
        }
    }

    void run(const Case& c)
    {
        startAtHall();
        send(c.type, true, {});
        if (c.type == Sending::upload)
        {
            // The upload's end is taken in before anything is asked.
            pumpPosted();
        }
        settle();
        if (c.whileAnswerWaits)
            queue->stopThread(2000);
        requestGoesOut("fx/1/par");
        if (c.whileAnswerWaits)
        {
            // The answer is taken in and waits in the queue.
            const int waiting = queue->waiting();
            for (int waited = 0; queue->waiting() == waiting && waited < 5000; waited += 5)
                pump(5);
            ASSERT_GT(queue->waiting(), waiting);
            // Made now, sent once the queue runs again: after the answer.
            send(c.values, false, c.pars);
            queue->startThread();
        }
        else
            send(c.values, false, c.pars);
        settle();
        takeEverything();

        EXPECT_EQ(console->nodeLine("fx/1/par"), roomTaking(c.pars)) << "the console took the values";
        EXPECT_EQ(editorValues(0), console->nodeLine("fx/1/par")) << "the editor's copy holds the console's";
    }

    // Turns the subscription thread's loop, as its thread would, and lets
    // what comes in be applied, until done() or for at most forMs.
    void keepTurning(int forMs, const std::function<bool()>& done = [] { return false; })
    {
        const juce::uint32 start = juce::Time::getMillisecondCounter();
        while (!done() && juce::Time::getMillisecondCounter() - start < static_cast<juce::uint32>(forMs))
        {
            juce::Thread::sleep(OscSub::tickMs + 1);
            subs.turn();
            pump(5);
            settle();
        }
    }

    standin::ConsoleStandin* console = nullptr;
};

TEST_F(ReplyGuardLink, AnAnswerNeverOverwritesWhatTheEditorSentAfterAsking)
{
    const Case cases[] = {
        { "a recall: the slot's lines uploaded", Sending::upload, Sending::upload, allPars },
        { "a library load: the slot's lines as the editor's change", Sending::block, Sending::block, allPars },
        { "a knob turned after asking", Sending::setters, Sending::setters, { 3 } },
        { "knobs turned while the answer waits in the queue", Sending::setters, Sending::setters, { 3, 7 }, true },
        { "nothing sent after asking: the answer is taken whole", Sending::setters, Sending::none, {} },
        { "a recall's type alone: the answer is taken whole", Sending::upload, Sending::none, {} },
    };
    ASSERT_NE(roomTaking(allPars), roomTaking({})) << "the scene's values are the room's own";
    for (const bool echoToSender : { true, false })
    {
        SCOPED_TRACE(echoToSender ? "a console that echoes a set to its sender" : "a console that does not");
        ASSERT_TRUE(startConsole(echoToSender)) << "run inside a private network namespace";
        for (const Case& c : cases)
        {
            SCOPED_TRACE(c.what);
            run(c);
        }
    }
}
} // namespace

// UDP loses answers. The user picks Plate Reverb and the console's answer to
// the request for its values is lost; one wheel step on SIZE; then another
// client sets ROOM on the console, before the editor asks again and after.
// The editor asks again, and its copy ends with what the console holds: the
// lost request no longer counts as the one the console answers, so the
// user's step is not taken as sent after the request the console answered.
TEST_F(ReplyGuardLink, ALostAnswerLeavesTheCopyAsTheConsoleHoldsIt)
{
    ASSERT_TRUE(startConsole(true));
    for (const int roomAfterMs : { 300, 1000 })
    {
        SCOPED_TRACE("ROOM set on the console " + std::to_string(roomAfterMs) + " ms after the request");
        startAtHall();
        Cfxunit* fx = root->fxunits[0];
        console->loseNextAnswer("fx/1/par");
        fx->type->setInt(effect_slots::positionOf(0, "PLAT"));
        settle();
        requestGoesOut("fx/1/par");
        Cparam* size = fx->pars[2];
        size->setInt(size->value + 1);
        settle();
        keepTurning(roomAfterMs);
        ASSERT_TRUE(console->sendChange("/fx/1/type ROOM"));
        const auto same = [this] {
            return !local_nodeRequestWaiting() && !osc::message_request_flag &&
                   editorValues(0) == console->nodeLine("fx/1/par");
        };
        keepTurning(5000, same);
        ASSERT_TRUE(greetConsole(*console));
        keepTurning(200);
        EXPECT_EQ(console->getValue("/fx/1/type"), "ROOM");
        EXPECT_EQ(editorValues(0), console->nodeLine("fx/1/par"));
    }
}

// UDP also holds answers back. The user picks Plate Reverb and the network
// holds back the console's answers to the request for its values, long
// enough that the editor asks again before the first comes; the user turns
// SIZE one step before the editor asks again, after it, or between the two
// answers. Every answer that comes after the step reached the console was
// made before it (but for the one to a request asked after the step): the
// copy ends with the step, as the console holds it.
TEST_F(ReplyGuardLink, LateAnswersNeverOverwriteTheUsersStep)
{
    struct Late
    {
        const char* what;
        int delayMs;     // each answer held back this long
        int asks;        // times the editor asks before the first answer comes
        int stepAfterMs; // the step, this long after the first request left
    };
    const Late cases[] = {
        { "the step after the editor asked again", 700, 2, 650 },
        { "the step before the editor asked again", 700, 2, 250 },
        { "the step between the two answers", 700, 2, 950 },
        { "asked three times, the step after the last", 1200, 3, 1100 },
        { "asked three times, the step between the answers", 1200, 3, 1900 },
    };
    ASSERT_TRUE(startConsole(true));
    for (const Late& late : cases)
    {
        SCOPED_TRACE(late.what);
        startAtHall();
        console->addFault({ standin::NetworkFault::Way::out, "node", "/fx/1/par", late.delayMs, late.asks, 100 });
        const size_t asked = console->countOf("/node");
        Cfxunit* fx = root->fxunits[0];
        fx->type->setInt(effect_slots::positionOf(0, "PLAT"));
        settle();
        requestGoesOut("fx/1/par");
        const juce::uint32 firstAsked = juce::Time::getMillisecondCounter();
        const auto since = [firstAsked] { return static_cast<int>(juce::Time::getMillisecondCounter() - firstAsked); };
        keepTurning(late.stepAfterMs - since());
        Cparam* size = fx->pars[2];
        const std::string stepped = console->getValue("/fx/1/par/03");
        size->setInt(size->value + 1);
        settle();
        // Every answer held back has come, and the editor asks no more.
        keepTurning(500 * (late.asks - 1) + late.delayMs + 500 - since());
        ASSERT_TRUE(greetConsole(*console));
        keepTurning(200);
        console->clearFaults();

        EXPECT_EQ(console->countOf("/node") - asked, static_cast<size_t>(late.asks)) << "the editor asked again";
        EXPECT_NE(console->getValue("/fx/1/par/03"), stepped) << "the console took the step";
        EXPECT_FALSE(local_nodeRequestWaiting());
        EXPECT_EQ(editorValues(0), console->nodeLine("fx/1/par"));
    }
}
