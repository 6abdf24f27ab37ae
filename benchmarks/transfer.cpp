// Full-state transfer of the real program against the console stand-in, in
// each direction, next to its wire floor measured in the same run: the same
// request/answer exchanges made one after another by a plain client, plus the
// pauses the transfer keeps on purpose (1 ms per uploaded path, the 500 ms
// at its end). Also the editor's CPU share while it transfers.
//   unshare -n bash -c 'ip link set lo up; xvfb-run -a ./bench_transfer'
// Aims: console to editor at most 1.5 x its floor, editor to console at most
// 1.1 x, CPU under 30 % of a core.
#include "editor_bench.h"

#include "link/allpaths.h"

#include <osc/OscOutboundPacketStream.h>

using namespace editorbench;

namespace
{
constexpr double endPauseMs = 500.0;
// The stand-in stamps arrivals in whole milliseconds.
constexpr uint32_t endPauseStampMs = 499;
// Computer to console: the 10 ms start, the undo point and the 21 values sent
// after the nodes, 1 ms each.
constexpr double uploadFixedMs = 10.0 + 1.0 + 21.0;
constexpr double perPathPauseMs = 1.0;

struct Direction
{
    const char* option;
    const char* firstAddress; // what the editor sends first in the transfer
    bool upload;
};
const Direction consoleToEditor{ "-x", "/node", false };
const Direction editorToConsole{ "-p", "/-action/undopt", true };

std::string message(const char* address, const std::string& argument)
{
    char buffer[standin::ConsoleStandin::maxDatagram];
    osc::OutboundPacketStream stream(buffer, sizeof buffer);
    stream << osc::BeginMessage(address) << argument.c_str() << osc::EndMessage;
    return std::string(stream.Data(), stream.Size());
}

// The exchanges of one transfer, as a plain client makes them one at a time:
// "/node" for every path (and the last "-prefs/card"), or "/" with every
// node's text line. Their total time in ms, or a negative value when one went
// unanswered.
double wireMs(const standin::ConsoleStandin& console, bool upload)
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
    juce::DatagramSocket client(false);
    if (!client.bindToPort(0, "127.0.0.1"))
        return -1.0;
    char reply[2048];
    juce::String host;
    int port = 0;
    const double start = nowMs();
    for (const std::string& e : exchanges)
    {
        client.write("127.0.0.1", console.getPort(), e.data(), static_cast<int>(e.size()));
        if (client.waitUntilReady(true, 1000) != 1 || client.read(reply, sizeof reply, false, host, port) <= 0)
            return -1.0;
    }
    return nowMs() - start;
}

struct Measured
{
    double transferMs = 0.0;
    double cpuPercent = 0.0;
};

// One start of the editor that transfers in the direction; false when the
// transfer did not come to its end.
bool transferOnce(standin::ConsoleStandin& console, const Direction& direction, Measured& out)
{
    console.clearReceived();
    const juce::File home = freshHome("r60-bench-transfer");
    ProgramRun editor(editorProgram(), home, { "-i", "127.0.0.1", direction.option },
                      home.getChildFile("editor.log"));
    if (!waitUntil([&] { return console.countOf(direction.firstAddress) > 0; }, 30000))
        return false;
    const CpuMeter cpu(editor);
    // The end: the default meter batches requested after the final pause
    // (pages may ask for meter batches of their own while the records of the
    // transfer reach them).
    const auto endOf = [](const std::vector<standin::Received>& record, uint32_t& end) {
        uint32_t showdump = 0;
        return arrival(record, "/showdump", 0, showdump) &&
               arrival(record, "/batchsubscribe", showdump + endPauseStampMs, end);
    };
    const auto ended = [&] {
        uint32_t end = 0;
        return console.countOf("/showdump") > 0 && endOf(console.received(), end);
    };
    if (!waitUntil(ended, 120000))
        return false;
    out.cpuPercent = cpu.percent();
    const auto record = console.received();
    uint32_t first = 0, end = 0;
    arrival(record, direction.firstAddress, 0, first);
    endOf(record, end);
    out.transferMs = static_cast<double>(end - first);
    editor.interrupt();
    editor.waitForExit(20000);
    home.deleteRecursively();
    return true;
}

void runTransfer(benchmark::State& state, const Direction& direction)
{
    standin::ConsoleStandin console;
    if (!canRunWithConsole(state, console))
        return;
    const double wire = wireMs(console, direction.upload);
    if (wire < 0.0)
    {
        state.SkipWithError("the stand-in did not answer the plain client");
        return;
    }
    const double paths = osc::allpathsCount;
    const double floor = direction.upload ? wire + paths * perPathPauseMs + uploadFixedMs + endPauseMs
                                          : wire + endPauseMs;
    double total = 0.0, cpu = 0.0;
    for (auto _ : state)
    {
        Measured m;
        if (!transferOnce(console, direction, m))
        {
            state.SkipWithError("the transfer did not end");
            return;
        }
        total += m.transferMs;
        cpu += m.cpuPercent;
        state.SetIterationTime(m.transferMs / 1000.0);
    }
    const auto runs = static_cast<double>(state.iterations());
    state.counters["wire_round_trip_ms"] = wire / (direction.upload ? paths : paths + 1.0);
    state.counters["floor_ms"] = floor;
    state.counters["transfer_ms"] = total / runs;
    state.counters["ratio_to_floor"] = total / runs / floor;
    state.counters["cpu_percent"] = cpu / runs;
}

void BM_TransferConsoleToEditor(benchmark::State& state) { runTransfer(state, consoleToEditor); }
void BM_TransferEditorToConsole(benchmark::State& state) { runTransfer(state, editorToConsole); }
} // namespace

BENCHMARK(BM_TransferConsoleToEditor)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_TransferEditorToConsole)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

BENCHMARK_MAIN();
