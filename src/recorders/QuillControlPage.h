// The card recorder page of the recorder window: the sessions and markers
// of the selected SD card, the transport, a timeline with locate and
// prelisten buttons, marker editing, the card's recording options, its USB
// interface mode and the SD card format command. It draws the position,
// session, card and transport displays from the tree and follows the
// records the window hands it; a tick every 50 ms repeats a held locate
// button, turns the activity picture and repaints.
#pragma once

#include "link/TickNeed.h"
#include "pageapi/ModuleTargets.h"

#include "widgets/buttoncontrol.h"
#include "widgets/combobox.h"
#include "widgets/table.h"
#include "widgets/textbox.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>

class MainView;

class QuillControl : public juce::Component,
                     public juce::Button::Listener,
                     public juce::Slider::Listener,
                     public juce::ComboBox::Listener,
                     public RecordTarget
{
public:
    // The transport buttons: the five of the shared numbering, then add
    // marker.
    static constexpr int transportCount = 6;
    static constexpr int addMarkerButton = 5;
    // The 'T' records of this type come every 50 ms.
    static constexpr int tickType = 3;

    explicit QuillControl(MainView* owner);
    ~QuillControl() override;

    void paint(juce::Graphics& g) override;
    void resized() override;
    void buttonClicked(juce::Button* b) override;
    void sliderValueChanged(juce::Slider* s) override;
    void comboBoxChanged(juce::ComboBox* c) override;
    void processMessage(sMSG* record) override;

    // A transport press, then the buttons of the present layout show the
    // new state.
    void urecButtonPressed(int button);
    void setUrecButtons(int state);
    void setMiniButtons(int state);

    // The heading of the session information, e.g. "SD-1 Session: 7 (2/2)".
    static juce::String getSessionText();
    // "59m, 59s " or "1h,  0m,  0s "; empty for no length.
    static juce::String getSessionLength();
    // "01:02:05:04" and "-1:02:05:04" for 3725040 ms.
    static juce::String positionText(int ms);
    static juce::String remainingText(int ms);
    // "44.1 kHz, 16 Channels " for rate 1 (0 is 48 kHz).
    static juce::String rateText(int rate, int channels);
    // The lists' cell texts: sessions newest first; markers "M<n>" and time.
    static juce::String sessionListCallback(int row, int column);
    static juce::String markerListCallback(int row, int column);

    bool isCompact() const { return compact.getToggleState(); }
    int animationFrame() const { return frame; }

    MainView* const owner;
    kTable sessions;
    kTable markers;
    kTextbox elapsed;
    kTextbox remaining;
    juce::Slider timeline{ juce::Slider::LinearHorizontal, juce::Slider::NoTextBox };
    holdButton locateBack;
    holdButton locateForward;
    holdButton prelisten;
    iButton deleteSession;
    iButton deleteMarker;
    iButton saveMarker;
    iButton compact;
    std::array<iButton, transportCount> transport;
    std::array<iButton, transportCount> mini;
    rButton playback;
    rButton routing;
    rButton select;
    rButton tracks;
    kCombobox usbMode;
    kButton format{ "Format", juce::Colour(0xff63a9ff) };

private:
    void buildTransport();
    void buildLists();
    void buildEditing();
    void buildOptions();
    void showTransport(std::array<iButton, transportCount>& set, int state);
    void layOutTransport();

    void deleteSelectedSession();
    void deleteSelectedMarker();
    void saveSelectedMarker();
    void prelistenChanged(bool pressed);
    int transportIndex(const juce::Button* b) const;

    void tick();
    // Held from a paint until a tick finds the page off screen.
    TickNeed ticks;
    bool handleTransportRecord(const Cparam* p);
    bool handleOptionRecord(const Cparam* p);
    bool handleListRecord(const Cparam* p);
    bool handleCardRecord(const Cparam* p);
    void refreshMarkersForMarkerTime(const Cparam* p);
    void showError(int code);
    void showFormatLabel();
    void compactChanged(int value);

    void paintPanels(juce::Graphics& g) const;
    void paintTitles(juce::Graphics& g) const;
    void paintInformation(juce::Graphics& g) const;
    void paintPosition(juce::Graphics& g) const;
    void paintCards(juce::Graphics& g) const;
    void paintMarkers(juce::Graphics& g) const;
    void paintSplit(juce::Graphics& g) const;

    int frame = 0;
};
