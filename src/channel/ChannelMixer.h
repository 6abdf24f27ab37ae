// The Mixer tab: a narrow column with the selected strip's scribble field
// and name, its two-bar level meter, and the bank buttons. Save and Load
// store the active bank's layout in a ".bnk" bank preset and read one back;
// Move lays the strip move pad over the strip area. Right of the column the
// page is black: on this tab the section lies behind the strip area, whose
// upper strips show in the editor's place.
#pragma once

#include "surface/MousePad.h"

#include "pageapi/MainView.h"
#include "widgets/buttoncontrol.h"
#include "widgets/gradmetercontrol.h"
#include "widgets/namefield.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

class Cuserbank;

class ChannelMixer : public juce::Component, public juce::Button::Listener
{
public:
    static constexpr int columnWidth = 43;
    static constexpr int padHeight = 660;
    // Banks 0-7 may be loaded; 8 is the computed DCA spill.
    static constexpr int dcaSpillBank = 8;

    explicit ChannelMixer(MainView* owner);
    ~ChannelMixer() override;
    ChannelMixer(const ChannelMixer&) = delete;
    ChannelMixer& operator=(const ChannelMixer&) = delete;

    void paint(juce::Graphics& g) override;
    void resized() override;
    void buttonClicked(juce::Button* b) override;

    // Removes the move pad, if one is open, and switches Move off.
    void resetChannelMove();

    NameField nameField;
    gMeter meter;
    MainView* const owner;
    iButton moveButton;
    iButton saveButton;
    iButton loadButton;
    std::unique_ptr<MousePad> pad;

private:
    void move(int bank);
    void save(int bank);
    void load(int bank);
};

// Writes bank's node to file as lines relative to the node, without a
// header line; false when the file cannot be written.
bool channelmixer_saveBank(const juce::File& file, int bank);
// Applies a bank preset file to bank 0-7 through the message queue;
// /-guiprefs/activebank is announced again once the whole file is applied
// (at once when nothing was read).
void channelmixer_loadBank(const juce::File& file, int bank);
