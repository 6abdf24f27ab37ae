// The preset pop-up of the top bar's store and recall buttons. Storing
// (mode 0): "Save as scene" (the whole console state as a scene file) and
// "Save as preset" (the selected strip as a ".chn" file by channel scope),
// with the seven scope toggles and "Select All". Recalling (mode 1): "Load
// scene" and "Load preset". An action closes the pop-up before it runs.
#pragma once

#include "libchannel.h"

#include "widgets/buttoncontrol.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <memory>

class PresetSelect : public juce::Component, public juce::Button::Listener
{
public:
    static constexpr int width = 120;
    static constexpr int storeHeight = 246;
    static constexpr int recallHeight = 68;

    // page: the channel editor's page when the pop-up was asked for.
    PresetSelect(int mode, int page);

    void paint(juce::Graphics& g) override;
    void resized() override;
    void buttonClicked(juce::Button* b) override;

    const int mode;
    const int page;
    std::array<kButton, 2> actions; // top, bottom
    // Storing only.
    std::array<std::unique_ptr<tButton>, channel_scopes> scope;
    std::unique_ptr<kButton> selectAll;

private:
    static void act(int mode, int action);
};
