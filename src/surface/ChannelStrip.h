// The lower strip of a strip column: scribble field, solo switch, DCA and
// mute-group membership, fader with its value box and level meter, automix
// group switch and the on switch. In bus view (the editor's bus master on a
// bus or on mono/centre) the fader edits the strip's send to that master
// instead, and a send-on switch takes the place of the on switch.
//
// The fader, its value box and the on and send-on switches are bound
// controls; the solo switch and the membership indicators keep their
// parameters unbound, since a click on them does more than toggle one value.
#pragma once

#include "pageapi/MainView.h"
#include "pageapi/StripAreaTarget.h"
#include "widgets/buttoncontrol.h"
#include "widgets/meterfadercontrol.h"
#include "widgets/namefield.h"
#include "widgets/textbox.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <memory>

class Cchannel;
class Cparam;

class ChannelStrip : public juce::Component, public ChannelStripTarget, private juce::Button::Listener
{
public:
    static constexpr int width = 47;
    static constexpr int height = 374;
    static constexpr int normalView = 16; // a bus value that shows the strip's own fader
    static constexpr int monoView = 17;

    // A strip built for strip 8 or above has no automix switch and must not
    // be bound to strips 0-7 later. The last flag has no use.
    ChannelStrip(MainView* owner, int strip, bool = false);
    ~ChannelStrip() override;

    // Binds everything to strip index 0-79 in the current bus view.
    void setParams(int strip);
    void processMessage(sMSG* record) override;
    // Recomputes the hard mute and the on switch's looks.
    void checkHardmute();

    void setFaderMeter(int channel, float value) override { fader.setMeter(channel, value); }
    void setAutomixGain(float dB) override;
    int shownStrip() const override { return strip; }
    void showBus(int busmaster) override;
    void layoutFader() override { fader.resized(); }

    void paint(juce::Graphics& g) override;
    void resized() override;

    MainView* const owner;
    int strip;
    int bus;
    bool selected = false;
    bool hardMuted = false;

    NameField scribble;
    kButton solo;
    std::array<gButton, 8> dcaIndicators;
    // The DCA colour each indicator was last coloured for (-1: none yet):
    // setting a button's colours costs more than comparing, and a transfer
    // or a preference change asks every strip to recolour many times.
    std::array<int, 8> dcaIndicatorColour;
    std::unique_ptr<gButton> automix; // strips 0-7 only
    kTextbox valueBox;
    mFader fader{ 0 };
    std::array<kButton, 6> muteIndicators;
    kButton onSwitch;
    iButton sendOn;

private:
    void buttonClicked(juce::Button* b) override;
    void soloClicked();
    void followSolo();
    void automixClicked();

    void bindChannel(Cchannel& channel);
    void bindFader(Cparam* level);
    void showDcaMembership();
    void showMuteMembership();
    void showAutomix();
    bool showOnOrFader(const Cparam* p);
    void showSelection();
    void ownRecord(const sMSG& record, Cparam* p, int kind);
    void anyRecord(const sMSG& record, Cparam* p, int kind);
    void colourFollowUp(const sMSG& record, const Cparam* p);
    void recolourDcaIndicator(int dca);
    // Colours the indicator for its DCA's colour; false when it had it.
    bool colourDcaIndicator(int dca);
    bool inBusView() const;
};

// The automix group switch texts: none, X, Y.
extern const char* const amix_txt[3];
