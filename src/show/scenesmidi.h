// The "Midi" page of the show window: the console show's 500 cue slots in a
// table, and the MIDI command the console sends when the selected cue is
// recalled, as a mode group and up to three boxes bound to the cue's fields.
// Those fields live under "/-show", which the queue never sends, so the
// page's record handling sends each edit to the console itself.
#pragma once

#include "widgets/buttoncontrol.h"
#include "widgets/textbox.h"

#include <juce_gui_basics/juce_gui_basics.h>

class Ccueentry;
struct sMSG;

class ScenesMidi : public juce::Component, public juce::TableListBoxModel
{
public:
    static constexpr int cueCount = 500;

    ScenesMidi();

    void paint(juce::Graphics&) override;
    void resized() override;
    int getNumRows() override;
    void paintRowBackground(juce::Graphics&, int row, int width, int height, bool selected) override;
    void paintCell(juce::Graphics&, int row, int column, int width, int height, bool selected) override;
    void cellClicked(int row, int column, const juce::MouseEvent&) override;

    void processMessage(const sMSG* record);

    // The "Index" text of a cue number a.b.c kept as a * 100 + b * 10 + c,
    // each finer level indented by indentStep more blanks.
    static juce::String cueIndexText(int numb, int indentStep = 1);

    int selectedCue = 0;
    int currentCue = 0;
    juce::TableListBox table;
    kTextbox channelBox, numberBox, valueBox;
    rButton mode;

private:
    Ccueentry* cue(int n) const;
    // Binds the group and the boxes the selected cue's mode uses.
    void bindEditors();
};
