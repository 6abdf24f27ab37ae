// The meter window's pages redraw at the meter rate: handling a batch-1
// record and painting the "Channel" page's 96 meters must stay well above
// it.
#include "gui_main.h"
#include "meters/MeterPage.h"
#include "trees.h"

#include <benchmark/benchmark.h>

#include <array>
#include <cmath>

namespace
{
void BM_channelPage(benchmark::State& state)
{
    buildTrees(); // the numbers' colours come from the strips' mix switches
    meter_connected = [] { return true; };
    Meterinput page;
    page.setSize(806, 434);
    juce::Image image(juce::Image::ARGB, page.getWidth(), page.getHeight(), true);
    std::array<float, 96> values{};
    int frame = 0;
    for (auto _ : state)
    {
        // Levels sweep up and down, each meter at its own phase.
        for (size_t i = 0; i < values.size(); ++i)
        {
            const float phase = 0.3f * static_cast<float>(frame + 7 * static_cast<int>(i));
            values[i] = std::pow(10.0f, (-35.0f + 30.0f * std::sin(phase)) / 20.0f);
        }
        ++frame;
        page.setMeters(values.data(), static_cast<int>(values.size()));
        juce::Graphics g(image);
        page.paintEntireComponent(g, false);
    }
    state.counters["frames/s"] = benchmark::Counter(static_cast<double>(frame), benchmark::Counter::kIsRate);
    meter_connected = nullptr;
}
BENCHMARK(BM_channelPage)->Unit(benchmark::kMillisecond);
} // namespace

R60_GUI_BENCHMARK_MAIN()
