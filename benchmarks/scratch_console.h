// What the file benchmarks start from: the console and editor trees at the
// factory state of model 0 and the file layer, in a settings folder of their
// own (the user's files are never touched); the folder goes at the end.
#pragma once

#include "model/application.h"
#include "model/builtin.h"
#include "model/fileio.h"
#include "model/local.h"
#include "model/root.h"
#include "model/settings.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

class ScratchConsole
{
public:
    explicit ScratchConsole(benchmark::State& state)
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
    }
    ~ScratchConsole() { juce::File(home).deleteRecursively(); }
    ScratchConsole(const ScratchConsole&) = delete;
    ScratchConsole& operator=(const ScratchConsole&) = delete;

    // The console tree as node lines, as a whole-console scene stores it.
    static std::string consoleText()
    {
        std::vector<char> text(4000000);
        int n = 0;
        for (const char* path : state_path)
            if (path[0] != '-')
                n = root->locateChild(path)->getAllParams(text.data(), n, 0, static_cast<int>(text.size()));
        return std::string(text.data(), static_cast<size_t>(n));
    }

    // Stores text as the file of that name below the base folder.
    void store(const char* name, const std::string& text) const
    {
        const juce::File f(fileio->basefolder + name);
        f.getParentDirectory().createDirectory();
        f.replaceWithData(text.data(), text.size());
    }

    char home[32] = "/tmp/r60-bench-XXXXXX";
    std::unique_ptr<Cfileio> fileio;
};
