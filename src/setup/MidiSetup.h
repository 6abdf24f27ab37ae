// The "Midi Control" tab of the setup window: on the left the control
// surface (the remote switch, which strips the surface follows, the MIDI
// input and output devices), on the right the console's own MIDI interface
// flags. Its record reactions are where the remote is switched on and off.
#pragma once

#include "widgets/buttoncontrol.h"
#include "widgets/combobox.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <memory>

struct sMSG;
class Cparam;

class MidiSetup : public juce::Component, public juce::Button::Listener, public juce::ComboBox::Listener
{
public:
    static constexpr int flagCount = 14;

    MidiSetup();
    ~MidiSetup() override;

    // Refills the device lists and reopens the stored devices.
    void getMidiDevices();
    void comboBoxChanged(juce::ComboBox* box) override;
    // The toggles act through their parameters.
    void buttonClicked(juce::Button*) override {}
    void paint(juce::Graphics& g) override;
    void resized() override;
    // Every record of the setup window's dispatch, on the message thread.
    void processMessage(const sMSG* msg);

    kButton& remoteSwitch() { return enable; }
    kCombobox& bankBox() { return bank; }
    juce::ComboBox& inputBox() { return input; }
    juce::ComboBox& outputBox() { return output; }
    // The toggle of flag b, null for the flag without one.
    tButton* flagToggle(int b) const { return toggles[static_cast<size_t>(b)].get(); }

private:
    void remoteChanged();
    void ioenableChanged();
    void flagChanged(int b);
    void redefineBank();
    void chooseDevice(juce::ComboBox& box, const juce::StringArray& names, Cparam* stored);

    kButton enable{ "Enable", juce::Colour(0xff63a9ff) };
    kCombobox bank;
    juce::ComboBox input;
    juce::ComboBox output;
    juce::StringArray inputNames;
    juce::StringArray outputNames;
    std::array<std::unique_ptr<tButton>, flagCount> toggles;
};
