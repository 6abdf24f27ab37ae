// A long text-block upload, as a recalled scene of the whole console makes
// it: the link object sends the block's lines to the console stand-in in one
// process (no window), the queue thread applying what the copy takes. Two
// blocks that differ in every strip's name and fader take turns, so every
// upload changes the console. Measured from the hand-over of the block to
// the upload's end (before the pause every transfer ends with), next to its
// floor, the 1 ms pause the upload keeps after each line; and, where the
// network loses datagrams each way, how many nodes end unlike the block on
// the console, how many the editor's copy holds unlike the console, and how
// many the upload names as unconfirmed.
//   unshare -n bash -c 'ip link set lo up; ./bench_upload'
#include "common/network_guard.h"
#include "standin/ConsoleStandin.h"

#include "link/OscCom.h"
#include "link/allpaths.h"
#include "model/local.h"
#include "model/os_msg.h"
#include "model/root.h"

#include <benchmark/benchmark.h>
#include <juce_events/juce_events.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace
{
class NoPages : public CqueueOwner
{
public:
    void postRecord(const sMSG&) override {}
};

// Every node of a console whose strips carry names and faders of the round.
struct Block
{
    std::string text;
    std::vector<std::string> lines; // without their line ends
};

Block sceneBlock(int round)
{
    standin::ConsoleStandin scene;
    for (int ch = 1; ch <= 32; ++ch)
    {
        char path[32];
        std::snprintf(path, sizeof path, "/ch/%02d/config/name", ch);
        scene.setValue(path, "R" + std::to_string(round) + "-" + std::to_string(ch));
        std::snprintf(path, sizeof path, "/ch/%02d/mix/fader", ch);
        scene.setValue(path, std::to_string(-10 * round - ch % 10) + ".0");
    }
    Block block;
    for (const std::string& path : osc::allpaths)
    {
        std::string line = scene.nodeLine(path.substr(1));
        while (!line.empty() && line.back() == '\n')
            line.pop_back();
        if (line.empty())
            continue;
        block.lines.push_back(line);
        block.text += line + "\n";
    }
    return block;
}

// The editor's side of the link: the trees, the queue and the link object,
// connected to the stand-in on 127.0.0.1.
class Link
{
public:
    Link()
    {
        juce::MessageManager::getInstance();
        // The trees live as long as the process, as in the program.
        if (root == nullptr)
        {
            root = new Croot();
            root->createPath();
            local = new Clocal();
            local->createPath();
        }
        queue = std::make_unique<CmessageQueue>(&pages, root);
        queue->setLink(&com);
        ui::qmain = queue.get();
        queue->startThread();
        osc_comm = &com;
        com.openLink("127.0.0.1");
        com.findDevice("127.0.0.1");
        com.connected = true;
    }
    ~Link()
    {
        com.stopThread(4000);
        if (osc::udp != nullptr)
            osc::udp->closeSocket();
        pump(50);
        queue->stopThread(2000);
        ui::qmain = nullptr;
        osc_comm = nullptr;
    }
    Link(const Link&) = delete;
    Link& operator=(const Link&) = delete;

    static void pump(int ms) { juce::MessageManager::getInstance()->runDispatchLoopUntil(ms); }

    // Uploads the block; the time from the hand-over to the upload's end,
    // or a negative time when it did not end within a minute.
    double upload(const Block& block)
    {
        auto* text = new char[block.text.size()];
        std::memcpy(text, block.text.data(), block.text.size());
        const double start = juce::Time::getMillisecondCounterHiRes();
        com.send_node_data(text, static_cast<int>(block.text.size()));
        double end = -1.0;
        for (int waited = 0; waited < 60000 && com.isThreadRunning(); ++waited)
        {
            if (end < 0.0 && local->setup->nodedata->value == 0)
                end = juce::Time::getMillisecondCounterHiRes();
            pump(1);
        }
        // The message the thread posted last.
        pump(20);
        return end < 0.0 ? end : end - start;
    }

    NoPages pages;
    osc::OscCom com;
    std::unique_ptr<CmessageQueue> queue;
};

// Nodes whose line on the console is not the block's.
int differing(const standin::ConsoleStandin& console, const Block& block)
{
    int n = 0;
    for (const std::string& line : block.lines)
    {
        std::string held = console.nodeLine(line.substr(1, line.find(' ') - 1));
        while (!held.empty() && held.back() == '\n')
            held.pop_back();
        n += held != line ? 1 : 0;
    }
    return n;
}

// Nodes whose line in the editor's copy is not the console's, once the
// queue has applied what it holds.
int copyUnlikeConsole(const standin::ConsoleStandin& console, const Block& block, const CmessageQueue& queue)
{
    for (int waited = 0; !queue.drained() && waited < 5000; ++waited)
        juce::Thread::sleep(1);
    int n = 0;
    char text[600];
    for (const std::string& line : block.lines)
    {
        const std::string path = line.substr(1, line.find(' ') - 1);
        Cnode* node = root->locateChild(path.c_str());
        const int length = node != nullptr ? node->getAllParams(text, 0, 0, sizeof text) : 0;
        // The node's own line; the lines of its children follow it.
        const std::string held = std::string(text, static_cast<size_t>(length));
        const std::string consoleHolds = console.nodeLine(path);
        n += held.substr(0, held.find('\n')) != consoleHolds.substr(0, consoleHolds.find('\n')) ? 1 : 0;
    }
    return n;
}

void report(benchmark::State& state, const char* name, std::vector<double> figures)
{
    if (figures.empty())
        return;
    std::sort(figures.begin(), figures.end());
    state.counters[std::string(name) + "_min"] = figures.front();
    state.counters[std::string(name) + "_median"] = figures[figures.size() / 2];
    state.counters[std::string(name) + "_max"] = figures.back();
}

// Argument: the chance, in per cent, that a datagram is lost, each way.
void BM_TextBlockUpload(benchmark::State& state)
{
    if (!onlyLoopback())
    {
        state.SkipWithError("needs a private network namespace with loopback only (unshare -n)");
        return;
    }
    const int lossPercent = static_cast<int>(state.range(0));
    standin::ConsoleStandin console;
    if (!console.start())
    {
        state.SkipWithError("the console port is not free");
        return;
    }
    const Block blocks[] = { sceneBlock(1), sceneBlock(2) };
    Link link;
    if (lossPercent > 0)
    {
        console.seedFaults(1);
        for (const auto way : { standin::NetworkFault::Way::in, standin::NetworkFault::Way::out })
            console.addFault({ way, "/", "", 0, -1, lossPercent });
    }
    std::vector<double> ms, floor, wrong, unlike, named;
    int turn = 0;
    for (auto _ : state)
    {
        const Block& block = blocks[turn++ % 2];
        const double took = link.upload(block);
        if (took < 0.0)
        {
            state.SkipWithError("the upload did not end");
            return;
        }
        ms.push_back(took);
        floor.push_back(static_cast<double>(block.lines.size()));
        wrong.push_back(differing(console, block));
        unlike.push_back(copyUnlikeConsole(console, block, *link.queue));
        named.push_back(static_cast<double>(link.com.unconfirmedNodes().size()));
        state.SetIterationTime(took / 1000.0);
    }
    state.counters["lines"] = static_cast<double>(blocks[0].lines.size());
    report(state, "upload_ms", ms);
    report(state, "floor_ms", floor);
    report(state, "console_nodes_wrong", wrong);
    report(state, "copy_nodes_unlike_console", unlike);
    report(state, "nodes_named", named);
}
} // namespace

BENCHMARK(BM_TextBlockUpload)
    ->Arg(0)
    ->Arg(1)
    ->Arg(5)
    ->Arg(20)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

BENCHMARK_MAIN();
