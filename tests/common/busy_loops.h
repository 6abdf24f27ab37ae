// Endless loops that keep the machine's cores busy while a test watches the
// program behave as on a loaded machine.
#pragma once

#include <juce_core/juce_core.h>

#include <memory>
#include <vector>

// As many endless loops ("yes", its output thrown away) as asked for, ended
// by their process ids when the object goes.
class BusyLoops
{
public:
    explicit BusyLoops(int count)
    {
        for (int i = 0; i < count; ++i)
        {
            auto loop = std::make_unique<juce::ChildProcess>();
            if (loop->start("yes", 0))
                loops.push_back(std::move(loop));
        }
    }
    ~BusyLoops()
    {
        for (auto& loop : loops)
            loop->kill();
    }
    BusyLoops(const BusyLoops&) = delete;
    BusyLoops& operator=(const BusyLoops&) = delete;
    size_t size() const { return loops.size(); }

private:
    std::vector<std::unique_ptr<juce::ChildProcess>> loops;
};
