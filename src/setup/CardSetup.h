// The "Card" tab of the setup window: the installed expansion card's name
// and picture, and the settings that fit its type (interface, channel
// configuration, word clock, MADI mode, blocks and source, the SD card
// recorder's options, SD cards and format). Card settings are sent to the
// console as they change, since the message queue never sends "/-" paths.
#pragma once

#include "pageapi/ModuleTargets.h"

#include "widgets/buttoncontrol.h"
#include "widgets/combobox.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <initializer_list>

class CardSetup : public juce::Component,
                  public juce::ComboBox::Listener,
                  public juce::Button::Listener,
                  public RecordTarget
{
public:
    static constexpr int cardTypes = 14;
    // The installed card's description, by /-stat/kcardtype.
    static const char* const kcardtext[cardTypes];

    CardSetup();

    // Shows the controls of the installed card, binds and presses them all
    // and splits the MADI source into its two switches.
    void setActiveComponents();
    void paint(juce::Graphics& g) override;
    void resized() override;
    void comboBoxChanged(juce::ComboBox* box) override;
    void buttonClicked(juce::Button* b) override;
    void processMessage(sMSG* record) override;

    int cardType() const { return type; }

    kCombobox ufMode;
    kCombobox usbMode;
    kCombobox adatSync;
    kCombobox madiIn;
    kCombobox madiOut;
    rButton interfaceGroup;
    rButton wordClock;
    rButton madiMode;
    tButton fibre{ "fibre-optic (priority)", 0 };
    tButton coaxial{ "coaxial (redundancy)", 0 };
    rButton playback;
    rButton routing;
    rButton select;
    rButton tracks;
    kButton format{ "Format", juce::Colour(0xff63a9ff) };

private:
    void addCombo(kCombobox& box, std::initializer_list<const char*> items);
    bool handleTypeRecord(const Cparam* p, bool fromConsole);
    void showFormatLabel();
    void paintTexts(juce::Graphics& g) const;
    void paintCardMarks(juce::Graphics& g) const;

    int type = 0;
};
