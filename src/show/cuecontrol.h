// The cue list page of the show window, one for each show: the 500 cues in a
// table with their number, name, skip switch, scene and snippet, in-place
// editors over the cells, the list buttons and the safes of the selected
// cue's scene. The editor-show page also imports and exports show files; the
// console-show page copies cues on the console. The page holds no cue data:
// it redraws from the change records the main view hands to processMessage.
#pragma once

#include "cuelist.h"

#include "showlist.h"
#include "widgets/buttoncontrol.h"
#include "widgets/combobox.h"
#include "widgets/textbox.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <memory>

struct sMSG;

class CueControl : public juce::Component,
                   public juce::TableListBoxModel,
                   public juce::Button::Listener,
                   public juce::ComboBox::Listener,
                   public CueList
{
public:
    static constexpr int safesCount = 8;
    enum Column
    {
        indexColumn = 1,
        cueColumn,
        skipColumn,
        sceneColumn,
        snippetColumn
    };

    explicit CueControl(bool editorShow);
    ~CueControl() override;

    void paint(juce::Graphics&) override;
    void resized() override;

    int getNumRows() override;
    void paintRowBackground(juce::Graphics&, int row, int width, int height, bool selected) override;
    void paintCell(juce::Graphics&, int row, int column, int width, int height, bool selected) override;
    void cellClicked(int row, int column, const juce::MouseEvent&) override;
    void listWasScrolled() override;
    void selectedRowsChanged(int lastRowSelected) override;
    void deleteKeyPressed(int lastRowSelected) override;
    void returnKeyPressed(int lastRowSelected) override;
    void buttonClicked(juce::Button*) override;
    void comboBoxChanged(juce::ComboBox*) override;

    void processMessage(const sMSG* record);
    // Ends any entry in the boxes and redraws the list.
    void updateScreen();

    void indexClicked(int row, int = 0);
    void cueClicked(int row, int = 0);
    void sceneClicked(int row, int = 0);
    void snippetClicked(int row, int = 0);

    // The text a cell of the table shows.
    juce::String cellText(int row, int column) const;

    juce::TableListBox table;
    showlist::TableRefresh rows{ table };
    kTextbox nameBox, showNameBox;
    kCombobox numberChooser, sceneChooser, snippetChooser;
    std::array<iButton, 5> columnIcons;
    iButton load, undo, add, remove;
    // Insert on the editor page, Copy on the console page.
    iButton insertOrCopy;
    std::unique_ptr<iButton> import, exportButton;
    std::array<std::unique_ptr<tButton>, safesCount> safes;

protected:
    void refresh() override { updateScreen(); }
    void candidatesChanged() override;
    void openNumberChooser(int row) override;

private:
    // Redraws the list around the boxes, which keep what the user typed.
    void refreshList();
    // The row of the cue whose name p is, or -1.
    int rowOf(const Cparam* p) const;
    void closeBoxOfEmptiedCue();
    void placeOver(juce::Component& editor, int row, int column);
    void switchSkip(int row);
    void columnIconClicked(int column);
    void showSafes();
    void fillChooser(juce::ComboBox& chooser, bool scenes);
    void chooserNameChanged(const Cparam* p);
};
