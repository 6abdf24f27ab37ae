// Start-up of the real editor (offline, a first start with empty settings)
// beside an empty window of the framework, started the same way in turn:
// from the start to the main window shown, to the window shown at the size
// it keeps, and to the moment the program goes quiet once shown (the first
// paint done: less than 10 ms of CPU in the next 300 ms), with the CPU used
// until then. The window is watched from outside with xdotool every few
// milliseconds.
//   unshare -n bash -c 'ip link set lo up; xvfb-run -a -s "-screen 0 1920x1200x24" ./bench_startup'
// Aim: at most 1.5 x the empty window for the final size and the quiet
// moment.
#include "editor_bench.h"

#include "app/editor_process.h"

using namespace editorbench;

namespace
{
struct Sample
{
    double ms;
    juce::String geometry; // empty while no window is shown
    double cpuMs;
};

struct Startup
{
    double shownMs = -1.0;
    double finalSizeMs = -1.0;
    double quietMs = -1.0;
    double cpuMs = 0.0;
};

// The geometry of the program's shown window with the title, or empty.
juce::String shownGeometry(const ProgramRun& run, const char* title)
{
    const std::string ids = editor_process::runTool({ "xdotool", "search", "--onlyvisible", "--pid",
                                                      juce::String(run.pid), "--name", title });
    const std::string id = ids.substr(0, ids.find('\n'));
    if (id.empty())
        return {};
    return juce::String(editor_process::runTool({ "xdotool", "getwindowgeometry", id }))
        .fromFirstOccurrenceOf("Geometry:", false, false)
        .trim();
}

// The start of the first stretch of 300 ms after from with less than 10 ms
// of CPU, and the CPU used until then; false when there is none.
bool quietAfter(const std::vector<Sample>& samples, double from, double& at, double& cpuMs)
{
    for (auto begin = samples.begin(); begin != samples.end(); ++begin)
    {
        if (begin->ms < from)
            continue;
        const auto end = std::find_if(begin, samples.end(), [&](const Sample& s) { return s.ms - begin->ms >= 300.0; });
        if (end == samples.end())
            return false;
        if (end->cpuMs - begin->cpuMs < 10.0)
        {
            at = begin->ms;
            cpuMs = begin->cpuMs;
            return true;
        }
    }
    return false;
}

// Times one start of the program; false when its window never showed or
// it never went quiet within 30 s.
bool startOnce(const char* program, const char* title, Startup& out)
{
    const juce::File home = freshHome("r60-bench-startup");
    const double start = nowMs();
    ProgramRun run(program, home, {}, home.getChildFile("run.log"));
    std::vector<Sample> samples;
    // The window shown, its size until it holds still for 2 s, and the CPU
    // used all along.
    while (nowMs() - start < 30000)
    {
        samples.push_back({ nowMs() - start, shownGeometry(run, title), static_cast<double>(run.cpuNanoseconds()) / 1e6 });
        const Sample& last = samples.back();
        if (last.geometry.isNotEmpty() && out.shownMs < 0.0)
            out.shownMs = last.ms;
        const auto firstOfLast = std::find_if(samples.rbegin(), samples.rend(), [&](const Sample& s) {
                                     return s.geometry != last.geometry;
                                 }).base();
        if (last.geometry.isNotEmpty() && last.ms - firstOfLast->ms > 2000.0)
        {
            out.finalSizeMs = firstOfLast->ms;
            if (quietAfter(samples, out.shownMs, out.quietMs, out.cpuMs))
                break;
        }
        juce::Thread::sleep(5);
    }
    run.interrupt();
    run.waitForExit(20000);
    home.deleteRecursively();
    return out.finalSizeMs >= 0.0 && out.quietMs >= 0.0;
}

void BM_Startup(benchmark::State& state)
{
    if (!canRunWithXdotool(state))
        return;
    std::vector<double> shown, finalSize, quiet, cpu, finalRatio, quietRatio;
    for (auto _ : state)
    {
        Startup editor, empty;
        if (!startOnce(R60_EMPTY_WINDOW_PROGRAM, "^Empty window$", empty)
            || !startOnce(editorProgram(), "^R60 EDIT", editor))
        {
            state.SkipWithError("a window did not show or the program did not go quiet");
            return;
        }
        shown.push_back(editor.shownMs);
        finalSize.push_back(editor.finalSizeMs);
        quiet.push_back(editor.quietMs);
        cpu.push_back(editor.cpuMs);
        finalRatio.push_back(editor.finalSizeMs / empty.finalSizeMs);
        quietRatio.push_back(editor.quietMs / empty.quietMs);
        state.SetIterationTime(editor.quietMs / 1000.0);
    }
    reportSpread(state, "shown_ms", shown);
    reportSpread(state, "final_size_ms", finalSize);
    reportSpread(state, "quiet_ms", quiet);
    reportSpread(state, "cpu_ms", cpu);
    reportSpread(state, "final_size_ratio_to_empty_window", finalRatio);
    reportSpread(state, "quiet_ratio_to_empty_window", quietRatio);
}
} // namespace

BENCHMARK(BM_Startup)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

BENCHMARK_MAIN();
