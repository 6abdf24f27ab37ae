// The equaliser editor with the analyser over its faders: every analyser
// frame (meter batch 15, at the meter rate) repaints the overlay, so the
// editor must paint far faster than frames arrive. Measured in the slower
// spectrogram mode, each frame new, as frames per second.
#include "gui_main.h"
#include "trees.h"

#include "effects/SpecEditor.h"
#include "effects/fxcodes.h"
#include "model/prefs.h"
#include "model/root.h"
#include "widgets/rta_curve.h"

#include <benchmark/benchmark.h>

#include <array>

namespace
{
void BM_overlayFrames(benchmark::State& state)
{
    buildTrees();
    constexpr int code = 23;
    constexpr int fx = 0;
    root->fxunits[fx]->type->setInt(fx_position(fx, code));
    root->stat->rtamodegeq->setInt(1);
    root->prefs->rta->rtaongeq->setInt(fx);
    const auto editor = fx_makeEditor(code);
    editor->setVisible(true);
    editor->setBounds(0, 0, 758, 238);
    editor->setParams(fx, 0, code);

    juce::Image image(juce::Image::ARGB, 758, 238, true);
    std::array<juce::uint32, CrtaCurve::bands / 2> words{};
    sMSG frame{};
    frame.kind = MSG_METERS;
    frame.type = 1;
    frame.index = 15;
    frame.payload = words.data();
    int step = 0;
    for (auto _ : state)
    {
        // A moving slope, so every frame differs from the one before.
        for (size_t i = 0; i < words.size(); ++i)
        {
            const auto level = static_cast<juce::uint16>(-256 * ((static_cast<int>(i) + step) % 40));
            words[i] = level | static_cast<juce::uint32>(level) << 16;
        }
        ++step;
        editor->processMessage(&frame);
        juce::Graphics g(image);
        editor->paintEntireComponent(g, false);
    }
    state.counters["frames/s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    root->prefs->rta->rtaongeq->setInt(-1);
}

BENCHMARK(BM_overlayFrames)->Unit(benchmark::kMillisecond);
} // namespace

R60_GUI_BENCHMARK_MAIN()
