// Formatting, parsing and OSC encoding rates for parameters of mixed kinds.
#include "model/logic.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

namespace
{
const char* const modes[] = { "EXP2", "EXP3", "EXP4", "GATE", "DUCK" };

struct Params
{
    Cnode root{ "/", NODE_ROOT, 0 };
    std::vector<Cparam*> all;

    Params()
    {
        Cnode* block = root.add(new Cnode("blk", NODE_MIX, 0));
        // The order matters: the constructor's last line takes the back of this list for the
        // string parameter, so a new kind goes in before the name. The iteration counts below also
        // rest on there being eight entries.
        all = { block->add(Cparam::makeFader("fader", 0)),
                block->add(Cparam::makeLevel("level", 0)),
                block->add(Cparam::makeLin("trim", 0, 144, -18.0f, 18.0f, "%+.1f", UNIT_DB)),
                block->add(Cparam::makeLog("hpf", 0, 100, 20.0f, std::log(20.0f) / 100.0f, "%3f", UNIT_HZ)),
                block->add(Cparam::makeLog("freq", 0, 200, 20.0f, std::log(1000.0f) / 200.0f, "%k1f", UNIT_HZ)),
                block->add(Cparam::makeInt("flags", 0, 0, 255, "%%%08b")),
                block->add(Cparam::makeEnum("mode", 0, modes, 5)),
                block->add(Cparam::makeString("name", 0, 12)) };
        root.createPath();
        int i = 0;
        // Spreads the raw values, 37 for the fader, 48 for the level, 59 for the trim, so that the
        // parameters do not all start alike.
        for (Cparam* p : all)
            p->setInt(37 + 11 * i++);
        all.back()->setString("Lead Vox", 8);
    }
};

void BM_FormatAndParse(benchmark::State& state)
{
    Params params;
    char text[64];
    int64_t values = 0;
    for (auto _ : state)
        for (Cparam* p : params.all)
        {
            // The text goes back into the parameter it came from, so one counted value stands for
            // a format and a parse.
            const int n = p->getString(text);
            p->setString(text, n);
            ++values;
        }
    state.counters["values/s"] = benchmark::Counter(static_cast<double>(values), benchmark::Counter::kIsRate);
}
// 125000 rounds over eight parameters make one million values.
BENCHMARK(BM_FormatAndParse)->Iterations(1000000 / 8);

void BM_OscEncodeDecode(benchmark::State& state)
{
    Params params;
    char buffer[1500];
    int64_t messages = 0;
    for (auto _ : state)
        for (Cparam* p : params.all)
        {
            const int n = p->getOscMessage(buffer);
            // The message is applied to the very tree that made it, so one counted message covers
            // both encoding and decoding.
            osc_applyMessage(&params.root, buffer, n);
            ++messages;
        }
    state.counters["messages/s"] = benchmark::Counter(static_cast<double>(messages), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_OscEncodeDecode)->Iterations(1000000 / 8);
} // namespace

BENCHMARK_MAIN();
