// The card recorder page repaints every 50 ms while it exists: painting it
// with a session of many markers, a spanning split and a running position
// must stay far above 20 frames per second.
#include "gui_main.h"
#include "recorders/QuillControlPage.h"
#include "trees.h"

#include "model/local.h"
#include "model/root.h"

#include <benchmark/benchmark.h>

#include <cstring>

namespace
{
// Measures a full repaint of the recorder page off screen. The trees are built first, the session,
// card and marker values are written into them, and only then is the page constructed. Each pass
// changes the elapsed time, hands the page a tick record and paints it into one reused image.
void setText(Cparam* p, const char* text) { p->setString(text, static_cast<int>(std::strlen(text))); }

void BM_cardRecorderPage(benchmark::State& state)
{
    buildTrees();
    Curechelper& u = *root->urec;
    u.sessionlen->setInt(3600000);
    u.sessionmax->setInt(20);
    u.sessionpos->setInt(12);
    u.sessionspan->setInt(2);
    u.sessionoffs->setInt(1200000);
    u.sd1state->setInt(1);
    u.sd2state->setInt(2);
    u.batterystate->setInt(1);
    setText(u.sd1info, "64GB, 12GB free");
    setText(u.sd2info, "32GB");
    setText(u.session[11]->name, "Saturday show");
    // Marker times rise with the index: index 2 gets 72001, and indexes up to 99 stay below the
    // 3600000 set as sessionlen.
    for (int k = 0; k < Curechelper::entries; ++k)
        u.marker[k]->time->setInt(36000 * k + 1);
    u.markermax->setInt(Curechelper::entries);
    local->urec->mpos->setInt(41);
    root->stat->urec->state->setInt(2);
    QuillControl page(nullptr);
    page.setSize(876, 470);
    juce::Image image(juce::Image::ARGB, page.getWidth(), page.getHeight(), true);
    sMSG tick;
    tick.kind = MSG_TICK;
    tick.type = QuillControl::tickType;
    int frame = 0;
    for (auto _ : state)
    {
        // Gives 37, 1037, 2037 and so on, so no pass shows the elapsed time of the one before.
        root->stat->urec->etime->setInt(1000 * frame + 37);
        ++frame;
        page.processMessage(&tick);
        juce::Graphics g(image);
        page.paintEntireComponent(g, false);
    }
    state.counters["frames/s"] = benchmark::Counter(static_cast<double>(frame), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_cardRecorderPage)->Unit(benchmark::kMillisecond);
} // namespace

R60_GUI_BENCHMARK_MAIN()
