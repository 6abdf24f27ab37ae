// Start-up of the real editor (offline, a first start with empty settings)
// beside an empty window of the framework, started the same way in turn:
// from the start to the main window shown, to the window shown at the size
// it keeps, to the first paint finished (the window's pixels, read from the
// display server, show what they show at the end), and to the moment the
// program goes quiet once shown (less than 10 ms of CPU in the next 300 ms),
// with the CPU used until then. The window is polled from outside with
// xdotool every few milliseconds until its size holds; the moments it
// showed, took that size and was painted come from the display server's
// events.
//   unshare -n bash -c 'ip link set lo up; xvfb-run -a -s "-screen 0 1920x1200x24" ./bench_startup'
// Aim: at most 1.5 x the empty window for the final size and the first
// paint finished.
#include "editor_bench.h"

#include "app/editor_process.h"

#include <X11/Xlib.h>
#include <X11/extensions/Xdamage.h>
#include <poll.h>

#include <atomic>
#include <map>
#include <mutex>
#include <thread>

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
    double paintedMs = -1.0;
    double quietMs = -1.0;
    double cpuMs = 0.0;
};

// The program's shown window with the title: its id, or empty.
std::string shownWindow(const ProgramRun& run, const char* title)
{
    const std::string ids = editor_process::runTool({ "xdotool", "search", "--onlyvisible", "--pid",
                                                      juce::String(run.pid), "--name", title });
    return ids.substr(0, ids.find('\n'));
}

juce::String geometryOf(const std::string& window)
{
    if (window.empty())
        return {};
    return juce::String(editor_process::runTool({ "xdotool", "getwindowgeometry", window }))
        .fromFirstOccurrenceOf("Geometry:", false, false)
        .trim();
}

// Watches the display server, from before the program starts, for the
// top-level windows and what is drawn on the screen (its damage extension,
// on the root window, which reports the drawing in every window below it).
// A window's first paint has finished when what was drawn into it covers
// all of it at its size of the moment. Its connection also keeps the
// server from resetting itself (as it does once its last client leaves)
// inside the timed start: a reset there would add some 50 ms to both
// programs and shrink every ratio.
class PaintWatch
{
public:
    PaintWatch() : display(XOpenDisplay(nullptr))
    {
        // A window can go away before the watch reaches it; the library's
        // default would end the benchmark for that.
        XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
        int errorBase = 0;
        if (display == nullptr || !XDamageQueryExtension(display, &damageEvent, &errorBase))
            return;
        const Window root = DefaultRootWindow(display);
        XSelectInput(display, root, SubstructureNotifyMask);
        XDamageCreate(display, root, XDamageReportRawRectangles);
        XSync(display, False);
        thread = std::thread([this] { watch(); });
    }

    ~PaintWatch()
    {
        stopping = true;
        if (thread.joinable())
            thread.join();
        if (display != nullptr)
            XCloseDisplay(display);
    }

    PaintWatch(const PaintWatch&) = delete;
    PaintWatch& operator=(const PaintWatch&) = delete;

    // When the window was first all painted (nowMs()); -1 when it was not
    // (yet).
    double paintedMs(const std::string& window) const { return timeOf(window, &Drawn::paintedMs); }

    // When the window was mapped (nowMs()); -1 when it was not (yet).
    double mappedMs(const std::string& window) const { return timeOf(window, &Drawn::mappedMs); }

    // When the window was last mapped or given a new size, whichever came
    // later (nowMs()): once its size holds, when it showed at that size;
    // -1 while it is not mapped.
    double finalSizeMs(const std::string& window) const
    {
        const double mapped = mappedMs(window);
        return mapped < 0.0 ? -1.0 : std::max(mapped, timeOf(window, &Drawn::sizedMs));
    }

    // What the watch saw of the window, for a failure's message.
    std::string seen(const std::string& window) const
    {
        const std::lock_guard<std::mutex> hold(lock);
        const auto found = windows.find(std::strtoul(window.c_str(), nullptr, 10));
        if (found == windows.end())
            return "window " + window + " not seen created";
        const Drawn& w = found->second;
        return "window " + window + " at " + w.onScreen.toString().toStdString() + ", drawn within "
               + w.drawn.getBounds().toString().toStdString();
    }

private:
    struct Drawn
    {
        juce::Rectangle<int> onScreen;
        juce::RectangleList<int> drawn; // in the window's own coordinates
        double paintedMs = -1.0;
        double mappedMs = -1.0;
        double sizedMs = -1.0;
    };

    double timeOf(const std::string& window, double Drawn::*when) const
    {
        const std::lock_guard<std::mutex> hold(lock);
        const auto found = windows.find(std::strtoul(window.c_str(), nullptr, 10));
        return found == windows.end() ? -1.0 : found->second.*when;
    }

    void watch()
    {
        pollfd connection{ ConnectionNumber(display), POLLIN, 0 };
        while (!stopping)
        {
            poll(&connection, 1, 50);
            while (XPending(display) > 0)
            {
                XEvent event;
                XNextEvent(display, &event);
                const std::lock_guard<std::mutex> hold(lock);
                handle(event);
            }
        }
    }

