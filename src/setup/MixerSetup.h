// The "Mixer" tab of the Setup window: the console's global preferences
// (sample rate, clock source, show-control mode, panning, scene, mute and
// link behaviour), the editor's own confirmation and view preferences, and
// the one-shot actions: initialise the console, the show data or the
// libraries, save the console's state as a custom boot file, and set the
// console's clock.
#pragma once

#include "link/TickNeed.h"
#include "model/os_msg.h"
#include "widgets/buttoncontrol.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include <vector>

class Cparam;

// The radio-group callbacks: the pressed position is stored already; the
// console hears the choice at once while the link is up. Results unused.
int cbSetClockrate(int index);
int cbSetClocksource(int index);
int cbSetShowcontrol(int index);

class MixerSetup : public juce::Component, public juce::Button::Listener, public juce::ComboBox::Listener
{
public:
    enum InitItem
    {
        initMixer = 1,
        initShowData = 2,
        initLibraries = 3
    };
    static constexpr const char* bootEntryName = "CustomBootState";

    MixerSetup();

    void paint(juce::Graphics& g) override;
    void resized() override;
    void buttonClicked(juce::Button* b) override;
    void comboBoxChanged(juce::ComboBox* c) override;
    // Stores the console's state as a scene file the console boots from.
    void saveAsBootScene();
    // A record of the dispatch: ticks keep the clock current, change
    // records refresh the controls and send the console-side preferences.
    void processMessage(const sMSG* msg);

    // The date and time as the page shows them.
    static juce::String clockText(const juce::Time& t, bool twelveHour);

    rButton& clockRate() { return clock_rate; }
    rButton& syncConf() { return sync_conf; }
    rButton& showControl() { return show_control; }
    rButton& panMode() { return pan_mode; }
    tButton& toggle(const juce::String& label);
    juce::ComboBox& initBox() { return initialize; }
    kButton& createButton() { return create; }
    juce::ToggleButton& noPopUpToggle() { return noPopUp; }
    kButton& syncMixerButton() { return syncMixer; }

private:
    void addToggles();
    void showToggles(const Cparam* p, int nodeKind, bool fromConsole);
    void initializeMixer();
    void initializeShowData();
    void initializeLibraries();

    rButton clock_rate;
    rButton sync_conf;
    rButton show_control;
    rButton pan_mode;
    std::vector<std::unique_ptr<tButton>> toggles;
    juce::ComboBox initialize;
    kButton create{ "Create", juce::Colour(0xff63a9ff) };
    juce::ToggleButton noPopUp{ "NoPopUp" };
    kButton syncMixer{ "Sync Mixer", juce::Colour(0xff63a9ff) };
    tButton onConnect{ "OnConnect", 0 };
    // Held from a paint until a tick finds the page off screen.
    TickNeed clockTicks;
};
