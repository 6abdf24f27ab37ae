// The channel preset pop-up of the top bar's Save and Load buttons: two
// action buttons (scene, channel preset) and, when saving, the seven scope
// switches of a channel preset with "Select All". What the action buttons
// do belongs to the libraries (topbar_hooks.presetAction).
#pragma once

#include "widgets/buttoncontrol.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <memory>

class PresetSelect : public juce::Component, public juce::Button::Listener
{
public:
    static constexpr int width = 120;
    static constexpr int saveHeight = 246;
    static constexpr int loadHeight = 68;
    static constexpr int scopes = 7;
    static const char* const scopeLabels[scopes];

    PresetSelect(int load, int tab);

    void paint(juce::Graphics& g) override;
    void resized() override;
    void buttonClicked(juce::Button* b) override;

    const int load;
    const int tab;
    std::array<kButton, 2> actions;
    // Saving only.
    std::array<std::unique_ptr<tButton>, scopes> scope;
    std::unique_ptr<kButton> selectAll;
};
