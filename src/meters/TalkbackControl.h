// A "Talkback" page of the monitor window, for channel A (0) or B (1): the
// shared talkback settings, the channel's level, destinations, monitor dim
// and button mode, both talk buttons and the talkback meters. The
// destination toggles are bound to editor-side mirrors of the destination
// bits, which the page keeps in step with the channel's bit map.
//
// talk_button is the one talk rule of the editor: these pages, the main
// section's talk buttons and the talk key commands all go through it.
#pragma once

#include "MonitorPanels.h"

#include "widgets/buttoncontrol.h"
#include "widgets/gradmetercontrol.h"

#include "model/os_msg.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <memory>

class Cparam;
class Ctalkscn;

// Talkback talkback & 1 (0 A, 1 B) pressed (true) or released: works out
// the channel's talk switch from its latch mode and the enable switch,
// stores it, and while connected sends it to the console, also when it did
// not change.
void talk_button(int talkback, bool pressed);

class TalkbackControl : public juce::Component, public juce::Button::Listener
{
public:
    static constexpr int destinationCount = 18;
    static constexpr int meterBatch = 11;

    explicit TalkbackControl(int talkbackIndex);

    void paint(juce::Graphics& g) override;
    void resized() override;
    // A talk button: pressed while it is down, released when the press ends.
    void buttonClicked(juce::Button* b) override;
    void processMessage(sMSG* record);

    // The channel of this page, and mirror k of its destination bits.
    Ctalkscn& channel() const;
    Cparam* mirror(int k) const;

    const int t;
    gMeter reductionMeter{ 3 };
    gMeter levelMeter{ 1 };
    std::array<std::unique_ptr<tButton>, destinationCount> destinations;
    monitorpanel::FaderGroup level{ 6 };
    kButton enable;
    talkButton talkA;
    talkButton talkB;
    kButton ext;
    kButton autoDim;
    kButton latch;

private:
    void processNotice(Cparam* p, int type);
};
