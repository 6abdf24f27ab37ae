// The Config tab: the input end of the selected strip's signal path. Source,
// gain (or the digital trim where the editor may not adjust the head amp),
// phantom power, polarity, low cut, the input delay shown in milliseconds,
// feet and metres, the insert (on, pre or post, which effects slot side or
// auxiliary pair) and the stereo link with the neighbouring strip. A strip
// without one of these hides its controls.
#pragma once

#include "channel/ChannelInputfield.h"
#include "channel/ChannelPage.h"
#include "channel/InsertList.h"

#include "pageapi/MainView.h"
#include "widgets/buttoncontrol.h"
#include "widgets/combobox.h"
#include "widgets/fadercontrol.h"
#include "widgets/faderscale.h"
#include "widgets/textbox.h"

#include <juce_gui_basics/juce_gui_basics.h>

class Cchannel;
class Cheadamp;

class ChannelConfig : public juce::Component, public ChannelPage, public juce::Button::Listener
{
public:
    explicit ChannelConfig(MainView* owner);

    void setParams(int strip) override;
    void processMessage(sMSG* record) override;
    juce::Component* headerNameField() override { return &header.nameField; }

    void paint(juce::Graphics& g) override;
    void resized() override;
    void buttonClicked(juce::Button* b) override; // the link button

    MainView* const owner;
    int strip = -1;       // none until the first binding
    int insertCode = -1;  // effect shown as the insert picture
    int insertSlot = -1;  // effects slot 0-7 the insert selects (8-10 aux pairs)

    ChannelInputfield header;
    iButton linkButton;
    iButton phantomButton;
    iButton polarityButton;
    iButton lowcutButton;
    iButton delayButton;
    iButton prepostButton;
    iButton insertOnButton;
    iButton beforeIndicator;
    iButton afterIndicator;
    kFader gainFader{ kFaderVertical };
    kFader trimFader{ kFaderVertical };
    kFader lowcutFader{ kFaderVertical };
    kFader delayFader{ kFaderVertical };
    kTextbox gainBox;
    kTextbox trimBox;
    kTextbox lowcutBox;
    kTextbox delayBox;
    kTextbox feetBox;
    kTextbox metresBox;
    FaderScale gainScale{ 0 };
    FaderScale trimScale{ 2 };
    FaderScale lowcutScale{ 3 };
    FaderScale delayScale{ 11 };
    kCombobox sourceList;
    InsertList insertList;

private:
    Cchannel* channel() const;
    void bindLevels(Cheadamp* headamp);
    void bindDelay();
    void bindLink();
    void bindInsert();
    void bindLists();
    // A fader and the parts that go with it: value box and scale.
    void bindFader(kFader& fader, kTextbox& box, FaderScale& scale, Cparam* p);
    void showButtons(const Cparam* p);
    bool showFaders(const Cparam* p);
    void copyDelay(int index);
    void paintStatus(juce::Graphics& g);

    juce::Image status[10]; // phantom, delay, low cut, gate, dynamics: unlit, lit
    juce::Image eqStatus[2];
};