    void handle(const XEvent& event)
    {
        if (event.type == CreateNotify)
        {
            const XCreateWindowEvent& created = event.xcreatewindow;
            Drawn& w = windows[created.window];
            w.onScreen = { created.x, created.y, created.width, created.height };
            w.sizedMs = nowMs();
        }
        else if (event.type == MapNotify)
        {
            if (const auto found = windows.find(event.xmap.window); found != windows.end())
                found->second.mappedMs = nowMs();
        }
        else if (event.type == ConfigureNotify)
        {
            const XConfigureEvent& configured = event.xconfigure;
            if (const auto found = windows.find(configured.window); found != windows.end())
                placed(found->second, { configured.x, configured.y, configured.width, configured.height });
        }
        else if (event.type == damageEvent + XDamageNotify)
        {
            const auto& damage = reinterpret_cast<const XDamageNotifyEvent&>(event);
            const juce::Rectangle<int> area{ damage.area.x, damage.area.y, damage.area.width, damage.area.height };
            for (auto& [id, w] : windows)
                drawnInto(w, area);
        }
    }

    static void placed(Drawn& w, juce::Rectangle<int> onScreen)
    {
        if (onScreen.getWidth() != w.onScreen.getWidth() || onScreen.getHeight() != w.onScreen.getHeight())
            w.sizedMs = nowMs();
        w.onScreen = onScreen;
        if (!w.drawn.containsRectangle(onScreen.withZeroOrigin()))
            w.paintedMs = -1.0;
    }

    static void drawnInto(Drawn& w, juce::Rectangle<int> onScreen)
    {
        const auto part = onScreen.getIntersection(w.onScreen);
        if (part.isEmpty())
            return;
        w.drawn.add(part - w.onScreen.getPosition());
        if (w.paintedMs < 0.0 && w.drawn.containsRectangle(w.onScreen.withZeroOrigin()))
            w.paintedMs = nowMs();
    }

    Display* const display;
    int damageEvent = 0;
    std::atomic<bool> stopping{ false };
    mutable std::mutex lock;
    std::map<Window, Drawn> windows;
    std::thread thread;
};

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

// Times one start of the program; what did not happen within 30 s is
// named in failure.
bool startOnce(const char* program, const char* title, Startup& out, std::string& failure)
{
    const juce::File home = freshHome("r60-bench-startup");
    const PaintWatch paints;
    const double start = nowMs();
    ProgramRun run(program, home, {}, home.getChildFile("run.log"));
    std::vector<Sample> samples;
    // The window shown, its size until it holds still for 2 s, and the CPU
    // used all along.
    std::string window;
    while (nowMs() - start < 30000)
    {
        window = shownWindow(run, title);
        samples.push_back({ nowMs() - start, geometryOf(window), static_cast<double>(run.cpuNanoseconds()) / 1e6 });
        const Sample& last = samples.back();
        if (last.geometry.isNotEmpty() && out.shownMs < 0.0)
            out.shownMs = last.ms;
        const auto firstOfLast = std::find_if(samples.rbegin(), samples.rend(), [&](const Sample& s) {
                                     return s.geometry != last.geometry;
                                 }).base();
        if (last.geometry.isNotEmpty() && last.ms - firstOfLast->ms > 2000.0)
        {
            // The polls only say that the size holds; the display server's
            // events say when the window showed and took that size, without
            // the polls' lag of several milliseconds.
            if (const double mapped = paints.mappedMs(window); mapped >= 0.0)
                out.shownMs = mapped - start;
            if (const double sized = paints.finalSizeMs(window); sized >= 0.0)
                out.finalSizeMs = sized - start;
            if (const double painted = paints.paintedMs(window); painted >= 0.0)
                out.paintedMs = painted - start;
            if (quietAfter(samples, out.shownMs, out.quietMs, out.cpuMs))
                break;
        }
        juce::Thread::sleep(5);
    }
    run.interrupt();
    run.waitForExit(20000);
    home.deleteRecursively();
    const std::string what = std::string(title) + ": ";
    if (out.finalSizeMs < 0.0)
        failure = what + "the window did not show, did not keep its size or was not seen mapped";
    else if (out.paintedMs < 0.0)
        failure = what + "no paint seen to cover the whole window (" + paints.seen(window) + ")";
    else if (out.quietMs < 0.0)
        failure = what + "the program did not go quiet";
    return failure.empty();
}

void BM_Startup(benchmark::State& state)
{
    if (!canRunWithXdotool(state))
        return;
    std::vector<double> shown, finalSize, painted, quiet, cpu, finalRatio, paintedRatio, quietRatio;
    for (auto _ : state)
    {
        Startup editor, empty;
        std::string failure;
        if (!startOnce(R60_EMPTY_WINDOW_PROGRAM, "^Empty window$", empty, failure)
            || !startOnce(editorProgram(), "^R60 EDIT", editor, failure))
        {
            state.SkipWithError(failure.c_str());
            return;
        }
        shown.push_back(editor.shownMs);
        finalSize.push_back(editor.finalSizeMs);
        painted.push_back(editor.paintedMs);
        quiet.push_back(editor.quietMs);
        cpu.push_back(editor.cpuMs);
        finalRatio.push_back(editor.finalSizeMs / empty.finalSizeMs);
        paintedRatio.push_back(editor.paintedMs / empty.paintedMs);
        quietRatio.push_back(editor.quietMs / empty.quietMs);
        state.SetIterationTime(editor.quietMs / 1000.0);
    }
    reportSpread(state, "shown_ms", shown);
    reportSpread(state, "final_size_ms", finalSize);
    reportSpread(state, "painted_ms", painted);
    reportSpread(state, "quiet_ms", quiet);
    reportSpread(state, "cpu_ms", cpu);
    reportSpread(state, "final_size_ratio_to_empty_window", finalRatio);
    reportSpread(state, "painted_ratio_to_empty_window", paintedRatio);
    reportSpread(state, "quiet_ratio_to_empty_window", quietRatio);
}
} // namespace

BENCHMARK(BM_Startup)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

BENCHMARK_MAIN();
