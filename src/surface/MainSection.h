// The top bar: the column of master controls at the right of the strip area.
// Tool-window buttons, the show-control block, channel preset and copy/paste
// buttons, the recorder block, automix and mute-group switches, clear solo,
// talkback, the 18 master-select buttons and the master strip with its
// equaliser curve, dynamics curve and pan bar. In compact mode it is 51
// pixels wide and keeps only the window buttons that matter most.
//
// The mute-group and automix buttons are bound to their switches; the EQ
// and dynamics overlays only carry the master's switch to show it, and a
// click on them selects the master strip's page instead.
#pragma once

#include "surface/ChannelStrip.h"

#include "pageapi/MainView.h"
#include "widgets/buttoncontrol.h"
#include "widgets/dyngraph.h"
#include "widgets/eq_curve.h"
#include "widgets/fadercontrol.h"
#include "widgets/gradmetercontrol.h"
#include "widgets/textbox.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <memory>

// The icons of the 72 x 72 picture strips "topbar" and "topbarlit".
enum topbar_icon
{
    ICON_SETUP,
    ICON_ROUTING,
    ICON_METER,
    ICON_RESIZE,
    ICON_LIBRARY,
    ICON_ASSIGN,
    ICON_MONITOR,
    ICON_UTILITY,
    ICON_SAVE,
    ICON_LOAD,
    ICON_COPY,
    ICON_PASTE,
    ICON_SCREEN,
    ICON_CUES,
    ICON_SCENES,
    ICON_SNIPPETS,
    ICON_CASSETTE,
    ICON_REELS,
};

// The symbols of the 40 x 40 transport strips.
enum topbar_transport
{
    TRANSPORT_STOP,
    TRANSPORT_PLAY,
    TRANSPORT_PAUSE,
    TRANSPORT_REWIND,
    TRANSPORT_FORWARD,
    TRANSPORT_PREVIOUS,
    TRANSPORT_NEXT,
    TRANSPORT_RECORD,
};

// The 18 master-select texts: "Bus 1" ... "Bus 16", "Main LR", "M/C".
extern const char* const busmaster_txt[18];
// The master selection remembered while sends on fader is on.
extern int oldmaster;

class MainSection : public juce::Component, public juce::Button::Listener, public juce::ComboBox::Listener
{
public:
    static constexpr int fullWidth = 188;
    static constexpr int compactWidth = 51;
    static constexpr int height = 712;
    static constexpr int masterSelects = 18;
    static constexpr int muteGroups = 6;
    static constexpr int scopes = 7;

    // The image buttons in the order they are built.
    enum ImageButton
    {
        SAVE,
        LOAD,
        COPY,
        PASTE,
        SHOW_PREVIOUS,
        SHOW_NEXT,
        SHOW_UNDO,
        SHOW_GO,
        STOP,
        PLAY,
        REWIND,
        FAST_FORWARD,
        RECORD,
        SETUP,
        ROUTING,
        METER,
        RESIZE,
        LIBRARY,
        ASSIGN,
        MONITOR,
        UTILITY,
        RECORDER,
        SHOW_CONTROL,
        imageButtonCount
    };

    explicit MainSection(MainView* owner);
    ~MainSection() override;

    void paint(juce::Graphics& g) override;
    // Where the bar paints nothing but its background: beside and below the
    // master's box, under the master strip and its see-through level bars.
    juce::Rectangle<int> plainArea() const;
    void resized() override;
    void buttonClicked(juce::Button* b) override;
    void comboBoxChanged(juce::ComboBox*) override {}

    // Follows /-guiprefs/maincompact: shows or hides what compact mode drops.
    void setCompactMode();
    // Binds the master strip and its graphs to master selection 0-17.
    void bank_select(int selection);
    // Redraws the equaliser curve from the six bands of a strip.
    void calc_eqgraph(int strip);
    // Lights Clear Solo while any solo is on.
    void checkSolostate();
    // Moves the master selection with the console's sends-on-fader mode.
    void checkSendsOnFader();
    // Opens the channel preset pop-up at Save (load 0) or Load (load 1).
    void showPresetCallOutBox(int load, int tab);

    // The dispatch's top bar stage: follows every change record and the
    // master strip's meter batches.
    void processMessage(sMSG* record);
    // The link and clock status box; painted by paint only.
    void paintStatus(juce::Graphics& g);
    // Show control: the button's icon, then the show name and Go lamp.
    void setShowControl();
    void setShowName();
    // Recorder block: icon, position, session or file name, transport.
    void setRecorderControl();
    void setSessionName();
    // Transport images and lamps for a USB recorder state.
    void setTapeButtons(int state);

    // The strip index a master selection shows: buses 48-63, 70, 71.
    static int masterStripOf(int selection);

    MainView* const owner;
    bool compact = false;
    int masterStrip;
    int copySource = -1;

    std::array<iButton, imageButtonCount> images;
    kButton clearSolo{ "Clear Solo", juce::Colour(0xfffed641) };
    kTextbox showName;
    kTextbox recorderName;
    kFader position{ kFaderVertical };
    std::array<std::unique_ptr<kButton>, masterSelects> masterSelect;
    std::array<std::unique_ptr<kButton>, muteGroups> muteGroup;
    kButton automixX{ "X", juce::Colour(0xff63a9ff) };
    kButton automixY{ "Y", juce::Colour(0xff63a9ff) };
    gMeter dynMeter{ 5 };
    Cdyngraph dynCurve;
    CeqCurve eqCurve;
    kButton eqOverlay;
    kButton dynOverlay;
    kFader pan{ kFaderVertical };
    std::unique_ptr<ChannelStrip> master;
    talkButton talkA{ "A", juce::Colour(0xff63a9ff) };
    talkButton talkB{ "B", juce::Colour(0xff63a9ff) };
    // The link state at the last network status record.
    bool connectedSeen = false;

private:
    struct IconPair
    {
        juce::Image idle;
        juce::Image lit;
    };

    void buildImageButtons();
    void buildMasterSelects();
    void buildMasterBlock();
    void setIcon(iButton& b, const IconPair& icon);
    void placeMasterBlock();
    void placeFullColumn();
    void placeCompactColumn();
    void placeRecorderBlock(bool connected);
    void prepareScope();
    void selectMaster(int i);
    void clearAllSolo();
    void transport(int code);
    void showMasterPage(int tab);
    bool imageClicked(juce::Button* b);
    void showDynamicsState(const Cparam* on);

    void notice(const sMSG& record, Cparam* p);
    void configOrEq(const sMSG& record, Cparam* p);
    void muteGroupLamp(Cparam* p);
    void talkRecord(Cparam* p);
    void localRecord(Cparam* p);
    void guiprefsRecord(Cparam* p);
    void statusRecord(Cparam* p);
    void transportRecord(Cparam* p);
    void actionRecord(Cparam* p);
    void meters(const sMSG& record);
    void applyGuiScale();
    void setPositionRange(int64_t end);
    void paintLabels(juce::Graphics& g);

    // Show control: the editor show's screen, then cues, scenes and snippets
    // of the console show; the recorder: cassette, then the card's reels.
    std::array<IconPair, 4> showIcons;
    std::array<IconPair, 2> recorderIcons;
};

// Card mode: a card recorder is fitted and chosen for the transport.
bool mainsection_cardMode();
