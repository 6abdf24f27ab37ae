// The snippet list page of the show window, one for each show: the 100
// snippets in a table, the filter toggles of the editor-side "savebits"
// (which parameter groups of which strips a capture holds) and the buttons
// that save, load, copy, paste and delete snippets. The editor-show page
// keeps its snippets as snippet files and adds import, export and
// multi-selection; the console-show page asks the console to act on its own
// show. The page holds no snippet data: it redraws from the change records
// the main view hands to processMessage.
#pragma once

#include "entryactions.h"

#include "showlist.h"
#include "widgets/buttoncontrol.h"
#include "widgets/textbox.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <memory>
#include <vector>

class Cbitcontrol;
class Cbitentry;
class Cparam;
class Cshow;
struct sMSG;

class SnippetControl : public juce::Component, public juce::TableListBoxModel, public juce::Button::Listener
{
public:
    static constexpr int snippetCount = 100;
    static constexpr int stripGroups = 13; // groups 0-12 act per strip
    static constexpr int groupCount = 27;
    static constexpr int allCount = 8;

    // true: the editor show, stored as snippet files; false: the console's
    // show, which the console saves itself.
    explicit SnippetControl(bool editorShow);
    ~SnippetControl() override;

    void paint(juce::Graphics&) override;
    void resized() override;
    int getNumRows() override;
    void paintRowBackground(juce::Graphics&, int row, int width, int height, bool selected) override;
    void paintCell(juce::Graphics&, int row, int column, int width, int height, bool selected) override;
    void cellClicked(int row, int column, const juce::MouseEvent&) override;
    void cellDoubleClicked(int row, int column, const juce::MouseEvent&) override;
    void listWasScrolled() override;
    void selectedRowsChanged(int lastRowSelected) override;
    void deleteKeyPressed(int lastRowSelected) override;
    void returnKeyPressed(int lastRowSelected) override;
    void buttonClicked(juce::Button*) override;

    void processMessage(const sMSG* record);

    // Captures snippet n (0-99). False only when the editor-show filter
    // selects nothing to write ("Sorry, Snippet has no data!"); the page then
    // closes its name box.
    bool saveBit(int n);
    void loadBit(int n);
    void pasteBit(int n);
    void nameClicked(int row, int = 0);
    // Writes the selected snippet's file again so that its header carries
    // the entry's name.
    void editName(int n);
    void importSnippets();
    void exportSnippets();

    // The button actions with their questions.
    void saveClicked();
    void loadClicked();
    void copyClicked();
    void pasteClicked();
    void deleteClicked();
    // An "All" button flips and sets its whole column to its new state.
    void allClicked(int column);

    const bool editorShow;
    Cshow* const show;
    Cbitcontrol* const control;
    // Load, Copy, Paste, Delete and Import, as the scene page does them.
    const EntryActions actions;
    int currentSnippet = -1;
    int selectedSnippet = -1;
    int newNameSnippet = 0;
    std::array<bool, snippetCount> marks{};
    int copiedSnippet = -1;

    juce::TableListBox table;
    showlist::TableRefresh rows{ table };
    kTextbox nameBox;
    iButton nameEdit;
    iButton save, load, copy, paste, remove;
    std::unique_ptr<iButton> import, exportButton, select;
    // The groups, then the 80 strips, in the order of their flags.
    std::vector<std::unique_ptr<tButton>> toggles;
    std::array<std::unique_ptr<kButton>, allCount> allButtons;

private:
    // The row of the snippet whose name p is, or -1.
    int rowOf(const Cparam* p) const;
    void closeBoxOfEmptiedSnippet();
    Cbitentry* snippet(int n) const;
    bool hasData(int n) const;
    bool anyMarked() const;
    void selectRow(int row);
    void refresh();
    // Shows the masks of a stored snippet on the filter toggles.
    void showFilter(int n);
    void setCurrentFrom(int current);
    void loadRequested();
    // Snippet file n as the text Paste writes; copiedSnippet becomes n.
    void takeCopy(int n);
    void deleteBit(int n);
    EntryActions::Hooks actionHooks();
    bool captureToFile(int n);
    void captureOnConsole(int n) const;

    // The text of the last copied snippet, kept apart from the file layer's
    // work buffer, which captures, scene operations and exports refill.
    std::vector<char> copiedBody;
    // The per-strip group flags of the last editor-show capture.
    int parfilt[stripGroups] = {};
};

// Appends the per-strip groups of strip (0-71) whose flag is set in filter
// (stripGroups entries) to the file layer's work buffer at pos and returns
// the new end, which also becomes the work length.
int scenes_channelBit2Copy(int strip, int pos, int* filter);
