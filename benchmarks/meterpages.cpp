// The meter window's pages redraw at the meter rate: handling a batch-1
// record and painting the "Channel" page's 96 meters must stay well above
// it. The ...Repaints cases paint only what each frame asked to repaint,
// clipped to those rectangles as a window paints them, so that the cost of
// the framework's clipping counts too (run under callgrind for instruction
// counts that do not depend on the machine's load).
#include "gui_main.h"
#include "meters/MeterPage.h"
#include "trees.h"

#include <benchmark/benchmark.h>

#include <array>
#include <cmath>

namespace
{
// Keeps what a component asks to repaint, as a window's peer would, and
// paints it the way the peer does: each rectangle cleared, then the
// component clipped to all of them. The component owns it.
class RepaintRecorder : public juce::CachedComponentImage
{
public:
    static RepaintRecorder& attach(juce::Component& c)
    {
        auto* recorder = new RepaintRecorder(c);
        c.setCachedComponentImage(recorder);
        return *recorder;
    }

    void paint(juce::Graphics&) override {}
    bool invalidateAll() override { return invalidate(owner.getLocalBounds()); }
    bool invalidate(const juce::Rectangle<int>& area) override
    {
        region.add(area.getIntersection(owner.getLocalBounds()));
        return false;
    }
    void releaseResources() override {}

    // Paints what was asked since the last call; the count of rectangles.
    int paintAsked(juce::Image& image)
    {
        const int rectangles = region.getNumRectangles();
        if (rectangles == 0)
            return 0;
        for (const auto& r : region)
            image.clear(r);
        {
            juce::LowLevelGraphicsSoftwareRenderer context(image, {}, region);
            juce::Graphics g(context);
            owner.paintEntireComponent(g, true);
        }
        region.clear();
        return rectangles;
    }

private:
    explicit RepaintRecorder(juce::Component& c) : owner(c) {}

    juce::Component& owner;
    juce::RectangleList<int> region;
};

// Levels sweeping up and down, each meter at its own phase.
void sweep(std::array<float, 96>& values, int frame)
{
    for (size_t i = 0; i < values.size(); ++i)
    {
        const float phase = 0.3f * static_cast<float>(frame + 7 * static_cast<int>(i));
        values[i] = std::pow(10.0f, (-35.0f + 30.0f * std::sin(phase)) / 20.0f);
    }
}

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
        sweep(values, frame++);
        page.setMeters(values.data(), static_cast<int>(values.size()));
        juce::Graphics g(image);
        page.paintEntireComponent(g, false);
    }
    state.counters["frames/s"] = benchmark::Counter(static_cast<double>(frame), benchmark::Counter::kIsRate);
    meter_connected = nullptr;
}
BENCHMARK(BM_channelPage)->Unit(benchmark::kMillisecond);

void BM_channelPageRepaints(benchmark::State& state)
{
    buildTrees();
    meter_connected = [] { return true; };
    Meterinput page;
    page.setSize(806, 434);
    page.setVisible(true);
    juce::Image image(juce::Image::ARGB, page.getWidth(), page.getHeight(), true);
    RepaintRecorder& recorder = RepaintRecorder::attach(page);
    std::array<float, 96> values{};
    int frame = 0;
    double rectangles = 0.0;
    recorder.paintAsked(image);
    for (auto _ : state)
    {
        sweep(values, frame++);
        page.setMeters(values.data(), static_cast<int>(values.size()));
        rectangles += recorder.paintAsked(image);
    }
    state.counters["frames/s"] = benchmark::Counter(static_cast<double>(frame), benchmark::Counter::kIsRate);
    state.counters["rectangles/frame"] = rectangles / std::max(1, frame);
    meter_connected = nullptr;
}
BENCHMARK(BM_channelPageRepaints)->Unit(benchmark::kMillisecond)->Iterations(400);
} // namespace

R60_GUI_BENCHMARK_MAIN()
