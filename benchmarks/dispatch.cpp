// The central dispatch with the strip area fully populated by strips that do
// nothing: what the stages themselves cost per record.
#include "trees.h"
#include "app/ChannelEditorStage.h"
#include "app/StripAreaStage.h"

#include "model/local.h"
#include "model/root.h"

#include <benchmark/benchmark.h>

#include <array>
#include <memory>

namespace
{
// Times RecordDispatch passing one record through the channel editor and strip area stages. The
// strips at the end of the path at most count their calls, so their own work adds next to nothing
// to the figure. dispatchRecord wires up the stages and repeats the record; the benchmarks build
// the trees and choose which record it gets.
class QuietStrip : public ChannelStripTarget, public MixerStripTarget
{
public:
    void processMessage(sMSG*) override { ++seen; }
    void setFaderMeter(int, float) override { ++seen; }
    void setAutomixGain(float) override { ++seen; }
    int shownStrip() const override { return 0; }
    void showBus(int) override {}
    void layoutFader() override {}
    void setStripMeter(int, short) override { ++seen; }
    void rebind() override {}
    int seen = 0;
};

class QuietArea : public StripAreaTarget
{
public:
    // The same object serves as channel strip i and mixer strip i, so its count covers both roles.
    // The index is not checked here and must lie in 0 to strips - 1.
    ChannelStripTarget* channelStrip(int i) override { return &strip[static_cast<size_t>(i)]; }
    MixerStripTarget* mixerStrip(int i) override { return &strip[static_cast<size_t>(i)]; }
    void initFaderSection() override {}
    void repaintStrips() override {}
    std::array<QuietStrip, strips> strip;
};

void dispatchRecord(benchmark::State& state, sMSG record)
{
    // Declared before the stage that is given its address, so it is destroyed after it.
    QuietArea area;
    StripAreaStage strips(&area);
    ChannelEditorStage editor(nullptr, {});
    RecordDispatch dispatch;
    dispatch.setStage(RecordDispatch::channelEditor, &editor);
    dispatch.setStage(RecordDispatch::stripArea, &strips);
    for (auto _ : state)
        dispatch.dispatch(record);
    benchmark::DoNotOptimize(area.strip[0].seen);
}

void BM_DispatchMeterBatch16(benchmark::State& state)
{
    buildTrees();
    // The record holds only a pointer to these values, so they must stay alive for the whole
    // dispatch loop.
    static std::array<short, 96> values{};
    sMSG record{};
    record.kind = MSG_METERS;
    record.type = 1;
    record.index = 16;
    record.payload = values.data();
    dispatchRecord(state, record);
}
BENCHMARK(BM_DispatchMeterBatch16);

void BM_DispatchBusNameChange(benchmark::State& state)
{
    buildTrees();
    sMSG record{};
    record.kind = MSG_NOTIFY;
    record.type = NODE_CONFIG;
    record.index = 50;
    record.payload = root->strips[50]->config->nameText;
    dispatchRecord(state, record);
}
BENCHMARK(BM_DispatchBusNameChange);
} // namespace

BENCHMARK_MAIN();
