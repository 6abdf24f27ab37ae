// Full-state transfer of the real program against the console stand-in, in
// each direction. The request phase (first request to "/showdump") stands
// next to its floor, measured before and after each run: the same request/answer
// exchanges made one after another by a plain client with the same stand-in,
// plus, uploading, the pauses the transfer keeps on purpose (1 ms per path
// and the fixed ones). Uploading also stands next to a paced floor: the plain
// client itself pausing 1 ms after each answer. The 500 ms pause at the end
// is reported apart. The editor's CPU share over the request phase only (in
// all, and that of its message thread and its receive thread) stands next to
// the plain client's share over its exchanges, and both as CPU time per
// node. Asking, the plain client also runs in a process of its own, as the
// editor does, which costs it more CPU per exchange than the in-process one.
// Each figure as minimum, median and maximum over the runs.
//   unshare -n bash -c 'ip link set lo up; xvfb-run -a ./bench_transfer'
// Aims: console to editor at most 1.5 x its floor, editor to console at most
// 1.1 x, CPU under 30 % of a core.
#include "editor_bench.h"

#include "link/allpaths.h"

#include <osc/OscOutboundPacketStream.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <ctime>
#include <map>

#if JUCE_LINUX
#include <sys/prctl.h>
#endif

using namespace editorbench;

namespace
{
// The stand-in stamps arrivals in whole milliseconds.
constexpr uint32_t endPauseStampMs = 499;
// Computer to console: the 10 ms start, the undo point and the 21 values sent
// after the nodes, 1 ms each.
constexpr double uploadFixedMs = 10.0 + 1.0 + 21.0;
constexpr double perPathPauseMs = 1.0;

// How long the editor runs, the console silent, before the console answers
// in the runs after start-up: its window is up and painted by then.
constexpr int startUpMs = 3000;

struct Direction
{
    const char* option;
    const char* firstAddress; // what the editor sends first in the transfer
    bool upload;
    // The console answers only once the editor has started, so that the
    // request phase does not share the processor with the start-up's work
    // (building and first painting the window), which the start-up benchmark
    // measures. Otherwise the console is there from the start, and the
    // transfer begins while the window is still being built.
    bool afterStartUp = false;
};
const Direction consoleToEditor{ "-x", "/node", false };
const Direction consoleToEditorAfterStartUp{ "-x", "/node", false, true };
const Direction editorToConsole{ "-p", "/-action/undopt", true };
const Direction editorToConsoleAfterStartUp{ "-p", "/-action/undopt", true, true };

std::string message(const char* address, const std::string& argument)
{
    char buffer[standin::ConsoleStandin::maxDatagram];
    osc::OutboundPacketStream stream(buffer, sizeof buffer);
    stream << osc::BeginMessage(address) << argument.c_str() << osc::EndMessage;
    return std::string(stream.Data(), stream.Size());
}

int64_t threadCpuNanoseconds()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<int64_t>(t.tv_sec) * 1000000000 + t.tv_nsec;
}

struct Wire
{
    double ms = -1.0;        // negative: an exchange went unanswered
    double cpuPercent = 0.0; // the client's own share of a core
};

// Sleeps until the monotonic clock reaches deadlineMs, as the editor pauses.
void sleepUntil(double deadlineMs)
{
    const double seconds = std::floor(deadlineMs / 1000.0);
    timespec at{};
    at.tv_sec = static_cast<time_t>(seconds);
    at.tv_nsec = static_cast<long>((deadlineMs - seconds * 1000.0) * 1.0e6);
    while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &at, nullptr) == EINTR)
        continue;
}

// The exchanges of one transfer, as a minimal client makes them one at a time:
// "/node" for every path (and the last "-prefs/card"), or "/" with every
// node's text line.
std::vector<std::string> exchangesOf(const standin::ConsoleStandin& console, bool upload)
{
    std::vector<std::string> exchanges;
    for (const std::string& path : osc::allpaths)
    {
        std::string line = console.nodeLine(path);
        while (!line.empty() && line.back() == '\n')
            line.pop_back();
        exchanges.push_back(upload ? message("/", line.substr(1)) : message("/node", path.substr(1)));
    }
    if (!upload)
        exchanges.push_back(message("/node", "-prefs/card"));
    return exchanges;
}

