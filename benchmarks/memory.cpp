// Resident memory over a long run: the growth per minute of the whole
// process and of its heap segment over the second half of the run, for an
// empty window of the framework, the editor offline, and the editor
// connected to the console stand-in with moving meters: the main window
// alone, with the meter window, and with the meter, analyser and monitor
// windows. The first half lets start-up, the transfer and the allocator's
// first rounds settle. On a busy machine a thread's malloc arena may still
// be filling its first 132 kB in the second half: that shows in
// rss_kb_per_min, not in heap_kb_per_min.
//   unshare -n bash -c 'ip link set lo up; xvfb-run -a ./bench_memory'
// R60_BENCH_MEMORY_MINUTES sets the length of each run (10 by default).
// Aim: connected, no more growth than the empty window (flat).
#include "editor_bench.h"

#include <algorithm>
#include <cstdlib>

using namespace editorbench;

namespace
{
constexpr int sampleSeconds = 10;

int runMinutes()
{
    const char* text = std::getenv("R60_BENCH_MEMORY_MINUTES");
    const int minutes = text != nullptr ? std::atoi(text) : 0;
    return minutes > 0 ? minutes : 10;
}

// Resident kB of the whole process and of its heap segment (the one the
// program break grows), read from the kernel's list of its mappings.
struct Resident
{
    double seconds = 0.0;
    int64_t totalKb = 0;
    int64_t heapKb = 0;
};

Resident resident(const ProgramRun& program, double seconds)
{
    Resident sample{ seconds, program.statusKb("VmRSS"), 0 };
    const juce::StringArray lines = juce::StringArray::fromLines(
        juce::File("/proc/" + juce::String(program.pid) + "/smaps").loadFileAsString());
    bool inHeap = false;
    for (const juce::String& line : lines)
    {
        if (line.startsWith("Rss:") && inHeap)
            sample.heapKb += line.fromFirstOccurrenceOf(":", false, false).trim().getLargeIntValue();
        else if (line.upToFirstOccurrenceOf(" ", false, false).containsChar('-')) // a mapping's first line
            inHeap = line.endsWith("[heap]");
    }
    return sample;
}

// Least-squares slope of kB over minutes.
template <class Field> double kbPerMinute(const std::vector<Resident>& samples, Field field)
{
    const auto n = static_cast<double>(samples.size());
    if (samples.size() < 2)
        return 0.0;
    double sumT = 0.0, sumK = 0.0, sumTT = 0.0, sumTK = 0.0;
    for (const Resident& s : samples)
    {
        const double t = s.seconds / 60.0, k = static_cast<double>(s.*field);
        sumT += t;
        sumK += k;
        sumTT += t * t;
        sumTK += t * k;
    }
    return (n * sumTK - sumT * sumK) / (n * sumTT - sumT * sumT);
}

// Samples the running program for the run's length and reports the growth
// over the second half and the size at the end.
void measure(benchmark::State& state, ProgramRun& program)
{
    const int total = runMinutes() * 60;
    std::vector<Resident> secondHalf;
    const double start = nowMs();
    for (int second = 0; second <= total; second += sampleSeconds)
    {
        juce::Thread::sleep(static_cast<int>(std::max(0.0, start + second * 1000.0 - nowMs())));
        if (second >= total / 2)
            secondHalf.push_back(resident(program, second));
    }
    program.interrupt();
    program.waitForExit(20000);
    state.counters["rss_kb_per_min"] = kbPerMinute(secondHalf, &Resident::totalKb);
    state.counters["heap_kb_per_min"] = kbPerMinute(secondHalf, &Resident::heapKb);
    state.counters["rss_end_kb"] = static_cast<double>(secondHalf.back().totalKb);
    state.counters["heap_end_kb"] = static_cast<double>(secondHalf.back().heapKb);
}

void BM_MemoryEmptyWindow(benchmark::State& state)
{
    if (!canRun(state))
        return;
    for (auto _ : state)
    {
        const juce::File home = freshHome("r60-bench-memory");
        ProgramRun window(R60_EMPTY_WINDOW_PROGRAM, home, {}, home.getChildFile("window.log"));
        measure(state, window);
        home.deleteRecursively();
    }
}

void BM_MemoryOffline(benchmark::State& state)
{
    if (!canRun(state))
        return;
    for (auto _ : state)
    {
        const juce::File home = freshHome("r60-bench-memory");
        ProgramRun editor(editorProgram(), home, {}, home.getChildFile("editor.log"));
        measure(state, editor);
        home.deleteRecursively();
    }
}

void BM_MemoryConnectedMovingMeters(benchmark::State& state)
{
    // The stand-in serves beyond the run with some time to spare for the
    // transfer; by default it stops after ten minutes.
    standin::Options options;
    options.maxRunSeconds = runMinutes() * 60 + 300;
    standin::ConsoleStandin console(options);
    if (!canRunWithConsole(state, console))
        return;
    const WindowSet& windows = windowSets[state.range(0)];
    state.SetLabel(windows.name);
    console.setMovingMeters(true);
    for (auto _ : state)
    {
        console.clearReceived();
        const juce::File home = freshHome("r60-bench-memory");
        editor_process::Editor editor(home, { "-i", "127.0.0.1", "-x" }, home.getChildFile("editor.log"));
        if (!waitUntil([&] { return console.countOf("/batchsubscribe") >= 5; }, 120000))
        {
            state.SkipWithError("the editor did not connect and transfer");
            return;
        }
        const std::string main = editor_process::mainWindowReady(editor);
        for (const char* keys : windows.keys)
            editor_process::typeInto(main, keys);
        measure(state, editor);
        home.deleteRecursively();
    }
}
} // namespace

BENCHMARK(BM_MemoryEmptyWindow)->Unit(benchmark::kSecond)->Iterations(1);
BENCHMARK(BM_MemoryOffline)->Unit(benchmark::kSecond)->Iterations(1);
BENCHMARK(BM_MemoryConnectedMovingMeters)->DenseRange(0, 2)->Unit(benchmark::kSecond)->Iterations(1);

BENCHMARK_MAIN();
