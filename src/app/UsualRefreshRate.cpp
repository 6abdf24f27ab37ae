#include "UsualRefreshRate.h"

namespace refreshrate
{
bool fillMissing(juce::Array<juce::Displays::Display>& displays)
{
    bool changed = false;
    for (juce::Displays::Display& display : displays)
        if (juce::roundToInt(display.verticalFrequencyHz.value_or(0.0)) == 0)
        {
            display.verticalFrequencyHz = usualHz;
            changed = true;
        }
    return changed;
}

bool fillMissingOnDesktop()
{
    // The desktop hands its displays out read-only, but they are plain data
    // it owns, and each window reads the rate afresh whenever it is placed.
    auto& displays = const_cast<juce::Displays&>(juce::Desktop::getInstance().getDisplays());
    return fillMissing(displays.displays);
}

void KeepingWindow::parentSizeChanged()
{
    fillMissingOnDesktop();
    juce::DocumentWindow::parentSizeChanged();
}
} // namespace refreshrate