// The exchanges made with the console on port, with their total time and
// the client's CPU over them. Paced, the client pauses pausedMs after each
// answer before the next request, as the editor does uploading: every
// exchange then starts from sleep on both sides, which costs more than one
// right after the other. Only system calls, so that a forked child of this
// threaded process may run it too.
Wire exchange(const std::vector<std::string>& exchanges, int port, double pausedMs)
{
    // Two system calls an exchange, a send and a receive that waits: the
    // framework's read would add a wait before it and two more calls to set
    // the socket's blocking mode, and each call costs several microseconds
    // on a virtual machine.
    const int handle = socket(AF_INET, SOCK_DGRAM, 0);
    if (handle < 0)
        return {};
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_port = htons(static_cast<uint16_t>(port));
    to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    sockaddr_in local = to;
    local.sin_port = 0;
    const timeval answerWait{ 1, 0 };
    Wire w;
    if (bind(handle, reinterpret_cast<const sockaddr*>(&local), sizeof local) == 0 &&
        setsockopt(handle, SOL_SOCKET, SO_RCVTIMEO, &answerWait, sizeof answerWait) == 0)
    {
        char reply[2048];
        const double start = nowMs();
        const int64_t cpuStart = threadCpuNanoseconds();
        bool answered = true;
        for (size_t i = 0; i < exchanges.size() && answered; ++i)
        {
            const std::string& e = exchanges[i];
            answered = sendto(handle, e.data(), e.size(), 0, reinterpret_cast<const sockaddr*>(&to), sizeof to) >= 0 &&
                       recv(handle, reply, sizeof reply, 0) > 0;
            if (answered && pausedMs > 0.0)
                sleepUntil(nowMs() + pausedMs);
        }
        if (answered)
        {
            w.ms = nowMs() - start;
            w.cpuPercent = 100.0 * static_cast<double>(threadCpuNanoseconds() - cpuStart) / 1e6 / w.ms;
        }
    }
    close(handle);
    return w;
}

Wire wire(const standin::ConsoleStandin& console, bool upload, double pausedMs = 0.0)
{
    return exchange(exchangesOf(console, upload), console.getPort(), pausedMs);
}

// The same exchanges made by a process of its own, as the editor is: a round
// trip between two processes costs more than one between two threads of
// this one (on a virtual machine, switching between address spaces is dear).
Wire wireFromAnotherProcess(const standin::ConsoleStandin& console, bool upload)
{
    const std::vector<std::string> exchanges = exchangesOf(console, upload);
    int results[2];
    if (pipe(results) != 0)
        return {};
    const pid_t child = fork();
    if (child == 0)
    {
        close(results[0]);
        const Wire w = exchange(exchanges, console.getPort(), 0.0);
        const bool written = write(results[1], &w, sizeof w) == static_cast<ssize_t>(sizeof w);
        _exit(written ? 0 : 1);
    }
    close(results[1]);
    Wire w;
    if (child < 0 || read(results[0], &w, sizeof w) != static_cast<ssize_t>(sizeof w))
        w = {};
    close(results[0]);
    if (child > 0)
        waitpid(child, nullptr, 0);
    return w;
}

// CPU time of each thread of the editor, by its thread id, with its name.
struct ThreadTime
{
    juce::String name;
    int64_t ns = 0;
};
std::map<juce::String, ThreadTime> threadTimes(const ProgramRun& program)
{
    std::map<juce::String, ThreadTime> times;
    const juce::File tasks("/proc/" + juce::String(program.pid) + "/task");
    for (const juce::File& task : tasks.findChildFiles(juce::File::findDirectories, false))
        times[task.getFileName()] = { task.getChildFile("comm").loadFileAsString().trim(),
                                      task.getChildFile("schedstat")
                                          .loadFileAsString()
                                          .upToFirstOccurrenceOf(" ", false, false)
                                          .getLargeIntValue() };
    return times;
}

// The CPU shares of the editor's threads over a stretch of wall time: in
// all, the message thread's and the receive thread's.
class ThreadCpuMeter
{
public:
    explicit ThreadCpuMeter(const ProgramRun& program)
        : run(program), before(threadTimes(program)), wall(nowMs())
    {
    }

    struct Shares
    {
        double all = 0.0, messageThread = 0.0, receiveThread = 0.0;
    };

