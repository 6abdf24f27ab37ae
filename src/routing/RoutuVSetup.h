// The "uV Setup" tab of the routing window: the sixteen Corda outputs in a
// table (group, loudspeaker type, source, tap) and, for the selected output,
// its loudspeaker group, type, EQ preset and modelled loudspeaker, with
// pictures of the chosen settings.
#pragma once

#include "widgets/buttoncontrol.h"
#include "widgets/combobox.h"

#include <juce_gui_basics/juce_gui_basics.h>

class Coutputs;
struct sMSG;

class RoutuVSetup : public juce::Component, public juce::TableListBoxModel
{
public:
    static constexpr int outputs = 16;

    RoutuVSetup();

    int getNumRows() override;
    void paintRowBackground(juce::Graphics& g, int row, int width, int height, bool selected) override;
    void paintCell(juce::Graphics& g, int row, int column, int width, int height, bool selected) override;
    void cellClicked(int row, int column, const juce::MouseEvent& e) override;
    // Row 0 to 15 alone is selected, and the controls show its output.
    void selectOutput(int row);

    // The text of a table cell (columns 1 to 5).
    static juce::String cellText(int row, int column);
    // Fills the model box for the selected output's loudspeaker type and
    // shows its model again.
    void setSpeakerModels();
    void processMessage(const sMSG* record);

    void paint(juce::Graphics& g) override;
    void resized() override;

    int selectedOutput() const { return selected; }

    juce::TableListBox table;
    rButton groupButtons;
    kCombobox typeBox;
    kCombobox eqBox;
    kCombobox modelBox;

private:
    static Coutputs& outputOf(int row);
    void bindSelected();

    int selected = 0;
};
