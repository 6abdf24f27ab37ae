// The entry point of the benchmarks that paint: the framework's GUI services
// and the program's look-and-feel stay up for the whole run.
#pragma once

#include "widgets/lookandfeel.h"

#include <benchmark/benchmark.h>
#include <juce_gui_basics/juce_gui_basics.h>

// Expands to a complete main, so a benchmark program uses it once, at file scope. The GUI
// initialiser is the first local and therefore the last destroyed, which keeps the framework up
// while the look-and-feel exists. Benchmarks run only after the look-and-feel is installed and
// Initialize has read the command line. The default is set back to null before returning, because
// look is a local and the framework would otherwise keep a pointer to a destroyed object.
#define R60_GUI_BENCHMARK_MAIN()                                                                                       \
    int main(int argc, char** argv)                                                                                    \
    {                                                                                                                  \
        const juce::ScopedJuceInitialiser_GUI gui;                                                                     \
        DefaultLookAndFeel look;                                                                                       \
        juce::LookAndFeel::setDefaultLookAndFeel(&look);                                                               \
        benchmark::Initialize(&argc, argv);                                                                            \
        benchmark::RunSpecifiedBenchmarks();                                                                           \
        benchmark::Shutdown();                                                                                         \
        juce::LookAndFeel::setDefaultLookAndFeel(nullptr);                                                             \
        return 0;                                                                                                      \
    }