    Shares percent() const
    {
        const auto after = threadTimes(run);
        const double ms = nowMs() - wall;
        Shares shares;
        for (const auto& [tid, t] : after)
        {
            const auto was = before.find(tid);
            const double share =
                100.0 * static_cast<double>(t.ns - (was != before.end() ? was->second.ns : 0)) / 1e6 / ms;
            shares.all += share;
            if (tid == juce::String(run.pid))
                shares.messageThread += share;
            else if (t.name == "UDP connection")
                shares.receiveThread += share;
        }
        return shares;
    }

private:
    const ProgramRun& run;
    const std::map<juce::String, ThreadTime> before;
    const double wall;
};

struct Measured
{
    double requestMs = 0.0;  // first request to "/showdump"
    double endPauseMs = 0.0; // "/showdump" to the meter batches asked for after the pause
    ThreadCpuMeter::Shares cpu; // over the request phase only
};

// One start of the editor that transfers in the direction; false when the
// transfer did not come to its end.
bool transferOnce(standin::ConsoleStandin& console, const Direction& direction, Measured& out)
{
    console.clearReceived();
    console.setSilent(direction.afterStartUp);
    const juce::File home = freshHome("r60-bench-transfer");
    ProgramRun editor(editorProgram(), home, { "-i", "127.0.0.1", direction.option },
                      home.getChildFile("editor.log"));
    if (direction.afterStartUp)
    {
        // Discovery goes on until the console answers.
        if (!waitUntil([&] { return console.countOf("/kinfo") > 0; }, 30000))
            return false;
        juce::Thread::sleep(startUpMs);
        console.clearReceived();
        console.setSilent(false);
    }
    if (!waitUntil([&] { return console.countOf(direction.firstAddress) > 0; }, 30000))
        return false;
    const ThreadCpuMeter cpu(editor);
    // The request phase ends with "/showdump"; its CPU share is read then,
    // before the pause at the end.
    if (!waitUntil([&] { return console.countOf("/showdump") > 0; }, 120000))
        return false;
    out.cpu = cpu.percent();
    // The end: the default meter batches requested after the final pause
    // (pages may ask for meter batches of their own while the records of the
    // transfer reach them).
    const auto endOf = [](const std::vector<standin::Received>& record, uint32_t& showdump, uint32_t& end) {
        return arrival(record, "/showdump", 0, showdump) &&
               arrival(record, "/batchsubscribe", showdump + endPauseStampMs, end);
    };
    const auto ended = [&] {
        uint32_t showdump = 0, end = 0;
        return endOf(console.received(), showdump, end);
    };
    if (!waitUntil(ended, 30000))
        return false;
    const auto record = console.received();
    uint32_t first = 0, showdump = 0, end = 0;
    arrival(record, direction.firstAddress, 0, first);
    endOf(record, showdump, end);
    out.requestMs = static_cast<double>(showdump - first);
    out.endPauseMs = static_cast<double>(end - showdump);
    editor.interrupt();
    editor.waitForExit(20000);
    home.deleteRecursively();
    return true;
}

// The plain client's exchanges measured just before and just after a run of
// the editor: the load of a shared machine drifts within seconds, and one
// measure taken in a quiet moment made a ratio look worse than it was.
struct Floors
{
    Wire plain, paced, apart;

    // Uploading, the paced client too; asking, the client in a process of
    // its own too.
    static Floors measure(const standin::ConsoleStandin& console, bool upload)
    {
        return { wire(console, upload), upload ? wire(console, true, perPathPauseMs) : Wire{ 0.0, 0.0 },
                 upload ? Wire{ 0.0, 0.0 } : wireFromAnotherProcess(console, false) };
    }

    // Their average; negative ms when any exchange went unanswered.
    static Wire mean(const Wire& a, const Wire& b)
    {
        if (a.ms < 0.0 || b.ms < 0.0)
            return {};
        return { (a.ms + b.ms) / 2.0, (a.cpuPercent + b.cpuPercent) / 2.0 };
    }
};

