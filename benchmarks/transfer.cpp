// Full-state transfer in each direction against the console stand-in on
// loopback, next to its lower bound: 2127 request round trips (measured
// through the same path: transfer-side request, stand-in, receive thread,
// message thread, acknowledgement) plus the fixed pauses of the transfer.
// Run in a private network namespace:
//   unshare -n bash -c 'ip link set lo up; ./bench_transfer'
#include "link/OscCom.h"
#include "link/OscSubscription.h"
#include "link/allpaths.h"
#include "model/guiprefs.h"
#include "model/local.h"
#include "model/root.h"
#include "standin/ConsoleStandin.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <thread>

namespace
{
// Fixed pauses of a transfer, in ms: the common end's wait; for computer to
// console also the start's 10 ms, the undo point, and the 21 parameters sent
// after the nodes, 1 ms each.
constexpr double endPauseMs = 500.0;
constexpr double uploadStartMs = 10.0 + 1.0 + 21.0;
constexpr double perPathPauseMs = 1.0;

struct Link
{
    standin::ConsoleStandin console;
    std::unique_ptr<CmessageQueue> queue;
    osc::OscCom com;
    OscSub subs{ nullptr };
    bool ready = false;

    Link()
    {
        juce::MessageManager::getInstance();
        root = new Croot();
        root->createPath();
        local = new Clocal();
        local->createPath();
        queue = std::make_unique<CmessageQueue>(nullptr, root);
        queue->setLink(&com);
        ui::qmain = queue.get();
        queue->startThread();
        osc_comm = &com;
        osc_subs = &subs;
        ready = console.start();
        com.openLink("127.0.0.1");
        com.connected = true;
    }

    ~Link()
    {
        com.stopThread(4000);
        queue->stopThread(2000);
        ui::qmain = nullptr;
        osc_subs = nullptr;
        osc_comm = nullptr;
    }

    void pump() { juce::MessageManager::getInstance()->runDispatchLoopUntil(5); }

    // Mean round trip of one acknowledged "/node" request, in ms.
    double roundTripMs(int count)
    {
        std::atomic<bool> done{ false };
        double elapsed = 0.0;
        std::thread requester([&] {
            const double start = juce::Time::getMillisecondCounterHiRes();
            for (int i = 0; i < count; ++i)
            {
                com.makeRequest("/node", osc::allpaths[static_cast<size_t>(i) % osc::allpaths.size()].c_str() + 1);
                com.sendRequest();
                while (osc::message_request_flag)
                    std::this_thread::yield();
            }
            elapsed = juce::Time::getMillisecondCounterHiRes() - start;
            done = true;
        });
        while (!done)
            pump();
        requester.join();
        return elapsed / count;
    }

};

void runTransfer(benchmark::State& state, int direction)
{
    Link link;
    if (!link.ready)
    {
        state.SkipWithError("the console port is not free (run in a private network namespace)");
        return;
    }
    root->guiprefs->syncdir->setInt(direction);
    const double rtt = link.roundTripMs(500);
    double total = 0.0;
    for (auto _ : state)
    {
        const double start = juce::Time::getMillisecondCounterHiRes();
        link.com.runTransfer();
        const double ms = juce::Time::getMillisecondCounterHiRes() - start;
        total += ms;
        state.SetIterationTime(ms / 1000.0);
    }
    const double paths = osc::allpathsCount;
    const double bound = direction == 0 ? paths * rtt + endPauseMs
                                        : paths * (rtt + perPathPauseMs) + uploadStartMs + endPauseMs;
    const double mean = total / static_cast<double>(state.iterations());
    state.counters["round_trip_ms"] = rtt;
    state.counters["bound_ms"] = bound;
    state.counters["transfer_ms"] = mean;
    state.counters["over_bound"] = mean / bound - 1.0;
}

void BM_TransferConsoleToComputer(benchmark::State& state) { runTransfer(state, 0); }
void BM_TransferComputerToConsole(benchmark::State& state) { runTransfer(state, 1); }
} // namespace

BENCHMARK(BM_TransferConsoleToComputer)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_TransferComputerToConsole)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

BENCHMARK_MAIN();
