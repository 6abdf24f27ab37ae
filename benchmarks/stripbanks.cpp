// A bank switch hides, shows, moves and rebinds the strip area's 160 strips
// without building any; switching between the first bank (32 columns) and
// "All" (80 columns) must feel instant, and painting the 80 columns of "All"
// must keep up with the meters.
#include "gui_main.h"
#include "trees.h"

#include "model/guiprefs.h"
#include "model/os_msg.h"
#include "surface/FaderSection.h"

#include <benchmark/benchmark.h>

namespace
{
constexpr int allBank = 5;

// The trees once for the whole run, with the default banks.
void buildTreesWithBanks()
{
    if (root != nullptr)
        return;
    buildTrees();
    for (int b = 0; b <= allBank; ++b)
        utility_initBank(b);
}

void BM_switchBanks(benchmark::State& state)
{
    buildTreesWithBanks();
    FaderSection section(nullptr);
    section.setSize(3760, FaderSection::sectionHeight);
    int switches = 0;
    for (auto _ : state)
    {
        root->guiprefs->activebank->value = switches % 2 == 0 ? allBank : 0;
        section.initFaderSection();
        ++switches;
    }
    state.counters["switches/s"] = benchmark::Counter(static_cast<double>(switches), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_switchBanks)->Unit(benchmark::kMillisecond);

void BM_paintAllBank(benchmark::State& state)
{
    buildTreesWithBanks();
    FaderSection section(nullptr);
    section.setSize(3760, FaderSection::sectionHeight);
    root->guiprefs->activebank->value = allBank;
    section.initFaderSection();
    juce::Image image(juce::Image::ARGB, section.getWidth(), section.getHeight(), true);
    int frames = 0;
    for (auto _ : state)
    {
        juce::Graphics g(image);
        section.paintEntireComponent(g, false);
        ++frames;
    }
    state.counters["frames/s"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_paintAllBank)->Unit(benchmark::kMillisecond);
} // namespace

R60_GUI_BENCHMARK_MAIN()
