// The "Preamps" tab of the Setup window: eight preamps at a time, chosen by
// block among the console's local inputs and the devices on its two AES50
// ports, with gain, phantom power and the picture of the device that holds
// them; and the four global preamp options, bits of /-prefs/haflags, three
// of which ask before they are turned on.
#pragma once

#include "model/os_msg.h"
#include "widgets/buttoncontrol.h"
#include "widgets/fadercontrol.h"
#include "widgets/faderscale.h"
#include "widgets/textbox.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <memory>

class Cparam;

// Turns option flag (2, 4 or 8) of /-prefs/haflags on once the user agreed,
// and tells the console while the link is up. Result unused.
int setuppreampopt_alert_callback(int flag);

class PreampSetup : public juce::Component, public juce::Button::Listener
{
public:
    static constexpr int strips = 8;
    static constexpr int blocks = 16;
    static constexpr int options = 4;

    PreampSetup();

    void paint(juce::Graphics& g) override;
    void resized() override;
    // The toggles act through their switches; nothing to do here.
    void buttonClicked(juce::Button*) override {}
    void processMessage(const sMSG* msg);

    // The block names for a console model number.
    static const char* const* blockNames(int model);
    // The first of the input numbers a block shows (0-based).
    static int firstInput(int block);
    // The device letter of the picture a block shows, 0 for none.
    static char deviceLetter(int block, int model);

    rButton& blockGroup() { return blockButtons; }
    tButton& option(int i) { return *optionToggles[static_cast<size_t>(i)]; }
    kFader& fader(int i) { return strip(i).fader; }
    kTextbox& valueBox(int i) { return strip(i).value; }
    iButton& phantom(int i) { return strip(i).phantom; }

private:
    struct Strip
    {
        FaderScale scale{ 0 };
        kFader fader{ kFaderVertical };
        kTextbox value;
        iButton phantom;
    };
    Strip& strip(int i) { return *stripParts[static_cast<size_t>(i)]; }
    void bindStrips();
    void showHaflags();
    void showHeadamp(const Cparam* p);
    void switchChanged(int i, const Cparam* sw);
    int shownBlock() const;

    rButton blockButtons;
    std::array<std::unique_ptr<tButton>, options> optionToggles;
    std::array<std::unique_ptr<Strip>, strips> stripParts;
};
