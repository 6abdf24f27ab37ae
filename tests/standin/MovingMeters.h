// Meter levels that keep moving, for runs that watch the editor draw its
// meters: every 50 ms each value of every meter batch takes the next step
// of a slow sweep between silence and full scale, each value a little
// behind the one before, as programme material moves a desk's meters.
#pragma once

#include "standin/ConsoleStandin.h"

#include <juce_core/juce_core.h>

#include <cmath>
#include <vector>

namespace standin
{
class MovingMeters : private juce::Thread
{
public:
    explicit MovingMeters(ConsoleStandin& c) : juce::Thread("moving meters"), console(c) { startThread(); }
    ~MovingMeters() override { stopThread(2000); }

private:
    void run() override
    {
        for (int step = 0; !threadShouldExit(); ++step)
        {
            for (int batch = 0; batch < meterBatches; ++batch)
            {
                std::vector<float> values(static_cast<size_t>(batchSize[static_cast<size_t>(batch)]));
                for (size_t i = 0; i < values.size(); ++i)
                {
                    // A sweep of about 3 s over 60 dB.
                    const double phase = 0.1 * step + 0.3 * static_cast<double>(i);
                    values[i] = static_cast<float>(std::pow(10.0, -3.0 * (0.5 + 0.5 * std::sin(phase))));
                }
                console.setMeterValues(batch, values);
            }
            wait(50);
        }
    }

    ConsoleStandin& console;
};
} // namespace standin
