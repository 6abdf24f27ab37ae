// Saving and loading a show of 100 whole-console scenes and 100 snippets:
// the show file, the 200 companion copies on the progress-window thread,
// and the load that empties the editor show and copies them back. Runs
// under a display (the progress window opens); the settings folder is a
// scratch folder of its own.
#include "scratch_console.h"

#include "show/presetworker.h"
#include "widgets/alertbox.h"

#include <benchmark/benchmark.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include <string>

namespace
{
// Every save dialog answers the same show file.
class SaveTo : public AlertResponder
{
public:
    explicit SaveTo(juce::File file) : file(std::move(file)) {}
    void showWarning(const juce::String&, const juce::String&) override {}
    bool askOkCancel(const juce::String&, const juce::String&) override { return true; }
    juce::File chooseFileToSave(const juce::String&, const juce::File&, const juce::String&) override { return file; }

private:
    juce::File file;
};

class Bench : public ScratchConsole
{
public:
    explicit Bench(benchmark::State& state) : ScratchConsole(state)
    {
        worker = std::make_unique<PresetWorker>(fileio.get());
        preset = worker.get();
        std::string text = std::string(Cfileio::headerSize, ' ') + consoleText();
        Cshowfile* show = root->pcshow->showfile;
        for (int n = 0; n < Cfileio::entries; ++n)
        {
            show->scenes[n]->hasdata->setInt(1);
            show->snippets[n]->hasdata->setInt(1);
            Cfileio::composeHeader(show->scenes[n], text.data());
            store(Cfileio::sceneFilename(n), text);
            Cfileio::composeHeader(show->snippets[n], text.data());
            store(Cfileio::bitFilename(n), text);
        }
        bytes = 200.0 * static_cast<double>(text.size());
    }
    ~Bench()
    {
        alert_setResponder(nullptr);
        preset = nullptr;
        worker.reset();
    }

    juce::File showFile() const { return juce::File(home).getChildFile("Bench.shw"); }

    std::unique_ptr<PresetWorker> worker;
    double bytes = 0;
};
} // namespace

// The whole save as the user starts it: dialog answered, progress window,
// show file and 200 companions (each followed by the thread's 1 ms pause).
static void BM_SaveShow(benchmark::State& state)
{
    Bench bench(state);
    SaveTo dialogs(bench.showFile());
    alert_setResponder(&dialogs);
    for (auto _ : state)
        bench.worker->saveShow();
    state.counters["companion bytes/s"] =
        benchmark::Counter(bench.bytes * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_SaveShow)->Unit(benchmark::kMillisecond)->UseRealTime();

// The load after the dialog: check, reset (200 files deleted, internal show
// file written), show file applied, 200 companions copied back.
static void BM_LoadShow(benchmark::State& state)
{
    Bench bench(state);
    SaveTo dialogs(bench.showFile());
    alert_setResponder(&dialogs);
    bench.worker->saveShow();
    for (auto _ : state)
        bench.worker->loadShowFile(bench.showFile());
    state.counters["companion bytes/s"] =
        benchmark::Counter(bench.bytes * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_LoadShow)->Unit(benchmark::kMillisecond)->UseRealTime();

// The progress window is a real window: as in the program, the framework
// handles X errors only for a standalone application, so it is told it is
// one (a bare Xvfb server ends the process otherwise).
int main(int argc, char** argv)
{
    juce::JUCEApplicationBase::createInstance = [] { return static_cast<juce::JUCEApplicationBase*>(nullptr); };
    const juce::ScopedJuceInitialiser_GUI gui;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
