// What the benchmarks that start the real editor share: where it is, the
// conditions they need (a display, a private network namespace with loopback
// only), a settings folder of its own per run, and reading the stand-in's
// record of what came. Run them as
//   unshare -n bash -c 'ip link set lo up; xvfb-run -a ./bench_<name>'
#pragma once

#include "app/editor_process.h"
#include "common/network_guard.h"
#include "common/program_run.h"
#include "standin/ConsoleStandin.h"

#include <benchmark/benchmark.h>
#include <juce_core/juce_core.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace editorbench
{
// The window sets the connected benchmarks measure, each opened by its key
// commands before measuring.
struct WindowSet
{
    const char* name;
    std::vector<const char*> keys;
};
inline const WindowSet windowSets[] = {
    { "main window", {} },
    { "+ meter window", { "shift+F4" } },
    { "+ meter, RTA, monitor windows", { "shift+F4", "shift+F6", "F12" } },
};

inline const char* editorProgram() { return R60_EDIT_PROGRAM; }

// False (and the benchmark skipped with the reason) when the run would leave
// the machine or has no display to open the window on.
inline bool canRun(benchmark::State& state)
{
    const char* display = std::getenv("DISPLAY");
    if (display == nullptr || *display == 0)
    {
        state.SkipWithError("needs a display (run under xvfb-run)");
        return false;
    }
    if (!onlyLoopback())
    {
        state.SkipWithError("needs a private network namespace with loopback only (unshare -n)");
        return false;
    }
    return true;
}

// canRun, and xdotool there to move the pointer and find windows; false
// (and the benchmark skipped) otherwise.
inline bool canRunWithXdotool(benchmark::State& state)
{
    if (!canRun(state))
        return false;
    if (!editor_process::haveTool("xdotool"))
    {
        state.SkipWithError("needs xdotool");
        return false;
    }
    return true;
}

// canRun, and the console stand-in started on its port; false (and the
// benchmark skipped) otherwise.
inline bool canRunWithConsole(benchmark::State& state, standin::ConsoleStandin& console)
{
    if (!canRun(state))
        return false;
    if (!console.start())
    {
        state.SkipWithError("the console port is not free");
        return false;
    }
    return true;
}

// An empty HOME for one run of the editor.
inline juce::File freshHome(const char* name)
{
    const juce::File home = juce::File::getSpecialLocation(juce::File::tempDirectory).getChildFile(name);
    home.deleteRecursively();
    home.createDirectory();
    return home;
}

inline double nowMs() { return juce::Time::getMillisecondCounterHiRes(); }

// Polls condition every millisecond, at most timeoutMs; whether it held.
template <class Condition> bool waitUntil(Condition condition, int timeoutMs)
{
    const double end = nowMs() + timeoutMs;
    while (!condition())
    {
        if (nowMs() > end)
            return false;
        juce::Thread::sleep(1);
    }
    return true;
}

// Arrival time of the first datagram with the address at or after since.
inline bool arrival(const std::vector<standin::Received>& record, const std::string& address, uint32_t since,
                    uint32_t& time)
{
    for (const standin::Received& r : record)
        if (r.address == address && static_cast<int32_t>(r.timeMs - since) >= 0)
        {
            time = r.timeMs;
            return true;
        }
    return false;
}

// Minimum, median and maximum of the figures of several runs as counters
// name_min, name_median and name_max.
inline void reportSpread(benchmark::State& state, const std::string& name, std::vector<double> figures)
{
    if (figures.empty())
        return;
    std::sort(figures.begin(), figures.end());
    const size_t n = figures.size();
    const double median = n % 2 == 1 ? figures[n / 2] : (figures[n / 2 - 1] + figures[n / 2]) / 2.0;
    state.counters[name + "_min"] = figures.front();
    state.counters[name + "_median"] = median;
    state.counters[name + "_max"] = figures.back();
}

// The CPU share of a process over a stretch of wall time, in per cent of one
// core.
class CpuMeter
{
public:
    explicit CpuMeter(const ProgramRun& program) : run(program), cpu(program.cpuNanoseconds()), wall(nowMs()) {}

    double percent() const
    {
        const double cpuMs = static_cast<double>(run.cpuNanoseconds() - cpu) / 1e6;
        return 100.0 * cpuMs / (nowMs() - wall);
    }

private:
    const ProgramRun& run;
    const int64_t cpu;
    const double wall;
};
} // namespace editorbench