// The request phase against its floor: the plain client's exchanges (and,
// uploading, the pauses the editor keeps on purpose between them), measured
// around each run of the editor.
void runTransfer(benchmark::State& state, const Direction& direction)
{
    standin::ConsoleStandin console;
    if (!canRunWithConsole(state, console))
        return;
    const double paths = osc::allpathsCount;
    std::vector<double> request, floor, ratio, endPause, cpu, messageCpu, receiveCpu, floorCpu, cpuRatio, paced,
        pacedRatio, cpuPerNode, floorCpuPerNode, apartCpu, apartCpuPerNode;
#if JUCE_LINUX
    // The editor's transfer thread pauses with the same slack.
    prctl(PR_SET_TIMERSLACK, 1UL, 0UL, 0UL, 0UL);
#endif
    for (auto _ : state)
    {
        const Floors before = Floors::measure(console, direction.upload);
        Measured m;
        if (!transferOnce(console, direction, m))
        {
            state.SkipWithError("the transfer did not end");
            return;
        }
        const Floors after = Floors::measure(console, direction.upload);
        const Wire w = Floors::mean(before.plain, after.plain);
        const Wire p = Floors::mean(before.paced, after.paced);
        const Wire a = Floors::mean(before.apart, after.apart);
        if (w.ms < 0.0 || p.ms < 0.0 || a.ms < 0.0)
        {
            state.SkipWithError("the stand-in did not answer the plain client");
            return;
        }
        const double f = direction.upload ? w.ms + paths * perPathPauseMs + uploadFixedMs : w.ms;
        // Uploading, the client's share is spread over the pauses it does
        // not make, as the editor's is over those it makes.
        const double fCpu = w.cpuPercent * w.ms / f;
        if (direction.upload)
        {
            paced.push_back(p.ms + uploadFixedMs);
            pacedRatio.push_back(m.requestMs / paced.back());
        }
        else
        {
            apartCpu.push_back(a.cpuPercent);
            apartCpuPerNode.push_back(a.cpuPercent * a.ms * 10.0 / paths);
        }
        request.push_back(m.requestMs);
        floor.push_back(f);
        ratio.push_back(m.requestMs / f);
        endPause.push_back(m.endPauseMs);
        cpu.push_back(m.cpu.all);
        messageCpu.push_back(m.cpu.messageThread);
        receiveCpu.push_back(m.cpu.receiveThread);
        floorCpu.push_back(fCpu);
        cpuRatio.push_back(m.cpu.all / fCpu);
        // CPU time per node, which does not change with the speed: a share
        // of a core rises as the same work gets done sooner.
        cpuPerNode.push_back(m.cpu.all * m.requestMs * 10.0 / paths);
        floorCpuPerNode.push_back(w.cpuPercent * w.ms * 10.0 / paths);
        state.SetIterationTime(m.requestMs / 1000.0);
    }
    reportSpread(state, "request_ms", request);
    reportSpread(state, "floor_ms", floor);
    reportSpread(state, "ratio_to_floor", ratio);
    reportSpread(state, "paced_floor_ms", paced);
    reportSpread(state, "ratio_to_paced_floor", pacedRatio);
    reportSpread(state, "end_pause_ms", endPause);
    reportSpread(state, "request_cpu_percent", cpu);
    reportSpread(state, "request_cpu_message_thread_percent", messageCpu);
    reportSpread(state, "request_cpu_receive_thread_percent", receiveCpu);
    reportSpread(state, "floor_cpu_percent", floorCpu);
    reportSpread(state, "cpu_ratio_to_floor", cpuRatio);
    reportSpread(state, "request_cpu_us_per_node", cpuPerNode);
    reportSpread(state, "floor_cpu_us_per_node", floorCpuPerNode);
    reportSpread(state, "floor_apart_cpu_percent", apartCpu);
    reportSpread(state, "floor_apart_cpu_us_per_node", apartCpuPerNode);
}

void BM_TransferConsoleToEditor(benchmark::State& state) { runTransfer(state, consoleToEditor); }
void BM_TransferEditorToConsole(benchmark::State& state) { runTransfer(state, editorToConsole); }
void BM_TransferConsoleToEditorAfterStartUp(benchmark::State& state)
{
    runTransfer(state, consoleToEditorAfterStartUp);
}
void BM_TransferEditorToConsoleAfterStartUp(benchmark::State& state)
{
    runTransfer(state, editorToConsoleAfterStartUp);
}
} // namespace

BENCHMARK(BM_TransferConsoleToEditor)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_TransferEditorToConsole)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_TransferConsoleToEditorAfterStartUp)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_TransferEditorToConsoleAfterStartUp)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

BENCHMARK_MAIN();
