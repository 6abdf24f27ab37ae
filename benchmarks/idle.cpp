// The CPU share of the idle editor: offline beside an empty window of the
// framework measured in the same run, and connected to the console stand-in
// while five meter batches come in, first with levels that stand still, then
// with levels that keep moving: the main window alone, with the meter window,
// and with the meter, analyser and monitor windows, each beside the empty
// window measured in the same iteration.
//   unshare -n bash -c 'ip link set lo up; xvfb-run -a ./bench_idle'
// Aims: offline at most 1.5 x the empty window, connected under 3 % of a
// core; with moving meters under 3, 4 and 5 %.
#include "editor_bench.h"

#include "app/editor_process.h"

using namespace editorbench;

namespace
{
constexpr int settleMs = 3000;
constexpr int measureMs = 10000;

// CPU share of a started program over the measuring time, after it settled.
double idlePercent(ProgramRun& program, int settle = settleMs)
{
    juce::Thread::sleep(settle);
    const CpuMeter cpu(program);
    juce::Thread::sleep(measureMs);
    const double percent = cpu.percent();
    program.interrupt();
    program.waitForExit(20000);
    return percent;
}

void BM_IdleOffline(benchmark::State& state)
{
    if (!canRun(state))
        return;
    double editor = 0.0, empty = 0.0;
    for (auto _ : state)
    {
        const juce::File home = freshHome("r60-bench-idle");
        {
            ProgramRun window(R60_EMPTY_WINDOW_PROGRAM, home, {}, home.getChildFile("window.log"));
            empty += idlePercent(window);
        }
        {
            ProgramRun run(editorProgram(), home, {}, home.getChildFile("editor.log"));
            editor += idlePercent(run);
        }
        home.deleteRecursively();
    }
    const auto runs = static_cast<double>(state.iterations());
    state.counters["editor_percent"] = editor / runs;
    state.counters["empty_window_percent"] = empty / runs;
    state.counters["ratio_to_empty_window"] = editor / empty;
}

void BM_IdleConnectedFiveMeterBatches(benchmark::State& state)
{
    standin::ConsoleStandin console;
    if (!canRunWithConsole(state, console))
        return;
    double editor = 0.0;
    for (auto _ : state)
    {
        console.clearReceived();
        const juce::File home = freshHome("r60-bench-idle");
        ProgramRun run(editorProgram(), home, { "-i", "127.0.0.1", "-x" }, home.getChildFile("editor.log"));
        // After the transfer the editor asks for its five default meter
        // batches; they are served from then on.
        const bool metered = waitUntil([&] { return console.countOf("/batchsubscribe") >= 5; }, 120000);
        if (!metered)
        {
            state.SkipWithError("the editor did not connect and transfer");
            return;
        }
        editor += idlePercent(run, 2000);
        home.deleteRecursively();
    }
    state.counters["editor_percent"] = editor / static_cast<double>(state.iterations());
}

void BM_IdleConnectedMovingMeters(benchmark::State& state)
{
    standin::ConsoleStandin console;
    if (!canRunWithConsole(state, console))
        return;
    const WindowSet& windows = windowSets[state.range(0)];
    state.SetLabel(windows.name);
    console.setMovingMeters(true);
    std::vector<double> editor, empty;
    for (auto _ : state)
    {
        const juce::File home = freshHome("r60-bench-idle");
        {
            ProgramRun window(R60_EMPTY_WINDOW_PROGRAM, home, {}, home.getChildFile("window.log"));
            empty.push_back(idlePercent(window));
        }
        console.clearReceived();
        editor_process::Editor run(home, { "-i", "127.0.0.1", "-x" }, home.getChildFile("editor.log"));
        if (!waitUntil([&] { return console.countOf("/batchsubscribe") >= 5; }, 120000))
        {
            state.SkipWithError("the editor did not connect and transfer");
            return;
        }
        const std::string main = editor_process::mainWindowReady(run);
        for (const char* keys : windows.keys)
            editor_process::typeInto(main, keys);
        editor.push_back(idlePercent(run));
        home.deleteRecursively();
    }
    reportSpread(state, "editor_percent", editor);
    reportSpread(state, "empty_window_percent", empty);
}
} // namespace

BENCHMARK(BM_IdleOffline)->Unit(benchmark::kSecond)->Iterations(2);
BENCHMARK(BM_IdleConnectedFiveMeterBatches)->Unit(benchmark::kSecond)->Iterations(2);
BENCHMARK(BM_IdleConnectedMovingMeters)->DenseRange(0, 2)->Unit(benchmark::kSecond)->Iterations(3);

BENCHMARK_MAIN();
