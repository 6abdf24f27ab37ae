// Offline recall of a stored scene of the whole console: the file read, the
// undo snapshot, the recall safes' line filter and the queue thread applying
// the text to the tree, in lines per second. Two scenes that differ in every
// strip's name and fader take turns, so every recall changes the tree.
#include "model/application.h"
#include "model/builtin.h"
#include "model/fileio.h"
#include "model/local.h"
#include "model/os_msg.h"
#include "model/preset.h"
#include "model/root.h"
#include "model/settings.h"
#include "show/scenes.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace
{
class CountingOwner : public CqueueOwner
{
public:
    void postRecord(const sMSG&) override {}
};

// The console tree as a scene file: header line, then every node line.
int storeScene(int scene)
{
    std::vector<char> text(4000000);
    int n = 0;
    for (const char* path : state_path)
        if (path[0] != '-')
            n = root->locateChild(path)->getAllParams(text.data(), n, 0, static_cast<int>(text.size()));
    std::string file(Cfileio::headerSize, ' ');
    Cfileio::composeHeader(root->pcshow->showfile->scenes[scene], file.data());
    file.append(text.data(), static_cast<size_t>(n));
    const juce::File target = settings_folder().getParentDirectory().getChildFile(Cfileio::sceneFilename(scene));
    target.getParentDirectory().createDirectory();
    target.replaceWithData(file.data(), file.size());
    int lines = 0;
    for (int i = 0; i < n; ++i)
        lines += text[static_cast<size_t>(i)] == '\n' ? 1 : 0;
    return lines;
}

void changeEveryStrip(int round)
{
    for (Cchannel* strip : root->strips)
    {
        const std::string name = "S" + std::to_string(round) + "-" + std::to_string(strip->index);
        strip->config->nameText->setString(name.c_str(), static_cast<int>(name.size()));
        strip->mix->fader->setInt(round * 100 + strip->index);
    }
}

void waitUntilApplied(const CmessageQueue& queue)
{
    for (int settled = 0; settled < 3;)
    {
        settled = queue.waiting() == 0 ? settled + 1 : 0;
        juce::Thread::sleep(1);
    }
}
} // namespace

// The two scenes stored in a settings folder of its own (the user's files
// are never touched), the trees and the file layer; lines per scene.
class Bench
{
public:
    explicit Bench(benchmark::State& state)
    {
        if (mkdtemp(home) == nullptr)
        {
            state.SkipWithError("no scratch folder");
            return;
        }
        setenv("HOME", home, 1);
        root = new Croot();
        root->createPath();
        local = new Clocal();
        local->createPath();
        state_initUndo();
        consoleinit_apply(root, 0);
        fileio = std::make_unique<Cfileio>();
        worker = std::make_unique<Preset>(fileio.get());
        preset = worker.get();
        app_hooks.checkSceneLine = scenes_checkLine;
        scenes_initializeConsoleShowData();
        changeEveryStrip(1);
        lines = storeScene(1);
        changeEveryStrip(2);
        storeScene(2);
    }
    ~Bench()
    {
        ui::qmain = nullptr;
        preset = nullptr;
        juce::File(home).deleteRecursively();
    }
    Bench(const Bench&) = delete;
    Bench& operator=(const Bench&) = delete;

    void report(benchmark::State& state) const
    {
        state.counters["lines/s"] =
            benchmark::Counter(static_cast<double>(state.iterations()) * lines, benchmark::Counter::kIsRate);
    }

    char home[32] = "/tmp/r60-bench-XXXXXX";
    std::unique_ptr<Cfileio> fileio;
    std::unique_ptr<Preset> worker;
    int lines = 0;
};

// The whole road: the queue thread applies the text one line per turn.
static void BM_OfflineSceneRecall(benchmark::State& state)
{
    Bench bench(state);
    CountingOwner owner;
    auto queue = std::make_unique<CmessageQueue>(&owner, root);
    ui::qmain = queue.get();
    queue->startThread();
    int scene = 1;
    for (auto _ : state)
    {
        bench.fileio->loadScene(scene);
        waitUntilApplied(*queue);
        scene = 3 - scene;
    }
    bench.report(state);
    queue->stopThread(2000);
}
BENCHMARK(BM_OfflineSceneRecall)->Unit(benchmark::kMillisecond)->UseRealTime();

// The file layer's share: read, undo snapshot and line filter, up to the
// posted text block.
static void BM_SceneRecallFileLayer(benchmark::State& state)
{
    Bench bench(state);
    CmessageQueue queue(nullptr, root);
    ui::qmain = &queue;
    int scene = 1;
    for (auto _ : state)
    {
        bench.fileio->loadScene(scene);
        sMSG m;
        while (queue.takeMessage(m))
            if (m.kind == MSG_TEXTBLOCK)
                sTextBlock::release(static_cast<sTextBlock*>(m.payload));
        scene = 3 - scene;
    }
    bench.report(state);
}
BENCHMARK(BM_SceneRecallFileLayer)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
