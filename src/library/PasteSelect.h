// The channel paste pop-up: the seven scope toggles with "Select All",
// where the text comes from and where it goes, and the button that pastes
// it onto the selected strip. A text copied from a strip (source 0-71)
// pastes what the top bar's Copy took; source -1 pastes the channel preset
// read from a file, and then only the sections that file holds can be
// chosen.
#pragma once

#include "libchannel.h"

#include "widgets/buttoncontrol.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <memory>

class PasteSelect : public juce::Component, public juce::Button::Listener
{
public:
    static constexpr int width = 120;
    static constexpr int height = 246;
    static constexpr int fromFile = -1;

    explicit PasteSelect(int source);

    void paint(juce::Graphics& g) override;
    void resized() override;
    void buttonClicked(juce::Button* b) override;

    const int source;
    kButton selectAll;
    std::array<std::unique_ptr<tButton>, channel_scopes> scope;
    kButton action;

private:
    const Tchannelbuffer& buffer() const;
};
