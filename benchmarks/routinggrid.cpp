// Paint cost of the Out 1-16 routing grid, which repaints at every mouse
// move over it: sixteen outputs routed across the columns with every tap
// mark and every phase-invert icon drawn, and the hover highlight on.
#include "gui_main.h"
#include "model/local.h"
#include "model/logic.h"
#include "routing/RoutControl.h"
#include "routing/routlabels.h"
#include "widgets/signaltap.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace
{
// Times only the grid's own paint: the parameters, the grid and one mouse move over its centre are
// prepared before the loop. The grid finds each row's source, tap and phase through two lookups
// into the vectors built here.
void BM_out16GridPaint(benchmark::State& state)
{
    Croutnode routing;
    std::vector<std::unique_ptr<Cparam>> sources, taps, phases;
    for (int i = 0; i < 16; ++i)
    {
        sources.emplace_back(Cparam::makeInt("src", i, 0, 76));
        // Sources run from 0 to 75 in steps of 5, inside the parameter's range of 0 to 76, so no
        // two rows share one.
        sources.back()->value = i * 5;
        taps.emplace_back(Cparam::makeEnum("pos", i, taps_txt, signalTapCount));
        taps.back()->value = i % signalTapCount;
        phases.emplace_back(Cparam::makeInt("invert", i, 0, 1));
        phases.back()->value = 1;
    }
    // The lookups capture the vectors by reference, so these must outlive the grid. In the second,
    // a negative type picks the row's phase switch and any other type its tap.
    RoutControl grid(
        routing, RoutControl::out16, 16, 78, 21, output16_txt,
        [&](int, int row) { return sources[static_cast<size_t>(row)].get(); },
        [&](int type, int row) { return (type < 0 ? phases : taps)[static_cast<size_t>(row)].get(); });
    grid.setBounds(grid.gridBounds());
    const auto at = grid.getLocalBounds().getCentre().toFloat();
    grid.mouseMove(juce::MouseEvent(juce::Desktop::getInstance().getMainMouseSource(), at, {}, 0, 0, 0, 0, 0, &grid,
                                    &grid, juce::Time(), at, juce::Time(), 0, false));
    juce::Image image(juce::Image::ARGB, grid.getWidth(), grid.getHeight(), true);
    for (auto _ : state)
    {
        juce::Graphics g(image);
        grid.paint(g);
    }
    state.counters["paints/s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    for (Cnode* c = routing.firstChild(); c != nullptr;)
    {
        // The sibling is read first because the node is gone after the delete.
        Cnode* next = c->nextSibling();
        delete c;
        c = next;
    }
}
BENCHMARK(BM_out16GridPaint);
} // namespace

R60_GUI_BENCHMARK_MAIN()
