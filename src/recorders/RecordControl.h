// The USB tape recorder page of the recorder window: a cassette with deck
// keys and turning reels, the stick's file list, elapsed and remaining
// time, the two record sources with their taps and trims, and a record and
// a play meter; a compact layout keeps the list, the times and a row of
// small transport buttons. The page never changes the tape state itself:
// it sends the wanted state and shows what the console's records say.
#pragma once

#include "pageapi/ModuleTargets.h"

#include "widgets/buttoncontrol.h"
#include "widgets/combobox.h"
#include "widgets/fadercontrol.h"
#include "widgets/gradmetercontrol.h"
#include "widgets/textbox.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>

class MainView;

class RecordControl : public juce::Component,
                      public juce::TableListBoxModel,
                      public juce::Button::Listener,
                      public RecordTarget
{
public:
    static constexpr int noRow = -1;
    static constexpr int recorderBatch = 12;
    static constexpr int keyCount = 6;
    // The small buttons, in the order of their children.
    enum Mini
    {
        miniStop,
        miniPlay,
        miniRewind,
        miniForward,
        miniRecord,
        miniPrevious,
        miniNext,
        miniCount
    };

    explicit RecordControl(MainView* owner);
    ~RecordControl() override;

    void paint(juce::Graphics& g) override;
    void resized() override;
    void buttonClicked(juce::Button* b) override;
    void processMessage(sMSG* record) override;

    int getNumRows() override;
    void paintRowBackground(juce::Graphics& g, int row, int width, int height, bool selected) override;
    void paintCell(juce::Graphics& g, int row, int column, int width, int height, bool selected) override;
    void cellClicked(int row, int column, const juce::MouseEvent& e) override;
    void cellDoubleClicked(int row, int column, const juce::MouseEvent& e) override;
    // What a click and a double click on a row do once the mouse is known
    // not to have moved between press and release.
    void rowClicked(int row);
    void rowDoubleClicked(int row);

    // Loads the selected file, or toggles play and pause.
    void playSelectedTrack();
    // Transport of the small buttons: the transport table without track
    // stepping.
    void miniButtonPressed(int button);
    // Shows a transport state on the small buttons.
    void setMiniButtons(int state);
    // A press on deck key i (0 STOP to 5 REC).
    void keyPressed(int key);
    // Shows a transport state on the deck keys.
    void setKeys(int state);
    // Copies the title to paint on the cassette.
    static void setTapeTitle();
    static const char* tapeTitle();
    // A stick mounted or a folder changed: the names of its entries are
    // asked for. The recorder's stage does this while no page is built.
    static void followDirectory(const sMSG& record);

    bool isCompact() const { return layout.getToggleState(); }
    int loadedRow() const { return loaded; }
    int reelPhase() const { return phase; }

    MainView* const owner;
    juce::TableListBox entries{ "recorder entries", this };
    kTextbox elapsed;
    kTextbox remaining;
    kFader position{ kFaderVertical };
    iButton largeNext;
    iButton largePlay;
    iButton largeStop;
    iButton largePrevious;
    kButton playFolder{ "Play Folder", juce::Colour(0xff63a9ff) };
    iButton folder;
    iButton layout;
    std::array<iButton, keyCount> keys;
    std::array<jButton, keyCount> keyAreas;
    std::array<iButton, miniCount> minis;
    std::array<kCombobox, 2> sources;
    std::array<kCombobox, 2> taps;
    gMeter recordMeter{ 0 };
    gMeter playMeter{ 0 };
    kFader trimLeft{ kFaderHorizontal };
    kFader trimRight{ kFaderHorizontal };
    std::array<kTextbox, 2> trimBoxes;

private:
    void buildList();
    void buildTransport();
    void buildSources();
    void layOutFull();
    void layOutCompact();
    void showVisibility(bool compact);
    void sendState(int state) const;
    void selectEntry(int row);
    static void subscribeNames();
    void directoryChanged(bool mounted);
    void titleChanged();
    void showElapsed(int e);
    void showRemaining(int r);
    void meterRecord(const sMSG& record);
    void stateChanged(int state);
    bool handleBound(const Cparam* p);
    void paintTexts(juce::Graphics& g) const;

    int loaded = noRow;
    int phase = 0;
};
