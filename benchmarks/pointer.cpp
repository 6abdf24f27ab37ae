// The pointer at rest over the editor's main window (offline, standard
// size): 48 rests on a grid of 8 x 6 points spread over the window, each
// measured for a second after a short settle, beside the empty window of
// the framework rested on in the same way. A rest on a fader or knob shows
// its value bubble, once; nothing should then keep the program busy.
//   unshare -n bash -c 'ip link set lo up; xvfb-run -a -s "-screen 0 1920x1200x24" ./bench_pointer'
// Aim: under 10 % of a core averaged over the rests, and SIGINT handled at
// once afterwards.
#include "editor_bench.h"

#include "app/editor_process.h"

using namespace editorbench;

namespace
{
constexpr int columns = 8;
constexpr int rows = 6;
constexpr int settleMs = 300;
constexpr int restMs = 1000;

struct Rests
{
    double meanPercent = 0.0;
    double worstPercent = 0.0;
    double quitMs = 0.0; // SIGINT to the end of the program
};

// The program's shown window with the title, or empty.
std::string shownWindow(const ProgramRun& run, const char* title)
{
    const std::string ids = editor_process::runTool({ "xdotool", "search", "--onlyvisible", "--pid",
                                                      juce::String(run.pid), "--name", title });
    return ids.substr(0, ids.find('\n'));
}

// Where the window is on the screen.
juce::Rectangle<int> placeOf(const std::string& window)
{
    const juce::String info = editor_process::runTool({ "xwininfo", "-id", juce::String(window) });
    const auto value = [&info](const char* label) {
        return info.fromFirstOccurrenceOf(label, false, false).trim().getIntValue();
    };
    return { value("Absolute upper-left X:"), value("Absolute upper-left Y:"), value("Width:"), value("Height:") };
}

// Rests the pointer on the grid over the program's window with the title;
// false when the window did not show.
bool restOn(const char* program, const std::vector<std::string>& args, const char* title, Rests& out)
{
    const juce::File home = freshHome("r60-bench-pointer");
    ProgramRun run(program, home, args, home.getChildFile("run.log"));
    std::string window;
    for (int waited = 0; window.empty() && waited < 20000; waited += 100, juce::Thread::sleep(100))
        window = shownWindow(run, title);
    if (window.empty())
        return false;
    juce::Thread::sleep(2000);
    const auto place = placeOf(window);
    double sum = 0.0;
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c)
        {
            const int x = place.getX() + (2 * c + 1) * place.getWidth() / (2 * columns);
            const int y = place.getY() + (2 * r + 1) * place.getHeight() / (2 * rows);
            editor_process::runTool({ "xdotool", "mousemove", juce::String(x), juce::String(y) });
            juce::Thread::sleep(settleMs);
            const CpuMeter cpu(run);
            juce::Thread::sleep(restMs);
            const double percent = cpu.percent();
            sum += percent;
            out.worstPercent = std::max(out.worstPercent, percent);
        }
    out.meanPercent = sum / (rows * columns);
    const double interrupted = nowMs();
    run.interrupt();
    run.waitForExit(30000);
    out.quitMs = nowMs() - interrupted;
    editor_process::runTool({ "xdotool", "mousemove", "0", "0" });
    home.deleteRecursively();
    return true;
}

void BM_PointerAtRest(benchmark::State& state)
{
    if (!canRunWithXdotool(state))
        return;
    std::vector<double> mean, worst, quit, emptyMean;
    for (auto _ : state)
    {
        Rests editor, empty;
        if (!restOn(R60_EMPTY_WINDOW_PROGRAM, {}, "^Empty window$", empty)
            || !restOn(editorProgram(), { "-t" }, "^R60 EDIT", editor))
        {
            state.SkipWithError("a window did not show");
            return;
        }
        mean.push_back(editor.meanPercent);
        worst.push_back(editor.worstPercent);
        quit.push_back(editor.quitMs);
        emptyMean.push_back(empty.meanPercent);
    }
    reportSpread(state, "editor_mean_percent", mean);
    reportSpread(state, "editor_worst_rest_percent", worst);
    reportSpread(state, "editor_quit_ms", quit);
    reportSpread(state, "empty_window_mean_percent", emptyMean);
}
} // namespace

BENCHMARK(BM_PointerAtRest)->Unit(benchmark::kSecond)->Iterations(2);

BENCHMARK_MAIN();
