// Paint cost of the graphs that repaint often: the equaliser response is
// recomputed at every paint (no cache), on the page while a handle is
// dragged and on every mixer strip; the analyser paints every frame.
#include "gui_main.h"
#include "widgets/eq_curve.h"
#include "widgets/lookandfeel.h"
#include "widgets/rta_curve.h"

#include <benchmark/benchmark.h>

#include <cmath>

namespace
{
void paintGraph(benchmark::State& state, juce::Component& c)
{
    juce::Image image(juce::Image::ARGB, c.getWidth(), c.getHeight(), true);
    for (auto _ : state)
    {
        juce::Graphics g(image);
        c.paint(g);
    }
}

void sixBands(CeqCurve& graph)
{
    const float freqs[6] = { 80.0f, 250.0f, 1200.0f, 3500.0f, 9000.0f, 16000.0f };
    for (int b = 0; b < 6; ++b)
        graph.setCoeffs(48, b, 2, freqs[b], b % 2 == 0 ? 4.0f : -4.0f, 2.0f);
    graph.mode = 1;
    graph.curveStroke[1] = juce::Colour(0xff63a9ff);
    graph.curveFill[1] = juce::Colour(0x8063a9ff);
}

void BM_eqPage(benchmark::State& state)
{
    CeqCurve graph;
    graph.setSize(600, 300);
    sixBands(graph);
    graph.setFreqlines(6);
    paintGraph(state, graph);
}
BENCHMARK(BM_eqPage);

void BM_eqStrip(benchmark::State& state)
{
    CeqCurve graph;
    graph.setSize(36, 36);
    graph.fillMode = 1;
    sixBands(graph);
    paintGraph(state, graph);
}
BENCHMARK(BM_eqStrip);

void BM_eqResponseColumn(benchmark::State& state)
{
    CeqCurve graph;
    sixBands(graph);
    int u = 0;
    for (auto _ : state)
    {
        const double w = filter_omega(graph_frequency(u, 600));
        benchmark::DoNotOptimize(filter_powerAt(graph.coeffs[0], 6, std::cos(w), std::sin(w)));
        u = (u + 1) % 600;
    }
}
BENCHMARK(BM_eqResponseColumn);

int16_t levels[CrtaCurve::bands];
const int16_t* levelSource() { return levels; }

// An analyser graph of w x h pixels over `decibels`, bands spread evenly,
// its grid shown, fed from levels.
void setUpAnalyser(CrtaCurve& curve, int w, int h, int decibels)
{
    curve.setSize(w, h);
    for (int k = 0; k <= CrtaCurve::bands; ++k)
        curve.edges[k] = k * w / CrtaCurve::bands;
    curve.scale = h * 128 / decibels;
    curve.showGrid = true;
    curve.dataSource = levelSource;
}

void BM_analyserBars(benchmark::State& state)
{
    CrtaCurve curve;
    setUpAnalyser(curve, 600, 240, 60);
    for (int k = 0; k < CrtaCurve::bands; ++k)
        levels[k] = static_cast<int16_t>(-256 * (10 + k % 30));
    juce::Image image(juce::Image::ARGB, 600, 240, true);
    for (auto _ : state)
    {
        curve.newData = true;
        juce::Graphics g(image);
        curve.paint(g);
    }
}
BENCHMARK(BM_analyserBars);

// One frame of a spectrum drifting as the stand-in's moving meters drift
// (a sine over the bands, 1/40 of a period a frame) on the analyser page's
// own background: the step, the rows it changed, and what the window does
// with them: each rectangle cleared on its own, then one paint clipped to
// them all. Counters: pixels and rectangles repainted per frame.
void BM_analyserTakenFrames(benchmark::State& state)
{
    CrtaCurve curve;
    setUpAnalyser(curve, 650, 330, 30);
    curve.fillBackground();
    const auto drift = [](int frame) {
        for (int k = 0; k < CrtaCurve::bands; ++k)
        {
            const double x = 0.5 + 0.5 * std::sin(2.0 * juce::MathConstants<double>::pi * (frame / 40.0 + k / 100.0));
            levels[k] = static_cast<int16_t>(std::lround((-80.0 + 70.0 * x) * 256.0));
        }
    };
    juce::Image image(juce::Image::ARGB, 650, 330, true);
    drift(0);
    curve.newData = true;
    {
        juce::Graphics g(image);
        curve.paint(g);
    }
    int frame = 0;
    double pixels = 0.0, rectangles = 0.0;
    for (auto _ : state)
    {
        drift(++frame);
        const juce::RectangleList<int> area = curve.stepShownBars();
        for (const auto& r : area)
        {
            image.clear(r);
            pixels += r.getWidth() * r.getHeight();
        }
        rectangles += area.getNumRectangles();
        juce::Graphics g(image);
        g.reduceClipRegion(area);
        curve.paint(g);
    }
    state.counters["pixels_per_frame"] = benchmark::Counter(pixels, benchmark::Counter::kAvgIterations);
    state.counters["rectangles_per_frame"] = benchmark::Counter(rectangles, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_analyserTakenFrames);
} // namespace

R60_GUI_BENCHMARK_MAIN()
