// What an effect window shows: the slot's left side panel, its editor and
// its right side panel side by side. The three belong to the slot, not to
// this component, and outlive it.
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

class CEffectComponent : public juce::Component
{
public:
    static constexpr int width = 854;
    static constexpr int height = 242;

    explicit CEffectComponent(int fx);
    // Detaches the slot's editor and side panels without deleting them.
    ~CEffectComponent() override;
    CEffectComponent(const CEffectComponent&) = delete;
    CEffectComponent& operator=(const CEffectComponent&) = delete;

    void paint(juce::Graphics& g) override;
    void resized() override;

    const int fx;
};
