// The personal-mixer page of the library window: twelve named mix groups,
// the group of each of the 48 AES50 channels of the shown port, the stereo
// links of channel pairs, the scope of a broadcast to the devices, and the
// ".mon" files that keep the whole configuration. Every value lives under
// /config/orbo, so each change reaches the console like any parameter.
#pragma once

#include "widgets/buttoncontrol.h"
#include "widgets/textbox.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <memory>

class Corbocfg;
class Cparam;
struct sMSG;

class LibraryAES50 : public juce::Component, public juce::TableListBoxModel, public juce::Button::Listener
{
public:
    static constexpr int channels = 48;
    static constexpr int groups = 12;

    LibraryAES50();
    ~LibraryAES50() override;

    void paint(juce::Graphics& g) override;
    void resized() override;
    bool keyPressed(const juce::KeyPress& key) override;
    void mouseWheelMove(const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel) override;
    void buttonClicked(juce::Button* b) override;

    int getNumRows() override { return groups; }
    void paintRowBackground(juce::Graphics& g, int row, int width, int height, bool selected) override;
    void paintCell(juce::Graphics& g, int row, int column, int width, int height, bool selected) override;
    void cellClicked(int row, int column, const juce::MouseEvent& e) override;
    void cellDoubleClicked(int row, int column, const juce::MouseEvent& e) override;
    void listWasScrolled() override;
    void selectedRowsChanged(int lastRow) override;
    void deleteKeyPressed(int row) override;
    void returnKeyPressed(int row) override;

    // The source, feeder and scribble fields and the scribble preview of
    // the current channel.
    void updateNameIcon();
    // Pair links from the console's routing and strip links.
    void updateLinks();
    // A change record ('N') the library window hands on.
    void processMessage(const sMSG* record);

    // The file actions behind Save and Load, after their dialogs.
    void saveTo(const juce::File& file);
    void loadFrom(const juce::File& file);
    void initAll();
    void broadcast();

    // The channel the page edits (0-47) and the selected group row (0-11).
    int current = 0;
    int selectedGroup = 0;
    // The strip feeding the current channel: its icon and colour, -1 when
    // no strip is known.
    int icon = -1;
    int colour = -1;

    juce::TableListBox table;
    kTextbox nameEditor;
    kTextbox source, feeder, scribble;
    std::array<std::unique_ptr<kButton>, channels> channelButtons;
    tButton link;
    iButton save, load, init;
    std::array<std::unique_ptr<tButton>, 4> scopeToggles;
    kButton broadcastButton;
    std::unique_ptr<rButton> port;

private:
    Corbocfg* orbo() const;
    void channelClicked(int k);
    // Group of channel k (and its partner when the pair is linked).
    void assignGroup(int k, int group, bool withPartner);
    void bindLink();
    void refresh();
    void openNameEditor(int row);
    void hideFeeder();
    void showScopeToggles();
    void drawConnectedDevices(juce::Graphics& g);
};

// The answer of the broadcast question: the port (1 A, 2 B) to broadcast
// to, 0 for none.
void broadcast_callback(int value);
