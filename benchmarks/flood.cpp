// A flood of valid echoes from the console's own address and port: the
// connected editor takes 100 000 parameter echoes a second for 30 s from the
// stand-in. It must keep the connection (its keep-alive goes on, it never
// goes offline), stay under 64 MB, and apply a good change sent after the
// flood within 1 s. That change is an effect type, which makes the editor
// ask for the slot's parameters: the request shows when it was applied (up to
// one 51 ms tick of the subscription thread later).
//   unshare -n bash -c 'ip link set lo up; xvfb-run -a ./bench_flood'
#include "editor_bench.h"

#include <osc/OscOutboundPacketStream.h>

#include <algorithm>

using namespace editorbench;

namespace
{
constexpr int floodSeconds = 30;
constexpr int perSecond = 100000;
constexpr int perMillisecond = perSecond / 1000;

template <class T> std::string message(const char* address, T value)
{
    char buffer[standin::ConsoleStandin::maxDatagram];
    osc::OutboundPacketStream stream(buffer, sizeof buffer);
    stream << osc::BeginMessage(address) << value << osc::EndMessage;
    return std::string(stream.Data(), stream.Size());
}

// Fader echoes of all 32 channels, each value different from the one before.
std::vector<std::string> floodEchoes()
{
    std::vector<std::string> echoes;
    for (int step = 0; step < 64; ++step)
        for (int ch = 1; ch <= 32; ++ch)
        {
            const std::string address = juce::String::formatted("/ch/%02d/mix/fader", ch).toStdString();
            echoes.push_back(message(address.c_str(), static_cast<float>((step * 37 + ch) % 64) / 63.0f));
        }
    return echoes;
}

// Sends the flood at the rate, for the time; the number sent.
int64_t flood(standin::ConsoleStandin& console, ProgramRun& editor, int64_t& peakRssKb)
{
    const std::vector<std::string> echoes = floodEchoes();
    const double start = nowMs();
    int64_t sent = 0;
    double nextSample = start;
    for (double now = start; now - start < floodSeconds * 1000.0; now = nowMs())
    {
        const auto due = static_cast<int64_t>((now - start) * perMillisecond);
        for (; sent < due; ++sent)
            console.sendRaw(echoes[static_cast<size_t>(sent) % echoes.size()]);
        if (now >= nextSample)
        {
            peakRssKb = std::max(peakRssKb, editor.statusKb("VmRSS"));
            nextSample = now + 250.0;
        }
        if (sent >= due)
            juce::Thread::sleep(1);
    }
    return sent;
}

void BM_FloodOfEchoes(benchmark::State& state)
{
    standin::ConsoleStandin console;
    if (!canRunWithConsole(state, console))
        return;
    for (auto _ : state)
    {
        const juce::File home = freshHome("r60-bench-flood");
        ProgramRun editor(editorProgram(), home, { "-i", "127.0.0.1", "-x" }, home.getChildFile("editor.log"));
        if (!waitUntil([&] { return console.countOf("/batchsubscribe") >= 5; }, 120000))
        {
            state.SkipWithError("the editor did not connect and transfer");
            return;
        }
        juce::Thread::sleep(1000);
        const int64_t settledKb = editor.statusKb("VmRSS");
        int64_t peakKb = settledKb;
        const uint32_t floodStart = juce::Time::getMillisecondCounter();
        const double sent = static_cast<double>(flood(console, editor, peakKb));
        const uint32_t floodEnd = juce::Time::getMillisecondCounter();

        int type = 0;
        console.getIndex("/fx/1/type", type);
        const uint32_t changed = juce::Time::getMillisecondCounter();
        console.sendRaw(message("/fx/1/type", static_cast<osc::int32>(type == 1 ? 2 : 1)));
        const CpuMeter after(editor);
        uint32_t requested = 0;
        const auto parametersAsked = [&] {
            for (const standin::Received& r : console.receivedWith("/node"))
                if (static_cast<int32_t>(r.timeMs - changed) >= 0 && r.arguments() == std::vector<std::string>{ "fx/1/par" })
                {
                    requested = r.timeMs;
                    return true;
                }
            return false;
        };
        const bool applied = waitUntil(parametersAsked, 10000);
        juce::Thread::sleep(2000);
        const double cpuAfter = after.percent();
        peakKb = std::max(peakKb, editor.statusKb("VmHWM"));

        // Connected all along: "/kremote" every 2 s, never the "/kinfo" of
        // an editor that lost the console.
        int keepAlives = 0;
        bool wentOffline = false;
        for (const standin::Received& r : console.received())
        {
            if (static_cast<int32_t>(r.timeMs - floodStart) < 0)
                continue;
            keepAlives += r.address == "/kremote" && static_cast<int32_t>(floodEnd - r.timeMs) >= 0 ? 1 : 0;
            wentOffline = wentOffline || r.address == "/kinfo";
        }
        editor.interrupt();
        editor.waitForExit(20000);
        home.deleteRecursively();

        state.counters["sent_per_s"] = sent / floodSeconds;
        state.counters["settled_rss_mb"] = static_cast<double>(settledKb) / 1024.0;
        state.counters["peak_rss_mb"] = static_cast<double>(peakKb) / 1024.0;
        state.counters["keepalives_in_flood"] = keepAlives;
        state.counters["connection_kept"] = wentOffline ? 0 : 1;
        state.counters["change_applied_ms"] = applied ? static_cast<double>(requested - changed) : -1.0;
        state.counters["cpu_after_flood_percent"] = cpuAfter;
    }
}
} // namespace

BENCHMARK(BM_FloodOfEchoes)->Unit(benchmark::kSecond)->Iterations(1);

BENCHMARK_MAIN();
