// The Main tab: how the shown strip feeds the main buses (its main stereo
// and mono/centre assignments, pan or balance, mono/centre level), the
// console's panning mode, and three meters that predict what the strip
// sends to the left, mono/centre and right buses; beside that its DCA and
// mute-group memberships with the two membership grids and, on channels 1
// to 8, the automix group, weight and gain. An effects return whose effect
// is used as an insert has no main-bus controls here.
#pragma once

#include "channel/ChannelInputfield.h"
#include "channel/ChannelPage.h"

#include "pageapi/MainView.h"
#include "widgets/buttoncontrol.h"
#include "widgets/fadercontrol.h"
#include "widgets/faderscale.h"
#include "widgets/gradmetercontrol.h"
#include "widgets/meterfadercontrol.h"
#include "widgets/textbox.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>

class ChannelMain : public juce::Component, public juce::Button::Listener, public ChannelPage
{
public:
    static constexpr int dcaGroups = 8;
    static constexpr int muteGroups = 6;

    explicit ChannelMain(MainView* owner);

    void processMessage(sMSG* record) override;
    void setParams(int strip) override;
    juce::Component* headerNameField() override { return &inputfield.nameField; }
    // What the strip contributes to the left, mono/centre and right main
    // buses per unit of its post-fader level; the gain meters' faders show
    // it at the strip's fader level.
    void setChannelGains();

    void buttonClicked(juce::Button* b) override;
    void paint(juce::Graphics& g) override;
    void resized() override;

    // The gain meters, left to right.
    enum GainMeter
    {
        gainLeft,
        gainMono,
        gainRight
    };

    MainView* const owner;
    iButton stereoToggle;
    iButton monoToggle;
    kTextbox panBox;
    kFader panFader{ kFaderVertical };
    mFader monoLevel{ 3 };
    std::array<mFader, 3> gainMeters{ { mFader(4), mFader(4), mFader(4) } };
    rButton panMode;
    kTextbox monoBox;
    FaderScale weightScale{ 8 };
    kFader weightFader{ kFaderVertical };
    gMeter amixMeter{ 4 };
    kTextbox weightBox;
    gButton amixX;
    gButton amixY;
    std::array<gButton, dcaGroups> dcaButtons;
    std::array<kButton, muteGroups> muteButtons;
    iButton dcaGrid;
    iButton muteGrid;
    ChannelInputfield inputfield;
    int strip = 0;
    float gL = 0.0f;
    float gM = 0.0f;
    float gR = 0.0f;
    bool insertedReturn = false;

private:
    // True for an effects return whose effect slot takes its side as an
    // insert.
    static bool isInsertedReturn(int strip);
    void bindMainBus();
    void showGroups();
    void colourDca(int k);
    void bindAutomix();
    void showAutomixGain(const short* values);
    bool refreshMainBus(const Cparam* p);
    void flipBit(Cparam* mask, int bit);
};

// The gain meters' fader index (0-161, the fader law's scale) of a linear
// level.
int channelmain_levelIndex(float lin);
