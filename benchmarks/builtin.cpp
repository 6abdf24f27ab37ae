// Applying a console-init text: what start-up without a stored console state
// and "initialise all settings" cost.
#include "model/builtin.h"
#include "model/root.h"

#include <benchmark/benchmark.h>

static void BM_ConsoleInitApply(benchmark::State& state)
{
    root = new Croot();
    root->createPath();
    for (auto _ : state)
        consoleinit_apply(root, 0);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * consoleinit_texts[0].size);
}
BENCHMARK(BM_ConsoleInitApply)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
