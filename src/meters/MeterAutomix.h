// The "Automix" page of the meter window: the console's automatic mixer on
// input channels 1 to 8. Per channel the strip fader with its level meter,
// the automix group as "X" and "Y" toggles, the weight as a fader and a text
// box, and the gain the automix takes off; two toggles switch the groups X
// and Y on as a whole. Unlike the level pages it edits, and it follows its
// records whichever tab is shown.
#pragma once

#include "widgets/buttoncontrol.h"
#include "widgets/fadercontrol.h"
#include "widgets/faderscale.h"
#include "widgets/gradmetercontrol.h"
#include "widgets/meterfadercontrol.h"
#include "widgets/textbox.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>

class Cparam;

class MeterAutomix : public juce::Component, public juce::Button::Listener
{
public:
    static constexpr int channels = 8;

    MeterAutomix();

    // The group toggles of the channels set the group; the others edit
    // their parameters themselves.
    void buttonClicked(juce::Button* b) override;

    // The group toggles show the channels' groups, without notification.
    void drawGroups();
    // Fill colours: strip faders in the scribble colour, weight faders in
    // their group's colour.
    void drawColors();
    // The group-enable toggle bound to p shows it, and the page repaints.
    void showGroupEnable(const Cparam* p);
    // The strip fader or weight control bound to p shows its value.
    void showControls(const Cparam* p);
    void setFaderMeter(int channel, float lin);
    // The gain in dB (-12 to 0); redrawn only when it changed.
    void setGain(int channel, float dB);
    // The gain meters back to -12 dB (the fader meters keep theirs).
    void initGainMeters();

    void resized() override;
    void paint(juce::Graphics& g) override;

    // The fill colour of group 0 (OFF), 1 (X) or 2 (Y).
    static juce::Colour groupColour(int group);
    // Channel k's scribble colour.
    static juce::Colour scribbleColour(int k);

    struct Channel
    {
        mFader fader{ 3 };
        kFader weight{ kFaderVertical };
        kTextbox weightBox;
        FaderScale scale{ 8 };
        gMeter gain{ 4 };
        gButton x;
        gButton y;
    };
    std::array<Channel, channels> strips;
    kButton enableX{ "X", juce::Colour(0xff63a9ff) };
    kButton enableY{ "Y", juce::Colour(0xff63a9ff) };

private:
    void bind(int k);
};
