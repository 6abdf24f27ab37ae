// Meter windows redraw at up to 20 Hz: painting 80 strip faders whose meter
// levels change at every frame must stay well above that rate.
#include "gui_main.h"
#include "widgets/lookandfeel.h"
#include "widgets/meterfadercontrol.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

namespace
{
// Times a full redraw of a row of 80 two-bar strip faders into an off-screen image. Each timed
// pass first feeds every fader new levels for the frame, then paints the bank with its children,
// so the cost of setting levels counts along with the drawing.
constexpr int strips = 80;
constexpr int stripWidth = 40;
constexpr int stripHeight = 218;

class StripBank : public juce::Component
{
public:
    StripBank()
    {
        for (int i = 0; i < strips; ++i)
        {
            auto f = std::make_unique<mFader>(0);
            f->barCount = 2;
            f->setBounds(i * stripWidth, 0, stripWidth, stripHeight);
            addAndMakeVisible(*f);
            // The bank only refers to its children; this vector owns them and keeps them alive as
            // long as the bank.
            faders.push_back(std::move(f));
        }
        setSize(strips * stripWidth, stripHeight);
    }

    // Levels sweep up and down, each strip at its own phase.
    void feed(int frame)
    {
        for (int i = 0; i < strips; ++i)
        {
            // Swings between -65 and -5 dB; neighbouring strips are 2.1 radians apart. At the top,
            // -5 dB becomes a linear level of about 0.56, and the second bar gets 0.45.
            const float dB = -35.0f + 30.0f * std::sin(0.3f * static_cast<float>(frame + 7 * i));
            const float lin = std::pow(10.0f, dB / 20.0f);
            faders[static_cast<size_t>(i)]->setMeter(0, lin);
            faders[static_cast<size_t>(i)]->setMeter(1, lin * 0.8f);
        }
    }

    void paint(juce::Graphics& g) override { g.fillAll(juce::Colour(0xff2f2f2f)); }

    std::vector<std::unique_ptr<mFader>> faders;
};

void BM_meterFaders80(benchmark::State& state)
{
    // Set before the first paint and cleared after the loop, since the hook outlives this
    // function.
    meter_connected = [] { return true; };
    StripBank bank;
    juce::Image image(juce::Image::ARGB, bank.getWidth(), bank.getHeight(), true);
    int frame = 0;
    for (auto _ : state)
    {
        bank.feed(frame++);
        juce::Graphics g(image);
        bank.paintEntireComponent(g, false);
    }
    state.counters["frames/s"] = benchmark::Counter(static_cast<double>(frame), benchmark::Counter::kIsRate);
    meter_connected = nullptr;
}
BENCHMARK(BM_meterFaders80)->Unit(benchmark::kMillisecond);
} // namespace

R60_GUI_BENCHMARK_MAIN()
