// Building the whole console tree, and writing it to text and reading it back.
#include "model/root.h"

#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <vector>

namespace
{
// Linux counts ru_maxrss in kilobytes, so 204800 gives 200. It is the highest use of the whole
// process so far and never falls, so the second benchmark's figure also covers what the first one
// took.
double peakMegabytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

void BM_BuildConsoleTree(benchmark::State& state)
{
    for (auto _ : state)
    {
        auto* tree = new Croot();
        tree->createPath();
        benchmark::DoNotOptimize(tree);
    }
    state.counters["peak MB"] = peakMegabytes();
}
BENCHMARK(BM_BuildConsoleTree)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_WriteAndReadConsoleTree(benchmark::State& state)
{
    Croot tree;
    tree.createPath();
    std::vector<char> text(4 << 20);
    int64_t bytes = 0;
    for (auto _ : state)
    {
        // Only the length just written is parsed back, not the whole buffer of 4194304 bytes.
        const int length = tree.getAllParams(text.data(), 0, 0, static_cast<int>(text.size()));
        tree.loadFromRcFile(text.data(), length);
        // The text counts once a round, though it is both written and read.
        bytes += length;
    }
    state.counters["bytes/s"] = benchmark::Counter(static_cast<double>(bytes), benchmark::Counter::kIsRate);
    state.counters["peak MB"] = peakMegabytes();
}
BENCHMARK(BM_WriteAndReadConsoleTree)->Unit(benchmark::kMillisecond);
} // namespace

BENCHMARK_MAIN();
