// A type change rebuilds the open effect editor, and the type chooser lets a
// user click through types one after another: building, binding and painting
// an editor must stay far below a frame's time. One run per described code.
#include "gui_main.h"

#include "effects/SpecEditor.h"
#include "effects/fxcodes.h"
#include "model/local.h"
#include "model/root.h"

#include <benchmark/benchmark.h>

namespace
{
void setUpTrees()
{
    static Croot* const tree = [] {
        auto* t = new Croot();
        t->createPath();
        return t;
    }();
    static Clocal* const editorTree = new Clocal();
    root = tree;
    local = editorTree;
}

void BM_buildBindPaint(benchmark::State& state)
{
    setUpTrees();
    const int code = static_cast<int>(state.range(0));
    const int fx = 0;
    root->fxunits[fx]->type->setInt(fx_position(fx, code));
    juce::Image image(juce::Image::ARGB, 758, 238, true);
    for (auto _ : state)
    {
        const auto editor = fx_makeEditor(code);
        editor->setParams(fx, 0, code);
        editor->setBounds(0, 0, 758, 238);
        juce::Graphics g(image);
        editor->paintEntireComponent(g, false);
    }
    state.SetLabel(fx_codes[code].editorClass);
}

void describedCodes(benchmark::internal::Benchmark* b)
{
    for (int code = 0; code < Cfxdsp::numTypes; ++code)
        if (fx_codes[code].editor != nullptr)
            b->Arg(code);
}

BENCHMARK(BM_buildBindPaint)->Apply(describedCodes)->Unit(benchmark::kMillisecond);
} // namespace

R60_GUI_BENCHMARK_MAIN()
